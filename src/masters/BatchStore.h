#pragma once

#include "core/db/Outcome.h"
#include "core/numbers/Money.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

class Connection;
class DataTable;

// One batch as the batch master window (frmBatch) enters it: figures read from
// its boxes by their leading number, the conversion factor as typed.
//
// The batch master keeps its field and save rules in `masters/BatchStore` (`BatchRules`) and saves a batch
// with its opening stock in one transaction: its lines (a pack line at the pack rate, a singles line at
// the rate per unit) leave every depot-1 "OS" voucher and go onto the voucher `ChkOSVoucher` picks
// (numbered after its other lines, or a new voucher through `insertVoucherRows` and `postLedger`), each
// voucher touched is restated by `OpeningStockStore::restate`, and the depot-1 opening figure becomes the
// new opening quantity, its change moved through `OpeningStockStore::moveOpeningStock` (the batch's
// earliest depot-1 stock row, the running stock and `OPS`); its grid is a read-only view of the batch
// query with every column the save writes.
struct BatchEntry {
    QString productCode;
    QString batchCode;  // trimmed
    QString oldBatch;   // the stored batch an edit updates
    bool isNew = true;
    bool editing = false;  // a stored batch unlocked by Edit
    QDate expiry;          // any day of the expiry month
    Money purRate, salesRate, salesRate2, mrp, ptr;
    Quantity cf = Quantity::fromUnits(1);
    QString packing;
    Money tax, ast, vat;
    bool existing = false;
    bool banned = false;
    Quantity packs;    // opening stock in depot 1, whole packs
    Quantity singles;  // and loose base units

    // The factor as stored: the nearest whole number, halves to the even one.
    int wholeCf() const;
    // The packing stored: trimmed, "Single" when empty.
    QString storedPacking() const;
};

// The rules of the batch master's entry fields and its save checks, apart from
// the window so they run headless.
namespace BatchRules {

inline const QString kCaption = QStringLiteral("Batch");
// The largest figure a rate, tax or stock box takes, and the factor's key limit.
inline const Money kValueLimit = Money::fromText(QStringLiteral("9999999999.99"));
inline const Quantity kCfKeyLimit = Quantity::fromText(QStringLiteral("2147483647"));
inline const QString kLimitText = QStringLiteral("Value entered is outside the permited limit");

enum class Field { None, Product, Batch, Cf, PurRate, SalesRate, SalesRate2, Mrp, Ptr, Packing, Tax };

struct Check {
    QString text;  // empty: passed
    Field focus = Field::None;
    bool ok() const { return text.isEmpty(); }
};

// The checks before the rate questions, in order: product, batch code, the
// factor's limit, the purchase and first sales rate. `productName` as typed.
Check firstFault(const QString& productName, const BatchEntry& e);
// The rate questions that hold, in the order they are asked; No puts the
// focus on the question's field.
QList<Check> rateQuestions(const BatchEntry& e, bool distributor);
// The packing and tax checks after the questions.
Check packingFault(const BatchEntry& e);

// The last day of the month the expiry date falls in.
QDate expiryMonthEnd(const QDate& anyDay);

// The tax boxes' interlock: AST holds only with a tax above 0; AST and VAT
// exclude each other.
struct TaxFields {
    bool astToZero = false;
    bool vatEnabled = true;
    bool astEnabled = true;
};
TaxFields taxFields(Money tax, Money ast, Money vat);

// The greater sales rate, as plain number text, for an MRP left at 0.
QString greaterSalesRate(Money salesRate, Money salesRate2);

// Whole packs carried out of loose units: (packs, singles) after the carry
// for a factor above 1; the figures unchanged otherwise.
std::pair<Quantity, Quantity> carryPacks(Quantity packs, Quantity singles, Quantity cf);
// A stored opening quantity shown as packs and singles for the factor.
std::pair<Quantity, Quantity> splitOpening(Quantity os, Quantity cf);

// The opening quantity in base units and its value: packs at the pack rate,
// singles at the pack rate over the factor (OpeningStockLine::priceSinglesByPack,
// rounded once); a factor of 1 or less counts only singles.
Quantity openingQuantity(const BatchEntry& e);

}  // namespace BatchRules

// The opening-stock voucher of depot 1 that a batch's opening stock goes into.
struct OpeningVoucherChoice {
    bool found = false;  // false: a new voucher with the next free numbers
    int code = 0;
    int number = 0;
    Money heldAmount;  // what the voucher holds for the batch already
};

// The batch master's reads and writes. Saves and deletes run in one
// transaction; product and batch codes are compared by equality.
namespace BatchStore {

// The voucher the batch's opening stock goes into: the depot-1 "OS" voucher
// that holds lines of the batch (the lowest Code), else the latest depot-1
// "OS" voucher that has lines, else the next free Code and number.
OpeningVoucherChoice ChkOSVoucher(Connection& conn, const QString& productCode, const QString& batchCode);
// Whether depot 1 holds a stock row of the batch.
bool ChkInventory(Connection& conn, const QString& productCode, const QString& batchCode);

// The product's batches for the grid: batchcode, expirydate, purrate,
// salesrate, cf, Status ("Yes"/"No"), ptr, mrp, packing, and the columns the
// save writes beside them (displayrate, banned, tax, ast, vat).
DataTable batches(Connection& conn, const QString& productCode);
// The batch's opening stock in depot 1, none without a stock row there.
std::optional<Quantity> openingStock(Connection& conn, const QString& productCode, const QString& batchCode);
// Every table that can name a product's batch by its product and batch code:
// the stock movements, the document lines, the counter bills waiting, the
// held POS bills, the voucher clipboard and the landed-cost records. The one
// list both the rename and the delete of a batch read: a batch anything names
// keeps its code (a rename is refused, saying what names it; nothing is
// carried over) and is not deleted, so no row ever names a batch that is not
// there. namedBy answers, with one statement, what of these names the batch
// (their words, in the list's order), empty when nothing does.
struct BatchNamer {
    const char* table;
    const char* batchColumn;
    const char* words;
};
extern const BatchNamer kBatchNamers[8];
QStringList namedBy(Connection& conn, const QString& productCode, const QString& batchCode);
// Whether anything names the product's batch (namedBy).
bool inUse(Connection& conn, const QString& productCode, const QString& batchCode);

// Whether any document line, of any product, carries the batch code (letter
// case and trailing blanks aside): the batch master's Edit then keeps the code.
// The lines hold no index on the code alone (every document line would pay for
// it); a rare Edit reads them through.
bool onDocumentLines(Connection& conn, const QString& batchCode);

inline const QString kInUseText = QStringLiteral("The batch cant'be deleted.Batch is in Use.");
// A rename of a batch that something names, `%1` what names it.
inline const QString kRenameRefusedText =
    QStringLiteral("The batch code can't be changed: %1 name the batch. Nothing was saved.");
inline const QString kCodeTakenText = QStringLiteral("Batch Code already used.");

// Writes the batch row (a new one with the next bar code, or the stored one
// updated) and, with an opening stock above 0, books it: the batch's lines
// leave every depot-1 opening-stock voucher and go onto the chosen one (a new
// voucher dated `today` when there is none), each voucher's amount and OPSTK
// debit follow its lines, and the depot-1 opening figure becomes the new
// opening quantity, its change moving Inventory, the running stock and OPS
// (OpeningStockStore::moveOpeningStock). All or nothing.
// A new batch whose code the product has already is refused (kCodeTakenText).
Outcome save(Connection& conn, const BatchEntry& e, const QDate& today);

// Deletes the batch, refused (kInUseText) while it is in use.
Outcome remove(Connection& conn, const QString& productCode, const QString& batchCode);

}  // namespace BatchStore
