#pragma once

#include "accounts/BookWindow.h"

class BCombo;
class QLabel;

// "Cash Book" / "Bank Book": the book of one cash or bank account over a date
// range, built in the report window (rows from CashBookRows). The caller sets
// CashBook and the caption before the window is shown.
//
// The cash and bank book and the day book (`frmCashBook`, `frmDBook`) stand on `accounts/BookWindow`: the
// frame `Frame1`, the From and To pickers (Enter moves on, a date typed within the financial period), Show
// and Close with their row and tab order, the load (the window's `loadChoices`, then the period from its
// start to today), the Show right, the period's order and the show itself under the busy pointer
// (`showing`: a book that cannot be read says so and leaves no short book on screen).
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
