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
//
// Bar-code labels: the material receipt, opening stock, purchase invoice and point of sale windows check
// their Print right and call `printing/BarcodeLabels.h` (`printBarcodeLabels`), which hands the window to
// the label designer `frmBarcodeDesigner` by name (its invokable `PrintOut(QWidget*)`), acting under the
// designer's own menu id 176. The designer is the printing library's own window: while nothing is
// registered under its name, `printBarcodeLabels` registers it, so labels always reach it (tests may
// register a stand-in first).
//
// Bar-code labels (the Print Barcode button and the tick "Print Barcode while saving", here and in the
// material receipt) go through `printing/BarcodeLabels` to the label designer (see "Bar-code labels"
// above); New Product opens "frmProductBatch" under the product master's menu right (75).
bool printBarcodeLabels(QWidget* window, const QString& caption);
