#pragma once

#include "stock/InternalVoucherStore.h"
#include "printing/LayoutChoice.h"
#include "stock/StockEntryWindow.h"

class BCombo;
class NumericText;
class QComboBox;
class QLabel;
class QLineEdit;
class QTabWidget;

// The internal issue (frmOutwardFlow) and internal receipt (frmInwardFlow)
// window: one class, each made with its row of the per-kind table and
// registered under its own name.
//
// A voucher moves goods out of (issue) or into (receipt) the depot picked in
// bcPartyAcc. Tab "Prod&uct" holds the item grid flxProduct (0 mark, 1 Sl No,
// 2 Code, 3 Product, 4 Manufacturer, 5 Batch, 6 Expiry, 7 CF, 8 Qty, 9 Rate,
// 10 Amount) with its floating editors TxtCode, bcBatch and TxtQty; tab
// "&Adjustment" holds flxadjust (0 mark, 1 Sl No, 2 Add/Less, 3 Account,
// 4 Amount) with cboaddless, the ledger list and txtAmt. Rows marked "x" count
// in neither the totals nor the save. Grand total = items total - cash discount
// + adjustments (Add less Less), all exact.
//
// The states, the number box, the buttons and their rights are the frame's
// (VoucherEntryWindow); saving, recalling and deleting are InternalVoucherStore's.
//
// Internal issues and receipts ("II", "IR": `frmOutwardFlow`, `frmInwardFlow`) are one window class,
// `stock/frmInternalVoucher`, made with a row of the per-kind table `stock/InternalVoucherTypes`.
class frmInternalVoucher : public StockVoucherWindow<InternalVoucherStore, StoredInternalVoucher, InternalVoucher> {
    Q_OBJECT
    Q_PROPERTY(QString strTransType READ transType)
public:
    explicit frmInternalVoucher(const InternalVoucherType& type, QWidget* parent = nullptr);

    const InternalVoucherType& voucherType() const { return type_; }
    QString transType() const { return type_.transType; }
    // False when the settings name no ledger for this kind: the window closed itself.
    bool loaded() const { return loadedOk_; }

    void ProdShowCross() override;
    void Calc_Amt() override;
    void AdjNewRow();
    void AdjDeleteRow();
    void AdjSlNoRow();
    void adjshowcross();
    void Calc_AdjustAmt();
    bool SetSalesAcc();
    void GetSalesName(const QString& ledCode);

    // The layout choice (F7) once a file was chosen: asks, then stores the path,
    // relative to the Layouts folder when it lies there.
    void setLayoutFile(const QString& fileName);
    LayoutChoice layoutChoice();

    // The savable lines as the save takes them; the numbers of the marked rows.
    QList<InternalLine> savableLines(QList<int>* markedRows = nullptr) const;
    QList<InternalAdjustment> savableAdjustments() const;

private:
    void buildControls();
    qint16 selectedDepot() const;
    void refreshLists(const QStringList& products, const QStringList& ledgers);
    void sbShowAccBalance(const QString& ledCode);

    // the frame's hooks
    bool opened() const override { return loadedOk_; }
    bool opensWindow() override;
    bool keepsSettings() const override { return loadedOk_; }
    QList<FlexGrid*> grids() const override { return {flxProduct, flxadjust}; }
    QDate showVoucher(const StoredInternalVoucher& v) override;
    void recallFailed(const std::exception& e) override;
    void clearEntries() override;
    void clearedEntries() override;
    void clearForFreeNumber() override;
    void steppedOntoFreeNumber() override { SetSalesAcc(); }
    void lockEntry() override;
    void unlockEntry() override;
    void gridEnterCell() override;
    void gridLeaveCell() override;
    Money grandTotalAdds() const override;
    bool windowKey(int& keyCode, int shift) override;
    QString unsavedHeader() const override;
    void leaveEditedCell() override;
    bool headerReady() override;
    bool readLines(QList<int>& unsaved) override;
    bool voucherChecks() override;
    bool budgetAllows() override;
    Outcome saveVoucher(bool isNew, int* saved) override;
    void afterCommit() override { refreshLists(savedProductCodes(voucher_.lines), savedLedgers_); }
    void afterSaved() override;
    Outcome removeStored(int number) override;

    // item grid
    void codeKeyDown(int& keyCode, int& shift) override;
    void codeValidate();
    void codeLeft() override;
    void batchKeyDown(int& keyCode, int& shift) override;
    void batchValidate() override;
    void qtyKeyDown(int& keyCode, int& shift) override;
    void FillBatchDetails(const QString& productCode, const QString& batchCode) override;
    bool typedUnchanged() const override;
    void lookUpTyped(bool fromKeyUp) override;

    // adjustments grid
    void adjEnterCell();
    void adjLeaveCell();
    void hideAdjEditors();
    void adjScrolled();
    void addLessKeyDown(int& keyCode, int& shift);
    void amountKeyDown(int& keyCode, int& shift);
    void adjMoveToRow(int delta);
    QString adjCell(int col) const;
    void setAdjCell(int col, const QString& text);
    void placeOver(QWidget* editor, FlexGrid* grid, bool keepHeight);

    const InternalVoucherType& type_;

    QLabel* lblFromDepot;
    QTabWidget* stSales;
    FlexGrid* flxadjust;
    QComboBox* cboaddless;
    NumericText* txtAmt;
    QLabel* lblAdjustTot;
    QLabel* lblABalance = nullptr;
    clsGridView adjView_;

    QStringList savedLedgers_;                       // the ledgers the save posted to
    qint16 intDepot = 0;
    QString strSalesAcc;
    QString strSalesName;
    bool loadedOk_ = false;
    bool puttingAwayAdjScrolled_ = false;  // ... being put away: the grid's focus enters nothing
    QString layoutChosen_;  // the layout dialog's last file while the window is open
};
