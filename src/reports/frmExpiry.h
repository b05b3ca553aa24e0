#pragma once

#include "reports/CriteriaWindow.h"

class FlexGrid;
class QFrame;

// The expiry alert the sales window's blinking warning opens: the batches that
// expire within the coming month (ExpiryAlert), read once when the window
// loads, with each batch's stock and the days it has left. Print sends the
// list as plain text to the company's printer (RawPrint) and says when the
// print failed. The window acts under the menu id of the window that opened it.
//
// The expiry alert (`reports/frmExpiry`, registered as "frmExpiry" for the sales window's blinking
// warning, acting under the sales window's menu id) lists `ExpiryAlert::rows` (each batch's own stock) and
// prints `ExpiryAlert::printFile` through `PrintPreview::printText`, reporting a failed print; its fixed
// columns are `core/ui/TextColumns` (as the product enquiry's page). `bench/stocklists` times the
// all-product list, per product with the near-expiry stock and batch-wise, against one aggregate query
// each.
class frmExpiry : public CriteriaWindow {
    Q_OBJECT
public:
    explicit frmExpiry(QWidget* parent = nullptr);

    // The widths of the grid's columns 1 to 4.
    void setcolwidth();

    QLabel* Label1;
    QLabel* Label2;
    QFrame* frameEx;
    FlexGrid* flxExp;
    QPushButton* CmdPrint;
    QPushButton* cmdclose;

protected:
    void load() override;
    void showEvent(QShowEvent* e) override;

private:
    void sbPrintExpiry();
};
