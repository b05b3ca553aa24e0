#include "reports/DeliveryNoteReport.h"

#include "core/db/Connection.h"
#include "core/db/Recordset.h"
#include "core/stock/ClosingStock.h"
#include "reports/ReportCells.h"
#include "reports/ReportColours.h"
#include "reports/ReportFilters.h"

#include <QHash>

namespace DeliveryNoteReport {

namespace {

using namespace RegisterRows;
using ReportCells::join;

using ReportColours::kWhite;
const char* const kItemAlignments = "7$1$1$1$7$7$7";

} // namespace

RegisterReport build(Connection& conn, const QString& partyLedger, const QDate& from, const QDate& to) {
    RegisterReport out;
    out.layout = frame(12, QStringLiteral("Delivery Note report between ") + date(from) + QStringLiteral(" and ") + date(to),
                       QStringLiteral("VNo|Date|Depot|Remarks|Ref No|Cash Disc.|Bill Amt"),
                       QStringLiteral("800|1200|1200|2500|1500|1300|1300"), QStringLiteral("7|7|1|1|1|7|7"), 11500, 8000);
    BookLayout& l = out.layout;
    l.textWidth = 65;
    l.head.nameAlign = 0;
    l.head.addressAlign = 0;
    l.blankPageHeader = true;

    ReportFilters f = ReportFilters::period({QStringLiteral("DN")}, from, to);
    f.party = ReportFilters::PartyChoice::Ledger;
    f.partyLedger = partyLedger;
    SqlWhere w;
    w << f.bills(QStringLiteral("tm"), ReportFilters::Standard | ReportFilters::Party);
    Recordset notes = conn.openRecordset(
        QStringLiteral("SELECT tm.Code, tm.VNo, tm.TransDate, dp.DName, IFNULL(tm.CashDisc, 0) AS cashdisc, "
                       "IFNULL(tm.Amt, 0) AS Amt, tm.Remarks, tm.FVNo FROM TransactionMaster tm "
                       "JOIN depot dp ON dp.DCode = tm.dcode WHERE 1 = 1") +
            w.andText() + QStringLiteral(" ORDER BY tm.VNo, tm.TransDate"),
        w.values());
    if (notes.isEmpty()) return out;

    // The items of every note listed, in one query.
    struct Item {
        QString text;
        Money amount;
    };
    QHash<int, QList<Item>> items;
    for (Recordset rs = conn.openRecordset(
             QStringLiteral("SELECT d.Code, d.SlNo, d.PCode, p.PName, d.BatchCode, d.Qty, d.cf, d.Rate FROM "
                            "TransactionMaster tm JOIN depot dp ON dp.DCode = tm.dcode JOIN TransactionDetail d ON "
                            "d.Code = tm.Code JOIN Product p ON p.PCode = d.PCode WHERE 1 = 1") +
                 w.andText() + QStringLiteral(" ORDER BY d.Code, d.SlNo"),
             w.values());
         !rs.eof(); rs.moveNext()) {
        // A line kept without a factor counts one base unit a unit, as its stock does.
        const Quantity qty = rs.quantity(QStringLiteral("Qty")), cf = storedPackFactor(rs.value(QStringLiteral("cf")));
        const Money rate = rs.money(QStringLiteral("Rate"));
        const Money amt = rate * qty;
        items[rs.value(QStringLiteral("Code")).toInt()]
            << Item{join({rs.text(QStringLiteral("SlNo")), rs.text(QStringLiteral("PCode")), rs.text(QStringLiteral("PName")),
                          rs.text(QStringLiteral("BatchCode")), plain(qty * cf),
                          amount(baseRate(rate, cf)), amount(amt)}),
                    amt};
    }

    const QString header = QStringLiteral("SlNo|Code|Name|Batch|Qty|Rate|Amount");
    for (; !notes.eof(); notes.moveNext()) {
        out.rows << row(QString());
        const Money cashDisc = notes.money(QStringLiteral("cashdisc"));
        BookRow note = row(join({notes.text(QStringLiteral("VNo")), date(notes.value(QStringLiteral("TransDate")).toDate()),
                                 notes.text(QStringLiteral("DName")), notes.text(QStringLiteral("Remarks")),
                                 stored(notes.value(QStringLiteral("FVNo"))), cashDisc.toString(),
                                 (notes.money(QStringLiteral("Amt")) - cashDisc).toString()}),
                           kWhite, true);
        out.rows << note;
        out.rows << row(header, kLightBlue, true, QString::fromLatin1(kItemAlignments));
        Money total;
        for (const Item& item : items.value(notes.value(QStringLiteral("Code")).toInt())) {
            out.rows << row(item.text, kWhite, false, QString::fromLatin1(kItemAlignments));
            total += item.amount;
        }
        out.rows << row(QStringLiteral("|||Total|||") + amount(total), kBeige, true);
    }
    return out;
}

} // namespace DeliveryNoteReport
