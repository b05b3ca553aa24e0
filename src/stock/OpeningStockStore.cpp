#include "stock/OpeningStockStore.h"
#include "stock/StockVoucherStore.h"

#include "core/books/LedgerBalances.h"
#include "core/books/LedgerLines.h"
#include "core/books/OpeningBalanceRows.h"
#include "core/books/StoredVoucherStamp.h"
#include "core/db/CodeKeys.h"
#include "core/db/Connection.h"
#include "core/db/Recordset.h"
#include "core/db/SaveLocks.h"
#include "core/db/SaveTransaction.h"
#include "core/db/StrictStatements.h"
#include "core/db/Transaction.h"
#include "core/db/VoucherCounter.h"
#include "core/numbers/Rounding.h"
#include "core/state/ProgramState.h"
#include "core/stock/BatchLists.h"
#include "core/stock/ExpiryMonths.h"
#include "core/stock/OpeningStockNumber.h"
#include "core/stock/SinglePack.h"
#include "core/stock/StockMovements.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <charconv>

namespace {

const QString kNotFound = QStringLiteral(" Record Not found");
const QString kDeleteFailed = QStringLiteral("Data Deletion failed");
const QString kNoLines =
    QStringLiteral("This invoice cannot be saved as this batch already exists in the opening stcok.");

// The columns of an opening-stock line, in the order every writer gives them.
// The voucher charges no tax: its tax amounts (tax, tax2, ast) are 0 and the
// batch's tax and AST percents a line carries are its tax1per and tax3per.
const QString kLineColumns = QStringLiteral(
    "(Code, SlNo, PCode, Qty, FreeQty, BatchCode, Rate, SalesRate, Discper, Discamt, grsamt, taxamt, tax, tax2, ast, "
    "vat, cf, Packing, mrp, vatamt, CESS, CESSAMT, InvDate, tax1per, tax2per, tax3per)");

void check(Connection& conn, const Outcome& out) {
    if (!out) failStatement(conn, out.message());
}

// The day of the earliest row of a purchase invoice that received the batch at
// the depot while holding no opening stock: the product master's new opening
// stock joins that row, so the stock does not look short before its voucher's day.
QVariant purchaseRowDate(Connection& conn, const QString& p, const QString& b, qint16 depot) {
    return conn.scalar(
        QStringLiteral("SELECT i.InvDate FROM inventory i WHERE i.PCode = ? AND i.BatchCode = ? AND i.dcode = ? "
                       "AND i.OS = 0 AND i.Purchase > 0 AND EXISTS (SELECT 1 FROM transactionmaster m "
                       "JOIN transactiondetail d ON d.Code = m.Code WHERE m.TransType = 'PI' "
                       "AND m.TransDate = i.InvDate AND d.PCode = i.PCode AND d.BatchCode = i.BatchCode) "
                       "ORDER BY i.InvDate LIMIT 1"),
        {p, b, int(depot)});
}

}  // namespace

Money OpeningStockLine::amount() const {
    return packSize > Quantity::fromUnits(1) ? lineAmount(packRate, qty, packSize) : lineAmount(purRate, qty);
}

void OpeningStockLine::priceSinglesByPack(Money perPack, Quantity size) {
    purRate = OpeningStockStore::perSingleUnit(perPack, size);
    packRate = perPack;
    packSize = size;
}

void OpeningStockLine::takeBatchPack(Money perPack, Quantity size) {
    if (cf == Quantity::fromUnits(1) && size > Quantity::fromUnits(1) &&
        OpeningStockStore::perSingleUnit(perPack, size) == purRate) {
        packRate = perPack;
        packSize = size;
    }
}

int OpeningStockStore::nextNumber(OwedRows owed) const {
    const QVariant v = scalarRead(conn_, QStringLiteral("SELECT MAX(VNo) FROM transactionmaster WHERE TransType = ?"),
                                  {kTransType}, owed);
    return v.isNull() ? 1 : v.toInt() + 1;
}

bool OpeningStockStore::exists(int number) const { return voucherNumberStands(conn_, number, kTransType); }

QList<int> OpeningStockStore::reservedPackingRows(const QList<OpeningStockLine>& lines) {
    QList<int> rows;
    for (int i = 0; i < lines.size(); ++i)
        if (lines[i].cf > Quantity::fromUnits(1) &&
            isSinglePack(lines[i].packing))
            rows << i + 1;
    return rows;
}

Money OpeningStockStore::perSingleUnit(Money perPack, Quantity cf) {
    return cf < Quantity::fromUnits(1) ? perPack : perPack / cf;
}

void OpeningStockStore::exec(const QString& sql, const QVariantList& params) {
    executeStrict(conn_, sql, params);
}

std::optional<OpeningStockStore::Stored> OpeningStockStore::lockStored(int number) {
    const std::optional<LockedVoucher> v = lockStoredVoucher(conn_, number, kTransType, true);
    if (!v) return std::nullopt;
    return Stored{v->code, v->date, v->depot};
}

bool OpeningStockStore::takeBackInventory(Connection& conn, const QDate& date, qint16 depot, const QString& p,
                                          const QString& b, Quantity q) {
    // The row of the voucher's date when it holds the whole quantity, else the
    // earliest row of the batch at the depot that does: the product master books
    // a new batch's opening stock into a purchase invoice's row, while its
    // voucher is dated the day it was made.
    const QString holds = q.isPositive() ? QStringLiteral(">=") : QStringLiteral("<=");
    const QVariant at = conn.scalar(
        QStringLiteral(
            "SELECT InvDate FROM Inventory WHERE PCode = ? AND BatchCode = ? AND dcode = ? "
            "AND OS %1 CAST(? AS DECIMAL(18,4)) ORDER BY InvDate = ? DESC, InvDate LIMIT 1 FOR UPDATE")
            .arg(holds),
        {p, b, int(depot), q.toSql(), date});
    if (!at.isNull()) {
        if (reduceInventoryMovement(conn, at.toDate(), p, b, depot, InventoryColumn::OS, q) != 1)
            failStatement(
                conn, QStringLiteral("The opening stock of batch %1 of product %2 could not be taken back.").arg(b, p));
        failOnWarnings(conn, QStringLiteral("Inventory"));
        return true;
    }
    // A product that was deleted took its stock rows with it: nothing is left.
    if (conn.scalar(QStringLiteral("SELECT 1 FROM Product WHERE PCode = ?"), {p}).isNull()) return false;
    failStatement(
        conn, QStringLiteral("The opening stock of batch %1 of product %2 (%3) is not in the stock of depot "
                             "%4; nothing was changed.")
                  .arg(b, p, q.toString(), QString::number(depot)));
}

void OpeningStockStore::moveOpeningStock(Connection& conn, const QDate& date, qint16 depot, const QString& p,
                                         const QString& b, Quantity delta) {
    if (delta.isZero()) return;
    if (delta.isPositive()) {
        addInventoryMovement(conn, date, p, b, depot, InventoryColumn::OS, delta);
        failOnWarnings(conn, QStringLiteral("Inventory"));
    } else {
        takeBackInventory(conn, date, depot, p, b, -delta);
    }
    check(conn, sbUpdateStock(conn, p, delta.abs(), delta.isPositive() ? QStringLiteral("+") : QStringLiteral("-"), b));
    failOnWarnings(conn, QStringLiteral("Stock"));
    moveBatchOps(conn, {{p, b, delta}});
}

void OpeningStockStore::moveBatchOps(Connection& conn, const QList<StockChange>& changes) {
    static const QString sql = QStringLiteral(
        "UPDATE productbatch SET OPS = COALESCE(OPS, 0) + CAST(? AS DECIMAL(18,4)) WHERE pcode = ? AND batchcode = ?");
    QList<QVariantList> rows;
    for (const StockChange& c : changes) rows << QVariantList{c.quantity.toSql(), c.productCode, c.batchCode};
    executeStrictRows(conn, sql, rows);
}

void OpeningStockStore::raiseOpeningStocks(Connection& conn, const QDate& date, qint16 depot,
                                           const QList<StockChange>& rises, BatchStock batches) {
    if (rises.isEmpty()) return;
    addInventoryMovements(conn, date, depot, InventoryColumn::OS, rises);
    // The products' running stock as sbUpdateStocks moves it; a batch's
    // running stock and its OPS move together, in one statement a batch (all
    // in one round trip), as sbUpdateStock and moveBatchOps move them.
    check(conn, sbUpdateStocksApart(conn, rises, {}, QStringLiteral("+")));
    if (batches != BatchStock::ToRaise) return;
    static const QString sql =
        QStringLiteral("UPDATE productbatch SET stock = stock + CAST(? AS DECIMAL(18,4)), OPS = COALESCE(OPS, 0) + "
                       "CAST(? AS DECIMAL(18,4)) WHERE pcode = ? AND batchcode = ?");
    QList<QVariantList> rows;
    rows.reserve(rises.size());
    for (const StockChange& c : rises) {
        const QVariant q = c.quantity.toSql();
        rows << QVariantList{q, q, c.productCode, c.batchCode};
    }
    executeStrictRows(conn, sql, rows);
}

void OpeningStockStore::takeBack(const Stored& stored, QStringList* codes) {
    Recordset rs = conn_.openRecordset(
        QStringLiteral("SELECT PCode, BatchCode, Qty, COALESCE(cf, 1) AS cf FROM transactiondetail WHERE Code = ? "
                       "ORDER BY SlNo"),
        {stored.code});
    for (; !rs.eof(); rs.moveNext()) {
        const QString p = rs.text(QStringLiteral("PCode")).trimmed();
        const QString b = rs.text(QStringLiteral("BatchCode")).trimmed();
        const Quantity q = rs.quantity(QStringLiteral("Qty")) * rs.quantity(QStringLiteral("cf"));
        moveOpeningStock(conn_, stored.date, stored.depot, p, b, -q);
        if (codes && !codes->contains(p)) codes->append(p);
    }
    exec(QStringLiteral("DELETE FROM transactionmaster WHERE Code = ?"), {stored.code});
    exec(QStringLiteral("DELETE FROM transactiondetail WHERE Code = ?"), {stored.code});
}

void OpeningStockStore::takeBackLedger(Connection& conn, int number) {
    removeLedgerLines(conn, kTransType, number);
}

void OpeningStockStore::postLedger(Connection& conn, int number, const QDate& date, Money amount,
                                   const QString& remarks) {
    takeBackLedger(conn, number);
    LedgerLines lines({QStringLiteral("Narration"), QStringLiteral("ExRate"), QStringLiteral("CurrencyCode")});
    lines.add({1, date, kTransType, number, kLedger, OpeningBalanceRows::kParticulars, amount, true,
               {remarks, 0, QStringLiteral("0")}});
    lines.write(conn);
}

Outcome OpeningStockStore::save(const OpeningStockVoucher& voucher, bool isNew, int* savedNumber,
                                QStringList* productCodes, const StoredOpeningStock* recalled) {
    if (voucher.lines.isEmpty()) return Outcome::failure(kNoLines, kCaption);
    for (const OpeningStockLine& l : voucher.lines) {
        if (l.productCode.trimmed().isEmpty() || l.batchCode.trimmed().isEmpty() || !l.expiry.isValid())
            return Outcome::failure(QStringLiteral("A line lacks its product, batch or expiry."), kCaption);
        if (l.cf < Quantity::fromUnits(1) || l.cf.raw() % Quantity::Scale != 0)
            return Outcome::failure(QStringLiteral("The conversion factor must be a whole number above 0."),
                                    kCaption);
    }
    const QList<int> reserved = reservedPackingRows(voucher.lines);
    if (!reserved.isEmpty()) {
        QStringList rows;
        for (int r : reserved) rows << QString::number(r);
        return Outcome::failure(QStringLiteral("The row[s] ") + rows.join(QLatin1Char(',')) +
                                    QStringLiteral(" can't be saved.'Single' is a reserved keyword.It is meant for "
                                                   "conversion factor 1 , try another name"),
                                kCaption);
    }

    int number = voucher.number;
    OutcomeRefusal refuse{kCaption};
    QStringList codes;
    const Outcome out = refuse.inTransaction(conn_, [&] {
        // Each run starts afresh: the guard runs the save again after a lost lock race.
        number = voucher.number;
        codes.clear();
        int code = 0;
        if (isNew) {
            number = takeNumber(conn_);
            code = takeTransactionCode(conn_);
            lockStockRows(conn_, lineBatches(voucher.lines));
        } else {
            const auto stored = lockStored(number);
            const QString notRecalled =
                recalledVoucherRefusal(conn_, kTransType, number, recalled ? &recalled->stamp : nullptr);
            if (!notRecalled.isEmpty()) return refuse(notRecalled);
            if (!stored) return false;
            code = stored->code;
            lockStockRows(conn_, lineBatches(voucher.lines) + storedDocumentBatches(conn_, code));
            takeBack(*stored, &codes);
        }

        for (const OpeningStockLine& l : voucher.lines) {
            const QString p = l.productCode.trimmed();
            const QString b = l.batchCode.trimmed();
            const bool known = !conn_
                                    .scalar(QStringLiteral("SELECT 1 FROM productbatch WHERE pcode = ? AND "
                                                           "batchcode = ? FOR UPDATE"),
                                            {p, b})
                                    .isNull();
            if (!known)
                exec(QStringLiteral("INSERT INTO productbatch (pcode, batchcode, expirydate, purrate, salesrate, cf, "
                                    "MRP, Packing, PTR, status, barcode, salesrate2, OPS, Stock) "
                                    "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 1, ?, ?, 0, 0)"),
                     {p, b, lastDayOfMonth(l.expiry), l.purRate.toSql(), l.salesRate.toSql(), wholeCf(l.cf),
                      l.mrp.toSql(), l.packing.trimmed(), l.purRate.toSql(), nextBarcodeNumber(conn_),
                      l.salesRate.toSql()});
            moveOpeningStock(conn_, voucher.date, voucher.depot, p, b, l.baseQty());
        }
        const Money total = documentTotal(voucher.lines);

        postLedger(conn_, number, voucher.date, total, voucher.remarks);

        insertVoucherRows(conn_, code, number, voucher.date, voucher.depot, total, voucher.remarks, voucher.lines);
        for (const OpeningStockLine& l : voucher.lines)
            if (!codes.contains(l.productCode.trimmed())) codes << l.productCode.trimmed();
        return true;
    });
    if (out.ok()) {
        if (savedNumber) *savedNumber = number;
        if (productCodes) *productCodes = codes;
        return out;
    }
    return refuse.orSaved(failedWithReason(out, saveFailedText(), kCaption));
}

int OpeningStockStore::takeNumber(Connection& conn) { return takeOpeningStockNumber(conn); }

void OpeningStockStore::insertVoucherRows(Connection& conn, int code, int number, const QDate& date, qint16 depot,
                                          Money amount, const QString& remarks,
                                          const QList<OpeningStockLine>& lines, const QString& mark) {
    executeStrict(conn,
                  QStringLiteral("INSERT INTO transactionmaster (Code, TransType, VNo, TransDate, RegNo, RefNo, "
                                 "LedCodeDr, LedCodeCr, Amt, CashDisc, Remarks, UserId, dcode, DueDays, ExRate, "
                                 "CurrencyCode, AddDiscount, FVNo, tottax) VALUES (?, ?, ?, ?, '0', 0, '', '', ?, 0, ?, "
                                 "'', ?, 0, 0, '', 0, ?, 0)"),
                  {code, kTransType, number, date, amount.toSql(), remarks, depot, mark});
    int slNo = 0;
    for (const OpeningStockLine& l : lines) insertLine(conn, code, ++slNo, l);
}

void OpeningStockStore::insertLine(Connection& conn, int code, int slNo, const OpeningStockLine& l) {
    insertLines(conn, code, {{slNo, l}});
}

void OpeningStockStore::insertLines(Connection& conn, int code, const QList<NumberedLine>& lines, bool send) {
    static const QString sql =
        QStringLiteral("INSERT INTO transactiondetail ") + kLineColumns +
        QStringLiteral(" VALUES (?, ?, ?, ?, 0, ?, ?, ?, 0, 0, 0, 0, 0, 0, 0, ?, ?, ?, ?, 0, 0, 0, ?, ?, 0, ?)");
    if (send && conn.readsRawRows() && lines.size() >= 2) {
        // The lines laid out straight as the values' texts, the same bytes
        // their bound values give (a line's figures as toSql() writes them).
        // The voucher's code is the statement's own: one for all its rows,
        // written in its text (the same text the voucher's every part sends,
        // so the server keeps one prepared statement), not bound a row each.
        constexpr int kColumns = 13;
        RawBatch values;
        values.columns = kColumns;
        values.cells.reserve(size_t(lines.size()) * kColumns);
        values.bytes.reserve(lines.size() * 120);
        const auto whole = [&values](qint64 n) {
            char text[24];
            values.append(text, std::to_chars(text, text + sizeof text, n).ptr - text);
        };
        for (const auto& [slNo, l] : lines) {
            whole(slNo);
            appendBatchValue(values, QVariant(l.productCode.trimmed()));
            appendBatchValue(values, l.qty);
            appendBatchValue(values, QVariant(l.batchCode.trimmed()));
            appendBatchValue(values, l.purRate);
            appendBatchValue(values, l.salesRate);
            appendBatchValue(values, l.vat);
            whole(wholeCf(l.cf));
            appendBatchValue(values, QVariant(l.packing.trimmed()));
            appendBatchValue(values, l.mrp);
            if (l.stockDate.isValid()) appendBatchValue(values, QVariant(l.stockDate));
            else values.appendNull();
            appendBatchValue(values, l.tax);
            appendBatchValue(values, l.ast);
        }
        sendStrictBatch(conn,
                        QStringLiteral("INSERT INTO transactiondetail ") + kLineColumns + QStringLiteral(" VALUES (") +
                            QString::number(code) +
                            QStringLiteral(", ?, ?, ?, 0, ?, ?, ?, 0, 0, 0, 0, 0, 0, 0, ?, ?, ?, ?, 0, 0, 0, ?, ?, 0, ?)"),
                        std::move(values));
        return;
    }
    QList<QVariantList> rows;
    rows.reserve(lines.size());
    for (const auto& [slNo, l] : lines)
        rows << QVariantList{code,
                             slNo,
                             l.productCode.trimmed(),
                             l.qty.toSql(),
                             l.batchCode.trimmed(),
                             l.purRate.toSql(),
                             l.salesRate.toSql(),
                             l.vat.toSql(),
                             wholeCf(l.cf),
                             l.packing.trimmed(),
                             l.mrp.toSql(),
                             l.stockDate.isValid() ? QVariant(l.stockDate) : QVariant(QMetaType::fromType<QDate>()),
                             l.tax.toSql(),
                             l.ast.toSql()};
    executeStrictRows(conn, sql, rows);
}

void OpeningStockStore::insertVoucherLines(Connection& conn, int code, const QString& select,
                                           const QVariantList& params) {
    executeStrict(conn,
                  QStringLiteral("INSERT INTO transactiondetail ") + kLineColumns +
                      QStringLiteral(" SELECT ?, l.* FROM (SELECT s.SlNo, s.PCode, s.Qty, 0 AS FreeQty, "
                                     "s.BatchCode, s.Rate, s.SalesRate, 0 AS Discper, 0 AS Discamt, 0 AS grsamt, "
                                     "0 AS taxamt, 0 AS tax, 0 AS tax2, 0 AS ast, s.vat, s.cf, s.Packing, s.mrp, "
                                     "0 AS vatamt, 0 AS CESS, 0 AS CESSAMT, NULL AS InvDate, s.tax AS tax1per, 0 AS tax2per, "
                                     "s.ast AS tax3per FROM (") +
                      select + QStringLiteral(") s) l"),
                  QVariantList{code} + params);
}

std::optional<OpeningStockStore::VoucherHead> OpeningStockStore::lockMarkedVoucher(Connection& conn, const QDate& date,
                                                                                 const QString& mark) {
    Recordset m = conn.openRecordset(
        QStringLiteral("SELECT Code, VNo, TransDate, dcode, Amt, Remarks FROM transactionmaster WHERE TransType = ? "
                       "AND TransDate = ? AND FVNo = ? ORDER BY Code LIMIT 1 FOR UPDATE"),
        {kTransType, date, mark});
    if (m.eof()) return std::nullopt;
    return VoucherHead{m.value(QStringLiteral("Code")).toInt(), m.value(QStringLiteral("VNo")).toInt(),
                       m.value(QStringLiteral("TransDate")).toDate(), storedDepot(m.value(QStringLiteral("dcode"))),
                       m.money(QStringLiteral("Amt")), m.text(QStringLiteral("Remarks"))};
}

void OpeningStockStore::setVoucherLine(Connection& conn, VoucherHead& head, const OpeningStockLine& line) {
    const QString p = line.productCode.trimmed();
    const QString b = line.batchCode.trimmed();
    if (line.qty.isNegative())
        failStatement(conn, QStringLiteral("The opening stock of batch %1 cannot be below 0.").arg(b));
    if (line.cf < Quantity::fromUnits(1) || line.cf.raw() % Quantity::Scale != 0)
        failStatement(conn, QStringLiteral("The conversion factor of batch %1 must be a whole number above 0.").arg(b));
    const int code = head.code;
    const QDate date = head.date;

    // The batch's lines there (one, unless a window put in more): the first
    // is set, the others go.
    Quantity before;
    Money amountBefore;
    QList<int> lines;
    QDate stockDate = date;  // where the first line's stock stands, and its change moves
    // Read with them: the voucher's last line number, where a new line follows.
    QVariant last;
    for (Recordset rs = conn.openRecordset(
             QStringLiteral("SELECT d.SlNo, d.Qty, COALESCE(d.cf, 1) AS cf, d.Rate, d.InvDate, m.LastSlNo, "
                            "(SELECT purrate FROM productbatch WHERE pcode = d.PCode AND batchcode = d.BatchCode) "
                            "AS purrate, (SELECT cf FROM productbatch WHERE pcode = d.PCode AND batchcode = "
                            "d.BatchCode) AS packSize FROM "
                            "(SELECT MAX(SlNo) AS LastSlNo FROM transactiondetail WHERE Code = ?) m LEFT JOIN "
                            "transactiondetail d ON d.Code = ? AND d.PCode = ? AND d.BatchCode = ? ORDER BY d.SlNo "
                            "FOR UPDATE"),
             {code, code, p, b});
         !rs.eof(); rs.moveNext()) {
        last = rs.value(QStringLiteral("LastSlNo"));
        if (rs.value(QStringLiteral("SlNo")).isNull()) continue;  // the batch has no line there
        if (lines.isEmpty() && !rs.value(QStringLiteral("InvDate")).isNull())
            stockDate = rs.value(QStringLiteral("InvDate")).toDate();
        OpeningStockLine old;
        old.qty = rs.quantity(QStringLiteral("Qty"));
        old.cf = rs.quantity(QStringLiteral("cf"));
        old.purRate = rs.money(QStringLiteral("Rate"));
        if (!rs.value(QStringLiteral("packSize")).isNull())
            old.takeBatchPack(rs.money(QStringLiteral("purrate")), rs.quantity(QStringLiteral("packSize")));
        before += old.qty * rs.quantity(QStringLiteral("cf"));
        amountBefore += old.amount();
        lines << rs.value(QStringLiteral("SlNo")).toInt();
    }
    const bool kept = !line.qty.isZero();
    bool first = false;  // the voucher's first line: its debit is still to be posted
    for (int i = kept ? 1 : 0; i < lines.size(); ++i)
        executeStrict(conn, QStringLiteral("DELETE FROM transactiondetail WHERE Code = ? AND SlNo = ?"),
                      {code, lines[i]});
    if (kept && !lines.isEmpty()) {
        executeStrict(conn,
                      QStringLiteral("UPDATE transactiondetail SET Qty = ?, Rate = ?, SalesRate = ?, tax = 0, "
                                     "tax2 = 0, ast = 0, tax1per = ?, tax2per = 0, tax3per = ?, vat = ?, cf = ?, "
                                     "Packing = ?, mrp = ? WHERE Code = ? AND SlNo = ?"),
                      {line.qty.toSql(), line.purRate.toSql(), line.salesRate.toSql(), line.tax.toSql(),
                       line.ast.toSql(), line.vat.toSql(), wholeCf(line.cf), line.packing.trimmed(), line.mrp.toSql(),
                       code, lines.first()});
    } else if (kept) {
        insertLine(conn, code, last.isNull() ? 1 : last.toInt() + 1, line);
        first = last.isNull();
    }
    moveOpeningStock(conn, kept && !lines.isEmpty() ? stockDate : date, head.depot, p, b, line.baseQty() - before);

    if (!kept &&
        conn.scalar(QStringLiteral("SELECT 1 FROM transactiondetail WHERE Code = ? LIMIT 1"), {code}).isNull()) {
        restate(conn, code);  // left without lines: deleted with its debit
        return;
    }
    moveImportAmount(conn, head, (kept ? line.amount() : Money()) - amountBefore, first);
}

void OpeningStockStore::addVoucherLines(Connection& conn, VoucherHead& head, const QList<NumberedLine>& lines,
                                        BatchStock batches) {
    if (lines.isEmpty()) return;
    int first = lines.front().first, last = first;
    for (const auto& [slNo, l] : lines) {
        first = std::min(first, slNo);
        last = std::max(last, slNo);
    }
    // Numbers one after the other, each once (the key refused a repeat):
    // the lines from the first to the last are these.
    if (qint64(last) - first + 1 == lines.size()) {
        QList<StockChange> rises;
        const Money change = sendVoucherLines(conn, head, lines, rises);
        sendVoucherMovements(conn, head, rises);
        closeVoucherLines(conn, head, first, last, rises, change, batches);
        return;
    }
    QList<StockChange> rises;
    const Money change = checkedRises(conn, lines, rises);
    insertLines(conn, head.code, lines, true);
    raiseOpeningStocks(conn, head.date, head.depot, rises, batches);
    moveImportAmount(conn, head, change, false);
}

Money OpeningStockStore::checkedRises(Connection& conn, const QList<NumberedLine>& lines, QList<StockChange>& rises) {
    Money change;
    rises.reserve(rises.size() + lines.size());
    for (const auto& [slNo, l] : lines) {
        if (!l.qty.isPositive() || l.cf < Quantity::fromUnits(1) || l.cf.raw() % Quantity::Scale != 0)
            failStatement(conn, QStringLiteral("The opening stock of batch %1 must be above 0 in whole packs.")
                                    .arg(l.batchCode.trimmed()));
        rises << StockChange{l.productCode.trimmed(), l.batchCode.trimmed(), l.baseQty()};
        change += l.amount();
    }
    return change;
}

Money OpeningStockStore::sendVoucherLines(Connection& conn, const VoucherHead& head, const QList<NumberedLine>& lines,
                                          QList<StockChange>& rises) {
    if (lines.isEmpty()) return Money();
    const Money change = checkedRises(conn, lines, rises);
    // Sent: the movements' statement is made while the server writes the lines.
    insertLines(conn, head.code, lines, true);
    return change;
}

void OpeningStockStore::sendVoucherMovements(Connection& conn, const VoucherHead& head, const QList<StockChange>& rises,
                                             MovementRows rows) {
    if (!conn.readsRawRows() || rises.size() < 2 || !head.date.isValid()) {
        addInventoryMovements(conn, head.date, head.depot, InventoryColumn::OS, rises);
        return;
    }
    // Every rise bound as a row of one statement (the client library's array
    // binding): the server parses and plans it once, not a tuple a rise.
    // Added to the rows (AddToRows), a second rise of a batch meets the row
    // the first made, as addInventoryMovements adds them; as new rows, a row
    // that stands fails the statement (a duplicate key).
    // The voucher's day and depot are the statement's own, written in its
    // text (the same for every part of the voucher), not bound a row each.
    const QString insert = QStringLiteral("INSERT INTO Inventory (InvDate, PCode, BatchCode, dcode, OS) VALUES (DATE'") +
                           head.date.toString(Qt::ISODate) + QStringLiteral("', ?, ?, ") +
                           QString::number(int(head.depot)) + QStringLiteral(", ?)");
    const QString sql = rows == MovementRows::NewRows
                            ? insert
                            : insert + QStringLiteral(" ON DUPLICATE KEY UPDATE OS = OS + VALUES(OS)");
    RawBatch values;
    values.columns = 3;
    values.cells.reserve(size_t(rises.size()) * 3);
    for (const StockChange& c : rises) {
        appendBatchValue(values, c.productCode);
        appendBatchValue(values, c.batchCode);
        appendBatchValue(values, c.quantity);
    }
    sendStrictBatch(conn, sql, std::move(values));
}

void OpeningStockStore::sendProductRises(Connection& conn, const VoucherHead& head, int first, int last,
                                         const QList<StockChange>& rises, std::function<void()> missing) {
    if (rises.isEmpty()) return;
    if (!missing) {
        raiseByLines(conn, head, first, last, rises, BatchStock::Written, true);
        return;
    }
    // The products the lines name, by the key the server compares them by;
    // the statement raises each once, where it is stored under the lines' code.
    if (!CodeKeys::allPlain(rises, &StockChange::productCode)) return missing();
    QHash<QString, QString> codes;
    codes.reserve(rises.size());
    for (const StockChange& c : rises) {
        const QString key = CodeKeys::key(c.productCode);
        const auto at = codes.constFind(key);
        if (at == codes.cend()) codes.insert(key, c.productCode);
        else if (*at != c.productCode) return missing();
    }
    const bool apart = codes.size() == rises.size();
    const QString sql =
        apart ? QStringLiteral("UPDATE Product p JOIN transactiondetail d ON p.PCode = d.PCode SET p.stock = p.stock + "
                               "d.Qty * COALESCE(d.cf, 1) WHERE d.Code = ? AND d.SlNo BETWEEN ? AND ? AND "
                               "CAST(p.PCode AS BINARY) = CAST(d.PCode AS BINARY)")
              : QStringLiteral("UPDATE Product p JOIN (SELECT PCode, SUM(Qty * COALESCE(cf, 1)) AS q FROM "
                               "transactiondetail WHERE Code = ? AND SlNo BETWEEN ? AND ? GROUP BY PCode) s ON p.PCode "
                               "= s.PCode AND CAST(p.PCode AS BINARY) = CAST(s.PCode AS BINARY) SET p.stock = p.stock "
                               "+ s.q");
    const qint64 products = codes.size();
    conn.send(sql, {head.code, first, last}, [&conn, products, missing = std::move(missing)] {
        if (conn.warningCount() > 0) failOnWarnings(conn, QStringLiteral("UPDATE Product p"));
        if (conn.rowsTouched() != products) missing();
    });
}

void OpeningStockStore::closeRaisedVoucherLines(Connection& conn, VoucherHead& head, Money change) {
    moveImportAmount(conn, head, change, false);
}

void OpeningStockStore::closeVoucherLines(Connection& conn, VoucherHead& head, int first, int last,
                                          const QList<StockChange>& rises, Money change, BatchStock batches) {
    if (rises.isEmpty()) return;
    if (batches != BatchStock::WrittenWithProducts) raiseByLines(conn, head, first, last, rises, batches);
    moveImportAmount(conn, head, change, false);
}

void OpeningStockStore::raiseByLines(Connection& conn, const VoucherHead& head, int first, int last,
                                     const QList<StockChange>& rises, BatchStock batches, bool send) {
    // Each statement reads the lines by the voucher's key; a product's lines
    // (and a batch's) add up as the keys compare their codes, as a line at a
    // time adds up on the rows.
    const QString lines = QStringLiteral("FROM transactiondetail WHERE Code = ? AND SlNo BETWEEN ? AND ?");
    const QVariantList range{head.code, first, last};
    // Lines of products each its own (plain codes of keys apart) join their
    // products straight; a product of several lines takes their sum.
    QSet<QString> keys;
    keys.reserve(rises.size());
    bool apart = CodeKeys::allPlain(rises, &StockChange::productCode);
    for (qsizetype i = 0; apart && i < rises.size(); ++i) {
        const QString k = CodeKeys::key(rises[i].productCode);
        apart = !keys.contains(k);
        keys.insert(k);
    }
    (send ? sendStrict : executeStrict)(conn,
                  apart ? QStringLiteral("UPDATE Product p JOIN transactiondetail d ON p.PCode = d.PCode SET p.stock = "
                                         "p.stock + d.Qty * COALESCE(d.cf, 1) WHERE d.Code = ? AND d.SlNo BETWEEN ? "
                                         "AND ?")
                        : QStringLiteral("UPDATE Product p JOIN (SELECT PCode, SUM(Qty * COALESCE(cf, 1)) AS q ") +
                              lines +
                              QStringLiteral(" GROUP BY PCode) s ON p.PCode = s.PCode SET p.stock = p.stock + s.q"),
                  range);
    if (batches != BatchStock::ToRaise) return;
    executeStrict(conn,
                  QStringLiteral("UPDATE productbatch b JOIN (SELECT PCode, BatchCode, SUM(Qty * COALESCE(cf, 1)) AS "
                                 "q ") +
                      lines +
                      QStringLiteral(" GROUP BY PCode, BatchCode) s ON b.pcode = s.PCode AND b.batchcode = "
                                     "s.BatchCode SET b.stock = b.stock + s.q, b.OPS = COALESCE(b.OPS, 0) + s.q"),
                  range);
}

void OpeningStockStore::moveImportAmount(Connection& conn, VoucherHead& head, Money change, bool first) {
    const int code = head.code;
    const int number = head.number;
    const QDate date = head.date;
    if (change.isZero() && !first) return;
    const Money amount = head.amount + change;
    executeStrict(conn, QStringLiteral("UPDATE transactionmaster SET Amt = ? WHERE Code = ?"), {amount.toSql(), code});
    head.amount = amount;
    // The debit moves by the change in place: a voucher that grows by a line
    // at a time (an import of many thousand records) keeps its one ledger row
    // instead of writing it anew each time. A voucher without one posts anew.
    const int moved = first ? 0
                            : conn.execute(QStringLiteral("UPDATE generalledger SET DbAmt = COALESCE(DbAmt, 0) + "
                                                          "CAST(? AS DECIMAL(18,4)) WHERE VType = ? AND VNo = ? AND "
                                                          "LedCode = ? LIMIT 1"),
                                           {change.toSql(), kTransType, number, kLedger});
    if (moved == 0) {
        postLedger(conn, number, date, amount, head.remarks);
        return;
    }
    failOnWarnings(conn, QStringLiteral("Ledger"));
    check(conn, sbUpdateLedBalance(conn, change.abs(), kLedger, change.isPositive() ? QStringLiteral("+")
                                                                                   : QStringLiteral("-")));
    failOnWarnings(conn, QStringLiteral("Ledger"));
}

std::optional<StoredOpeningStock> OpeningStockStore::recall(int number) const {
    Recordset m = openStoredMaster(conn_, number, kTransType);
    if (m.eof()) return std::nullopt;
    StoredOpeningStock v;
    readStoredMaster(conn_, m, kTransType, v);
    Recordset r = openStoredItemLines(
        conn_, v.code,
        "COALESCE(d.cf, 1) AS cf, d.Packing, COALESCE(d.SalesRate, 0) AS SalesRate, "
        "COALESCE(d.tax1per, d.tax, 0) AS tax, COALESCE(d.tax3per, d.ast, 0) AS ast, COALESCE(d.vat, 0) AS vat, "
        "COALESCE(d.mrp, 0) AS mrp, b.pcode AS foundBatch");
    for (; !r.eof(); r.moveNext()) {
        StoredOpeningStockLine s;
        OpeningStockLine& l = s.line;
        l.productCode = r.text(QStringLiteral("PCode"));
        l.batchCode = r.text(QStringLiteral("BatchCode"));
        l.qty = r.quantity(QStringLiteral("Qty"));
        l.cf = r.quantity(QStringLiteral("cf"));
        l.packing = r.text(QStringLiteral("Packing"));
        l.purRate = r.money(QStringLiteral("Rate"));
        l.salesRate = r.money(QStringLiteral("SalesRate"));
        l.tax = r.money(QStringLiteral("tax"));
        l.ast = r.money(QStringLiteral("ast"));
        l.vat = r.money(QStringLiteral("vat"));
        l.mrp = r.money(QStringLiteral("mrp"));
        l.expiry = r.value(QStringLiteral("expirydate")).toDate();
        s.productName = r.text(QStringLiteral("pName"));
        s.manufacturer = r.text(QStringLiteral("ManfName"));
        s.batchFound = !r.value(QStringLiteral("foundBatch")).isNull();
        v.lines << s;
    }
    return v;
}

Outcome OpeningStockStore::remove(int number, QStringList* productCodes, const StoredOpeningStock* recalled) {
    QStringList codes;
    OutcomeRefusal refuse{kCaption};
    const Outcome out = refuse.inTransaction(conn_, [&] {
        codes.clear();
        const auto stored = lockStored(number);
        if (!stored) return refuse(kNotFound);
        const QString notRecalled =
            recalledVoucherRefusal(conn_, kTransType, number, recalled ? &recalled->stamp : nullptr, true);
        if (!notRecalled.isEmpty()) return refuse(notRecalled);
        lockStockRows(conn_, storedDocumentBatches(conn_, stored->code));
        takeBack(*stored, &codes);
        takeBackLedger(conn_, number);
        return true;
    });
    if (!out.ok()) return refuse.orSaved(failedWithReason(out, kDeleteFailed, kCaption));
    if (productCodes) *productCodes = codes;
    return out;
}

void OpeningStockStore::restate(Connection& conn, int code) {
    Recordset m = conn.openRecordset(
        QStringLiteral("SELECT VNo, TransDate, Remarks FROM transactionmaster WHERE Code = ?"), {code});
    if (m.eof()) return;
    const int number = m.value(QStringLiteral("VNo")).toInt();
    QList<OpeningStockLine> lines;
    for (Recordset d = conn.openRecordset(
             QStringLiteral("SELECT d.Qty, COALESCE(d.cf, 1) AS cf, d.Rate, b.purrate, b.cf AS packSize FROM "
                            "transactiondetail d LEFT JOIN productbatch b ON b.pcode = d.PCode AND "
                            "b.batchcode = d.BatchCode WHERE d.Code = ?"),
             {code});
         !d.eof(); d.moveNext()) {
        OpeningStockLine l;
        l.qty = d.quantity(QStringLiteral("Qty"));
        l.cf = d.quantity(QStringLiteral("cf"));
        l.purRate = d.money(QStringLiteral("Rate"));
        if (!d.value(QStringLiteral("packSize")).isNull())
            l.takeBatchPack(d.money(QStringLiteral("purrate")), d.quantity(QStringLiteral("packSize")));
        lines << l;
    }
    if (lines.isEmpty()) {
        executeStrict(conn, QStringLiteral("DELETE FROM transactionmaster WHERE Code = ?"), {code});
        takeBackLedger(conn, number);
        return;
    }
    const Money total = documentTotal(lines);
    executeStrict(conn, QStringLiteral("UPDATE transactionmaster SET Amt = ? WHERE Code = ?"), {total.toSql(), code});
    postLedger(conn, number, m.value(QStringLiteral("TransDate")).toDate(), total, m.text(QStringLiteral("Remarks")));
}

bool OpeningStockStore::setBatchOpeningStock(Connection& conn, const BatchOpeningStock& batch, const QDate& today) {
    const QString p = batch.productCode.trimmed();
    const QString b = batch.batchCode.trimmed();
    if (batch.qty.isNegative())
        failStatement(conn, QStringLiteral("The opening stock of batch %1 cannot be below 0.").arg(b));

    struct Line {
        int code;
        QDate date;
        qint16 depot;
        int slNo;
        Quantity qty;
        Quantity cf;
        Money rate;
        Money salesRate;
        Money mrp;
    };
    QList<Line> lines;
    Quantity current;
    for (Recordset rs = conn.openRecordset(
             QStringLiteral("SELECT m.Code, IFNULL(d.InvDate, m.TransDate) AS TransDate, m.dcode, d.SlNo, d.Qty, "
                            "COALESCE(d.cf, 1) AS cf, d.Rate, d.SalesRate, d.mrp FROM transactiondetail d JOIN transactionmaster m ON m.Code = d.Code "
                            "WHERE m.TransType = ? AND d.PCode = ? AND d.BatchCode = ? "
                            "ORDER BY m.TransDate DESC, m.Code DESC, d.SlNo DESC FOR UPDATE"),
             {kTransType, p, b});
         !rs.eof(); rs.moveNext()) {
        Line l{rs.value(QStringLiteral("Code")).toInt(), rs.value(QStringLiteral("TransDate")).toDate(),
               storedDepot(rs.value(QStringLiteral("dcode"))), rs.value(QStringLiteral("SlNo")).toInt(),
               rs.quantity(QStringLiteral("Qty")), rs.quantity(QStringLiteral("cf")), rs.money(QStringLiteral("Rate")),
               rs.money(QStringLiteral("SalesRate")), rs.money(QStringLiteral("mrp"))};
        if (l.cf.isZero()) l.cf = Quantity::fromUnits(1);
        current += l.qty * l.cf;
        lines << l;
    }
    // The batch's own voucher, one holding only the batch's one line of single
    // units at depot kProductMasterDepot, carries the batch's rates per single
    // unit: a rate changed in the product master values the opening stock
    // anew. A voucher with lines of other batches keeps the rates typed there.
    bool revalued = false;
    if (batch.qty.isPositive() && lines.size() == 1 && lines.first().cf == Quantity::fromUnits(1) &&
        lines.first().depot == kProductMasterDepot &&
        conn.scalar(QStringLiteral("SELECT COUNT(*) FROM transactiondetail WHERE Code = ?"), {lines.first().code})
                .toInt() == 1) {
        const Line& l = lines.first();
        revalued = l.rate != batch.purRate || l.salesRate != batch.salesRate || l.mrp != batch.mrp;
        if (revalued)
            executeStrict(conn,
                          QStringLiteral("UPDATE transactiondetail SET Rate = ?, SalesRate = ?, mrp = ? WHERE Code = ? "
                                         "AND SlNo = ?"),
                          {batch.purRate.toSql(), batch.salesRate.toSql(), batch.mrp.toSql(), l.code, l.slNo});
    }
    const Quantity diff = batch.qty - current;
    if (diff.isZero()) {
        if (revalued) restate(conn, lines.first().code);
        return revalued;
    }

    if (diff.isPositive()) {
        for (const Line& l : lines) {
            if (l.cf != Quantity::fromUnits(1) || l.depot != kProductMasterDepot) continue;
            executeStrict(conn,
                          QStringLiteral("UPDATE transactiondetail SET Qty = Qty + CAST(? AS DECIMAL(18,4)) "
                                         "WHERE Code = ? AND SlNo = ? AND PCode = ? AND BatchCode = ?"),
                          {diff.toSql(), l.code, l.slNo, p, b});
            moveOpeningStock(conn, l.date, l.depot, p, b, diff);
            restate(conn, l.code);
            return true;
        }
        OpeningStockLine line;
        line.productCode = p;
        line.batchCode = b;
        line.packing = QStringLiteral("Single");
        line.qty = diff;
        line.purRate = batch.purRate;
        if (batch.packSize > Quantity::fromUnits(1)) line.priceSinglesByPack(batch.packRate, batch.packSize);
        line.salesRate = batch.salesRate;
        line.mrp = batch.mrp;
        const int number = takeNumber(conn);
        const int code = takeTransactionCode(conn);
        const QVariant joined = purchaseRowDate(conn, p, b, kProductMasterDepot);
        if (!joined.isNull()) line.stockDate = joined.toDate();
        moveOpeningStock(conn, joined.isNull() ? today : joined.toDate(), kProductMasterDepot, p, b, diff);
        const Money amount = documentTotal(QList<OpeningStockLine>{line});
        insertVoucherRows(conn, code, number, today, kProductMasterDepot, amount, QString(), {line});
        postLedger(conn, number, today, amount, QString());
        return true;
    }

    Quantity remaining = -diff;
    QList<int> changed;
    for (const Line& l : lines) {
        if (!remaining.isPositive()) break;
        const Quantity base = l.qty * l.cf;
        if (!base.isPositive()) continue;
        const Quantity taken = std::min(remaining, base);
        const Quantity left = base - taken;
        if (left.isZero()) {
            executeStrict(conn,
                          QStringLiteral("DELETE FROM transactiondetail WHERE Code = ? AND SlNo = ? AND PCode = ? "
                                         "AND BatchCode = ?"),
                          {l.code, l.slNo, p, b});
        } else {
            // A line kept in packs keeps whole packs.
            const Quantity packs = left / l.cf;
            if (packs * l.cf != left || (l.cf != Quantity::fromUnits(1) && packs != packs.roundedHalfEven(0)))
                failStatement(conn, QStringLiteral("The opening stock of batch %1 is entered in packs of %2 on an "
                                                   "opening-stock voucher; lower it there in whole packs.")
                                        .arg(b, l.cf.toString()));
            executeStrict(conn,
                          QStringLiteral("UPDATE transactiondetail SET Qty = ? WHERE Code = ? AND SlNo = ? AND "
                                         "PCode = ? AND BatchCode = ?"),
                          {packs.toSql(), l.code, l.slNo, p, b});
        }
        moveOpeningStock(conn, l.date, l.depot, p, b, -taken);
        remaining -= taken;
        if (!changed.contains(l.code)) changed << l.code;
    }
    for (int code : changed) restate(conn, code);
    return true;
}
