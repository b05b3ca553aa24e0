#pragma once

#include "core/ui/ControlTypes.h"
#include "masters/CatalogueWindow.h"

#include <QVariantList>

class DataTable;
class QListWidget;
class QTableWidget;

// "Distributor": the company's suppliers (Distributor), each with its own
// ledger under the creditor group 24 or a group below it, and the
// manufacturers whose goods it supplies (ManuDist). A search strip, the grid
// dgGrid of the suppliers whose ledger exists, the supplier's fields (fraAll),
// its ledger (fraAccounts), and Save, Edit, Delete, Clear and Close in three
// modes: new (both codes proposed), shown (from the grid or a typed code) and
// edit (codes fixed). Showing a supplier chooses its ledger's own group.
//
// Save, Edit, Delete and Clear check the window's button rights when they run;
// a window opened outside the menu (the purchase window's supplier button)
// acts under the menu id of the Distributor command (4).
class frmDistributor : public CatalogueWindow {
    Q_OBJECT
public:
    static constexpr int kMenuId = 4;

    explicit frmDistributor(QWidget* parent = nullptr);

    // Fills the lists, enters new mode and lists every supplier; runs once.
    Q_INVOKABLE void Form_Load() override;

    void cmdSearch_Click() override;
    void Cmdadd_Click();
    void CmdRemove_Click();

    // New mode: empty fields, the next supplier and ledger codes proposed.
    void sbClear();
    void sbNextLedCode();

private:
    void saveEntry() override;
    void editEntry() override;
    void deleteEntry() override;
    void clearAction() override;
    void sbFillGroupList();
    void sbFillManfList();
    void sbShowCount();
    void sbFillGrid(int option, const QString& text);
    void sbShowGridRow();
    void sbShowDistributor(const QVariantList& row);
    void sbLoadLinks(const QString& code);
    void sbClearFields();
    void sbLockFields();
    void sbUnlockFields();
    void TxtCode_Validate();
    void cboSearch_Click();
    void txtSearch_Change();
    void txtname_Change();
    void resolveManf();
    void updateRemove();
    void onKey(int& code, int shift);
    void setSortContext(int column);

    QComboBox* cboSearch;
    QLineEdit* txtSearch;
    QPushButton* cmdSearch;
    QGroupBox* fraAll;
    QGroupBox* fraAccounts;
    QLineEdit *TxtCode, *txtname, *txtAddress, *txtCity, *txtState, *txtPin, *txtPhone, *txtEmail, *txtFax, *txtMobile,
        *txtLicence, *txtLCode, *txtLName;
    BCombo* bcManf;
    BCombo* bcPartyAcc;
    QPushButton* Cmdadd;
    QPushButton* CmdRemove;
    QListWidget* lstManf;
    QListWidget* lstManfCode;
    QTableWidget* dgGrid;
    QLabel* lblTotCount;
    QPushButton *CmdSave, *cmdedit, *CmdDelete, *CmdClear, *cmdclose;

    bool blnNew = true;
    QString strOldName;
    bool blnSearching = false;
    bool blnActivated = false;
    bool filling_ = false;
};
