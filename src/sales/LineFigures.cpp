#include "sales/LineFigures.h"

#include "core/ui/SmallChecks.h"

namespace LineFigures {

Money cellValue(const QString& text) { return Money::fromLeadingNumber(text); }

QString plainText(Money value) { return value.toString(); }

QString quantityCell(const QString& typed, const QString& current) {
    const Money v = cellValue(typed);
    if (ChkNameChars(typed) != 0) return v.isPositive() ? plainText(v) : current;
    if (v.isNegative()) return QStringLiteral("0");
    return typed;
}

std::optional<QString> freeCell(const QString& typed) {
    if (ChkNameChars(typed) != 0) return std::nullopt;
    return cellValue(typed).isPositive() ? typed : QStringLiteral("0");
}

QString freeEditorText(const QString& cell) {
    const Money v = cellValue(cell);
    return v.isZero() ? QString() : plainText(v);
}

std::optional<Money> discount(const QString& typed, const QString& rateCell, const QString& qtyCell) {
    const QString t = typed.trimmed();
    if (!t.endsWith(QLatin1Char('%'))) return cellValue(t);
    const QString number = t.left(t.size() - 1).trimmed();
    const std::optional<Money> percent = Money::parse(number);
    if (!percent) return std::nullopt;
    const Money gross = cellValue(rateCell) * Quantity::fromLeadingNumber(qtyCell);
    return gross * *percent / 100;
}

}  // namespace LineFigures
