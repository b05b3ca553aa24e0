#pragma once

#include "core/numbers/Money.h"
#include "core/stock/BatchLists.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The rules that hold between the columns of the product tables, kept apart
// from the window so every check can be run headless.

// One row of the batch grid as the grid holds it: the cells' texts.
struct BatchRow {
    bool complete = true;  // the row marker is empty
    QString batchName;
    QString storedBatch;  // the stored batch the row was loaded from (its code as stored); empty for a new row
    QString expiry;  // "MMM/yyyy"
    QString purRate;
    QString mrp;
    QString sr1;
    QString sr2;
    QString ptr;
    QString cf;
    QString packing;
    QString osSingles;  // OS(S)
    QString osPacks;    // OS(P)
    QString status;     // "Existing" or "Banned"
    QString barcode;    // the bar code: as stored, the maker's code typed, or empty for a new number
};

namespace ProductRules {

// The cess basis as stored in productslab.CessOn (the numbers the document
// windows and the cess report read) and the window's list "Vat", "Tax1",
// "Tax2", "Tax3", "Amount".
inline constexpr int kCessOnAmount = 0;
inline constexpr int kCessOnVat = 4;
inline constexpr int kNone = -1;
// List position (0 "Vat" .. 4 "Amount", -1 none) to the stored number.
int cessOnStored(int listIndex);
// Stored number to list position; anything unknown is none (-1).
int cessOnListIndex(int stored);

// The last day of the month that an "MMM/yyyy" cell names; no value when the
// text names no month and year.
std::optional<QDate> expiryDate(const QString& cell);

// A pack name goes with its factor: "Single" (any case) with 1, any other name
// with anything but 1. An empty pack name, which is stored as "Single", passes
// with the factor 1 or an empty one.
bool packMatchesFactor(const QString& packing, const QString& cfText);

// The opening quantity in single units: OS(S) + CF x OS(P).
Quantity openingQuantity(const BatchRow& row);

// Fills the empty cells of a row that is about to be stored: OS(P), OS(S) and
// PTR "0.00", CF "1", Packing "Single", Existing/Banned "Existing".
void fillDefaults(BatchRow& row);

// 1-based numbers of the grid rows that are not complete (marked "x"), the
// window's own empty row included, ascending.
QList<int> incompleteRows(const QList<BatchRow>& rows);

// Whether a batch name is already used by another row of the grid (blanks
// around names ignored, case ignored as the database's key does).
bool batchNameTaken(const QList<BatchRow>& rows, int rowIndex, const QString& name);

// The warnings drawn by leaving a rate cell of the batch grid (BatchGrid
// columns 5 MRP, 6 SR1, 7 SR2, 8 PTR), in order; other columns draw none. The
// values stay as typed: these only inform.
QStringList rateWarnings(int column, const BatchRow& row);

// "Existing" for an expiry month in or after the month of `today`, else "Banned".
QString statusForExpiry(const QDate& expiry, const QDate& today);

// The word given when a batch is entered with an expiry month already past.
QString pastExpiryText(const QString& month);
// The message for a batch name already used in the grid.
QString batchNameTakenText(const QString& name);

// A batch's Bar Code cell: empty (the batch keeps its code, a new batch takes
// the next number), or one to fourteen digits, not all zeros
// (barcodeOfDigits, core/stock/BatchLists.h): the maker's code printed on
// the pack, kept with the zeros it starts with, or one of the program's own
// numbers.
struct BarcodeCell {
    bool empty = true;
    bool valid = true;
    Barcode code;
};
BarcodeCell barcodeCell(const QString& cell);

}  // namespace ProductRules
