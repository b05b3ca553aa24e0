#pragma once

#include "reports/RegisterWindow.h"
#include "reports/ReportFilters.h"
#include "reports/SalesDispatch.h"

#include <optional>

// "Sales Report" and "Sales Return Report": the criteria of the sales
// registers (bills, period, depot, doctor, salesman, area, manufacturer,
// distributor, the kind of register and its options) and the dispatcher on
// Show, which builds the filter set and the heading and shows the one
// register the tab and options choose (SalesDispatch, SalesRegisters).
//
// The main window opens the shared instance with p_rptType "'SI'" and keeps an
// instance of its own with "'SR'" (the return window): both may be open at
// once, each with its own controls and filter state.
//
// The first window built this way is the sales report (`reports/frmRptSales`, "Sales Report" as the shared
// instance with `p_rptType` "'SI'", "Sales Return Report" as the main window's own instance with "'SR'",
// both registered by `registerReportsWindows`).
class frmRptSales : public RegisterWindow {
    Q_OBJECT
public:
    explicit frmRptSales(QWidget* parent = nullptr);

    // The criteria back to their start values.
    void ResetAll();
    void cmdshow_Click() override;

    // The kinds every query of the window reads: quoted codes joined by ","
    // ("'SI','CS'", "'SI'", "'SR'").
    void setRptType(const QString& value) override;
    bool isReturnWindow() const;

    // The filter state the last Show built (the doctor, salesman, area, depot,
    // expired-return and product criteria, the cancelled choice, the kinds and
    // the period) and the register it chose.
    const ReportFilters& filterState() const { return filterState_; }
    std::optional<SalesDispatch::Register> lastRegister() const { return lastRegister_; }
    QString lastHeading() const { return lastHeading_; }

    QGroupBox* Frame7;
    QGroupBox* Frame4;
    QCheckBox* chkDoctor;
    QCheckBox* chkSalMan;
    QCheckBox* chkArea;
    QCheckBox* chkManufact;
    QCheckBox* chkDistributor;
    QCheckBox* chkExpiredReturn;
    QCheckBox* chkCounterSales;
    BCombo* bcDoctor;
    BCombo* bcSalMan;
    BCombo* bcArea;
    BCombo* bcManufact;
    BCombo* bcDistributor;
    QLineEdit* txtVNo;
    BCombo* bcCashSales;
    QRadioButton* OptCtSum;
    QRadioButton* OptCDet;
    QRadioButton* optCSum;
    QRadioButton* optCBSum;

protected:
    void load() override;
    void activated() override;
    bool browsesOnF2(QWidget* w) override;
    bool ownKey(QWidget* w, QKeyEvent* k) override;

private:
    void loadLists();
    void layoutFilters();
    void optionTabChosen();
    void checkChanged(QCheckBox* box);
    void productOption();
    void show_();
    std::optional<SalesReportCriteria> criteria(SalesDispatch::Choice& choice);
    QStringList kinds() const;

    ReportFilters filterState_;
    std::optional<SalesDispatch::Register> lastRegister_;
    QString lastHeading_;
    QWidget* rowDepot_ = nullptr;
    QWidget* rowDoctor_ = nullptr;
    QWidget* rowSalesman_ = nullptr;
    QWidget* rowArea_ = nullptr;
    QWidget* rowManufact_ = nullptr;
    QWidget* rowDistributor_ = nullptr;
};
