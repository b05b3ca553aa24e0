#include "reports/ProductProfitReport.h"

#include "core/db/Connection.h"
#include "core/db/Recordset.h"
#include "core/stock/ClosingStock.h"
#include "reports/ReportCells.h"
#include "reports/ReportFilters.h"

namespace ProductProfitReport {

namespace {

using namespace RegisterRows;
using ReportCells::cell;
using ReportCells::join;

struct Totals {
    Money cost;
    Quantity qty;
    Money sales;
    Money profit;

    void add(const Totals& t) {
        cost += t.cost;
        qty += t.qty;
        sales += t.sales;
        profit += t.profit;
    }
    QString text(const char* caption) const {
        return QStringLiteral("|") + QLatin1String(caption) + QStringLiteral("| ") + amount(cost) + QStringLiteral("|") +
               plain(qty) + QStringLiteral("|") + amount(sales) + QStringLiteral("|") + amount(profit);
    }
};

} // namespace

RegisterReport build(Connection& conn, const Criteria& c) {
    RegisterReport out;
    BookLayout& l = out.layout;
    l = frame(144, c.title, QStringLiteral("BatchCode|ProductName|Pur.Rate|Qty|Sales Rate|Profit"),
              QStringLiteral("1800|1200|1200|1200|1200|1200"), QStringLiteral("1|1|7|7|7|7"), 12000, 9000);
    l.textWidth = 41;
    l.head.nameAlign = 0;
    l.blankPageHeader = true;

    SqlWhere w = ReportFilters::period({QStringLiteral("SI"), QStringLiteral("CS")}, c.from, c.to)
                     .bills(QStringLiteral("tm"), ReportFilters::Standard);
    if (c.products != Criteria::Products::All)
        w << SqlCondition{c.products == Criteria::Products::One ? QStringLiteral("pr.PCode = ?")
                                                                : QStringLiteral("pr.GpCode = ?"),
                          {c.code}};
    // The purchase figures of the batches sold, from their standing purchase lines.
    Recordset rs = conn.openRecordset(
        QStringLiteral(
            "SELECT pg.GpName, pr.PName, td.PCode, td.BatchCode, %1 AS cf, "
            "SUM(IFNULL(td.Qty, 0) * %1) AS qty, SUM(IFNULL(td.Qty, 0) * td.Rate) AS sales, "
            "IFNULL(pur.amt, 0) AS puramt, IFNULL(pur.units, 0) AS purunits "
            "FROM TransactionMaster tm JOIN TransactionDetail td ON td.Code = tm.Code "
            "JOIN ProductBatch pb ON pb.PCode = td.PCode AND pb.BatchCode = td.BatchCode "
            "JOIN Product pr ON pr.PCode = td.PCode JOIN productgroup pg ON pg.GpCode = pr.GpCode "
            "LEFT JOIN (SELECT d.PCode, d.BatchCode, SUM(IFNULL(d.Qty, 0) * d.Rate) AS amt, "
            "SUM(IFNULL(d.Qty, 0) * %2) AS units FROM TransactionMaster m "
            "JOIN TransactionDetail d ON d.Code = m.Code "
            "WHERE m.TransType = 'PI' AND m.Cancelled = 0 GROUP BY d.PCode, d.BatchCode) pur "
            "ON pur.PCode = td.PCode AND pur.BatchCode = td.BatchCode WHERE 1 = 1")
                .arg(storedPackFactorSql(QStringLiteral("td")), storedPackFactorSql(QStringLiteral("d"))) +
            w.andText() +
            QStringLiteral(" GROUP BY pg.GpName, pr.PName, td.PCode, td.BatchCode, cf, pur.amt, pur.units "
                           "ORDER BY pg.GpName, pr.PName, td.PCode, td.BatchCode, cf"),
        w.values());
    if (rs.isEmpty()) return out;

    QString group;
    bool first = true;
    Totals sub, grand;
    for (; !rs.eof(); rs.moveNext()) {
        const QString rowGroup = rs.text(QStringLiteral("GpName"));
        if (first || rowGroup != group) {
            if (!first) {
                out.rows << row(sub.text("Sub Total"), kBeige, true);
                grand.add(sub);
                sub = Totals();
            }
            first = false;
            group = rowGroup;
            out.rows << row(QString());
            out.rows << row(cell(group) + QStringLiteral("|"), kBeige, true);
        }
        // The purchase rate and the cost per base unit, whatever unit the
        // purchase lines and the sales lines count in (a loose line of a pack
        // batch counts single units).
        const Quantity qty = rs.quantity(QStringLiteral("qty")), purUnits = rs.quantity(QStringLiteral("purunits"));
        const Money sales = rs.money(QStringLiteral("sales")), purAmount = rs.money(QStringLiteral("puramt"));
        const Money baseRate = purUnits.isZero() ? Money() : purAmount / purUnits;
        const Money cost = purUnits.isZero() ? Money() : purAmount * qty / purUnits;
        const Money saleRate = qty.isZero() ? Money() : sales / qty;
        Totals t{cost, qty, sales, sales - cost};
        sub.add(t);
        out.rows << row(join({rs.text(QStringLiteral("BatchCode")), rs.text(QStringLiteral("PName")), amount(baseRate),
                              plain(qty), amount(saleRate), amount(t.profit)}));
    }
    out.rows << row(sub.text("Sub Total"), kBeige, true);
    grand.add(sub);
    out.rows << row(QString());
    out.rows << row(grand.text("Grand Total"), kBeige, true);
    return out;
}

} // namespace ProductProfitReport
