#pragma once

#include <QString>
#include <QStringList>

class Connection;

// Whether a company database's books and stock agree with themselves, as every
// save must leave them. Each rule is one set-based query:
//
// - the estimations' lines ("PP", "PS", typesOutsideBalances()) are outside
//   the books: the two rules below leave them out;
// - every voucher of GeneralLedger (one VType and VNo) has its debits equal to
//   its credits, except the kinds that post one side by design: the opening
//   balances "JP" (one line per ledger) and the opening stock "OS" (the
//   "OPSTK" debit alone);
// - every ledger's running Balance (null counting 0) equals the debits less
//   the credits of its GeneralLedger lines (its opening balance is one of
//   them, a "JP" line), and no line names a ledger that does not exist;
// - every batch's running Stock equals the balance of its Inventory rows over
//   every date and depot (in-columns less out-columns, base units), its
//   opening units (OPS and the product master's OPP packs of cf) equal the sum
//   of those rows' OS column, every product's running stock is
//   the sum of its batches', and no Inventory row names a missing batch;
// - every transactionmaster row has lines and every transactiondetail row its
//   master row;
// - every GeneralLedger line of a trading-document type has its document;
//   every live document of a kind that posts has lines in GeneralLedger, and
//   no cancelled document keeps any.
namespace BooksCheck {

// The rules, to leave some unchecked where a fixture stands rows by hand.
enum Rule : unsigned {
    VoucherBalance = 1u << 0,    // debits equal credits
    LedgerBalance = 1u << 1,     // running balance is the sum of the lines
    LedgerExists = 1u << 2,      // lines name existing ledgers
    BatchStock = 1u << 3,        // running batch stock is its movements
    OpeningStock = 1u << 4,      // OPS + cf x OPP is the sum of the OS movements
    ProductStock = 1u << 5,      // product stock is its batches'
    BatchExists = 1u << 6,       // movements name existing batches
    DocumentLines = 1u << 7,     // headers have lines, lines have headers
    DocumentPostings = 1u << 8,  // postings and documents go together
    AllRules = (1u << 9) - 1,
};

// One text per broken rule, naming the rule and the rows that break it (the
// first few, and how many there are); empty when everything agrees. Rules in
// `skipped` are not checked.
QStringList violations(Connection& conn, unsigned skipped = 0);

// Every suite of CompanyDbTest (support/TestDatabase.h) ends with this check,
// before its database is dropped, and fails naming the rows. A suite whose
// fixture stands rows by hand (reports over hand-made books, stock without
// its movements, bills as bare headers) leaves the rules those rows break
// unchecked, saying why, at any time in the suite; each suite starts with
// every rule checked.
void leaveUnchecked(const char* why, unsigned rules = AllRules);
unsigned uncheckedRules();
void checkEveryRule();

// Adds a failure to the running case (or, from the suite's end, the suite)
// when the books of `database` break a rule not left unchecked, naming the
// rows; `after` says after what: "the case", "the suite". `conn` is moved onto
// `database` first, should a case have left it on another.
void expectAgreeing(Connection& conn, const QString& database, const char* after);

// The check after a case, for fixtures that empty the documents, ledger or
// stock before every case: the suite's own check at its end sees only what the
// last case left. Called from the fixture's TearDown, so a case that leaves the
// books wrong fails itself; each case is checked once, however many layers of
// its fixture ask.
void expectAgreeingAfterCase(Connection& conn, const QString& database);

// The trading-document types (transactionmaster.TransType) and, of them, those
// whose live documents post to GeneralLedger.
extern const QStringList kDocumentTypes;
extern const QStringList kPostingTypes;
// The GeneralLedger voucher types whose lines need not balance.
extern const QStringList kOneSidedTypes;

}  // namespace BooksCheck
