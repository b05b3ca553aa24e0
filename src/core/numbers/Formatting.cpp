#include "core/numbers/Formatting.h"

#include "core/db/Connection.h"
#include "core/numbers/Conversions.h"
#include "core/numbers/NumberText.h"
#include "core/state/ProgramState.h"

#include <QRegularExpression>

#include <algorithm>

namespace {

// The text a value stands for in the number format: numbers as numberText,
// Money as its shortest text, null as empty text.
QString valueText(const QVariant& v) {
    if (!v.isValid() || v.isNull()) return QString();
    if (v.metaType() == QMetaType::fromType<Money>() || v.metaType() == QMetaType::fromType<Quantity>())
        return Money::fromVariant(v).toString();
    if (isNumberValue(v)) return numberText(v.toDouble());
    return v.toString();
}

// A text that reads as a number for the display format: the strict number form,
// or one with "," digit grouping ("1,250.5").
std::optional<double> displayNumber(const QString& s) {
    if (const auto n = strictNumber(s)) return n;
    static const QRegularExpression grouped(QRegularExpression::anchoredPattern(QStringLiteral("[+-]?[0-9]{1,3}(?:,[0-9]{3})+(?:\\.[0-9]*)?")));
    if (grouped.match(s).hasMatch()) return strictNumber(QString(s).remove(QLatin1Char(',')));
    return std::nullopt;
}

// Steps 1-2 of the number format: the cleaned text of the value.
QString cleanNumberText(const QString& raw) {
    QString s = raw.trimmed();
    if (s.isEmpty() || s == QLatin1String(".")) s = QStringLiteral("0");
    return s;
}

QString formatCleaned(const QString& s) {
    const int point = int(s.indexOf(QLatin1Char('.')));
    const QString after = point < 0 ? s : s.mid(point + 1);
    if (s != QLatin1String("0") && after == QLatin1String("0")) return s.left(point < 0 ? 0 : point);
    const auto n = displayNumber(s);
    if (!n) return s;
    if (const auto exact = formatFixedExact(QString(s).remove(QLatin1Char(',')), gDecimalPlaces)) return *exact;
    try {
        return formatFixed(*n, gDecimalPlaces);
    } catch (const ConversionError&) {
        return formatFixedNoPoint(*n, 3);
    }
}

}  // namespace

// ---- display numbers ---------------------------------------------------------------

QString fnFormatNumber(QVariant& value, const QString&) {
    const QString s = cleanNumberText(valueText(value));
    value = s;
    return formatCleaned(s);
}

QString fnFormatNumber(QString& value, const QString&) {
    value = cleanNumberText(value);
    return formatCleaned(value);
}

QString fnFormatNumber(const QVariant& value, const QString&) { return formatCleaned(cleanNumberText(valueText(value))); }

QString fnFormatNumber(const QString& value, const QString&) { return formatCleaned(cleanNumberText(value)); }

QString fnFormatNumber(const char* value, const QString&) {
    return formatCleaned(cleanNumberText(QString::fromUtf8(value)));
}

QString fnFormatNumber(double value, const QString&) { return formatCleaned(cleanNumberText(numberText(value))); }

namespace {

// An amount's shortest text never ends in ".0", so the format is its exact
// rounding to the company's decimals, as formatFixedExact gives it: written
// into `text` (its length), or -1 when the general path decides (decimals
// outside 0 to 3, rounding past the range).
qsizetype formattedAmount(Money value, char* text) {
    if (gDecimalPlaces < 0 || gDecimalPlaces > 3) return -1;
    try {
        qsizetype n = decimal4::toChars(value.raw(), gDecimalPlaces, text);
        if (gDecimalPlaces == 0) text[n++] = '.';
        return n;
    } catch (const ConversionError&) {
        return -1;
    }
}

}  // namespace

QString formatHashPattern(Money value, int decimals) {
    const Money rounded = value.roundedHalfAway(std::clamp(decimals, 0, 4));
    QString text = rounded.abs().toString();  // "5", "0.5", "12.346"
    if (!text.contains(QLatin1Char('.'))) text += QLatin1Char('.');
    if (text.startsWith(QLatin1String("0."))) text.remove(0, 1);
    return rounded.isNegative() ? QLatin1Char('-') + text : text;
}

QString formatHashPattern(Quantity value, int decimals) {
    return formatHashPattern(Money::fromText(value.toString()), decimals);
}

QString fnFormatNumber(Money value, const QString&) {
    char text[decimal4::kTextBytes + 1];
    const qsizetype n = formattedAmount(value, text);
    if (n >= 0) return QString::fromLatin1(text, n);
    return formatCleaned(cleanNumberText(value.toString()));
}

void appendFormattedNumber(QString& out, Money value) {
    char text[decimal4::kTextBytes + 1];
    const qsizetype n = formattedAmount(value, text);
    if (n >= 0)
        out.append(QLatin1StringView(text, n));
    else
        out.append(fnFormatNumber(value));
}

std::optional<QString> formatFixedExact(const QString& text, int decimals) {
    if (decimals < 0 || decimals > 3) return std::nullopt;
    // Halves away from zero at `decimals` places are decided by the next digit
    // alone: later digits are cut, so Money's own rounding never comes into it.
    const QString t = text.trimmed();
    const int point = int(t.indexOf(QLatin1Char('.')));
    try {
        const auto m = Money::parse(point < 0 ? t : t.left(point + decimals + 2));
        if (!m) return std::nullopt;
        return decimals == 0 ? m->toString(0) + QLatin1Char('.') : m->toString(decimals);
    } catch (const ConversionError&) {
        return std::nullopt;
    }
}

QString GiveRound2(Money value, bool pad) {
    const Money r = value.roundedHalfEven(2);
    return pad ? r.toString(2) : r.toString();
}

QString sbFixNumText(QString& text, bool pad) {
    text = text.trimmed();
    if (text.isEmpty() || text == QLatin1String(".")) text = QStringLiteral("0");
    const int point = int(text.indexOf(QLatin1Char('.')));
    if (Val(text) != 0 && point >= 0 && Val(text.mid(point + 1)) == 0) return text.left(point);
    if (pad) {
        if (const auto exact = formatFixedExact(text, 2)) return *exact;
        return formatFixedNoPoint(Val(text), 2).remove(QLatin1Char(','));
    }
    return text;
}

// ---- SQL dates -----------------------------------------------------------------------

QString fnSqlDate(const QDate& date, const QString&) { return formatSqlDate(date); }

QString fnSqlDate(const QDateTime& date, const QString&) { return date.isValid() ? formatSqlDate(date.date()) : QString(); }

QString fnSqlDate(const QString& value, const QString&) {
    const auto d = parseDate(value);
    return d ? formatSqlDate(*d) : value;
}

QString fnSqlDate(const char* value, const QString& unused) { return fnSqlDate(QString::fromUtf8(value), unused); }

QString fnSqlDate(const QVariant& value, const QString& unused) {
    if (!value.isValid() || value.isNull()) return QString();
    switch (value.metaType().id()) {
    case QMetaType::QDate: return fnSqlDate(value.toDate(), unused);
    case QMetaType::QDateTime: return fnSqlDate(value.toDateTime(), unused);
    default: return fnSqlDate(value.toString(), unused);
    }
}

QString GiveSqlDateLit(const QDate& date) { return QLatin1Char('\'') + fnSqlDate(date) + QLatin1Char('\''); }

QString GiveSqlDateLit(const QDateTime& date) { return QLatin1Char('\'') + fnSqlDate(date) + QLatin1Char('\''); }

QString FormatCurrencyText(const QString& dateText) {
    return QLatin1Char('\'') + fnSqlDate(dateText) + QLatin1Char('\'');
}

// ---- SQL text ---------------------------------------------------------------------------

QString sqlEscapeText(const QString& text) {
    QString out;
    out.reserve(text.size() + 8);
    for (QChar c : text) {
        if (c == QLatin1Char('\'') || c == QLatin1Char('\\')) out += c;
        out += c;
    }
    return out;
}

QString GiveSqlValue(const QString& value, int adoType) {
    try {
        switch (adoType) {
        case AdoType::Date:
        case AdoType::Time:
        case AdoType::DateTime: {
            if (value.isEmpty()) return QStringLiteral("NULL");
            const auto dt = parseDateTime(value);
            if (!dt) return QStringLiteral("NULL");
            return QLatin1Char('\'') + formatSqlDate(dt->date()) + QLatin1Char('\'');
        }
        case AdoType::Char:
        case AdoType::VarChar:
        case AdoType::LongVarChar:
            if (value.isEmpty()) return QStringLiteral("' '");
            return QLatin1Char('\'') + sqlEscapeText(value) + QLatin1Char('\'');
        case AdoType::TinyInt: {
            if (value.isEmpty()) return QStringLiteral("0");
            const QString t = value.trimmed();
            if (const auto n = strictNumber(t)) return *n == -1 ? QStringLiteral("1") : numberText(*n);
            return t.toUpper() == QLatin1String("TRUE") ? QStringLiteral("1") : QStringLiteral("0");
        }
        default:
            if (value.isEmpty()) return QStringLiteral("NULL");
            return numberText(Val(value));
        }
    } catch (...) {
        return QStringLiteral("NULL");
    }
}

QVariant GiveSqlParam(const QString& value, int adoType) {
    try {
        switch (adoType) {
        case AdoType::Date:
        case AdoType::Time:
        case AdoType::DateTime: {
            if (value.isEmpty()) return QVariant();
            const auto dt = parseDateTime(value);
            if (!dt) return QVariant();
            return dt->date();
        }
        case AdoType::Char:
        case AdoType::VarChar:
        case AdoType::LongVarChar:
            if (value.isEmpty()) return QStringLiteral(" ");
            return value;
        case AdoType::TinyInt: {
            if (value.isEmpty()) return 0;
            const QString t = value.trimmed();
            if (const auto n = strictNumber(t)) return *n == -1 ? QVariant(1) : QVariant(leadingNumberText(t));
            return t.toUpper() == QLatin1String("TRUE") ? 1 : 0;
        }
        default:
            if (value.isEmpty()) return QVariant();
            return leadingNumberText(value);
        }
    } catch (...) {
        return QVariant();
    }
}

int adoTypeOf(const QString& dataType) {
    const QString t = dataType.toLower();
    if (t == QLatin1String("date")) return AdoType::Date;
    if (t == QLatin1String("time")) return AdoType::Time;
    if (t == QLatin1String("datetime") || t == QLatin1String("timestamp")) return AdoType::DateTime;
    if (t == QLatin1String("char")) return AdoType::Char;
    if (t == QLatin1String("varchar")) return AdoType::VarChar;
    if (t.endsWith(QLatin1String("text"))) return AdoType::LongVarChar;
    if (t == QLatin1String("tinyint")) return AdoType::TinyInt;
    return 131;
}

QString GiveIfNull(const QString& expression, const QString& defaultValue) {
    return QStringLiteral("Ifnull(") + expression + QLatin1Char(',') + defaultValue + QLatin1Char(')');
}

QString GiveBoolText(bool value) { return value ? QStringLiteral("1") : QStringLiteral("0"); }

QString GiveText(const QVariant& value, const QString& defaultValue) {
    if (!value.isValid() || value.isNull()) return defaultValue;
    switch (value.metaType().id()) {
    case QMetaType::QDate: return formatShortDate(value.toDate());
    case QMetaType::QDateTime: {
        const QDateTime dt = value.toDateTime();
        if (dt.time() == QTime(0, 0)) return formatShortDate(dt.date());
        return formatShortDate(dt.date()) + QLatin1Char(' ') + dt.time().toString(QStringLiteral("HH:mm:ss"));
    }
    case QMetaType::Bool: return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    default: return valueText(value);
    }
}

QVariant GiveNum(const QVariant& value, const QVariant& defaultValue) {
    if (!value.isValid() || value.isNull()) {
        if (Val(defaultValue) == 0) return QVariant(0);
        return defaultValue;
    }
    return QVariant(Val(value));
}

QString GiveInList(const QString& sql, bool quoted) { return GiveInList(gConn, sql, quoted); }

QString GiveInList(Connection& conn, const QString& sql, bool quoted) {
    const QString none = quoted ? QStringLiteral("''") : QStringLiteral("-1");
    const int errorsBefore = int(conn.errors().size());
    try {
        Recordset rs = conn.openRecordset(sql);
        QStringList parts;
        parts.reserve(rs.recordCount());
        for (; !rs.eof(); rs.moveNext()) {
            const QVariant v = rs.value(0);
            const QString t = (v.isNull() ? QString() : v.toString()).trimmed();
            parts << (quoted ? QLatin1Char('\'') + sqlEscapeText(t) + QLatin1Char('\'') : t);
        }
        return parts.isEmpty() ? none : parts.join(QLatin1Char(','));
    } catch (const DbException&) {
        // The failure is answered here; it must not make a later save roll back.
        conn.truncateErrors(errorsBefore);
        return none;
    }
}

QString groupedAmountText(Money m, const QLocale& loc) {
    const QString plain = m.roundedHalfAway(2).toString(2);  // "-1234.50"
    const bool negative = plain.startsWith(QLatin1Char('-'));
    const QString digits = negative ? plain.mid(1) : plain;
    const qsizetype dot = digits.indexOf(QLatin1Char('.'));
    const QString whole = digits.left(dot);
    const bool grouping = !(loc.numberOptions() & QLocale::OmitGroupSeparator);
    QString grouped;
    for (qsizetype i = 0; i < whole.size(); ++i) {
        if (grouping && i > 0 && (whole.size() - i) % 3 == 0) grouped += loc.groupSeparator();
        grouped += whole.at(i);
    }
    return (negative ? loc.negativeSign() : QString()) + grouped + loc.decimalPoint() + digits.mid(dot + 1);
}
