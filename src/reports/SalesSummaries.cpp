#include "reports/SalesRegisterParts.h"
#include "reports/SalesRegisters.h"

#include "core/db/Connection.h"
#include "core/db/Recordset.h"
#include "core/db/TextRows.h"
#include "reports/ReportCells.h"
#include "reports/RowTemplate.h"

namespace SalesRegisters {

namespace {

using namespace SalesRows;

// ---- the bill-wise summary -------------------------------------------------------------

enum BillField { Label, Date, Depot, Party, DueDays, Customer, SalesAc, CashDisc, Tax, VatForFree, Adj, BillTotal,
                 RoundOff, Remarks, RefNo, BillFieldCount };
const QStringList kBillFields{"label", "date",       "depot", "party",     "dueDays",  "customer", "salesAc", "cashDisc",
                              "tax",   "vatForFree", "adj",   "billTotal", "roundOff", "remarks",  "refNo"};

struct BillLayout {
    qint16 reportId;
    const char* captions;  // "%C": the customer caption
    const char* widths;
    const char* alignments;
    const char* row;
    const char* total;
};

// The four bill layouts of the summary.
const BillLayout kDueDays{300,
                          "VNo|Date|Depot|Party|DueDays|Sales Account|Cash Discount|Adj Amt|BillTot|Remarks|RefNo",
                          "1200|1100|1500|1500|1000|1500|1400|1200|1500|2000|1500",
                          "1|1|1|1|7|1|7|7|7|1|7",
                          "label|date|depot|party|dueDays|salesAc|cashDisc|adj|billTotal|remarks|refNo",
                          "|||||'Total'|cashDisc|adj|billTotal||"};
const BillLayout kReturn{149,
                         "VNo|Date|Depot|Party|Sales Account|Cash Discount|Adj Amt|BillTot|Remarks|RefNo",
                         "1200|1100|1500|1500|1500|2000|1500|2000|2000|1000",
                         "1|1|1|1|7|7|7|7|1|1",
                         "label|date|depot|party|salesAc|cashDisc|adj|billTotal|remarks|refNo",
                         "|||'Total'||cashDisc|adj|billTotal|"};
const BillLayout kPatient{77,
                          "VNo|Date|Depot|Party|%C|Sales Account|Cash Discount|Total Tax|VATforFree|Adj Amt|BillTot|"
                          "Round Off|Remarks",
                          "1200|1100|1500|2000|1500|1000|1500|1400|1200|1500|1500|1500|2000",
                          "1|1|1|1|1|7|1|7|7|7|7|7|1",
                          "label|date|depot|party|customer|salesAc|cashDisc|tax|vatForFree|adj|billTotal|roundOff|"
                          "remarks",
                          "|||||'Total'|cashDisc|tax|vatForFree|adj|billTotal|roundOff|"};
const BillLayout kPatientReturn{149,
                                "VNo|Date|Depot|Party|%C|Sales Account|Cash Discount|Adj Amt|BillTot|Remarks|RefNo",
                                "1200|1100|1500|2000|1500|900|2000|1500|2000|700|1000",
                                "1|1|1|1|1|1|7|7|7|1|1",
                                "label|date|depot|party|customer|salesAc|cashDisc|adj|billTotal|remarks|refNo",
                                "||||'Total'||cashDisc|adj|billTotal"};

// The layout and its report id. Where a report id's stored columns are
// another layout's, the layout's own second id: the sales patient layout of
// the Party tab is 187 with or without taxes (300 stores the due-days
// columns), and the patient return layout of the Summary tab 408 (149 stores
// the return columns).
std::pair<BillLayout, qint16> billLayout(const SalesReportCriteria& c) {
    const bool party = c.tab == SalesTab::Party;
    if (!c.patient) return c.returns ? std::pair{kReturn, qint16(149)} : std::pair{kDueDays, qint16(300)};
    if (c.returns) return {kPatientReturn, party ? qint16(185) : qint16(408)};
    return {kPatient, party ? qint16(187) : qint16(77)};
}

RegisterReport manufacturerListing(Connection& conn, const SalesReportCriteria& c) {
    RegisterReport out;
    out.layout = frame(c, 329, QStringLiteral("VNo|Date|Type|Net|Discount|Tax|Total"),
                       QStringLiteral("800|1100|1500|1500|1500|1500|1500"), QStringLiteral("1|1|1|7|7|7|7"), 18000, 8000);
    // One row per bill (its own type and number), summing its lines of the
    // manufacturer's products: the kinds, the period, the standing or
    // cancelled bills and the party choose the bills; the doctor, area,
    // salesman, depot and expired-return choices do not narrow the listing,
    // and the manufacturer alone chooses the lines (a distributor ticked
    // beside it is not read).
    ReportFilters lines = c.filters;
    lines.distributor.clear();
    lines.generic.clear();
    SqlWhere w;
    w << c.filters.bills(QStringLiteral("Bus"), ReportFilters::Standard | ReportFilters::Party)
      << lines.productIs(QStringLiteral("p"));
    const QString sql =
        QStringLiteral("SELECT Bus.VNo, Bus.TransType, Bus.TransDate, SUM(d.Qty * d.Rate) AS net, "
                       "SUM(IFNULL(d.Discamt, 0)) AS discamt, SUM(IFNULL(d.taxamt, 0)) AS tax, "
                       "SUM(IFNULL(d.grsamt, 0)) AS GrsAmt FROM TransactionMaster Bus "
                       "JOIN TransactionDetail d ON d.Code = Bus.Code JOIN Product p ON p.pCode = d.PCode WHERE 1 = 1") +
        w.andText() + QStringLiteral(" GROUP BY Bus.Code ORDER BY Bus.TransDate, Bus.VNo, Bus.TransType");
    const RowTemplate rowT("vno|date|type|net|disc|tax|total", {"vno", "date", "type", "net", "disc", "tax", "total"});
    Money net, disc, tax, total;
    Recordset rs = conn.openRecordset(sql, w.values());
    if (rs.isEmpty()) return out;
    for (; !rs.eof(); rs.moveNext()) {
        const Money n = rs.money(QStringLiteral("net")), d = rs.money(QStringLiteral("discamt")),
                    t = rs.money(QStringLiteral("tax")), g = rs.money(QStringLiteral("GrsAmt"));
        net += n;
        disc += d;
        tax += t;
        total += g;
        out.rows << row(rowT.fill({rs.text(QStringLiteral("VNo")), date(rs.value(QStringLiteral("TransDate")).toDate()),
                                   label(rs.text(QStringLiteral("TransType")), rs.value(QStringLiteral("VNo"))),
                                   amount(n), amount(d), amount(t), amount(g)}));
    }
    out.rows << row(QString());
    out.rows << row(QStringLiteral("|Total||") + amount(net) + QLatin1Char('|') + amount(disc) + QLatin1Char('|') +
                        amount(tax) + QLatin1Char('|') + amount(total),
                    kBeige, true);
    return out;
}

} // namespace

RegisterReport billSummary(Connection& conn, const SalesReportCriteria& c) {
    if (c.manufacturerWise) return manufacturerListing(conn, c);
    const auto [layout, reportId] = billLayout(c);
    RegisterReport out;
    out.layout = frame(c, reportId, QString::fromLatin1(layout.captions).replace(QLatin1String("%C"), c.customerCaption()),
                       QString::fromLatin1(layout.widths), QString::fromLatin1(layout.alignments), 18000, 8000);

    // The bills with their depot and both ledgers, a bill listed once and
    // (but for a cash customer's) only with a line of an existing product that
    // meets the product criteria; their adjustments and round-offs each read
    // once for the period's bills, before them. The bills are read as the
    // server's text, each figure and date straight from it.
    const bool cashCustomer = c.filters.party == ReportFilters::PartyChoice::CashCustomer;
    SqlWhere w;
    w << c.filters.bills(QStringLiteral("Bus"), ReportFilters::AllBill & ~ReportFilters::VoucherNo);
    if (!cashCustomer) w << c.filters.hasLine(QStringLiteral("Bus"));
    // The amounts as text columns: where the rows come converted, the driver
    // tries every DECIMAL value as a double before it hands over the same
    // exact text, and a text column it hands over as it stands.
    enum Column { cCode, cVNo, cType, cDate, cDr, cCr, cPName, cDueDays, cAmt, cCashDisc, cTax, cVff, cRemarks, cRefNo,
                  cDepot, cAddDisc };
    // The Cash Discount cell is the bill's own stored cash discount.
    const QString sql =
        QStringLiteral("SELECT Bus.Code, Bus.VNo, Bus.TransType, Bus.TransDate, Acc.LedName, Acc1.LedName, "
                       "Bus.PName, Bus.DueDays, CAST(Bus.Amt AS CHAR), CAST(IFNULL(Bus.CashDisc, 0) AS CHAR), "
                       "CAST(IFNULL(Bus.tottax, 0) AS CHAR), CAST(IFNULL(Bus.VatForFree, 0) AS CHAR), Bus.Remarks, "
                       "Bus.RefNo, dep.DName, CAST(IFNULL(Bus.AddDiscount, 0) AS CHAR) FROM TransactionMaster Bus "
                       "JOIN depot dep ON dep.DCode = Bus.dcode JOIN AccountLedger Acc ON Acc.LedCode = Bus.LedCodeDr "
                       "JOIN AccountLedger Acc1 ON Acc1.LedCode = Bus.LedCodeCr WHERE 1 = 1") +
        w.andText() + QStringLiteral(" ORDER BY Bus.TransDate, Bus.VNo, Bus.TransType");
    const QVariantList values = w.values();
    const QHash<int, Money> adjustments = SalesAdjustments::byBill(conn, c.filters);
    const QHash<int, Money> roundOffs = bookedRoundOffs(conn, c.filters);

    const RowTemplate rowT(layout.row, kBillFields), totalT(layout.total, kBillFields);
    const int party = c.returns ? cCr : cDr, salesAc = c.returns ? cDr : cCr;
    Money cashDisc, tax, adjTotal, vatForFree, billTotal, roundOffTotal;
    eachTextRow(conn, sql, values, [&](const TextRow& r) {
        const int code = r.whole(cCode);
        const Money adjustment = SalesAdjustments::adjustmentOf(adjustments.value(code), c.returns);
        const Money amt = r.money(cAmt), addDisc = r.money(cAddDisc);
        // What the bill booked to its party, its round-off as it booked it.
        const Money roundOff = roundOffs.value(code);
        const Money bill = partyTotal(amt, addDisc, adjustment, roundOff);
        const Money cd = r.money(cCashDisc), tt = r.money(cTax), vff = r.money(cVff);
        // Each cell the layout shows written once, into the row's own text.
        out.rows << row(rowT.fillWith(
            [&](int field, QString& text) {
                switch (BillField(field)) {
                case Label: return ReportCells::append(text, label(r.text(cType), r.text(cVNo)));
                case Date: return ReportCells::append(text, date(r.date(cDate)));
                case Depot: return appendStored(text, r, cDepot, true);
                case Party: return appendStored(text, r, party);
                case SalesAc: return appendStored(text, r, salesAc);
                case DueDays: return appendStored(text, r, cDueDays);
                case Customer: return appendStored(text, r, cPName, true);
                case CashDisc: return ReportCells::append(text, amount(cd));
                case Tax: return ReportCells::append(text, amount(tt));
                case VatForFree: return ReportCells::append(text, amount(vff));
                case Adj: return ReportCells::append(text, amount(adjustment));
                case BillTotal: return ReportCells::append(text, amount(bill));
                case RoundOff: return ReportCells::append(text, amount(roundOff));
                case Remarks: return appendStored(text, r, cRemarks);
                case RefNo: return appendStored(text, r, cRefNo);
                case BillFieldCount: return;
                }
            },
            160));
        billTotal += bill;
        vatForFree += vff;
        cashDisc += cd;
        adjTotal += adjustment;
        tax += tt;
        roundOffTotal += roundOff;
    });
    if (out.rows.isEmpty()) return out;
    QStringList t(BillFieldCount);
    t[CashDisc] = amount(cashDisc);
    t[Tax] = amount(tax);
    t[VatForFree] = amount(vatForFree);
    t[Adj] = amount(adjTotal);
    t[BillTotal] = amount(billTotal);
    t[RoundOff] = amount(roundOffTotal);
    out.rows << row(totalT.fill(t), kBeige, true);
    return out;
}

// ---- the day-wise summary ----------------------------------------------------------------

RegisterReport daySummary(Connection& conn, const SalesReportCriteria& c) {
    RegisterReport out;
    out.layout = frame(c, 76,
                       QStringLiteral("Date|Depot|GrossAmount|Discount|Billwise Discount|AdjustAmount|Total Tax|VATforFree|"
                                      "Round off|BillAmount"),
                       QStringLiteral("1200|1000|2000|2000|2000|2000|2000|1500|2000|2000"),
                       QStringLiteral("1|1|7|7|7|7|7|7|7|7"), 18000, 8000);
    // One row per bill with its lines' sums: only the lines that meet the
    // product criteria count, and a bill without such a line is left out.
    // Their adjustments and round-offs each read once for the period's bills.
    SqlWhere w;
    w << c.filters.bills(QStringLiteral("Bus"), ReportFilters::Standard | ReportFilters::People | ReportFilters::Depot |
                                                    ReportFilters::Expired)
      << c.filters.productIs(QStringLiteral("p"));
    const QString sql =
        QStringLiteral(
            "SELECT Bus.Code, Bus.TransDate AS Dat, dep.DName AS dname, IFNULL(Bus.VatForFree, 0) AS "
            "vatforfree, "
            "IFNULL(Bus.AddDiscount, 0) AS Dis, Bus.Amt - IFNULL(Bus.AddDiscount, 0) AS totPurchase, "
            "SUM(IFNULL(d.Qty, 0) * IFNULL(d.Rate, 0)) AS grossAmt, SUM(IFNULL(d.Discamt, 0)) AS pdis, "
            "IFNULL(Bus.tottax, 0) AS tax "
            "FROM TransactionMaster Bus JOIN depot dep ON dep.DCode = Bus.dcode "
            "JOIN TransactionDetail d ON d.Code = Bus.Code JOIN Product p ON p.pCode = d.PCode") +
        QStringLiteral(" WHERE Bus.LedCodeDr IS NOT NULL") + w.andText() +
        QStringLiteral(" GROUP BY Bus.Code ORDER BY Bus.TransDate, dep.DName, Bus.TransType, Bus.VNo");
    Recordset rs = conn.openRecordset(sql, w.values());
    if (rs.isEmpty()) return out;
    const QHash<int, Money> adjustments = SalesAdjustments::byBill(conn, c.filters);
    const QHash<int, Money> roundOffs = bookedRoundOffs(conn, c.filters);

    struct Sums {
        Money gross, pdis, dis, adj, tax, vff, roundOff, billAmount;
    } day, grand;
    QDate curDate;
    QString curDepot;
    const auto dayRow = [&] {
        out.rows << row(date(curDate) + QLatin1Char('|') + ReportCells::cell(curDepot.trimmed()) + QLatin1Char('|') +
                        amount(day.gross) + QLatin1Char('|') + amount(day.pdis) + QLatin1Char('|') + amount(day.dis) +
                        QLatin1Char('|') + amount(day.adj) + QLatin1Char('|') + amount(day.tax) + QLatin1Char('|') +
                        amount(day.vff) + QLatin1Char('|') + amount(day.roundOff) + QLatin1Char('|') +
                        amount(day.billAmount));
        grand.billAmount += day.billAmount;
        day = Sums();
    };
    bool first = true;
    for (; !rs.eof(); rs.moveNext()) {
        const QDate dat = rs.value(QStringLiteral("Dat")).toDate();
        const QString dname = stored(rs.value(QStringLiteral("dname")));
        const int code = rs.value(QStringLiteral("Code")).toInt();
        const Money adjustment = SalesAdjustments::adjustmentOf(adjustments.value(code), c.returns);
        if (!first && (dat != curDate || dname != curDepot)) dayRow();
        first = false;
        const Money dis = rs.money(QStringLiteral("Dis")), pdis = rs.money(QStringLiteral("pdis")),
                    vff = rs.money(QStringLiteral("vatforfree")), gross = rs.money(QStringLiteral("grossAmt")),
                    tax = rs.money(QStringLiteral("tax"));
        day.dis += dis;
        day.pdis += pdis;
        day.adj += adjustment;
        day.vff += vff;
        day.gross += gross;
        day.tax += tax;
        // Each bill's total as it booked it to its party (its VAT on free
        // goods is in its amount already), its round-off as it booked it.
        const Money change = roundOffs.value(code);
        const Money bill = partyTotal(rs.money(QStringLiteral("totPurchase")), Money(), adjustment, change);
        day.roundOff += change;
        grand.roundOff += change.roundedHalfEven(2);
        day.billAmount += bill;
        curDate = dat;
        curDepot = dname;
        grand.tax += tax;
        grand.gross += gross;
        grand.dis += dis;
        grand.adj += adjustment;
        grand.pdis += pdis;
        grand.vff += vff;
    }
    dayRow();
    out.rows << row(QStringLiteral("|Total:|") + amount(grand.gross) + QLatin1Char('|') + amount(grand.pdis) +
                        QLatin1Char('|') + amount(grand.dis) + QLatin1Char('|') + amount(grand.adj) + QLatin1Char('|') +
                        amount(grand.tax) + QLatin1Char('|') + amount(grand.vff) + QLatin1Char('|') +
                        amount(grand.roundOff) + QLatin1Char('|') + amount(grand.billAmount),
                    kBeige, true, QString(), 7);
    return out;
}

} // namespace SalesRegisters
