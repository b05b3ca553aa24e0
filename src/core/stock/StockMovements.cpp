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

namespace {

// computeCheckStocks of batches of plain codes, none given back: every
// batch's balance read by one grouped query, its rows named by a list of
// products for each batch code (read by ranges of the movements' key), each
// line given its batch's figure as the key compares their codes (0 for a
// batch without rows). `depot` null: all depots.
CheckStocksPart plainCheckStocksPart(const QList<std::pair<QString, QString>>& batches, const QDate& date,
                                     const QVariant& depot) {
    const qsizetype n = batches.size();
    std::vector<QString> batchCodes(static_cast<size_t>(n));
    for (qsizetype i = 0; i < n; ++i) batchCodes[size_t(i)] = batches[i].second.trimmed();
    int groups = 0;
    const std::vector<int> groupOf = CodeKeys::groupsInOrderMet(
        n, [&](int i, int j) { return CodeKeys::comparePlain(batchCodes[size_t(i)], batchCodes[size_t(j)]); }, &groups);
    std::vector<std::vector<qsizetype>> byBatch(static_cast<size_t>(groups));
    for (qsizetype i = 0; i < n; ++i) byBatch[size_t(groupOf[size_t(i)])].push_back(i);
    CheckStocksPart part;
    part.balance = kBalance;
    QString& sql = part.tail;
    QVariantList& params = part.params;
    sql = QStringLiteral(" FROM Inventory WHERE (");
    params.reserve(n + groups + 2);
    for (size_t g = 0; g < byBatch.size(); ++g) {
        sql += g == 0 ? QLatin1String("(BatchCode = ? AND PCode IN (") : QLatin1String(" OR (BatchCode = ? AND PCode IN (");
        params << batchCodes[size_t(byBatch[g].front())];
        for (size_t k = 0; k < byBatch[g].size(); ++k) {
            sql += k == 0 ? QLatin1String("?") : QLatin1String(", ?");
            params << batches[byBatch[g][k]].first;
        }
        sql += QLatin1String("))");
    }
    sql += QLatin1String(") AND InvDate <= ?");
    params << date;
    if (!depot.isNull()) {
        sql += QLatin1String(" AND dcode = ?");
        params << depot;
    }
    sql += QLatin1String(" GROUP BY PCode, BatchCode");
    return part;
}

bool readsAsOnePart(const QList<std::pair<QString, QString>>& batches, const QString& voucherNo,
                    const QString& transType) {
    return !addsBack(voucherNo, transType) && batches.size() <= kLinesPerStatement &&
           CodeKeys::allPlain(batches, &std::pair<QString, QString>::first, &std::pair<QString, QString>::second);
}

QVariant depotOf(const QString& depotCode) {
    return depotCode.trimmed().isEmpty() ? QVariant() : QVariant(Val(depotCode));
}

}  // namespace

std::optional<CheckStocksPart> checkStocksPart(const QList<std::pair<QString, QString>>& batches, const QDate& date,
                                               const QString& depotCode, const QString& voucherNo,
                                               const QString& transType) {
    if (batches.isEmpty() || !readsAsOnePart(batches, voucherNo, transType)) return std::nullopt;
    return plainCheckStocksPart(batches, date, depotOf(depotCode));
}

QList<Quantity> checkStocksOf(const QList<std::pair<QString, QString>>& batches, const QList<CheckStockRow>& rows) {
    const qsizetype n = batches.size();
    QList<Quantity> stocks(n);
    for (const CheckStockRow& row : rows) {
        const QString pc = row.product.toString(), bc = row.batch.toString();
        const Quantity figure = Quantity::fromVariant(row.balance);
        for (qsizetype i = 0; i < n; ++i)
            if (CodeKeys::comparePlain(batches[i].first, pc) == 0 &&
                CodeKeys::comparePlain(batches[i].second.trimmed(), bc) == 0)
                stocks[i] = figure;
    }
    return stocks;
}

namespace {

QList<Quantity> plainCheckStocks(Connection& conn, const QList<std::pair<QString, QString>>& batches,
                                 const QDate& date, const QVariant& depot) {
    const CheckStocksPart part = plainCheckStocksPart(batches, date, depot);
    const Recordset rs = conn.openRecordset(QStringLiteral("SELECT PCode, BatchCode, ") + part.balance + part.tail, part.params);
    const DataTable& t = rs.table();
    QList<CheckStockRow> rows;
    rows.reserve(t.rowCount());
    for (int r = 0; r < t.rowCount(); ++r) rows.append({t.value(r, 0), t.value(r, 1), t.value(r, 2)});
    return checkStocksOf(batches, rows);
}

}  // namespace

QList<Quantity> computeCheckStocks(Connection& conn, const QList<std::pair<QString, QString>>& batches,
                                   const QDate& date, const QString& depotCode, const QString& voucherNo,
                                   const QString& transType) {
    const bool atDepot = !depotCode.trimmed().isEmpty();
    const bool addBack = addsBack(voucherNo, transType);
    if (readsAsOnePart(batches, voucherNo, transType)) return plainCheckStocks(conn, batches, date, depotOf(depotCode));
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

namespace {

// The two steps of moveLineStock: the day's movement row (giving the rows a
// take-back met), then the running stock, each statement's warnings a failure.
int moveInventory(Connection& conn, Movement movement, const QDate& date, const QString& productCode,
                  const QString& batchCode, qint16 depotCode, InventoryColumn column, Quantity quantity) {
    int met = 1;
    if (movement == Movement::Save)
        addInventoryMovement(conn, date, productCode, batchCode, depotCode, column, quantity);
    else
        met = reduceInventoryMovement(conn, date, productCode, batchCode, depotCode, column, quantity);
    failOnWarnings(conn, QStringLiteral("Inventory"));
    return met;
}

void moveRunningStock(Connection& conn, const QString& productCode, const QString& batchCode, Quantity quantity,
                      const QString& sign) {
    if (const Outcome stock = sbUpdateStock(conn, productCode, quantity, sign, batchCode); !stock)
        failStatement(conn, stock.message());
    failOnWarnings(conn, QStringLiteral("Stock"));
}

}  // namespace

void moveLineStock(Connection& conn, Movement movement, const QDate& date, const QString& productCode,
                   const QString& batchCode, qint16 depotCode, InventoryColumn column, Quantity quantity,
                   const QString& sign) {
    moveInventory(conn, movement, date, productCode, batchCode, depotCode, column, quantity);
    moveRunningStock(conn, productCode, batchCode, quantity, sign);
}

void takeBackStoredStock(Connection& conn, int code, const QDate& date, qint16 depot, InventoryColumn column,
                         const QString& sign, MissingMovement missing, QStringList* codes) {
    Recordset rs = conn.openRecordset(
        QStringLiteral("SELECT d.PCode, d.BatchCode, %1 AS q FROM transactiondetail d WHERE d.Code = ? ORDER BY d.SlNo")
            .arg(lineBaseQuantitySql(QStringLiteral("d"))),
        {code});
    for (; !rs.eof(); rs.moveNext()) {
        const QString p = rs.text(QStringLiteral("PCode")).trimmed();
        const QString b = rs.text(QStringLiteral("BatchCode")).trimmed();
        const Quantity q = rs.quantity(QStringLiteral("q"));
        const int met = moveInventory(conn, Movement::TakeBack, date, p, b, depot, column, q);
        // A product that was deleted took its rows with it: nothing is left to give.
        if (met != 1 && missing == MissingMovement::Refused &&
            !conn.scalar(QStringLiteral("SELECT 1 FROM Product WHERE PCode = ?"), {p}).isNull())
            failStatement(conn, QStringLiteral("The issue of batch %1 of product %2 (%3) is not in the stock of "
                                               "depot %4; nothing was changed.")
                                    .arg(b, p, q.toString(), QString::number(depot)));
        moveRunningStock(conn, p, b, q, sign);
        if (codes && !codes->contains(p)) codes->append(p);
    }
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

// "?, ?, ..." for `n` values, appended to `sql`.
void appendMarks(QString& sql, qsizetype n) {
    for (qsizetype i = 0; i < n; ++i) sql += i == 0 ? QLatin1String("?") : QLatin1String(", ?");
}

// A row a stock statement names: its codes and its change.
struct NamedRow {
    const QString* product;
    const QString* batch;
    Quantity change;
};

// The condition naming ProductBatch rows by their codes (plain codes, each
// row named once), those of one batch code in one list of products:
// "(batchcode = ? AND pcode IN (?, ...)) OR ...", which the server reads by
// ranges of the key and tests a row against at a fraction of the cost of a
// pair of comparisons a row. Appended to `sql`, its values to `params`.
void appendBatchRowsNamed(QString& sql, QVariantList& params, const std::vector<const NamedRow*>& rows) {
    int groups = 0;
    const std::vector<int> groupOf = CodeKeys::groupsInOrderMet(
        qsizetype(rows.size()), [&](int i, int j) { return CodeKeys::comparePlain(*rows[i]->batch, *rows[j]->batch); },
        &groups);
    std::vector<std::vector<const NamedRow*>> byBatch(static_cast<size_t>(groups));
    for (size_t i = 0; i < rows.size(); ++i) byBatch[size_t(groupOf[i])].push_back(rows[i]);
    for (size_t g = 0; g < byBatch.size(); ++g) {
        if (g > 0) sql += QLatin1String(" OR ");
        sql += QLatin1String("(batchcode = ? AND pcode IN (");
        appendMarks(sql, qsizetype(byBatch[g].size()));
        sql += QLatin1String("))");
        params << *byBatch[g].front()->batch;
        for (const NamedRow* r : byBatch[g]) params << *r->product;
    }
}

// The update of the rows one statement names (summedStockUpdates).
SummedStockUpdate summedUpdate(const std::vector<NamedRow>& rows, bool batches) {
    SummedStockUpdate u;
    u.rows = qsizetype(rows.size());
    u.sql = batches ? QStringLiteral("UPDATE ProductBatch SET stock = stock + ")
                    : QStringLiteral("UPDATE Product SET stock = stock + ");
    u.sql.reserve(96 + 8 * u.rows);
    u.params.reserve(3 * u.rows + 4);
    // Rows of equal change share one WHEN: the server tests a row against a
    // few sorted lists of keys rather than a WHEN for every row of the bill.
    int changes = 0;
    const std::vector<int> changeOf = CodeKeys::groupsInOrderMet(
        u.rows,
        [&](int i, int j) {
            const auto a = rows[size_t(i)].change.raw(), b = rows[size_t(j)].change.raw();
            return a < b ? -1 : a > b ? 1 : 0;
        },
        &changes);
    std::vector<std::vector<const NamedRow*>> byChange(static_cast<size_t>(changes));
    for (size_t i = 0; i < rows.size(); ++i) byChange[size_t(changeOf[i])].push_back(&rows[i]);
    // The change of each row; rows all of one change take it without a CASE.
    if (changes == 1) {
        u.sql += kExact;
        u.params << rows.front().change.toSqlText();
    } else {
        u.sql += QLatin1String("CASE");
        for (const std::vector<const NamedRow*>& g : byChange) {
            u.sql += QLatin1String(" WHEN ");
            if (batches) {
                appendBatchRowsNamed(u.sql, u.params, g);
            } else {
                u.sql += QLatin1String("pCode IN (");
                appendMarks(u.sql, qsizetype(g.size()));
                u.sql += QLatin1Char(')');
                for (const NamedRow* r : g) u.params << *r->product;
            }
            u.sql += QLatin1String(" THEN ");
            u.sql += kExact;
            u.params << g.front()->change.toSqlText();
        }
        u.sql += QLatin1String(" ELSE 0 END");
    }
    u.sql += QLatin1String(" WHERE ");
    if (batches) {
        std::vector<const NamedRow*> all;
        all.reserve(rows.size());
        for (const NamedRow& r : rows) all.push_back(&r);
        appendBatchRowsNamed(u.sql, u.params, all);
    } else {
        u.sql += QLatin1String("pCode IN (");
        appendMarks(u.sql, u.rows);
        u.sql += QLatin1Char(')');
        for (const NamedRow& r : rows) u.params << *r.product;
    }
    return u;
}

}  // namespace

QList<SummedStockUpdate> summedStockUpdates(const QList<StockChange>& changes, bool batches, bool add,
                                            qsizetype rowsPerStatement) {
    // The rows in the order first met, a product's batches together, each
    // with the sum of its changes: the lines grouped by their keys, as the
    // key compares the codes.
    const qsizetype n = changes.size();
    int products = 0, pairs = 0;
    const auto productOrder = [&](int i, int j) {
        return CodeKeys::comparePlain(changes[i].productCode, changes[j].productCode);
    };
    std::vector<int> productOf, pairOf;
    if (batches) {
        CodeKeys::NestedGroups g = CodeKeys::nestedGroupsInOrderMet(n, productOrder, [&](int i, int j) {
            return CodeKeys::comparePlain(changes[i].batchCode, changes[j].batchCode);
        });
        productOf = std::move(g.outer);
        pairOf = std::move(g.inner);
        products = g.outerCount;
        pairs = g.innerCount;
    } else {
        productOf = CodeKeys::groupsInOrderMet(n, productOrder, &products);
    }
    struct Row {
        const StockChange* first = nullptr;
        Quantity sum;
    };
    std::vector<Row> productRows(static_cast<size_t>(products)), pairRows(static_cast<size_t>(pairs));
    std::vector<std::vector<int>> pairsOf(static_cast<size_t>(products));  // each product's batch rows, in the order met
    for (qsizetype i = 0; i < n; ++i) {
        const StockChange& c = changes[i];
        Row& p = productRows[size_t(productOf[size_t(i)])];
        if (!p.first) p.first = &c;
        p.sum += c.quantity;
        if (!batches) continue;
        Row& b = pairRows[size_t(pairOf[size_t(i)])];
        if (!b.first) {
            b.first = &c;
            pairsOf[size_t(productOf[size_t(i)])].push_back(pairOf[size_t(i)]);
        }
        b.sum += c.quantity;
    }
    const auto change = [add](Quantity sum) { return add ? sum : -sum; };
    QList<SummedStockUpdate> updates;
    std::vector<NamedRow> named;
    named.reserve(size_t(std::min(n, rowsPerStatement)) + 1);
    for (int p = 0; p < products; ++p) {
        const Row& product = productRows[size_t(p)];
        const qsizetype count = batches ? qsizetype(pairsOf[size_t(p)].size()) : 1;
        if (!named.empty() && qsizetype(named.size()) + count > rowsPerStatement) {
            updates.append(summedUpdate(named, batches));
            named.clear();
        }
        if (!batches) {
            named.push_back({&product.first->productCode, nullptr, change(product.sum)});
        } else {
            for (const int b : pairsOf[size_t(p)])
                named.push_back({&product.first->productCode, &pairRows[size_t(b)].first->batchCode,
                                 change(pairRows[size_t(b)].sum)});
        }
    }
    if (!named.empty()) updates.append(summedUpdate(named, batches));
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
