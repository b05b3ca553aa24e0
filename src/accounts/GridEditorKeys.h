#pragma once

#include <QString>

#include <optional>

class FlexGrid;

// The moves a voucher window makes for the cell editors of its grid (the
// receipt and payment window, the journal windows).
//
// the grid: `goToColumn`, `goToRow`, `NewRow` (`rowAppended` lets the journal propose the balancing
// amount), `removeCurrentRow`, `clearLines`, `prepareRows`, `commitAmount`/`leaveAmount` (the one number
// path), `amountKeyDown` (the Enter, Left, Right and Shift+Delete every cell editor of these grids shares,
// `accounts/GridEditorKeys.h`), `rowKey`, `pickLedger`;
//
// after a save or deletion: `refreshLedgers` (the ledger pick list, once committed) and `removeStored`;
// `GetVNo`, `CmdClear_Click`, `CmdPrint_Click` and `printBill` are the frame's; the kept widths, the grid
// colours, the print box setting and the currency control load in `loadFrame` and are kept in
// `closeEvent`. What a window gives the frame is what it alone does: `frameSettings()` (widths section,
// colour section, print setting, layout slot and filter, whether it has a currency, whether its date goes
// in through `sbSetPeriodPicker`), `proposedNumber`, `storedUnder`, its recall (`ShowRecord`),
// `numberEntered`, `startNewVoucher` (a receipt also takes its default account), `enterCell`/`leaveCell`,
// `textEditorKeyDown`, its header controls, its columns, its save's checks in its own order and words, and
// its store. Where the two windows differ in a shared step the frame takes the difference as a setting or
// leaves the step to the window: the receipt's date goes through the period picker, the journal's as a
// value; a journal's deleted row lands on the Account column and gives the grid the focus, a receipt's
// keeps the column; Enter in the number box moves the focus before (receipt) or after (journal) the
// question about unsaved lines.
class GridEditorMoves {
public:
    virtual void NewRow() = 0;
    virtual void DeleteRow() = 0;
    virtual void goToColumn(int col) = 0;

protected:
    ~GridEditorMoves() = default;
};

// Enter, Left, Right and Delete as the amount and bill editors of those grids
// take them, for the editor of column `col` whose caret stands at `caret` in a
// text of `length` characters:
// - Enter (taken): with Shift a new row; else the cell of the grid's current row
//   gets `enterText` when one is given, and the next column is entered;
// - Left at the start of the text, or with Shift: the column before (taken),
//   only when `mayGoLeft`;
// - Right at the end of the text, or with Shift: the next column (taken);
// - Shift+Delete: the row deleted (taken).
// True when the key was one of these four, taken or not; other keys are the
// editor's own.
bool sharedEditorKey(GridEditorMoves& window, FlexGrid& grid, int col, int& key, bool shift, int caret,
                     qsizetype length, const std::optional<QString>& enterText, bool mayGoLeft = true);
