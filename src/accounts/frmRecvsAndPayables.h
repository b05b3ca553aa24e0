#pragma once

#include "reports/CriteriaWindow.h"
#include "reports/ReportCaller.h"

// "Receivables and Payables": the balances of the ledgers of a debtor or
// creditor group as on a date, marked Dr or Cr, with the net total, in the
// report viewer as report 173. No menu command opens it; it is reached through
// the window registry.
class frmRecvsAndPayables : public CriteriaWindow, public ReportCaller {
    Q_OBJECT
public:
    static constexpr int kReportId = 173;

    explicit frmRecvsAndPayables(QWidget* parent = nullptr);

    // Show: needs the Show right of the window's menu id.
    void cmdshow_Click() override;

    BCombo* bcDebtors;
    DatePicker* dtpUptoDate;

protected:
    void load() override;

private:
    void sbFillGroups();
    void selectTyped();
};
