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

bool paymentComplete(const Payment& p) {
    const QString mode = p.mode.trimmed().toUpper();
    const bool amount = valueOf(p.amount).isPositive();
    if (mode == QLatin1String("CASH")) return amount;
    if (mode == QLatin1String("CREDIT CARD"))
        return amount && !p.number.trimmed().isEmpty() && !p.type.trimmed().isEmpty() && !p.bank.trimmed().isEmpty() &&
               isDate(p.date);
    if (mode == QLatin1String("CHEQUE")) return amount && !p.bank.trimmed().isEmpty() && isDate(p.date);
    return false;
}

}  // namespace EntryRows
