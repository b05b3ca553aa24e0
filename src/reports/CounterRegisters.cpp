#include "reports/SalesRegisterParts.h"
#include "reports/SalesRegisters.h"

#include "core/db/Connection.h"
#include "core/db/Recordset.h"
#include "reports/ReportCells.h"

namespace SalesRegisters {

namespace {

using namespace SalesRows;

// The counter-sales bills of the criteria: type "CS" whatever the window's
// kinds, the cancelled state, the period and the depot; with a manufacturer
// or distributor picked, only the bills that have a line of such a product.
SqlWhere counterBills(const SalesReportCriteria& c, const QString& bill) {
    ReportFilters f = c.filters;
    f.kinds = QStringList{QStringLiteral("CS")};
    SqlWhere w;
    w << f.bills(bill, ReportFilters::Standard | ReportFilters::Depot) << f.hasLine(bill, true);
    return w;
}

QString taxCaptions(const SalesReportCriteria& c) {
    return ReportCells::cell(c.taxLabel1) + QLatin1Char('|') + ReportCells::cell(c.taxLabel2) + QLatin1Char('|') +
           ReportCells::cell(c.taxLabel3);
}

QString join(std::initializer_list<QString> cells) {
    QString s;
    bool first = true;
    for (const QString& x : cells) {
        if (!first) s += QLatin1Char('|');
        s += x;
        first = false;
    }
    return s;
}

} // namespace

RegisterReport counterBillSummary(Connection& conn, const SalesReportCriteria& c) {
    RegisterReport out;
    if (c.taxApplicable)
        out.layout = frame(c, 31, QStringLiteral("VNo.|Date|Depot|") + taxCaptions(c) + QStringLiteral("|Discount|VAT|Amount"),
                           QStringLiteral("1500|1500|1500|1500|1500|1500|1500|1500|1700"),
                           QStringLiteral("1|1|1|7|7|7|7|7|7"), 12000, 8000, 60);
    else
        out.layout = frame(c, 306, QStringLiteral("VNo.|Date|Depot|Amount"), QStringLiteral("1500|1500|1500|1700"),
                           QStringLiteral("1|1|1|7"), 12000, 8000, 60);
    // One row per bill; its tax, discount and VAT cells are the sums of its
    // lines that meet the product criteria (the VAT amounts, as the day
    // register sums them: the line's vat column is its rate).
    const SqlWhere w = counterBills(c, QStringLiteral("Bus"));
    const SqlCondition lines = c.filters.productIs(QStringLiteral("p"));
    const QString sql =
        QStringLiteral("SELECT Bus.TransType, Bus.VNo, Bus.TransDate, Bus.Amt, dep.DName AS dname, "
                       "SUM(IFNULL(d.tax, 0)) AS t1, SUM(IFNULL(d.tax2, 0)) AS t2, SUM(IFNULL(d.ast, 0)) AS t3, "
                       "SUM(IFNULL(d.Discamt, 0)) AS disc, SUM(IFNULL(d.vatamt, 0)) AS vat "
                       "FROM TransactionMaster Bus JOIN depot dep ON dep.DCode = Bus.dcode "
                       "LEFT JOIN (TransactionDetail d JOIN Product p ON p.pCode = d.PCode") +
        (lines.isEmpty() ? QString() : QStringLiteral(" AND ") + lines.text) +
        QStringLiteral(") ON d.Code = Bus.Code WHERE 1 = 1") + w.andText() +
        QStringLiteral(" GROUP BY Bus.Code ORDER BY Bus.TransDate, Bus.VNo");
    Recordset rs = conn.openRecordset(sql, lines.values + w.values());
    if (rs.isEmpty()) return out;
    Money t1, t2, t3, disc, vat, amt;
    for (; !rs.eof(); rs.moveNext()) {
        const Money a = rs.money(QStringLiteral("Amt"));
        const QString head = join({label(rs.text(QStringLiteral("TransType")), rs.value(QStringLiteral("VNo"))),
                                   date(rs.value(QStringLiteral("TransDate")).toDate()),
                                   ReportCells::cell(stored(rs.value(QStringLiteral("dname"))).trimmed())});
        amt += a;
        if (!c.taxApplicable) {
            out.rows << row(head + QLatin1Char('|') + amount(a));
            continue;
        }
        const Money x1 = rs.money(QStringLiteral("t1")), x2 = rs.money(QStringLiteral("t2")),
                    x3 = rs.money(QStringLiteral("t3")), xd = rs.money(QStringLiteral("disc")),
                    xv = rs.money(QStringLiteral("vat"));
        t1 += x1;
        t2 += x2;
        t3 += x3;
        disc += xd;
        vat += xv;
        out.rows << row(join({head, amount(x1), amount(x2), amount(x3), amount(xd), amount(xv), amount(a)}));
    }
    if (c.taxApplicable)
        out.rows << row(join({QString(), QString(), QStringLiteral("Total:"), amount(t1), amount(t2), amount(t3),
                              amount(disc), amount(vat), amount(amt)}),
                        kBeige, true, QString(), 7);
    else
        out.rows << row(join({QString(), QStringLiteral("Total:"), QString(), amount(amt)}), kBeige, true, QString(), 7);
    return out;
}

RegisterReport counterDaySummaryTax(Connection& conn, const SalesReportCriteria& c) {
    RegisterReport out;
    out.layout = frame(c, 244, QStringLiteral("Date|Depot|") + taxCaptions(c) + QStringLiteral("|Discount|VAT|Amount"),
                       QStringLiteral("1500|1500|1500|1500|1500|1500|1500|1700"), QStringLiteral("1|1|7|7|7|7|7|7"),
                       12000, 8000);
    // Each bill once with the sums of its lines that meet the product
    // criteria (a bill without such a line adds nothing), then per date and depot.
    const SqlWhere w = counterBills(c, QStringLiteral("Bus"));
    const SqlCondition lines = c.filters.productIs(QStringLiteral("p"));
    SqlWhere all;
    all << w << lines;
    const QString sql =
        QStringLiteral("SELECT b.TransDate, b.dname, SUM(b.t1) AS t1, SUM(b.t2) AS t2, SUM(b.t3) AS t3, "
                       "SUM(b.disc) AS disc, SUM(b.vat) AS vat, SUM(b.Amt) AS amt FROM ("
                       "SELECT Bus.Code, Bus.TransDate, dep.DName AS dname, Bus.Amt, SUM(IFNULL(d.tax, 0)) AS t1, "
                       "SUM(IFNULL(d.tax2, 0)) AS t2, SUM(IFNULL(d.ast, 0)) AS t3, SUM(IFNULL(d.Discamt, 0)) AS disc, "
                       "SUM(IFNULL(d.vatamt, 0)) AS vat FROM TransactionDetail d "
                       "JOIN TransactionMaster Bus ON Bus.Code = d.Code JOIN Product p ON p.pCode = d.PCode "
                       "JOIN depot dep ON dep.DCode = Bus.dcode WHERE 1 = 1") +
        all.andText() +
        QStringLiteral(" GROUP BY Bus.Code) b GROUP BY b.TransDate, b.dname ORDER BY b.TransDate, b.dname");
    Recordset rs = conn.openRecordset(sql, all.values());
    if (rs.isEmpty()) return out;
    Money t1, t2, t3, disc, vat, amt;
    for (; !rs.eof(); rs.moveNext()) {
        const Money x1 = rs.money(QStringLiteral("t1")), x2 = rs.money(QStringLiteral("t2")),
                    x3 = rs.money(QStringLiteral("t3")), xd = rs.money(QStringLiteral("disc")),
                    xv = rs.money(QStringLiteral("vat")), xa = rs.money(QStringLiteral("amt"));
        t1 += x1;
        t2 += x2;
        t3 += x3;
        disc += xd;
        vat += xv;
        amt += xa;
        out.rows << row(join({date(rs.value(QStringLiteral("TransDate")).toDate()),
                              ReportCells::cell(stored(rs.value(QStringLiteral("dname"))).trimmed()), amount(x1),
                              amount(x2), amount(x3), amount(xd), amount(xv), amount(xa)}));
    }
    out.rows << row(join({QString(), QStringLiteral("Total:"), amount(t1), amount(t2), amount(t3), amount(disc),
                          amount(vat), amount(amt)}),
                    kBeige, true, QString(), 7);
    return out;
}

RegisterReport counterDaySummary(Connection& conn, const SalesReportCriteria& c) {
    RegisterReport out;
    out.layout = frame(c, 305, QStringLiteral("Date|Depot|Amount"), QStringLiteral("1200|1500|1700"),
                       QStringLiteral("1|1|7"), 12000, 8000, 60);
    // The bills' own amounts per date and depot; the product criteria keep
    // the bills that have a line of such a product.
    const SqlWhere w = counterBills(c, QStringLiteral("bi"));
    const QString sql = QStringLiteral("SELECT bi.TransDate, dep.DName AS dname, SUM(bi.Amt) AS TotSale "
                                       "FROM TransactionMaster bi JOIN depot dep ON dep.DCode = bi.dcode WHERE 1 = 1") +
                        w.andText() + QStringLiteral(" GROUP BY bi.TransDate, dep.DName ORDER BY bi.TransDate, dep.DName");
    Recordset rs = conn.openRecordset(sql, w.values());
    if (rs.isEmpty()) return out;
    Money total;
    for (; !rs.eof(); rs.moveNext()) {
        const Money sale = rs.money(QStringLiteral("TotSale"));
        total += sale;
        out.rows << row(join({date(rs.value(QStringLiteral("TransDate")).toDate()),
                              ReportCells::cell(stored(rs.value(QStringLiteral("dname"))).trimmed()), amount(sale)}));
    }
    out.rows << row(QStringLiteral("|Total:|") + amount(total), kBeige, true, QString(), 7);
    return out;
}

} // namespace SalesRegisters
