#pragma once

#include "reports/CriteriaWindow.h"
#include "reports/RegisterPages.h"
#include "reports/ReportCaller.h"

#include <QList>
#include <QString>

class QKeyEvent;
class PeriodTabs;

// What the sales and purchase register windows hold alike: the bills frame,
// the period tabs, the depot box and list, and the option pages they lay out
// with RegisterPages (summary, voucher number, product and party pages) under
// the same control names; the kinds they read (p_rptType) and the product and
// party pages as built. Each window makes these controls in its own order,
// adds its own, and keeps its own load, kind and Show.
//
// The frame runs alike for both: the party page's lists enabled for the
// option chosen (`partyOption`), the party groups filled, the window's
// `activated` step each time it becomes the active window once loaded, and
// the keys (the product box's code turned into its name as it is left, F2
// where the window's `browsesOnF2` says, the window's own `ownKey`, then the
// criteria keys with or without apostrophes in the product box).
//
// Both windows stand on `reports/RegisterWindow` (the criteria frame with the controls those pages give
// them under the same names, the depot box, the period tabs, the kinds `p_rptType` and `blnSalesReport`,
// the properties the main window sets, with each window's `setRptType`, and the pages as built), which
// also runs what both do alike: the party page's list enabled for the option chosen (`partyOption`), the
// party groups filled (`fillPartyGroups`), the window's `activated` step each time it becomes the active
// window once loaded, and its keys (the product code turned into its name as the box is left, F2 browsing
// where the window's `browsesOnF2` says, the window's own `ownKey`, then the criteria keys, apostrophes
// dropped from the product box in the sales window only).
class RegisterWindow : public CriteriaWindow, public ReportCaller {
    Q_OBJECT
    // The properties the main window sets as it opens the window: its kinds
    // and whether it reports sales.
    Q_PROPERTY(QString p_rptType READ rptType WRITE setRptType)
    Q_PROPERTY(bool blnSalesReport MEMBER blnSalesReport)
public:
    // `dropQuotes`: no apostrophe is typed into the product box.
    RegisterWindow(const char* name, const QString& caption, bool dropQuotes, bool salesReport, QWidget* parent);

    // The kinds every query of the window reads: quoted codes joined by ",".
    QString rptType() const { return p_rptType; }
    // The kinds set, as the window takes them.
    virtual void setRptType(const QString& value) = 0;

    bool blnSalesReport;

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
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Each time the window becomes the active one after it loaded.
    virtual void activated() = 0;
    // Whether F2 pressed on `w` browses the product (the window choosing what
    // it must first); F2 elsewhere is left to the control.
    virtual bool browsesOnF2(QWidget* w) = 0;
    // A key of the window's own before the criteria keys: true when taken.
    virtual bool ownKey(QWidget*, QKeyEvent*) { return false; }

    // The party option's list enabled, the others without a choice.
    void partyOption();
    // The party groups: the account groups `roots` with those below them.
    void fillPartyGroups(const QList<qint16>& roots);

    QString p_rptType;
    // The product and party pages as built (their controls are the members above).
    RegisterPages::Product productPage_;
    RegisterPages::Party partyPage_;

private:
    bool dropQuotes_;
};
