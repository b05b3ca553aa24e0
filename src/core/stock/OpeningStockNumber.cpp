#include "core/stock/OpeningStockNumber.h"

#include "core/db/Connection.h"
#include "core/db/StrictStatements.h"
#include "core/db/VoucherCounter.h"

#include <QVariant>

int takeOpeningStockNumber(Connection& conn) {
    const QString type = QStringLiteral("OS");
    // New opening-stock numbers are taken one desk at a time: each holds the
    // type's counter row to its commit, so the largest number is an indexed
    // read that locks nothing.
    if (lockCounters(conn, {type}) == 0)
        executeStrict(
            conn,
            QStringLiteral("INSERT INTO paramlist (ParamName, ParamType, ParamValue) VALUES (?, 3, '0') "
                           "ON DUPLICATE KEY UPDATE ParamName = ParamName"),
            {type});
    const QVariant top =
        conn.scalar(QStringLiteral("SELECT MAX(VNo) FROM transactionmaster WHERE TransType = ?"), {type});
    const int number = top.isNull() ? 1 : top.toInt() + 1;
    if (number <= 0) failStatement(conn, QStringLiteral("No voucher number could be given."));
    return number;
}
