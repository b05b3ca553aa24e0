#include "sales/EntryRows.h"


#include <QDate>

namespace EntryRows {

namespace {

Money valueOf(const QString& text) { return Money::fromLeadingNumber(text); }

bool isDate(const QString& text) {
    const QString t = text.trimmed();
    for (const char* f : {"dd/MMM/yyyy", "dd/MM/yyyy", "yyyy-MM-dd", "MM/yyyy", "MMM/yyyy"})
        if (QDate::fromString(t, QString::fromLatin1(f)).isValid()) return true;
    return false;
}

}  // namespace

bool isCardMode(const QString& mode) {
    return mode.trimmed().compare(QLatin1String("CREDIT CARD"), Qt::CaseInsensitive) == 0;
}
bool isCashMode(const QString& mode) {
    return mode.trimmed().compare(QLatin1String("CASH"), Qt::CaseInsensitive) == 0;
}

QStringList paymentMissing(const Payment& p) {
    const bool card = isCardMode(p.mode);
    const bool cheque = p.mode.trimmed().compare(QLatin1String("CHEQUE"), Qt::CaseInsensitive) == 0;
    QStringList missing;
    if (!card && !cheque && !isCashMode(p.mode)) missing << QStringLiteral("the mode");
    if (card && p.number.trimmed().isEmpty()) missing << QStringLiteral("the number");
    if (card && p.type.trimmed().isEmpty()) missing << QStringLiteral("the card type");
    if ((card || cheque) && p.bank.trimmed().isEmpty()) missing << QStringLiteral("the bank");
    if ((card || cheque) && !isDate(p.date)) missing << QStringLiteral("the date");
    if (!valueOf(p.amount).isPositive()) missing << QStringLiteral("the amount");
    return missing;
}

bool paymentComplete(const Payment& p) {
    return paymentMissing(p).isEmpty();
}

}  // namespace EntryRows
