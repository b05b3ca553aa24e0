// The registers of the outgoing documents: sales with counter sales, sales
// returns, sales estimations and internal issues, as a summary (one row per
// document) and in detail (each document with its lines).

#include "reports/GeneralRegisterParts.h"
#include "reports/GeneralRegisters.h"
#include "reports/RowTemplate.h"

#include "core/db/Connection.h"
#include "core/db/Recordset.h"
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
    DocumentQuery q;
    q.sql = QStringLiteral("SELECT ") + columns +
            (withLines ? QStringLiteral(", MAX(gs.Adj), MAX(gs.RoundOff)")
                       : QStringLiteral(", gs.Adj, gs.RoundOff")) +
            QStringLiteral(" FROM TransactionMaster tm JOIN depot d ON d.dcode = tm.dcode "
                           "JOIN AccountLedger dr ON dr.LedCode = tm.LedCodeDr "
                           "JOIN AccountLedger cr ON cr.LedCode = tm.LedCodeCr") +
            (withLines ? QStringLiteral(" JOIN TransactionDetail td ON td.Code = tm.Code") : QString()) +
            gl.text + QStringLiteral(" WHERE 1 = 1") + w.andText() +
            (withLines ? QStringLiteral(" GROUP BY tm.Code") : QString()) +
            QStringLiteral(" ORDER BY tm.TransDate, tm.VNo, tm.Code");
    q.values = gl.values + w.values();
    return q;
}

// Round-off lines of returns and internal issues count debits, of sales and
// estimations credits.
bool roundOffOnDebit(const QStringList& kinds) {
    return kinds == QStringList{QStringLiteral("SR")} || kinds == QStringList{QStringLiteral("II")};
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

struct SummaryLayout {
    qint16 reportId;
    const char* captions; // {P}: the person caption; {T1} to {T3}: the taxes' names
    const char* widths;
    const char* alignments;
    const char* row;
    const char* total;
};

const SummaryLayout kSummaryTax{
    250,
    "VNo|Date|Depot|Party|Account|{P}|Qty|Gross Amt|Prod Disc.|{T1}|{T2}|{T3}|VAT|VatFree|Cess|Net "
    "Amt|A.Disc.|Adj.Amt|"
    "Rnd Off|Bill Amt",
    "1200|1500|1500|1500|1500|1500|1500|1500|1500|1500|1500|1500|1500|1500|1500|1500|1500|1500|1500|1500",
    "1|1|1|1|1|1|7|7|7|7|7|7|7|7|7|7|7|7|7|7",
    "VnoType|Date|Depot|Dr|Cr|PName|Qty|Gross|Disc|Tax1|Tax2|Tax3|VAT|VatFree|Cess|Net|AddDisc|Adj|RoundOff|"
    "Bill",
    "||||'Total:'||Qty|Gross|Disc|Tax1|Tax2|Tax3|VAT|VatFree|Cess|Net|AddDisc|Adj' '|RoundOff' '|Bill"};
const SummaryLayout kSummaryPlain{85,
                                  "VNo|Date|Depot|Debtor|Creditor|{P}|Gross Amt|Prod Disc.|Net Amt|Bill "
                                  "Disc.|Adjust Amt|Round Off|Bill Amt",
                                  "1200|1500|1500|1500|1500|1500|1500|1500|1500|1500|1500|1500|1500",
                                  "1|1|1|1|1|1|7|7|7|7|7|7|7",
                                  "VnoType|Date|Depot|Dr|Cr|PName|Gross|Disc|Net|AddDisc|Adj|RoundOff|Bill",
                                  "||||||'Total:  'Gross|Disc|Net|AddDisc|Adj|RoundOff' '|Bill"};
const SummaryLayout kSummaryIssue{
    167,
    "VNo|Date|Depot|Debtor|Creditor|Qty|Gross Amt|Bill Disc.|Adjust Amt|Bill Amt",
    "1200|1500|1500|1500|1500|1500|1500|1500|1500|1500",
    "1|1|1|1|1|7|7|7|7|7",
    "VnoType|Date|Depot|Dr|Cr|Qty|Gross|CashDisc|Adj|Bill",
    "||||'Total:  '|Qty|Gross|CashDisc|Adj' '|Bill"};

// Internal issues take the issue layout whatever the company's tax setting.
bool issuesChosen(const Criteria& c) {
    return c.salesSide && c.option == 3;
}

} // namespace

Register issueSummary(Connection& conn, const Criteria& c) {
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
            "SUM(td.Qty * td.cf), SUM(CASE WHEN td.cf >= 1 THEN td.Qty * td.Rate ELSE 0 END), "
            "SUM(IFNULL(td.Discamt, 0)), SUM(ROUND(IFNULL(td.tax, 0), 2)), SUM(IFNULL(td.tax2, 0)), "
            "SUM(IFNULL(td.ast, 0)), SUM(IFNULL(td.vatamt, 0)), SUM(ROUND(IFNULL(td.CESSAMT, 0), 2)), "
            "SUM(ROUND(IFNULL(td.grsamt, 0), 2))"),
        true);
    const Recordset rs = conn.openRecordset(q.sql, q.values);
    Register out;
    out.layout = frame(l.reportId, c.heading, "", l.widths, l.alignments, 25000, 10000);
    out.layout.captions = captions(l.captions, c.company);
    const DataTable& t = rs.table();
    if (t.rowCount() == 0) return out;

    const RowTemplate docRow(l.row, kSummaryFields), totalRow(l.total, kSummaryFields);
    const bool debitRoundOff = roundOffOnDebit(c.kinds);
    // Report totals by field (Money for every figure; the quantity apart).
    Money sums[FieldCount];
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
        const Money ledgerRoundOff = money(t, r, 21);
        figures[RoundOff] = debitRoundOff ? -ledgerRoundOff : ledgerRoundOff;
        const Money discount =
            type == QLatin1String("II") && !figures[CashDisc].isZero() && figures[Disc].isZero()
                ? figures[CashDisc]
                : figures[AddDisc];
        // What the document booked to its party, its round-off as it booked it.
        figures[Bill] = partyTotal((money(t, r, 7) - discount + figures[Adj]).roundedHalfAway(2), Money(),
                                   Money(), roundOffToParty(type, ledgerRoundOff));
        const Quantity qty = quantity(t, r, 11);
        qtyTotal += qty;

        cells[VnoType] = t.value(r, 0).toString();
        cells[Date] = date(t.value(r, 2));
        cells[Depot] = stored(t.value(r, 3)).trimmed();
        cells[Dr] = stored(t.value(r, 4));
        cells[Cr] = stored(t.value(r, 5));
        cells[PName] = stored(t.value(r, 6));
        cells[Qty] = plain(qty);
        for (int f = Gross; f < FieldCount; ++f) {
            cells[f] = amount(figures[f]);
            sums[f] += figures[f];
        }
        out.rows.append(row(docRow.fill(cells)));
    }
    out.rows.append(row(QString()));
    for (int f = 0; f < Gross; ++f)
        cells[f].clear();
    cells[Qty] = plain(qtyTotal);
    for (int f = Gross; f < FieldCount; ++f)
        cells[f] = amount(sums[f]);
    out.rows.append(row(totalRow.fill(cells), kBeige, true));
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
const QStringList kLineFields{"SlNo", "PName", "Batch", "Qty", "Free", "Rate", "Disc",
                              "Tax1", "Tax2",  "Tax3",  "VAT", "Cess", "Net",  "Amt"};
enum LineField {
    LSlNo,
    LPName,
    LBatch,
    LQty,
    LFree,
    LRate,
    LDisc,
    LTax1,
    LTax2,
    LTax3,
    LVAT,
    LCess,
    LNet,
    LAmt,
    LineFieldCount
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

Register issueDetail(Connection& conn, const Criteria& c) {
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
    // Lines: 0 Code, 1 SlNo, 2 PName, 3 BatchCode, 4 Qty x cf, 5 FreeQty, 6 Rate, 7 cf, 8 tax, 9 tax2, 10
    // ast, 11 vatamt, 12 cessamt, 13 discamt, 14 grsamt, 15 Rate x Qty.
    const QString linesSql =
        QStringLiteral(
            "SELECT td.Code, td.SlNo, p.PName, td.BatchCode, td.Qty * td.cf, IFNULL(td.FreeQty, 0), td.Rate, "
            "td.cf, IFNULL(td.tax, 0), IFNULL(td.tax2, 0), IFNULL(td.ast, 0), IFNULL(td.vatamt, 0), "
            "IFNULL(td.CESSAMT, 0), IFNULL(td.Discamt, 0), IFNULL(td.grsamt, 0), td.Rate * td.Qty "
            "FROM TransactionMaster tm JOIN TransactionDetail td ON td.Code = tm.Code "
            "JOIN Product p ON p.PCode = td.PCode WHERE 1 = 1") +
        w.andText() + QStringLiteral(" ORDER BY tm.TransDate, tm.VNo, tm.Code, td.SlNo");
    const QVariantList lineValues = w.values();

    const QString lineHeading = captions(l.lineHeading, c.company);
    const RowTemplate document(l.document, kDetailFields), grand(l.grandTotal, kDetailFields);
    const RowTemplate line(l.line, kLineFields), lineTotal(l.lineTotal, kLineFields);
    const RowTemplate issueLine(kIssueLine, kLineFields), issueTotal(kIssueLineTotal, kLineFields);
    const QString headingAligns = QString::fromLatin1(l.headingAligns),
                  lineAligns = QString::fromLatin1(l.lineAligns),
                  totalAligns = QString::fromLatin1(l.totalAligns);
    const bool withTax = &l == &kDetailTax;
    Money grandTotal;
    QStringList cells(DetailFieldCount), lineCells(LineFieldCount);
    eachDocument(conn, t, linesSql, lineValues, [&](int r, const Lines& ls) {
        const QString type = t.value(r, 2).toString();
        const bool issue = type == QLatin1String("II");
        const Money amt = money(t, r, 8), cashDisc = money(t, r, 10), addDisc = money(t, r, 11),
                    vatFree = money(t, r, 12), adj = money(t, r, 13);
        const Money discount = issue && !cashDisc.isZero() ? cashDisc : addDisc;
        // The total the document booked to its party (its VAT on free goods is
        // in its amount already), its round-off as it booked it.
        const Money bill = partyTotal((amt - discount + adj).roundedHalfAway(2), Money(), Money(),
                                      roundOffToParty(type, money(t, r, 14)));
        const Money roundOff = money(t, r, 14).abs();
        grandTotal += bill;

        cells[DVnoType] = t.value(r, 1).toString();
        cells[DDate] = date(t.value(r, 3));
        cells[DDepot] = stored(t.value(r, 4)).trimmed();
        cells[DDr] = stored(t.value(r, 5));
        cells[DCr] = stored(t.value(r, 6));
        cells[DPName] = stored(t.value(r, 7));
        cells[DGross] = amount(money(t, r, 9));
        cells[DVatFree] = amount(vatFree);
        cells[DAdj] = amount(adj);
        cells[DAddDisc] = amount(addDisc);
        cells[DBillDisc] = amount(issue ? cashDisc : addDisc);
        cells[DRoundOff] = amount(roundOff);
        cells[DBill] = amount(bill);
        out.rows.append(row(QString()));
        out.rows.append(row(document.fill(cells), kKhaki));

        const int count = int(ls.size());
        if (count == 0) return;
        const bool issueLines = issue && !withTax;
        out.rows.append(row(issueLines ? QString::fromLatin1(kIssueLineHeading) : lineHeading, kKhaki, true,
                            headingAligns));
        Quantity qty, free;
        Money sums[LineFieldCount];
        for (int i = 0; i < count; ++i) {
            const Quantity q = quantity(ls, i, 4), fq = quantity(ls, i, 5);
            const Money rate = money(ls, i, 6);
            const Money unitRate = baseRate(rate, ls[i][7].toInt());
            Money figures[LineFieldCount];
            figures[LTax1] = money(ls, i, 8);
            figures[LTax2] = money(ls, i, 9);
            figures[LTax3] = money(ls, i, 10);
            figures[LVAT] = money(ls, i, 11);
            figures[LCess] = money(ls, i, 12);
            figures[LDisc] = money(ls, i, 13);
            figures[LNet] = money(ls, i, 14);
            figures[LAmt] = money(ls, i, 15) - figures[LDisc];
            qty += q;
            free += fq;
            lineCells[LSlNo] = ls[i][1].toString();
            lineCells[LPName] = stored(ls[i][2]);
            lineCells[LBatch] = stored(ls[i][3]);
            lineCells[LQty] = plain(q);
            lineCells[LFree] = plain(fq);
            lineCells[LRate] = amount(unitRate);
            for (int f = LDisc; f < LineFieldCount; ++f) {
                lineCells[f] = amount(figures[f]);
                sums[f] += figures[f];
            }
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
    });
    out.rows.append(row(QString()));
    out.rows.last().merge = true;
    for (QString& s : cells)
        s.clear();
    cells[DBill] = amount(grandTotal);
    out.rows.append(row(grand.fill(cells), kTan, true, QString::fromLatin1(l.grandAligns)));
    return out;
}

} // namespace GeneralRegister
