#include "masters/ProductPickers.h"

#include "core/db/Connection.h"

namespace ProductPickers {

QList<Entry> distributorsOf(Connection& conn, const QString& manfCode) {
    QList<Entry> out;
    for (auto rs = conn.openRecordset(QStringLiteral("SELECT d.DistCode, d.DistName, d.City FROM manudist m "
                                                     "JOIN distributor d ON d.DistCode = m.DistCode "
                                                     "WHERE m.ManfCode = ? ORDER BY d.DistName"),
                                      {manfCode});
         !rs.eof(); rs.moveNext()) {
        QString text = rs.value(1).toString();
        if (!rs.value(2).isNull()) {
            QString city = rs.value(2).toString();
            city.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
            city.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
            text += QLatin1Char('-') + city;
        }
        out.append({rs.value(0).toString(), text});
    }
    return out;
}

QSet<QString> suppliersOf(Connection& conn, const QString& productCode) {
    QSet<QString> out;
    for (auto rs = conn.openRecordset(QStringLiteral("SELECT DistCode FROM productdistributor WHERE pcode = ?"),
                                      {productCode});
         !rs.eof(); rs.moveNext())
        out.insert(rs.value(0).toString());
    return out;
}

QList<Slab> slabs(Connection& conn) {
    QList<Slab> out;
    for (auto rs = conn.openRecordset(
             QStringLiteral("SELECT taxcode, code, name, discrpt FROM slabmaster WHERE taxcode BETWEEN 0 AND 7"));
         !rs.eof(); rs.moveNext())
        out.append({rs.value(0).toInt(), rs.value(1).toString(),
                    rs.value(2).toString() + QStringLiteral(" - ") + rs.value(3).toString()});
    return out;
}

TaxNames taxNames(Connection& conn) {
    TaxNames out;
    for (auto rs = conn.openRecordset(QStringLiteral("SELECT taxcode, taxname, isenabled FROM taxmaster"));
         !rs.eof(); rs.moveNext()) {
        const int code = rs.value(0).toInt();
        if (code >= 0 && code <= 2) out.names[code] = rs.value(1).toString();
        if (rs.value(2).toInt() == 0) out.disabled.insert(code);
    }
    return out;
}

}  // namespace ProductPickers
