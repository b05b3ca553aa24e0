#pragma once

// What the registers built as rows (the sales and purchase registers) share:
// the register as the viewer takes it, the row colours, the row and its cell
// texts, and the total a document booked to its party.
//
// Rules every register built here keeps:
// - a document's total is what it booked to its party (`partyTotal`,
//   core/books/PartyTotal.h, with the round-off its own "RO" lines booked,
//   `bookedRoundOffs`), whatever the company's round-off switch says now;
// - a line's quantities show in base units (quantity x cf, free units as the
//   saves store them) and its rate per base unit; a line's VAT is its VAT with
//   that on its free units (`lineFreeVatSql`: what its whole tax holds beyond
//   its parts);
// - bill rows carry "SI - 12" in field 0, so the bill-wise and counter bill
//   registers drill into their bill (reports/ReportDrill.h).
// bench/salesregisters times them against bare queries.
//
// The movement reports (TransferRegister.h, FreeIssueReport.h,
// AreaCustomerReport.h, ProductProfitReport.h) are RegisterReports too, each
// from one set-based query handed to `showBook` by `runReport`; each header
// says what its rows hold. Their tests stand one small book
// (tests/reports/MovementFixture).

#include "core/books/LineAmounts.h"
#include "core/books/PartyTotal.h"
#include "core/numbers/Formatting.h"
#include "core/numbers/Money.h"
#include "reports/BookRows.h"
#include "reports/ReportCells.h"
#include "reports/ReportColours.h"
#include "reports/ReportFilters.h"
#include "reports/RowTemplate.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>

#include <array>
#include <functional>

class Connection;

// A register as the viewer takes it: its frame and its rows.
struct RegisterReport {
    BookLayout layout;
    QList<BookRow> rows;
};

// partyTotal (core/books/PartyTotal.h): what a document booked to its party,
// its round-off as bookedRoundOffs reads it.
// The round-off a document booked, as it changed its party's total, from its
// lines on the round-off ledger ("RO"), credits less debits: a party the
// document debits (sales invoices, counter sales, purchase returns) gains the
// credit, a party it credits (purchase invoices and estimations, sales
// returns) the debit.
Money roundOffToParty(const QString& type, Money creditLessDebit);
// The round-off of every document of the filters' kinds, standing or
// cancelled state and period, as it changed its party's total, by document
// Code (documents without a round-off line absent). One query.
QHash<int, Money> bookedRoundOffs(Connection& conn, const ReportFilters& filters);

namespace RegisterRows {

// An add/less line of a bill: its debit and its credit as stored (one of them
// null) and its ledger's name; a bill's adjustment beside its lines.
struct AdjustmentLine {
    QVariant debit, credit;
    QString ledName;
};
struct BillAdjustment {
    Money amount;
    QList<AdjustmentLine> lines;
};
// The add/less lines (ledger lines "g") of every bill "Bus" of `bills`, counter
// sales left out, by bill Code in their own order; a line on the bill's own
// `partyColumn` ledger does not count. Each bill's adjustment sums
// `amountSql` over its lines. One query; a bill without such lines is absent.
QHash<int, BillAdjustment> billAdjustments(Connection& conn, const SqlWhere& bills, const QString& amountSql,
                                           const QString& partyColumn);
// The add/less block a register shows under a bill: an empty row when
// `spaced`, the title row (bold, on `titleBack`), the caption row when there
// is one (bold, on `captionBack`), then a row per add/less line.
struct AdjustmentBlock {
    bool spaced;
    const char* title;
    qint32 titleBack;
    const char* caption;  // null: no caption row
    qint32 captionBack;
};
// The block of the bill `code` of `adjustments`, for a bill whose adjustment
// `adjusted` is not zero and that has add/less lines (nothing for another):
// each line's ledger in `ledgerField` and its debit, else its credit, in
// `amountField` (of `fieldCount` fields), laid out by the debit line's
// template or the credit line's.
void appendBillAdjustments(QList<BookRow>& rows, const AdjustmentBlock& block, const QHash<int, BillAdjustment>& adjustments,
                           int code, Money adjusted, const RowTemplate& debit, const RowTemplate& credit, int fieldCount,
                           int ledgerField, int amountField, qint32 rowAlign = 0);

// Walks a register's documents, listed in order, as their lines stream in in
// the same order: a document is opened before its first line and closed
// before the next one opens; one without lines is opened and closed in its
// turn. A line of a document closed already is a fault of the queries' order
// (std::logic_error with `fault`).
class DocumentWalk {
public:
    DocumentWalk(const QList<int>& codes, std::function<void(int)> open, std::function<void(int)> close,
                 const char* fault);
    // The document of a line, by its Code, opened (those before it done);
    // false for a document not listed.
    bool lineOf(int code);
    // Opens and closes every document left.
    void finish();

private:
    void advanceTo(int index);

    QHash<int, int> index_;
    int count_;
    int current_ = -1;
    std::function<void(int)> open_, close_;
    const char* fault_;
};

} // namespace RegisterRows

// The VAT a document line charged on its free units beyond its own VAT, as
// SQL over the line alias: what its whole tax (taxamt) holds beyond its parts
// (taxes 1 to 3, VAT and cess), none when it holds no more. A sale books this
// VAT from its foot (VatForFree) and keeps it in the line's whole tax; a
// purchase line counts its free units in its VAT, so it holds none beyond.
// Every register that shows a line's or a document's VAT adds this to the
// VAT amounts, so its VAT is what the VAT ledgers took.
QString lineFreeVatSql(const QString& line);

// The value of a trading document's line before its taxes, as SQL over the
// line alias and its bill's: quantity x rate where the taxes come on top of
// the rate; for a line whose rate holds them, its amount (grsamt) and its
// discount less the taxes it holds, so that the value less the discount is
// the line's amount less its taxes. The counter loads a medicine's VAT and
// cess onto its rate (its amount holds them, `MedicineTax::LoadedOntoRate`);
// every other line adds them to its value. A counter line tells which by its
// own figures: its amount (above 0: a line kept no amount where it shows
// none) and discount fall short of quantity x rate plus its taxes (a line
// adding them on top falls short by its rounding alone, a few paise at most),
// or are its rate times its units sold and free (a medicine charging its free
// units at its rate). Every VAT and cess register, the sales tax reports, the
// consolidated month and the VAT sales register by slab take a line's value
// before its taxes from here.
QString lineValueSql(const QString& line, const QString& bill);

// Whether a trading document booked its VAT inside its sales or return
// account, as SQL over the bill alias: its voucher holds lines, none on the
// VAT ledger of its side ("VS" for sales, counter sales and sales returns,
// "VP" for purchases and purchase returns). The counter post and the older forms
// book a line's VAT so, the sales and purchase windows on the VAT ledgers. The
// VAT registers count the VAT from the documents and show beside it how much
// of it went into those accounts: the VAT ledgers and that figure together
// are what the documents charged.
QString vatInTradeAccountSql(const QString& bill);

namespace RegisterRows {

// Row colours: total rows beige, bill rows and line headings with tax khaki,
// "Net Total" and grand totals tan, line headings without tax light blue.
using ReportColours::kBeige;
using ReportColours::kKhaki;
using ReportColours::kLightBlue;
using ReportColours::kTan;

// A register's frame: its report id, title, columns and paper.
inline BookLayout frame(qint16 reportId, const QString& title, const QString& captions, const QString& widths,
                        const QString& alignments, qint16 paperWidth, qint16 paperHeight) {
    return {.reportId = reportId,
            .title = title,
            .captions = captions,
            .widths = widths,
            .alignments = alignments,
            .paperWidth = paperWidth,
            .paperHeight = paperHeight};
}

inline BookRow row(const QString& text, qint32 back = 0, bool bold = false, const QString& aligns = QString(),
                   qint32 rowAlign = 0) {
    return {.text = text, .back = back, .bold = bold, .aligns = aligns, .rowAlign = rowAlign};
}

// "SI - 12": the bill's type and number, the form the drill-down reads.
inline QString label(const QString& type, const QVariant& vno) {
    return type + QStringLiteral(" - ") + vno.toString();
}
// "%1", "%2" and "%3" in a caption text: the company's three tax names, each one cell.
inline QString taxNamesIn(QString text, const QString& tax1, const QString& tax2, const QString& tax3) {
    text.replace(QLatin1String("%1"), ReportCells::cell(tax1));
    text.replace(QLatin1String("%2"), ReportCells::cell(tax2));
    text.replace(QLatin1String("%3"), ReportCells::cell(tax3));
    return text;
}
// An amount with the company's decimal places.
inline QString amount(Money m) { return BookText::amount(m); }
// A quantity as its shortest plain text (6, 2.5).
inline QString plain(Quantity q) { return q.toString(); }
// A quantity with the company's decimal places.
inline QString formatted(Quantity q) { return fnFormatNumber(q.toString()); }
inline QString date(const QDate& d) { return BookText::date(d); }
// A stored text as it stands; null as empty.
inline QString stored(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }

// The sums of a register's lines: of a bill's, a product's, the register's:
// quantities, net and the LineAmounts (a line's discount, amount, taxes, VAT
// and cess), summed figure by figure. The details window's `DetailTotals` is
// the same type.
struct LineSums : LineAmounts {
    Quantity qty, free;
    Money net;

    // The amounts alone.
    void addFigures(const LineSums& o) {
        LineAmounts::operator+=(o);
        net += o.net;
    }
    void add(const LineSums& o) {
        qty += o.qty;
        free += o.free;
        addFigures(o);
    }
};

// A register's field numbers of the line sums (-1: a field it lacks).
struct SumFields {
    int qty = -1, free = -1, disc = -1, amt = -1, t1 = -1, t2 = -1, t3 = -1, vat = -1, cess = -1, net = -1;
};
// The line sums into their fields: the amounts with the company's decimals,
// the quantities as stored or (`formattedQty`, `formattedFree`) with the
// company's decimals.
void fillSums(QStringList& cells, const LineSums& s, const SumFields& f, bool formattedQty = false,
              bool formattedFree = false);

// A row's figures, column by column: summed column by column, shown as amounts.
template <std::size_t N>
using FigureRow = std::array<Money, N>;
template <std::size_t N>
void addTo(FigureRow<N>& sums, const FigureRow<N>& figures) {
    for (std::size_t i = 0; i < N; ++i)
        sums[i] += figures[i];
}
template <std::size_t N>
QStringList amounts(const FigureRow<N>& figures) {
    QStringList out;
    for (const Money& m : figures)
        out << amount(m);
    return out;
}

// A line's rate per base unit: Rate / cf, 0 when the factor is 0.
inline Money baseRate(Money rate, Quantity cf) {
    if (cf.isZero()) return Money();
    return Money::fromRaw(decimal4::divide(rate.raw(), cf.raw()));
}

} // namespace RegisterRows
