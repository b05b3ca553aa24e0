#pragma once

#include "platform/FlexGrid.h"
// (FlexGrid complete first: clsGridView keeps a QPointer to it)
#include "core/ui/clsGridView.h"
#include "core/ui/EntryWindowParts.h"
#include "stock/StockTransferStore.h"

#include <QWidget>

class BCombo;
class DatePicker;
class NumericText;
class SuperTextbox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

// The internal stock transfer window: goods moved from one depot of the company
// (bcPartyAcc, the source) to another (bcToDepot), as one "ST" voucher.
//
// The item grid flxProduct: 0 mark, 1 Sl No, 2 Code, 3 Product Name,
// 4 Manufacturer, 5 Batch, 6 Expiry, 7 Pack (the batch's packing or "Single"),
// 8 Qty (in that unit), 9 Rate (purchase rate of that unit), 10 Amount, 11 CF
// (base units in that unit). The editors TxtCode, bcBatch (batch list over
// Batch, pack list over Pack) and TxtQty float over the cells. Rows marked "x"
// are incomplete and neither counted nor saved. States as in the stock
// adjustment window: New, Shown (read-only, Edit and Delete) and Editing.
// Saving, recalling and deleting are StockTransferStore's; every button checks
// its right when it runs.
class frmStockTransfer : public QWidget {
    Q_OBJECT
public:
    explicit frmStockTransfer(QWidget* parent = nullptr);
    ~frmStockTransfer() override;

    // Loads the saved transfer whose number stands in txtBillNo.
    Q_INVOKABLE void ShowRecord();

    void Clear();
    void GetVNo();
    void Calc_TotAmt();
    void Calc_GrandTot();
    void Calc_Amt();
    void ProdShowCross();
    void ProdNewRow();
    void ProdDeleteRow();
    void ProdSlNoRow();
    void DisableGrid();
    void EnableGrid();
    void FillBatchDetails(const QString& productCode, const QString& batchCode);
    void GetBatchRates();
    void SelectProdName();

    void CmdSave_Click();
    void cmdedit_Click();
    void CmdDelete_Click();
    void CmdClear_Click();

    bool isNewVoucher() const { return blnNewVoucher; }
    qint16 fromDepot() const { return intFromDepot; }
    // The ready grid rows as the save takes them; the numbers of the others.
    QList<StockTransferLine> readyLines(QList<int>* otherRows = nullptr, QList<int>* readyRows = nullptr) const;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildControls();
    void load();
    bool SetSalesAcc();
    void formKeyDown(int& keyCode, int shift);
    void resetColumnWidths();
    void saveColumnWidths();
    void applyColumnWidths();
    void setShownState();
    void setHeaderEnabled(bool on);
    bool allowed(QChar right);
    bool dayClosingRefuses(const QString& message, QPushButton* button);
    void voucherStep(int delta);
    void billNoEnter();
    bool keepsLines();
    void sourceChosen();
    bool negativeStockRefuses(StockTransferVoucher& voucher, QList<int>& rows);

    void gridEnterCell();
    void gridLeaveCell();
    void hideEditors();
    void hideEditor(QWidget* editor);
    void codeKeyUp(int& keyCode, int& shift);
    void codeKeyDown(int& keyCode, int& shift);
    void codeValidate();
    void batchKeyDown(int& keyCode, int& shift);
    void batchValidate();
    void qtyKeyDown(int& keyCode, int& shift);
    bool qtyOutsideLimit();
    void lookUpTyped();
    void fillBatches(const QString& productCode, bool all);
    void moveRow(int target);
    void setCell(int col, const QString& text);
    QString cell(int col) const;

    StockTransferStore store_;

    NumericText* txtBillNo;
    QWidget* udVoucher;
    QToolButton* udVoucherUp;
    QToolButton* udVoucherDown;
    DatePicker* dtpDate;
    BCombo* bcPartyAcc;
    BCombo* bcToDepot;
    QLineEdit* txtRmk;
    FlexGrid* flxProduct;
    QLineEdit* TxtCode;
    SuperTextbox* TxtQty;
    BCombo* bcBatch;
    QLabel* lblNetAmt;
    NumericText* txtCashDisc;
    QLabel* lblCashDisc;
    QLabel* lblGrandTotAmt;
    QPushButton* CmdSave;
    QPushButton* cmdedit;
    QPushButton* CmdDelete;
    QPushButton* CmdClear;
    QPushButton* cmdclose;
    clsGridView gridView_;

    qint16 intFromDepot = 0;
    bool blnNewVoucher = false;
    std::optional<StoredStockTransfer> recalled_;  // the transfer shown; its re-save goes over that one only
    bool blnGridLocked = false;
    bool blnGridGotFocus = false;
    bool blnArrowRowMove = false;
    bool blnProductFound = false;
    bool blnColWidthsReset = false;
    bool billNoLocked_ = false;
    bool loaded_ = false;
    bool hidingEditor_ = false;
    QString strFoundCode;
    QString depotIssueLedger_;
    QString depotIssueName_;
    DoubleEscape escape_;
};
