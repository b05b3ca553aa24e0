#pragma once

#include "platform/FlexGrid.h"
// (FlexGrid complete first: clsGridView keeps a QPointer to it)
#include "core/ui/clsGridView.h"
#include "core/ui/EntryWindowParts.h"
#include "stock/OpeningStockStore.h"

#include <QWidget>

#include <functional>

class BCombo;
class DatePicker;
class NumericText;
class SuperTextbox;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

// The opening-stock window: one "OS" voucher per depot and date, whose lines
// name product batches (existing ones, or new ones the save creates) with their
// expiry month, packing, conversion factor, quantity in packs, rates, taxes and
// MRP.
//
// Item grid flxProduct: 0 mark, 1 Sl No, 2 Code, 3 Product, 4 Manufacturer,
// 5 Batch, 6 Expiry, 7 Packing, 8 CF, 9 Qty, 10 Rate, 11 SalesRate, 12 GST/CST%,
// 13 AST%, 14 VAT%, 15 MRP, 16 Amount. Editors float over the current cell;
// a new batch takes entry in every column, an existing one only in Code, Batch,
// Packing (its pack or "Single") and Qty. Rows marked "x" count in neither the
// total nor the save. States: New (Save enabled), Shown (a saved voucher,
// read-only; Edit, Delete, Print and Print Barcode enabled) and Editing (after
// Edit; Save re-saves the shown voucher). Saving, recalling and deleting are
// OpeningStockStore's; every button checks its right when it runs.
class frmOS : public QWidget {
    Q_OBJECT
public:
    explicit frmOS(QWidget* parent = nullptr);
    ~frmOS() override;

    Q_INVOKABLE void ShowRecord();

    void Clear();
    void GetVNo();
    void DisableGrid();
    void EnableGrid();
    void ProdShowCross();
    void Calc_Amt();
    void Calc_TotAmt();
    void ProdNewRow();
    void ProdDeleteRow();
    void ProdSlNoRow();
    void SelectProdName();
    void SelectMGFR(const QString& productCode);
    void SelectUnit(const QString& productCode, const QString& batchCode);
    void printBill();

    void CmdSave_Click();
    void cmdedit_Click();
    void CmdDelete_Click();
    void CmdClear_Click();
    void CmdPrint_Click();
    void cmdBarCode_Click();
    void cmdNewProd_Click();
    // The layout choice (F7) once a file was chosen: asks, then stores the path.
    void setLayoutFile(const QString& fileName);

    bool isNewVoucher() const { return blnNewVoucher; }
    // The complete grid rows as the save takes them; the numbers of the others.
    QList<OpeningStockLine> completeLines(QList<int>* incompleteRows = nullptr);

    // Tests answer the F7 file dialog here (null: the dialog is shown).
    static inline std::function<QString(QWidget*)> chooseLayoutFile;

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
    bool IsCodeInOtherRow(const QString& code, int row) const;
    bool CheckBatchExists(const QString& batchCode, const QString& productCode) const;
    bool IsBatchInOS(const QString& productCode, const QString& batchCode, qint16 depot) const;
    bool existingBatch() const;
    void SelectBatch(const QString& productCode, const QString& batchCode);

    // grid
    void gridEnterCell();
    void gridLeaveCell();
    void hideEditors();
    void hideEditor(QWidget* editor);
    void place(QWidget* editor, const QString& text);
    void codeKeyUp(int& keyCode, int& shift);
    void codeKeyDown(int& keyCode, int& shift);
    void codeValidate();
    void batchKeyDown(int& keyCode, int& shift);
    void expiryKeyDown(int& keyCode, int& shift);
    void editorKeyDown(QWidget* editor, int& keyCode, int& shift);
    bool outsideLimit(QWidget* editor);
    void packingChosen();
    void nextRow();
    void moveRow(int delta);
    void previousEntryColumn(bool allowExpiry);
    void setCell(int col, const QString& text);
    QString cell(int col) const;
    Money cellMoney(int col) const;
    void refreshLookups(const QStringList& codes);

    OpeningStockStore store_;

    NumericText* txtBillNo;
    QWidget* udVoucher;
    QToolButton* udVoucherUp;
    QToolButton* udVoucherDown;
    DatePicker* dtpDate;
    BCombo* bcDepot;
    QLabel* Label3;
    QLineEdit* txtRmk;
    FlexGrid* flxProduct;
    QLineEdit* TxtCode;
    BCombo* bcBatch;
    DatePicker* dpExpiry;
    BCombo* bcpacking;
    QLineEdit* txtPacking;
    NumericText* txtCf;
    SuperTextbox* TxtQty;
    NumericText* txtMRP;
    NumericText* txtSRate;
    NumericText* txtST;
    NumericText* TxtRate;
    NumericText* txtAST;
    NumericText* txtVAT;
    QCheckBox* chkPrint;
    QCheckBox* chkBarCode;
    QLabel* lblNetAmt;
    QPushButton* CmdSave;
    QPushButton* cmdedit;
    QPushButton* CmdDelete;
    QPushButton* CmdPrint;
    QPushButton* cmdBarCode;
    QPushButton* CmdClear;
    QPushButton* cmdclose;
    QPushButton* cmdNewProd;
    clsGridView gridView_;

    struct VoucherLine {
        QString pcode;
        QString bcode;
        qint16 dcode;
    };
    QList<VoucherLine> rsVoucherLines;

    qint16 intDCode = 0;
    bool blnNewVoucher = false;
    std::optional<StoredOpeningStock> recalled_;  // the voucher shown; its re-save or delete acts on that one only
    bool blnGridLocked = false;
    bool blnArrowKey = false;
    bool blnProdFound = false;
    bool blnWidthsReset = false;
    bool billNoLocked_ = false;  // a saved voucher is shown: its number is not typed over
    bool fillingUnits_ = false;
    QString strPickedCode;
    QString strDivValue = QStringLiteral("0");
    bool divSelected_ = false;  // the whole text was selected when "/" was pressed
    bool loaded_ = false;
    bool hidingEditor_ = false;
    bool leavingCell_ = false;  // a cell's value is being written back
    QList<QObject*> boxEvents_;
    DoubleEscape escape_;
};
