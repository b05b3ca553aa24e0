#pragma once

#include "core/numbers/Money.h"
#include "reports/RegisterRows.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>

#include <array>
#include <optional>

class Connection;

// The transaction analysis (report 129): per product, what moved into and out
// of one depot in a period, one column per kind of document, as a quantity
// row and an amount row, the stock carried into the period folded into the
// first column, then the closing stock and its value.
//
// A column gathers the standing (not cancelled) lines of its documents of the
// depot (dcode): OS, PI (not made from a material receipt: FVNo 0), MR, IR
// (with the stock transfers received), SR, EX, SI (sales invoices not made
// from a delivery note, RefNo 0, and counter sales), DN, II (with the stock
// transfers sent, FVNo the depot's code), PR, SH and DMG (type "DG"). A
// line's quantity is the base units its kind's save moved
// (core/stock/MovedQuantity: the free quantity in base units, a missing
// free quantity 0); its amount is the
// charged quantity at the line's rate (Qty x Rate). The carried stock is
// the same documents dated before the period, the ins less the outs, so the
// carried stock with the period's movements makes the closing stock.
//
// The closing value is the product's batches' stock in the depot at the
// period's end (over Inventory), valued against the receipt groups ("OS",
// "PI", "SR", "IR", "EX", "ST" of the depot) from `valuedFrom` (the
// financial period's start) to the period's end, as ProdNStockValue; 0 when
// the closing stock is not above 0.
namespace TransactionAnalysis {

enum Column { OS, PI, MR, IR, SR, EX, SI, DN, II, PR, SH, DMG, kColumns };

struct Figures {
    std::array<Quantity, kColumns> qty{};
    std::array<Money, kColumns> amount{};
    Money closingValue;

    // The ins less the outs.
    Quantity closingQty() const;
};

struct Criteria {
    enum class Products { One, Group, All } products = Products::One;
    QString code;                       // the product's or the group's code
    std::optional<QString> manufacturer; // the maker's code, when one is chosen
    qint16 depot = 1;
    QDate from, to;
    QDate valuedFrom;                   // receipts valued from this day on
    QString title;                      // the page header
};

struct Product {
    QString code;
    QString name;
    QString group;  // the group's name (all products)
};

// The products of the choice: one product (also of the maker), a group's
// products by code, or every product of an existing group by group name and
// product name. Throws DbException.
QList<Product> products(Connection& conn, const Criteria& c);

// Every listed product's figures, by product code; a product without lines
// has none. A few set-based queries, whatever the number of products. Throws
// DbException.
QHash<QString, Figures> figures(Connection& conn, const Criteria& c);

// The report: the rows the viewer takes (a title row before each group when
// all products are listed, the totals when more than one product can be), or
// none when no product is listed. Throws DbException.
std::optional<RegisterReport> build(Connection& conn, const Criteria& c);

// The value of one product's stock in `depot` on `to`, batch by batch (every
// batch of ProductBatch, its stock over its Inventory rows of the depot up
// to `to`, valued by ProdNBatchStockValue). A failure is shown ("Corvena")
// and gives 0.
Money ProdNStockValue(Connection& conn, const QString& productCode, const QDate& from, const QDate& to, qint16 depot);
// The value of `closingStock` base units of one batch against its receipt
// groups of the depot dated from `from` to `to`; `closingStock` comes back
// less the groups taken. A failure is shown ("Corvena") and gives 0.
Money ProdNBatchStockValue(Connection& conn, const QString& productCode, const QString& batchCode, const QDate& from,
                           const QDate& to, Quantity& closingStock, qint16 depot);

}  // namespace TransactionAnalysis
