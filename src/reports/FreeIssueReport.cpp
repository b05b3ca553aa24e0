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
    BookLayout& l = out.layout;
    l.reportId = 95;
    l.textWidth = 200;
    l.title = QStringLiteral("Free Issue report of ") + heading(c);
    l.captions = QStringLiteral("Party|Manufacturer|Date|VNo|Product|Qty|FreeQty|Value");
    l.widths = QStringLiteral("1500|2000|1500|1000|2000|800|800|1500");
    l.alignments = QStringLiteral("1|1|1|7|1|7|7|7");
    l.paperWidth = 12500;
    l.paperHeight = 9000;

    ReportFilters f;
    f.kinds = {QStringLiteral("SI")};
    f.from = c.from;
    f.to = c.to;
    SqlWhere w;
    w << f.bills(QStringLiteral("tm"), ReportFilters::Standard);
    QString extra;
    QVariantList values = w.values();
    if (!c.party.isEmpty()) {
        extra += QStringLiteral(" AND al.LedCode = ?");
        values << c.party;
    }
    const bool oneMaker = c.manufacturers && !c.manufacturer.isEmpty();
    if (oneMaker) {
        extra += QStringLiteral(" AND pr.ManfCode = ?");
        values << c.manufacturer;
    }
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
            QStringLiteral("FROM TransactionMaster tm JOIN AccountLedger al ON al.LedCode = tm.LedCodeDr "
                           "JOIN TransactionDetail td ON td.Code = tm.Code JOIN Product pr ON pr.PCode = td.PCode "
                           "JOIN ProductBatch pb ON pb.PCode = td.PCode AND pb.BatchCode = td.BatchCode "
                           "LEFT JOIN manufacturer ma ON ma.ManfCode = pr.ManfCode "
                           "WHERE td.FreeQty <> 0") +
            w.andText() + extra +
            QStringLiteral(" GROUP BY al.LedName, tm.Code, tm.TransDate, tm.VNo, pr.PName, manfname, pb.PurRate, cf "
                           "ORDER BY al.LedName, tm.TransDate, tm.VNo, tm.Code, pr.PName, manfname, pb.PurRate, cf"),
        values);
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
