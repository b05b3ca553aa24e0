#pragma once

#include "reports/ReportCaller.h"

#include <QWidget>

class DatePicker;
class QGroupBox;
class QPushButton;
class QRadioButton;

// "Day Book": the detailed day book or its summary by voucher type for a date
// range, built in the report window (rows from DayBook).
class frmDBook : public QWidget, public ReportCaller {
    Q_OBJECT
public:
    static constexpr int kMenuId = 42;

    explicit frmDBook(QWidget* parent = nullptr);

    Q_INVOKABLE void Form_Load();
    void cmdShow_Click();
    void cmdshow_Click() override { cmdShow_Click(); }
    // The summary by ledger; no control of the window runs it.
    void sbSummaryByLedger();

    QGroupBox* Frame1;
    QRadioButton* optSummary;
    QRadioButton* optDetail;
    DatePicker* dtpFrom;
    DatePicker* dtpTo;
    QPushButton* cmdShow;
    QPushButton* cmdClose;
    QPushButton* cmdPrint;

protected:
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void sbSummaryByType();
    void detailedBook();
    void message(const QString& text);
    bool loaded_ = false;
};
