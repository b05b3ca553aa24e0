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
    if (!cell.isValid() || cell.isNull()) return QString();
    switch (cell.typeId()) {
    case QMetaType::QDate:
        return cell.toDate().toString(QStringLiteral("yyyy-MM-dd"));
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

std::optional<Money> wholeNumber(const QString& text) {
    static const QRegularExpression kNumber(
        QStringLiteral("^\\s*[+-]?(\\d{1,3}(,\\d{3})+|\\d+)?(\\.\\d*)?\\s*$"));
    const QString t = text.trimmed();
    if (t.isEmpty() || t == QLatin1String(".") || !kNumber.match(t).hasMatch()) return std::nullopt;
    if (std::none_of(t.cbegin(), t.cend(), [](QChar c) { return c.isDigit(); })) return std::nullopt;
    QString bare = t;
    bare.remove(QLatin1Char(','));
    return Money::fromLeadingNumber(bare);
}

std::optional<QDate> cellDate(const QVariant& cell) {
    if (!cell.isValid() || cell.isNull()) return std::nullopt;
    if (cell.typeId() == QMetaType::QDate) return cell.toDate();
    if (cell.typeId() == QMetaType::QDateTime) return cell.toDateTime().date();
    if (cell.typeId() == QMetaType::QString) return parseDate(cell.toString());
    return std::nullopt;
}

} // namespace ImportText
