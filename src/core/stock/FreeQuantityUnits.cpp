#include "core/stock/FreeQuantityUnits.h"

#include "core/db/Connection.h"

bool FreeQuantityUnits::marked(Connection& conn, const QString& paramTable) {
    return !conn.scalar(QStringLiteral("SELECT 1 FROM %1 WHERE ParamName = ?").arg(Connection::quoteIdentifier(paramTable)),
                        {kMark})
                .isNull();
}

int FreeQuantityUnits::toBaseUnits(Connection& conn, const QString& masterTable, const QString& detailTable) {
    return conn.execute(
        QStringLiteral("UPDATE %1 d JOIN %2 m ON m.Code = d.Code SET d.FreeQty = d.FreeQty * d.cf "
                       "WHERE d.FreeQty <> 0 AND d.cf > 1 AND (m.TransType = 'CS' OR "
                       "(m.TransType IN ('PS', 'SI', 'SR') AND (d.RateID IS NOT NULL OR m.CompContribution IS NOT NULL) "
                       "AND (m.TransType = 'PS' OR d.tax1per IS NULL)) OR "
                       "(m.TransType = 'PR' AND m.RegNo IS NULL AND d.tax1per IS NULL))")
            .arg(Connection::quoteIdentifier(detailTable), Connection::quoteIdentifier(masterTable)));
}
