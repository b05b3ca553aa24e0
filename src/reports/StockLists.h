#pragma once

#include "core/stock/NearExpiry.h"
#include "reports/RegisterRows.h"
#include "reports/ReportProgress.h"

#include <QString>

#include <optional>

class Connection;

// The stock lists of the Stock List window (frmStockList) and the
// negative-stock lists of the stock level window (frmStockReOrder): one
// builder per selection, each the rows of one set-based stock query
// (StockRows) as on the rule's day, laid out per product (with the stock of
// the near-expiry batches) or per batch (with its expiry date and status,
// BatchStatusText). Stock cells and totals are plain number texts; a total is
// the exact sum of every row the query kept. The windows show the report with
// showBook, or their message where a builder answers none.
//
// The lists are `reports/StockLists` (one builder per selection, each parameterised by the sign and its
// titles, so the stock level window's negative lists are the same builders) and `reports/StockLevelLists`
// (below the minimum, at or below the reorder level, overflow: a product without a maximum never
// overflows); each layout is a table row of `RowTemplate`s, and the windows show the rows with `runReport`
// (its second form for a list that may find nothing, which then says so in its own words and opens no
// viewer).
namespace StockLists {

struct Options {
    NearExpiry::Rule rule;  // the as-on date (today) and the near-expiry limit
    bool batchwise = true;
    // The stock level window's twins: stock below zero, titles starting "Negative ".
    bool negative = false;
};
// Today on the clock and the company's near-expiry setting. A setting that
// cannot be read throws ConversionError.
Options currentOptions(bool batchwise, bool negative = false);

// Every product with movements up to today, by name (batch-wise: its batches
// by expiry date): every row listed, stock 0 included; none when no product has
// any movement at all ("No record found"). `tell`, when given, hears the
// loading text after each product with movements, listed or not:
// "Loading...(3 of 120 records)" and its percentage.
std::optional<RegisterReport> allProducts(Connection& conn, const Options& o, const ReportProgress::Tell& tell = {});
// One product (`code`, empty for a name no product has), titled with the text
// typed: rows of stock 0 are left out, the total keeps them.
// `tell`, when given, hears after each row of the stock query, listed or
// not, "Loading...(2 of 5 records)" and its percentage; the group's list too.
RegisterReport oneProduct(Connection& conn, const Options& o, const QString& code, const QString& typed,
                          const ReportProgress::Tell& tell = {});
// The products of one group, by name then code, rows of stock 0 left out
// (they take no serial number).
RegisterReport productGroup(Connection& conn, const Options& o, const QString& groupCode, const QString& groupName,
                            const ReportProgress::Tell& tell = {});
// The stock one depot holds, by name then code; the near-expiry stock is the
// depot's own. Every row is listed.
RegisterReport depot(Connection& conn, const Options& o, qint16 depotCode, const QString& depotName);
// The products kept on a shelf that exists (one shelf, or every shelf when
// `shelfCode` is none), by name, whatever their stock; none when nothing is
// listed ("No record.").
std::optional<RegisterReport> shelves(Connection& conn, const Options& o, const std::optional<QString>& shelfCode,
                                      const QString& shelfText);
// A section per manufacturer with stock rows, by name, each with its total;
// then the products whose manufacturer code names no manufacturer under "No
// Manufacturer Specified", without a total. Rows of stock 0 are left out; a
// manufacturer whose products all stand at 0 keeps its section. None when
// nothing is listed.
std::optional<RegisterReport> allManufacturers(Connection& conn, const Options& o);
// The products of one manufacturer with stock above 0; none when there are none.
std::optional<RegisterReport> oneManufacturer(Connection& conn, const Options& o, const QString& code,
                                              const QString& text);
// A section per distributor with stock rows, by name (a product with several
// distributors is in each of their sections), then the products without an
// existing distributor under "No Distributor Specified"; one total that counts
// each product (or batch) once. Rows of stock 0 are left out. None when nothing
// is listed.
std::optional<RegisterReport> allDistributors(Connection& conn, const Options& o);
// The products of one distributor with stock above 0; none when there are none.
std::optional<RegisterReport> oneDistributor(Connection& conn, const Options& o, const QString& code,
                                             const QString& text);

}  // namespace StockLists
