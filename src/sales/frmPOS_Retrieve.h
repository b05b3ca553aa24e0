#pragma once

#include "sales/PosHoldStore.h"

#include <QDialog>

class FlexGrid;
class QCheckBox;
class QPushButton;

// "Bills at Hold": the bills on hold, newest first, to take one back into the
// point-of-sale window (chosenCode after the list closed; 0 when none was
// chosen) or to remove one. Remove takes the Save right of the window that
// opened the list.
class frmPOS_Retrieve : public QDialog {
    Q_OBJECT
public:
    explicit frmPOS_Retrieve(QWidget* parent = nullptr);

    int chosenCode() const { return chosen_; }
    void sbFillHeldBills();
    void CmdRetrieve_Click();
    void CmdRemove_Click();

private:
    void selectFirst();

    PosHoldStore holds_;
    FlexGrid* MSFBills;
    QCheckBox* ChkShowAll;
    QPushButton* CmdRetrieve;
    QPushButton* CmdRemove;
    QPushButton* CmdExit;
    int chosen_ = 0;
    QList<HeldBillRow> listed_;  // the grid's rows as they were read
};
