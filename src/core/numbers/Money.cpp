#include "core/numbers/Money.h"

#include "core/numbers/Conversions.h"

#include <QRegularExpression>

#include <cmath>
#include <limits>

namespace {

using i128 = __int128;

const QString kOverflow = QStringLiteral("Overflow");

std::int64_t checked(i128 v) {
    if (v > i128(std::numeric_limits<std::int64_t>::max()) || v < i128(std::numeric_limits<std::int64_t>::min()))
        throw ConversionError(kOverflow);
    return std::int64_t(v);
}

// num / den rounded halves to even (den != 0).
i128 divideHalfEven(i128 num, i128 den) {
    if (den < 0) {
        num = -num;
        den = -den;
    }
    i128 q = num / den;
    i128 r = num % den;  // same sign as num
    const bool negative = num < 0;
    if (r < 0) r = -r;
    const i128 twice = r * 2;
    bool away = twice > den || (twice == den && (q % 2 != 0));
    if (away) q += negative ? -1 : 1;
    return q;
}

// num / den rounded halves away from zero (den > 0).
i128 divideHalfAway(i128 num, i128 den) {
    const bool negative = num < 0;
    const i128 a = negative ? -num : num;
    const i128 q = (a + den / 2) / den;
    return negative ? -q : q;
}

i128 pow10(int n) {
    i128 p = 1;
    while (n-- > 0) p *= 10;
    return p;
}

// Reads "[-+]digits[.digits]" (already checked) into ten-thousandths, halves to even.
Money fromDecimalText(const QString& t) {
    bool negative = false;
    int i = 0;
    if (t.startsWith(QLatin1Char('-')) || t.startsWith(QLatin1Char('+'))) {
        negative = t.at(0) == QLatin1Char('-');
        i = 1;
    }
    const int point = int(t.indexOf(QLatin1Char('.')));
    const QString whole = t.mid(i, point < 0 ? -1 : point - i);
    const QString frac = point < 0 ? QString() : t.mid(point + 1);
    i128 units = 0;
    for (QChar c : whole) {
        units = units * 10 + (c.unicode() - '0');
        if (units > i128(std::numeric_limits<std::int64_t>::max())) throw ConversionError(kOverflow);
    }
    i128 value = units * Money::Scale;
    if (frac.size() <= 4) {
        i128 f = 0;
        for (QChar c : frac) f = f * 10 + (c.unicode() - '0');
        value += f * pow10(4 - int(frac.size()));
    } else {
        // Keep four decimals; the rest decides the rounding.
        i128 f = 0;
        for (int k = 0; k < 4; ++k) f = f * 10 + (frac.at(k).unicode() - '0');
        const QString rest = frac.mid(4);
        const QChar first = rest.at(0);
        bool up = false;
        if (first > QLatin1Char('5')) {
            up = true;
        } else if (first == QLatin1Char('5')) {
            bool exactHalf = true;
            for (int k = 1; k < rest.size(); ++k)
                if (rest.at(k) != QLatin1Char('0')) exactHalf = false;
            up = !exactHalf || (f % 2 != 0);
        }
        value += f + (up ? 1 : 0);
    }
    return Money::fromRaw(checked(negative ? -value : value));
}

const QRegularExpression& decimalPattern() {
    static const QRegularExpression re(QStringLiteral("^[+-]?(?:[0-9]+\\.?[0-9]*|\\.[0-9]+)$"));
    return re;
}

}  // namespace

Money Money::fromUnits(std::int64_t units) { return fromRaw(checked(i128(units) * Scale)); }

Money Money::fromDouble(double value) {
    if (!std::isfinite(value)) throw ConversionError(kOverflow);
    if (std::fabs(value) >= 9.2e14) throw ConversionError(kOverflow);
    // The decimal form (15 significant digits) decides, so 0.1 + 0.2 is 0.3.
    return fromDecimalText(numberText(value));
}

std::optional<Money> Money::parse(const QString& text) {
    const QString t = text.trimmed();
    if (!decimalPattern().match(t).hasMatch()) return std::nullopt;
    return fromDecimalText(t);
}

Money Money::fromText(const QString& text) {
    const auto m = parse(text);
    if (!m) throw ConversionError(QStringLiteral("Type mismatch"));
    return *m;
}

Money Money::fromVariant(const QVariant& value) {
    if (!value.isValid() || value.isNull()) return Money();
    switch (value.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::Long:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
        return fromUnits(value.toLongLong());
    case QMetaType::ULongLong:
    case QMetaType::ULong:
        if (value.toULongLong() > std::uint64_t(std::numeric_limits<std::int64_t>::max()))
            throw ConversionError(kOverflow);
        return fromUnits(value.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float:
        return fromDouble(value.toDouble());
    case QMetaType::Bool:
        return value.toBool() ? Money(-1) : Money();
    default:
        if (value.canConvert<Money>() && value.metaType() == QMetaType::fromType<Money>()) return value.value<Money>();
        return fromText(value.toString());
    }
}

Money Money::fromLeadingNumber(const QString& text) { return fromDouble(Val(text)); }

QString Money::toString() const {
    QString s = toSqlText();
    while (s.endsWith(QLatin1Char('0'))) s.chop(1);
    if (s.endsWith(QLatin1Char('.'))) s.chop(1);
    return s;
}

QString Money::toString(int decimals) const {
    if (decimals < 0 || decimals > 4) throw ConversionError(QStringLiteral("Invalid procedure call or argument"));
    const Money r = roundedHalfAway(decimals);
    QString s = r.toSqlText();
    s.chop(4 - decimals);
    if (decimals == 0) s.chop(1);  // the point
    return s;
}

QString Money::toSqlText() const {
    const bool negative = raw_ < 0;
    const i128 a = negative ? -i128(raw_) : i128(raw_);
    const std::int64_t units = std::int64_t(a / Scale);
    const int frac = int(a % Scale);
    QString s = QString::number(units) + QLatin1Char('.') + QStringLiteral("%1").arg(frac, 4, 10, QLatin1Char('0'));
    if (negative) s.prepend(QLatin1Char('-'));
    return s;
}

Money Money::roundedHalfEven(int decimals) const {
    if (decimals < 0 || decimals > 4) throw ConversionError(QStringLiteral("Invalid procedure call or argument"));
    const i128 step = pow10(4 - decimals);
    return fromRaw(checked(divideHalfEven(raw_, step) * step));
}

Money Money::roundedHalfAway(int decimals) const {
    if (decimals < 0 || decimals > 4) throw ConversionError(QStringLiteral("Invalid procedure call or argument"));
    const i128 step = pow10(4 - decimals);
    return fromRaw(checked(divideHalfAway(raw_, step) * step));
}

Money Money::abs() const { return raw_ < 0 ? -*this : *this; }

Money Money::operator-() const { return fromRaw(checked(-i128(raw_))); }

Money& Money::operator+=(Money o) {
    raw_ = checked(i128(raw_) + o.raw_);
    return *this;
}

Money& Money::operator-=(Money o) {
    raw_ = checked(i128(raw_) - o.raw_);
    return *this;
}

Money operator*(Money a, Money b) { return Money::fromRaw(checked(divideHalfEven(i128(a.raw_) * b.raw_, Money::Scale))); }

Money operator*(Money a, std::int64_t n) { return Money::fromRaw(checked(i128(a.raw_) * n)); }

Money operator/(Money a, Money b) {
    if (b.raw_ == 0) throw ConversionError(QStringLiteral("Division by zero"));
    return Money::fromRaw(checked(divideHalfEven(i128(a.raw_) * Money::Scale, b.raw_)));
}

Money operator/(Money a, std::int64_t n) {
    if (n == 0) throw ConversionError(QStringLiteral("Division by zero"));
    return Money::fromRaw(checked(divideHalfEven(a.raw_, n)));
}
