#pragma once

#include "reports/CriteriaWindow.h"
#include "reports/ReportCaller.h"

#include <QDate>
#include <QSet>
#include <QString>

// "Foreign Currency Report": the period, and Show, which shows the statement
// of every currency with ledger lines at a rate (ForeignCurrencyReport).
class frmRptForeignCurrency : public CriteriaWindow, public ReportCaller {
    Q_OBJECT
public:
    explicit frmRptForeignCurrency(QWidget* parent = nullptr);

    void cmdshow_Click() override;
    // The ledger is one of the cash ledgers read when the window opened.
    bool IsCashLedger(const QString& ledCode) const { return cashLedgers_.contains(ledCode); }

    QGroupBox* Frame2;
    QLabel* lblPerFrom;
    QLabel* lblPerTo;

    // The period the last Show took, "dd/MMM/yyyy".
    QString strFromDate, strToDate;

protected:
    void load() override;

private:

    QSet<QString> cashLedgers_;
};
