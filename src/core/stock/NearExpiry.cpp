#include "core/stock/NearExpiry.h"

#include "core/db/Connection.h"
#include "core/db/Recordset.h"
#include "core/numbers/Conversions.h"
#include "core/numbers/Money.h"
#include "core/state/ProgramState.h"
#include "core/stock/StockRows.h"
#include "platform/Clock.h"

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

NearExpiry::Rule NearExpiry::ruleOn(const QString& setting, const QDate& today) {
    return Rule{today, limitDate(setting, today)};
}

NearExpiry::Rule NearExpiry::currentRule() { return ruleOn(gShortExpiring, Clock::today()); }

QString NearExpiry::batchCondition(const QString& batchAlias) { return batchAlias + QStringLiteral(".expirydate <= ?"); }

bool NearExpiry::isBanned(const QVariant& status) {
    if (status.isNull()) return false;
    const QString text = status.toString().trimmed();
    return !text.isEmpty() && text != QLatin1String("1");
}

QString BatchStatusText(const QDate& expiry, const QVariant& status, const NearExpiry::Rule& rule) {
    QString text;
    if (expiry.isValid()) {
        if (expiry < rule.today) text = QStringLiteral("Expired");
        else if (rule.limit && expiry < *rule.limit) text = QStringLiteral("Near Expiry");
    }
    if (NearExpiry::isBanned(status)) text += QStringLiteral("Banned");
    return text;
}

QString GiveNearExpiryStock(Connection& conn, const QString& productCode, const QString& batchCode,
                            const NearExpiry::Rule& rule) {
    if (!rule.limit) return QString();
    QString sql = QStringLiteral("SELECT COUNT(*) AS Batches, SUM(COALESCE(s.Stock, 0)) AS Stock FROM ProductBatch b "
                                 "JOIN Product p ON p.pCode = b.pcode "
                                 "LEFT JOIN (SELECT i.BatchCode, SUM(%1) AS Stock FROM Inventory i "
                                 "WHERE i.PCode = ? AND i.InvDate <= ? GROUP BY i.BatchCode) s "
                                 "ON s.BatchCode = b.batchcode WHERE b.pcode = ? AND ")
                      .arg(StockRows::balanceTerm(QStringLiteral("i"))) +
                  NearExpiry::batchCondition(QStringLiteral("b"));
    QVariantList values{productCode, rule.today, productCode, *rule.limit};
    if (!batchCode.isEmpty()) {
        sql += QStringLiteral(" AND b.batchcode = ?");
        values << batchCode;
    }
    const Recordset rs = conn.openRecordset(sql, values);
    if (rs.eof() || rs.value(QStringLiteral("Batches")).toLongLong() == 0) return QString();
    return rs.quantity(QStringLiteral("Stock")).toString();
}
