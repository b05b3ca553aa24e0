#pragma once

#include "reports/CashMovementReport.h"
#include "reports/CriteriaWindow.h"
#include "reports/ReportCaller.h"

#include <optional>

// "Cash Movement Analysis": one ledger, one account group or all ledgers,
// and the period; Show checks the choice and shows the analysis
// (CashMovementReport).
class frmRptCashMovementAnalysis : public CriteriaWindow, public ReportCaller {
    Q_OBJECT
public:
    explicit frmRptCashMovementAnalysis(QWidget* parent = nullptr);

    void cmdshow_Click() override;
    // The choice is complete and the period in order; else its message.
    bool ChkCriteria();

    const std::optional<CashMovementReport::Choice>& lastChoice() const { return last_; }

    QGroupBox* Frame1;
    QRadioButton* optLedger;
    QRadioButton* optGroup;
    QRadioButton* optAll;
    BCombo* bcLedger;
    BCombo* bcGroup;
    QGroupBox* Frame2;
    QLabel* Label1;
    QLabel* Label2;
    DatePicker* dtpFrom;
    DatePicker* dtpTo;

protected:
    void load() override;

private:
    void sbFillLedgers();
    void sbFillGroups();
    void scopeOption();

    std::optional<CashMovementReport::Choice> last_;
};
