#pragma once

#include "core/db/Connection.h"

#include <QString>
#include <QVariantList>

// The checks the master stores make before they write.
namespace StoreChecks {

// Whether the query finds a row. It runs with " LIMIT 1" added, so `sql` has no
// LIMIT of its own.
inline bool exists(Connection& conn, const QString& sql, const QVariantList& params) {
    return !conn.scalar(sql + QStringLiteral(" LIMIT 1"), params).isNull();
}

} // namespace StoreChecks
