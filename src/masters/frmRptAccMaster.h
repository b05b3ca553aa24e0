#pragma once

#include "core/ui/ControlTypes.h"
#include "reports/CriteriaWindow.h"
#include "reports/ReportCaller.h"

// "Account Ledger Report ": the account ledgers with their addresses and
// contacts in the report window (report 3): every ledger under a heading per
// group, or the ledgers of one group's tree by name. The rows come from
// AccountLists.
class frmRptAccMaster : public CriteriaWindow, public ReportCaller {
    Q_OBJECT
public:
    static constexpr int kMenuId = 154;

    explicit frmRptAccMaster(QWidget* parent = nullptr);

    // Show; also the report window's Refresh.
    void cmdshow_Click() override;

protected:
    void load() override;

private:
    void sbAllLedgersReport();
    void ledgersUnderReport();
    void scopeChanged();
    void onKey(int& code, int shift);

    QGroupBox* Frame1;
    QRadioButton* optAll;
    QRadioButton* optGp;
    BCombo* bcAccGp;
    QPushButton* cmdclose;
};
