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
// its own codes stay below kFirstMakerBarcode. A code of eight digits or more
// is a maker's (EAN-8, UPC-A, EAN-13, GTIN-14: typed in the product window,
// read from a sheet or a file); the program's numbering never follows one.
inline constexpr qint64 kFirstMakerBarcode = 10'000'000;
// The largest code a batch carries: fourteen digits.
inline constexpr qint64 kLargestBarcode = 99'999'999'999'999;
// The bar code a typed or scanned text names: the number its leading digits
// make ("8901234567890 " and "12345x" name 8901234567890 and 12345); 0 for
// a text that starts with no digit or names more than kLargestBarcode.
qint64 barcodeNumber(const QString& text);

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
struct BarcodeBatch {
    QString productCode;
    QString batchCode;
    QDate expiry;
    std::optional<ProductCodeName> product;  // none when the batch's product is gone
};
// A batch whose bar code is `barcode` (with notExpiredOn, one expiring on that
// day or later); none when there is none. Throws DbException.
std::optional<BarcodeBatch> batchOfBarcode(Connection& conn, qint64 barcode,
                                           const std::optional<QDate>& notExpiredOn = std::nullopt);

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

// Adds (add true) or updates (add false) those products in gProductCache().
// Nothing happens while the look-up list does not exist.
void sbLoadProductInfo(const QString& codes, bool add);
void sbLoadProductInfo(Connection& conn, const QString& codes, bool add);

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
