#pragma once

#include <QString>

class QWidget;

// Bar-code labels for the lines of a stock window: the window is handed to the
// label window registered as "frmBarcodeDesigner" (its invokable
// `PrintOut(QWidget*)`), which acts under the window's rights. While no label
// window is registered, "Bar-code label printing is not available." is shown
// under `caption` and false comes back. The Print Barcode buttons and the
// "Print Barcode while saving" ticks of the opening-stock and material-receipt
// windows both come here.
bool printBarcodeLabels(QWidget* window, const QString& caption);
