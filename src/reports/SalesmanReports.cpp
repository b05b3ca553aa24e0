#include "reports/SalesmanReports.h"

#include "core/db/Connection.h"
#include "core/db/TextRows.h"
#include "core/stock/ClosingStock.h"
#include "reports/GeneralRegisterParts.h"
#include "reports/ReportFilters.h"
#include "reports/RowTemplate.h"
#include "reports/SalesRegisters.h"

namespace SalesmanReports {

namespace {

using namespace RegisterRows;

const QStringList kFields{"word", "name", "date", "vno", "dname", "ledname", "qty", "free", "disc", "amount"};
enum Field { Word, Name, Date, VNo, DName, LedName, Qty, Free, Disc, Amount, FieldCount };

// A report's frame and its rows: the group caption by name and by date, the
// invoice by name and by date, the group's and the grand total.
struct Layout {
    qint16 salesmanId, areaId;
    const char* byName;  // the page heading, %1 the word
    const char* byDate;
    const char* captions;  // %1 the word
    const char* widths;
    const char* alignments;
    qint16 paperWidth;
    const char* nameCaption;
    const char* dateCaption;
    const char* nameRow;
    const char* dateRow;
    const char* total;
    const char* grandTotal;
};

const Layout kDetails{330,
                      97,
                      "%1 wise Report Detailed ",
                      "Datewise %1 Report Detailed ",
                      "VNo|%1|Depot|Party|Quantity|Free|Discount|Amount",
                      "1000|1200|1200|900|1000|1200|1000|1000",
                      "1|1|1|1|7|7|7|7",
                      12000,
                      "word|name||||",
                      "'Date:'|date||||",
                      "vno|date|dname|ledname|qty|free|disc|amount",
                      "vno|name|dname|ledname|qty|free|disc|amount",
                      "|||'Total: '|qty|free|disc|amount",
                      "|||'Grand Total: '|qty|free|disc|amount"};
const Layout kSummary{75,
                      96,
                      "%1 Wise Sales Report Summary ",
                      "Datewise %1 Sales Report Summary ",
                      "Date|Depot|Quantity|Free|Discount|Amount",
                      "1500|1500|1500|1500|1500|1500",
                      "1|1|7|7|7|7",
                      12500,
                      "word|name||||",
                      "'Date:'|date||||",
                      "date|dname|qty|free|disc|amount",
                      "name|dname|qty|free|disc|amount",
                      "|'Total: '|qty|free|disc|amount",
                      "|'Grand Total: '|qty|free|disc|amount"};

// Quantity, free quantity, discount and amount summed.
struct Sums {
    Quantity qty, free;
    Money disc, amount;
};

RegisterReport build(Connection& conn, const Criteria& c, const Layout& l) {
    const bool salesman = c.mode == Mode::Salesman;
    const QString word = c.word();
    RegisterReport out;
    out.layout.reportId = salesman ? l.salesmanId : l.areaId;
    const auto worded = [&word](const char* text) { return QString::fromLatin1(text).replace(QLatin1String("%1"), word); };
    out.layout.title = worded(c.sortByDate ? l.byDate : l.byName) + c.heading;
    out.layout.captions = worded(l.captions);
    out.layout.widths = QString::fromLatin1(l.widths);
    out.layout.alignments = QString::fromLatin1(l.alignments);
    out.layout.paperWidth = l.paperWidth;
    out.layout.paperHeight = 8000;

    // One query: each invoice with its lines summed, its depot, party and
    // salesman (area); their add/less adjustments and round-offs each read
    // once for the period's bills, before them. The invoices are read as the
    // server's text, the amounts cast to text so that the driver never tries
    // them as doubles.
    ReportFilters f = ReportFilters::period({QStringLiteral("SI")}, c.from, c.to);
    (salesman ? f.salesman : f.area) = c.code;
    SqlWhere w;
    w << f.bills(QStringLiteral("tm"), ReportFilters::Standard | ReportFilters::Salesman | ReportFilters::Area);
    const QString name = salesman ? QStringLiteral("s.EmpName") : QStringLiteral("s.AreaName");
    const QString people = salesman ? QStringLiteral(" JOIN employee s ON s.Empid = tm.Repcode")
                                    : QStringLiteral(" JOIN area s ON s.AreaCode = tm.AreaCode");
    const QString order = c.sortByDate ? QStringLiteral(" ORDER BY tm.TransDate, name, tm.VNo")
                                       : QStringLiteral(" ORDER BY name, tm.TransDate, tm.VNo");
    // The lines are summed per invoice before the join, so that the server
    // sums each invoice's lines through its key and no grouping of the whole
    // join is needed.
    enum Column { cCode, cVNo, cDate, cName, cDepot, cParty, cQty, cFree, cDisc, cAddDisc, cAmt };
    const QString sql =
        QStringLiteral("SELECT tm.Code, tm.VNo, tm.TransDate, ") + name +
        QStringLiteral(
            " AS name, dp.DName, l.LedName, CAST(ds.Qty AS CHAR), CAST(ds.FreeQty AS CHAR), "
            "CAST(IFNULL(tm.CashDisc, 0) AS CHAR), CAST(IFNULL(tm.AddDiscount, 0) AS CHAR), CAST(ds.amt AS CHAR) "
            "FROM TransactionMaster tm "
            "JOIN (SELECT d.Code, SUM(%1) AS Qty, SUM(IFNULL(d.FreeQty, 0)) AS FreeQty, "
            "SUM(IFNULL(d.grsamt, 0)) AS amt FROM TransactionDetail d GROUP BY d.Code) ds "
            "ON ds.Code = tm.Code JOIN depot dp ON dp.DCode = tm.dcode "
            "JOIN AccountLedger l ON l.LedCode = tm.LedCodeDr")
            .arg(lineChargedQuantitySql(QStringLiteral("d"))) +
        people + QStringLiteral(" WHERE 1 = 1") + w.andText() + order;
    const QHash<int, Money> adjustments = SalesAdjustments::byBill(conn, f);
    const QHash<int, Money> roundOffs = bookedRoundOffs(conn, f);

    const RowTemplate nameCaption(l.nameCaption, kFields), dateCaption(l.dateCaption, kFields),
        line(c.sortByDate ? l.dateRow : l.nameRow, kFields), total(l.total, kFields), grand(l.grandTotal, kFields);
    QStringList v(FieldCount);
    v[Word] = word + QLatin1Char(':');
    const auto sums = [&v](const Sums& s) {
        v[Qty] = plain(s.qty);
        v[Free] = plain(s.free);
        v[Disc] = amount(s.disc);
        v[Amount] = amount(s.amount);
    };
    Sums group, report;
    Money running;
    QString previous;
    bool firstRow = true;
    eachTextRow(conn, sql, w.values(), [&](const TextRow& r) {
        v[Name] = r.text(cName);
        v[Date] = date(r.date(cDate));
        const QString key = c.sortByDate ? v[Date] : v[Name];
        // A group starts where the key changes; a first key that is empty
        // therefore has no caption.
        if (key != previous) {
            if (!firstRow) {
                sums(group);
                out.rows << row(total.fill(v), kBeige, true);
            }
            out.rows << row((c.sortByDate ? dateCaption : nameCaption).fill(v), kLightBlue, true);
            group = Sums();
        }
        firstRow = false;
        const Quantity qty = GeneralRegister::Parts::quantity(r, cQty),
                       free = GeneralRegister::Parts::quantity(r, cFree);
        const Money disc = r.money(cDisc);
        const int code = r.whole(cCode);
        const Money net = partyTotal(r.money(cAmt), r.money(cAddDisc), adjustments.value(code), roundOffs.value(code));
        running += net;
        group.amount += net;
        v[VNo] = r.text(cVNo);
        v[DName] = r.text(cDepot).trimmed();
        v[LedName] = r.text(cParty).trimmed();
        v[Qty] = plain(qty);
        v[Free] = plain(free);
        v[Disc] = amount(disc);
        v[Amount] = amount(net);
        out.rows << row(line.fill(v));
        for (Sums* s : {&group, &report}) {
            s->qty += qty;
            s->free += free;
            s->disc += disc;
        }
        previous = key;
    });
    if (firstRow) return out;
    sums(group);
    out.rows << row(total.fill(v), kBeige, true);
    report.amount = running;
    sums(report);
    out.rows << row(grand.fill(v), kTan, true);
    return out;
}

} // namespace

RegisterReport salesDetails(Connection& conn, const Criteria& c) { return build(conn, c, kDetails); }

RegisterReport salesSummary(Connection& conn, const Criteria& c) { return build(conn, c, kSummary); }

} // namespace SalesmanReports
