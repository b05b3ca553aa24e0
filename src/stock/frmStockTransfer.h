#pragma once

#include "stock/StockEntryWindow.h"
#include "stock/StockTransferStore.h"

class BCombo;
class QLabel;
class QLineEdit;

// The internal stock transfer window: goods moved from one depot of the company
// (bcPartyAcc, the source) to another (bcToDepot), as one "ST" voucher.
//
// The item grid flxProduct: 0 mark, 1 Sl No, 2 Code, 3 Product Name,
// 4 Manufacturer, 5 Batch, 6 Expiry, 7 Pack (the batch's packing or "Single"),
// 8 Qty (in that unit), 9 Rate (purchase rate of that unit), 10 Amount, 11 CF
// (base units in that unit). The editors TxtCode, bcBatch (batch list over
// Batch, pack list over Pack) and TxtQty float over the cells. Rows marked "x"
// are incomplete and neither counted nor saved. The states (a shown transfer
// enables Edit and Delete; there is no Print), the number box, the buttons and
// their rights are the frame's (VoucherEntryWindow); saving, recalling and
// deleting are StockTransferStore's.
//
// Stock transfers ("ST", `stock/frmStockTransfer`) and material receipts ("MR", `stock/frmMR`) follow the
// stock adjustments: `stock/StockTransferStore` and `stock/MaterialReceiptStore` save, recall and delete
// in one transaction with the warning rule and the locked counter. A transfer moves qty x cf into `IIssue`
// at the source depot (kept as text in `FVNo`) and `IReceipt` at the destination (`dcode`), leaving the
// running stock alone; its stock check (`shortLines`) compares base units at the source depot.
class frmStockTransfer : public StockEntryWindow<StockTransferStore, StoredStockTransfer, StockTransferVoucher> {
    Q_OBJECT
public:
    explicit frmStockTransfer(QWidget* parent = nullptr);

    void Calc_Amt() override;
    void ProdShowCross() override;
    void FillBatchDetails(const QString& productCode, const QString& batchCode) override;
    void GetBatchRates();
    void SelectProdName();

    qint16 fromDepot() const { return intFromDepot; }
    // The ready grid rows as the save takes them; the numbers of the others.
    QList<StockTransferLine> readyLines(QList<int>* otherRows = nullptr, QList<int>* readyRows = nullptr) const;

private:
    void buildControls();
    bool SetSalesAcc();
    void setEntryEnabled(bool on) override;
    void sourceChosen();
    bool negativeStockRefuses(StockTransferVoucher& voucher, QList<int>& rows);

    // the frame's hooks
    bool prepareWindow() override;
    void refuseOpening() override;
    bool keepsWidths() const override;
    QDate showVoucher(const StoredStockTransfer& t) override;
    void clearEntries() override;
    void clearedEntries() override;
    void steppedOntoFreeNumber() override { SetSalesAcc(); }
    void gridEnterCell() override;
    void gridLeaveCell() override;
    void gridGotFocus() override;
    bool windowKey(int& keyCode, int shift) override;
    bool headerReady() override;
    bool readLines(QList<int>& unsaved) override;
    bool voucherChecks() override;
    Outcome saveVoucher(bool isNew, int* saved) override;
    void afterSaved() override;
    bool mayDelete(int number) override;

    void codeKeyDown(int& keyCode, int& shift) override;
    void codeValidate();
    void batchKeyDown(int& keyCode, int& shift) override;
    void batchValidate() override;
    void qtyKeyDown(int& keyCode, int& shift) override;
    void lookUpTyped(bool fromKeyUp) override;

    BCombo* bcToDepot;
    QLabel* lblCashDisc;

    qint16 intFromDepot = 0;
    QList<int> readyRows_;                         // the grid rows of its lines
    bool blnGridGotFocus = false;
    QString depotIssueLedger_;
    QString depotIssueName_;
};
