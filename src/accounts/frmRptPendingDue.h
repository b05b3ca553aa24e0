#pragma once

#include "reports/CriteriaWindow.h"
#include "reports/ReportCaller.h"

class NumericText;

// "Debtor's Pending" / "Creditor's Pending": the overdue bills as on a date with
// their receipts or payments and, at a yearly rate, the interest on what is
// still due, in the report viewer (debtors report 50, creditors 46 then 44).
// The menu command sets blnDebitor and the caption before it shows the window.
class frmRptPendingDue : public CriteriaWindow, public ReportCaller {
    Q_OBJECT
    Q_PROPERTY(bool blnDebitor MEMBER blnDebitor)
public:
    static constexpr int kDebtorsReportId = 50;
    static constexpr int kCreditorsReportId = 46;
    static constexpr int kCreditorsDrillId = 44;

    explicit frmRptPendingDue(QWidget* parent = nullptr);

    bool blnDebitor = true;

    // Show: needs the Show right of the window's menu id.
    void cmdShow_Click();
    void cmdshow_Click() override { cmdShow_Click(); }
    void DebitorDue();
    void CreditorDue();

    DatePicker* picker() const { return dtpAsOn; }
    NumericText* rate() const { return txtInterest; }

protected:
    void load() override;

private:
    void build(bool debtors);

    DatePicker* dtpAsOn;
    NumericText* txtInterest;
};
