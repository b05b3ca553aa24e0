#include "sales/OlderReturnStore.h"

#include "core/db/Connection.h"
#include "core/db/Recordset.h"
#include "core/db/StrictStatements.h"

const QString OlderReturnStore::kTransType = QStringLiteral("SR");

std::optional<SalesSave::Stored> OlderReturnStore::invoice(int number) const {
    std::optional<SalesSave::Stored> s = SalesSave(conn_).recall(QStringLiteral("SI"), number);
    if (s && s->cancelledMark != 0) return std::nullopt;
    return s;
}

bool OlderReturnStore::invoiceReturned(int number) const {
    return number != 0 &&
           !conn_.scalar(QStringLiteral("SELECT 1 FROM TransactionMaster WHERE TransType = 'SR' AND "
                                        "COALESCE(Cancelled, 0) = 0 AND RefNo <> 0 AND RefNo = ? LIMIT 1"),
                         {number})
                .isNull();
}

std::optional<QString> OlderReturnStore::salesReturnAccount() const {
    const QVariant v = conn_.scalar(
        QStringLiteral("SELECT ParamValue FROM ParamList WHERE ParamName = 'SalesReturn' AND ParamType = 4"));
    if (v.isNull()) return std::nullopt;
    return v.toString().trimmed();
}
