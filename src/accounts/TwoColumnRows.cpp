#include "accounts/TwoColumnRows.h"

#include "core/numbers/Formatting.h"

QString TwoColumnRow::amountCell(const std::optional<Money>& amount) {
    if (!amount || amount->isZero()) return QString();
    if (amount->isNegative()) return QLatin1Char('(') + fnFormatNumber(*amount) + QLatin1Char(')');
    return fnFormatNumber(*amount);
}

QString TwoColumnRow::text() const {
    const QString left = rule.isEmpty() ? amountCell(two) : rule;
    const QString right = rule.isEmpty() ? amountCell(four) : rule;
    return QStringLiteral("~|") + one + QLatin1Char('|') + left + QStringLiteral("|~|") + three + QLatin1Char('|') +
           right + QStringLiteral("|~");
}

void TwoColumnTable::addDebit(const QString& name, Money amount) {
    TwoColumnRow r;
    r.one = name;
    r.two = amount;
    rows_.append(r);
    ++debits_;
}

void TwoColumnTable::addCredit(const QString& name, Money amount) { placeRight(name, amount); }

void TwoColumnTable::placeRight(const QString& name, std::optional<Money> amount) {
    if (credits_ >= rows_.size()) rows_.append(TwoColumnRow());
    rows_[credits_].three = name;
    rows_[credits_].four = amount;
    ++credits_;
}

void TwoColumnTable::placeLeft(const QString& name, std::optional<Money> amount) {
    if (debits_ >= rows_.size()) rows_.append(TwoColumnRow());
    rows_[debits_].one = name;
    rows_[debits_].two = amount;
    ++debits_;
}
