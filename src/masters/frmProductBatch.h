#pragma once

#include "core/db/DataTable.h"
#include "core/ui/ControlTypes.h"
#include "masters/ProductStore.h"

#include <QSet>
#include <QWidget>

#include <functional>

class FlexGrid;
class NumericText;
class QFormLayout;
class ProductListModel;
class QTableView;
class QDateEdit;
class QListWidget;

// "Product & Batch": product groups on one page; products with their details,
// additional data, tax slabs and batches on the other. The window is view and
// wiring: checks, saves and deletes are ProductStore's, the batch rows
// BatchGrid's. Save, Edit, Delete and Clear act under the menu id of "Product
// and Batch" whoever opened the window.
class frmProductBatch : public QWidget {
    Q_OBJECT
public:
    static constexpr int kMenuId = 75;

    explicit frmProductBatch(QWidget* parent = nullptr);

    Q_INVOKABLE void Form_Load();
    void CmdSave_Click();
    void cmdedit_Click();
    void CmdDelete_Click();
    void CmdClear_Click();
    void cmdSearch_Click();

    // Brings a stored product or group into the window (shown state).
    void loadProduct(const QString& code);
    // `typed`: the code came from the group code box, which also marks the group edited.
    void txtGpCode_Validate();
    void loadGroup(const QString& code, bool typed = true);

    // The batch grid's rows (public for the window's callers and tests).
    void ProdNewRow();
    void ProdDeleteRow();

    // The design tab order of the entry controls, first to last.
    QList<QWidget*> tabOrder() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Each time the window becomes the active one: the code box of the page shown, when it is open.
    void Form_Activate();
    // Switching the outer page (also run when code changes it).
    void stItems_Click();
    // Switching the inner page of the product: the name label and tab stops.
    void sstProdDet_Click();
    void sbSetPageTabStops(bool additional, bool tax);
    void sbApplyMfrSetting();
    // The slab pickers' lists, the tax names of their labels and the taxes the
    // company switched off; no slab chosen afterwards.
    void sbFillTaxSlabs();
    // The distributors of the chosen manufacturer, the product's ticked.
    void BCpmanu_Click();
    // A load asked for by the list (empty code: the current row's) or by the code box.
    void sbLoadItem(const QString& code);
    void txtPCode_Validate();
    // Gives a field the focus, first bringing its page forward.
    void focusField(QWidget* field);
    void showSortMenu(const QPoint& at);
    void noteSortContext(int column);
    // Keys of the batch cell editors; true when the key was taken.
    bool editorKey(QWidget* editor, QKeyEvent* key);
    void checkNegative(NumericText* editor);
    bool allowed(QChar letter);
    void showList(const DataTable& rows);
    // The Sort pop-up's gSortGrid of this window (gSortInPlace tells by it
    // whether the sort state is still this window's).
    struct SortGrid;
    // What a save or delete did to the product list: None reads it again
    // (counted, its first page); the others change it by the one product.
    enum class ListChange { None, Added, Changed, Removed };
    void showProductList(ListChange change);
    // Runs a load; a failure is shown titled with the window's caption.
    void guarded(const std::function<void()>& work);
    void fillPickers();
    // Clear's work, run by the button (after its right) and by the window itself.
    // `change`: what the save or delete just run did to the product list.
    void clearWindow(ListChange change = ListChange::None);
    void clearProductFields();
    void setShownState(bool shown);
    ProductRecord productFromWindow() const;
    ProductSlabs slabsOf(int side) const;
    void showSlabs(int side, const ProductSlabs& s);
    void saveGroup();
    void saveProduct();
    // Batch grid editors.
    QWidget* editorFor(int col) const;
    // The batch grid's cell editors.
    QList<QWidget*> batchEditors() const;
    void openEditor();
    void commitEditor();
    // The open rate or opening-stock editor holding a figure whose amount no
    // document holds (BatchGrid::figureRefusal): told, naming the cell, and the
    // editor keeps the figure and the focus. True when refused.
    bool editorFigureRefused();
    void moveToCell(int row, int col);
    void focusOnInnerPage(QWidget* field, int page);

    bool blnGroupEdit = false;
    bool blnProductEdit = false;
    bool blnBatchesLoaded = false;
    bool loaded_ = false;
    bool moving_ = false;
    bool scrolling_ = false;  // a scroll of the batch grid is putting its focused editor away
    int editorRow_ = -1;
    int editorCol_ = -1;
    int retypeNameRow_ = -1;  // a row whose batch name was refused as taken: its editor opens again
    QString strLastGridCode;
    bool loading_ = false;
    QSet<BCombo*> switchedOff_;  // pickers of taxes the company switched off
    QStringList arrDistCodes;
    QStringList arrChemCodes;

    QComboBox* cboSearch;
    QLineEdit* txtSearch;
    QPushButton* cmdSearch;
    QTableView* dgprod;
    ProductListModel* list_;
    bool listing_ = false;  // the list is being filled: its current row moves by itself
    bool blnSearching = false;
    QTabWidget* stItems;
    QTabWidget* sstProdDet;
    QLineEdit* txtGpCode;
    QLineEdit* txtGpName;
    QLineEdit* txtGpDes;
    QLineEdit* txtPCode;
    QLineEdit* TxtPName;
    BCombo* BCpgroup;
    BCombo* BCpmanu;
    QPushButton* cmdNewMfr;
    QCheckBox* chkNonMedicineItems;
    FlexGrid* flxBatch;
    QLineEdit* txtbatch;
    QLineEdit* txtBarCode;  // the Bar Code cell's editor: digits
    NumericText* TxtRate;
    NumericText* txtCf;
    DatePicker* dtpExpiry;
    QCheckBox* chkExtBnd;
    BCombo* BCshelf;
    BCombo* BCgenname;
    BCombo* BCchem;
    QLineEdit* txtUse;
    QLineEdit* txtDes;
    NumericText* txtMinL;
    NumericText* txtReordL;
    NumericText* txtMaxL;
    QLabel* Label4;
    QLabel* lbl_Pname;
    QGroupBox* frmoptdet;
    QGroupBox* frasalestax;
    QGroupBox* frmPurtax;
    QListWidget* lstDist;
    QListWidget* lstchem;
    QPushButton* Cmdadd;
    QPushButton* cmdremo;
    // [side][0 tax1, 1 tax2, 2 tax3, 3 vat, 4 discount, 5 surcharge, 6 abatment, 7 VatOn, 8 cess, 9 CessOn]
    BCombo* taxPickers[2][10];
    QLabel* taxLabels[2][10];
    QPushButton* CmdSave;
    QPushButton* cmdedit;
    QPushButton* CmdDelete;
    QPushButton* CmdClear;
    QPushButton* cmdclose;
};
