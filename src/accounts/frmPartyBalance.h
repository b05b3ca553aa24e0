#pragma once

#include "accounts/PartyBalances.h"
#include "reports/CriteriaWindow.h"
#include "reports/ReportCaller.h"

// The progress the debtors' Show gives the rows' build: the loading text in
// `label` (the viewer's lblLoading) as PartyBalances::LoadingText times it,
// the label shown over the viewer and painted at once.
PartyBalances::Progress loadingLabelProgress(QLabel* label);

// The balances of the ledgers of one debtor or creditor group as on a date, in
// the report viewer. frmDebtBalance and frmCredBalance are its two sides.
class frmPartyBalance : public CriteriaWindow, public ReportCaller {
    Q_OBJECT
public:
    // Show: needs the Show right of the window's menu id.
    void cmdShow_Click();
    void cmdshow_Click() override { cmdShow_Click(); }

    BCombo* groupList() const { return bcDebtors; }
    DatePicker* picker() const { return dtpUptoDate; }

protected:
    frmPartyBalance(PartyBalances::Side side, const char* name, const QString& caption, QWidget* parent);
    void load() override;

private:
    bool debtors() const { return side_ == PartyBalances::Side::Debtors; }
    QString messageTitle() const;
    void say(const QString& text, int icon);
    void sbFillGroups();
    void onGroupKey(int& keyAscii);
    void selectTyped();

    PartyBalances::Side side_;
    QLabel* lblDebtors;
    BCombo* bcDebtors;
    QLabel* Label1;
    DatePicker* dtpUptoDate;
};

// "Debtor's Receivables", report 47.
class frmDebtBalance : public frmPartyBalance {
    Q_OBJECT
public:
    static constexpr int kReportId = 47;
    explicit frmDebtBalance(QWidget* parent = nullptr);
};

// "Creditor's Payables", report 42.
class frmCredBalance : public frmPartyBalance {
    Q_OBJECT
public:
    static constexpr int kReportId = 42;
    explicit frmCredBalance(QWidget* parent = nullptr);
};
