#include "core/numbers/Conversions.h"

#include <QLocale>
#include <QRegularExpression>

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace {

const QString kTypeMismatch = QStringLiteral("Type mismatch");
const QString kOverflow = QStringLiteral("Overflow");

// The decimal form of |v| to 15 significant digits: 15 digit characters and the
// power of ten of the first one (v = 0.d1d2… × 10^(exp + 1)).
void decimalForm(double v, std::string& digits, int& exp) {
    char buf[64];
    // "d.dddddddddddddde±XX", rounded as printf's "%.14e" rounds it (to the
    // nearest, a tie to even), without printf's locale and stream machinery.
    const std::to_chars_result r = std::to_chars(buf, buf + sizeof buf - 1, std::fabs(v), std::chars_format::scientific, 14);
    *r.ptr = '\0';
    digits.clear();
    const char* p = buf;
    for (; *p && *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9') digits.push_back(*p);
    exp = *p == 'e' ? std::atoi(p + 1) : 0;
}

// Adds one to a string of decimal digits.
void incrementDigits(std::string& n) {
    int i = int(n.size()) - 1;
    while (i >= 0 && n[i] == '9') n[i--] = '0';
    if (i < 0)
        n.insert(n.begin(), '1');
    else
        ++n[i];
}

// |v| rounded to `decimals` places, as the digits of the whole number N with
// |v| ≈ N × 10^-decimals (no leading zeros; "0" for zero).
std::string roundedDigits(double v, int decimals, bool halfEven) {
    if (v == 0) return "0";
    std::string digits;
    int exp = 0;
    decimalForm(v, digits, exp);
    const int keep = exp + decimals + 1;  // digits whose place is 10^-decimals or more
    std::string n;
    if (keep >= int(digits.size())) {
        n = digits + std::string(size_t(keep - int(digits.size())), '0');
    } else if (keep < 0) {
        n = "0";
    } else {
        n = digits.substr(0, size_t(keep));
        const std::string dropped = digits.substr(size_t(keep));
        bool up = false;
        if (halfEven) {
            if (dropped[0] > '5') {
                up = true;
            } else if (dropped[0] == '5') {
                const bool exactHalf = dropped.find_first_not_of('0', 1) == std::string::npos;
                if (!exactHalf) {
                    up = true;
                } else {
                    const char last = n.empty() ? '0' : n.back();
                    up = (last - '0') % 2 == 1;
                }
            }
        } else {
            up = dropped[0] >= '5';
        }
        if (n.empty()) n = "0";
        if (up) incrementDigits(n);
    }
    const size_t first = n.find_first_not_of('0');
    return first == std::string::npos ? std::string("0") : n.substr(first);
}

double digitsToDouble(const std::string& n, int decimals, bool negative) {
    const std::string text = (negative ? "-" : "") + n + "e-" + std::to_string(decimals);
    const double d = std::strtod(text.c_str(), nullptr);
    return d == 0 ? 0.0 : d;  // never -0
}

// "N" with `decimals` places inserted: ("1234", 2) -> "12.34", ("5", 2) -> "0.05".
QString placePoint(const std::string& n, int decimals, bool pointWhenNoDecimals) {
    std::string s = n;
    if (int(s.size()) < decimals + 1) s.insert(0, size_t(decimals + 1 - int(s.size())), '0');
    if (decimals > 0)
        s.insert(s.size() - size_t(decimals), 1, '.');
    else if (pointWhenNoDecimals)
        s.push_back('.');
    return QString::fromLatin1(s.c_str());
}

const QRegularExpression& strictNumberPattern() {
    static const QRegularExpression re(QRegularExpression::anchoredPattern(QStringLiteral("[+-]?(?:[0-9]+\\.?[0-9]*|\\.[0-9]+)")));
    return re;
}

bool isNullOrInvalid(const QVariant& v) { return !v.isValid() || v.isNull(); }

}  // namespace

// ---- numbers ------------------------------------------------------------------

NumberKind numberKind(const QVariant& value) {
    switch (value.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Long:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::UInt:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
        return NumberKind::Whole;
    case QMetaType::ULongLong:
    case QMetaType::ULong:
        return NumberKind::UnsignedWhole;
    case QMetaType::Double:
    case QMetaType::Float:
        return NumberKind::Fraction;
    default:
        return NumberKind::None;
    }
}

double Val(const QString& text) {
    const int n = int(text.size());
    int i = 0;
    while (i < n && (text.at(i) == QLatin1Char(' ') || text.at(i) == QLatin1Char('\t'))) ++i;
    std::string s;
    if (i < n && (text.at(i) == QLatin1Char('-') || text.at(i) == QLatin1Char('+'))) {
        if (text.at(i) == QLatin1Char('-')) s.push_back('-');
        ++i;
    }
    bool digits = false, point = false;
    for (; i < n; ++i) {
        const QChar c = text.at(i);
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            s.push_back(char(c.unicode()));
            digits = true;
        } else if (c == QLatin1Char('.') && !point) {
            s.push_back('.');
            point = true;
        } else {
            break;
        }
    }
    if (!digits) return 0;
    const double d = std::strtod(s.c_str(), nullptr);
    return d == 0 ? 0.0 : d;
}

QString leadingNumberText(const QString& text) {
    static const QRegularExpression number(QRegularExpression::anchoredPattern(QStringLiteral("[+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?")));
    const QString t = text.trimmed();
    if (number.match(t).hasMatch()) return t;
    int i = 0;
    QString s;
    if (i < t.size() && (t.at(i) == QLatin1Char('-') || t.at(i) == QLatin1Char('+'))) {
        if (t.at(i) == QLatin1Char('-')) s += QLatin1Char('-');
        ++i;
    }
    QString digits;
    bool point = false;
    for (; i < t.size(); ++i) {
        const QChar c = t.at(i);
        if (c.isDigit() && c.unicode() < 128) {
            digits += c;
        } else if (c == QLatin1Char('.') && !point) {
            digits += c;
            point = true;
        } else {
            break;
        }
    }
    if (digits.isEmpty() || digits == QLatin1String(".")) return QStringLiteral("0");
    if (digits.startsWith(QLatin1Char('.'))) digits.prepend(QLatin1Char('0'));
    if (digits.endsWith(QLatin1Char('.'))) digits.chop(1);
    return s + digits;
}

double Val(const QVariant& value) {
    if (isNullOrInvalid(value)) return 0;
    if (isNumberValue(value)) return value.toDouble();
    if (value.metaType().id() == QMetaType::Bool) return value.toBool() ? -1 : 0;
    return Val(value.toString());
}

std::optional<double> strictNumber(const QString& text) {
    const QString t = text.trimmed();
    if (!strictNumberPattern().match(t).hasMatch()) return std::nullopt;
    const double d = std::strtod(t.toLatin1().constData(), nullptr);
    return d == 0 ? 0.0 : d;
}

bool isNumericText(const QString& text) { return strictNumber(text).has_value(); }

double strictNumberOrThrow(const QVariant& value) {
    if (isNullOrInvalid(value)) throw ConversionError(kTypeMismatch);
    if (isNumberValue(value)) return value.toDouble();
    if (value.metaType().id() == QMetaType::Bool) return value.toBool() ? -1 : 0;
    const auto n = strictNumber(value.toString());
    if (!n) throw ConversionError(kTypeMismatch);
    return *n;
}

double roundHalfEven(double value) { return roundHalfEven(value, 0); }

double roundHalfEven(double value, int decimals) {
    if (!std::isfinite(value)) return value;
    return digitsToDouble(roundedDigits(value, decimals, true), decimals, value < 0);
}

double roundHalfAway(double value, int decimals) {
    if (!std::isfinite(value)) return value;
    return digitsToDouble(roundedDigits(value, decimals, false), decimals, value < 0);
}

namespace {
template <class T>
T toWhole(double value) {
    if (!std::isfinite(value)) throw ConversionError(kOverflow);
    // A whole number is its own rounding (the common case: a stored code or
    // count), which then needs no trip through its decimal digits.
    const double r = std::trunc(value) == value ? value : roundHalfEven(value);
    if (r < double(std::numeric_limits<T>::min()) || r > double(std::numeric_limits<T>::max()))
        throw ConversionError(kOverflow);
    return T(r);
}
}  // namespace

qint16 toInt16(double value) { return toWhole<qint16>(value); }
qint32 toInt32(double value) { return toWhole<qint32>(value); }
quint8 toByte(double value) { return toWhole<quint8>(value); }

bool textTruth(const QVariant& value) {
    if (isNullOrInvalid(value)) throw ConversionError(kTypeMismatch);
    if (value.metaType().id() == QMetaType::Bool) return value.toBool();
    if (isNumberValue(value)) return value.toDouble() != 0;
    const QString s = value.toString();
    if (const auto n = strictNumber(s)) return *n != 0;
    if (s.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0) return true;
    if (s.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0) return false;
    throw ConversionError(kTypeMismatch);
}

bool absoluteTruth(const QVariant& value) { return std::fabs(strictNumberOrThrow(value)) != 0; }

quint8 byteValue(const QVariant& value) { return toByte(strictNumberOrThrow(value)); }

QString numberText(double value) {
    if (std::isnan(value)) return QStringLiteral("NaN");
    if (std::isinf(value)) return value < 0 ? QStringLiteral("-Infinity") : QStringLiteral("Infinity");
    if (value == 0) return QStringLiteral("0");
    // A whole number of at most 15 digits is its own shortest form (the
    // common case: a count, a code, a limit), without a trip through printf.
    if (std::fabs(value) < 1e15 && std::trunc(value) == value) return QString::number(qint64(value));
    // A figure of at most four decimals below 10^11 (a price, a rate) is the
    // double nearest its four-decimal text, within far less than its 15th
    // digit's half: that text, its trailing zeros left off, is its form, read
    // from the whole number of ten-thousandths without the digits' trip.
    if (std::fabs(value) < 1e11) {
        const qint64 units = std::llround(value * 10000.0);
        if (double(units) / 10000.0 == value) {
            char text[32];
            char* p = text;
            if (value < 0) *p++ = '-';
            const qint64 magnitude = units < 0 ? -units : units;
            p = std::to_chars(p, text + sizeof text, magnitude / 10000).ptr;
            int fraction = int(magnitude % 10000), places = 4;
            while (fraction % 10 == 0) {
                fraction /= 10;
                --places;
            }
            *p++ = '.';
            for (int place = places - 1, f = fraction; place >= 0; --place, f /= 10) p[place] = char('0' + f % 10);
            p += places;
            return QString::fromLatin1(text, p - text);
        }
    }
    std::string digits;
    int exp = 0;
    decimalForm(value, digits, exp);
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    std::string s;
    if (exp < 0) {
        s = "0." + std::string(size_t(-exp - 1), '0') + digits;
    } else if (exp + 1 >= int(digits.size())) {
        s = digits + std::string(size_t(exp + 1 - int(digits.size())), '0');
    } else {
        s = digits.substr(0, size_t(exp + 1)) + "." + digits.substr(size_t(exp + 1));
    }
    if (value < 0) s.insert(0, 1, '-');
    return QString::fromLatin1(s.c_str());
}

bool isoDateChars(const QDate& date, char (&out)[10]) {
    int y = 0, m = 0, d = 0;
    date.getDate(&y, &m, &d);
    if (!date.isValid() || y < 1 || y > 9999) return false;
    const auto two = [](char* p, int v) {
        p[0] = char('0' + v / 10);
        p[1] = char('0' + v % 10);
    };
    two(out, y / 100);
    two(out + 2, y % 100);
    out[4] = '-';
    two(out + 5, m);
    out[7] = '-';
    two(out + 8, d);
    return true;
}

QString formatFixed(double value, int decimals) {
    if (decimals < 0) throw ConversionError(QStringLiteral("Invalid procedure call or argument"));
    if (!std::isfinite(value)) return numberText(value);
    const std::string n = roundedDigits(value, decimals, false);
    QString s = placePoint(n, decimals, true);
    if (value < 0 && n != "0") s.prepend(QLatin1Char('-'));
    return s;
}

QString formatFixedNoPoint(double value, int decimals) {
    if (decimals < 0) throw ConversionError(QStringLiteral("Invalid procedure call or argument"));
    if (!std::isfinite(value)) return numberText(value);
    const std::string n = roundedDigits(value, decimals, false);
    QString s = placePoint(n, decimals, false);
    if (value < 0 && n != "0") s.prepend(QLatin1Char('-'));
    return s;
}

// ---- dates and times ---------------------------------------------------------------

QDate zeroDate() { return QDate(1899, 12, 30); }

QString formatDate(const QDate& date) {
    return date.isValid() ? QLocale::c().toString(date, QLatin1String(kDateFormat)) : QString();
}
QString formatMonth(const QDate& date) {
    return date.isValid() ? QLocale::c().toString(date, QLatin1String(kMonthFormat)) : QString();
}
QString formatTime(const QTime& time) {
    return time.isValid() ? QLocale::c().toString(time, QLatin1String(kTimeFormat)) : QString();
}
QString formatShortDate(const QDate& date) {
    return date.isValid() ? QLocale::c().toString(date, QLatin1String(kShortDateFormat)) : QString();
}
QString formatSqlDate(const QDate& date) {
    return date.isValid() ? QLocale::c().toString(date, QLatin1String(kSqlDateFormat)) : QString();
}

namespace {

int monthFromName(const QString& name) {
    static const char* const names[] = {"jan", "feb", "mar", "apr", "may", "jun",
                                        "jul", "aug", "sep", "oct", "nov", "dec"};
    const QString n = name.toLower();
    if (n.size() < 3) return 0;
    for (int m = 0; m < 12; ++m) {
        const QString full = QLocale::c().monthName(m + 1).toLower();
        if (n == QLatin1String(names[m]) || n == full || (n.size() > 3 && full.startsWith(n))) return m + 1;
    }
    return 0;
}

std::optional<QTime> timeFromParts(int h, int m, int s, const QString& ampm) {
    if (!ampm.isEmpty()) {
        if (h < 1 || h > 12) return std::nullopt;
        const bool pm = ampm.compare(QLatin1String("PM"), Qt::CaseInsensitive) == 0;
        if (h == 12) h = 0;
        if (pm) h += 12;
    }
    const QTime t(h, m, s);
    if (!t.isValid()) return std::nullopt;
    return t;
}

// A time of day alone: "18:30", "6:30:15", "06.00 PM", "6 PM".
std::optional<QTime> timeOnly(const QString& text) {
    static const QRegularExpression re(QRegularExpression::anchoredPattern(QStringLiteral(
        "(\\d{1,2})(?:[:.](\\d{1,2})(?:[:.](\\d{1,2}))?)?\\s*(AM|PM|A|P)?")),
                                       QRegularExpression::CaseInsensitiveOption);
    const auto m = re.match(text);
    if (!m.hasMatch()) return std::nullopt;
    QString ampm = m.captured(4).toUpper();
    if (ampm == QLatin1String("A")) ampm = QStringLiteral("AM");
    if (ampm == QLatin1String("P")) ampm = QStringLiteral("PM");
    if (m.captured(2).isEmpty() && ampm.isEmpty()) return std::nullopt;  // a bare number is no time
    return timeFromParts(m.captured(1).toInt(), m.captured(2).isEmpty() ? 0 : m.captured(2).toInt(),
                         m.captured(3).isEmpty() ? 0 : m.captured(3).toInt(), ampm);
}

// A date, optionally followed by a time; both parts given back.
bool dateAndTime(const QString& text, QDate& date, std::optional<QTime>& time) {
    static const QRegularExpression named(QRegularExpression::anchoredPattern(QStringLiteral(
        "(\\d{1,2})[/\\- ]([A-Za-z]{3,9})[/\\- ](\\d{4})(?:\\s+(.*))?")));
    static const QRegularExpression dayFirst(QRegularExpression::anchoredPattern(QStringLiteral(
        "(\\d{1,2})([/.\\-])(\\d{1,2})\\2(\\d{4})(?:\\s+(.*))?")));
    static const QRegularExpression yearFirst(QRegularExpression::anchoredPattern(QStringLiteral(
        "(\\d{4})([/\\-])(\\d{1,2})\\2(\\d{1,2})(?:[T\\s]+(.*))?")));
    QString rest;
    if (const auto m = named.match(text); m.hasMatch()) {
        const int month = monthFromName(m.captured(2));
        if (!month) return false;
        date = QDate(m.captured(3).toInt(), month, m.captured(1).toInt());
        rest = m.captured(4);
    } else if (const auto m2 = dayFirst.match(text); m2.hasMatch()) {
        date = QDate(m2.captured(4).toInt(), m2.captured(3).toInt(), m2.captured(1).toInt());
        rest = m2.captured(5);
    } else if (const auto m3 = yearFirst.match(text); m3.hasMatch()) {
        date = QDate(m3.captured(1).toInt(), m3.captured(3).toInt(), m3.captured(4).toInt());
        rest = m3.captured(5);
    } else {
        return false;
    }
    if (!date.isValid()) return false;
    rest = rest.trimmed();
    if (!rest.isEmpty()) {
        time = timeOnly(rest);
        if (!time) return false;
    }
    return true;
}

}  // namespace

std::optional<QDate> parseDate(const QString& text) {
    QDate d;
    std::optional<QTime> t;
    if (!dateAndTime(text.trimmed(), d, t)) return std::nullopt;
    return d;
}

std::optional<QDateTime> parseDateTime(const QString& text) {
    const QString s = text.trimmed();
    QDate d;
    std::optional<QTime> t;
    if (dateAndTime(s, d, t)) return QDateTime(d, t.value_or(QTime(0, 0)));
    if (const auto only = timeOnly(s)) return QDateTime(zeroDate(), *only);
    return std::nullopt;
}

std::optional<QTime> parseTime(const QString& text) {
    const auto dt = parseDateTime(text);
    if (!dt) return std::nullopt;
    return dt->time();
}

std::optional<QDate> variantToDate(const QVariant& value) {
    if (isNullOrInvalid(value)) return std::nullopt;
    switch (value.metaType().id()) {
    case QMetaType::QDate:
        return value.toDate().isValid() ? std::optional<QDate>(value.toDate()) : std::nullopt;
    case QMetaType::QDateTime:
        return value.toDateTime().isValid() ? std::optional<QDate>(value.toDateTime().date()) : std::nullopt;
    case QMetaType::QString:
    case QMetaType::QByteArray:
        return parseDate(value.toString());
    default:
        return std::nullopt;
    }
}
