#pragma once

#include "core/ui/ControlTypes.h"
#include "masters/CatalogueWindow.h"

#include <QHash>
#include <QVariantList>

class DataTable;
class QTableWidget;
class QTreeWidget;
class QTreeWidgetItem;

// "Depot": the stores that hold stock (Depot), each with its own ledger under
// the account group 58. The fields (fraDepot) and the ledger (fraLedger), Save,
// Edit, Delete, Clear and Close in three modes (new, shown, edit); the search
// strip (cbotype, txtSWith, cmdSearch) and two views of the depots sharing one
// place: the grid dgView and the tree treView (root "Depot", one blue node
// "D<code>" per depot, found through a key -> item map). The shown depot's code
// stands in the property "Tag" of txtWDName; an edit saves the row of that code.
class frmDepot : public CatalogueWindow {
    Q_OBJECT
public:
    static constexpr int kMenuId = 8;

    explicit frmDepot(QWidget* parent = nullptr);

    Q_INVOKABLE void Form_Load() override;

    void Clear();
    void TreeRefresh();
    void ShowTRecord();
    void GridRefresh();
    void ShowGRecord(const QVariantList& row);
    void ShowRecord(const QString& name);
    void EnableControls(bool value);
    void LedgerDispaly(const QString& code);

    void cmdSearch_Click() override;

    // The tree node of a depot code ("D" + code), or of the root ("Depot").
    QTreeWidgetItem* node(const QString& key) const { return nodes_.value(key); }

private:
    void saveEntry() override;
    void editEntry() override;
    void deleteEntry() override;
    void clearAction() override;
    void sbShowCount();
    void sbShowGridRow();
    void fillFields(const QVariantList& row);
    void showMode();
    void cbotype_Click();
    void setGrid(const DataTable& rows);
    void treePick();
    void editByKeyOrClick();
    void setView(bool grid);
    void txtWDName_Validate();
    void onKey(int& code, int shift);
    void setSortContext(int column);
    int shownCode() const;

    QGroupBox* fraDepot;
    QGroupBox* fraLedger;
    QLineEdit *txtWDName, *txtAdd, *txtCity, *txtPin, *txtPhNo, *txtWCellNo, *txtWCPerson, *txtRegNo, *txtLicense,
        *txtWDescr, *txtLedName, *txtLedCode;
    QPushButton *CmdSave, *cmdedit, *CmdDelete, *CmdClear, *cmdclose;
    QComboBox* cbotype;
    QLineEdit* txtSWith;
    QPushButton* cmdSearch;
    QRadioButton* optGrid;
    QRadioButton* optTree;
    QTableWidget* dgView;
    QTreeWidget* treView;
    QLabel* lblTotCount;
    QHash<QString, QTreeWidgetItem*> nodes_;

    bool blnNew = true;
    QString strOldName;
    bool blnSearching = false;
    bool filling_ = false;
};
