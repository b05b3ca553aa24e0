#pragma once

#include "reports/CriteriaWindow.h"
#include "reports/RegisterPages.h"
#include "reports/ReportCaller.h"

#include <QString>

class PeriodTabs;

// What the sales and purchase register windows hold alike: the bills frame,
// the period tabs, the depot box and list, and the option pages they lay out
// with RegisterPages (summary, voucher number, product and party pages) under
// the same control names; the kinds they read (p_rptType) and the product and
// party pages as built. Each window makes these controls in its own order,
// adds its own, and keeps its own load, keys, kind and Show.
class RegisterWindow : public CriteriaWindow, public ReportCaller {
    Q_OBJECT
public:
    RegisterWindow(const char* name, const QString& caption, QWidget* parent) : CriteriaWindow(name, caption, parent) {}

    // The kinds every query of the window reads: quoted codes joined by ",".
    QString rptType() const { return p_rptType; }

    qint16 intDepotCode = 0;

    QRadioButton* optBills;
    QRadioButton* optCancelled;
    PeriodTabs* stTime;
    QCheckBox* chkAllDepot;
    BCombo* bcDepot;
    QTabWidget* stOption;
    QRadioButton* optDaySummary;
    QRadioButton* optBillSummary;
    QRadioButton* optVNoAll;
    QRadioButton* optVNoSingle;
    QRadioButton* optProdAll;
    QRadioButton* optProdSingle;
    QRadioButton* optGroup;
    QLineEdit* txtProduct;
    QPushButton* cmdBrowse;
    BCombo* bnPGroup;
    QRadioButton* Option1;
    QRadioButton* Option2;
    QRadioButton* Option3;
    BCombo* bcGroup;
    BCombo* bcParty;
    QRadioButton* optPartySum;
    QRadioButton* optPartyDet;

protected:
    QString p_rptType;
    // The product and party pages as built (their controls are the members above).
    RegisterPages::Product productPage_;
    RegisterPages::Party partyPage_;
};
