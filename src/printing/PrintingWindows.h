#pragma once

// Registers the printing area's windows by name (the layout designer and the
// bar-code label designer).
void registerPrintingWindows();

class QWidget;
// A new bar-code label designer (registered as "frmBarcodeDesigner").
QWidget* newBarcodeDesigner();
