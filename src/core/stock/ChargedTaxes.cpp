#include "core/stock/ChargedTaxes.h"

#include "core/db/Recordset.h"

#include <QStringList>

namespace {

const char* const kColumns[] = {"tax1per", "tax2per", "tax3per", "tax",       "tax2",       "ast",
                                "vat",     "vatamt",  "CESS",    "CESSAMT",   "Discper",    "Discamt",
                                "taxamt",  "cf",      "SalesRate", "SalesRate2", "PTR"};

std::optional<Money> kept(const Recordset& rs, const char* column) {
    const QVariant v = rs.value(QString::fromLatin1(column));
    return v.isNull() ? std::nullopt : std::optional<Money>(Money::fromVariant(v));
}

}  // namespace

QString ChargedTaxes::columns(const QString& alias) {
    QStringList out;
    for (const char* c : kColumns) out << alias + QLatin1Char('.') + QLatin1String(c);
    return out.join(QStringLiteral(", "));
}

ChargedTaxes ChargedTaxes::fromRecord(const Recordset& rs) {
    ChargedTaxes c;
    for (int i = 0; i < 3; ++i) {
        const QVariant per = rs.value(QString::fromLatin1(kColumns[i]));
        if (!per.isNull()) c.taxPercent[i] = Money::fromVariant(per);
    }
    c.tax[0] = rs.money(QStringLiteral("tax"));
    c.tax[1] = rs.money(QStringLiteral("tax2"));
    c.tax[2] = rs.money(QStringLiteral("ast"));
    c.vatPercent = rs.money(QStringLiteral("vat"));
    c.vatAmount = rs.money(QStringLiteral("vatamt"));
    c.cessPercent = rs.money(QStringLiteral("CESS"));
    c.cessAmount = rs.money(QStringLiteral("CESSAMT"));
    c.cessKept = !rs.value(QStringLiteral("CESS")).isNull() || !rs.value(QStringLiteral("CESSAMT")).isNull();
    c.discPercent = rs.money(QStringLiteral("Discper"));
    c.discount = rs.money(QStringLiteral("Discamt"));
    c.total = rs.money(QStringLiteral("taxamt"));
    const QVariant cf = rs.value(QStringLiteral("cf"));
    c.cf = cf.isNull() || cf.toInt() < 1 ? 1 : cf.toInt();
    c.salesRate = kept(rs, "SalesRate");
    c.salesRate2 = kept(rs, "SalesRate2");
    c.ptr = kept(rs, "PTR");
    return c;
}
