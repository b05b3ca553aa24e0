#pragma once

#include "core/ui/ControlTypes.h"

#include <QWidget>

// "Product Details": a short product form (code, name, group, manufacturer)
// that no command opens; a caller creates it by name. A code typed for a stored
// product shows it for a change; otherwise the form takes a new product, its
// code proposed by the product-code counter. Save needs the Save right of
// Initialise > Product and Batch, under which the window acts.
//
// The older product forms no command opens (`masters/frmProductdetails`, `frmBatch`, `frmWAC`, registered
// by name in `registerMastersWindows`): the short product window saves through
// `masters/ProductDetailsStore` (the name check, the row and the "PCode" counter in one transaction; a
// code numbered automatically is taken with `TakeNextFreeCode`; without manufacturers an edit keeps the
// product's stored one).
class frmProductdetails : public QWidget {
    Q_OBJECT
public:
    static constexpr int kMenuId = 75;
    explicit frmProductdetails(QWidget* parent = nullptr);

    void CmdSave_Click();
    void CmdClear_Click();
    void cmdNewMfr_Click();

private:
    void txtPCode_Validate();
    void sbResetFields(bool enable);
    void giveNextCode();
    void fillManufacturers();
    void onKey(int& code, int shift);

    QLineEdit* txtPCode;
    QLineEdit* TxtPName;
    BCombo* bcGroup;
    BCombo* bcManufacturer;
    QLabel* lblMfr;
    QPushButton* cmdNewMfr;
    QPushButton* CmdSave;
    QPushButton* CmdClear;
    QPushButton* cmdCancel;
    bool blnEditProduct = false;
};
