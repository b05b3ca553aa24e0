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

int firstOpenAdjustment(const QList<Adjustment>& rows, const QString& partyName) {
    for (int i = 0; i < rows.size(); ++i) {
        const Adjustment& r = rows[i];
        if (valueOf(r.amount).isZero() || r.account.trimmed().isEmpty() || r.addLess.trimmed().isEmpty() ||
            r.account == partyName)
            return i;
    }
    return -1;
}

Money adjustmentsTotal(const QList<Adjustment>& rows) {
    Money total;
    for (const Adjustment& r : rows) {
        if (r.addLess.compare(QLatin1String("Add"), Qt::CaseInsensitive) == 0) total += valueOf(r.amount);
        else if (r.addLess.compare(QLatin1String("Less"), Qt::CaseInsensitive) == 0) total -= valueOf(r.amount);
    }
    return total;
}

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
