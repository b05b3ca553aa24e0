// The registers of the outgoing documents: sales with counter sales, sales
// returns, sales estimations and internal issues, as a summary (one row per
// document) and in detail (each document with its lines).

#include "reports/GeneralRegisterParts.h"
#include "reports/GeneralRegisters.h"

#include "core/db/Connection.h"
#include "core/db/Recordset.h"
#include "core/stock/ClosingStock.h"
#include "core/numbers/Formatting.h"

namespace GeneralRegister {

using namespace Parts;

namespace {

// The documents of the criteria with their depot and both ledgers (a document
// missing any of them is left out): `columns`, then the ledger's adjustment
// (the party being the debited ledger) and round-off ("gs").
struct DocumentQuery {
    QString sql;
    QVariantList values;
};

DocumentQuery issueDocuments(const Criteria& c, const QString& columns, bool withLines) {
    const ReportFilters f = filters(c);
    const SqlCondition gl =
        ledgerSums(f, partyAdjustment(salesSign(c.kinds), "LedCodeDr"), QStringLiteral("tm"));
    const SqlWhere w = f.bills(QStringLiteral("tm"), ReportFilters::Standard);
    return {documentsSql(columns, {QStringLiteral("gs.Adj"), QStringLiteral("gs.RoundOff")},
                         withLines ? QStringLiteral(" JOIN TransactionDetail td ON td.Code = tm.Code") : QString(),
                         withLines, gl, w),
            gl.values + w.values()};
}

// ---- summary ------------------------------------------------------------------------

const QStringList kSummaryFields{"VnoType", "Date", "Depot",   "Dr",   "Cr",       "PName", "Qty",
                                 "Gross",   "Disc", "Tax1",    "Tax2", "Tax3",     "VAT",   "VatFree",
                                 "Cess",    "Net",  "AddDisc", "Adj",  "RoundOff", "Bill",  "CashDisc"};
enum SummaryField {
    VnoType,
    Date,
    Depot,
    Dr,
    Cr,
    PName,
    Qty,
    Gross,
    Disc,
    Tax1,
    Tax2,
    Tax3,
    VAT,
    VatFree,
    Cess,
    Net,
    AddDisc,
    Adj,
    RoundOff,
    Bill,
    CashDisc,
    FieldCount
};

// Captions: {P} the person caption; {T1} to {T3} the taxes' names.
const SummaryLayout kSummaryTax{
    250,
    "VNo|Date|Depot|Party|Account|{P}|Qty|Gross Amt|Prod Disc.|{T1}|{T2}|{T3}|VAT|VatFree|Cess|Net "
    "Amt|A.Disc.|Adj.Amt|"
    "Rnd Off|Bill Amt",
    "1200|1500|1500|1500|1500|1500|1500|1500|1500|1500|1500|1500|1500|1500|1500|1500|1500|1500|1500|1500",
    "1|1|1|1|1|1|7|7|7|7|7|7|7|7|7|7|7|7|7|7",
    25000,
    10000,
    "VnoType|Date|Depot|Dr|Cr|PName|Qty|Gross|Disc|Tax1|Tax2|Tax3|VAT|VatFree|Cess|Net|AddDisc|Adj|RoundOff|"
    "Bill",
    "||||'Total:'||Qty|Gross|Disc|Tax1|Tax2|Tax3|VAT|VatFree|Cess|Net|AddDisc|Adj' '|RoundOff' '|Bill"};
const SummaryLayout kSummaryPlain{85,
                                  "VNo|Date|Depot|Debtor|Creditor|{P}|Gross Amt|Prod Disc.|Net Amt|Bill "
                                  "Disc.|Adjust Amt|Round Off|Bill Amt",
                                  "1200|1500|1500|1500|1500|1500|1500|1500|1500|1500|1500|1500|1500",
                                  "1|1|1|1|1|1|7|7|7|7|7|7|7",
                                  25000,
                                  10000,
                                  "VnoType|Date|Depot|Dr|Cr|PName|Gross|Disc|Net|AddDisc|Adj|RoundOff|Bill",
                                  "||||||'Total:  'Gross|Disc|Net|AddDisc|Adj|RoundOff' '|Bill"};
const SummaryLayout kSummaryIssue{
    167,
    "VNo|Date|Depot|Debtor|Creditor|Qty|Gross Amt|Bill Disc.|Adjust Amt|Bill Amt",
    "1200|1500|1500|1500|1500|1500|1500|1500|1500|1500",
    "1|1|1|1|1|7|7|7|7|7",
    25000,
    10000,
    "VnoType|Date|Depot|Dr|Cr|Qty|Gross|CashDisc|Adj|Bill",
    "||||'Total:  '|Qty|Gross|CashDisc|Adj' '|Bill"};

// Internal issues take the issue layout whatever the company's tax setting.
bool issuesChosen(const Criteria& c) {
    return c.salesSide && c.option == 3;
}

} // namespace

Register issueSummary(Connection& conn, const Criteria& c, const ReportProgress::Tell& tell) {
    const SummaryLayout& l = issuesChosen(c)           ? kSummaryIssue
                             : c.company.taxApplicable ? kSummaryTax
                                                       : kSummaryPlain;
    // Columns: 0 VnoType, 1 TransType, 2 TransDate, 3 dname, 4 Dr, 5 Cr, 6 PName, 7 Amt, 8 CashDisc,
    // 9 AddDiscount, 10 VatForFree, 11 qty, 12 gross, 13 disc, 14-16 taxes, 17 VAT, 18 cess, 19 net,
    // 20 adjustment, 21 round-off.
    const DocumentQuery q = issueDocuments(
        c,
        QStringLiteral(
            "CONCAT(tm.TransType, ' - ', tm.VNo), tm.TransType, tm.TransDate, d.dname, dr.LedName, "
            "cr.LedName, "
            "tm.PName, tm.Amt, IFNULL(tm.CashDisc, 0), IFNULL(tm.AddDiscount, 0), IFNULL(tm.VatForFree, 0), "
            "SUM(%1), SUM(CASE WHEN td.cf >= 1 THEN td.Qty * td.Rate ELSE 0 END), "
            "SUM(IFNULL(td.Discamt, 0)), SUM(ROUND(IFNULL(td.tax, 0), 2)), SUM(IFNULL(td.tax2, 0)), "
            "SUM(IFNULL(td.ast, 0)), SUM(IFNULL(td.vatamt, 0)), SUM(ROUND(IFNULL(td.CESSAMT, 0), 2)), "
            "SUM(ROUND(IFNULL(td.grsamt, 0), 2))")
            .arg(lineChargedQuantitySql(QStringLiteral("td"))),
        true);
    const Recordset rs = conn.openRecordset(q.sql, q.values);
    Register out;
    out.layout = summaryFrame(l, c);
    const DataTable& t = rs.table();
    if (t.rowCount() == 0) return out;

    const RowTemplate docRow(l.row, kSummaryFields), totalRow(l.total, kSummaryFields);
    // Report totals by field (Money for every figure; the quantity apart).
    Money sums[FieldCount];
    // The documents' quantities summed as they stand: two of 1.5 total 3,
    // never a sum rounded to whole units as it grows.
    Quantity qtyTotal;
    QStringList cells(FieldCount);
    out.rows.reserve(t.rowCount() + 2);
    for (int r = 0; r < t.rowCount(); ++r) {
        const QString type = t.value(r, 1).toString();
        Money figures[FieldCount];
        figures[Gross] = money(t, r, 12);
        figures[Disc] = money(t, r, 13);
        figures[Tax1] = money(t, r, 14);
        figures[Tax2] = money(t, r, 15);
        figures[Tax3] = money(t, r, 16);
        figures[VAT] = money(t, r, 17);
        figures[Cess] = money(t, r, 18);
        figures[Net] = money(t, r, 19);
        figures[VatFree] = money(t, r, 10);
        figures[AddDisc] = money(t, r, 9);
        figures[CashDisc] = money(t, r, 8);
        figures[Adj] = money(t, r, 20);
        // The round-off as it moved the bill, so net, less the discount, plus
        // the adjustment and the round-off, is the bill.
        figures[RoundOff] = roundOffToParty(type, money(t, r, 21));
        const Money discount =
            type == QLatin1String("II") && !figures[CashDisc].isZero() && figures[Disc].isZero()
                ? figures[CashDisc]
                : figures[AddDisc];
        // What the document booked to its party, its round-off as it booked it.
        figures[Bill] = partyTotal((money(t, r, 7) - discount + figures[Adj]).roundedHalfAway(2), Money(),
                                   Money(), figures[RoundOff]);
        const Quantity qty = quantity(t, r, 11);
        qtyTotal += qty;

        headCells(cells, t, r, {0, 2, 3, 4, 5, 6});
        cells[Qty] = plain(qty);
        showAndSum(cells, sums, figures, Gross, FieldCount);
        out.rows.append(row(docRow.fill(cells)));
        told(tell, r + 1, t.rowCount());
    }
    appendSummaryTotals(out, totalRow, cells, sums, Gross, FieldCount, Qty, plain(qtyTotal));
    return out;
}

// ---- detail -------------------------------------------------------------------------

namespace {

const QStringList kDetailFields{"VnoType", "Date", "Depot",   "Dr",       "Cr",       "PName", "Gross",
                                "VatFree", "Adj",  "AddDisc", "BillDisc", "RoundOff", "Bill"};
enum DetailField {
    DVnoType,
    DDate,
    DDepot,
    DDr,
    DCr,
    DPName,
    DGross,
    DVatFree,
    DAdj,
    DAddDisc,
    DBillDisc,
    DRoundOff,
    DBill,
    DetailFieldCount
};
struct DetailLayout {
    qint16 reportId;
    const char* captions;
    const char* widths;
    const char* alignments;
    qint16 paperWidth;
    const char* document;
    const char* lineHeading; // {T1} to {T3}: the taxes' names
    const char* line;
    const char* lineTotal;
    const char* grandTotal; // the field Bill holds the grand total
    const char* headingAligns;
    const char* lineAligns;
    const char* totalAligns;
    const char* grandAligns;
    bool emptyAfterTotal;
};

const DetailLayout kDetailTax{
    8,
    "VNo|Date|Depot|Party|Account|{P}|Gross Amount|Vat for Free|Cess|AdjustAmount|Bill Discount|Round "
    "Off|Add Disc|"
    "BillTotal",
    "1200|1500|1500|1500|1500|1500|1500|1500|1500|1500|1700|1500|1300|1500",
    "7|1|1|1|1|1|7|7|7|7|7|7|7|7",
    21000,
    "VnoType|Date|Depot|Dr|Cr|PName|Gross|VatFree||Adj|AddDisc|RoundOff|AddDisc|Bill",
    "SlNo|ProductName|Batch|Quantity|Free|Rate|Prod. Discount|{T1}|{T2}|{T3}|VAT|Cess|Net Amt|",
    "SlNo|PName|Batch|Qty|Free|Rate|Disc|Tax1|Tax2|Tax3|VAT|Cess|Net|",
    "||'Total:'|Qty|Free||Disc|Tax1|Tax2|Tax3|VAT|Cess|Net|",
    "||||||||||||'Total:'|' 'Bill",
    "7$1$1$7$7$7$7$7$7$7$7$7$7$7",
    "7$1$1$7$7$7$7$7$7$7$7$7$7$7$7",
    "7$1$1$7$7$7$7$7$7$7$7$7$7$7$7$7",
    "7$1$1$7$7$7$7$7$7$7$7$7$7$7",
    true};
// Without taxes (and for internal issues): the stored columns of "Sales
// Register Detail" are this layout's.
const DetailLayout kDetailPlain{
    409,
    "VNo|Date|Depot|Party|Account|Gross Amount|AdjustAmount|Bill Discount|BillTotal",
    "1200|1500|1500|1500|1500|1500|1500|1500|1500",
    "7|1|1|1|1|1|7|7|7",
    17000,
    "VnoType|Date|Depot|Dr|Cr|Gross|Adj|BillDisc|Bill",
    "|SlNo|ProductName|Batch|Quantity|Free|Rate|Prod. Discount|NetTotal",
    "|SlNo|PName|Batch|Qty|Free|Rate|Disc|Amt",
    "||||||'Total:'|Disc|Amt",
    "|||||'Total:'|||Bill",
    "1$7$1$1$7$7$7$7$7",
    "1$7$1$1$7$7$7$7$7",
    "1$7$1$1$7$7$7$7$7",
    "1$7$1$1$7$7$7$7$7",
    false};
// An internal issue's lines without the discount column.
const char* const kIssueLineHeading = "|SlNo|ProductName|Batch|Quantity|Free|Rate|NetTotal|";
const char* const kIssueLine = "|SlNo|PName|Batch|Qty|Free|Rate|Amt|";
const char* const kIssueLineTotal = "||||||'Total:'|Amt|";

QString formattedQuantity(Quantity q) {
    return fnFormatNumber(q.toString());
}

} // namespace

Register issueDetail(Connection& conn, const Criteria& c, const ReportProgress::Tell& tell) {
    const DetailLayout& l = !issuesChosen(c) && c.company.taxApplicable ? kDetailTax : kDetailPlain;
    // Columns: 0 Code, 1 VnoType, 2 TransType, 3 TransDate, 4 dname, 5 Dr, 6 Cr, 7 PName, 8 Amt,
    // 9 gross, 10 CashDisc, 11 AddDiscount, 12 VatForFree, 13 adjustment, 14 round-off.
    const DocumentQuery q = issueDocuments(
        c,
        QStringLiteral("tm.Code, CONCAT(tm.TransType, ' - ', tm.VNo), tm.TransType, tm.TransDate, d.dname, "
                       "dr.LedName, cr.LedName, tm.PName, tm.Amt, "
                       "tm.Amt - IFNULL(tm.tottax, 0) + IFNULL(tm.CashDisc, 0), IFNULL(tm.CashDisc, 0), "
                       "IFNULL(tm.AddDiscount, 0), IFNULL(tm.VatForFree, 0)"),
        false);
    Register out;
    out.layout = frame(l.reportId, c.heading, "", l.widths, l.alignments, l.paperWidth, 8000);
    out.layout.captions = captions(l.captions, c.company);
    const Recordset rs = conn.openRecordset(q.sql, q.values);
    const DataTable& t = rs.table();
    if (t.rowCount() == 0) return out;

    const ReportFilters f = filters(c);
    const SqlWhere w = f.bills(QStringLiteral("tm"), ReportFilters::Standard);
    // Lines: 0 Code, 1 SlNo, 2 PName, 3 BatchCode, 4 Qty x cf, 5 FreeQty, 6 Rate, 7 cf (an empty
    // one as 1, as every stock figure reads it), 8 tax, 9 tax2, 10
    // ast, 11 vatamt, 12 cessamt, 13 discamt, 14 grsamt, 15 Rate x Qty.
    const QString linesSql = documentLinesSql(
        QStringLiteral(
            "td.Code, td.SlNo, p.PName, td.BatchCode, %1, IFNULL(td.FreeQty, 0), td.Rate, %2, "
            "IFNULL(td.tax, 0), IFNULL(td.tax2, 0), IFNULL(td.ast, 0), IFNULL(td.vatamt, 0), "
            "IFNULL(td.CESSAMT, 0), IFNULL(td.Discamt, 0), IFNULL(td.grsamt, 0), td.Rate * td.Qty")
            .arg(lineChargedQuantitySql(QStringLiteral("td")), storedPackFactorSql(QStringLiteral("td"))),
        false, w, false);
    const QVariantList lineValues = w.values();

    const QString lineHeading = captions(l.lineHeading, c.company);
    const RowTemplate document(l.document, kDetailFields), grand(l.grandTotal, kDetailFields);
    const RowTemplate line(l.line, kLineFields), lineTotal(l.lineTotal, kLineFields);
    const RowTemplate issueLine(kIssueLine, kLineFields), issueTotal(kIssueLineTotal, kLineFields);
    const QString headingAligns = QString::fromLatin1(l.headingAligns),
                  lineAligns = QString::fromLatin1(l.lineAligns),
                  totalAligns = QString::fromLatin1(l.totalAligns);
    const bool withTax = &l == &kDetailTax;
    // The lines as read.
    struct Line {
        QString slNo, name, batch;
        Quantity qty, free;
        Money rate, amount; // amount: rate x quantity
        int cf;
        Money figures[LineFieldCount]; // the taxes, discount and net
    };
    std::vector<Line> lines;
    const DocumentLines byDocument = readDocumentLines(conn, t, linesSql, lineValues, [&](const TextRow& v) {
        Line& ln = lines.emplace_back();
        ln.slNo = v.text(1);
        ln.name = v.text(2);
        ln.batch = v.text(3);
        ln.qty = quantity(v, 4);
        ln.free = quantity(v, 5);
        ln.rate = v.money(6);
        ln.cf = v.whole(7);
        ln.figures[LTax1] = v.money(8);
        ln.figures[LTax2] = v.money(9);
        ln.figures[LTax3] = v.money(10);
        ln.figures[LVAT] = v.money(11);
        ln.figures[LCess] = v.money(12);
        ln.figures[LDisc] = v.money(13);
        ln.figures[LNet] = v.money(14);
        ln.amount = v.money(15);
    });
    Money grandTotal;
    QStringList cells(DetailFieldCount), lineCells(LineFieldCount);
    for (int r = 0; r < t.rowCount(); ++r) {
        const QString type = t.value(r, 2).toString();
        const bool issue = type == QLatin1String("II");
        const Money amt = money(t, r, 8), cashDisc = money(t, r, 10), addDisc = money(t, r, 11),
                    vatFree = money(t, r, 12), adj = money(t, r, 13);
        const Money discount = issue && !cashDisc.isZero() ? cashDisc : addDisc;
        // The total the document booked to its party (its VAT on free goods is
        // in its amount already), its round-off as it booked it.
        const Money roundOff = roundOffToParty(type, money(t, r, 14));
        const Money bill = partyTotal((amt - discount + adj).roundedHalfAway(2), Money(), Money(), roundOff);
        grandTotal += bill;

        headCells(cells, t, r, {1, 3, 4, 5, 6, 7});
        cells[DGross] = amount(money(t, r, 9));
        cells[DVatFree] = amount(vatFree);
        cells[DAdj] = amount(adj);
        cells[DAddDisc] = amount(addDisc);
        cells[DBillDisc] = amount(issue ? cashDisc : addDisc);
        cells[DRoundOff] = amount(roundOff);
        cells[DBill] = amount(bill);
        out.rows.append(row(QString()));
        out.rows.append(row(document.fill(cells), kKhaki));

        const int first = byDocument.begin(r), end = byDocument.end(r);
        if (first == end) {
            told(tell, r + 1, t.rowCount());
            continue;
        }
        const bool issueLines = issue && !withTax;
        out.rows.append(row(issueLines ? QString::fromLatin1(kIssueLineHeading) : lineHeading, kKhaki, true,
                            headingAligns));
        Quantity qty, free;
        Money sums[LineFieldCount];
        for (int i = first; i < end; ++i) {
            const Line& ln = lines[size_t(byDocument.order[size_t(i)])];
            Money figures[LineFieldCount];
            std::copy(std::begin(ln.figures), std::end(ln.figures), figures);
            figures[LAmt] = ln.amount - figures[LDisc];
            qty += ln.qty;
            free += ln.free;
            lineCells[LSlNo] = ln.slNo;
            lineCells[LPName] = ln.name;
            lineCells[LBatch] = ln.batch;
            lineCells[LQty] = plain(ln.qty);
            lineCells[LFree] = plain(ln.free);
            lineCells[LRate] = amount(baseRate(ln.rate, ln.cf));
            showAndSum(lineCells, sums, figures, LDisc, LineFieldCount);
            out.rows.append(row((issueLines ? issueLine : line).fill(lineCells), 0, false, lineAligns));
        }
        lineCells[LSlNo].clear();
        lineCells[LPName].clear();
        lineCells[LBatch].clear();
        lineCells[LRate].clear();
        lineCells[LQty] = formattedQuantity(qty);
        lineCells[LFree] = formattedQuantity(free);
        for (int f = LDisc; f < LineFieldCount; ++f)
            lineCells[f] = amount(sums[f]);
        out.rows.append(
            row((issueLines ? issueTotal : lineTotal).fill(lineCells), kBeige, true, totalAligns));
        if (l.emptyAfterTotal) out.rows.append(row(QString()));
        told(tell, r + 1, t.rowCount());
    }
    appendGrandTotal(out, grand, cells, DBill, grandTotal, QString::fromLatin1(l.grandAligns), true);
    return out;
}

} // namespace GeneralRegister
