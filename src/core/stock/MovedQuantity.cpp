#include "core/stock/MovedQuantity.h"

#include "core/stock/ClosingStock.h"

#include <QList>
#include <QStringList>

namespace {

// How each kind of line counts its units, and the types of each kind; every
// other type counts its packs x cf and its free goods in base units
// (lineBaseQuantitySql).
struct Counting {
    QStringList types;
    const char* expression;  // over the line, %1
};
const QList<Counting>& countings() {
    static const QList<Counting> table{
        {{QStringLiteral("EX"), QStringLiteral("SH"), QStringLiteral("DG")}, "%1.Qty"},
        {{QStringLiteral("OS"), QStringLiteral("MR"), QStringLiteral("IR"), QStringLiteral("II"), QStringLiteral("ST")},
         "%1.Qty * IFNULL(%1.cf, 1)"},
    };
    return table;
}

}  // namespace

QString MovedQuantity::of(const QString& transType, const QString& d) {
    const QString t = transType.trimmed().toUpper();
    for (const Counting& c : countings())
        if (c.types.contains(t)) return QString::fromLatin1(c.expression).arg(d);
    return lineBaseQuantitySql(d);
}

QString MovedQuantity::sql(const QString& m, const QString& d) {
    QString out = QStringLiteral("CASE");
    for (const Counting& c : countings())
        out += QStringLiteral(" WHEN %1.TransType IN ('%2') THEN %3")
                   .arg(m, c.types.join(QStringLiteral("', '")), QString::fromLatin1(c.expression).arg(d));
    return out + QStringLiteral(" ELSE ") + lineBaseQuantitySql(d) + QStringLiteral(" END");
}
