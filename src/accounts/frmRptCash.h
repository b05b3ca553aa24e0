#pragma once

#include "reports/CriteriaWindow.h"
#include "reports/ReportCaller.h"

class NumericText;

// "Cash Report" / "Bank Report": the register of cash or bank payments or
// receipts of a period, optionally of one party, one bank and an amount range
// (rows from CashRegister). The caller sets typeFrm before the window loads.
class frmRptCash : public CriteriaWindow, public ReportCaller {
    Q_OBJECT
    Q_PROPERTY(bool typeFrm MEMBER typeFrm)
    Q_PROPERTY(QString strTabCaption MEMBER strTabCaption)
public:
    explicit frmRptCash(QWidget* parent = nullptr);

    bool typeFrm = false;
    QString strTabCaption;

    void cmdShow_Click();
    void cmdshow_Click() override { cmdShow_Click(); }

    QRadioButton* optCash[2];
    QCheckBox* chkPartywise;
    BCombo* bcParty;
    QCheckBox* chkBankWise;
    BCombo* bcBank;
    QCheckBox* chkRange;
    QGroupBox* fraRange;
    NumericText* txtFrom;
    NumericText* txtTo;

protected:
    void load() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void sbFillPartyList();
    void sbFillBankList();
    void fillList(BCombo* list, const QList<qint16>& heads, bool all);
    void ticksChanged();
    // The code of the item the pick list shows; empty when its text matches none.
    QString pickedCode(BCombo* list);
};
