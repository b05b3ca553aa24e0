#pragma once

#include <QString>

#include <optional>

class FlexGrid;

// The moves a voucher window makes for the cell editors of its grid (the
// receipt and payment window, the journal windows).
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
