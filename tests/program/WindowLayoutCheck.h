#pragma once

#include <QStringList>

class QWidget;

// What a user would find wrong with a window as it stands on the screen, one
// line per fault, naming the control by its object names from the window down:
//   - an entry box (line edit, combo box, date or number box) narrower or lower
//     than its content's typical width and height (its text, else a few digits);
//   - a caption (label, check box, option or push button) cut off;
//   - two visible controls of one container over each other, or a control
//     reaching out of its container;
//   - a caption that shows an "&" (an access-key marker is fine);
//   - a grid whose visible columns neither fit nor scroll, that opens narrower
//     than its columns where the room would allow them, or a column narrower
//     than its heading or the cells it shows.
QStringList layoutFaults(QWidget* window);
