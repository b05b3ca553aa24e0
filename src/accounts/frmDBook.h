#pragma once

#include "accounts/BookWindow.h"

class QPushButton;
class QRadioButton;

// "Day Book": the detailed day book or its summary by voucher type for a date
// range, built in the report window (rows from DayBook).
class frmDBook : public BookWindow {
    Q_OBJECT
public:
    static constexpr int kMenuId = 42;

    explicit frmDBook(QWidget* parent = nullptr);

    void cmdShow_Click() override;
    // The summary by ledger; no control of the window runs it.
    void sbSummaryByLedger();

    QRadioButton* optSummary;
    QRadioButton* optDetail;
    QPushButton* cmdPrint;

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    void loadChoices() override;
    void sbSummaryByType();
    void detailedBook();
};
