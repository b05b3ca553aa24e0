#pragma once

#include "reports/CriteriaWindow.h"
#include "reports/ReportCaller.h"

class PeriodTabs;

// "Sales Register" / "Purchase Register": the documents of one of seven kinds
// for a day, a week, a month or a period, as a summary or in detail (rows from
// GeneralRegister). One window class in two modes: the opener sets
// blnGenSalesRep (true: the sales register) and, for the purchase register,
// the caption and the kind options' captions and tips before it loads. Each
// instance keeps its own criteria.
//
// The sales and purchase register (`reports/frmRptGenSales`, Data Review > Sales Register and Purchase
// Register): one window class, registered with `ShellHooks::registerMultiInstanceWindow` by
// `registerReportsWindows()`; the purchase register is the instance the main window keeps, its mode
// (`blnGenSalesRep`), caption and kind options (`optTrans`, property `Index` 0 to 6, which the viewer's
// return-detail drills read) set by its command.
class frmRptGenSales : public CriteriaWindow, public ReportCaller {
    Q_OBJECT
    Q_PROPERTY(bool blnGenSalesRep MEMBER blnGenSalesRep)
public:
    static constexpr int kSalesMenuId = 54;
    static constexpr int kPurchaseMenuId = 55;

    explicit frmRptGenSales(QWidget* parent = nullptr);

    bool blnGenSalesRep = true;

    // Every criterion but the kind back to its default: Summary, today's month
    // and year, the day, week and period's end on today (kept in the
    // financial period), the period from its start.
    void ResetAll();
    void cmdShow_Click();
    void cmdshow_Click() override { cmdShow_Click(); }
    // The kind option chosen (0 to 6).
    int chosenKind() const;

    PeriodTabs* stTime;
    QGroupBox* Frame1;
    QRadioButton* optTrans[7];
    QGroupBox* Frame4;
    QRadioButton* optSum;
    QRadioButton* optDet;

protected:
    void load() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void show_();
};
