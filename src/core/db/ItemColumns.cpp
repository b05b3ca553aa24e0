#include "core/db/ItemColumns.h"

#include "core/db/Connection.h"
#include "core/db/Recordset.h"

#include <QStringList>

#include <algorithm>

void selectPerItem(Connection& conn, qsizetype count, int width,
                   const std::function<QString(qsizetype i, QVariantList& params)>& columns,
                   const std::function<void(const Recordset& rs, qsizetype i, int first)>& read) {
    constexpr qsizetype kPerStatement = 100;
    for (qsizetype from = 0; from < count; from += kPerStatement) {
        const qsizetype n = std::min(kPerStatement, count - from);
        QStringList parts;
        QVariantList params;
        for (qsizetype i = 0; i < n; ++i) parts << columns(from + i, params);
        const Recordset rs = conn.openRecordset(QStringLiteral("SELECT ") + parts.join(QStringLiteral(", ")), params);
        for (qsizetype i = 0; i < n; ++i) read(rs, from + i, int(i) * width);
    }
}
