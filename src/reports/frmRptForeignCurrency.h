#pragma once

#include "reports/ReportCaller.h"

#include <QDate>
#include <QSet>
#include <QString>
#include <QWidget>

class DatePicker;
class QGroupBox;
class QLabel;
class QPushButton;

// "Foreign Currency Report": the period, and Show, which shows the statement
// of every currency with ledger lines at a rate (ForeignCurrencyReport).
class frmRptForeignCurrency : public QWidget, public ReportCaller {
    Q_OBJECT
public:
    explicit frmRptForeignCurrency(QWidget* parent = nullptr);
    ~frmRptForeignCurrency() override;

    Q_INVOKABLE void Form_Load();
    void cmdshow_Click() override;
    // The ledger is one of the cash ledgers read when the window opened.
    bool IsCashLedger(const QString& ledCode) const { return cashLedgers_.contains(ledCode); }

    QPushButton* cmdShow;
    QPushButton* cmdClose;
    QGroupBox* Frame2;
    QLabel* lblPerFrom;
    QLabel* lblPerTo;
    DatePicker* dtpPeriodFrom;
    DatePicker* dtpPeriodTo;

    // The period the last Show took, "dd/MMM/yyyy".
    QString strFromDate, strToDate;

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void periodLeft(DatePicker* picker);

    bool loaded_ = false;
    QSet<QString> cashLedgers_;
};
