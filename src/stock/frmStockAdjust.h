#pragma once

#include "platform/FlexGrid.h"
// (FlexGrid complete first: clsGridView keeps a QPointer to it)
#include "core/ui/clsGridView.h"
#include "core/ui/EntryWindowParts.h"
#include "stock/StockAdjustStore.h"

#include <QWidget>

class BCombo;
class DatePicker;
class NumericText;
class SuperTextbox;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

// The stock adjustment window: damage (frmDamage), excess (frmExcess) and
// shortage (frmShortage) are this one class, each made with its row of the
// per-type table and registered under its own name.
//
// A voucher has a date, a depot, a number, remarks and an item grid of product
// batches and quantities (flxProduct: 0 mark, 1 Sl No, 2 Code, 3 Product,
// 4 Manufacturer, 5 Batch, 6 Expiry, 7 Qty, 8 Rate, 9 Bonus (hidden), 10 Amount).
// The editors TxtCode, bcBatch and TxtQty float over the Code, Batch and Qty
// cells. Rows marked "x" are incomplete: they count in neither the total nor
// the save. The window is in one of three states: New (Save enabled), Shown (a
// saved voucher, read-only; Edit, Delete and Print enabled) and Editing (after
// Edit; Save re-saves the shown voucher). Saving, recalling and deleting are
// StockAdjustStore's; every button checks its right when it runs.
class frmStockAdjust : public QWidget {
    Q_OBJECT
public:
    explicit frmStockAdjust(const StockAdjustType& type, QWidget* parent = nullptr);
    ~frmStockAdjust() override;

    const StockAdjustType& voucherType() const { return type_; }

    void printBill();
    void ProdShowCross();
    void Calc_Amt();
    void ProdDeleteRow();
    void ProdNewRow();
    void ProdSlNoRow();
    void GetVNo();
    void Clear();
    void DisableGrid();
    void EnableGrid();
    void SelectMGFR(const QString& productCode);
    void ShowRecord();
    void Calc_TotAmt();
    void SelectProdName();

    void CmdSave_Click();
    void cmdedit_Click();
    void CmdDelete_Click();
    void CmdClear_Click();
    void CmdPrint_Click();
    // The layout choice (F7) once a file was chosen: asks, then stores the path in
    // the type's layout slot.
    void setLayoutFile(const QString& fileName);

    bool isNewVoucher() const { return blnNewVoucher; }
    // The complete grid rows as the save takes them; the numbers of the others.
    QList<StockAdjustLine> completeLines(QList<int>* incompleteRows = nullptr) const;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void load();
    void buildControls();
    void formKeyDown(int& keyCode, int shift);
    void chooseLayout();
    void resetColumnWidths();
    void saveColumnWidths();
    void applyColumnWidths();
    void setShownState();
    void setEntryEnabled(bool on);
    bool allowed(QChar right);
    bool dayClosingRefuses(const QString& message, QPushButton* button);
    void voucherStep(int delta);
    void billNoEnter();
    bool keepsLines();

    // grid
    void gridEnterCell();
    void gridLeaveCell();
    void hideEditors();
    void hideEditor(QWidget* editor);
    void placeEditor(QWidget* editor);
    void codeKeyUp(int& keyCode, int& shift);
    void codeKeyDown(int& keyCode, int& shift);
    void codeValidate();
    void batchKeyDown(int& keyCode, int& shift);
    void batchValidate();
    void qtyKeyDown(int& keyCode, int& shift);
    bool qtyOutsideLimit();
    void sbSetBatchDetails(const QString& productCode, const QString& batchCode);
    void fillBatches(const QString& productCode);
    void lookUpTyped(bool fromKeyUp);
    void previousEntryColumn();
    void setCell(int col, const QString& text);
    QString cell(int col) const;
    void clearProductCells(int from, int to);
    void refreshProductList(const QStringList& codes);

    const StockAdjustType& type_;
    StockAdjustStore store_;

    NumericText* txtBillNo;
    QWidget* udVoucher;
    QToolButton* udVoucherUp;
    QToolButton* udVoucherDown;
    DatePicker* dtpDate;
    BCombo* bcDepot;
    QLabel* Label3;
    QLineEdit* txtRmk;
    QCheckBox* chkPrint;
    FlexGrid* flxProduct;
    QLineEdit* TxtCode;
    SuperTextbox* TxtQty;
    BCombo* bcBatch;
    QLabel* lblNetAmt;
    QPushButton* CmdSave;
    QPushButton* cmdedit;
    QPushButton* CmdDelete;
    QPushButton* CmdClear;
    QPushButton* CmdPrint;
    QPushButton* cmdclose;
    clsGridView gridView_;

    qint16 intDepotCode = 0;
    bool blnNewVoucher = false;
    std::optional<StoredStockAdjustment> recalled_;  // the voucher shown; its re-save or delete acts on that one only
    bool blnGridDisabled = false;
    bool blnColWidthsReset = false;
    bool blnHoldCodeBox = false;
    bool blnProductChosen = false;
    bool blnArrowKey = false;
    bool billNoLocked_ = false;  // the number box's lock flag: a saved voucher is shown
    QString strCodeText;
    bool loaded_ = false;
    bool hidingEditor_ = false;  // an editor being hidden commits nothing as it loses the focus
    QList<QObject*> boxEvents_;  // the key and focus filters of the plain boxes
    DoubleEscape escape_;
};
