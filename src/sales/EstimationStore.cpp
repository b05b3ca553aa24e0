#include "sales/EstimationStore.h"

#include "core/db/Connection.h"
#include "core/db/StrictStatements.h"

const QString EstimationStore::kTransType = QStringLiteral("PS");

int EstimationStore::nextNumber() const {
    const QVariant v =
        conn_.scalar(QStringLiteral("SELECT ParamValue FROM ParamList WHERE ParamName = ?"), {kTransType});
    return v.isNull() ? 1 : leadingWholeNumber(v) + 1;
}

std::optional<SalesSave::Stored> EstimationStore::recall(int number) const {
    return SalesSave(conn_).recall(kTransType, number);
}

Outcome EstimationStore::remove(int number, QStringList* codes, const SalesSave::Stored* recalled) {
    return SalesSave(conn_).cancel(kTransType, number, codes, recalled);
}

Outcome EstimationStore::save(const SalesDocument& doc, bool isNew, SalesSave::Result* result,
                              const SalesSave::Stored* recalled) {
    return SalesSave(conn_).save(doc, isNew, result, recalled);
}

OlderInvoiceStore::Insurance EstimationStore::companyDiscount(const QString& productCode, const QString& companyName) {
    if (companyName != discountCompany_) {
        discountCompany_ = companyName;
        discounts_.clear();
    }
    const QString code = productCode.trimmed();
    const auto it = discounts_.constFind(code);
    if (it != discounts_.constEnd()) return *it;
    const Insurance i = insuranceDiscount(code, companyName);
    discounts_.insert(code, i);
    return i;
}
