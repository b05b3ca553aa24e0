#pragma once

#include "core/numbers/Money.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantList>

#include <functional>
#include <optional>

class Connection;

// The stock of products, or of their batches, in one grouped query over
// Inventory: the in-columns (OS, Purchase, SR, EX, IReceipt) less the
// out-columns (Sales, PR, SH, DMG, IIssue) of the rows dated on or before the
// as-on date (every date without one), at one depot or at all, with what the
// stock lists and warnings show beside it: the product's group, shelf,
// manufacturer and stock limits, and per batch its expiry and status. Only
// products (and, per batch, batches of their ProductBatch rows) with at least
// one such Inventory row are read. The stock lists of the reports and the
// stock-level warnings read their stock here.
//
// All three take every product, its group found or not, and value the stock no receipt of the period
// covers at the batch's purchase rate per base unit (`Query::beyondAtPurchaseRate`), so the final
// accounts' closing stock is the stock the next year opens with. Goods a customer returns ("SR" lines)
// come back at their batch's cost (`ProductBatch.purrate` per base unit, the line's rate where the batch
// has none), so the valuation, the transaction analysis and the year end agree; a valuation of chosen
// products reads only their receipt lines (the product condition on the layer query too; one product,
// `Query::product`, is read by its code alone, without its product and group rows); over most products
// (`Query::manyProducts`) Inventory is summed batch by batch before the products are joined (each summed
// batch's own row joined once for its purchase rate), and the server groups each batch's receipt lines as
// the join reaches the batch, through the lines' product-and-batch index (the period's lines grouped in
// one temporary table cost three times as much; a return's line alone looks up its batch row). The expiry
// report says "No Records Found!" for a period in which nothing expires. The sections of the manufacturer
// and distributor lists come from the same one query, the distributor links matched there on the server
// (`StockRows::Order::Distributor`, one row per distinct link) (a product of several distributors in each
// section, counted once in the total; a product whose manufacturer or distributor code names none under
// "No Manufacturer Specified" / "No Distributor Specified").
namespace StockRows {

// The balance of one Inventory row under `alias`, the term every stock sum adds:
// "(i.OS + i.Purchase + ... - i.IIssue)".
QString balanceTerm(const QString& alias);

enum class Per { Product, Batch };
// The condition on each grouped row's stock (per batch: the batch's).
enum class Sign { Any, ZeroOrMore, AboveZero, BelowZero };
// The order of the rows: by product code; by product name, then code; by
// manufacturer name (then code; products without an existing manufacturer last),
// then product code; by distributor name (then code), a product's rows once
// under each distributor that sells it (its ProductDistributor links, matched
// by the server's comparison of codes), those sold by none last, then product
// code.
enum class Order { Code, NameThenCode, Manufacturer, Distributor };
// The order of one product's batches.
enum class BatchOrder { BatchThenExpiry, ExpiryThenBatch };

struct Query {
    Per per = Per::Product;
    std::optional<QDate> asOn;
    std::optional<qint16> depot;
    Sign sign = Sign::Any;
    Order order = Order::Code;
    BatchOrder batchOrder = BatchOrder::BatchThenExpiry;
    // Per product: each product's stock in its batches expiring on or before
    // this day (NearExpiry::batchCondition), and whether it has such a batch
    // at all (with or without stock).
    std::optional<QDate> nearExpiryLimit;
    // Further conditions on the product, written on the alias p (Product), a
    // "?" for each of `values`, bound in order.
    QString productCondition;
    QVariantList values;
};

struct Row {
    QString code;
    QString name;
    QString groupCode;
    std::optional<QString> groupName;         // none: the group code names no group
    std::optional<QString> shelfName;         // none: no shelf of that code
    QString manufacturerCode;
    std::optional<QString> manufacturerName;  // none: no manufacturer of that code
    Quantity minimum, reorder, maximum;       // the stock limits, none counting 0
    // Per batch.
    QString batch;
    QDate expiry;                             // invalid when the batch has none
    QVariant status;                          // ProductBatch.status as stored
    Quantity stock;
    // Per product with nearExpiryLimit: none when the product has no near-expiry batch.
    std::optional<Quantity> nearExpiry;
    // With Order::Distributor: the distributor the row stands under; none when
    // no distributor sells the product.
    QString distributorCode;
    std::optional<QString> distributorName;
};

// The rows in order, handed over one at a time (nothing is kept), or all of
// them. Throws DbException when the query fails.
void stream(Connection& conn, const Query& query, const std::function<void(Row&&)>& onRow);
QList<Row> read(Connection& conn, const Query& query);

// Whether some product has an Inventory row (any date, any depot).
bool anyMovement(Connection& conn);

}  // namespace StockRows
