#pragma once

#include "reports/CriteriaWindow.h"
#include "reports/ReportCaller.h"

#include <QDate>
#include <QPair>

// "Post Dated Cheques": the cheque records of a period, received, given or
// both, cleared, uncleared or both, by cheque date or by record date, in the
// report viewer (reports 326 and 327). bytType chooses the period: 1 a day, 2 a
// week, 3 a month, 4 from-to.
class frmRptPDC : public CriteriaWindow, public ReportCaller {
    Q_OBJECT
    Q_PROPERTY(int bytType MEMBER bytType)
public:
    explicit frmRptPDC(QWidget* parent = nullptr);
    // Show: needs the Show right of the window's menu id.
    void cmdshow_Click() override;

    int bytType = 4;
    // The week (Sunday to Saturday) that holds the day: its first and last day.
    static QPair<QDate, QDate> weekOf(const QDate& day);
    QRadioButton* optChequeDate;
    QRadioButton* optGivenReceivedDate;
    QRadioButton* optStatus[6];
    QGroupBox* fraPeriod;
    QGroupBox* fraDaily;
    QGroupBox* fraWeekly;
    QGroupBox* fraMonthly;
    DatePicker* dtpDaily;
    DatePicker* dtpWeekly;
    QLabel* lblWeekSngFrom;
    QLabel* lblWeekSngTo;
    QComboBox* cboMonth;
    DatePicker* dtpYear;

protected:
    void load() override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void refreshWeek();
};

// "Cheque Register": the cheques in hand of the register (received or to be
// paid), narrowed by party, bank, cheque dates and received dates, in the report
// viewer (report 261).
class frmRptCheques : public CriteriaWindow, public ReportCaller {
    Q_OBJECT
public:
    explicit frmRptCheques(QWidget* parent = nullptr);
    void cmdshow_Click() override;

    QRadioButton* Optrecpts;
    QRadioButton* Optpaymts;
    QCheckBox* chkparty;
    BCombo* bcParty;
    QCheckBox* chkbank;
    BCombo* bcBank;
    QCheckBox* chkdate;
    DatePicker* dtpFrom;
    DatePicker* dtpTo;
    QCheckBox* chkchequedate;
    DatePicker* dtpchkfrom;
    DatePicker* dtpchkTo;
    QPushButton* cmdclose;

protected:
    void load() override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
};

// "Bounced Cheques": the bounced cheques of a period, received or given, of one
// party or all, in the report viewer (report 41).
class frmRptBouncedChq : public CriteriaWindow, public ReportCaller {
    Q_OBJECT
    Q_PROPERTY(bool blnRcvd MEMBER blnRcvd)
public:
    explicit frmRptBouncedChq(QWidget* parent = nullptr);
    void cmdshow_Click() override;

    bool blnRcvd = true;
    QCheckBox* chkAll;
    QRadioButton* optrecvd;
    QRadioButton* optpaid;
    BCombo* bcPartyAcc;
    QPushButton* cmdclose;

protected:
    void load() override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void BChqParty(const QString& type);
};
