#pragma once

#include "reports/ReportCaller.h"

#include <QWidget>

class BCombo;
class DatePicker;
class QGroupBox;
class QLabel;
class QPushButton;

// "Cash Book" / "Bank Book": the book of one cash or bank account over a date
// range, built in the report window (rows from CashBookRows). The caller sets
// CashBook and the caption before the window is shown.
class frmCashBook : public QWidget, public ReportCaller {
    Q_OBJECT
    Q_PROPERTY(bool CashBook MEMBER CashBook)
public:
    explicit frmCashBook(QWidget* parent = nullptr);

    bool CashBook = true;

    Q_INVOKABLE void Form_Load();
    void cmdShow_Click();
    void cmdshow_Click() override { cmdShow_Click(); }

    QGroupBox* Frame1;
    QLabel* lblAccount;
    BCombo* bcLedger;
    DatePicker* dtpFrom;
    DatePicker* dtpTo;
    QPushButton* cmdShow;
    QPushButton* cmdClose;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void message(const QString& text);
    bool loaded_ = false;
};
