#pragma once

#include "purchase/PurchaseLineTax.h"

class FlexGrid;

// The item and adjustment grids of the purchase window as plain lines, and the
// cells a computation writes back.
namespace PurchaseGridLines {

enum ItemColumn {
    Mark = 0,
    SlNo = 1,
    Code = 2,
    Product = 3,
    Batch = 4,
    Expiry = 5,
    Qty = 6,
    Free = 7,
    Disc = 8,
    PurRate = 9,
    SalesRate = 10,
    Mrp = 11,
    Packing = 12,
    Cf = 13,
    Tax = 14,
    Amount = 15,
    DiscType = 16,
    DiscAmt = 17,
    Tax1Pct = 18,
    Tax2Pct = 19,
    Tax3Pct = 20,
    VatPct = 21,
    VatOn = 22,
    VatAmt = 23,
    LastDiscPct = 24
};
enum AdjustColumn { AdjMark = 0, AdjSlNo = 1, AddLess = 2, Account = 3, AdjAmount = 4 };

inline const QString kItemFormat =
    QStringLiteral(" |<Sl No: |<Code    |<Product                               |<Batch               "
                   "|<Expiry              |<Qty     "
                   "|>Free  |>Disc.   |>PurRate       |>SalesRate |>MRP    |>Packing   |<CF      |>Tax    |> "
                   " Amount |> Disc.Type 1-% "
                   "2-Amt|>Disc Amt|>Tax1 %|>Tax2 %|>Tax3 %|>Vat % |>VatOn|>VatAmt|>LastDisc% ");
inline const QString kAdjustFormat =
    QStringLiteral("^ |^SlNo  |^Add/ Less |^Account                  |>Amount   ");

// A cell's number: the leading decimal number of its text, 0 for none.
Money moneyAt(const FlexGrid& grid, int row, int col);
Quantity quantityAt(const FlexGrid& grid, int row, int col);

PurchaseLine itemLine(const FlexGrid& grid, int row);
QList<PurchaseLine> itemLines(const FlexGrid& grid);
// Writes what a line computation changes: discount, rate, MRP, packing, tax and
// amount, money with two decimals and the tax in the company format.
void writeComputed(FlexGrid& grid, int row, const PurchaseLine& line, bool taxInCompanyFormat);

QList<AdjustmentLine> adjustLines(const FlexGrid& grid);

// A grid colour setting of the mode's section ("FC", "BC", "Grid"): the stored
// colour number, or the default when the setting is missing, "-1" or no number.
quint32 gridColour(const QString& section, const QString& key, quint32 defaultColour);
// The colour section of a mode: "Purchase Entry", "Purchase Return", "Purchase Estimation".
QString colourSection(const QString& strType);

// Empties the grid to its captions and one data row numbered 1.
void prepare(FlexGrid& grid, const QString& format, int hiddenFrom = -1);

} // namespace PurchaseGridLines
