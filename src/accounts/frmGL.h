#pragma once

#include "reports/CriteriaWindow.h"
#include "reports/PeriodTabs.h"
#include "reports/ReportCaller.h"

// "Ledger": the statement of one ledger, of the ledgers under an account group,
// or of every ledger, for the period chosen on the period tabs, built in the
// report window (rows from LedgerStatement).
class frmGL : public CriteriaWindow, public ReportCaller {
    Q_OBJECT
public:
    static constexpr int kMenuId = 39;

    explicit frmGL(QWidget* parent = nullptr);

    void cmdShow_Click();
    void cmdshow_Click() override { cmdShow_Click(); }
    void cmdBrowse_Click();

    QGroupBox* Frame1;
    QRadioButton* optAll;
    QRadioButton* optGroup;
    QRadioButton* optLedger;
    QLineEdit* txtLedger;
    QPushButton* cmdBrowse;
    BCombo* bcGroup;
    PeriodTabs* stPeriod;

protected:
    void load() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void sbFillGroups();
    void optionChosen();
    // Picks the typed group when none is selected; false when none matches.
    bool groupPicked();
    void openLedgerList(bool withBalances);
};
