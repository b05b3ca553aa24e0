#pragma once

#include "stock/StockEntryWindow.h"
#include "stock/StockAdjustStore.h"

class BCombo;
class QLabel;
class QLineEdit;

// The stock adjustment window: damage (frmDamage), excess (frmExcess) and
// shortage (frmShortage) are this one class, each made with its row of the
// per-type table and registered under its own name.
//
// A voucher has a date, a depot, a number, remarks and an item grid of product
// batches and quantities (flxProduct: 0 mark, 1 Sl No, 2 Code, 3 Product,
// 4 Manufacturer, 5 Batch, 6 Expiry, 7 Qty, 8 Rate, 9 Bonus (hidden), 10 Amount).
// The editors TxtCode, bcBatch and TxtQty float over the Code, Batch and Qty
// cells. Rows marked "x" are incomplete: they count in neither the total nor
// the save. The states, the number box, the buttons and their rights are the
// frame's (VoucherEntryWindow); saving, recalling and deleting are
// StockAdjustStore's.
//
// Stock adjustments: damage, excess and shortage (`frmDamage`, `frmExcess`, `frmShortage`) are one window
// class, `stock/frmStockAdjust`, made with a row of the per-type table `stock/StockAdjustTypes` and
// registered under each name.
//
// The stock and delivery vouchers (`stock/frmStockAdjust`, `frmInternalVoucher`, `frmMR`,
// `frmStockTransfer`, `frmOS`, `sales/frmDeliveryNote`) are `StoredVoucherWindow<Store, Stored>`s: a
// `VoucherEntryWindow` (`core/ui/VoucherEntryWindow.h`, a `QWidget`) over the window's store, which it
// keeps with the voucher as the window recalled it (`recalled_`, `recalledVoucher()` for the store's
// re-save or deletion).
class frmStockAdjust : public StockEntryWindow<StockAdjustStore, StoredStockAdjustment, StockAdjustVoucher> {
    Q_OBJECT
public:
    explicit frmStockAdjust(const StockAdjustType& type, QWidget* parent = nullptr);

    const StockAdjustType& voucherType() const { return type_; }

    void printBill();
    void ProdShowCross() override;
    void Calc_Amt() override;
    void SelectProdName();

    // The layout choice (F7) once a file was chosen: asks, then stores the path in
    // the type's layout slot.
    void setLayoutFile(const QString& fileName);

    // The complete grid rows as the save takes them; the numbers of the others.
    QList<StockAdjustLine> completeLines(QList<int>* incompleteRows = nullptr) const;

private:
    void buildControls();
    void chooseLayout();
    void setEntryEnabled(bool on) override;

    // the frame's hooks
    QDate showVoucher(const StoredStockAdjustment& v) override;
    void clearEntries() override;
    void clearedEntries() override;
    void gridEnterCell() override;
    void gridLeaveCell() override;
    void gridGotFocus() override;
    bool opensWindow() override;
    bool prepareWindow() override;
    void widthsLoaded() override;
    void steppedOntoFreeNumber() override { ShowRecord(); }  // keeps a free number, or moves past the counter back onto counter plus 1
    void recallFailed(const std::exception& e) override;
    bool windowKey(int& keyCode, int shift) override;
    bool readLines(QList<int>& unsaved) override;
    Outcome saveVoucher(bool isNew, int* saved) override;
    bool mayDelete(int number) override;

    // grid
    void codeKeyDown(int& keyCode, int& shift) override;
    void codeValidate();
    void codeLeft() override;
    void batchKeyDown(int& keyCode, int& shift) override;
    void batchValidate() override;
    void qtyKeyDown(int& keyCode, int& shift) override;
    void FillBatchDetails(const QString& productCode, const QString& batchCode) override;
    bool typedUnchanged() const override;
    void lookUpTyped(bool fromKeyUp) override;
    void clearProductCells(int from, int to);

    const StockAdjustType& type_;

    BCombo* bcDepot;
    QLabel* Label3;

    qint16 intDepotCode = 0;
    bool blnHoldCodeBox = false;
    QString layoutChosen_;  // the layout dialog's last file while the window is open
};
