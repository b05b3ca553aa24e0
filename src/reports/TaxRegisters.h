#pragma once

#include "core/numbers/Money.h"
#include "reports/ReportFilters.h"
#include "reports/ReportSettings.h"
#include "reports/RegisterRows.h"

#include <QList>
#include <QString>
#include <QVector>

#include <optional>

class Connection;

// The modes of the tax and discount report window (intRptDiscStatus) and the
// CESS report window's own.
//
// Show reads the controls into a `TaxReportCriteria` (a `ReportFilters` with the period or the
// consolidated month, the standing bills and the tax basis, whose `basisIs`/`slabOf` render productslab's
// `VatOn` or `CessOn` of a side as bound conditions; the sides, options and company switches) and hands
// the report `reports/TaxRegisters.h` builds to `showBook`.
namespace TaxMode {
inline constexpr qint16 DiscountGiven = 1, DiscountReceived = 2, SalesTaxSales = 3, VatReport = 4,
                        SalesTaxPurchase = 5, PurchaseVat = 6, SalesVat = 7, PurchaseCess = 8, SalesCess = 9,
                        CessReport = 10;
}

// Everything a tax or discount report reads: the filter set (the period, the
// standing bills and the tax basis; each register sets the kinds of each
// side or section itself), the window's mode and options, and the company's
// switches. The windows fill it from their controls at Show; tests fill it by
// hand.
struct TaxReportCriteria {
    ReportFilters filters;
    qint16 mode = 0;
    // Summary (else detail).
    bool summary = true;
    // The sides of the VAT and cess registers: collected (sales invoices and
    // counter sales, less sales returns) and paid (purchase invoices, less
    // purchase returns).
    bool collected = true;
    bool paid = true;
    // The bill-wise allocation: the output register (else the input register).
    bool outputRegister = false;

    // The company's switches (gBlnDiscAfter, gBlnVatForFree, gBlnVatOnMrp) and
    // the names of the three taxes.
    bool discAfter = false;
    bool vatForFree = false;
    bool vatOnMrp = false;
    QString taxLabel1, taxLabel2, taxLabel3;

    void takeCompanySwitches();
};

// The VAT bases of the "VAT On" frame (productslab.VatOn) and the cess bases of
// the "CESS On" frame (productslab.CessOn); none chosen is "ALL".
namespace TaxBasis {
inline constexpr qint16 SalesRate = -1, Mrp = 0, Ptr = 1;
inline constexpr qint16 Amount = 0, Tax1 = 1, Tax2 = 2, Tax3 = 3, Vat = 4;
// "(On MRP)" ..., empty for ALL.
QString vatLabel(std::optional<qint16> basis);
// "On Amount", "On TAX1", ... "On VAT", "On ALL".
QString cessLabel(std::optional<qint16> basis);
}  // namespace TaxBasis

// The sides of the bill-wise and the reports by transaction type.
enum class TradeSide { Purchase, Sales };

// The layouts of the reports by transaction type: the VAT report (a spacer
// column), the cess report (a CESS column) and the VAT report of the CESS
// window (neither, and VAT as stored).
enum class ByTypeLayout { Vat, Cess, CessWindowVat };

// The reports. Each reads its rows with a few set-based queries and returns
// them without touching a window; its failures (DbException,
// ConversionError) reach the caller, which shows them before any viewer opens.
namespace TaxRegisters {

// Discount given (sales, counter sales, less sales returns; report 301) and
// received (purchases less purchase returns; report 302).
RegisterReport discountGiven(Connection& conn, const TaxReportCriteria& c);
RegisterReport discountReceived(Connection& conn, const TaxReportCriteria& c);

// Sales tax of sales invoices and counter sales (mode 3) or of purchase
// invoices (mode 5): one row per bill bearing tax (summary, report 54) or per
// bill and tax group (detail, report 55).
RegisterReport salesTax(Connection& conn, const TaxReportCriteria& c);

// The consolidated VAT statement of the month the filters' period covers
// (report 157).
RegisterReport vatConsolidated(Connection& conn, const TaxReportCriteria& c);

// The VAT register (summary report 142, detail report 143) and the CESS
// register (summary report 407, detail report 143) of the ticked sides, on the
// filter set's basis. One engine: a side's summary totals are its detail's,
// except in the cess detail, whose two sections go by the way the cess went
// (collected: sales invoices, counter sales and purchase returns; paid:
// purchase invoices and sales returns), each document as it stands and each
// section with its total line; its payable is the summary's.
RegisterReport vatRegister(Connection& conn, const TaxReportCriteria& c);
RegisterReport cessRegister(Connection& conn, const TaxReportCriteria& c);

// The VAT and cess reports by transaction type: the side's documents, then
// its returns (summary report 209, detail report 143).
RegisterReport byType(Connection& conn, const TaxReportCriteria& c, TradeSide side, ByTypeLayout layout);

// The bill-wise VAT allocation (the VAT sales register by slab, report 276):
// a column pair per VAT slab rate, the documents of the output or the input
// register by type, on the filter set's basis (VAT or cess), each document's
// bill amount what it booked to its party (`partyTotal`). Its stored
// layout follows the rates: `columns` are the rows report 276 takes before the
// report is shown.
struct SlabRegister {
    RegisterReport report;
    QVector<StoredColumn> columns;
};
inline constexpr int kSlabReportId = 276;
// The distinct VAT slab rates, ascending.
QList<Money> vatRates(Connection& conn);
// Nothing when no VAT slab rate is set.
std::optional<SlabRegister> slabRegister(Connection& conn, const TaxReportCriteria& c);

}  // namespace TaxRegisters
