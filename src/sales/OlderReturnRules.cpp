#include "sales/OlderReturnRules.h"

namespace OlderReturnRules {

bool expiredOn(const QDate& expiry, const QDate& voucherDate) {
    if (!expiry.isValid() || !voucherDate.isValid()) return false;
    const QDate monthEnd(expiry.year(), expiry.month(), expiry.daysInMonth());
    return voucherDate > monthEnd;
}

QString fineQuestion(const QStringList& expiredNames) {
    QStringList quoted;
    for (const QString& n : expiredNames) quoted << QLatin1Char('\'') + n + QLatin1Char('\'');
    return QStringLiteral("Product(s) ") + quoted.join(QStringLiteral(", ")) +
           QStringLiteral(" Expired,\nDo you want charge fine for it?");
}

}  // namespace OlderReturnRules
