#pragma once

#include "core/numbers/Money.h"
#include "reports/CriteriaWindow.h"
#include "reports/ReportCaller.h"

// "Debtor's Due" / "Creditor's Due": the credit bills due by a date with the
// receipts or payments on each (Due Bills), or the bills over due and not
// settled in full (Over Due Bills), in the report viewer. The menu command
// sets blnDebitor (and the creditors' caption) before it shows the window;
// the debtors' window is the shared instance, the creditors' one the main
// window keeps.
//
// The due-days and ageing reports (Reports > Debtors and Creditors > Due Days and Ageing):
// `reports/frmRptDueDays` (the debtors' shared instance, `blnDebitor` true, and the creditors' instance
// the main window keeps) and the two ageing windows `frmDAgeingCrieteria` and `frmCrAgeingCrieteria`, one
// class `reports/AgeingCriteriaWindow` configured per side (its texts, four or six periods, the order of
// Show's checks).
class frmRptDueDays : public CriteriaWindow, public ReportCaller {
    Q_OBJECT
    Q_PROPERTY(bool blnDebitor MEMBER blnDebitor)
public:
    explicit frmRptDueDays(QWidget* parent = nullptr);

    bool blnDebitor = false;

    // Show: needs the Show right of the window's menu id; with neither list
    // chosen it does nothing.
    void cmdshow_Click() override;
    void DebitorDue();
    void CreditorDue();
    // The net of a bill's add and less lines: its voucher's lines (of the
    // type and number) flagged blnAdjust, debits less credits, 0 for none
    // (GiveVoucherAdj). The party is not used. A failure is shown titled
    // with the window's caption and gives 0.
    Money PurchaseAdjust(qint32 vno, const QString& party, const QString& type);

    QGroupBox* Frame2;
    QRadioButton* optDueBills;
    QRadioButton* optOverDueBills;
    QGroupBox* Frame1;
    QLabel* lblDaily;
    DatePicker* dtpAsOn;

protected:
    void load() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void sbOverDueBills();
    void dueBills(bool debtors);
};
