#pragma once

#include "core/numbers/Money.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>
#include <QStringList>

#include <exception>
#include <optional>

class BCombo;
class Connection;
class QComboBox;
class QLineEdit;

// Batch pick lists, bar codes of new batches, and the two look-up lists of the
// open company (gProductCache(), gLedgerCache() of core/LookupList.h).
//
// Every procedure here shows its own failure (information box, "Corvena";
// GiveNextBarcode with the error icon) and returns.
//
// A bar code is a `Barcode` (core/stock/BatchLists, which also words the refusal of a code another batch
// carries, `barcodeTakenText`): its number (`productbatch.barcode`, BIGINT) and, for a maker's code that
// starts with 0, the digits it is written with (`productbatch.BarcodeDigits`, the table's last column; 0:
// written as its number), so that a UPC-A 036000291452 shows, prints and scans as such. A text of eight
// digits or more is a maker's code; the program numbers its own codes below `kFirstMakerBarcode`, and
// makers' codes never move the numbering on (`largestBarcodeSql`, read on `(BarcodeDigits, barcode)`). A
// maker's code and the program's number of one value are two codes (`Barcode::operator==`,
// `barcodeMatchSql`: every look-up of a batch by bar code, the product window's check and the exchange
// merge's renumbering compare number and kind). A text names a bar code when it is all digits
// (`barcodeOfDigits`); every code box that takes a scanner asks `findTypedCode` (a product's code first,
// else such a text as a batch's bar code; where a text starting with "0" is always a bar code,
// `ZeroIsBarcode`). The Excel import books through `setVoucherLine` (the opening-stock import and a batch
// import's opening quantities): the batch's line on the import's own voucher of the day (`FVNo` "Excel
// import", written by `insertVoucherRows` with that mark) set to the record's quantity, the stock moved by
// the line's change and the voucher's amount and its debit (in place) by its amount's change, so a record
// costs the same whatever the voucher's size. The product master then shows imported stock in `OPS`, and
// its own changes treat the import's lines as any voucher's.
//
// What a product code or bar code names (`productOfCode`, `batchOfBarcode`) and what a batch cell fills
// its row from (`batchFigures`) are read by `core/stock/BatchLists`. What the windows do differently in a
// shared step is a field of `VoucherFrame` (`frame_`): the caption, widths section and keys, colour and
// tick settings, how Enter on the number recalls (`NumberEnter`), how Down goes below 1 (`StepFloor`), the
// question an arrow asks before stepping away from a new voucher's lines (`stepQuestion`; none: the
// entries not saved are asked about as at every recall), whether the focus after a recall needs the button
// shown, the words and style of the rows-left-out question, the tab brought forward when nothing can be
// saved, the date after the day's closing (`ClosingDate`), whether the future date is refused after
// `budgetAllows` (`futureDateLast`), whether print on save takes the voucher date again, the box of the
// saved-as message, the deletion's question and title and what a refused deletion leaves, what a new
// row does with the code typing found (`FoundCodeOnNewRow`). Everything else a window has is its own: its columns and cell rules
// (enter, leave, the typed code's cells), its header controls and their handlers, its checks and messages,
// and its store.

// The batch codes of a product in ascending order of expiry date (then batch
// code). allBatches false: only batches with status 1 whose expiry date is on
// or after docDate. withoutStock false: only batches whose balance over all
// dates and depots is above 0. Throws DbException.
QStringList giveBatchCodes(Connection& conn, const QString& productCode, const QDate& docDate, bool allBatches,
                           bool withoutStock);

// The batches that list takes, as conditions on the ProductBatch row `alias`
// after the one on its product: the parameter they take (the document date,
// unless allBatches) follows that one's.
QString batchListConditions(const QString& alias, bool allBatches, bool withoutStock);
// Those batch codes as one value of a larger read: a subquery giving them as a
// JSON array in the list's order (NULL for none) for the product the SQL
// expression `product` names, its parameters those of the expression, then
// batchListConditions'; batchCodesOfArray gives its codes back.
QString batchCodesArraySql(const QString& product, bool allBatches, bool withoutStock);
QStringList batchCodesOfArray(const QVariant& array);

// Those batch codes read ahead of the list they fill, or the failure to read
// them, kept to be shown as the list is filled.
struct ReadBatchCodes {
    QStringList codes;
    std::exception_ptr failure;
};
ReadBatchCodes readBatchCodes(Connection& conn, const QString& productCode, const QDate& docDate, bool allBatches,
                              bool withoutStock);

// Empties the pick list (entries and text) and adds those batch codes; no entry
// is selected. docDate is the value of the window's date picker. A failure to
// read them leaves the list empty and is shown.
void sbFillBatches(const QString& productCode, const QDate& docDate, BCombo& list, bool allBatches,
                   bool withoutStock);
void sbFillBatches(Connection& conn, const QString& productCode, const QDate& docDate, BCombo& list,
                   bool allBatches, bool withoutStock);
// The same with the codes read ahead (readBatchCodes).
void sbFillBatches(const ReadBatchCodes& read, BCombo& list);
void sbFillBatches(const QString& productCode, const QDate& docDate, QComboBox& list, bool allBatches,
                   bool withoutStock);
void sbFillBatches(Connection& conn, const QString& productCode, const QDate& docDate, QComboBox& list,
                   bool allBatches, bool withoutStock);

// Bar codes of batches. The program numbers new batches itself, from 100 up:
// its own codes stay below kFirstMakerBarcode, fewer than eight digits. A code
// of eight digits or more is a maker's (EAN-8, UPC-A, EAN-13, GTIN-14: typed
// in the product window, read from a sheet or a file), kept with the digits
// it is written with; the program's numbering never follows one.
inline constexpr qint64 kFirstMakerBarcode = 10'000'000;
inline constexpr int kMakerBarcodeDigits = 8;
// The longest code a batch carries: fourteen digits (GTIN-14).
inline constexpr int kLargestBarcodeDigits = 14;

// A batch's bar code: its number (productbatch.barcode) and, for a maker's
// code that starts with 0 (UPC-A 036000291452, EAN-8 01234565), the digits it
// is written with (productbatch.BarcodeDigits; 0: written as its number). A
// maker's code and one of the program's own numbers are two codes even where
// their numbers meet: EAN-8 01234565 is not the program's 1234565. Makers'
// codes of one number are one code (a scanner may give UPC-A 036000291452 as
// the EAN-13 0036000291452).
struct Barcode {
    qint64 number = 0;
    int digits = 0;
    bool isMakers() const { return digits > 0 || number >= kFirstMakerBarcode; }
    // The code as written: "036000291452", "8901234567890", "106".
    QString text() const;
    bool operator==(const Barcode& other) const {
        return number == other.number && isMakers() == other.isMakers();
    }
};
// The bar code a text of digits is (trimmed: one to fourteen digits, not all
// zeros): eight digits or more a maker's, kept with its leading zeros; fewer
// one of the program's own numbers, whose labels print at least five digits
// ("00106" is 106). None for any other text.
std::optional<Barcode> barcodeOfDigits(const QString& text);
// The refusal of a bar code another batch carries: "The bar code 036000291452
// is batch B1 of product P1 already."
QString barcodeTakenText(const QString& code, const QString& batchCode, const QString& productCode);
// A stored code as read: productbatch.barcode and BarcodeDigits (none for a
// null or 0 code).
std::optional<Barcode> storedBarcode(const QVariant& number, const QVariant& digits);
// The condition that the productbatch row of `alias` ("b." or empty) carries
// the code, read on the bar-code index, and its parameters.
QString barcodeMatchSql(const QString& alias);
QVariantList barcodeMatchParams(const Barcode& code);

// The bar code proposed for a new batch: the largest of the program's own
// codes plus 1, never below 100, in plain digits. A failure gives empty text.
QString GiveNextBarcode();
QString GiveNextBarcode(Connection& conn);
// The same number, for a save that numbers its new batches inside its own
// transaction: shows nothing, throws on failure (DbException; ProgramError
// once the program's own codes are used up).
qint64 nextBarcodeNumber(Connection& conn);
// Its two halves, for a save that reads the largest code as part of a
// statement of its own: the read (a scalar query, its one value
// kFirstMakerBarcode) and the number after the largest it read (null: none).
QString largestBarcodeSql();
qint64 barcodeNumberAfter(const QVariant& largest);

// What a product code box's text names, for the entry grids: the product of a
// code, else the batch of a bar code.
struct ProductCodeName {
    QString code;  // as stored
    QString name;
    // Its manufacturer's name (empty for none) when read with the product.
    std::optional<QString> manufacturer = std::nullopt;
};
// The product of that code; none when no product has it. Throws DbException.
std::optional<ProductCodeName> productOfCode(Connection& conn, const QString& code);
// The code a line keeps for a typed product code: the master's, in the master's
// letter case (a code is found whatever case it is typed in); the typed text,
// trimmed, when no product has it. Every code box that writes a typed code into
// its line writes this. Throws DbException.
QString masterProductCode(Connection& conn, const QString& typed);
struct BarcodeBatch {
    QString productCode;
    QString batchCode;
    QDate expiry;
    std::optional<ProductCodeName> product;  // none when the batch's product is gone
};
// A batch that carries the bar code (with notExpiredOn, one expiring on that
// day or later); none when there is none. Throws DbException.
std::optional<BarcodeBatch> batchOfBarcode(Connection& conn, const Barcode& barcode,
                                           const std::optional<QDate>& notExpiredOn = std::nullopt);
// The same for a scanned text: none when the text is no bar code (barcodeOfDigits).
std::optional<BarcodeBatch> batchOfBarcode(Connection& conn, const QString& scanned,
                                           const std::optional<QDate>& notExpiredOn = std::nullopt);

// What a code box that takes a scanner finds for its text: the product of that
// code; else, the text being all digits (a bar code as a scanner types it, a
// maker's or one the program printed), the batch carrying that bar code (with
// notExpiredOn, one not expired by then); else neither. Where the box takes a
// text starting with "0" for a bar code whatever product has that code
// (ZeroIsBarcode: the counter's, the older invoice's and return's), such a text
// is looked up as a bar code only. Throws DbException.
struct CodeBoxFind {
    std::optional<ProductCodeName> product;
    std::optional<BarcodeBatch> batch;  // only when no product has the code
};
enum class CodeBoxRule { ProductFirst, ZeroIsBarcode };
CodeBoxFind findTypedCode(Connection& conn, const QString& text,
                          const std::optional<QDate>& notExpiredOn = std::nullopt,
                          CodeBoxRule rule = CodeBoxRule::ProductFirst);

// What a batch cell fills its row from: the batch's figures as stored.
struct BatchFigures {
    QDate expiry;  // invalid when none is stored
    Money purRate;
    Money salesRate;
    Money mrp;
    int cf = 0;  // base units in a pack
    QString packing;
    // The batch's own tax percents (GST/CST, AST, VAT), none where not stored.
    std::optional<Money> tax, ast, vat;
};
// The figures of that batch of that product (both codes as given); none when
// there is no such batch. Throws DbException.
std::optional<BatchFigures> batchFigures(Connection& conn, const QString& productCode, const QString& batchCode);

// What the product look-up list shows of one product.
struct ProductListInfo {
    QString code;
    QString name;
    QString shelf;    // ShelfDesc of its shelf, or empty
    QString generic;  // GenericName of its generic name, or empty
    Quantity stock;
};
// Splits a list of product codes in the saves' form ("A1','B2','C3"; one code is
// a list of one).
QStringList splitProductCodeList(const QString& codes);
// The products of the list that exist, in descending order of code. Throws DbException.
QList<ProductListInfo> giveProductListInfo(Connection& conn, const QString& codes);
// That read as a statement of its own or a part of a larger one: `lead` (the
// part's own first columns, or empty), then the product's code, name, shelf,
// generic name and stock, for `codes` bound codes, in descending order of code.
QString productListInfoSql(const QString& lead, qsizetype codes);
// A row of that read, its code in column `first` and the rest after it.
ProductListInfo productListInfoAt(const QVector<QVariant>& row, int first);

// Adds (add true) or updates (add false) those products in gProductCache().
// Nothing happens while the look-up list does not exist.
void sbLoadProductInfo(const QString& codes, bool add);
void sbLoadProductInfo(Connection& conn, const QString& codes, bool add);
// The same with the products read already (as giveProductListInfo gives them).
void sbLoadProductInfo(const QList<ProductListInfo>& products, bool add);

// Points both look-up lists at the connection and loads them: products from
// "Product" ("PCode", "PName"), then ledgers from "Accountledger" ("Ledcode",
// "Ledname"). A list that does not exist yet is left alone; after a failure the
// later steps are skipped.
void sbLoadNameCaches();
void sbLoadNameCaches(Connection& conn);

// The F2 browse of the report windows: for an empty (blank) box named
// "txtproduct" or "txtledger" (any case), opens the product (width 1000) or the
// ledger (width 1700) look-up list at left/top (twips) and writes the picked
// name into the box, empty text when the user left with Esc. Other boxes, and a
// box that holds text, are left alone. The fourth argument is not used.
void sbAutoComplete(QLineEdit& box, qint16 left, qint16 top, qint16 unused = 0);
