#pragma once

#include "reports/AgeingReports.h"
#include "reports/CriteriaWindow.h"
#include "reports/ReportCaller.h"

#include <QList>

#include <optional>

// What the creditors' and the debtors' ageing windows (frmCrAgeingCrieteria,
// frmDAgeingCrieteria) share: the report (Ageing: the age-wise balance;
// Billwise Ageing), one ledger or one account group of the side, the period
// unit, the number of periods and their lengths, the column beyond the last
// period; the reactions of these controls, their keys, Show's checks and how
// a report reaches the viewer. Each window passes its side's texts, its
// number of periods and the order of its checks.
//
// Show checks the Show right of the menu item the window acts under when it
// runs; ages are measured back from today (platform/Clock).
//
// On it stand the sales, purchase, user, general-register, product-profit, delivery-note,
// foreign-currency, budget, transaction-analysis, transfer-register, cash-movement, company, salesman,
// credit-card, due-days, stock-list, re-order, expiry alert, comparative-chart and invoice-printing
// windows, the party ageing criteria (`AgeingCriteriaWindow`), `ListsDatesWindow` (area customers, free
// issues), `StockReportWindow` with the stock reports on it, `ChartWindow` with the chart windows, the tax
// registers' `TaxCriteriaWindow`, and the account and master reports (party balances, pending dues,
// receivables and payables, account balances, over-due bills, collections, ledger, journal, cash report,
// trial balance, the cheque reports, the account ledger and group lists, employees, masters). The report
// format wizard is a panel of the report viewer, not a window of its own, and is not on it.
class AgeingCriteriaWindow : public CriteriaWindow, public ReportCaller {
    Q_OBJECT
public:
    void cmdshow_Click() override;
    // The age-wise balance of the criteria on screen.
    void sbAgeing();

    // The criteria the controls hold now.
    AgeingCriteria criteria() const;
    // The number of periods typed (its leading number; empty reads 0).
    int periodCount() const;

    // The period unit chosen at the last Show: 1 days, 2 weeks, 3 months.
    quint8 bytPeriodUnit = 1;
    // The number of periods at the last Show.
    qint16 intPeriods = 0;

    QGroupBox* fraAgeingCriteria;
    QRadioButton* optAgeing;
    QRadioButton* optBillwiseAgeing;
    QGroupBox* frameParty;    // "Frame1", Index 0
    QRadioButton* optAcc;
    BCombo* bcLedger;
    QRadioButton* optGrp;
    BCombo* bcGroup;
    QGroupBox* framePeriods;  // "Frame1", Index 1
    QComboBox* cboPeriod;
    QLineEdit* ncPeriodNos;
    QList<QLineEdit*> ncPeriod;  // "ncPeriod", Index 0 to the last period
    QCheckBox* chkGreater;

protected:
    // What differs between the two windows.
    struct Side {
        AgeingSide side;
        const char* name;
        QString caption;
        QString account;         // "Creditor Account"
        QString accountTip;
        QString group;           // "Creditor Group"
        QString groupTip;
        QString reportTip;       // the report options' tip (none when empty)
        QString ledgerListTip;
        QString groupListTip;
        int periods;             // how many period boxes
        QString periodVerb;      // the period boxes' tips: "Select first period"
        QString periodsTip;      // the number of periods' tip
        QString noLedger;        // Show with no ledger chosen
        QString noGroup;         // Show with no group chosen
        QString noPeriods;       // Show with no period
        // The periods' order is checked before the choice of the party (the
        // creditors' window), else after the number of periods.
        bool orderFirst;
        // Each party option's list follows it in the tab order, and Enter on
        // the option moves on as Tab (the creditors' window); else both
        // options come first and Enter goes to the option's own list when
        // that is enabled.
        bool optionEnterTabs;
    };
    explicit AgeingCriteriaWindow(const Side& side, QWidget* parent = nullptr);

    void load() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void sbBillwiseAgeing();
    void run(bool billwise);
    // The periods as many as typed (at most the window's boxes) enabled, the
    // others not; the column beyond them enabled with its caption while there
    // is a period, and ticked in every case.
    void sbEnablePeriods(int n);
    void numberOfPeriodsLeft();
    void periodLeft(int index);
    void refreshGreaterCaption();
    void partyChoice();
    bool periodKey(QWidget* w, int key);
    void focusIfEnabled(QWidget* w);

    Side side_;
};
