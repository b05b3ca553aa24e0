#pragma once

#include "core/numbers/Money.h"
#include "reports/RegisterRows.h"
#include "reports/ReportFilters.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class Connection;

// The trading documents as the VAT and cess registers read them: each
// document's figures summed over the lines a register selects, on the server,
// one row per document (never one query per document or line). A register
// says which documents (the filter set's kinds, period, standing bills and
// tax basis), which of their lines it reads, which of those count and what a
// counted line adds to its basis; every line counts once, two equal lines
// twice.
//
// The VAT and cess registers, summary and detail, and the reports by transaction type are one engine
// (`reports/TaxDocuments`): a register names which lines it reads, which count and what a counted line
// adds to its basis, and gets one row per document, summed on the server over every line (equal lines each
// count) and grouped by the document's key alone, its add/less and round-off from one walk of its
// voucher's lines, with the VAT on its lines' free units (`lineFreeVatSql`); a summary sums a side at
// once, with the same rules, so its totals are its detail's. A side and its returns are read together, in
// one pass over all their kinds (`readGroups`, `totalGroups`: each bill's group of kinds a column the
// server computes, a detail ordered by group, then date, type and number), so the bills are read once
// rather than looked up by kind for each group.
//
// The collected side is the sales invoices, counter sales and purchase
// returns, the paid side the purchase invoices and sales returns, every
// document's figures added (a return stands on the side opposite its own
// kind; the payable, collected less paid, is what the VAT and cess ledgers
// net to): a summary shows a side's title and total, a detail its documents
// under one heading; the consolidated month takes the same sides. The counter
// post and the older forms book a line's VAT inside the sales or return
// account, not on the VAT ledger: the registers and the consolidated month
// count every document's VAT and show beside each side's what of it was
// booked so ("VAT booked in Sales and Purchase Return Accounts", "VAT booked
// in Purchase and Sales Return Accounts"; `vatInTradeAccountSql`: a voucher
// with lines, none on its side's VAT ledger), so the VAT ledgers and that
// line make the VAT counted.
//
// The windows keep only the month picker in the financial period (a range of an earlier
// period can be asked), and a Show that fails says so in an information box. A document's party is its own
// ledger (`partyLedger`: the credit side of purchase invoices and sales returns, the debit side of the
// others).
namespace TaxDocuments {

// What a register reads of the documents' lines. The SQL parts are written over
// the line alias "td" and carry no values (the criteria's values come from the
// filter set).
struct Selection {
    // The lines read; a document is listed when it has one.
    QString lines = QStringLiteral("1 = 1");
    // The lines' products need a slab row of this side (0 sales, 1 purchase)
    // with the filter set's basis; none: no slab condition.
    std::optional<int> slabSide;
    // Which of the lines read count: only these add to the figures.
    QString counts = QStringLiteral("1 = 1");
    // What a counted line adds to its document's basis amount.
    QString basisAmount = QStringLiteral("0");
    // What a counted line adds to its document's cess.
    QString cess = QStringLiteral("IFNULL(td.CESSAMT, 0)");
    // Whether the figures say how much of the VAT the documents booked inside
    // their sales or return accounts (vatInside; else it stays 0).
    bool vatInside = false;
};

// What counted lines add up to: a document's, or a side's over its documents.
struct Figures {
    Money gross;      // the value before taxes (lineValueSql: quantity x rate, or what a rate holding its taxes leaves)
    Money discount;   // the lines' discounts
    Money vat;        // the lines' VAT amounts
    Money freeVat;    // the VAT on their free units beyond it (lineFreeVatSql)
    Money cess;
    Money basis;      // the basis amounts
    Money vatInside;  // of vat and freeVat, what was booked inside the sales or return accounts
};

// One document's figures over its counted lines.
struct Document : Figures {
    int code = 0;
    QString type;
    qint32 vno = 0;
    QDate date;
    QString party;       // the party ledger's name (empty when none)
    Money billAmount;    // the document's own amount (Amt)
    Money addDiscount;   // its additional discount
    Money adjustment;    // its add/less lines, signed as its kind counts them
    Money roundOff;      // its round-off as it changed its party's total
    int counted = 0;     // counted lines

    // "PI-15": the document as the registers name it.
    QString label() const { return type + QLatin1Char('-') + QString::number(vno); }
    // The total the document booked to its party (RegisterRows' partyTotal).
    Money partyTotal() const { return ::partyTotal(billAmount, addDiscount, adjustment, roundOff); }
};

// A side's sums: every document once.
struct Totals : Figures {
    int documents = 0;
};

// The ledger of a document's party as SQL over the bill alias: the credit
// side of purchase invoices and sales returns, the debit side of the others.
QString partyLedger(const QString& bill);

// A line's taxes without its cess (taxes 1 to 3, the VAT and the VAT on its
// free units), as SQL over the line alias. Every document that charges a cess
// keeps it in the line's whole tax (taxamt): the sales window, the counter, the
// point of sale and the purchase window add it there, a recalled line keeps the
// whole tax it was saved with, and the older forms charge none. Rows stored
// with the cess apart from a whole tax that holds only some of the parts are
// told by their parts: the whole tax holds the cess when what it keeps beyond
// taxes 1 to 3 and the VAT is at least half the cess (its rounding to the
// company's decimals moves it by less). The cess taken off is the one the
// registers show, to two decimals, so the taxes and the cess add up to the
// whole tax.
QString lineTaxesWithoutCessSql(const QString& line);

// The documents, ordered by date, type and number, handed over one at a time.
void read(Connection& conn, const ReportFilters& filters, const Selection& s,
          const std::function<void(const Document&)>& onDocument);
// The documents of several groups of kinds (in place of the filter set's own
// kinds) in one reading: group after group in the order given, each by date,
// type and number, each document handed over with its group's index. One
// reading over all the kinds takes their bills in one pass, where a reading a
// group would look each group's bills up by kind again.
void readGroups(Connection& conn, const ReportFilters& filters, const Selection& s, const QList<QStringList>& groups,
                const std::function<void(int group, const Document&)>& onDocument);
// The sums of each group's documents (as readGroups takes them),
// aggregated on the server in one reading.
QList<Totals> totalGroups(Connection& conn, const ReportFilters& filters, const Selection& s,
                          const QList<QStringList>& groups);

}  // namespace TaxDocuments
