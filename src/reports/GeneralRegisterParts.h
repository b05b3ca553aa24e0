#pragma once

// What the registers of the sales and purchase register window share: their
// colours, the frame and row forms, the cell texts, and the ledger's figures
// of every document of a register read at once.

#include "core/db/DataTable.h"

class Connection;
#include "core/numbers/Money.h"
#include "reports/BookRows.h"
#include "reports/GeneralRegisters.h"
#include "reports/ReportFilters.h"

#include <QHash>
#include <QVector>

#include <functional>
#include <QString>
#include <QVariant>

namespace GeneralRegister::Parts {

// Colours, &H00BBGGRR.
inline constexpr qint32 kWhite = 0xFFFFFF;
inline constexpr qint32 kLightBlue = 0xF7E6CE;  // column captions, some line headings (206, 230, 247)
inline constexpr qint32 kBeige = 0xDEEBED;      // total rows (237, 235, 222)
inline constexpr qint32 kSand = 0xC7DBDE;       // document rows and line headings (222, 219, 199)
inline constexpr qint32 kTan = 0xB9D0DB;        // grand totals (219, 208, 185)

inline BookRow row(const QString& text, qint32 back = 0, bool bold = false, const QString& aligns = QString(),
                   qint32 rowAlign = 0, bool merge = false) {
    BookRow r;
    r.text = text;
    r.merge = merge;
    r.back = back;
    r.bold = bold;
    r.aligns = aligns;
    r.rowAlign = rowAlign;
    return r;
}

BookLayout frame(qint16 reportId, const QString& title, const char* captions, const char* widths,
                 const char* alignments, qint16 paperWidth, qint16 paperHeight);

// The documents of the criteria: their kinds, the standing ones, the period.
ReportFilters filters(const Criteria& c);

// Cell texts: an amount at the company's decimals, a figure in its shortest
// form (quantities, and what the registers show as stored), a date.
inline QString amount(Money m) { return BookText::amount(m); }
inline QString plain(Quantity q) { return q.toString(); }
inline QString plain(Money m) { return m.toString(); }
inline QString date(const QVariant& v) { return BookText::date(v.toDate()); }
inline QString text(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }
inline Money money(const DataTable& t, int r, int c) { return Money::fromVariant(t.value(r, c)); }
inline Quantity quantity(const DataTable& t, int r, int c) { return Quantity::fromVariant(t.value(r, c)); }

// Column captions with the company's names in them: {P} the person column
// ("Customer" for a distributor, else "Patient"), {T1} to {T3} the taxes.
QString captions(const char* pattern, const Switches& s);

// A bill amount rounded to whole units by its two-decimal figure (.50 up).
Money wholeAmount(Money amount);
// A line's rate per base unit (rate / cf, at four decimals); none for a
// factor of 0 or less.
std::optional<Money> baseRate(Money rate, int cf);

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

// The lines of a detail register's documents, read as one stream in the
// documents' own order (the lines query orders by the document query's key,
// then SlNo; each line's first column is its document's Code): `each` is
// called for every document of `docs` (Code in column 0), in order, with its
// lines, none for a document without lines.
using Lines = QVector<QVector<QVariant>>;
void eachDocument(Connection& conn, const DataTable& docs, const QString& linesSql, const QVariantList& values,
                  const std::function<void(int doc, const Lines& lines)>& each);
inline Money money(const Lines& l, int r, int c) { return Money::fromVariant(l[r][c]); }
inline Quantity quantity(const Lines& l, int r, int c) { return Quantity::fromVariant(l[r][c]); }

} // namespace GeneralRegister::Parts
