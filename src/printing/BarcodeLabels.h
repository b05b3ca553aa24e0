#pragma once

#include <QString>

class QWidget;

// Bar-code labels for the lines of a voucher window (material receipt, opening
// stock, purchase invoice, point of sale): the window is handed to the label
// designer "frmBarcodeDesigner" (its invokable `PrintOut(QWidget*)`), which
// acts under its own menu (Barcode Designer). The caller checks its own Print
// right first. The designer is this library's own window: when nothing is
// registered under its name yet, it registers itself. Only a registered
// factory that gives no window leaves "Bar-code label printing is not
// available." under `caption`, and false.
bool printBarcodeLabels(QWidget* window, const QString& caption);
