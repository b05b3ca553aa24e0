#pragma once

#include "core/ui/ControlTypes.h"

#include <QStringList>
#include <QWidget>

class QFrame;
class QListWidget;
class QTableWidget;

// "Products and Product Groups", the product card: product groups on tab 0 and
// products on tab 1 of stItems, one search strip and grid (dgGroup) and five
// buttons serving the tab shown. Opened with Ctrl+Alt+I from the product cells
// of the document windows (the core key handler puts the code into txtPCode and
// calls txtPCode_Validate). It has no menu of its own: Save, Edit, Delete and
// Clear need the product master's rights (menu 75). The saves are ProductCard's.
// Alt+G and Alt+P show the group and product tab; only the shown tab's boxes
// take part in the Tab order.
class frmProduct : public QWidget {
    Q_OBJECT
public:
    static constexpr int kProductMasterMenu = 75;

    explicit frmProduct(QWidget* parent = nullptr);

    Q_INVOKABLE void Form_Load();
    // Shows the product of the code in txtPCode, read-only, when there is one.
    Q_INVOKABLE void txtPCode_Validate(bool& Cancel);

    void CmdSave_Click();
    void cmdedit_Click();
    void CmdDelete_Click();
    void CmdClear_Click();
    void cmdSearch_Click();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool allowed(QChar letter);
    int message(const QString& text, int style = 0, const QString& title = QString());
    bool productTab() const;
    void sbFillCombo();
    void sbCountGroups();
    void sbCountProducts();
    void sbShowList(int option, const QString& text);
    void showGridRow();
    // Shows the product of the code read-only; from a grid row the manufacturer
    // is chosen only while products carry one.
    void showProduct(const QString& code, bool fromGrid = false);
    // Shows the group whose code (or, byName, whose name) equals the text.
    void showGroup(const QString& text, bool byName = false);
    void txtGpName_Validate();
    // Fills lstDist with the suppliers of the chosen manufacturer and selects the
    // product's own. The Enter fill lists them in the server's order and leaves
    // the product count alone.
    void fillSuppliers(bool enterFill = false);
    void sbShowManufacturer();
    void sbSetTabStops();
    void showTabByKey(int tab);
    void setProductEnabled(bool enabled);
    void setGroupEnabled(bool enabled);
    void clearTab();
    void setSearchOption(int option);
    void onKey(int& code, int shift);

    QTabWidget* stItems;
    QLineEdit *txtGpCode, *txtGpName, *txtGpDes;
    QLineEdit *txtPCode, *TxtPName, *txtUse, *txtDes, *txtMinL, *txtMaxL;
    BCombo *BCpgroup, *BCpmanu, *BCshelf, *BCGeneric;
    QLabel *lblManf, *lblTotGrpCount, *lblTotPdtCount;
    QListWidget* lstDist;
    QFrame *fraTop, *fraBottom;
    QComboBox* cboSearch;
    QLineEdit* txtSearch;
    QPushButton* cmdSearch;
    QTableWidget* dgGroup;
    QPushButton *CmdSave, *cmdedit, *CmdDelete, *CmdClear, *cmdclose;

    bool blnNewProduct = true;
    bool blnNewGroup = true;
    QString strOldGroupName;  // the group's trimmed name when Edit was pressed
    QStringList arrDistCodes;
    bool showRows_ = true;  // a change of the grid's row shows it
    bool loaded_ = false;
};
