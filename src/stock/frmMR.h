#pragma once

#include "platform/FlexGrid.h"
// (FlexGrid complete first: clsGridView keeps a QPointer to it)
#include "core/ui/clsGridView.h"
#include "core/ui/EntryWindowParts.h"
#include "stock/MaterialReceiptStore.h"

#include <QPointer>
#include <QWidget>

class BCombo;
class CurrencyCvtr;
class DatePicker;
class NumericText;
class SuperTextbox;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QToolButton;

// The material receipt window: goods taken in from a supplier (or bought for
// cash) into a depot before the supplier's bill, as one "MR" voucher that a
// purchase invoice later draws in.
//
// The item grid flxProduct: 0 mark, 1 Sl No, 2 Code, 3 Product, 4 Manufacturer,
// 5 Batch, 6 Expiry ("MMM/yyyy"), 7 CF, 8 Qty (packs), 9 Rate (per pack),
// 10 Amount, 11 (hidden). The editors TxtCode, cboBatch, dpExpiry (a new
// batch's expiry month) and TxtQty (the quantity, and a new batch's rate) float
// over the cells. A batch typed that the product does not have is a new batch
// (blnNewBatch): it gets an expiry month and a rate, and the save creates it.
// States: New, Shown (read-only; Edit, Delete, Print, Print Barcode) and
// Editing. Saving, recalling and deleting are MaterialReceiptStore's; every
// button checks its right when it runs.
class frmMR : public QWidget {
    Q_OBJECT
public:
    explicit frmMR(QWidget* parent = nullptr);
    ~frmMR() override;

    // Loads the saved receipt whose number stands in txtBillNo.
    Q_INVOKABLE void ShowRecord();

    void Clear();
    void GetVNo();
    void DisableGrid();
    void EnableGrid();
    void PrintData();
    void Calc_Amt();
    void Calc_TotAmt();
    void Calc_GrandTot();
    void ProdShowCross();
    void ProdNewRow();
    void ProdDeleteRow();
    void ProdSlNoRow();
    void SelectProdName();
    void SelectMGFR(const QString& productCode);
    void FillBatchDetails(const QString& productCode, const QString& batchCode);

    void CmdSave_Click();
    void cmdedit_Click();
    void CmdDelete_Click();
    void CmdPrint_Click();
    void cmdBarCode_Click();
    void CmdClear_Click();
    // The layout choice (F7) once a file was chosen: asks, then stores the path in
    // the material receipts' layout slot.
    void setLayoutFile(const QString& fileName);

    bool isNewVoucher() const { return blnNewVoucher; }
    bool isNewBatch() const { return blnNewBatch; }
    qint16 depot() const { return intDepot; }
    // The ready grid rows as the save takes them; the numbers of the others.
    QList<MaterialReceiptLine> readyLines(QList<int>* otherRows = nullptr) const;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void buildControls();
    void load();
    bool SetSalesAcc();
    void fillParties();
    void formKeyDown(int& keyCode, int shift);
    void chooseLayout();
    void sbSaveGridWidths();
    void sbLoadGridWidths();
    void sbResetGridWidths();
    void sbArrangeHeader();
    void setShownState();
    bool allowed(QChar right);
    bool dayClosingRefuses(const QString& message, QPushButton* button);
    void voucherStep(int delta);
    void billNoEnter();
    bool keepsLines();
    void showBalance(const QString& ledgerName);
    void printLabels();
    void convertGrandTotal();

    void gridEnterCell();
    void gridLeaveCell();
    void hideEditors();
    void hideEditor(QWidget* editor);
    void codeKeyDown(int& keyCode, int& shift);
    void codeKeyUp(int& keyCode, int& shift);
    void codeValidate();
    void batchKeyDown(int& keyCode, int& shift);
    void batchValidate();
    void expiryKeyDown(int& keyCode, int& shift);
    void qtyKeyDown(int& keyCode, int& shift);
    bool qtyOutsideLimit();
    bool expiryTooEarly(const QDate& month) const;
    void fillBatches(const QString& productCode);
    void moveRow(int target);
    void setCell(int col, const QString& text);
    QString cell(int col) const;

    MaterialReceiptStore store_;

    NumericText* txtBillNo;
    QWidget* udVoucher;
    QToolButton* udVoucherUp;
    QToolButton* udVoucherDown;
    DatePicker* dtpDate;
    QLabel* lblFromDepot;
    BCombo* bcDepot;
    QLabel* Label1;
    BCombo* bcPartyAcc;
    QLabel* LblBalance;
    QLineEdit* ncRefNo;
    QLineEdit* txtRmk;
    QTabWidget* stSales;
    FlexGrid* flxProduct;
    QLineEdit* TxtCode;
    BCombo* cboBatch;
    DatePicker* dpExpiry;
    SuperTextbox* TxtQty;
    QLabel* lblNetAmt;
    CurrencyCvtr* currencyCvtr;
    NumericText* txtCashDisc;
    QLabel* lblGrandTotAmt;
    QCheckBox* chkPrint;
    QCheckBox* chkBarCode;
    QPushButton* CmdSave;
    QPushButton* cmdedit;
    QPushButton* CmdDelete;
    QPushButton* CmdPrint;
    QPushButton* cmdBarCode;
    QPushButton* CmdClear;
    QPushButton* cmdclose;
    clsGridView gridView_;

    qint16 intDepot = 0;
    bool blnNewVoucher = false;
    std::optional<StoredMaterialReceipt> recalled_;  // the receipt shown; its re-save or delete acts on that one only
    bool blnGridLocked = false;
    bool blnWidthsReset = false;
    bool blnProdFound = false;
    bool blnArrowMove = false;
    bool blnNewBatch = false;
    bool billNoLocked_ = false;
    bool loaded_ = false;
    bool hidingEditor_ = false;
    QString strPCode;
    DoubleEscape escape_;
};
