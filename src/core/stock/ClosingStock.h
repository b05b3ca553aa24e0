#pragma once

#include "core/numbers/Money.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariantList>

#include <functional>
#include <optional>

class Connection;

// Stock valued at the rates it came in at.
//
// A batch's receipt groups are its TransactionDetail lines on receipt documents
// (not cancelled, dated within a range, of the receipt types), grouped by
// BatchCode, Bonus, PCode, Rate and cf (an empty cf counting as 1, as the saves
// take it), taken in ascending order of Bonus, Rate, cf. A group has a base
// quantity (sum of Qty x cf + FreeQty, free goods counted singly) and a unit rate
// (Rate / cf; 0 when the rate is empty or cf is 0). A quantity q is valued by
// taking the groups in order while q is above 0: a group smaller than what is
// left adds its whole quantity at its unit rate, otherwise what is left at its
// unit rate; the group's quantity is then taken off q. Stock that the groups do
// not cover adds nothing.
//
// The valuation and the expiry report value stock through `StockValuation::stream` in
// `core/stock/ClosingStock.h`: each batch's closing stock next to its receipt layers in one query, walked
// by the one first-in, first-out walk (`LayerWalk`) that `GiveClosingStockValue`, `FindOpStk` and
// `GiveBatchStockOn` use too; its layers are the receipt groups (Bonus, Rate, cf ascending, at Rate / cf).
// The stock valuation and the final accounts' `GiveClosingStockValue` take one query,
// `StockValuation::closingStock` (the closing receipt types "OS", "PI", "SR", "IR", "EX" of the period; at
// one depot the transfers into it too), the year end's opening-stock lines the same groups in the same
// order, so a batch bought at two rates has one value in all three (the valuation shows a row per group it
// takes). The closing value is `StockValuation::stream` over the listed products' batches of the depot
// (receipt groups of "OS", "PI", "SR", "IR", "EX", "ST" from the financial period's start, so stock
// received before the period is valued); the per-product `ProdNStockValue` / `ProdNBatchStockValue` (over
// `GiveBatchStockOnInDepot`) give the same figures one batch at a time, and the tests hold the two and the
// per-product queries against each other. `bench/movement` times the all-products analysis and the product
// profit report against hand-written queries.

// The receipt groups of the documents of `types` (a list of quoted type codes)
// dated from ? to ? (the first two parameters), as a derived table: PCode,
// BatchCode, Bonus, Rate, cf, BaseQty. `extraWhere` (" AND ...") narrows the
// lines, over `extraJoins` (" JOIN ..."); the documents are read from the
// tables named (the company's own by default), a master aliased m and its
// lines d. A customer's return (SR) comes back at its batch's cost, its
// ProductBatch purchase rate per base unit, where the batch has one; every
// other line at its own rate.
QString receiptGroupsQuery(const QString& types, const QString& extraWhere = QString(),
                           const QString& masterTable = QStringLiteral("TransactionMaster"),
                           const QString& detailTable = QStringLiteral("TransactionDetail"),
                           const QString& extraJoins = QString());
// A line's base quantity as the saves book it: Qty x cf + FreeQty (free goods
// counted singly in base units, an empty cf as 1, a missing free quantity as
// 0), for the detail table aliased `alias`.
QString lineBaseQuantitySql(const QString& alias);

// A stored line's pack factor, as every stock figure of the line reads it: an
// empty cf (an older or imported row) counts 1, whether a statement reads it
// (storedPackFactorSql, for the detail table aliased `alias`) or a recall that
// a re-post books again (storedPackFactor of the column's value). So an
// unchanged re-post books what its take-back took back.
QString storedPackFactorSql(const QString& alias);
Quantity storedPackFactor(const QVariant& cf);
// The same, for a line that keeps its factor as a whole number of units.
int storedWholePackFactor(const QVariant& cf);
// Of it, the charged part: Qty x cf (an empty cf as 1), without the free goods.
QString lineChargedQuantitySql(const QString& alias);
// The receipt types the closing stock is valued against.
inline const QString kClosingReceiptTypes = QStringLiteral("'OS', 'PI', 'SR', 'IR', 'EX'");

// The closing stock on `to`: every batch (its product's group found or not)
// with a balance above 0 over its Inventory rows up to `to`, valued against
// its receipt groups of types "OS", "PI", "SR", "IR", "EX" dated from `from`
// to `to` and past them at its purchase rate (StockValuation::closingStock,
// the valuation the stock valuation report and the year end's opening stock
// take too). A failure is shown (information box, "Corvena") and gives 0.
Money GiveClosingStockValue(const QDate& from, const QDate& to);
Money GiveClosingStockValue(Connection& conn, const QDate& from, const QDate& to);

// The stock on hand at the start of `date`, valued in the same way. On the
// period start (gPeriodFrom): the opening stock (column OS) of Inventory rows
// of that very day, against receipts of types "OS" and " " of that day. On any
// other day: every movement before it, against receipts of types "OS", "PI",
// "SR", "IR", "EX" dated before it.
// A failure is shown (information box, "Corvena") and gives 0.
Money FindOpStk(const QDate& date);
Money FindOpStk(Connection& conn, const QDate& date, const QDate& periodFrom);

// The value of `quantity` base units of one batch, against the receipts of types
// "OS", "PI", "SR", "IR", "EX", "ST" dated from the period start (gPeriodFrom)
// to `date`, in fixed point. `quantity` receives what is left: above 0 the part
// the receipts did not cover, else how far the last group went past it, negated.
// While receipt groups exist, the busy pointer is set (Screen::setMousePointer;
// setting it back to Screen::vbDefault is the caller's task).
// A failure is shown (information box, "Corvena") and gives 0.
Money GiveBatchStockOn(const QString& productCode, const QString& batchCode, const QDate& date, Quantity& quantity);
Money GiveBatchStockOn(Connection& conn, const QDate& periodFrom, const QString& productCode,
                       const QString& batchCode, const QDate& date, Quantity& quantity);

// GiveBatchStockOn in one depot: the receipts of the same types whose
// document's dcode is `depot` (for a stock transfer the receiving depot),
// dated from `from` to `date`. `quantity` and failures as GiveBatchStockOn.
Money GiveBatchStockOnInDepot(Connection& conn, const QDate& from, const QString& productCode,
                              const QString& batchCode, const QDate& date, qint16 depot, Quantity& quantity);

// The first-in, first-out walk every valuation above and below makes: a stock
// takes the receipt layers in their order while some of it is left to cover; a
// layer smaller than what is left is taken whole, else what is left is taken;
// the layer's quantity then comes off what is left. A layer of 0 is taken as 0.
class LayerWalk {
public:
    explicit LayerWalk(Quantity stock) : left_(stock) {}
    // Whether some stock is left to cover.
    bool open() const { return left_.isPositive(); }
    // The part of the layer the stock takes (0 once nothing is left); the
    // layer's quantity is taken off what is left.
    Quantity take(Quantity layer);
    // What is left: above 0 the part no layer covered, else how far the last
    // layer went past the stock, negated.
    Quantity left() const { return left_; }

private:
    Quantity left_;
};

// The stock of batches valued layer by layer, in one query: each batch's
// closing stock over its Inventory rows up to a date next to its receipt
// layers, walked by LayerWalk. What differs between the reports that value
// stock this way is a Query.
namespace StockValuation {

// Each batch's layers are its receipt groups (receiptGroupsQuery), taken in
// ascending order of Bonus, Rate and cf and valued at Rate / cf a base unit,
// as GiveBatchStockOn takes them; a customer's return (SR) counts at its
// batch's cost. The receipt lines read are those of the products
// `condition` chooses, so one product's valuation reads its own. A line's
// base quantity is Qty x cf + FreeQty (free goods counted singly, an empty cf
// as 1), as the saves book it; a group whose cf is 0 adds its quantity at no
// value.

enum class Order {
    // Products under an existing group by group code first, then those whose
    // group is missing; then product code and batch.
    GroupThenCode,
    // Product code, then batch.
    Code,
    // Product name, then expiry date (the batch row is read), product code and batch.
    NameThenExpiry,
};

struct Query {
    QDate stockOn;                    // the closing stock: Inventory rows on or before this day
    std::optional<qint16> depot;      // stock and receipts of one depot (the document's dcode), else all
    bool positiveOnly = true;         // only batches whose stock is above 0 (else every batch with a row)
    QString receiptTypes;             // quoted type codes: "'OS', 'PI'"
    QDate receiptsFrom, receiptsTo;   // the documents' dates, both included
    // Further conditions on the product (alias p) and, with withBatchRow, its
    // ProductBatch row (alias b, inner-joined), a "?" for each of `values`.
    QString condition;
    QVariantList values;
    bool withBatchRow = false;
    // One product alone, in place of a condition: its stock and its receipt
    // lines are read by their own product code, without the product's and its
    // group's rows (a Batch's names and group code stay empty).
    QString product;
    Order order = Order::Code;
    // The condition takes most products (all, or a group): Inventory is summed
    // batch by batch before the products are joined, and each batch's
    // receipt lines are grouped as the join reaches the batch.
    bool manyProducts = false;
    // Stock the layers do not cover is one more portion at the batch's
    // purchase rate per base unit (ProductBatch purrate / cf to four
    // decimals, 0 without a batch row), as the year end carries it; else it
    // adds nothing.
    bool beyondAtPurchaseRate = false;
};

// One layer's part of a batch's stock.
struct Portion {
    Quantity quantity;  // base units taken
    Money rate;         // per base unit
    Money value;        // the value of what was taken
};

struct Batch {
    QString productCode;
    QString productName;
    QString groupCode;
    std::optional<QString> groupName;  // none: the group code names no group
    QString batch;
    QDate expiry;                      // with withBatchRow (invalid for none)
    Quantity stock;                    // the closing stock
    bool hasLayers = false;            // some receipt line made a layer
    QList<Portion> portions;           // the layers' parts, first layer first, while stock was left
    Money value;                       // their sum
};

// The batches in the query's order, handed over one at a time. Throws
// DbException when the query fails.
void stream(Connection& conn, const Query& query, const std::function<void(const Batch&)>& onBatch);

// The closing stock as the books carry it: every batch whose stock on
// `stockOn` is above 0 (every depot together, or one depot's), against its
// receipt groups of the closing receipt types dated
// from `receiptsFrom` to `stockOn`, the stock past them at the batch's
// purchase rate; at one depot a transfer into it counts as a receipt there
// too. The final accounts' closing stock, the stock valuation report and the
// year end's opening stock (company/ClosingStockLines.h) value stock this
// way, whatever the product's group, so they give one figure.
Query closingStock(const QDate& receiptsFrom, const QDate& stockOn, std::optional<qint16> depot = std::nullopt);

}  // namespace StockValuation
