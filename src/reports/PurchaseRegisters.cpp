#include "reports/PurchaseRegisters.h"

#include "core/books/PurchaseDocNumbers.h"
#include "core/db/Connection.h"
#include "core/db/Recordset.h"
#include "core/state/ProgramState.h"
#include "core/state/TaxSwitches.h"
#include "core/stock/ClosingStock.h"
#include "reports/ReportCells.h"

#include <QDate>
#include <QVariant>

#include <utility>

void PurchaseReportCriteria::takeCompanySwitches() {
    const TaxSwitches company = TaxSwitches::current();
    taxApplicable = company.taxApplicable;
    roundOff = gRoundOff;
    taxLabel1 = company.taxName[0];
    taxLabel2 = company.taxName[1];
    taxLabel3 = company.taxName[2];
}

namespace {

using namespace RegisterRows;

// The registers' layouts: report id, column captions, widths and alignments,
// paper width, print width. In the texts, {due} is the due days' caption
// ("DueDays"; none on returns) and {dueWidth} its width (900; 10 on returns),
// {tax1} to {tax3} the company's tax names.
struct LayoutRow {
    qint16 id;
    const char* captions;
    const char* widths;
    const char* alignments;
    qint16 paperWidth;
    qint16 textWidth;
};

const LayoutRow kLayouts[] = {
    {311, "Date|Depot|NetTotal|Discount|Billwise Discount|Total Tax|AdjAmount|Round Off|GrandAmount",
     "1400|2000|1500|1500|1500|1500|1500|1500|1500", "1|1|7|7|7|7|7|7|7", 12000, 0},
    {319,
     "VNo|Date|MRNo|Depot|Purchase Account|Party|{due}|GrossAmt|Discount|Tax|Vat|Cess|Adj Amt|BillTot|Rnd-Off|Remarks|"
     "RefNo|Party`s VNO:",
     "1200|1100|1000|1500|1500|1500|{dueWidth}|1100|1100|1200|1500|1500|1500|1500|1200|2000|900|1500",
     "1|1|1|1|1|7|7|1|7|7|7|7|7|7|7|1|1|1", 18000, 60},
    {111, "VNo|Date|MRNo|Depot|{due}|GrossAmt|Discount|Tax|vat|Cess|Adj Amt|BillTot|Rnd-Off|Remarks|RefNo",
     "1200|1100|1000|1500|{dueWidth}|1100|1100|1200|1200|1200|1500|1500|1500|2000|900",
     "1|1|1|1|7|7|7|7|7|7|7|7|7|1|1", 18000, 60},
    {27, "VNo|Date|MR No|Depot|Party|{due}|Purchase Account|Bill Discount|Adj Amt|BillTot|Remarks|RefNo|",
     "1200|1500|1000|1500|1500|1000|1500|1000|1500|2000|900|900|900", "7|1|1|1|1|7|1|7|7|7|1|1|1", 18000, 0},
    {65, "VNo|Date|MR No|Depot|Add Discount|Adj Amt|BillTot|Remarks|RefNo|||",
     "2000|1500|1000|1500|1500|1000|1000|2000|1000|1000|1000|1000", "7|1|1|1|7|7|7|7|7|7|7|7", 18000, 0},
    {112, "VNo|Date|Depot|Batch|Rate|Quantity|Free|Cf|Value|Discount|{tax1}|{tax2}|{tax3}|Vat|Cess|Amount|RefNo",
     "1200|1800|1000|1000|1000|1000|800|800|1000|800|800|800|800|800|900|900|900",
     "1|1|1|1|7|7|7|7|7|7|7|7|7|7|7|7|7", 15000, 0},
    {320, "VNo|Date|Depot|Batch|Rate|Quantity|Free|Discount|Amount|RefNo",
     "1200|1800|1000|1000|1000|1000|1000|1000|1000|900", "1|1|1|1|7|7|7|7|7|7", 15000, 0},
};

BookLayout frame(const PurchaseReportCriteria& c, qint16 reportId) {
    const auto fill = [&c](const char* text) {
        QString t = QString::fromLatin1(text);
        t.replace(QLatin1String("{dueWidth}"), c.returns ? QStringLiteral("10") : QStringLiteral("900"));
        t.replace(QLatin1String("{due}"), c.returns ? QString() : QStringLiteral("DueDays"));
        t.replace(QLatin1String("{tax1}"), ReportCells::cell(c.taxLabel1));
        t.replace(QLatin1String("{tax2}"), ReportCells::cell(c.taxLabel2));
        t.replace(QLatin1String("{tax3}"), ReportCells::cell(c.taxLabel3));
        return t;
    };
    BookLayout l;
    for (const LayoutRow& r : kLayouts)
        if (r.id == reportId) {
            l.reportId = r.id;
            l.captions = fill(r.captions);
            l.widths = fill(r.widths);
            l.alignments = fill(r.alignments);
            l.paperWidth = r.paperWidth;
            l.textWidth = r.textWidth;
        }
    l.title = c.heading;
    l.paperHeight = 8000;
    return l;
}

// "PI - 12" of the row's bill.
QString label(const Recordset& rs) {
    return RegisterRows::label(rs.text(QStringLiteral("TransType")), rs.value(QStringLiteral("VNo")));
}
QString date(const QVariant& v) { return RegisterRows::date(v.toDate()); }
// A stored text as it stands, null as empty, kept inside its cell.
QString storedText(const Recordset& rs, const char* column) {
    return ReportCells::cell(stored(rs.value(QLatin1String(column))));
}
// The bill's receipt and party's voucher numbers.
PurchaseDocNumbers docNumbers(const Recordset& rs) {
    return purchaseDocNumbers(rs.text(QStringLiteral("TransType")), rs.value(QStringLiteral("RegNo")),
                              rs.value(QStringLiteral("FVNo")));
}
QString join(const QStringList& cells) {
    return cells.join(QLatin1Char('|'));
}

// The bill conditions of the criteria for a query's bill alias.
SqlWhere billConditions(const PurchaseReportCriteria& c, const QString& bill) {
    return c.filters.bills(bill, ReportFilters::AllBill);
}

// The party side of a bill: the supplier is the credit ledger of a purchase and
// the debit ledger of a return.
QString partySide(const PurchaseReportCriteria& c, const QString& bill) {
    return bill + (c.returns ? QStringLiteral(".LedCodeDr") : QStringLiteral(".LedCodeCr"));
}

} // namespace

namespace PurchaseAdjustments {

QString amountSql(const QString& line) {
    return QStringLiteral("CASE WHEN %1.CrAmt IS NULL THEN %1.DbAmt ELSE -%1.CrAmt END").arg(line);
}

Money PurAdjAmt(Connection& conn, const QString& type, qint32 vno, const QString& ledger) {
    const Money net = Money::fromVariant(
        conn.scalar(QStringLiteral("SELECT SUM(") + amountSql(QStringLiteral("g")) +
                        QStringLiteral(") FROM GeneralLedger g JOIN AccountLedger l ON l.LedCode = g.LedCode "
                                       "WHERE g.LedCode <> ? AND g.VNo = ? AND g.VType = ? AND g.blnAdjust <> 0"),
                    {ledger, vno, type}));
    return type == QLatin1String("PR") ? -net : net;
}

QHash<int, BillSums> byBill(Connection& conn, const ReportFilters& filters, LeftOut leftOut, bool returns) {
    const QString own = leftOut == LeftOut::DebitLedger ? QStringLiteral("am.LedCodeDr") : QStringLiteral("am.LedCodeCr");
    const SqlWhere w = filters.bills(QStringLiteral("am"), ReportFilters::AllBill);
    const QString sql =
        QStringLiteral("SELECT am.Code, SUM(CASE WHEN ag.blnAdjust <> 0 AND ag.LedCode <> ") + own +
        QStringLiteral(" AND al.LedCode IS NOT NULL THEN ") + amountSql(QStringLiteral("ag")) +
        QStringLiteral(" END) AS AdjAmt, SUM(CASE WHEN ag.LedCode = 'RO' THEN IFNULL(ag.CrAmt, 0) - "
                       "IFNULL(ag.DbAmt, 0) END) AS RoundOff "
                       "FROM TransactionMaster am JOIN GeneralLedger ag ON ag.VType = am.TransType AND ag.VNo = am.VNo "
                       "LEFT JOIN AccountLedger al ON al.LedCode = ag.LedCode "
                       "WHERE (ag.blnAdjust <> 0 OR ag.LedCode = 'RO')") +
        w.andText() + QStringLiteral(" GROUP BY am.Code");
    QHash<int, BillSums> out;
    for (Recordset rs = conn.openRecordset(sql, w.values()); !rs.eof(); rs.moveNext()) {
        const Money adj = rs.money(QStringLiteral("AdjAmt"));
        out.insert(rs.value(0).toInt(), {returns ? -adj : adj, rs.money(QStringLiteral("RoundOff"))});
    }
    return out;
}

} // namespace PurchaseAdjustments

namespace PurchaseRegisters {

using PurchaseAdjustments::BillSums;
using PurchaseAdjustments::LeftOut;

// ---- day-wise summary --------------------------------------------------------------------

RegisterReport daySummary(Connection& conn, const PurchaseReportCriteria& c) {
    RegisterReport out;
    out.layout = frame(c, 311);
    const SqlWhere w = billConditions(c, QStringLiteral("bi"));
    // One row per bill with a line of an existing product; its lines' discounts.
    Recordset rs = conn.openRecordset(
        QStringLiteral(
            "SELECT bi.Code, bi.TransType, bi.TransDate, bi.VNo, bi.dcode, de.DName, bi.Amt, "
            "SUM(IFNULL(td.Discamt, 0)) AS CashDisc, IFNULL(bi.AddDiscount, 0) AS addDiscount, bi.tottax "
            "FROM TransactionMaster bi JOIN depot de ON de.DCode = bi.dcode "
            "JOIN TransactionDetail td ON td.Code = bi.Code JOIN Product pr ON pr.pCode = td.PCode "
            "WHERE bi.LedCodeDr IS NOT NULL") +
            w.andText() + QStringLiteral(" GROUP BY bi.Code ORDER BY bi.TransDate, bi.VNo"),
        w.values());
    if (rs.isEmpty()) return out;
    const QHash<int, BillSums> sums = PurchaseAdjustments::byBill(conn, c.filters, LeftOut::DebitLedger, c.returns);

    // The sums of one date at one depot, in the order its first bill comes:
    // net, discount, bill discount, tax, adjustment, round-off, grand amount.
    struct Day {
        QDate date;
        QString depot;
        FigureRow<7> sums;
    };
    QList<Day> days;
    QHash<std::pair<qint64, int>, qsizetype> dayOf;
    for (; !rs.eof(); rs.moveNext()) {
        const QDate d = rs.value(QStringLiteral("TransDate")).toDate();
        const int depot = rs.value(QStringLiteral("dcode")).toInt();
        const auto key = std::make_pair(d.toJulianDay(), depot);
        auto it = dayOf.constFind(key);
        if (it == dayOf.constEnd()) {
            it = dayOf.insert(key, days.size());
            days.append({d, rs.text(QStringLiteral("DName")).trimmed(), {}});
        }
        Day& day = days[*it];
        const BillSums s = sums.value(rs.value(QStringLiteral("Code")).toInt());
        const Money net = rs.money(QStringLiteral("Amt")), disc = rs.money(QStringLiteral("CashDisc")),
                    billDisc = rs.money(QStringLiteral("addDiscount"));
        // The bill's total as it booked it to its party: its net amount holds
        // its lines' discounts already.
        // Its round-off as it moved the party's total, as the sales register
        // signs it: net, less the bill discount, plus the adjustment and the
        // round-off, is the bill.
        const Money roundOff = roundOffToParty(rs.text(QStringLiteral("TransType")), s.roundOff);
        addTo(day.sums, FigureRow<7>{net, disc, billDisc, rs.money(QStringLiteral("tottax")), s.adjustment, roundOff,
                                   partyTotal(net, billDisc, s.adjustment, roundOff)});
    }
    FigureRow<7> total;
    for (const Day& d : days) {
        out.rows << row(join(QStringList{BookText::date(d.date), ReportCells::cell(d.depot)} + amounts(d.sums)));
        addTo(total, d.sums);
    }
    out.rows << row(join(QStringList{QString(), QStringLiteral("Total:")} + amounts(total)), kBeige, true,
                    QString(), 7);
    return out;
}

// ---- bill summary --------------------------------------------------------------------------

RegisterReport billSummary(Connection& conn, const PurchaseReportCriteria& c) {
    const bool party = c.tab == PurchaseTab::Party;
    RegisterReport out;
    out.layout = frame(c, party ? 111 : 319);

    const SqlWhere w = billConditions(c, QStringLiteral("Rcpt"));
    const QString ledgers =
        party ? QStringLiteral(", Acc.LedName AS Cr") : QStringLiteral(", Acc1.LedName AS Dr, Acc2.LedName AS Cr");
    const QString joins =
        party ? QStringLiteral(" JOIN AccountLedger Acc ON Acc.LedCode = ") + partySide(c, QStringLiteral("Rcpt"))
              : QStringLiteral(" JOIN AccountLedger Acc1 ON Acc1.LedCode = Rcpt.LedCodeDr "
                               "JOIN AccountLedger Acc2 ON Acc2.LedCode = Rcpt.LedCodeCr");
    Recordset rs = conn.openRecordset(
        QStringLiteral(
            "SELECT Rcpt.Code, Rcpt.TransType, Rcpt.VNo, Rcpt.TransDate, Rcpt.DueDays, "
            "ROUND(SUM(IFNULL(RcptDet.Qty, 0) * IFNULL(RcptDet.Rate, 0)), 2) AS Amt, "
            "IFNULL(Rcpt.AddDiscount, 0) + IFNULL(Rcpt.CashDisc, 0) AS TotDisc, Rcpt.Amt AS Net, "
            "IFNULL(Rcpt.AddDiscount, 0) AS AddDisc, "
            "ROUND(SUM(IFNULL(RcptDet.tax, 0)) + SUM(IFNULL(RcptDet.tax2, 0)) + SUM(IFNULL(RcptDet.ast, 0)), "
            "2) "
            "AS Tottax, SUM(IFNULL(RcptDet.vatamt, 0)) AS vat, SUM(IFNULL(RcptDet.CESSAMT, 0)) AS cessamt, "
            "Rcpt.Remarks, Rcpt.RefNo, dep.DName, Rcpt.FVNo, Rcpt.RegNo") +
            ledgers +
            QStringLiteral(
                " FROM TransactionMaster Rcpt JOIN TransactionDetail RcptDet ON RcptDet.Code = Rcpt.Code "
                "JOIN depot dep ON dep.DCode = Rcpt.dcode") +
            joins + QStringLiteral(" WHERE 1 = 1") + w.andText() +
            QStringLiteral(" GROUP BY Rcpt.Code ORDER BY Rcpt.TransDate, Rcpt.VNo"),
        w.values());
    if (rs.isEmpty()) return out;
    const QHash<int, BillSums> sums = PurchaseAdjustments::byBill(conn, c.filters, LeftOut::CreditLedger, c.returns);

    // Gross, discount, tax, VAT, cess, adjustment, bill, round-off.
    FigureRow<8> totals;
    for (; !rs.eof(); rs.moveNext()) {
        const BillSums s = sums.value(rs.value(QStringLiteral("Code")).toInt());
        const Money g = rs.money(QStringLiteral("Amt")), d = rs.money(QStringLiteral("TotDisc")),
                    t = rs.money(QStringLiteral("Tottax")), v = rs.money(QStringLiteral("vat")),
                    ce = rs.money(QStringLiteral("cessamt"));
        const Money booked = roundOffToParty(rs.text(QStringLiteral("TransType")), s.roundOff);
        const Money bill =
            partyTotal(rs.money(QStringLiteral("Net")), rs.money(QStringLiteral("AddDisc")), s.adjustment, booked);
        // Signed as the sales register signs it: what it moved the bill by.
        const Money roundOff = c.roundOff ? booked : Money();
        const FigureRow<8> figures{g, d, t, v, ce, s.adjustment, bill, roundOff};
        addTo(totals, figures);

        const QVariant due = rs.value(QStringLiteral("DueDays"));
        const PurchaseDocNumbers numbers = docNumbers(rs);
        QStringList cells{label(rs), date(rs.value(QStringLiteral("TransDate"))), ReportCells::cell(numbers.receiptNo),
                          ReportCells::cell(rs.text(QStringLiteral("DName")).trimmed())};
        if (!party) {
            const QString dr = storedText(rs, "Dr"), cr = storedText(rs, "Cr");
            // The purchase (or purchase-return) ledger first, then the supplier.
            cells << (c.returns ? cr : dr) << (c.returns ? dr : cr);
        }
        cells << (due.isNull() || due.toInt() == 0 ? QString() : due.toString()) << amounts(figures)
              << storedText(rs, "Remarks") << storedText(rs, "RefNo");
        if (!party) cells << ReportCells::cell(numbers.partyVoucherNo);
        out.rows << row(join(cells));
    }
    out.rows << row(QString());
    out.rows << row((party ? QStringLiteral("|||Total||") : QStringLiteral("|||||Total||")) + join(amounts(totals)) +
                        QStringLiteral("||"),
                    kBeige, true);
    return out;
}

// ---- voucher-wise register -------------------------------------------------------------------

namespace {

// An item row: its cells and its figures.
enum ItemFigure { Disc, Tax1, Tax2, Tax3, Vat, Cess, Amount, ItemFigures };
struct Item {
    QString text;
    FigureRow<ItemFigures> figures;
};

struct Adjustment {
    QString ledger;
    Money amount;   // what it adds (amountSql)
    bool debit;     // no credit amount
    Money shown;    // the debit, or the credit
};

} // namespace

RegisterReport voucherRegister(Connection& conn, const PurchaseReportCriteria& c) {
    const bool party = c.tab == PurchaseTab::Party;
    const bool taxes = c.taxApplicable;
    RegisterReport out;
    out.layout = frame(c, party ? 65 : 27);
    if (party && taxes) {
        // With the tax columns the item rows carry 13 cells: the layout has a 13th column for them.
        out.layout.captions += QLatin1Char('|');
        out.layout.widths += QStringLiteral("|1000");
        out.layout.alignments += QStringLiteral("|7");
    }

    const SqlWhere w = billConditions(c, QStringLiteral("Rcpt"));
    QString joins, names, lines;
    if (party) {
        joins = QStringLiteral(" JOIN AccountLedger Acc ON Acc.LedCode = ") + partySide(c, QStringLiteral("Rcpt"));
        names = QStringLiteral(", Acc.LedName AS Cr");
    } else {
        joins = QStringLiteral(" JOIN AccountLedger Acc1 ON Rcpt.LedCodeDr = Acc1.LedCode "
                               "JOIN AccountLedger Acc2 ON Rcpt.LedCodeCr = Acc2.LedCode");
        names = QStringLiteral(", Acc1.LedName AS Dr, Acc2.LedName AS Cr");
        // All vouchers: only those with lines; one voucher: also without.
        if (!c.filters.voucherNo)
            lines = QStringLiteral(" AND EXISTS (SELECT 1 FROM TransactionDetail dt WHERE dt.Code = Rcpt.Code)");
    }
    Recordset rs = conn.openRecordset(
        QStringLiteral("SELECT Rcpt.Code, Rcpt.TransType, Rcpt.VNo, Rcpt.TransDate, Rcpt.LedCodeCr, Rcpt.DueDays, "
                       "Rcpt.Amt, IFNULL(Rcpt.AddDiscount, 0) AS adddiscount, Rcpt.Remarks, Rcpt.RefNo, dep.DName, "
                       "Rcpt.FVNo, Rcpt.RegNo") +
            names + QStringLiteral(" FROM TransactionMaster Rcpt JOIN depot dep ON dep.DCode = Rcpt.dcode") + joins +
            QStringLiteral(" WHERE 1 = 1") + lines + w.andText() + QStringLiteral(" ORDER BY Rcpt.TransDate, Rcpt.VNo"),
        w.values());
    if (rs.isEmpty()) return out;

    // The items of every voucher chosen, in line order.
    QHash<int, QList<Item>> items;
    {
        Recordset a = conn.openRecordset(
            QStringLiteral("SELECT a.Code, a.SlNo, b.PName, a.BatchCode, a.Qty, IFNULL(a.FreeQty, 0) AS FreeQty, a.cf, "
                           "a.Rate, IFNULL(a.Discamt, 0) AS bonusamt, IFNULL(a.tax, 0) AS tax, IFNULL(a.tax2, 0) AS tax2, "
                           "IFNULL(a.ast, 0) AS ast, IFNULL(a.vatamt, 0) AS vatamt, IFNULL(a.CESSAMT, 0) AS CessAmt, "
                           "IFNULL(a.grsamt, 0) AS grsamt FROM TransactionMaster Rcpt "
                           "JOIN TransactionDetail a ON a.Code = Rcpt.Code JOIN Product b ON a.PCode = b.PCode "
                           "WHERE 1 = 1") +
                w.andText() + QStringLiteral(" ORDER BY a.Code, a.SlNo"),
            w.values());
        for (; !a.eof(); a.moveNext()) {
            Item it;
            it.figures = {a.money(QStringLiteral("bonusamt")), a.money(QStringLiteral("tax")),
                          a.money(QStringLiteral("tax2")),     a.money(QStringLiteral("ast")),
                          a.money(QStringLiteral("vatamt")),   a.money(QStringLiteral("CessAmt")),
                          a.money(QStringLiteral("grsamt"))};
            const FigureRow<ItemFigures>& f = it.figures;
            // Quantities and the rate per base unit, a line without a factor
            // counting one, as every stock figure of the line counts it.
            const Quantity cf = storedPackFactor(a.value(QStringLiteral("cf")));
            // The free quantity is stored in base units already.
            const Quantity qty = a.quantity(QStringLiteral("Qty")) * cf,
                           free = a.quantity(QStringLiteral("FreeQty"));
            const Money rate = baseRate(a.money(QStringLiteral("Rate")), cf);
            QStringList cells;
            if (!taxes) cells << QString();
            cells << a.text(QStringLiteral("SlNo")) << storedText(a, "PName") << storedText(a, "BatchCode") << plain(qty)
                  << plain(free) << amount(rate) << amount(f[Disc]);
            if (taxes)
                cells << amount(f[Tax1]) << amount(f[Tax2]) << amount(f[Tax3]) << amount(f[Vat]) << amount(f[Cess]);
            cells << amount(f[Amount]);
            if (!taxes) cells << QString() << QString() << QString();
            it.text = join(cells);
            items[a.value(QStringLiteral("Code")).toInt()].append(it);
        }
    }
    const QHash<int, Money> roundOffs = bookedRoundOffs(conn, c.filters);
    // The adjustment lines of every voucher chosen, the party's ledger left out.
    QHash<int, QList<Adjustment>> adjustments;
    {
        const SqlWhere wa = billConditions(c, QStringLiteral("am"));
        Recordset g = conn.openRecordset(
            QStringLiteral("SELECT am.Code, Gen.DbAmt, Gen.CrAmt, Acc.LedName, ") +
                PurchaseAdjustments::amountSql(QStringLiteral("Gen")) +
                QStringLiteral(" AS AdjAmt FROM TransactionMaster am "
                               "JOIN GeneralLedger Gen ON Gen.VType = am.TransType AND Gen.VNo = am.VNo "
                               "JOIN AccountLedger Acc ON Gen.LedCode = Acc.LedCode "
                               "WHERE Gen.blnAdjust <> 0 AND Gen.LedCode <> am.LedCodeCr") +
                wa.andText() + QStringLiteral(" ORDER BY am.Code, Gen.SlNo"),
            wa.values());
        for (; !g.eof(); g.moveNext()) {
            const bool debit = g.value(QStringLiteral("CrAmt")).isNull();
            adjustments[g.value(QStringLiteral("Code")).toInt()].append(
                {storedText(g, "LedName"), g.money(QStringLiteral("AdjAmt")), debit,
                 g.money(debit ? QStringLiteral("DbAmt") : QStringLiteral("CrAmt"))});
        }
    }

    const QString itemAligns = taxes ? QStringLiteral("1$1$1$1$7$7$7$7$7$7$7$7$7") : QStringLiteral("1$1$1$1$7$7$7$7$7$7$7$7");
    const QString itemHeading = taxes ? QStringLiteral("SlNo|Product|Batch|Qty|FreeQty|Rate|Discount|") +
                                            ReportCells::cell(c.taxLabel1) + QLatin1Char('|') +
                                            ReportCells::cell(c.taxLabel2) + QLatin1Char('|') +
                                            ReportCells::cell(c.taxLabel3) + QStringLiteral("|VAT|Cess|Amt")
                                      : QStringLiteral("|SlNo|Product|Batch|Qty|FreeQty|Rate|Discount|Amt|||");
    Money grandDisc, grandAdj, grandBills;
    bool first = true;
    for (; !rs.eof(); rs.moveNext()) {
        const int code = rs.value(QStringLiteral("Code")).toInt();
        const QList<Adjustment> adj = adjustments.value(code);
        Money adjustment;
        for (const Adjustment& a : adj) adjustment += a.amount;
        if (c.returns) adjustment = -adjustment;
        const Money addDisc = rs.money(QStringLiteral("adddiscount"));
        const Money bill =
            partyTotal(rs.money(QStringLiteral("Amt")), addDisc, adjustment, roundOffs.value(code));
        grandBills += bill;
        grandDisc += addDisc;
        grandAdj += adjustment;

        if (!first) out.rows << row(QString());
        first = false;
        QStringList cells{label(rs), date(rs.value(QStringLiteral("TransDate"))),
                          ReportCells::cell(docNumbers(rs).receiptNo),
                          ReportCells::cell(rs.text(QStringLiteral("DName")).trimmed())};
        if (!party) {
            const QString dr = storedText(rs, "Dr"), cr = storedText(rs, "Cr");
            // The supplier, the due days, then the purchase (or purchase-return) account.
            cells << (c.returns ? dr : cr) << storedText(rs, "DueDays") << (c.returns ? cr : dr);
        }
        cells << amount(addDisc) << amount(adjustment) << amount(bill) << storedText(rs, "Remarks")
              << storedText(rs, "RefNo");
        cells << QString();
        if (party) cells << QString();
        out.rows << row(join(cells));

        out.rows << row(itemHeading, kLightBlue, true, itemAligns);
        FigureRow<ItemFigures> sum;
        for (const Item& it : items.value(code)) {
            out.rows << row(it.text, 0, false, itemAligns);
            addTo(sum, it.figures);
        }
        if (taxes)
            out.rows << row(QStringLiteral("||||Bill Total||") + join(amounts(sum)), kKhaki, true, itemAligns);
        else
            out.rows << row(QStringLiteral("||||Bill Total|||") + amount(sum[Disc]) + QLatin1Char('|') +
                                amount(sum[Amount]),
                            kKhaki, true, itemAligns);

        if (!adj.isEmpty()) {
            out.rows << row(QStringLiteral("||Adjustments||||||"), 0, true);
            out.rows << row(QStringLiteral("||Account|Less|Add||||"), 0, true);
            for (const Adjustment& a : adj) {
                // A debit adds to a purchase and takes off a return; a credit the other way.
                const bool add = a.debit != c.returns;
                out.rows << row(add ? QStringLiteral("||") + a.ledger + QStringLiteral("||") + amount(a.shown) +
                                          QStringLiteral("||||")
                                    : QStringLiteral("||") + a.ledger + QLatin1Char('|') + amount(a.shown) +
                                          QStringLiteral("|||||"));
            }
        }
    }
    out.rows << row(QString());
    const QString sums = join({amount(grandDisc), amount(grandAdj), amount(grandBills)});
    if (party) out.rows << row(QStringLiteral("|||Grand Total|") + sums + QStringLiteral("||"), kKhaki, true);
    else if (taxes) out.rows << row(QStringLiteral("||||||Grand Total|") + sums, kKhaki, true);
    else out.rows << row(QStringLiteral("||||Grand Total|||") + sums, kKhaki, true);
    return out;
}

// ---- product-wise register -------------------------------------------------------------------

RegisterReport productRegister(Connection& conn, const PurchaseReportCriteria& c) {
    const bool taxes = c.taxApplicable;
    RegisterReport out;
    out.layout = frame(c, taxes ? 112 : 320);

    SqlWhere w = billConditions(c, QStringLiteral("tm"));
    w << c.filters.chosenProduct(QStringLiteral("pr"));
    // Every line of the bills chosen, product by product (by code: two products
    // of one name keep their own lines), each product's depots in turn, each
    // depot's lines in voucher order.
    Recordset rs = conn.openRecordset(
        QStringLiteral("SELECT td.PCode, pr.PName, tm.TransType, tm.VNo, tm.TransDate, tm.RefNo, de.DName, td.Rate, "
                       "td.BatchCode, td.Qty, IFNULL(td.FreeQty, 0) AS FreeQty, td.cf, td.Discamt, td.tax, td.tax2, "
                       "td.ast, td.vatamt, td.CESSAMT, td.grsamt FROM TransactionDetail td "
                       "JOIN TransactionMaster tm ON tm.Code = td.Code JOIN depot de ON de.DCode = tm.dcode "
                       "JOIN Product pr ON pr.pCode = td.PCode WHERE 1 = 1") +
            w.andText() + QStringLiteral(" ORDER BY td.PCode, tm.dcode, tm.VNo, td.SlNo"),
        w.values());
    if (rs.isEmpty()) return out;

    Quantity qtys, frees;
    // Value, discount, the three taxes, VAT, cess, amount.
    FigureRow<8> sums;
    QString heading;
    bool first = true;
    for (; !rs.eof(); rs.moveNext()) {
        const QString code = rs.text(QStringLiteral("PCode"));
        if (first || code != heading) {
            out.rows << row(QStringLiteral("Item:|") + storedText(rs, "PName") + QStringLiteral("|(") +
                                ReportCells::cell(code) + QStringLiteral(")|||||||"),
                            kBeige, true, QString(), 1);
            heading = code;
            first = false;
        }
        const Money rate = rs.money(QStringLiteral("Rate")), disc = rs.money(QStringLiteral("Discamt")),
                    t1 = rs.money(QStringLiteral("tax")), t2 = rs.money(QStringLiteral("tax2")),
                    t3 = rs.money(QStringLiteral("ast")), vat = rs.money(QStringLiteral("vatamt")),
                    cess = rs.money(QStringLiteral("CESSAMT")), grs = rs.money(QStringLiteral("grsamt"));
        // What the line's quantity costs at its rate.
        const Money value = rate * rs.quantity(QStringLiteral("Qty"));
        // Quantities in base units (the free quantity is stored so), the rate per base unit.
        const Quantity cf = storedPackFactor(rs.value(QStringLiteral("cf")));
        const Quantity qty = rs.quantity(QStringLiteral("Qty")) * cf,
                       free = rs.quantity(QStringLiteral("FreeQty"));
        QStringList cells{label(rs),
                          date(rs.value(QStringLiteral("TransDate"))),
                          ReportCells::cell(rs.text(QStringLiteral("DName")).trimmed()),
                          storedText(rs, "BatchCode"),
                          amount(baseRate(rate, cf)),
                          plain(qty),
                          plain(free)};
        const FigureRow<8> figures{value, disc, t1, t2, t3, vat, cess, grs};
        if (taxes)
            cells << storedText(rs, "cf") << amounts(figures);
        else
            cells << amount(disc) << amount(value);
        cells << storedText(rs, "RefNo");
        out.rows << row(join(cells));
        qtys += qty;
        frees += free;
        addTo(sums, figures);
    }
    QString total = QStringLiteral("||||Total:|") + plain(qtys) + QLatin1Char('|') + plain(frees);
    if (taxes)
        total += QStringLiteral("||") + join(amounts(sums));
    else
        // The Amount column shows each line's value: its total is theirs.
        total += QLatin1Char('|') + amount(sums[1]) + QLatin1Char('|') + amount(sums[0]);
    out.rows << row(total, kBeige, true);
    return out;
}

} // namespace PurchaseRegisters
