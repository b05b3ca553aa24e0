#pragma once

#include "core/db/Connection.h"
#include "core/db/Recordset.h"

#include <QMap>
#include <QString>
#include <QStringList>

// CHECKSUM TABLE of every table of the company the connection has open: its
// data, table for table.
inline QMap<QString, QString> tableChecksums(Connection& conn) {
    QStringList tables;
    for (Recordset rs = conn.openRecordset(QStringLiteral("SHOW FULL TABLES WHERE Table_type = 'BASE TABLE'"));
         !rs.eof(); rs.moveNext())
        tables << Connection::quoteIdentifier(rs.value(0).toString());
    QMap<QString, QString> sums;
    for (Recordset rs = conn.openRecordset(QStringLiteral("CHECKSUM TABLE ") + tables.join(QLatin1Char(',')));
         !rs.eof(); rs.moveNext())
        sums.insert(rs.value(0).toString(), rs.value(1).toString());
    return sums;
}

// The tables whose checksums differ (or that one side lacks).
inline QStringList changedTables(const QMap<QString, QString>& before, const QMap<QString, QString>& after) {
    QStringList changed;
    for (auto it = after.cbegin(); it != after.cend(); ++it)
        if (before.value(it.key()) != it.value()) changed << it.key();
    for (auto it = before.cbegin(); it != before.cend(); ++it)
        if (!after.contains(it.key())) changed << it.key();
    return changed;
}
