#include "accounts/GridEditorKeys.h"

#include "platform/FlexGrid.h"
#include "platform/KeyCodes.h"

bool sharedEditorKey(GridEditorMoves& window, FlexGrid& grid, int col, int& key, bool shift, int caret,
                     qsizetype length, const std::optional<QString>& enterText, bool mayGoLeft) {
    switch (key) {
    case KeyCodes::vbKeyReturn:
        key = 0;
        if (shift) {
            window.NewRow();
            return true;
        }
        if (enterText) grid.setTextMatrix(grid.Row(), col, *enterText);
        window.goToColumn(col + 1);
        return true;
    case KeyCodes::vbKeyLeft:
        if ((shift || caret == 0) && mayGoLeft) {
            key = 0;
            window.goToColumn(col - 1);
        }
        return true;
    case KeyCodes::vbKeyRight:
        if (shift || caret >= length) {
            key = 0;
            window.goToColumn(col + 1);
        }
        return true;
    case KeyCodes::vbKeyDelete:
        if (shift) {
            key = 0;
            window.DeleteRow();
        }
        return true;
    default:
        return false;
    }
}
