#include "core/books/BillBounds.h"

#include "core/numbers/Conversions.h"
#include "platform/MsgBox.h"

#include <QWidget>

namespace {

// Two decimals, or the figure's own where it holds more.
QString shown(Money m) { return m == m.roundedHalfEven(2) ? m.toString(2) : m.toString(); }

}  // namespace

std::optional<QString> BillBounds::discount(const QString& box, Money discount, Money base) {
    if (!discount.isPositive() || discount <= base) return std::nullopt;
    return QStringLiteral("%1 %2 is more than the amount it is taken off (%3)")
        .arg(box, shown(discount), shown(base));
}

std::optional<QString> BillBounds::discountPercent(const QString& box, Money percent) {
    if (percent.isNegative()) return QStringLiteral("%1 %2 is below 0 per cent").arg(box, shown(percent));
    if (percent <= Money::fromUnits(100)) return std::nullopt;
    return QStringLiteral("%1 %2 is more than 100 per cent").arg(box, shown(percent));
}

Money BillBounds::lineValue(Money rate, Quantity quantity) {
    return (rate * quantity).roundedHalfAway(2);
}

std::optional<Money> BillBounds::worthBeforeDiscount(bool vatOnMrp, Money amount, Money discount) {
    if (!vatOnMrp) return std::nullopt;
    return amount + discount;
}

Money BillBounds::lineDiscountBound(const std::optional<Money>& worth, Money rate, Quantity quantity) {
    return worth ? *worth : lineValue(rate, quantity);
}

std::optional<QString>
BillBounds::lineDiscount(const QString& cell, const QString& typed, bool takesPercent, Money value,
                         const std::function<std::optional<Money>(Money figure, bool percent)>& priced) {
    const QString text = typed.trimmed();
    const bool percent = takesPercent && text.endsWith(QLatin1Char('%'));
    const Money figure = Money::fromLeadingNumber(percent ? text.chopped(1) : text);
    if (percent)
        if (auto past = discountPercent(cell, figure)) return past;
    if (!value.isPositive()) return std::nullopt;
    const std::optional<Money> taken = priced(figure, percent);
    if (!taken || *taken <= value) return std::nullopt;
    return discount(cell, percent ? *taken : figure, value);
}

std::optional<QString> BillBounds::total(const QString& box, Money total) {
    if (!total.isNegative()) return std::nullopt;
    return QStringLiteral("%1 %2 is below 0").arg(box, shown(total));
}

std::optional<QString> BillBounds::paid(const QString& box, Money paid, Money bill) {
    if (paid <= bill) return std::nullopt;
    return QStringLiteral("%1 %2 is more than the bill (%3)").arg(box, shown(paid), shown(bill));
}

std::optional<QString> BillBounds::lineFigure(const QString& cell, const QString& typed,
                                              const std::function<QList<Money>()>& figures) {
    bool fits = true;
    try {
        for (const Money m : figures()) fits = fits && m.fitsColumn();
    } catch (const ConversionError&) {
        fits = false;
    }
    if (fits) return std::nullopt;
    return QStringLiteral("%1 %2 makes an amount larger than a document can hold").arg(cell, typed.trimmed());
}

Outcome BillBounds::refusedSave(const QString& message, const QString& title) {
    return Outcome::failure(message + QStringLiteral(".\nNothing is saved."), title, MsgBox::Exclamation);
}

bool BillBounds::refuseLeaving(QWidget* box, const std::optional<QString>& refusal, const QString& title) {
    if (!refusal) return false;
    MsgBox::show(*refusal + QLatin1Char('.'), MsgBox::Exclamation, title, box ? box->window() : nullptr);
    return true;
}
