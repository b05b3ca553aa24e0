#include "reports/InventoryAnalysis.h"

#include "core/db/Connection.h"
#include "core/db/Recordset.h"

#include <QLocale>

namespace InventoryAnalysis {

const QStringList& seriesLabels() {
    static const QStringList labels{QStringLiteral("Purchases"), QStringLiteral("SalesReturn"), QStringLiteral("Excess"),
                                    QStringLiteral("Sales"),     QStringLiteral("PurchasesReturn"),
                                    QStringLiteral("Shortage"),  QStringLiteral("Damage")};
    return labels;
}

std::array<Quantity, 7> totals(Connection& conn, const Choice& choice) {
    QString where;
    QVariantList values;
    if (choice.month) {
        where = QStringLiteral("MONTH(InvDate) = ?");
        values << *choice.month;
    } else {
        where = QStringLiteral("InvDate >= ? AND InvDate <= ?");
        values << choice.periodFrom << choice.periodTo;
    }
    if (choice.depot) {
        where += QStringLiteral(" AND dcode = ?");
        values << int(*choice.depot);
    }
    const Recordset rs = conn.openRecordset(
        QStringLiteral("SELECT SUM(Purchase), SUM(SR), SUM(EX), SUM(Sales), SUM(PR), SUM(SH), SUM(DMG) FROM Inventory "
                       "WHERE ") +
            where,
        values);
    std::array<Quantity, 7> out{};
    if (rs.eof()) return out;
    for (int i = 0; i < 7; ++i) out[size_t(i)] = Quantity::fromVariant(rs.value(i));
    return out;
}

QString monthlyHeading(int month) {
    return QStringLiteral("Inventory  Analysis for the month of ") + QLocale(QLocale::English).monthName(month);
}

QString annualHeading(const QDate& periodFrom, const QDate& periodTo) {
    return QStringLiteral("Annual Inventory Analysis for the year ") + QString::number(periodFrom.year()) +
           QStringLiteral(" - ") + QString::number(periodTo.year());
}

}  // namespace InventoryAnalysis
