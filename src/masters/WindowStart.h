#pragma once

#include "platform/KeyPreview.h"

class QWidget;

// What every catalogue window does first when it loads: it sees each key before
// its controls (through `onKey`) and is centred with the common look (a failure
// to centre is ignored).
void startCatalogueWindow(QWidget* window, KeyPreview::Handler onKey);

class QLineEdit;
class QString;

// A text box of a catalogue window: named (the print and the tests find it by
// name), with its entry limit and tip (none when empty).
QLineEdit* namedLineEdit(QWidget* parent, const char* name, int maxLength, const QString& tip);
