#pragma once

#include "reports/CriteriaWindow.h"
#include "reports/PeriodTabs.h"
#include "reports/ReportCaller.h"

// "Journal Report": the journal register of journal entries, debit notes,
// credit notes or opening-balance journals for a day, week, month or period,
// the notes optionally of one party (rows from JournalRegister).
class frmRptJournal : public CriteriaWindow, public ReportCaller {
    Q_OBJECT
public:
    static constexpr int kMenuId = 46;

    explicit frmRptJournal(QWidget* parent = nullptr);

    void cmdShow_Click();
    void cmdshow_Click() override { cmdShow_Click(); }

    QRadioButton* optCtrl[4];
    BCombo* bcParty;
    QLabel* lblParty;
    PeriodTabs* stPeriod;
    DatePicker* dtpDaily;  // the day tab's picker

protected:
    void load() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void kindChosen();
    void fillParties();
    void show_();
};
