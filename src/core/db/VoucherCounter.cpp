#include "core/db/VoucherCounter.h"

#include "core/db/Connection.h"
#include "core/db/StrictStatements.h"

int takeCounterNumber(Connection& conn, const QString& transType) {
    executeStrict(conn,
                  QStringLiteral("INSERT INTO paramlist (ParamName, ParamType, ParamValue) VALUES (?, 3, '0') "
                                 "ON DUPLICATE KEY UPDATE ParamName = ParamName"),
                  {transType});
    const QVariant last =
        conn.scalar(QStringLiteral("SELECT ParamValue FROM paramlist WHERE ParamName = ? FOR UPDATE"), {transType});
    int number = leadingWholeNumber(last) + 1;
    const QVariant highest = conn.scalar(
        QStringLiteral("SELECT MAX(VNo) FROM transactionmaster WHERE TransType = ? AND VNo >= ?"), {transType, number});
    if (!highest.isNull()) {
        while (voucherNumberStands(conn, number, transType)) ++number;
    }
    executeStrict(conn, QStringLiteral("UPDATE paramlist SET ParamValue = ? WHERE ParamName = ?"),
                  {QString::number(number), transType});
    return number;
}

int lastCounterNumber(Connection& conn, const QString& transType) {
    return leadingWholeNumber(
        conn.scalar(QStringLiteral("SELECT ParamValue FROM paramlist WHERE ParamName = ?"), {transType}));
}

bool voucherNumberStands(Connection& conn, int number, const QString& transType) {
    return !conn.scalar(QStringLiteral("SELECT Code FROM transactionmaster WHERE VNo = ? AND TransType = ? LIMIT 1"),
                        {number, transType})
                .isNull();
}

int takeTransactionCode(Connection& conn) {
    const QVariant v = conn.scalar(QStringLiteral("SELECT MAX(Code) FROM transactionmaster FOR UPDATE"));
    const int code = v.isNull() ? 1 : v.toInt() + 1;
    if (code <= 0) failStatement(conn, QStringLiteral("No voucher code could be given."));
    return code;
}
