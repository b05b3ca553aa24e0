#pragma once

#include "stock/StockEntryWindow.h"
#include "stock/MaterialReceiptStore.h"

class BCombo;
class CurrencyCvtr;
class DatePicker;
class NumericText;
class QLabel;
class QLineEdit;
class QTabWidget;

// The material receipt window: goods taken in from a supplier (or bought for
// cash) into a depot before the supplier's bill, as one "MR" voucher that a
// purchase invoice later draws in.
//
// The item grid flxProduct: 0 mark, 1 Sl No, 2 Code, 3 Product, 4 Manufacturer,
// 5 Batch, 6 Expiry ("MMM/yyyy"), 7 CF, 8 Qty (packs), 9 Rate (per pack),
// 10 Amount, 11 (hidden). The editors TxtCode, bcBatch (cboBatch), dpExpiry (a new
// batch's expiry month) and TxtQty (the quantity, and a new batch's rate) float
// over the cells. A batch typed that the product does not have is a new batch
// (blnNewBatch): it gets an expiry month and a rate, and the save creates it.
// The states (a shown receipt also enables Print Barcode), the number box, the
// buttons and their rights are the frame's (VoucherEntryWindow); saving,
// recalling and deleting are MaterialReceiptStore's.
class frmMR : public StockEntryWindow<MaterialReceiptStore, StoredMaterialReceipt, MaterialReceipt> {
    Q_OBJECT
public:
    explicit frmMR(QWidget* parent = nullptr);

    void PrintData();
    void Calc_Amt() override;
    void ProdShowCross() override;
    void SelectProdName();
    void FillBatchDetails(const QString& productCode, const QString& batchCode) override;

    // The layout choice (F7) once a file was chosen: asks, then stores the path in
    // the material receipts' layout slot.
    void setLayoutFile(const QString& fileName);

    bool isNewBatch() const { return blnNewBatch; }
    qint16 depot() const { return intDepot; }
    // The ready grid rows as the save takes them; the numbers of the others.
    QList<MaterialReceiptLine> readyLines(QList<int>* otherRows = nullptr) const;

private:
    void buildControls();
    bool SetSalesAcc();
    void fillParties();
    void chooseLayout();
    void showBalance(const QString& ledgerName);
    void convertGrandTotal();

    // the frame's hooks
    bool prepareWindow() override;
    void refuseOpening() override;
    bool keepsWidths() const override { return loaded_; }
    void widthsLoaded() override;
    void beforeRecall() override { blnNewBatch = false; }
    QDate showVoucher(const StoredMaterialReceipt& s) override;
    void recallFailed(const std::exception& e) override;
    void clearEntries() override;
    void clearedEntries() override;
    void lockEntry() override;
    void unlockEntry() override;
    void gridEnterCell() override;
    void gridLeaveCell() override;
    void hideEditors() override;
    QList<QWidget*> scrolledEditors() const override;
    void enterAfterRemoval() override;
    void grandTotalShown() override { convertGrandTotal(); }
    bool windowKey(int& keyCode, int shift) override;
    bool headerReady() override;
    bool readLines(QList<int>& unsaved) override;
    bool voucherChecks() override;
    Outcome saveVoucher(bool isNew, int* saved) override;
    bool mayDelete(int number) override;
    void printLabels() override;

    void codeKeyDown(int& keyCode, int& shift) override;
    void codeKeyUp(int& keyCode, int& shift);
    void codeValidate();
    void batchKeyDown(int& keyCode, int& shift) override;
    void batchValidate() override;
    void expiryKeyDown(int& keyCode, int& shift);
    void qtyKeyDown(int& keyCode, int& shift) override;
    bool expiryTooEarly(const QDate& month) const;

    QLabel* lblFromDepot;
    BCombo* bcDepot;
    QLabel* Label1;
    QLabel* LblBalance;
    QLineEdit* ncRefNo;
    QTabWidget* stSales;
    DatePicker* dpExpiry;
    CurrencyCvtr* currencyCvtr;

    qint16 intDepot = 0;
    bool blnNewBatch = false;
    QString batchOnEntry_;  // the row's batch as its batch cell was entered
    QString layoutChosen_;  // the layout dialog's last file while the window is open
};
