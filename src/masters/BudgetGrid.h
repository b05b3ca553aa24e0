#pragma once

#include "core/numbers/Money.h"
#include "masters/BudgetStore.h"

#include <QList>
#include <QString>

#include <utility>

class FlexGrid;

// The allocation grid of the budget window: heading row 0, one data row per
// ledger of the picked head's tree. An empty grid has Rows = 2 (the heading and
// one blank row). A row is fixed while its "Fixed" cell reads "Yes" (any case);
// the marker "x" stands on rows whose amount is not above 0. Amounts are read by
// the leading-number rule, exactly.
namespace BudgetGrid {

enum Column { Marker = 0, SlNo = 1, Kind = 2, Name = 3, Amount = 4, Fixed = 5, Code = 6 };

// Clears the grid to its heading and one blank row, with the columns' widths,
// headings and alignments. The enabled state stays as it is.
void init(FlexGrid& grid);
// One row per ledger with its stored amount (0.00 and the marker when it has
// none above 0); the total of the stored amounts comes back.
Money fill(FlexGrid& grid, const QList<BudgetStore::LedgerLine>& lines);

bool isFixed(const FlexGrid& grid, int row);
Money amountAt(const FlexGrid& grid, int row);
// The sum of the fixed rows' amounts.
Money fixedTotal(const FlexGrid& grid);
// The sum of every data row's amount.
Money allocatedTotal(const FlexGrid& grid);
// Nothing to save: only the blank row.
bool isEmpty(const FlexGrid& grid);

// Allocate: the assigned amount over all data rows, each share cut to
// hundredths; every row loses its Fixed mark.
void allocateEqually(FlexGrid& grid, Money assigned);
// What the fixed rows leave of the assigned amount, shared by the rows that are
// not fixed, cut to hundredths.
void spreadBalance(FlexGrid& grid, Money assigned);

// (LedCode, amount) of every data row, in grid order.
QList<std::pair<QString, Money>> ledgers(const FlexGrid& grid);

} // namespace BudgetGrid
