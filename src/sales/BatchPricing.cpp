#include "sales/BatchPricing.h"

#include "core/db/Connection.h"
#include "core/stock/SinglePack.h"

namespace BatchPricing {

namespace {

QString fixed2(Money m) { return m.toString(2); }

}  // namespace

const QList<RateType>& rateTypes() {
    static const QList<RateType> types = {
        {1, QStringLiteral("SalesRate"), "salesrate"},
        {2, QStringLiteral("SalesRate 2"), "salesrate2"},
        {3, QStringLiteral("MRP"), "MRP"},
        {4, QStringLiteral("PTR"), "PTR"},
    };
    return types;
}

QString rateColumn(const QString& rateType) {
    for (const RateType& t : rateTypes())
        if (rateType.trimmed() == QString::number(t.code)) return QString::fromLatin1(t.column);
    return {};
}

Money perUnit(Money packFigure, int cf, const QString& unit) {
    if (isSinglePack(unit) && cf > 0) return packFigure.dividedHalfAway(Money(cf), 2);
    return packFigure.roundedHalfAway(2);
}

Money BatchRates::rateOf(int rateType) const {
    switch (rateType) {
    case 1: return salesRate;
    case 2: return salesRate2;
    case 3: return mrp;
    case 4: return ptr;
    default: return Money();
    }
}

std::optional<BatchRates> readBatch(Connection& conn, const QString& productCode, const QString& batchCode) {
    Recordset rs = conn.openRecordset(
        QStringLiteral("SELECT salesrate, salesrate2, MRP, PTR, cf, Packing FROM productbatch "
                       "WHERE pcode = ? AND batchcode = ?"),
        {productCode, batchCode});
    if (rs.eof()) return std::nullopt;
    BatchRates b;
    b.salesRate = rs.money(QStringLiteral("salesrate"));
    b.salesRate2 = rs.money(QStringLiteral("salesrate2"));
    b.mrp = rs.money(QStringLiteral("MRP"));
    b.ptr = rs.money(QStringLiteral("PTR"));
    const int cf = rs.value(QStringLiteral("cf")).toInt();
    b.cf = cf == 0 ? 1 : cf;
    const QVariant packing = rs.value(QStringLiteral("Packing"));
    b.packing = packing.isNull() ? QStringLiteral("Single") : packing.toString();
    return b;
}

Money GetBatchRate(Connection& conn, const QString& rateType, const QString& productCode, const QString& batchCode,
                   const QString& unit) {
    bool ok = false;
    const int type = rateType.trimmed().toInt(&ok);
    if (!ok || rateColumn(rateType).isEmpty()) return Money();
    const std::optional<BatchRates> batch = readBatch(conn, productCode, batchCode);
    if (!batch) return Money();
    return perUnit(batch->rateOf(type), batch->cf, unit);
}

QStringList unitsOf(const BatchRates& batch) {
    QStringList units{batch.packing};
    if (batch.cf != 1) units << QStringLiteral("Single");
    return units;
}

QString unitRateText(const QString& rateText, const QString& unit, const BatchRates& batch) {
    const QString u = unit.trimmed().toUpper();
    if (u.isEmpty()) return rateText;
    const std::optional<Money> typed = Money::parse(rateText.trimmed());
    if (!typed) return rateText;
    const QString shown = fixed2(*typed);
    for (const RateType& t : rateTypes()) {
        const Money pack = batch.rateOf(t.code);
        const QString perPack = fixed2(pack);
        const QString perUnit = fixed2(pack.dividedHalfAway(Money(batch.cf), 2));
        if (shown == perPack || shown == perUnit) return isSinglePack(u) ? perUnit : perPack;
    }
    return shown;
}

}  // namespace BatchPricing
