#include "reports/ExpiryAlert.h"

#include "core/db/Connection.h"
#include "core/db/Recordset.h"
#include "core/ui/TextColumns.h"

namespace ExpiryAlert {

QList<Row> rows(Connection& conn, const QDate& today) {
    QList<Row> out;
    for (Recordset rs = conn.openRecordset(
             QStringLiteral("SELECT p.pName, b.batchcode, p.Stock, DATEDIFF(b.expirydate, ?) AS Days FROM ProductBatch b "
                            "JOIN Product p ON p.pCode = b.pcode WHERE b.expirydate BETWEEN ? AND ? "
                            "ORDER BY b.pcode, b.batchcode"),
             {today, today, today.addDays(kDaysAhead)});
         !rs.eof(); rs.moveNext())
        out << Row{rs.text(QStringLiteral("pName")), rs.text(QStringLiteral("batchcode")),
                   rs.quantity(QStringLiteral("Stock")), rs.value(QStringLiteral("Days")).toInt()};
    return out;
}

QByteArray printFile(const QList<QStringList>& rows) {
    const QString rule(64, QLatin1Char('-'));
    const QString end = QStringLiteral("\r\n");
    const auto line = [](const QStringList& cells) {
        return TextColumns::placeFields(
            {{1, cells.value(0)}, {6, cells.value(1)}, {35, cells.value(2)}, {50, cells.value(3)}, {60, cells.value(4)}});
    };
    QString text = rule + end +
                   line({QStringLiteral("SNo"), QStringLiteral("Product"), QStringLiteral("Batch"), QStringLiteral("Qty"),
                         QStringLiteral("Days")}) +
                   end + rule + end;
    for (const QStringList& r : rows) text += line(r) + end;
    text += rule + end;
    return text.toLatin1();
}

}  // namespace ExpiryAlert
