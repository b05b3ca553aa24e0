#pragma once

#include "reports/TaxCriteriaWindow.h"

class QRadioButton;

// "Tax Details": the tax and discount report window in nine modes
// (intRptDiscStatus), each menu item with an instance of its own: discount
// given (1) and received (2), sales tax on sales (3) and on purchases (5), the
// VAT report (4: the VAT register in summary or detail on a VAT basis, the
// consolidated statement of a month, the bill-wise VAT allocation), the
// purchase (6) and sales (7) VAT reports and the purchase (8) and sales (9)
// cess reports by transaction type.
//
// The tax and discount reports (`reports/frmRptTaxDateEntry`, one instance per menu item, its mode
// `intRptDiscStatus` 1 to 9, and `reports/frmRptCESS`, the shared instance in mode 10) share their
// criteria, option reactions, keys and Show in `reports/TaxCriteriaWindow`; each adds its basis options
// (the "VAT On" or "CESS On" frame), its layout and its dispatcher.
class frmRptTaxDateEntry : public TaxCriteriaWindow {
    Q_OBJECT
public:
    explicit frmRptTaxDateEntry(QWidget* parent = nullptr);

    QRadioButton* optptr;
    QRadioButton* optmrp;
    QRadioButton* optSales;

protected:
    ReportFilters::BasisColumn basisColumn() const override { return ReportFilters::BasisColumn::VatOn; }
    void setModeLayout() override;
    void dispatch() override;
    void showEvent(QShowEvent* e) override;

private:
    bool focused_ = false;
};
