#pragma once

#include "accounts/BookWindow.h"

class BCombo;
class QLabel;

// "Cash Book" / "Bank Book": the book of one cash or bank account over a date
// range, built in the report window (rows from CashBookRows). The caller sets
// CashBook and the caption before the window is shown.
class frmCashBook : public BookWindow {
    Q_OBJECT
    Q_PROPERTY(bool CashBook MEMBER CashBook)
public:
    explicit frmCashBook(QWidget* parent = nullptr);

    bool CashBook = true;

    void cmdShow_Click() override;

    QLabel* lblAccount;
    BCombo* bcLedger;

private:
    void loadChoices() override;
};
