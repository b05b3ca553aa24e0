#include "reports/GeneralRegisterParts.h"

#include "core/db/Connection.h"
#include "core/db/Recordset.h"

#include "core/books/LedgerBalances.h"
#include "core/state/ProgramState.h"
#include "core/state/TaxSwitches.h"
#include "platform/MsgBox.h"
#include "reports/PurchaseRegisters.h"
#include <algorithm>

namespace GeneralRegister {

Switches Switches::company() {
    const TaxSwitches company = TaxSwitches::current();
    Switches s;
    s.taxApplicable = company.taxApplicable;
    s.roundOff = gRoundOff;
    s.distributor = gCompDistributor;
    s.vatOnMrp = gBlnVatOnMrp;
    s.taxLabel1 = company.taxName[0];
    s.taxLabel2 = company.taxName[1];
    s.taxLabel3 = company.taxName[2];
    return s;
}

namespace {

QStringList kindsOf(const char* list) {
    return QString::fromLatin1(list).split(QLatin1Char(','));
}

} // namespace

Choice choose(bool salesSide, int option, bool summary, const QString& periodText) {
    struct Row {
        Kind summaryKind;
        const char* summaryTitle; // followed by the period's text
        Kind detailKind;
        const char* detailTitle;
        const char* kinds;
        // The receipt notes: the summary's title alone, the detail's after
        // the period's text; the register adds the dates to both.
        bool receiptNotes = false;
    };
    static const Row sales[7] = {
        {Kind::IssueSummary, "Sales Summary ", Kind::IssueDetail, "Sales Detail ", "SI,CS"},
        {Kind::IssueSummary, "Sales Return Summary ", Kind::IssueDetail, "Sales Return Detail ", "SR"},
        {Kind::IssueSummary, "Sales Estimation Summary ", Kind::IssueDetail, "Sales Estimation Detail ",
         "PS"},
        {Kind::IssueSummary, "Internal Issue Summary ", Kind::IssueDetail, "Internal Issue Detail ", "II"},
        {Kind::DeliveryNoteSummary, "", Kind::DeliveryNoteDetail, "", "DN"},
        {Kind::StockSummary, "Shortage Summary ", Kind::StockDetail, "Shortage Detail ", "SH"},
        {Kind::StockSummary, "Damage Summary ", Kind::StockDetail, "Damage Detail ", "DG"},
    };
    static const Row purchase[7] = {
        {Kind::ReceiptsSummary, "Purchase Summary ", Kind::ReceiptsDetail, "Purchase Detail ", "PI"},
        {Kind::ReceiptsSummary, "Purchase Return Summary ", Kind::ReceiptsDetail, "Purchase Return Details ",
         "PR"},
        {Kind::ReceiptsSummary, "Purchase Estimation Summary ", Kind::ReceiptsDetail, "Purchase Estimation ",
         "PP"},
        {Kind::ReceiptNoteSummary, "Internal Receipt Summary Between ", Kind::ReceiptNoteDetail,
         "Internal Receipt Detail ", "IR", true},
        {Kind::ReceiptNoteSummary, "Material Receipt Summary Between ", Kind::ReceiptNoteDetail,
         "Material Receipt Detail ", "MR", true},
        {Kind::StockSummary, "Excess summary ", Kind::StockDetail, "Excess Detail ", "EX"},
        {Kind::StockSummary, "Opening stock summary ", Kind::StockDetail, "Opening Stock Detail ", "OS"},
    };
    const Row& r = (salesSide ? sales : purchase)[option >= 0 && option < 7 ? option : 0];
    Choice c;
    c.kind = summary ? r.summaryKind : r.detailKind;
    c.heading = QString::fromLatin1(summary ? r.summaryTitle : r.detailTitle);
    if (!r.receiptNotes) c.heading += periodText;
    else if (!summary) c.heading = periodText + c.heading;
    c.kinds = kindsOf(r.kinds);
    return c;
}

Register build(Connection& conn, Kind kind, const Criteria& c, const ReportProgress::Tell& tell) {
    switch (kind) {
    case Kind::IssueSummary:
        return issueSummary(conn, c, tell);
    case Kind::IssueDetail:
        return issueDetail(conn, c, tell);
    case Kind::ReceiptsSummary:
        return receiptsSummary(conn, c);
    case Kind::ReceiptsDetail:
        return receiptsDetail(conn, c, tell);
    case Kind::StockSummary:
        return stockSummary(conn, c, tell);
    case Kind::StockDetail:
        return stockDetail(conn, c, tell);
    case Kind::ReceiptNoteSummary:
        return receiptNoteSummary(conn, c, tell);
    case Kind::ReceiptNoteDetail:
        return receiptNoteDetail(conn, c, tell);
    case Kind::DeliveryNoteSummary:
        return deliveryNoteSummary(conn, c, tell);
    case Kind::DeliveryNoteDetail:
        return deliveryNoteDetail(conn, c, tell);
    }
    return {};
}

namespace {

// The purchase summary and the sales side's detail tell a failure in a plain
// box under the program's title.
bool plainFailureBox(Kind kind) { return kind == Kind::ReceiptsSummary || kind == Kind::IssueDetail; }

} // namespace

int failureIcon(Kind kind) { return plainFailureBox(kind) ? MsgBox::NoIcon : MsgBox::Information; }

QString failureTitle(Kind kind) { return plainFailureBox(kind) ? fnAppTitle() : QString(); }

bool leavesViewerOnFailure(Kind kind) {
    return kind == Kind::ReceiptNoteSummary || kind == Kind::ReceiptNoteDetail || kind == Kind::DeliveryNoteSummary ||
           kind == Kind::DeliveryNoteDetail;
}

namespace Parts {

BookLayout frame(qint16 reportId, const QString& title, const char* captions, const char* widths,
                 const char* alignments, qint16 paperWidth, qint16 paperHeight) {
    return RegisterRows::frame(reportId, title, QString::fromLatin1(captions), QString::fromLatin1(widths),
                               QString::fromLatin1(alignments), paperWidth, paperHeight);
}

ReportFilters filters(const Criteria& c) {
    return ReportFilters::period(c.kinds, c.from, c.to);
}

QString captions(const char* pattern, const Switches& s) {
    QString out = QString::fromLatin1(pattern);
    out.replace(QLatin1String("{P}"), s.distributor ? QStringLiteral("Customer") : QStringLiteral("Patient"));
    out.replace(QLatin1String("{T1}"), s.taxLabel1);
    out.replace(QLatin1String("{T2}"), s.taxLabel2);
    out.replace(QLatin1String("{T3}"), s.taxLabel3);
    return out;
}

AdjSign purchaseSign(const QStringList& kinds) {
    return kinds == QStringList{QStringLiteral("PR")} ? AdjSign::PurchaseReturn : AdjSign::Purchase;
}

AdjSign salesSign(const QStringList& kinds) {
    return kinds == QStringList{QStringLiteral("SR")} ? AdjSign::SalesReturn : AdjSign::Sales;
}

QString partyAdjustment(AdjSign sign, const char* partyColumn) {
    // The purchase side's rule and the sales side's, each once; a return takes
    // its side's rule the other way round.
    QString amount;
    switch (sign) {
    case AdjSign::Purchase:
        amount = PurchaseAdjustments::amountSql(QStringLiteral("gl"));
        break;
    case AdjSign::PurchaseReturn:
        amount = QStringLiteral("-(%1)").arg(PurchaseAdjustments::amountSql(QStringLiteral("gl")));
        break;
    case AdjSign::Sales:
        amount = addLessAmountSql(QStringLiteral("gl"));
        break;
    case AdjSign::SalesReturn:
        amount = QStringLiteral("-(%1)").arg(addLessAmountSql(QStringLiteral("gl")));
        break;
    }
    return QStringLiteral("CASE WHEN gl.blnAdjust <> 0 AND gal.LedCode IS NOT NULL AND NOT (gl.LedCode <=> "
                          "gm.%1) THEN %2 END")
        .arg(QLatin1String(partyColumn), amount);
}

namespace {

// Each document's figures as the statement of ledgerSums' derived table reads
// them: Code, Adj, RoundOff.
SqlCondition ledgerFiguresSql(const ReportFilters& f, const QString& adjustment) {
    const SqlWhere w = f.bills(QStringLiteral("gm"), ReportFilters::Standard);
    // Read from the ledger's side: its lines of the kinds, each finding its
    // document on the (type, number) key; only the lines that can count. A
    // line's ledger is looked up in the ledgers' codes read once into a table
    // of the statement's own, not searched in the ledger table a line.
    return {QStringLiteral("SELECT gm.Code, SUM(") + adjustment +
                QStringLiteral(
                    ") AS Adj, SUM(CASE WHEN gl.LedCode = 'RO' THEN IFNULL(gl.CrAmt, 0) - "
                    "IFNULL(gl.DbAmt, 0) END) AS RoundOff FROM GeneralLedger gl "
                    "STRAIGHT_JOIN TransactionMaster gm ON gm.TransType = gl.VType AND gm.VNo = gl.VNo "
                    "LEFT JOIN (SELECT DISTINCT LedCode FROM AccountLedger) gal ON gal.LedCode = gl.LedCode "
                    "WHERE (gl.blnAdjust <> 0 OR gl.LedCode = 'RO')") +
                w.andText() + QStringLiteral(" GROUP BY gm.Code"),
            w.values()};
}

} // namespace

SqlCondition ledgerSums(const ReportFilters& f, const QString& adjustment, const QString& doc) {
    const SqlCondition figures = ledgerFiguresSql(f, adjustment);
    return {QStringLiteral(" LEFT JOIN (") + figures.text + QStringLiteral(") gs ON gs.Code = ") + doc +
                QStringLiteral(".Code"),
            figures.values};
}

QHash<int, LedgerFigures> ledgerFigures(Connection& conn, const ReportFilters& f, const QString& adjustment) {
    const SqlCondition figures = ledgerFiguresSql(f, adjustment);
    QHash<int, LedgerFigures> out;
    eachTextRow(conn, figures.text, figures.values,
                [&](const TextRow& r) { out.insert(r.whole(0), {r.money(1), r.money(2)}); });
    return out;
}

DocumentLines readDocumentLines(Connection& conn, const DataTable& docs, const QString& linesSql,
                                const QVariantList& values, const std::function<void(const TextRow& line)>& keep) {
    const int count = docs.rowCount();
    QHash<int, int> index;
    index.reserve(count);
    for (int r = 0; r < count; ++r)
        index.insert(docs.value(r, 0).toInt(), r);
    // Each kept line's document and SlNo, by its number.
    struct Place {
        int doc, slNo;
    };
    std::vector<Place> places;
    eachTextRow(conn, linesSql, values, [&](const TextRow& l) {
        const auto it = index.constFind(l.whole(0));
        if (it == index.constEnd()) return; // a document the register leaves out
        places.push_back({*it, l.whole(1)});
        keep(l);
    });
    // The lines counted out document by document, each document's put in order of SlNo.
    DocumentLines out;
    out.start.assign(size_t(count) + 1, 0);
    for (const Place& p : places)
        ++out.start[size_t(p.doc) + 1];
    for (int r = 0; r < count; ++r)
        out.start[size_t(r) + 1] += out.start[size_t(r)];
    std::vector<int> next(out.start.begin(), out.start.end() - 1);
    out.order.resize(places.size());
    for (int n = 0; n < int(places.size()); ++n)
        out.order[size_t(next[size_t(places[size_t(n)].doc)]++)] = n;
    for (int r = 0; r < count; ++r)
        std::sort(out.order.begin() + out.begin(r), out.order.begin() + out.end(r),
                  [&](int a, int b) { return places[size_t(a)].slNo < places[size_t(b)].slNo; });
    return out;
}

QString documentsSql(const QString& columns, const QStringList& perDocument, const QString& joins, bool grouped,
                     const SqlCondition& gl, const SqlWhere& w) {
    QString sql = QStringLiteral("SELECT ") + columns;
    for (const QString& column : perDocument)
        sql += grouped ? QStringLiteral(", MAX(") + column + QStringLiteral(")") : QStringLiteral(", ") + column;
    return sql +
           QStringLiteral(" FROM TransactionMaster tm JOIN depot d ON d.dcode = tm.dcode "
                          "JOIN AccountLedger dr ON dr.LedCode = tm.LedCodeDr "
                          "JOIN AccountLedger cr ON cr.LedCode = tm.LedCodeCr") +
           joins + gl.text + QStringLiteral(" WHERE 1 = 1") + w.andText() +
           (grouped ? QStringLiteral(" GROUP BY tm.Code") : QString()) +
           QStringLiteral(" ORDER BY tm.TransDate, tm.VNo, tm.Code");
}

QString documentLinesSql(const QString& columns, bool goneProducts, const SqlWhere& w, bool ordered) {
    // A line keeping its gone product finds its name in the products' codes
    // and names read once into a table of the statement's own: on a period's
    // lines that costs a fraction of a search of the product table per line,
    // and the outer join keeps the lines first in the plan.
    return QStringLiteral("SELECT ") + columns +
           QStringLiteral(" FROM TransactionMaster tm JOIN TransactionDetail td ON td.Code = tm.Code ") +
           (goneProducts ? QStringLiteral("LEFT JOIN (SELECT DISTINCT PCode, PName FROM Product)")
                         : QStringLiteral("JOIN Product")) +
           QStringLiteral(" p ON p.PCode = td.PCode WHERE 1 = 1") + w.andText() +
           (ordered ? QStringLiteral(" ORDER BY tm.TransDate, tm.VNo, tm.Code, td.SlNo") : QString());
}

BookLayout summaryFrame(const SummaryLayout& l, const Criteria& c) {
    BookLayout out = frame(l.reportId, c.heading, "", l.widths, l.alignments, l.paperWidth, l.paperHeight);
    out.captions = captions(l.captions, c.company);
    return out;
}

void headCells(QStringList& cells, const DataTable& t, int r, const std::array<int, 6>& columns) {
    cells[0] = t.value(r, columns[0]).toString();
    cells[1] = date(t.value(r, columns[1]));
    cells[2] = stored(t.value(r, columns[2])).trimmed();
    for (int i = 3; i < 6; ++i)
        cells[i] = stored(t.value(r, columns[i]));
}

void showAndSum(QStringList& cells, Money* sums, const Money* figures, int from, int to) {
    for (int f = from; f < to; ++f) {
        cells[f] = amount(figures[f]);
        sums[f] += figures[f];
    }
}

void appendSummaryTotals(Register& out, const RowTemplate& total, QStringList& cells, const Money* sums,
                         int firstFigure, int fieldCount, int qtyField, const QString& qty) {
    out.rows.append(row(QString()));
    for (int f = 0; f < firstFigure; ++f)
        cells[f].clear();
    cells[qtyField] = qty;
    for (int f = firstFigure; f < fieldCount; ++f)
        cells[f] = amount(sums[f]);
    out.rows.append(row(total.fill(cells), kBeige, true));
}

void appendGrandTotal(Register& out, const RowTemplate& grand, QStringList& cells, int billField, Money total,
                      const QString& aligns, bool mergedGap) {
    out.rows.append(row(QString()));
    if (mergedGap) out.rows.last().merge = true;
    for (QString& s : cells)
        s.clear();
    cells[billField] = amount(total);
    out.rows.append(row(grand.fill(cells), kTan, true, aligns));
}

const QStringList kLineFields{"SlNo", "PName", "Batch", "Qty", "Free", "Rate", "Disc",
                              "Tax1", "Tax2",  "Tax3",  "VAT", "Cess", "Net",  "Amt"};

} // namespace Parts

} // namespace GeneralRegister
