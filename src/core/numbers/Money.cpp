#include "core/numbers/Money.h"

#include "core/numbers/Conversions.h"
#include "core/numbers/NumberText.h"


#include <charconv>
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

// The figures the program reads most (a cell's "95.00", a column's
// "4280.0000"): a sign, at most 14 whole digits and at most four decimals,
// exact in 64 bits without a check; nothing for any other text, which
// readLongDecimal reads.
template <class View>
std::optional<decimal4::Raw> readShortDecimal(View t) {
    const qsizetype n = t.size();
    qsizetype i = 0;
    bool negative = false;
    if (i < n && (t[i] == QLatin1Char('-') || t[i] == QLatin1Char('+'))) {
        negative = t[i] == QLatin1Char('-');
        ++i;
    }
    std::int64_t units = 0;
    const qsizetype wholeFrom = i;
    for (; i < n; ++i) {
        const unsigned d = unsigned(t[i].unicode()) - unsigned('0');
        if (d > 9) break;
        if (i - wholeFrom == 14) return std::nullopt;
        units = units * 10 + d;
    }
    const qsizetype whole = i - wholeFrom;
    std::int64_t f = 0;
    qsizetype decimals = 0;
    if (i < n && t[i] == QLatin1Char('.')) {
        const qsizetype fracFrom = ++i;
        for (; i < n && i - fracFrom < 5; ++i) {
            const unsigned d = unsigned(t[i].unicode()) - unsigned('0');
            if (d > 9) break;
            f = f * 10 + d;
        }
        decimals = i - fracFrom;
    }
    if (i != n || decimals > 4 || whole + decimals == 0) return std::nullopt;
    static constexpr std::int64_t kPad[] = {10000, 1000, 100, 10, 1};
    const std::int64_t value = units * decimal4::Scale + f * kPad[decimals];
    return negative ? -value : value;
}

// Reads "[-+]digits[.digits]" (or "[-+].digits") into ten-thousandths, halves
// to even, in one pass over the text; nothing when the text has another form.
// A figure past the range is an overflow, but only once the form is right.
// Apart, so that the short reading does not pay for its 128-bit figures.
template <class View>
[[gnu::noinline]] std::optional<decimal4::Raw> readLongDecimal(View t) {
    const qsizetype n = t.size();
    qsizetype i = 0;
    bool negative = false;
    if (i < n && (t[i] == QLatin1Char('-') || t[i] == QLatin1Char('+'))) {
        negative = t[i] == QLatin1Char('-');
        ++i;
    }
    const auto digitAt = [&t](qsizetype k) { return t[k].unicode() >= '0' && t[k].unicode() <= '9'; };
    i128 units = 0;
    bool overflow = false;
    int wholeDigits = 0;
    for (; i < n && digitAt(i); ++i, ++wholeDigits) {
        if (!overflow) units = units * 10 + (t[i].unicode() - '0');
        if (units > i128(std::numeric_limits<std::int64_t>::max())) overflow = true;
    }
    i128 f = 0;
    int fracDigits = 0;
    bool more = false;  // digits past the fourth decimal
    bool up = false;
    if (i < n && t[i] == QLatin1Char('.')) {
        ++i;
        for (; i < n && digitAt(i) && fracDigits < 4; ++i, ++fracDigits) f = f * 10 + (t[i].unicode() - '0');
        if (i < n && digitAt(i)) {
            // Keep four decimals; the rest decides the rounding.
            more = true;
            const char16_t first = t[i].unicode();
            bool exactHalf = true;
            for (++i; i < n && digitAt(i); ++i)
                if (t[i] != QLatin1Char('0')) exactHalf = false;
            up = first > '5' || (first == '5' && (!exactHalf || f % 2 != 0));
        }
    }
    if (i != n || (wholeDigits == 0 && fracDigits == 0 && !more)) return std::nullopt;
    if (overflow) throw ConversionError(kOverflow);
    i128 value = units * decimal4::Scale;
    value += more ? f + (up ? 1 : 0) : f * pow10(4 - fracDigits);
    return checked(negative ? -value : value);
}

template <class View>
std::optional<decimal4::Raw> readDecimal(View t) {
    if (const std::optional<decimal4::Raw> v = readShortDecimal(t)) return v;
    return readLongDecimal(t);
}

decimal4::Raw fromDecimalText(const QString& t) {
    const auto v = readDecimal(QStringView(t));
    if (!v) throw ConversionError(QStringLiteral("Type mismatch"));
    return *v;
}

}  // namespace

namespace decimal4 {

Raw fromUnits(std::int64_t units) { return checked(i128(units) * Scale); }

Raw fromUnsignedUnits(std::uint64_t units) {
    if (units > std::uint64_t(std::numeric_limits<std::int64_t>::max())) throw ConversionError(kOverflow);
    return fromUnits(std::int64_t(units));
}

Raw fromDouble(double value) {
    if (!std::isfinite(value)) throw ConversionError(kOverflow);
    if (std::fabs(value) >= 9.2e14) throw ConversionError(kOverflow);
    // The decimal form (15 significant digits) decides, so 0.1 + 0.2 is 0.3.
    return fromDecimalText(numberText(value));
}

std::optional<Raw> parse(const QString& text) {
    const QStringView t(text);
    const bool padded = !t.isEmpty() && (t.front().isSpace() || t.back().isSpace());
    return readDecimal(padded ? t.trimmed() : t);
}

std::optional<Raw> parse(QLatin1StringView text) {
    const bool padded = !text.isEmpty() && (QChar(text.front()).isSpace() || QChar(text.back()).isSpace());
    return readDecimal(padded ? text.trimmed() : text);
}

Raw fromText(const QString& text) {
    const auto m = parse(text);
    if (!m) throw ConversionError(QStringLiteral("Type mismatch"));
    return *m;
}

Raw fromVariant(const QVariant& value) {
    if (!value.isValid() || value.isNull()) return 0;
    switch (numberKind(value)) {
    case NumberKind::Whole: return fromUnits(value.toLongLong());
    case NumberKind::UnsignedWhole: return fromUnsignedUnits(value.toULongLong());
    case NumberKind::Fraction: return fromDouble(value.toDouble());
    case NumberKind::None: break;
    }
    if (value.metaType() == QMetaType::fromType<bool>()) return value.toBool() ? -Scale : 0;
    if (value.metaType() == QMetaType::fromType<Money>()) return value.value<Money>().raw();
    if (value.metaType() == QMetaType::fromType<Quantity>()) return value.value<Quantity>().raw();
    // Text (as exact figures arrive from the server) is read where it stands.
    if (value.metaType() == QMetaType::fromType<QString>()) return fromText(*static_cast<const QString*>(value.constData()));
    return fromText(value.toString());
}

Raw fromLeadingNumber(const QString& text) {
    // The digits Val would read, taken as decimal text so that no digit is
    // lost: read where they stand, nothing copied.
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n && (text.at(i) == QLatin1Char(' ') || text.at(i) == QLatin1Char('\t'))) ++i;
    const qsizetype from = i;
    if (i < n && (text.at(i) == QLatin1Char('-') || text.at(i) == QLatin1Char('+'))) ++i;
    bool digits = false, point = false;
    for (; i < n; ++i) {
        const char16_t c = text.at(i).unicode();
        if (c >= u'0' && c <= u'9') {
            digits = true;
        } else if (c == u'.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    if (!digits) return 0;
    const auto v = readDecimal(QStringView(text).sliced(from, i - from));
    if (!v) throw ConversionError(QStringLiteral("Type mismatch"));
    return *v;
}

QString toString(Raw raw) {
    // The four decimals' trailing zeros dropped before the text is made; the
    // point stops them short of the whole units.
    char text[kTextBytes];
    qsizetype n = toChars(raw, 4, text);
    while (text[n - 1] == '0') --n;
    if (text[n - 1] == '.') --n;
    return QString::fromLatin1(text, n);
}

QString toString(Raw raw, int decimals) {
    char text[kTextBytes];
    return QString::fromLatin1(text, toChars(raw, decimals, text));
}

qsizetype toChars(Raw raw, int decimals, char* text) {
    // Written in a byte buffer: reports format amounts by the hundred thousand.
    // Four decimals are the raw value's own: nothing to round.
    const Raw rounded = decimals == 4 ? raw : roundedHalfAway(raw, decimals);
    const bool negative = rounded < 0;
    const std::uint64_t a = negative ? std::uint64_t(0) - std::uint64_t(rounded) : std::uint64_t(rounded);
    const std::uint64_t units = a / std::uint64_t(Scale);
    const int frac = int(a % std::uint64_t(Scale));
    char* p = text;
    if (negative) *p++ = '-';
    p = std::to_chars(p, text + kTextBytes, units).ptr;
    if (decimals > 0) {
        // The point and the four decimal digits are written, and the text
        // ends after the first `decimals` of them (those past are zeros once
        // rounded); the buffer holds all four past the longest figure.
        p[0] = '.';
        p[1] = char('0' + frac / 1000);
        p[2] = char('0' + frac / 100 % 10);
        p[3] = char('0' + frac / 10 % 10);
        p[4] = char('0' + frac % 10);
        p += 1 + decimals;
    }
    return qsizetype(p - text);
}

QString toSqlText(Raw raw) {
    char text[kTextBytes];
    return QString::fromLatin1(text, toChars(raw, 4, text));
}

namespace {
i128 stepOf(int decimals) {
    if (decimals < 0 || decimals > 4) throw ConversionError(QStringLiteral("Invalid procedure call or argument"));
    return pow10(4 - decimals);
}
}  // namespace

Raw roundedHalfEven(Raw raw, int decimals) {
    const i128 step = stepOf(decimals);
    return checked(divideHalfEven(raw, step) * step);
}

Raw roundedHalfAway(Raw raw, int decimals) {
    const i128 step = stepOf(decimals);
    // Every figure but those within a step of the range's ends rounds in 64
    // bits (the display's rounding of every amount shown).
    constexpr Raw kPlain = 1'000'000'000'000'000'000;
    if (raw > -kPlain && raw < kPlain) {
        const std::uint64_t s = std::uint64_t(step);
        const std::uint64_t a = raw < 0 ? std::uint64_t(-raw) : std::uint64_t(raw);
        const Raw rounded = Raw((a + s / 2) / s * s);
        return raw < 0 ? -rounded : rounded;
    }
    return checked(divideHalfAway(raw, step) * step);
}

Raw negate(Raw a) { return checked(-i128(a)); }
Raw add(Raw a, Raw b) { return checked(i128(a) + b); }
Raw subtract(Raw a, Raw b) { return checked(i128(a) - b); }
Raw multiply(Raw a, Raw b) { return checked(divideHalfEven(i128(a) * b, Scale)); }
Raw multiplyWhole(Raw a, std::int64_t n) { return checked(i128(a) * n); }

Raw divide(Raw a, Raw b) {
    if (b == 0) throw ConversionError(QStringLiteral("Division by zero"));
    return checked(divideHalfEven(i128(a) * Scale, b));
}

Raw divideRoundedHalfAway(Raw a, Raw b, int decimals) {
    const i128 step = stepOf(decimals);
    if (b == 0) throw ConversionError(QStringLiteral("Division by zero"));
    const i128 num = i128(a) * (Scale / step);
    return checked(divideHalfAway(b < 0 ? -num : num, b < 0 ? -i128(b) : i128(b)) * step);
}

Raw divideWhole(Raw a, std::int64_t n) {
    if (n == 0) throw ConversionError(QStringLiteral("Division by zero"));
    return checked(divideHalfEven(a, n));
}

}  // namespace decimal4
