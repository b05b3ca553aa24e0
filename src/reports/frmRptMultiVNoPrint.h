#pragma once

#include "reports/CriteriaWindow.h"
#include "reports/VoucherList.h"

// "Print Sales Invoice": prints several saved sales invoices in one command.
// The numbers are typed as a list of numbers and ranges ("1,3,6,8-12",
// VoucherList); Print checks that each invoice exists, asks before going on
// without the missing ones, and prints each invoice through the invoice
// layout exactly as the sales window prints it: loaded into a hidden sales
// window of its own (never the user's, so a document being entered there is
// never touched) acting under the sales invoice's menu, with a hidden
// sales-details window beside it.
//
// Tools > Print Sales Invoice (`reports/frmRptMultiVNoPrint`) expands its list with `VoucherList` (numbers
// and ranges, one query for the numbers that exist) and prints each invoice as the sales window prints it,
// in a hidden `frmnewsales` of its own (`ShellHooks::newWindowInstance`, acting under the sales invoice's
// menu id), never the user's. `bench/partysales` times the salesman-wise and company-wise summaries
// against one aggregate query each.
class frmRptMultiVNoPrint : public CriteriaWindow {
    Q_OBJECT
public:
    explicit frmRptMultiVNoPrint(QWidget* parent = nullptr);

    // The sales invoice's menu id, under which the hidden sales window acts.
    static constexpr int kSalesInvoiceMenuId = 22;

    void CmdPrint_Click();

    QGroupBox* fraVoucherRange;
    QLabel* Label2;
    QLineEdit* txtVouchers;
    QLabel* Label1;
    QPushButton* CmdPrint;
    QPushButton* CmdExit;

protected:
    void load() override {}
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The list's end: a last "-" or "," is selected and the box keeps the
    // focus (false); else the focus goes to Print (true).
    bool txtVouchers_Validate(bool moveOn);
    void sbPrintVouchers(const VoucherList::Parsed& list);

    bool printing_ = false;
};
