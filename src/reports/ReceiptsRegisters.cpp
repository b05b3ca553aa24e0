// The registers of the purchase documents: purchases, purchase returns and
// purchase estimations, as a summary (one row per document) and in detail
// (each document with its lines).

#include "reports/GeneralRegisterParts.h"
#include "reports/GeneralRegisters.h"

#include "core/db/Connection.h"
#include "core/db/Recordset.h"
#include "core/numbers/Formatting.h"

namespace GeneralRegister {

using namespace Parts;

namespace {

// The purchase documents of the criteria with their depot and both ledgers:
// `columns`, the supplier's name when the distributor exists, then, with the
// ledger's figures `gl` (purchaseLedger), the adjustment and round-off.
QString purchaseDocuments(const QString& columns, const QString& lineJoin, const SqlCondition& gl,
                          const SqlWhere& w) {
    QStringList perDocument{QStringLiteral("ds.DistName")};
    if (!gl.isEmpty()) perDocument << QStringLiteral("gs.Adj") << QStringLiteral("gs.RoundOff");
    return documentsSql(columns, perDocument,
                        QStringLiteral(" LEFT JOIN distributor ds ON ds.distcode = tm.Supplier") + lineJoin,
                        !lineJoin.isEmpty(), gl, w);
}

// A line's adjustment: the party is the credited ledger.
QString purchaseAdjustment(const Criteria& c) {
    return partyAdjustment(purchaseSign(c.kinds), "LedCodeCr");
}

SqlCondition purchaseLedger(const Criteria& c) {
    return ledgerSums(filters(c), purchaseAdjustment(c), QStringLiteral("tm"));
}

// ---- summary ------------------------------------------------------------------------

const QStringList kSummaryFields{"VnoType", "Date",    "Depot", "CrName",   "DrName", "Supplier", "Qty",
                                 "Gross",   "Disc",    "Tax1",  "Tax2",     "Tax3",   "VAT",      "Cess",
                                 "Net",     "AddDisc", "Adj",   "RoundOff", "Bill"};
enum Field {
    VnoType,
    Date,
    Depot,
    CrName,
    DrName,
    Supplier,
    Qty,
    Gross,
    Disc,
    Tax1,
    Tax2,
    Tax3,
    VAT,
    Cess,
    Net,
    AddDisc,
    Adj,
    RoundOff,
    Bill,
    FieldCount
};
// The query's column of each line figure (Gross to Cess).
const int kSummaryColumn[FieldCount] = {0,           0,           0,           0,           0,           0,
                                        0,           /*Gross*/ 8, /*Disc*/ 10, /*Tax1*/ 11, /*Tax2*/ 12,
                                        /*Tax3*/ 13, /*VAT*/ 14,  /*Cess*/ 15, /*Net*/ 9};

const SummaryLayout kTax{
    22,
    "VNo|Date|Depot|Party|Account|Supplier|Qty|Gross Amt|Prod Disc.|{T1}|{T2}|{T3}|VAT|Cess|Net Amt|Add "
    "Disc.|"
    "Adjust Amt|Round off|Bill Amt",
    "1200|1500|1500|1500|1500|1500|1500|1500|1500|1500|1000|1000|1000|1000|1000|1500|1500|1500|1500",
    "1|1|1|1|1|1|1|7|7|7|7|7|7|7|7|7|7|7|7",
    22000,
    8000,
    "VnoType|Date|Depot|CrName|DrName|Supplier|Qty|Gross|Disc|Tax1|Tax2|Tax3|VAT|Cess|Net|AddDisc|Adj|"
    "RoundOff|Bill",
    "|||||'Total:'|Qty|Gross|Disc|Tax1|Tax2|Tax3|VAT|Cess|Net|AddDisc|Adj|RoundOff|Bill"};
const SummaryLayout kEstimationTax{
    325,
    "VNo|Date|Depot|Debtor|Creditor|Supplier|Qty|Gross Amt|Prod Disc.|{T1}|{T2}|{T3}|VAT|Cess|Net Amt|Add "
    "Disc.|"
    "Round off|Bill Amt",
    "1200|1500|1500|1500|1500|1500|1500|1500|1500|1500|1000|1000|1000|1000|1500|1500|1500|1500",
    "1|1|1|1|1|1|1|7|7|7|7|7|7|7|7|7|7|7",
    22000,
    8000,
    "VnoType|Date|Depot|CrName|DrName|Supplier|Qty|Gross|Disc|Tax1|Tax2|Tax3|VAT|Cess|Net|AddDisc|RoundOff|"
    "Bill",
    "|||||'Total:'|Qty|Gross|Disc|Tax1|Tax2|Tax3|VAT|Cess|Net|AddDisc|RoundOff|Bill"};
const SummaryLayout kPlain{
    314,
    "VNo|Date|Depot|Creditor|Debtor|Supplier|Gross Amt|Prod Disc.|Net Amt|Bill Disc.|Adjust Amt|Round "
    "Off|Bill Amt",
    "1200|1500|1500|1500|1500|1500|1500|1500|1500|1500|1500|1500|1500",
    "1|1|1|1|1|1|7|7|7|7|7|7|7",
    20000,
    8000,
    "VnoType|Date|Depot|DrName|CrName|Supplier|Gross|Disc|Net|AddDisc|Adj|RoundOff|Bill",
    "||||||'Total:  'Gross|Disc|Net|AddDisc|Adj' '|RoundOff|Bill"};

} // namespace

Register receiptsSummary(Connection& conn, const Criteria& c) {
    const bool estimation = c.kinds == QStringList{QStringLiteral("PP")};
    const SummaryLayout& l = !c.company.taxApplicable ? kPlain : estimation ? kEstimationTax : kTax;
    const SqlWhere w = filters(c).bills(QStringLiteral("tm"), ReportFilters::Standard);
    // Columns: 0 VnoType, 1 TransDate, 2 dname, 3 credit ledger, 4 debit ledger, 5 Amt, 6 AddDiscount,
    // 7 qty, 8 gross, 9 net, 10 disc, 11-13 taxes, 14 VAT, 15 cess, 16 supplier, 17 adjustment, 18 round-off.
    const SqlCondition gl = purchaseLedger(c);
    const QString sql = purchaseDocuments(
        QStringLiteral("CONCAT(tm.TransType, ' - ', tm.VNo), tm.TransDate, d.dname, cr.LedName, dr.LedName, "
                       "tm.Amt, IFNULL(tm.AddDiscount, 0), SUM(td.Qty * td.cf), SUM(td.Qty * td.Rate), "
                       "SUM(IFNULL(td.grsamt, 0)), SUM(IFNULL(td.Discamt, 0)), SUM(IFNULL(td.tax, 0)), "
                       "SUM(IFNULL(td.tax2, 0)), SUM(IFNULL(td.ast, 0)), SUM(IFNULL(td.vatamt, 0)), "
                       "SUM(IFNULL(td.CESSAMT, 0))"),
        QStringLiteral(" LEFT JOIN TransactionDetail td ON td.Code = tm.Code"), gl, w);
    const Recordset rs = conn.openRecordset(sql, gl.values + w.values());
    Register out;
    out.layout = summaryFrame(l, c);
    const DataTable& t = rs.table();
    if (t.rowCount() == 0) return out;

    const RowTemplate docRow(l.row, kSummaryFields), totalRow(l.total, kSummaryFields);
    Money sums[FieldCount];
    Quantity qtyTotal;
    QStringList cells(FieldCount);
    out.rows.reserve(t.rowCount() + 2);
    for (int r = 0; r < t.rowCount(); ++r) {
        Money figures[FieldCount];
        figures[AddDisc] = money(t, r, 6);
        for (int i = Gross; i <= Net; ++i)
            figures[i] = money(t, r, kSummaryColumn[i]);
        // Estimations carry no adjustment.
        if (!estimation) figures[Adj] = money(t, r, 17);
        // What the document booked to its party, its round-off as it booked it.
        const QString type = t.value(r, 0).toString().section(QLatin1Char(' '), 0, 0);
        // Its round-off as it moved the bill: net, less the bill discount, plus
        // the adjustment and the round-off, is the bill.
        const Money roundOff = roundOffToParty(type, money(t, r, 18));
        figures[Bill] = partyTotal(money(t, r, 5), figures[AddDisc], figures[Adj], roundOff);
        if (c.company.roundOff) figures[RoundOff] = roundOff;
        const Quantity qty = quantity(t, r, 7);
        qtyTotal += qty;
        headCells(cells, t, r, {0, 1, 2, 3, 4, 16});
        cells[Qty] = fnFormatNumber(qty.toString());
        showAndSum(cells, sums, figures, Gross, FieldCount);
        out.rows.append(row(docRow.fill(cells)));
    }
    appendSummaryTotals(out, totalRow, cells, sums, Gross, FieldCount, Qty, fnFormatNumber(qtyTotal.toString()));
    return out;
}

// ---- detail -------------------------------------------------------------------------

namespace {

const QStringList kDocumentFields{"VnoType",  "Date",  "Depot", "CrName",  "DrName",
                                  "Supplier", "Gross", "Adj",   "AddDisc", "Bill"};
enum DocumentField {
    DVnoType,
    DDate,
    DDepot,
    DCrName,
    DDrName,
    DSupplier,
    DGross,
    DAdj,
    DAddDisc,
    DBill,
    DocumentFieldCount
};
struct DetailLayout {
    qint16 reportId;
    const char* captions;
    const char* widths;
    const char* alignments;
    const char* document;
    const char* lineHeading; // {T1} to {T3}: the taxes' names
    const char* line;
    const char* documentTotal;
    const char* grandTotal; // the field Bill holds the grand total
    const char* lineAligns;
    bool withTaxes; // each line's taxes and its own discount
};

const DetailLayout kDetailTax{
    107,
    "VNo|Date|Depot|Party|Account|Supplier|Gross Amt|AdjustAmt|Add Disc||||Bill Total",
    "1200|1500|1500|1500|1500|1500|1500|1500|1500|1500|1500|1500|1500",
    "7|1|1|1|1|1|7|7|7|7|7|7|7",
    "VnoType|Date|Depot|CrName|DrName|Supplier|Gross|Adj|AddDisc||||Bill",
    "SlNo|ProductName|Batch|Quantity|Free|Rate|Prod. Discount|{T1}|{T2}|{T3}|VAT|Cess|Net Tot",
    "SlNo|PName|Batch|Qty|Free|Rate|Disc|Tax1|Tax2|Tax3|VAT|Cess|Net",
    "||||'Total:'||Disc|Tax1|Tax2|Tax3|VAT|Cess|Net",
    "|||||||||||'Total:'|Bill",
    "7$1$1$7$7$7$7$7$7$7$7$7$7",
    true};
const DetailLayout kDetailPlain{
    315,
    "VNo|Date|Depot|Party|Account|Supplier|Gross Amount|Adjust Amount|Bill Discount|BillTotal",
    "1200|1500|1500|1500|1500|1500|1500|1500|1500|1500",
    "7|1|1|1|1|1|7|7|7|7",
    "VnoType|Date|Depot|CrName|DrName|Supplier|Gross|Adj|AddDisc|Bill",
    "|SlNo|ProductName|Batch|Quantity|Free|Rate|Prod. Discount|Total|",
    "|SlNo|PName|Batch|Qty|Free|Rate|Disc|Net|",
    "||||||'Total:'|Disc|Net",
    "||||||'Total:'|||Bill",
    "1$7$1$1$7$7$7$7$7$7",
    false};

} // namespace

Register receiptsDetail(Connection& conn, const Criteria& c, const ReportProgress::Tell& tell) {
    const DetailLayout& l = c.company.taxApplicable ? kDetailTax : kDetailPlain;
    const SqlWhere w = filters(c).bills(QStringLiteral("tm"), ReportFilters::Standard);
    // Columns: 0 Code, 1 VnoType, 2 TransDate, 3 dname, 4 credit ledger, 5 debit ledger, 6 Amt,
    // 7 AddDiscount, 8 supplier; the ledger's figures by Code apart.
    const QString sql = purchaseDocuments(
        QStringLiteral(
            "tm.Code, CONCAT(tm.TransType, ' - ', tm.VNo), tm.TransDate, d.dname, cr.LedName, dr.LedName, "
            "tm.Amt, IFNULL(tm.AddDiscount, 0)"),
        QString(), SqlCondition(), w);
    const Recordset rs = conn.openRecordset(sql, w.values());
    Register out;
    out.layout = frame(l.reportId, c.heading, l.captions, l.widths, l.alignments, 22000, 8500);
    const DataTable& t = rs.table();
    if (t.rowCount() == 0) return out;

    // Every line of the documents (a document without lines is left out; one
    // whose product is gone counts in the gross only): 0 Code, 1 SlNo, 2 PName, 3 BatchCode, 4 Qty,
    // 5 FreeQty, 6 Rate, 7 cf, 8 discamt, 9 tax, 10 tax2, 11 ast, 12 vatamt, 13 cessamt, 14 grsamt, 15 Bonus.
    const QString linesSql = documentLinesSql(
        QStringLiteral("td.Code, td.SlNo, p.PName, td.BatchCode, td.Qty, IFNULL(td.FreeQty, 0), "
                       "IFNULL(td.Rate, 0), td.cf, IFNULL(td.Discamt, 0), IFNULL(td.tax, 0), IFNULL(td.tax2, 0), "
                       "IFNULL(td.ast, 0), IFNULL(td.vatamt, 0), IFNULL(td.CESSAMT, 0), IFNULL(td.grsamt, 0), "
                       "IFNULL(td.Bonus, 0)"),
        true, w, false);
    const QVariantList lineValues = w.values();

    const RowTemplate document(l.document, kDocumentFields), grand(l.grandTotal, kDocumentFields);
    const RowTemplate line(l.line, kLineFields), documentTotal(l.documentTotal, kLineFields);
    const QString lineHeading = captions(l.lineHeading, c.company),
                  aligns = QString::fromLatin1(l.lineAligns);
    // The lines as read (a document's gross needs them all before its row).
    struct Line {
        QString slNo, name, batch;
        bool product; // false for a line whose product is gone
        Quantity qty, free;
        Money rate, disc, net, bonus;
        Money taxes[LNet - LTax1]; // tax, tax2, ast, VAT, cess
        int cf;
    };
    std::vector<Line> lines;
    Money grandTotal;
    QStringList cells(DocumentFieldCount), lineCells(LineFieldCount);
    out.rows.reserve(t.rowCount() * 9 + 2);
    bool listed = false;
    // The products' names and the batches repeat from line to line: each
    // distinct text is made once and shared by the lines that show it.
    QHash<QByteArray, QString> texts;
    const auto shared = [&texts](std::optional<QByteArrayView> cell) {
        if (!cell) return QString();
        const auto it = texts.constFind(QByteArray::fromRawData(cell->data(), cell->size()));
        if (it != texts.constEnd()) return *it;
        const QString text = QString::fromUtf8(*cell);
        texts.insert(cell->toByteArray(), text);
        return text;
    };
    const auto read = [&](const TextRow& v) {
        Line& ln = lines.emplace_back();
        ln.slNo = v.text(1);
        const std::optional<QByteArrayView> name = v.cell(2);
        ln.product = name.has_value();
        ln.name = shared(name);
        ln.batch = shared(v.cell(3));
        ln.qty = quantity(v, 4);
        ln.free = quantity(v, 5);
        ln.rate = v.money(6);
        ln.cf = v.cell(7) ? v.whole(7) : 1;
        // The line's own discount and taxes only where the layout or the discount rule shows them.
        if (l.withTaxes || c.company.vatOnMrp) ln.disc = v.money(8);
        if (l.withTaxes)
            for (int k = 0; k < LNet - LTax1; ++k)
                ln.taxes[k] = v.money(9 + k);
        ln.net = v.money(14);
        ln.bonus = v.money(15);
    };
    const DocumentLines byDocument = readDocumentLines(conn, t, linesSql, lineValues, read);
    const QHash<int, LedgerFigures> ledger = ledgerFigures(conn, filters(c), purchaseAdjustment(c));
    const auto lineAt = [&](int i) -> const Line& { return lines[size_t(byDocument.order[size_t(i)])]; };
    // The documents listed (those with lines), counted before the first for the progress told.
    int listing = 0, done = 0;
    for (int r = 0; r < t.rowCount(); ++r)
        if (byDocument.begin(r) != byDocument.end(r)) ++listing;
    for (int r = 0; r < t.rowCount(); ++r) {
        const int first = byDocument.begin(r), end = byDocument.end(r);
        if (first == end) continue;
        listed = true;
        ++done;
        // The gross: quantity x rate over the lines, to whole units.
        Money gross;
        bool products = false;
        for (int i = first; i < end; ++i) {
            const Line& ln = lineAt(i);
            gross += ln.rate * ln.qty;
            products = products || ln.product;
        }
        const LedgerFigures figures = ledger.value(t.value(r, 0).toInt());
        const Money adj = figures.adj, addDisc = money(t, r, 7);
        const Money bill =
            partyTotal(money(t, r, 6), addDisc, adj,
                       roundOffToParty(t.value(r, 1).toString().section(QLatin1Char(' '), 0, 0), figures.roundOff));
        grandTotal += bill;
        headCells(cells, t, r, {1, 2, 3, 4, 5, 8});
        cells[DGross] = amount(gross.roundedHalfAway(0));
        cells[DAdj] = amount(adj);
        cells[DAddDisc] = amount(addDisc);
        cells[DBill] = amount(bill);
        out.rows.append(row(document.fill(cells)));
        if (!products) {
            told(tell, done, listing);
            continue;
        }
        out.rows.append(row(lineHeading, kLightBlue, true, aligns));
        Money sums[LineFieldCount];
        Money discountTotal;
        for (int i = first; i < end; ++i) {
            const Line& ln = lineAt(i);
            if (!ln.product) continue; // a line whose product is gone
            // Without VAT on the MRP the discount is the bonus: qty x rate x bonus / 100.
            const Money discount = c.company.vatOnMrp ? ln.disc : (ln.rate * ln.bonus / 100) * ln.qty;
            Money figures[LineFieldCount];
            figures[LNet] = ln.net;
            lineCells[LSlNo] = ln.slNo;
            lineCells[LPName] = ln.name;
            lineCells[LBatch] = ln.batch;
            // With taxes the quantities in base units (the free quantity is
            // stored so) and the rate per base unit; without, as the line stores them.
            lineCells[LQty] = plain(l.withTaxes ? ln.qty * Quantity::fromUnits(ln.cf) : ln.qty);
            lineCells[LFree] = plain(ln.free);
            lineCells[LRate] = amount(l.withTaxes ? baseRate(ln.rate, ln.cf) : ln.rate);
            if (l.withTaxes) {
                // The taxes and the line's own discount.
                for (int k = LTax1; k < LNet; ++k)
                    figures[k] = ln.taxes[k - LTax1];
                figures[LDisc] = ln.disc;
                showAndSum(lineCells, sums, figures, LDisc, LNet + 1);
            } else {
                figures[LDisc] = discount;
                lineCells[LDisc] = amount(discount);
                lineCells[LNet] = amount(figures[LNet]);
                sums[LNet] += figures[LNet];
            }
            discountTotal += discount;
            out.rows.append(row(line.fill(lineCells), 0, false, aligns));
        }
        for (int k = 0; k < LDisc; ++k)
            lineCells[k].clear();
        for (int k = LDisc; k <= LNet; ++k)
            lineCells[k] = amount(sums[k]);
        // The documents' discount totals follow the discount rule, also under the line's own discounts.
        lineCells[LDisc] = amount(discountTotal);
        out.rows.append(row(documentTotal.fill(lineCells), kBeige, true, aligns));
        out.rows.append(row(QString()));
        told(tell, done, listing);
    }
    // No document with lines: nothing to list.
    if (!listed) {
        out.rows.clear();
        return out;
    }
    appendGrandTotal(out, grand, cells, DBill, grandTotal, aligns, false);
    return out;
}

} // namespace GeneralRegister
