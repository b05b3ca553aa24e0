#pragma once

#include "reports/CriteriaWindow.h"

class ChartControl;
class PeriodTabs;

// "Comparative Analysis - Purchase And Sales": one depot's net sales or
// purchase amounts as bars, one per trading day of a day, week, month or
// span (Show, the date-wise tab) or one per month of a part of a calendar
// year (the month-wise tab, built as its year or part is picked), printed
// under the company's name and address.
//
// The charts (Graphs > Comparative Sales And Purchase Analysis, `reports/frmMnthwisesales`; Product
// Analysis, `frmSalesChart`; Revenue And Expenditure Analysis, `frmRevenue`; and `frmChart`,
// `frmCrDrChart`, `frmSuppliersChart`, registered though no command opens them yet, each with a `setUp`
// doing what an opener does) fill a `core/ui/ChartControl` from the columns of `reports/ChartFigures` (one
// set-based query per chart, `Money` amounts and `Quantity` movements, labels ready: day "05-Apr-2024",
// month names, a party or product whose code names no row keeping its column at 0 without a label).
class frmMnthwisesales : public CriteriaWindow {
    Q_OBJECT
public:
    explicit frmMnthwisesales(QWidget* parent = nullptr);

    QLabel* lblHeading;
    QRadioButton* optSales;
    QRadioButton* optPurchase;
    QTabWidget* ssTabAnalysis;
    BCombo* bCmbDepot;
    PeriodTabs* stTime;
    BCombo* bcDepot;
    BCombo* bcYear;
    BCombo* bcPeriod;
    ChartControl* chartSales;
    QPushButton* cmdPrint;

    // The month-wise chart of the part of the year and the depot picked.
    void monthWise();
    // The date-wise chart of the period and the depot picked.
    void dateWise();

protected:
    void load() override;

private:
    void sbFillDepotLists();
    void cmdPrint_Click();
    void refuse(const QString& text);

};
