#include "core/stock/StockMovements.h"

#include "core/db/CodeKeys.h"
#include "core/db/Connection.h"
#include "core/db/Recordset.h"
#include "core/db/ItemColumns.h"
#include "core/db/StrictStatements.h"
#include "core/numbers/Conversions.h"
#include "core/state/ProgramState.h"
#include "core/stock/ClosingStock.h"

#include <QHash>
#include <QStringList>

#include <algorithm>

namespace {

// The balance expression of a set of Inventory rows.
const QString kBalance = QStringLiteral(
    "SUM(OS + Purchase + SR + EX + IReceipt) - SUM(Sales + PR + SH + DMG + IIssue)");

// A bound figure read by the server as the exact decimal it is.
const QString kExact = QStringLiteral("CAST(? AS DECIMAL(18,4))");

void showError(const std::exception& e) { Outcome::failure(e).show(); }

}  // namespace

// ---- running stock ------------------------------------------------------------

Outcome sbUpdateStock(const QString& productCode, Quantity quantity, const QString& sign, const QString& batchCode) {
    return sbUpdateStock(gConn, productCode, quantity, sign, batchCode);
}

Outcome sbUpdateStock(Connection& conn, const QString& productCode, Quantity quantity, const QString& sign,
                      const QString& batchCode) {
    QString op;
    if (sign == QLatin1String("+"))
        op = QStringLiteral("+");
    else if (sign == QLatin1String("-"))
        op = QStringLiteral("-");
    else
        return Outcome::done();
    try {
        conn.execute(QStringLiteral("UPDATE Product SET stock = stock %1 %2 WHERE PCode = ?").arg(op, kExact),
                     {quantity.toSql(), productCode});
        conn.execute(QStringLiteral("UPDATE ProductBatch SET stock = stock %1 %2 WHERE PCode = ? AND BatchCode = ?")
                         .arg(op, kExact),
                     {quantity.toSql(), productCode, batchCode});
    } catch (const std::exception& e) {
        // The failed statement stays in conn.errors(); the save rolls back on it
        // and shows this after its transaction has ended.
        return Outcome::failure(e);
    }
    return Outcome::done();
}

namespace {

// Rows of a statement made of one part per line, at most this many lines a
// statement.
constexpr qsizetype kLinesPerStatement = 200;

}  // namespace

Outcome sbUpdateStocks(Connection& conn, const QList<StockChange>& changes, const QString& sign) {
    return sbUpdateStocksApart(conn, changes, changes, sign);
}

// ---- stock figures ------------------------------------------------------------

namespace {

// What a stored stock-out document (voucherNo of transType) already took out of
// one batch, counted as available again when it is saved anew: the subquery, its
// parameters after the product and batch codes. Lines of other batches never
// touched this batch's rows, a cancelled document's movements were reversed by
// its cancellation, a document dated after the date took nothing out of the
// stock up to it, and an invoice drawn from a delivery note moved no stock of
// its own.
QString addBackSql() {
    return QStringLiteral("(SELECT SUM(%1) FROM TransactionDetail d JOIN TransactionMaster m ON m.Code = d.Code "
                          "WHERE d.PCode = ? AND d.BatchCode = ? AND m.VNo = ? AND m.TransType = ? AND m.Cancelled = 0 "
                          "AND m.TransDate <= ? AND NOT (m.TransType = 'SI' AND COALESCE(m.RefNo, 0) <> 0))")
        .arg(lineBaseQuantitySql(QStringLiteral("d")));
}

// True when the document of that number and type gives its own lines back.
bool addsBack(const QString& voucherNo, const QString& transType) {
    static const QStringList stockOutTypes{QStringLiteral("SI"), QStringLiteral("PR"), QStringLiteral("ST"),
                                           QStringLiteral("II")};
    const QString type = transType.trimmed();
    return !voucherNo.trimmed().isEmpty() && !type.isEmpty() && stockOutTypes.contains(type);
}

}  // namespace

Quantity computeCheckStock(Connection& conn, const QString& productCode, const QString& batchCode, const QDate& date,
                         const QString& voucherNo, const QString& transType, const QString& depotCode) {
    return computeCheckStocks(conn, {{productCode, batchCode}}, date, depotCode, voucherNo, transType).value(0);
}

QList<Quantity> computeCheckStocks(Connection& conn, const QList<std::pair<QString, QString>>& batches,
                                   const QDate& date, const QString& depotCode, const QString& voucherNo,
                                   const QString& transType) {
    const bool atDepot = !depotCode.trimmed().isEmpty();
    const bool addBack = addsBack(voucherNo, transType);
    // Each batch's figure is a column of its own (and what the stored document
    // gives back another), read as one batch alone would be read.
    const QString column = QStringLiteral("(SELECT ") + kBalance +
                           QStringLiteral(" FROM Inventory WHERE PCode = ? AND InvDate <= ? AND BatchCode = ?") +
                           (atDepot ? QStringLiteral(" AND dcode = ?") : QString()) + QStringLiteral(")") +
                           (addBack ? QStringLiteral(", ") + addBackSql() : QString());
    QList<Quantity> stocks;
    stocks.reserve(batches.size());
    selectPerItem(
        conn, batches.size(), addBack ? 2 : 1,
        [&](qsizetype i, QVariantList& params) {
            const auto& [product, batch] = batches.at(i);
            params << product << date << batch.trimmed();
            if (atDepot) params << Val(depotCode);
            if (addBack) params << product.trimmed() << batch.trimmed() << Val(voucherNo) << transType.trimmed() << date;
            return column;
        },
        [&](const Recordset& rs, qsizetype, int first) {
            Quantity stock = Quantity::fromVariant(rs.value(first));
            if (addBack) stock += Quantity::fromVariant(rs.value(first + 1));
            stocks << stock;
        });
    return stocks;
}

bool GiveBatchQty(const QString& productCode, const QString& batchCode, double) {
    return GiveBatchQty(gConn, productCode, batchCode);
}

bool GiveBatchQty(Connection& conn, const QString& productCode, const QString& batchCode) {
    try {
        const QVariant balance = conn.scalar(QStringLiteral("SELECT ") + kBalance +
                                                 QStringLiteral(" FROM Inventory WHERE PCode = ? AND BatchCode = ?"),
                                             {productCode, batchCode});
        return Quantity::fromVariant(balance).isPositive();
    } catch (const std::exception& e) {
        showError(e);
        return false;
    }
}

Quantity GiveDepotStock(const QString& productCode, const QString& batchCode, qint16 depotCode) {
    return GiveDepotStock(gConn, productCode, batchCode, depotCode);
}

Quantity GiveDepotStock(Connection& conn, const QString& productCode, const QString& batchCode, qint16 depotCode) {
    const QVariant balance =
        conn.scalar(QStringLiteral("SELECT ") + kBalance +
                        QStringLiteral(" FROM Inventory WHERE PCode = ? AND BatchCode = ? AND dcode = ?"),
                    {productCode, batchCode, int(depotCode)});
    return Quantity::fromVariant(balance);
}

// ---- movement rows ------------------------------------------------------------

const char* inventoryColumnName(InventoryColumn column) {
    switch (column) {
    case InventoryColumn::OS: return "OS";
    case InventoryColumn::Purchase: return "Purchase";
    case InventoryColumn::SR: return "SR";
    case InventoryColumn::EX: return "EX";
    case InventoryColumn::IReceipt: return "IReceipt";
    case InventoryColumn::Sales: return "Sales";
    case InventoryColumn::PR: return "PR";
    case InventoryColumn::SH: return "SH";
    case InventoryColumn::DMG: return "DMG";
    case InventoryColumn::IIssue: return "IIssue";
    }
    return "OS";
}

void addInventoryMovement(Connection& conn, const QDate& date, const QString& productCode, const QString& batchCode,
                          qint16 depotCode, InventoryColumn column, Quantity quantity) {
    const QString col = Connection::quoteIdentifier(QString::fromLatin1(inventoryColumnName(column)));
    conn.execute(QStringLiteral("INSERT INTO Inventory (InvDate, PCode, BatchCode, dcode, %1) VALUES (?, ?, ?, ?, ?) "
                                "ON DUPLICATE KEY UPDATE %1 = %1 + %2")
                     .arg(col, kExact),
                 {date, productCode, batchCode, int(depotCode), quantity.toSql(), quantity.toSql()});
}

void addInventoryMovements(Connection& conn, const QDate& date, qint16 depotCode, InventoryColumn column,
                           const QList<StockChange>& changes) {
    const QString col = Connection::quoteIdentifier(QString::fromLatin1(inventoryColumnName(column)));
    for (qsizetype from = 0; from < changes.size(); from += kLinesPerStatement) {
        const qsizetype n = std::min(kLinesPerStatement, changes.size() - from);
        QStringList rows;
        QVariantList params;
        for (qsizetype i = 0; i < n; ++i) {
            const StockChange& c = changes.at(from + i);
            rows << QStringLiteral("(?, ?, ?, ?, ?)");
            params << date << c.productCode << c.batchCode << int(depotCode) << c.quantity.toSql();
        }
        // A second line of a batch meets the row the first made or moved.
        // Sent: the caller's next statement is made while the server writes these.
        conn.send(
            QStringLiteral("INSERT INTO Inventory (InvDate, PCode, BatchCode, dcode, %1) VALUES ").arg(col) +
                rows.join(QStringLiteral(", ")) +
                QStringLiteral(" ON DUPLICATE KEY UPDATE %1 = %1 + VALUES(%1)").arg(col),
            params, [&conn] { failOnWarnings(conn, QStringLiteral("Inventory")); });
    }
}

int reduceInventoryMovement(Connection& conn, const QDate& date, const QString& productCode, const QString& batchCode,
                            qint16 depotCode, InventoryColumn column, Quantity quantity) {
    const QString col = Connection::quoteIdentifier(QString::fromLatin1(inventoryColumnName(column)));
    return conn.execute(QStringLiteral("UPDATE Inventory SET %1 = %1 - %2 "
                                       "WHERE InvDate = ? AND PCode = ? AND BatchCode = ? AND dcode = ?")
                            .arg(col, kExact),
                        {quantity.toSql(), date, productCode, batchCode, int(depotCode)});
}

void moveLineStock(Connection& conn, Movement movement, const QDate& date, const QString& productCode,
                   const QString& batchCode, qint16 depotCode, InventoryColumn column, Quantity quantity,
                   const QString& sign) {
    if (movement == Movement::Save)
        addInventoryMovement(conn, date, productCode, batchCode, depotCode, column, quantity);
    else
        reduceInventoryMovement(conn, date, productCode, batchCode, depotCode, column, quantity);
    failOnWarnings(conn, QStringLiteral("Inventory"));
    if (const Outcome stock = sbUpdateStock(conn, productCode, quantity, sign, batchCode); !stock)
        failStatement(conn, stock.message());
    failOnWarnings(conn, QStringLiteral("Stock"));
}

void moveLinesStock(Connection& conn, const QDate& date, qint16 depotCode, InventoryColumn column,
                    const QList<StockChange>& changes, const QString& sign) {
    addInventoryMovements(conn, date, depotCode, column, changes);
    if (const Outcome stock = sbUpdateStocks(conn, changes, sign); !stock) failStatement(conn, stock.message());
}

QString batchNotOnFileText(const std::pair<QString, QString>& batch, const QString& document) {
    return QStringLiteral("The batch %1 of the product %2 is not on file. The %3 cannot be saved.")
        .arg(batch.second, batch.first, document);
}

namespace {

// The condition naming ProductBatch rows by their codes (`pairs`: product and
// batch code, one pair after the other, plain codes each named once), those of
// one batch code in one list of products: "(batchcode = ? AND pcode IN (?,
// ...)) OR ...", which the server reads by ranges of the key and tests a row
// against at a fraction of the cost of a pair of comparisons a row.
QString batchRowsNamed(const QVariantList& pairs, QVariantList& params) {
    struct ByBatch {
        QVariant batch;
        QVariantList products;
    };
    QList<ByBatch> groups;
    QHash<QString, qsizetype> groupAt;
    for (qsizetype i = 0; i + 1 < pairs.size(); i += 2) {
        const QString key = CodeKeys::key(pairs.at(i + 1).toString());
        auto g = groupAt.constFind(key);
        if (g == groupAt.constEnd()) {
            g = groupAt.insert(key, groups.size());
            groups.append(ByBatch{pairs.at(i + 1), {}});
        }
        groups[*g].products << pairs.at(i);
    }
    QString sql;
    for (const ByBatch& g : groups) {
        if (!sql.isEmpty()) sql += QStringLiteral(" OR ");
        sql += QStringLiteral("(batchcode = ? AND pcode IN (") +
               QStringList(g.products.size(), QStringLiteral("?")).join(QStringLiteral(", ")) + QStringLiteral("))");
        params << g.batch << g.products;
    }
    return sql;
}

}  // namespace

QList<SummedStockUpdate> summedStockUpdates(const QList<StockChange>& changes, bool batches, bool add,
                                            qsizetype rowsPerStatement) {
    // The rows in the order first met, a product's batches together, each
    // with the sum of its changes.
    struct Row {
        const StockChange* first;
        Quantity sum;
    };
    struct ProductRows {
        Row product;
        QList<Row> batches;
    };
    QList<ProductRows> products;
    QHash<QString, qsizetype> productAt;
    QHash<QString, std::pair<qsizetype, qsizetype>> batchAt;
    for (const StockChange& c : changes) {
        const QString productKey = CodeKeys::key(c.productCode);
        auto p = productAt.constFind(productKey);
        if (p == productAt.constEnd()) {
            p = productAt.insert(productKey, products.size());
            products.append(ProductRows{{&c, Quantity()}, {}});
        }
        ProductRows& rows = products[*p];
        rows.product.sum += c.quantity;
        if (!batches) continue;
        const QString key = productKey + QLatin1Char('\x1f') + CodeKeys::key(c.batchCode);
        if (const auto b = batchAt.constFind(key); b != batchAt.constEnd()) {
            rows.batches[b->second].sum += c.quantity;
        } else {
            batchAt.insert(key, {*p, rows.batches.size()});
            rows.batches.append(Row{&c, c.quantity});
        }
    }
    const auto change = [add](Quantity sum) { return (add ? sum : -sum).toSqlText(); };
    QList<SummedStockUpdate> updates;
    // Rows of equal change share one WHEN: the server tests a row against a
    // few sorted lists of keys rather than a WHEN for every row of the bill.
    struct ChangeGroup {
        QString change;
        QVariantList keys;
    };
    QList<ChangeGroup> groups;
    QHash<QString, qsizetype> groupAt;
    QVariantList keyParams;
    qsizetype rows = 0;
    const auto keep = [&](const QString& sum, const QString& productCode, const QString& batchCode) {
        auto g = groupAt.constFind(sum);
        if (g == groupAt.constEnd()) {
            g = groupAt.insert(sum, groups.size());
            groups.append(ChangeGroup{sum, {}});
        }
        QVariantList& keys = groups[*g].keys;
        keys << productCode;
        keyParams << productCode;
        if (batches) {
            keys << batchCode;
            keyParams << batchCode;
        }
        ++rows;
    };
    const auto flush = [&] {
        if (rows == 0) return;
        // The change of each row; rows all of one change take it without a CASE.
        QString changeSql = kExact;
        QVariantList params;
        if (groups.size() == 1) {
            params << groups.first().change;
        } else {
            changeSql = QStringLiteral("CASE");
            for (const ChangeGroup& g : groups) {
                changeSql += QStringLiteral(" WHEN ") +
                          (batches ? batchRowsNamed(g.keys, params)
                                   : QStringLiteral("pCode IN (") +
                                         QStringList(g.keys.size(), QStringLiteral("?")).join(QStringLiteral(", ")) +
                                         QLatin1Char(')')) +
                          QStringLiteral(" THEN ") + kExact;
                if (!batches) params << g.keys;
                params << g.change;
            }
            changeSql += QStringLiteral(" ELSE 0 END");
        }
        QString where;
        if (batches) {
            where = batchRowsNamed(keyParams, params);
        } else {
            where = QStringLiteral("pCode IN (") + QStringList(rows, QStringLiteral("?")).join(QStringLiteral(", ")) +
                    QLatin1Char(')');
            params << keyParams;
        }
        updates.append(SummedStockUpdate{(batches ? QStringLiteral("UPDATE ProductBatch SET stock = stock + ")
                                                  : QStringLiteral("UPDATE Product SET stock = stock + ")) +
                                             changeSql + QStringLiteral(" WHERE ") + where,
                                         params, rows});
        groups.clear();
        groupAt.clear();
        keyParams.clear();
        rows = 0;
    };
    for (const ProductRows& p : products) {
        const qsizetype named = batches ? p.batches.size() : 1;
        if (rows > 0 && rows + named > rowsPerStatement) flush();
        if (!batches) {
            keep(change(p.product.sum), p.product.first->productCode, QString());
        } else {
            for (const Row& b : p.batches) keep(change(b.sum), p.product.first->productCode, b.first->batchCode);
        }
    }
    flush();
    return updates;
}

Outcome sbUpdateStocksApart(Connection& conn, const QList<StockChange>& productChanges,
                            const QList<StockChange>& batchChanges, const QString& sign) {
    const bool add = sign == QLatin1String("+");
    if (!add && sign != QLatin1String("-")) return Outcome::done();
    // One statement per table and part of lines. Codes of plain ASCII have
    // their changes added up here, a row's one change picked by a CASE
    // (summedStockUpdates); the others SET stock = stock + the change of every
    // term whose codes the server finds equal to the row's, WHERE the codes.
    const auto update = [&](const QList<StockChange>& lines, bool batches) {
        const bool plain = batches ? CodeKeys::allPlain(lines, &StockChange::productCode, &StockChange::batchCode)
                                   : CodeKeys::allPlain(lines, &StockChange::productCode);
        if (plain) {
            for (const SummedStockUpdate& u : summedStockUpdates(lines, batches, add, kLinesPerStatement)) {
                conn.execute(u.sql, u.params);
                failOnWarnings(conn, QStringLiteral("Stock"));
            }
            return;
        }
        for (qsizetype from = 0; from < lines.size(); from += kLinesPerStatement) {
            const qsizetype n = std::min(kLinesPerStatement, lines.size() - from);
            QStringList terms, keys;
            QVariantList termParams, keyParams;
            for (qsizetype i = 0; i < n; ++i) {
                const StockChange& c = lines.at(from + i);
                const Quantity q = add ? c.quantity : -c.quantity;
                if (batches) {
                    terms << QStringLiteral("IF(PCode = ? AND BatchCode = ?, ") + kExact + QStringLiteral(", 0)");
                    keys << QStringLiteral("(PCode = ? AND BatchCode = ?)");
                    termParams << c.productCode << c.batchCode << q.toSql();
                    keyParams << c.productCode << c.batchCode;
                } else {
                    terms << QStringLiteral("IF(PCode = ?, ") + kExact + QStringLiteral(", 0)");
                    keys << QStringLiteral("?");
                    termParams << c.productCode << q.toSql();
                    keyParams << c.productCode;
                }
            }
            const QString where = batches ? keys.join(QStringLiteral(" OR "))
                                          : QStringLiteral("PCode IN (") + keys.join(QStringLiteral(", ")) +
                                                QLatin1Char(')');
            conn.execute(QStringLiteral("UPDATE %1 SET stock = stock + ")
                                 .arg(batches ? QStringLiteral("ProductBatch") : QStringLiteral("Product")) +
                             terms.join(QStringLiteral(" + ")) + QStringLiteral(" WHERE ") + where,
                         termParams + keyParams);
            failOnWarnings(conn, QStringLiteral("Stock"));
        }
    };
    try {
        update(productChanges, false);
        update(batchChanges, true);
    } catch (const std::exception& e) {
        // As sbUpdateStock: the failed statement stays in conn.errors().
        return Outcome::failure(e);
    }
    return Outcome::done();
}
