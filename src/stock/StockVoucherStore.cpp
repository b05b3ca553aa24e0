#include "stock/StockVoucherStore.h"

#include "core/books/StoredVoucherStamp.h"
#include "core/books/VoucherChecks.h"
#include "core/db/Connection.h"
#include "core/db/SaveLocks.h"
#include "core/db/SaveTransaction.h"
#include "core/db/StrictStatements.h"
#include "core/db/VoucherCounter.h"
#include "core/state/ProgramState.h"
#include "core/stock/StockMovements.h"

qint16 storedDepot(const QVariant& dcode) { return dcode.isNull() ? gDefaultDepot : qint16(dcode.toInt()); }

std::optional<LockedVoucher> lockStoredVoucher(Connection& conn, int number, const QString& transType,
                                               bool firstByCode) {
    Recordset stored = conn.openRecordset(
        QStringLiteral("SELECT Code, TransDate, dcode, FVNo FROM transactionmaster WHERE VNo = ? AND TransType = ? ") +
            (firstByCode ? QStringLiteral("ORDER BY Code ") : QString()) + QStringLiteral("LIMIT 1 FOR UPDATE"),
        {number, transType});
    if (stored.eof()) return std::nullopt;
    // A voucher stored without a depot moved the default depot's stock.
    return LockedVoucher{stored.value(QStringLiteral("Code")).toInt(), stored.value(QStringLiteral("TransDate")).toDate(),
                         storedDepot(stored.value(QStringLiteral("dcode"))), stored.value(QStringLiteral("FVNo"))};
}

SaveTurn takeSaveTurn(Connection& conn, const QString& transType, bool isNew, int number,
                      const QString* recalledStamp) {
    SaveTurn t;
    t.number = number;
    if (isNew) {
        t.number = takeCounterNumber(conn, transType);
        t.code = takeTransactionCode(conn);
        return t;
    }
    lockCounters(conn, {transType});
    t.stored = lockStoredVoucher(conn, number, transType);
    t.refusal = recalledVoucherRefusal(conn, transType, number, recalledStamp);
    if (t.stored) t.code = t.stored->code;
    return t;
}

std::optional<std::pair<QString, QString>> lockTurnStockRows(Connection& conn, const SaveTurn& turn,
                                                             const QList<std::pair<QString, QString>>& lineBatches,
                                                             qsizetype checked) {
    return lockStockRows(conn, turn.stored ? lineBatches + storedDocumentBatches(conn, turn.code) : lineBatches,
                         checked);
}

void takeBackStoredLines(Connection& conn, int code, bool timesCf,
                         const std::function<void(const QString& product, const QString& batch, Quantity qty)>& takeBack,
                         QStringList* codes) {
    Recordset rs = conn.openRecordset(
        QStringLiteral("SELECT PCode, BatchCode, Qty, cf FROM transactiondetail WHERE Code = ? ORDER BY SlNo"), {code});
    for (; !rs.eof(); rs.moveNext()) {
        const QString p = rs.text(QStringLiteral("PCode")).trimmed();
        const QString b = rs.text(QStringLiteral("BatchCode")).trimmed();
        const Quantity qty = rs.quantity(QStringLiteral("Qty"));
        const bool noCf = !timesCf || rs.value(QStringLiteral("cf")).isNull();
        const Quantity q = noCf ? qty : qty * rs.quantity(QStringLiteral("cf"));
        takeBack(p, b, q);
        if (codes && !codes->contains(p)) codes->append(p);
    }
    executeStrict(conn, QStringLiteral("DELETE FROM transactionmaster WHERE Code = ?"), {code});
    executeStrict(conn, QStringLiteral("DELETE FROM transactiondetail WHERE Code = ?"), {code});
}

void giveBackNumber(Connection& conn, const QString& transType, int number) {
    executeStrict(conn, QStringLiteral("UPDATE paramlist SET ParamValue = ? WHERE ParamName = ? AND ParamValue = ?"),
                  {QString::number(number - 1), transType, QString::number(number)});
}

VoucherToDelete lockVoucherToDelete(Connection& conn, int number, const QString& transType,
                                    const QString* recalledStamp) {
    VoucherToDelete v;
    v.stored = lockStoredVoucher(conn, number, transType);
    if (!v.stored) return v;
    v.refusal = recalledVoucherRefusal(conn, transType, number, recalledStamp, true);
    if (v.goesAhead()) lockStockRows(conn, storedDocumentBatches(conn, v.stored->code));
    return v;
}

Outcome saveStockVoucher(Connection& conn, const StockVoucherSave& how, bool isNew, int number,
                         const QString* recalledStamp, const QList<std::pair<QString, QString>>& batches,
                         qsizetype checked, const std::function<void(const SaveTurn&)>& takeBack,
                         const std::function<void(const SaveTurn&)>& write, int* savedNumber) {
    int saved = number;
    OutcomeRefusal refuse{how.caption};
    const Outcome out = refuse.inTransaction(
        conn,
        [&]() -> bool {
            // Each run starts afresh: the guard runs the save again after a lost lock race.
            const SaveTurn turn = takeSaveTurn(conn, how.transType, isNew, number, recalledStamp);
            saved = turn.number;
            if (!turn.goesAhead(isNew)) {
                if (!turn.refusal.isEmpty()) return refuse(turn.refusal);
                return how.goneRefused ? refuse(voucherGoneText(number)) : false;
            }
            const std::optional<std::pair<QString, QString>> missing = lockTurnStockRows(conn, turn, batches, checked);
            takeBack(turn);
            if (missing && !how.document.isEmpty()) return refuse(batchNotOnFileText(*missing, how.document));
            write(turn);
            return true;
        },
        how.policy);
    if (!out.ok()) return refuse.orSaved(failedWithReason(out, how.failedText, how.caption));
    if (savedNumber) *savedNumber = saved;
    return out;
}

Outcome deleteStockVoucher(Connection& conn, const StockVoucherDeletion& how, int number,
                           const QString* recalledStamp, const std::function<QString()>& drawnOn,
                           const std::function<void(const LockedVoucher&, QStringList* codes)>& takeBack,
                           QStringList* productCodes) {
    QStringList codes;
    OutcomeRefusal refuse{how.caption};
    const Outcome out = refuse.inTransaction(
        conn,
        [&]() -> bool {
            // Each run starts afresh: the guard runs the deletion again after a lost lock race.
            codes.clear();
            // The type's counter row first: the type's turn, before its stored
            // rows, as every save takes them.
            lockCounters(conn, {how.transType});
            if (drawnOn)
                if (const QString drawn = drawnOn(); !drawn.isEmpty())
                    return refuse(Outcome::failure(how.drawnText + drawn));
            const VoucherToDelete v = lockVoucherToDelete(conn, number, how.transType, recalledStamp);
            if (!v.stored) return refuse(how.notFoundText);
            if (!v.goesAhead()) return refuse(v.refusal);
            takeBack(*v.stored, &codes);
            giveBackNumber(conn, how.transType, number);
            return true;
        },
        how.policy);
    if (!out.ok())
        return refuse.orSaved(how.failsUnderCaption
                                  ? failedWithReason(out, QStringLiteral("Data Deletion failed"), how.caption)
                                  : failedWithReason(out, QStringLiteral("Data Deletion failed..."),
                                                     QStringLiteral("Failed"), MsgBox::NoIcon));
    if (productCodes) *productCodes = codes;
    return out;
}

void writeDetailRows(Connection& conn, int code, const char* ownColumns, qsizetype count,
                     const std::function<QVariantList(qsizetype line)>& row) {
    for (qsizetype i = 0; i < count; ++i) {
        const QVariantList values = QVariantList{code, int(i + 1)} + row(i);
        const QString marks = QStringList(values.size(), QStringLiteral("?")).join(QStringLiteral(", "));
        executeStrict(conn,
                      QStringLiteral("INSERT INTO transactiondetail (Code, SlNo, PCode, Qty, BatchCode, Rate, %1) "
                                     "VALUES (%2)")
                          .arg(QLatin1String(ownColumns), marks),
                      values);
    }
}

Recordset openStoredMaster(Connection& conn, int number, const QString& transType, const char* ownColumns) {
    const QString own = QLatin1String(ownColumns);
    return conn.openRecordset(QStringLiteral("SELECT Code, VNo, TransDate, dcode, Remarks, Amt") +
                                  (own.isEmpty() ? QString() : QStringLiteral(", ") + own) +
                                  QStringLiteral(" FROM transactionmaster WHERE VNo = ? AND TransType = ? "
                                                 "ORDER BY Code LIMIT 1"),
                              {number, transType});
}

Recordset openStoredItemLines(Connection& conn, int code, const char* ownColumns) {
    return conn.openRecordset(
        QStringLiteral("SELECT d.PCode, d.BatchCode, d.Qty, d.Rate, ") + QLatin1String(ownColumns) +
            QStringLiteral(", p.pName, m.ManfName, b.expirydate FROM transactiondetail d "
                           "LEFT JOIN product p ON p.pCode = d.PCode "
                           "LEFT JOIN manufacturer m ON m.ManfCode = p.manfcode "
                           "LEFT JOIN productbatch b ON b.pcode = d.PCode AND b.batchcode = d.BatchCode "
                           "WHERE d.Code = ? ORDER BY d.SlNo"),
        {code});
}
