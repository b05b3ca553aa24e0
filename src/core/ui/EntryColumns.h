#pragma once

#include <QtGlobal>

class FlexGrid;

// Entry columns of the document windows' product grids. The kind of grid is
// the text of its Tag ("SALES", "PURCHASE", "OS", "MR", "DN", "EXCESS",
// "SHORTAGE", "DAMAGE", "STOCK TRANSFER"); any other Tag makes every column an
// entry column.

// The nearest column left of the current one that is shown (wider than 15
// twips) and takes entry, searching down to column 2. When none does: 1 (or 0
// from column 1), and 2 from column 0. `option` as for IsEntryCol. A failure
// shows its description (information icon, title "Corvena") and gives 0.
qint16 GiveLastEntryCol(FlexGrid* grid, bool option);

// Whether the column takes entry under the grid's kind and the company's
// switches (gRateEdit, gTaxApplicable, gBlnSkipFree, gBlnSkipFreeR,
// gBlnSkipDiscPer, gBlnSkipDiscPerR, gBlnSkipDiscAmt). In the kinds above,
// column 3 takes entry only while its cell in the current row is blank.
// `option` (the opening-stock and purchase-return windows' special case) opens
// column 6 of "OS" grids and closes columns 5, 7, 12, 13 and 14 of "PURCHASE"
// grids. A failure shows its description (information icon, title "Corvena")
// and answers true.
bool IsEntryCol(FlexGrid* grid, qint16 col, bool option);
