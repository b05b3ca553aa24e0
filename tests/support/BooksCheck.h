#pragma once

#include <QDate>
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
//   no cancelled document keeps any;
// - every saved document's amount (its master's Amt) is its stored lines':
//   the amounts a trading window keeps on them, or quantity x rate for the
//   stock vouchers (a shortage less its lines' bonus), each rounded to the
//   company's decimals, a damage voucher a sales return raised as well;
// - every live document's lines moved the stock they hold: each Inventory
//   column of a day, batch and depot holds at least the base units the
//   documents' lines of the kinds that move it put there (an invoice made
//   from a delivery note, a purchase from a material receipt, an estimation
//   and an opening-stock voucher move none by their lines; a transfer moves
//   two columns);
// - every live posting document's own side of its voucher books its amount:
//   its trade ledger (the sales, return or depot account the master
//   names, "OPSTK" for opening stock) with the tax and discount ledgers of
//   its side, adjustment and round-off lines left out, is its Amt less its
//   bill discount (AddDiscount; the internal vouchers' and the older
//   purchase return's CashDisc); so a row the document leaves out and the
//   voucher books, or the other way round, is named. A purchase line's
//   amount holds its value less its discount plus its taxes (its free goods'
//   VAT among them), as a sales line's. The older sales forms (RetAmt kept)
//   book their discounts and adjustments inside the sales account, and the
//   estimations post outside the books: the amount rule alone holds them;
// - no live bill's total is below 0 (the trading documents and the stock
//   vouchers with a cash discount; opening stock carries a depot's negative
//   stock at its value, and the stock adjustments make out no bill): its
//   amount is not, and its bill discount (the sales window's and the point of
//   sale's AddDiscount, an older sales form's CashDisc, the purchase window's
//   AddDiscount, the older purchase return's and the stock vouchers'
//   CashDisc) is not past its amount; a return is stored as it runs (its
//   amount positive, posted to the other side) and is held alike, and a
//   discount below 0 (a charge) is no discount past the amount;
// - documents a fixture stood by hand (standDocumentsByHand) are left out of
//   the last four.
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
    DocumentAmount = 1u << 9,    // a document's amount is its lines'
    DocumentStock = 1u << 10,    // the stock movements are the documents' lines'
    DocumentVoucher = 1u << 11,  // the voucher books the document's amount
    DocumentTotal = 1u << 12,    // no document's total is below 0
    AllRules = (1u << 13) - 1,
};

// One text per broken rule, naming the rule and the rows that break it (the
// first few, and how many there are); empty when everything agrees. Rules in
// `skipped` are not checked.
QStringList violations(Connection& conn, unsigned skipped = 0);

// Every case of a CompanyDbTest suite (support/TestDatabase.h) ends with this
// check, and every suite too, before its database is dropped; each fails
// naming the rows. A case that needs books broken on purpose (a header
// removed under its lines, as another desk would) leaves the rules it breaks
// unchecked, saying why: for that case alone, the next case checking every
// rule again; called outside a case, it fails.
void leaveUnchecked(const char* why, unsigned rules = AllRules);
unsigned uncheckedRules();
// Every rule checked again: CompanyDbTest's, as each case begins.
void checkEveryRule();

// Adds a failure to the running case (or, from the suite's end, the suite)
// when the books of `database` break a rule not left unchecked, naming the
// rows; `after` says after what: "the case", "the suite". `conn` is moved onto
// `database` first, should a case have left it on another.
void expectAgreeing(Connection& conn, const QString& database, const char* after);

// The check after a case (CompanyDbTest's, once every layer of its fixture
// has torn down): a case that leaves the books wrong fails itself. Every rule
// is checked again from the next case on.
void expectAgreeingAfterCase(Connection& conn, const QString& database);

// For fixtures that stand books by hand, the rows a save would have left
// with them:
// - every ledger's running balance the sum of its lines;
void standRunningBalances(Connection& conn);
// - an opening balance of `amount` (a debit, or a credit when negative): its
//   "JP" line under the next number, and the ledger's running balance moved;
void standOpeningBalance(Connection& conn, const QString& ledger, const QString& amount,
                         const QDate& date = QDate(2000, 4, 1));
// - each ledger's running balance that its lines do not make, stood as its
//   opening balance (as standOpeningBalance, of the difference);
void standOpeningBalances(Connection& conn, const QDate& date = QDate(2000, 4, 1));
// - each live document of a kind that posts, stood without ledger lines, its
//   pair under its type and number: its LedCodeDr debited and its LedCodeCr
//   credited with its Amt ("CA" and "SA" for a ledger it lacks), and every
//   running balance the sum of its ledger's lines;
void standPostings(Connection& conn);
// The same for rows stood by hand beside a save's in one case, moving only
// what those rows name, by those rows, as a save moves it; so a save's own
// drift elsewhere (or in the same ledger) stays in sight of the check:
// - standPostings' pairs for the live documents without ledger lines, each
//   ledger they name moved by its lines;
void standPostingsAlone(Connection& conn);
// - the running balances moved by the lines of the voucher `type` `number`
//   stood by hand;
void standVoucherBalances(Connection& conn, const QString& type, qint64 number);
// - the lines of the voucher `type` `number` removed by hand, the running
//   balances moved back by them;
void removeVoucherLines(Connection& conn, const QString& type, qint64 number);
// - the lines of a posting whose `ledger` side a routine under test moves
//   itself (a balance mover tested alone, or another desk's update): a
//   journal entry ("JE", the next number) of `amount` debited to `ledger`
//   (credited when negative) against `other`, whose running balance is moved
//   with it; `ledger`'s balance is left to the routine;
void standPostingLines(Connection& conn, const QString& ledger, const QString& amount,
                       const QString& other = QStringLiteral("CA"), const QDate& date = QDate(2000, 4, 1));
// - a stock movement stood by hand (`units` base units into the batch, out of
//   it when negative): the batch's and its product's running stock moved by it.
void standMovedStock(Connection& conn, const QString& product, const QString& batch, const QString& units);
// - lines stood for a routine that reads one side of a voucher alone: each
//   voucher whose debits and credits differ gets its other side, the
//   difference on `ledger` (made under the Suspense Account head when it is
//   missing, so no head a case reads holds it), and each voucher of a
//   document type without its document a header with one line (no stock);
//   the running balances are the caller's to stand;
void standOtherSides(Connection& conn, const QString& ledger);
// - each batch's running stock that its movements do not make, stood as
//   opening stock: an "OS" movement of the difference on `date` in `depot`,
//   with the batch's opening units; then as standRunningStock;
void standOpeningStock(Connection& conn, const QDate& date = QDate(2000, 4, 1), int depot = 1);
// - documents stood by hand with only the figures a case reads (a report's
//   books): every document standing now is no save's, so the rules that
//   hold a saved document to its lines (DocumentAmount, DocumentStock) leave
//   it out (and DocumentVoucher), in this database, for the rest of the
//   suite; a document saved afterwards is checked as any other;
void standDocumentsByHand(Connection& conn);
// - the marks of standDocumentsByHand undone, for a case that rolled its
//   documents back: codes taken again later belong to saves;
void forgetDocumentsByHand(Connection& conn);
// - the stock movements of documents stood by hand: each line's base units
//   into or out of the Inventory column its kind moves (on the document's day,
//   in its depot), where Inventory holds less, and each batch's and product's
//   running stock moved by them (lines of batches that do not exist are left);
void standDocumentStock(Connection& conn);
// - each batch's running stock and opening units what its movements make, and
//   each product's running stock the sum of its batches'.
void standRunningStock(Connection& conn);

// The trading-document types (transactionmaster.TransType) and, of them, those
// whose live documents post to GeneralLedger.
extern const QStringList kDocumentTypes;
extern const QStringList kPostingTypes;
// The GeneralLedger voucher types whose lines need not balance.
extern const QStringList kOneSidedTypes;

}  // namespace BooksCheck
