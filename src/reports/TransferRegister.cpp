#include "reports/TransferRegister.h"

#include "core/db/Connection.h"
#include "core/db/Recordset.h"
#include "core/numbers/Conversions.h"
#include "core/stock/ClosingStock.h"
#include "reports/ReportCells.h"
#include "reports/ReportFilters.h"

#include <QHash>

namespace TransferRegister {

namespace {

using namespace RegisterRows;
using ReportCells::join;

const char* const kLineAlignments = "1$1$1$1$7$7$7$7";
const char* const kCaptionAlignments = "1$1$1$1$7$7$7";

// The depots' names by code, read once for the sending depots.
QHash<qint16, QString> depotNames(Connection& conn) {
    QHash<qint16, QString> out;
    for (Recordset rs = conn.openRecordset(QStringLiteral("SELECT DCode, DName FROM depot")); !rs.eof(); rs.moveNext())
        out.insert(static_cast<qint16>(rs.value(QStringLiteral("DCode")).toInt()), rs.text(QStringLiteral("DName")));
    return out;
}

// The sending depot's name: empty for no code or a code without a depot row.
QString sendingDepot(const QHash<qint16, QString>& names, const QVariant& fvNo) {
    if (fvNo.isNull() || fvNo.toString().trimmed().isEmpty()) return QString();
    return names.value(toInt16(strictNumberOrThrow(fvNo)));
}

SqlWhere transfers(const QDate& from, const QDate& to) {
    ReportFilters f;
    f.kinds = {QStringLiteral("ST")};
    f.from = from;
    f.to = to;
    SqlWhere w;
    w << f.bills(QStringLiteral("tm"), ReportFilters::Standard);
    return w;
}

BookLayout layout(qint16 reportId, const QString& title, const QDate& from, const QDate& to, const char* captions,
                  const char* widths, const char* alignments, qint16 paperWidth) {
    BookLayout l = frame(reportId, title + QStringLiteral(" between ") + date(from) + QStringLiteral(" and ") + date(to),
                         QString::fromLatin1(captions), QString::fromLatin1(widths), QString::fromLatin1(alignments),
                         paperWidth, 8000);
    l.head.nameAlign = 0;
    l.blankPageHeader = true;
    l.captionSize = 0;
    return l;
}

} // namespace

RegisterReport summary(Connection& conn, const QDate& from, const QDate& to) {
    RegisterReport out;
    BookLayout& l = out.layout;
    l = layout(146, QStringLiteral("Internal Stock Transfer Summary"), from, to,
               "VNo|Date|From Depot|To Depot|Qty|Amount|Remarks", "800|1200|1200|2000|1500|1800|1800",
               "1|1|1|7|7|7|1", 11000);
    l.textWidth = 30;

    const SqlWhere w = transfers(from, to);
    // One row per transfer document, whatever number it shares.
    Recordset rs = conn.openRecordset(
        QStringLiteral("SELECT tm.Code, tm.VNo, tm.TransDate, dp.DName AS Depot, "
                       "SUM(IFNULL(td.Qty, 0) * %1) AS qty, tm.Remarks, IFNULL(tm.Amt, 0) AS Amt, tm.FVNo "
                       "FROM TransactionMaster tm JOIN TransactionDetail td ON td.Code = tm.Code "
                       "JOIN depot dp ON dp.DCode = tm.dcode WHERE 1 = 1")
                .arg(storedPackFactorSql(QStringLiteral("td"))) +
            w.andText() +
            QStringLiteral(" GROUP BY tm.Code, tm.VNo, tm.TransDate, dp.DName, tm.Remarks, tm.Amt, tm.FVNo "
                           "ORDER BY tm.VNo, tm.TransDate, tm.Code"),
        w.values());
    if (rs.isEmpty()) return out;
    const QHash<qint16, QString> names = depotNames(conn);
    Money total;
    for (; !rs.eof(); rs.moveNext()) {
        const Money amt = rs.money(QStringLiteral("Amt"));
        total += amt;
        out.rows << row(join({rs.text(QStringLiteral("VNo")), date(rs.value(QStringLiteral("TransDate")).toDate()),
                              sendingDepot(names, rs.value(QStringLiteral("FVNo"))), rs.text(QStringLiteral("Depot")),
                              formatted(rs.quantity(QStringLiteral("qty"))), amount(amt),
                              rs.text(QStringLiteral("Remarks"))}));
    }
    out.rows << row(QStringLiteral("|||Total||") + amount(total) + QStringLiteral("|"), kBeige, true);
    return out;
}

RegisterReport detail(Connection& conn, const QDate& from, const QDate& to) {
    RegisterReport out;
    BookLayout& l = out.layout;
    l = layout(416, QStringLiteral("Internal Stock Transfer details"), from, to,
               "VNo|Date|Depot|To Depot|Remarks||Bill Amount", "800|1200|2000|1200|1200|1200|1200",
               "1|1|1|1|1|7|7", 12000);

    const SqlWhere w = transfers(from, to);
    Recordset docs = conn.openRecordset(
        QStringLiteral("SELECT tm.Code, tm.VNo, tm.TransDate, dp.DName AS Depot, IFNULL(tm.CashDisc, 0) AS cashdisc, "
                       "IFNULL(tm.Amt, 0) AS Amt, tm.Remarks, tm.FVNo FROM TransactionMaster tm "
                       "JOIN depot dp ON dp.DCode = tm.dcode WHERE 1 = 1") +
            w.andText() + QStringLiteral(" ORDER BY tm.VNo, tm.TransDate, tm.Code"),
        w.values());
    if (docs.isEmpty()) return out;
    const QHash<qint16, QString> names = depotNames(conn);

    // The lines of every transfer listed, in one query.
    struct Line {
        QString text;
        Money amount;
    };
    QHash<int, QList<Line>> lines;
    for (Recordset rs = conn.openRecordset(
             QStringLiteral("SELECT td.Code, td.SlNo, td.CF, td.PCode, p.PName, td.BatchCode, td.Qty, td.Rate "
                            "FROM TransactionMaster tm JOIN depot dp ON dp.DCode = tm.dcode "
                            "JOIN TransactionDetail td ON td.Code = tm.Code JOIN Product p ON p.PCode = td.PCode "
                            "WHERE 1 = 1") +
                 w.andText() + QStringLiteral(" ORDER BY td.Code, td.SlNo"),
             w.values());
         !rs.eof(); rs.moveNext()) {
        // A line kept without a factor counts one base unit a unit, as its stock does.
        const Quantity qty = rs.quantity(QStringLiteral("Qty")), cf = storedPackFactor(rs.value(QStringLiteral("CF")));
        const Money rate = rs.money(QStringLiteral("Rate"));
        const Money amt = rate * qty;
        lines[rs.value(QStringLiteral("Code")).toInt()]
            << Line{join({rs.text(QStringLiteral("SlNo")), rs.text(QStringLiteral("PCode")), rs.text(QStringLiteral("PName")),
                          rs.text(QStringLiteral("BatchCode")), plain(qty * cf),
                          amount(cf.isZero() ? rate : baseRate(rate, cf)), amount(amt)}),
                    amt};
    }

    Money billTotal;
    for (; !docs.eof(); docs.moveNext()) {
        const Money cashDisc = docs.money(QStringLiteral("cashdisc"));
        out.rows << row(join({docs.text(QStringLiteral("VNo")), date(docs.value(QStringLiteral("TransDate")).toDate()),
                              sendingDepot(names, docs.value(QStringLiteral("FVNo"))), docs.text(QStringLiteral("Depot")),
                              docs.text(QStringLiteral("Remarks")), QString(),
                              amount(docs.money(QStringLiteral("Amt")) - cashDisc)}),
                        kKhaki);
        out.rows << row(QStringLiteral("SlNo|Code|Name|Batch|Qty|Rate|Amount"), kKhaki, true,
                        QString::fromLatin1(kCaptionAlignments));
        Money total;
        for (const Line& line : lines.value(docs.value(QStringLiteral("Code")).toInt())) {
            out.rows << row(line.text, 0, false, QString::fromLatin1(kLineAlignments));
            total += line.amount;
        }
        out.rows << row(QStringLiteral("|||||Total|") + amount(total), kBeige, true);
        out.rows << row(QString());
        billTotal += total - cashDisc;
    }
    out.rows << row(QStringLiteral("|||||Bill Total|") + amount(billTotal), kBeige, true);
    return out;
}

} // namespace TransferRegister
