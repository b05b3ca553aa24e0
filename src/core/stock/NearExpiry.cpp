#include "core/stock/NearExpiry.h"

#include "core/numbers/Conversions.h"

NearExpiry::Period NearExpiry::readSetting(const QString& setting) {
    const QString text = setting.trimmed();
    if (text.isEmpty()) return Period{1, Unit::Months};
    const qsizetype dash = text.indexOf(QLatin1Char('-'));
    if (dash < 0) throw ConversionError(QStringLiteral("Invalid procedure call or argument"));
    Period p;
    p.count = toInt32(roundHalfEven(Val(text.left(dash))));
    const QChar unit = text.back();
    p.unit = unit == QLatin1Char('0') ? Unit::Months : unit == QLatin1Char('1') ? Unit::Years : Unit::None;
    return p;
}

std::optional<QDate> NearExpiry::limitDate(const Period& period, const QDate& today) {
    switch (period.unit) {
    case Unit::Months: return today.addMonths(period.count);
    case Unit::Years: return today.addYears(period.count);
    case Unit::None: break;
    }
    return std::nullopt;
}

std::optional<QDate> NearExpiry::limitDate(const QString& setting, const QDate& today) {
    return limitDate(readSetting(setting), today);
}

QString NearExpiry::periodCaption(const QString& setting) {
    if (setting.trimmed().isEmpty()) return QString();
    const Period p = readSetting(setting);
    if (p.unit == Unit::None) return QString();
    return QStringLiteral("Products that will Expire Within ") + QString::number(p.count) +
           (p.unit == Unit::Months ? QStringLiteral(" Months") : QStringLiteral(" Years"));
}
