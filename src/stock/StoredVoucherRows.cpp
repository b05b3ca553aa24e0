#include "stock/StoredVoucherRows.h"

#include "core/books/StoredVoucherStamp.h"
#include "core/db/Connection.h"
#include "core/db/SaveLocks.h"
#include "core/state/ProgramState.h"

std::optional<LockedVoucher> lockStoredVoucher(Connection& conn, int number, const QString& transType,
                                               bool firstByCode) {
    Recordset stored = conn.openRecordset(
        QStringLiteral("SELECT Code, TransDate, dcode FROM transactionmaster WHERE VNo = ? AND TransType = ? ") +
            (firstByCode ? QStringLiteral("ORDER BY Code ") : QString()) + QStringLiteral("LIMIT 1 FOR UPDATE"),
        {number, transType});
    if (stored.eof()) return std::nullopt;
    // A voucher stored without a depot moved the default depot's stock.
    const QVariant d = stored.value(QStringLiteral("dcode"));
    return LockedVoucher{stored.value(QStringLiteral("Code")).toInt(), stored.value(QStringLiteral("TransDate")).toDate(),
                         d.isNull() ? gDefaultDepot : qint16(d.toInt())};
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
