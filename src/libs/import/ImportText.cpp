#include "libs/import/ImportText.h"

#include "core/numbers/Conversions.h"

#include <QDate>
#include <QDateTime>
#include <QRegularExpression>

#include <algorithm>
#include <QTime>

namespace ImportText {

QChar GiveFieldKind(int fieldType) {
    switch (fieldType) {
    case 1:
    case 2:
    case 3:
    case 4:
    case 6:
    case 7:
    case 11:
    case 17:
    case 72:
    case 128:
    case 131:
    case 204:
        return kNumber;
    case 135:
        return kDate;
    default:
        return kText;
    }
}

QString cellText(const QVariant& cell) {
    // A text cell, most of a sheet's, is its text as it stands.
    if (cell.typeId() == QMetaType::QString) return *static_cast<const QString*>(cell.constData());
    if (!cell.isValid() || cell.isNull()) return QString();
    switch (cell.typeId()) {
    case QMetaType::QDate: {
        char day[10];
        if (isoDateChars(*static_cast<const QDate*>(cell.constData()), day)) return QString::fromLatin1(day, 10);
        return cell.toDate().toString(QStringLiteral("yyyy-MM-dd"));
    }
    case QMetaType::QDateTime:
        return cell.toDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    case QMetaType::QTime:
        return cell.toTime().toString(QStringLiteral("hh:mm:ss"));
    case QMetaType::Double:
    case QMetaType::Float:
        return numberText(cell.toDouble());
    default:
        return cell.toString();
    }
}

QString cut(const QVariant& cell, int n) {
    return cellText(cell).left(n);
}

Money leadingAmount(const QString& text) {
    return Money::fromLeadingNumber(text);
}

Quantity leadingQuantity(const QString& text) {
    return Quantity::fromLeadingNumber(text);
}

Money sheetAmount(const QString& text) {
    QString t = text;
    t.remove(QLatin1Char(','));
    return Money::fromLeadingNumber(t);
}

QVariant valueForm(const QVariant& cell, const QString& text, QChar kind) {
    if (kind == kNumber) return leadingAmount(text).toSql();
    if (kind == kDate) {
        if (const auto d = cellDate(cell)) return *d;
    }
    return text;
}

namespace {

// Whether the text is a number in its plainest form: a sign at most, digits
// and a point at most, nothing else (a number cell's text).
bool plainNumberForm(const QString& text) {
    bool digit = false, point = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c >= '0' && c <= '9')
            digit = true;
        else if (c == '.' && !point)
            point = true;
        else if (!((c == '-' || c == '+') && i == 0))
            return false;
    }
    return digit;
}

// Whether the text holds one number as a whole, in a form wholeNumber reads.
bool wholeNumberForm(const QString& text) {
    if (plainNumberForm(text)) return true;
    static const QRegularExpression kNumber(
        QStringLiteral("^\\s*[+-]?(\\d{1,3}(,\\d{3})+|\\d+)?(\\.\\d*)?\\s*$"));
    const QString t = text.trimmed();
    if (t.isEmpty() || t == QLatin1String(".") || !kNumber.match(t).hasMatch()) return false;
    return std::any_of(t.cbegin(), t.cend(), [](QChar c) { return c.isDigit(); });
}

} // namespace

std::optional<Money> wholeNumber(const QString& text) {
    if (!wholeNumberForm(text)) return std::nullopt;
    QString bare = text.trimmed();
    bare.remove(QLatin1Char(','));
    return Money::fromLeadingNumber(bare);
}

QString SheetDigits::text() const {
    QString t = whole.isEmpty() ? QStringLiteral("0") : whole;
    if (!decimals.isEmpty()) t += QLatin1Char('.') + decimals;
    if (negative && t != QLatin1String("0")) t.prepend(QLatin1Char('-'));
    return t;
}

std::optional<SheetDigits> sheetDigits(const QString& text, bool leading) {
    static const QRegularExpression kLeading(QStringLiteral("^\\s*([+-]?)(\\d*)(?:\\.(\\d*))?"));
    QString sign, whole, decimals;
    if (leading) {
        const QRegularExpressionMatch m = kLeading.match(text);
        sign = m.captured(1);
        whole = m.captured(2);
        decimals = m.captured(3);
    } else {
        if (!wholeNumberForm(text)) return std::nullopt;
        QString t = text.trimmed();
        t.remove(QLatin1Char(','));
        if (t.startsWith(QLatin1Char('+')) || t.startsWith(QLatin1Char('-'))) {
            sign = t.left(1);
            t.remove(0, 1);
        }
        const qsizetype point = t.indexOf(QLatin1Char('.'));
        whole = point < 0 ? t : t.left(point);
        decimals = point < 0 ? QString() : t.mid(point + 1);
    }
    SheetDigits d;
    qsizetype from = 0;
    while (from < whole.size() && whole[from] == QLatin1Char('0')) ++from;
    d.whole = whole.mid(from);
    qsizetype to = decimals.size();
    while (to > 0 && decimals[to - 1] == QLatin1Char('0')) --to;
    d.decimals = decimals.left(to);
    d.negative = sign == QLatin1String("-") && !(d.whole.isEmpty() && d.decimals.isEmpty());
    return d;
}

std::optional<Money> figureWithin(const SheetDigits& digits, Money largest, int scale) {
    // A whole part longer than the largest figure's cannot lie within it.
    const QString most = QString::number(largest.abs().raw() / Money::Scale);
    if (digits.whole.size() > most.size()) return std::nullopt;
    // Rounded to the scale first (halves away from zero), then to Money's four decimals.
    const QString kept = digits.decimals.left(scale);
    const bool up = digits.decimals.size() > scale && digits.decimals[scale] >= QLatin1Char('5');
    Money m = Money::fromText((digits.whole.isEmpty() ? QStringLiteral("0") : digits.whole) +
                              (kept.isEmpty() ? QString() : QLatin1Char('.') + kept));
    static constexpr Money::Raw kStep[] = {10000, 1000, 100, 10, 1};
    if (up) m += Money::fromRaw(kStep[scale]);
    if (m > largest.abs()) return std::nullopt;
    return digits.negative ? -m : m;
}

std::optional<Money> plainFigureWithin(const QString& text, Money largest, int scale) {
    if (scale < 0 || scale > 4) return std::nullopt;
    const QChar* c = text.constData();
    const qsizetype n = text.size();
    qsizetype i = 0;
    const bool minus = n > 0 && c[0] == QLatin1Char('-');
    if (minus) ++i;
    const auto digit = [&](qsizetype at) { return at < n && c[at] >= QLatin1Char('0') && c[at] <= QLatin1Char('9'); };
    if (!digit(i)) return std::nullopt;
    Money::Raw whole = 0;
    int wholeDigits = 0; // past the leading zeros
    for (; digit(i); ++i) {
        if (wholeDigits > 0 || c[i] != QLatin1Char('0')) ++wholeDigits;
        if (wholeDigits > 14) return std::nullopt;
        whole = whole * 10 + (c[i].unicode() - '0');
    }
    if (i >= n || c[i] != QLatin1Char('.') || !digit(i + 1)) return std::nullopt;
    const qsizetype first = ++i;
    for (; digit(i); ++i) {
    }
    if (i != n) return std::nullopt;
    qsizetype end = n; // the decimals without their trailing zeros
    while (end > first && c[end - 1] == QLatin1Char('0')) --end;
    const qsizetype decimals = end - first;
    // As figureWithin: the decimals kept to the scale and rounded halves
    // away from zero (a whole part longer than the largest figure's gives a
    // figure past it).
    Money::Raw raw = whole * Money::Scale;
    static constexpr Money::Raw kStep[] = {10000, 1000, 100, 10, 1};
    for (qsizetype k = 0; k < std::min<qsizetype>(decimals, scale); ++k)
        raw += Money::Raw(c[first + k].unicode() - '0') * kStep[k + 1];
    if (decimals > scale && c[first + scale] >= QLatin1Char('5')) raw += kStep[scale];
    const Money m = Money::fromRaw(raw);
    if (m > largest.abs()) return std::nullopt;
    return minus && (wholeDigits > 0 || decimals > 0) ? -m : m;
}

std::optional<QDate> cellDate(const QVariant& cell) {
    if (!cell.isValid() || cell.isNull()) return std::nullopt;
    if (cell.typeId() == QMetaType::QDate) return cell.toDate();
    if (cell.typeId() == QMetaType::QDateTime) return cell.toDateTime().date();
    if (cell.typeId() == QMetaType::QString) return parseDate(cell.toString());
    return std::nullopt;
}

} // namespace ImportText
