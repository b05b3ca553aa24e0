#include "reports/FreeIssueReport.h"

#include "core/db/Connection.h"
#include "core/db/Recordset.h"
#include "core/stock/ClosingStock.h"
#include "reports/ReportCells.h"
#include "reports/ReportFilters.h"

namespace FreeIssueReport {

namespace {

using namespace RegisterRows;
using ReportCells::cell;
using ReportCells::join;

} // namespace

QString heading(const Criteria& c) {
    const QString between = QStringLiteral("' between ") + date(c.from) + QStringLiteral(" and ") + date(c.to);
    const bool oneMaker = c.manufacturers && !c.manufacturer.isEmpty();
    const bool oneParty = !c.party.isEmpty();
    const QString party = c.partyName.toUpper();
    if (oneMaker) {
        if (!oneParty) return QStringLiteral("All Parties and The Manufacturer '") + c.manufacturerName + between;
        return QStringLiteral("Party '") + party +
               (c.partyIndex == 1 ? QStringLiteral("' and Manufacturer '") : QStringLiteral("' and  Manufacturer '")) +
               c.manufacturerName + between;
    }
    if (!oneParty) return QStringLiteral("All Parties between ") + date(c.from) + QStringLiteral(" and ") + date(c.to);
    return (!c.manufacturers && c.partyIndex == 1 ? QStringLiteral("Party  '") : QStringLiteral("Party '")) + party +
           between;
}

RegisterReport build(Connection& conn, const Criteria& c) {
    RegisterReport out;
    out.layout = frame(95, QStringLiteral("Free Issue report of ") + heading(c),
                       QStringLiteral("Party|Manufacturer|Date|VNo|Product|Qty|FreeQty|Value"),
                       QStringLiteral("1500|2000|1500|1000|2000|800|800|1500"),
                       QStringLiteral("1|1|1|7|1|7|7|7"), 12500, 9000);
    out.layout.textWidth = 200;
    out.layout.captionSize = 0;

    SqlWhere w = ReportFilters::period({QStringLiteral("SI")}, c.from, c.to)
                     .bills(QStringLiteral("tm"), ReportFilters::Standard);
    if (!c.party.isEmpty()) w << SqlCondition{QStringLiteral("al.LedCode = ?"), {c.party}};
    if (c.manufacturers && !c.manufacturer.isEmpty())
        w << SqlCondition{QStringLiteral("pr.ManfCode = ?"), {c.manufacturer}};
    // The charged and the free quantities in base units, as the lines moved
    // them (packs and loose units of one batch add up). The batch's purchase
    // rate is per pack: the value takes the rate per base unit of the batch's
    // pack, whatever unit the line sold in (a loose line of a pack batch too).
    Recordset rs = conn.openRecordset(
        QStringLiteral("SELECT al.LedName, tm.TransDate, tm.VNo, pr.PName, ") +
            (c.manufacturers ? QStringLiteral("IFNULL(ma.ManfName, '')") : QStringLiteral("''")) +
            QStringLiteral(" AS manfname, pb.PurRate, IFNULL(pb.cf, 1) AS cf, SUM(IFNULL(%1, 0)) AS Qty, "
                           "SUM(IFNULL(td.FreeQty, 0)) AS fqty ")
                .arg(lineChargedQuantitySql(QStringLiteral("td"))) +
            QStringLiteral(
                "FROM TransactionMaster tm JOIN AccountLedger al ON al.LedCode = tm.LedCodeDr "
                "JOIN TransactionDetail td ON td.Code = tm.Code JOIN Product pr ON pr.PCode = td.PCode "
                "JOIN ProductBatch pb ON pb.PCode = td.PCode AND pb.BatchCode = td.BatchCode "
                "LEFT JOIN manufacturer ma ON ma.ManfCode = pr.ManfCode "
                "WHERE td.FreeQty <> 0") +
            w.andText() +
            QStringLiteral(
                " GROUP BY al.LedName, tm.Code, tm.TransDate, tm.VNo, pr.PName, manfname, pb.PurRate, cf "
                "ORDER BY al.LedName, tm.TransDate, tm.VNo, tm.Code, pr.PName, manfname, pb.PurRate, cf"),
        w.values());
    if (rs.isEmpty()) return out;

    const bool oneParty = !c.party.isEmpty();
    if (oneParty) out.rows << row(cell(rs.text(QStringLiteral("LedName"))) + QStringLiteral("||||||"), 0, true);
    Quantity qtyTotal, freeTotal;
    Money valueTotal;
    for (; !rs.eof(); rs.moveNext()) {
        const Quantity qty = rs.quantity(QStringLiteral("Qty")), free = rs.quantity(QStringLiteral("fqty"));
        Quantity cf = rs.quantity(QStringLiteral("cf"));
        if (cf.isZero()) cf = Quantity::fromUnits(1);
        const Money value = rs.money(QStringLiteral("PurRate")) * free / cf;
        qtyTotal += qty;
        freeTotal += free;
        valueTotal += value;
        out.rows << row(join({oneParty ? QString() : rs.text(QStringLiteral("LedName")), rs.text(QStringLiteral("manfname")),
                              date(rs.value(QStringLiteral("TransDate")).toDate()), rs.text(QStringLiteral("VNo")),
                              rs.text(QStringLiteral("PName")), plain(qty), plain(free), amount(value)}));
    }
    out.rows << row(QStringLiteral("Total:|||||") + plain(qtyTotal) + QStringLiteral("|") + plain(freeTotal) +
                        QStringLiteral("|") + amount(valueTotal),
                    kBeige, true);
    return out;
}

} // namespace FreeIssueReport
