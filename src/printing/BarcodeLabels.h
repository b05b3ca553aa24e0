#pragma once

#include <QString>

class QWidget;

// Bar-code labels for the lines of a voucher window (material receipt, opening
// stock, purchase invoice, point of sale): the window is handed to the label
// designer registered as "frmBarcodeDesigner" (its invokable
// `PrintOut(QWidget*)`), which acts under its own menu (Barcode Designer). The
// caller checks its own Print right first. While no label designer is
// registered, "Bar-code label printing is not available." is shown under
// `caption` and false comes back.
bool printBarcodeLabels(QWidget* window, const QString& caption);
