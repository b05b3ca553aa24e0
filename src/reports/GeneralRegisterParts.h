#pragma once

// What the registers of the sales and purchase register window share: their
// colours, the frame and row forms, the cell texts, and the ledger's figures
// of every document of a register read at once.
//
// The registers (issues, purchases, stock adjustments, material and internal receipts, delivery notes;
// `IssueRegisters.cpp`, `ReceiptsRegisters.cpp`, `StockRegisters.cpp`) read the documents with the filter
// set, their line sums in the same grouped query and every document's ledger figures in one derived table
// read from the ledger's side (`GeneralRegisterParts.h`, `ledgerSums`: its add/less lines of its own type
// and number, signed by the kind, the party's line never counting, and its round-off; the purchase detail,
// whose documents' query joins nothing else, reads the same figures as a statement of their own by
// document code, `ledgerFigures`, which the server answers in less time than the join); a detail register
// reads all its documents' lines in one more query (the receipts detail skips a line whose product row is
// gone, and says "No record." when no document of the period has lines, and finds the lines' product names
// in the products' codes and names read once into a derived table of the lines' query, not by a search of
// the product table a line). The details read their lines as the server's text in no order
// (`readDocumentLines`) and put them under their documents themselves, in the order of their serial
// numbers, so the server never sorts every line of the period. The sales and purchase sides share the
// documents' and lines' queries (`documentsSql`, `documentLinesSql`), the head cells, the summaries' frame
// and closing rows and the line fields. `bench/registers` times the sales summary and the purchase detail
// against bare queries.

#include "core/db/DataTable.h"
#include "core/db/TextRows.h"
#include "core/numbers/Money.h"
#include "reports/BookRows.h"
#include "reports/GeneralRegisters.h"
#include "reports/RegisterRows.h"
#include "reports/ReportColours.h"
#include "reports/ReportFilters.h"
#include "reports/RowTemplate.h"

#include <QHash>
#include <QString>
#include <QVariant>
#include <QVector>

#include <array>
#include <functional>
#include <vector>

class Connection;

namespace GeneralRegister::Parts {

// The colours, rows and cell texts of the registers built as rows.
using RegisterRows::amount;
using RegisterRows::kBeige;
using RegisterRows::kKhaki;
using RegisterRows::kLightBlue;
using RegisterRows::kTan;
using RegisterRows::plain;
using RegisterRows::row;
using RegisterRows::stored;
using ReportColours::kWhite;

BookLayout frame(qint16 reportId, const QString& title, const char* captions, const char* widths,
                 const char* alignments, qint16 paperWidth, qint16 paperHeight);

// The documents of the criteria: their kinds, the standing ones, the period.
ReportFilters filters(const Criteria& c);

// An amount as stored, in its shortest form; a date cell.
inline QString plain(Money m) {
    return m.toString();
}
inline QString date(const QVariant& v) {
    return RegisterRows::date(v.toDate());
}
inline Money money(const DataTable& t, int r, int c) {
    return Money::fromVariant(t.value(r, c));
}
inline Quantity quantity(const DataTable& t, int r, int c) {
    return Quantity::fromVariant(t.value(r, c));
}
// A line's rate per base unit.
inline Money baseRate(Money rate, int cf) {
    return RegisterRows::baseRate(rate, Quantity::fromUnits(cf));
}

// Tells `tell` that `done` documents of `of` have their rows (nobody when it
// is empty).
inline void told(const ReportProgress::Tell& tell, int done, int of) {
    if (tell) tell(ReportProgress::loadingText(done, of));
}

// Column captions with the company's names in them: {P} the person column
// ("Customer" for a distributor, else "Patient"), {T1} to {T3} the taxes.
QString captions(const char* pattern, const Switches& s);

// How an add/less line of a document counts towards its adjustment: purchases,
// purchase estimations and receipts take debits as added and credits as taken
// off; purchase returns the reverse; sales, estimations, internal issues and
// counter sales take credits as added; sales returns the reverse.
enum class AdjSign { Purchase, PurchaseReturn, Sales, SalesReturn };
AdjSign purchaseSign(const QStringList& kinds);
AdjSign salesSign(const QStringList& kinds);
// The adjustment of a line (alias "gl") of a document (alias "gm"): an add/less
// line whose ledger (alias "gal") exists and is not the document's
// `partyColumn` ledger, signed; null for any other line.
QString partyAdjustment(AdjSign sign, const char* partyColumn);

// The ledger's figures of every document of the filters, read in one grouped
// query over the add/less and round-off lines of the documents' types: a LEFT
// JOIN of the derived table "gs" (Code, Adj, RoundOff) on the document alias
// `doc`, where Adj sums `adjustment` (over a line "gl", its ledger "gal" and
// its document "gm") over the document's own lines (its type and number) and
// RoundOff is credits less debits on the round-off ledger "RO". Its values
// come first.
SqlCondition ledgerSums(const ReportFilters& f, const QString& adjustment, const QString& doc);
// The same figures as a statement of their own, by document Code (a document
// with no such line is missing: both figures 0). For a register whose
// documents' query joins nothing else: the server then answers the two
// statements in less time than the join of one to the other.
struct LedgerFigures {
    Money adj, roundOff;
};
QHash<int, LedgerFigures> ledgerFigures(Connection& conn, const ReportFilters& f, const QString& adjustment);

// The lines of a detail register's documents read as the server's text
// (eachTextRow), for the registers of many thousand lines: the lines query
// (documentLinesSql, not ordered) comes in the order the server finds
// cheapest, and `keep` is called for every line of a document of `docs`
// (Code in column 0 of both, the line's SlNo in column 1), numbering them
// from 0 as they come. Gives each document's lines, in the order of SlNo.
struct DocumentLines {
    std::vector<int> order; // the lines' numbers, document by document
    std::vector<int> start; // where each document's lines begin in `order`; last, their end
    int begin(int doc) const { return start[size_t(doc)]; }
    int end(int doc) const { return start[size_t(doc) + 1]; }
};
DocumentLines readDocumentLines(Connection& conn, const DataTable& docs, const QString& linesSql,
                                const QVariantList& values, const std::function<void(const TextRow& line)>& keep);
// A quantity of a text row.
inline Quantity quantity(const TextRow& row, int c) {
    return Quantity::fromRaw(row.money(c).raw());
}

// ---- the trading documents' registers (sales side and purchase side) ----------------------

// The query of a register's documents "tm" with their depot "d" and both
// ledgers ("dr", "cr"), then `joins` and the ledger's figures `gl` ("gs"):
// `columns`, then `perDocument` (taken once a document where `grouped` sums
// its lines). In the documents' order, which documentLinesSql keeps.
QString documentsSql(const QString& columns, const QStringList& perDocument, const QString& joins, bool grouped,
                     const SqlCondition& gl, const SqlWhere& w);
// The lines "td" of the documents of `w` with their product "p" (`goneProducts`:
// a line whose product is gone too, its name null): Code first, in the
// documents' order, then SlNo (as eachDocument reads them); without
// `ordered`, in no order (as readDocumentLines reads them).
QString documentLinesSql(const QString& columns, bool goneProducts, const SqlWhere& w, bool ordered = true);

// A summary's frame and rows: its report id, column captions (as captions()
// fills them), widths, alignments, paper, and its document and totals rows.
struct SummaryLayout {
    qint16 reportId;
    const char* captions;
    const char* widths;
    const char* alignments;
    qint16 paperWidth;
    qint16 paperHeight;
    const char* row;
    const char* total;
};
BookLayout summaryFrame(const SummaryLayout& l, const Criteria& c);

// A document row's head: its number, date, depot, both ledgers and its person
// or supplier, in the first six fields, from the query's `columns` in that order.
void headCells(QStringList& cells, const DataTable& t, int r, const std::array<int, 6>& columns);
// The figures of the fields [from, to) into their cells and onto their sums.
void showAndSum(QStringList& cells, Money* sums, const Money* figures, int from, int to);
// A summary's closing rows: an empty row, then the totals (the sums of the
// fields from `firstFigure` to `fieldCount`, the total quantity in `qtyField`,
// the other fields empty).
void appendSummaryTotals(Register& out, const RowTemplate& total, QStringList& cells, const Money* sums,
                         int firstFigure, int fieldCount, int qtyField, const QString& qty);
// A detail register's closing rows: an empty row (`mergedGap`: one merged
// cell), then the grand total in `billField`, every other field empty.
void appendGrandTotal(Register& out, const RowTemplate& grand, QStringList& cells, int billField, Money total,
                      const QString& aligns, bool mergedGap);

// The fields of a detail register's line rows (the amount after the line's
// discount where a layout shows it).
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
extern const QStringList kLineFields;

} // namespace GeneralRegister::Parts
