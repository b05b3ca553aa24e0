#pragma once

#include "masters/ProductRules.h"

#include <QList>
#include <QString>

#include <optional>

class Connection;
class FlexGrid;

// The batch grid of the product window (flxBatch): 15 columns, one caption row,
// one data row per batch. Column 0 holds the row marker ("x" for a row the save
// passes over), column 1 the row's number.
//
// Its batch grid shows each batch's bar code (`BatchGrid::BarCode`); a code typed there (the maker's, up
// to fourteen digits, no other batch's: `ProductRules::barcodeCell`, one query for the codes other
// products hold) is stored, an empty cell keeps the batch's code, and a new batch takes the next number,
// passing over the program's numbers typed.
namespace BatchGrid {

enum Column {
    Marker = 0,
    SlNo,
    BatchName,
    Expiry,
    PurRate,
    Mrp,
    Sr1,
    Sr2,
    Ptr,
    Cf,
    Packing,
    OsSingles,
    OsPacks,
    ExistingBanned,
    BarCode,  // the batch's bar code: the number it was given, or the maker's code typed
    ColumnCount
};

QString formatString();

// Caption row and one data row, marked "x" and numbered 1.
void clear(FlexGrid& grid);

// The stored batches of a product, one unmarked row each (one query), each row
// keeping the code it was loaded with as its row key, so that the save tells a
// batch renamed in its row from a batch removed (BatchRow::storedBatch). Answers
// whether any batch was found; with none the grid stays cleared.
bool load(Connection& conn, FlexGrid& grid, const QString& productCode);

// Appends a row marked "x" with its number; the current cell stays.
void appendRow(FlexGrid& grid);

// Appends a row marked "x" with its number, and makes its batch-name cell current.
void newRow(FlexGrid& grid);

// Removes the current row (the only row is replaced by a blank, unmarked one),
// renumbers, and makes the row to land on current.
void deleteRow(FlexGrid& grid);

// Row numbers 1..n in the SlNo column.
void renumber(FlexGrid& grid);

// Recomputes the current row's marker: empty when Batch Name and ExpiryDate hold
// text and Pur Rate, MRP and SR1 are not 0; with VAT on PTR (`vatOnPtr`) PTR must
// not be 0 either.
void showCross(FlexGrid& grid, bool vatOnPtr);

// The data rows as the save takes them.
QList<BatchRow> rows(const FlexGrid& grid);

// A figure typed into row `row`'s rate cell (Pur Rate, MRP, SR1, SR2, PTR) or
// opening-stock cell (OS(S), OS(P)) that makes an amount no document holds:
// a rate whose line of one unit is past an amount column, or an opening stock
// whose value at the row's Pur Rate (rounded once, as the save books it), or
// the grid's opening stock with it, is past one. The refusal names the cell
// (`BillBounds::lineFigure`); nothing for any other cell.
std::optional<QString> figureRefusal(const FlexGrid& grid, int row, int col, const QString& typed);

}  // namespace BatchGrid
