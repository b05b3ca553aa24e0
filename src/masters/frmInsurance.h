#pragma once

#include "core/db/DataTable.h"
#include "core/ui/ControlTypes.h"
#include "platform/FlexGrid.h"
#include "core/ui/clsGridView.h"
#include "masters/CatalogueWindow.h"

class NumericText;
class QTableWidget;

// "Insurance Company": insurance companies and working companies (insurance),
// each with its own account (an insurance company's head, a working company's
// ledger) under head 61 or 62, or under its insurance company's head; and the
// company contribution and discount per product group in the grid
// flxInsurance, where the rows inherited along the chain of insurance
// companies are marked "O". New, view and edit modes; Save, Edit, Delete and
// Clear check the window's button rights when they run.
//
// Rights: the menu command carries menu id 0, which every login holds, so the
// window's buttons answer to a rights row of their own, kRightsMenuId ("Insurance
// Company" under Initialise in the rights trees): while the window acts under
// menu id 0 (or was opened outside the menu) its buttons need that row's rights;
// a login without the row changes nothing. The built-in administrator holds it.
class frmInsurance : public CatalogueWindow {
    Q_OBJECT
public:
    static constexpr int kMenuId = 0;
    static constexpr int kRightsMenuId = 210;

    explicit frmInsurance(QWidget* parent = nullptr);

    Q_INVOKABLE void Form_Load() override;

    void DisableGrid();
    void EnableGrid();
    void sbvalidate(qint16& row);

    void cmdSearch_Click() override;

protected:
    // Menu id 0 answers to the window's own rights row.
    int rightsMenuId() const override;

private:
    void saveEntry() override;
    void editEntry() override;
    void deleteEntry() override;
    void clearAction() override;
    void sbFillLists();
    void sbShowCompanies();
    void sbFillInsurers(bool all);
    void cboSearch_Click();
    void loadCompany();
    void sbInheritDiscounts(int index);
    void sbLoadDiscounts(int companyId);
    bool rowEmpty(int row) const;
    QWidget* editorFor(int col) const;
    void enterCell();
    void leaveCell(int col);
    void editorKeyDown(QWidget* editor, int& key, int& shift, bool append);
    void hideEditors();
    // The contribution or discount editor of `col` holding a per cent outside
    // 0 to 100 (BillBounds::discountPercent): the message shown, and true.
    bool figureRefused(int col);
    void setFields(bool enabled);
    int currentCompanyId() const;
    QString chosenType() const;

    QLineEdit* txtCompany;
    BCombo* bcType;
    QLineEdit* txtAddress;
    QLineEdit* txtTel;
    BCombo* bcInsurance;
    QComboBox* cboSearch;
    QLineEdit* txtSearch;
    QPushButton* cmdSearch;
    QTableWidget* dgCompany;
    QPushButton *CmdSave, *cmdedit, *CmdDelete, *CmdClear, *cmdclose;
    FlexGrid* flxInsurance;
    BCombo* bcProductGroup;
    NumericText* ncCompContribution;
    NumericText* ncDiscount;

    clsGridView gridView_;
    DataTable companies_;
    bool blnNewMode = true;
    bool blnInsuranceType = false;
    QString strLoadedType;
    QString strAccountName;
    QString windowTag_;     // the loaded company's AccountCode
    int companyTag_ = 0;    // the loaded company's CompanyID
    bool blnLoading = false;
    bool blnClearing = false;
    bool blnGridLocked = false;
    bool blnOwnDiscounts = false;
    int intDiscRow = 1;
    int leavingCol_ = -1;
};
