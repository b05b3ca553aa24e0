#pragma once

#include "platform/KeyPreview.h"

class QWidget;

// What every catalogue window does first when it loads: it sees each key before
// its controls (through `onKey`) and is centred with the common look (a failure
// to centre is ignored).
void startCatalogueWindow(QWidget* window, KeyPreview::Handler onKey);
