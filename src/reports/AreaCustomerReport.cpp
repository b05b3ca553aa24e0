#include "reports/AreaCustomerReport.h"

#include "core/db/Connection.h"
#include "core/db/Recordset.h"
#include "reports/ReportCells.h"
#include "reports/ReportFilters.h"

namespace AreaCustomerReport {

namespace {

using namespace RegisterRows;
using ReportCells::cell;
using ReportCells::join;

} // namespace

QString heading(const Criteria& c) {
    const QString between = QStringLiteral(" Between ") + date(c.from) + QStringLiteral(" And ") + date(c.to);
    const bool oneMaker = !c.manufacturer.isEmpty();
    if (c.area.isEmpty())
        return oneMaker ? QStringLiteral("Manufacturer '") + c.manufacturerName + QStringLiteral("'") + between
                        : QStringLiteral("All Manufacturers") + between;
    return c.areaName.toUpper() +
           (oneMaker ? QStringLiteral(" Area for The Manufacturer '") + c.manufacturerName + QStringLiteral("'")
                     : QStringLiteral(" Area for All Manufacturers")) +
           between;
}

RegisterReport build(Connection& conn, const Criteria& c) {
    RegisterReport out;
    out.layout =
        frame(99, QStringLiteral("AreaWise Customer Report of ") + heading(c),
              QStringLiteral("Area|Product|Batch|Qty|Free|Amount"),
              QStringLiteral("1500|2000|1700|1700|1700|2000"), QStringLiteral("1|1|1|7|7|7"), 12000, 9000);
    out.layout.textWidth = 60;
    out.layout.titleStyle.size = 8;
    out.layout.captionSize = 0;

    SqlWhere w = ReportFilters::period({QStringLiteral("SI")}, c.from, c.to)
                     .bills(QStringLiteral("tm"), ReportFilters::Standard);
    if (!c.area.isEmpty()) w << SqlCondition{QStringLiteral("tm.AreaCode = ?"), {c.area}};
    if (!c.manufacturer.isEmpty()) w << SqlCondition{QStringLiteral("pr.ManfCode = ?"), {c.manufacturer}};
    Recordset rs = conn.openRecordset(
        QStringLiteral(
            "SELECT am.AreaName, al.LedName, pr.PName, pb.BatchCode, td.Rate, IFNULL(td.cf, 1) AS cf, "
            "SUM(IFNULL(td.Qty, 0)) AS qty, SUM(IFNULL(td.FreeQty, 0)) AS fqty, "
            "SUM(IFNULL(td.Discamt, 0)) AS DiscAmt "
            "FROM TransactionMaster tm JOIN TransactionDetail td ON td.Code = tm.Code "
            "JOIN Product pr ON pr.PCode = td.PCode "
            "JOIN ProductBatch pb ON pb.PCode = td.PCode AND pb.BatchCode = td.BatchCode "
            "JOIN area am ON am.AreaCode = tm.AreaCode JOIN AccountLedger al ON al.LedCode = tm.LedCodeDr "
            "WHERE tm.LedCodeDr <> 'CA'") +
            w.andText() +
            QStringLiteral(" GROUP BY am.AreaName, al.LedName, pr.PName, pb.BatchCode, td.Rate, td.PCode, cf "
                           "ORDER BY am.AreaName, al.LedName, pr.PName, pb.BatchCode, td.Rate, td.PCode, cf"),
        w.values());
    if (rs.isEmpty()) return out;

    const bool areaRows = c.area.isEmpty();
    const auto areaRow = [&](const QString& area) { out.rows << row(cell(area.toUpper()) + QStringLiteral("|||||"), kLightBlue, true); };
    const auto customerRow = [&](const QString& customer) {
        out.rows << row(QStringLiteral("Customer:|") + cell(customer) + QStringLiteral("||||"), 0, true);
    };
    Quantity qtyTotal, freeTotal;
    Money amountTotal;
    const auto totalRow = [&] {
        out.rows << row(QStringLiteral("|Total:||") + plain(qtyTotal) + QStringLiteral("|") + plain(freeTotal) +
                            QStringLiteral("|") + amount(amountTotal),
                        kBeige, true);
        qtyTotal = freeTotal = Quantity();
        amountTotal = Money();
    };

    QString area = rs.text(QStringLiteral("AreaName")), customer = rs.text(QStringLiteral("LedName"));
    out.rows << row(QString());
    if (areaRows) areaRow(area);
    customerRow(customer);
    for (; !rs.eof(); rs.moveNext()) {
        const QString rowArea = rs.text(QStringLiteral("AreaName")), rowCustomer = rs.text(QStringLiteral("LedName"));
        if (areaRows && rowArea != area) {
            totalRow();
            out.rows << row(QString());
            areaRow(rowArea);
            customerRow(rowCustomer);
        } else if (rowCustomer != customer) {
            totalRow();
            customerRow(rowCustomer);
        }
        area = rowArea;
        customer = rowCustomer;
        const Quantity packs = rs.quantity(QStringLiteral("qty"));
        const Quantity base = packs * rs.quantity(QStringLiteral("cf")), free = rs.quantity(QStringLiteral("fqty"));
        // The amount as the company's decimals show it.
        const Money value =
            Money::fromText(fnFormatNumber(rs.money(QStringLiteral("Rate")) * packs - rs.money(QStringLiteral("DiscAmt"))));
        qtyTotal += base;
        freeTotal += free;
        amountTotal += value;
        out.rows << row(QStringLiteral("|") + join({rs.text(QStringLiteral("PName")), rs.text(QStringLiteral("BatchCode")),
                                                    plain(base), plain(free), amount(value)}));
    }
    totalRow();
    return out;
}

} // namespace AreaCustomerReport
