#pragma once

#include "reports/TaxCriteriaWindow.h"

class QRadioButton;

// "CESS Report": the CESS register in summary or detail on a cess basis
// (productslab.CessOn) and the bill-wise allocation of the input or output
// register by the products of a cess basis; mode 10. The main window keeps
// one shared instance.
class frmRptCESS : public TaxCriteriaWindow {
    Q_OBJECT
public:
    explicit frmRptCESS(QWidget* parent = nullptr);

    // The VAT report by transaction type of this window ("Pur": purchases and
    // their returns, any other text sales, counter sales and sales returns),
    // with the VAT as stored. No command of the window runs it.
    void TaxReportByType(const QString& strSide);

    QRadioButton* optTax1;
    QRadioButton* optTax2;
    QRadioButton* optTax3;
    QRadioButton* optVat;
    QRadioButton* optAmt;

protected:
    ReportFilters::BasisColumn basisColumn() const override { return ReportFilters::BasisColumn::CessOn; }
    void setModeLayout() override;
    void dispatch() override;
};
