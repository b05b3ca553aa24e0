#pragma once

#include <QLineEdit>

// Where a text box's caret stands as the program's key handlers read it: the
// start of the selection while text is selected, else the caret. A box that
// opens with its figure selected therefore stands at its start: Left leaves
// it at once, and Right first goes to the end of the figure.
inline int SelStart(const QLineEdit& box) {
    return box.hasSelectedText() ? box.selectionStart() : box.cursorPosition();
}
