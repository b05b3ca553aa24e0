#pragma once

#include "stock/StockEntryWindow.h"
#include "sales/DeliveryNoteStore.h"
#include "sales/DeliveryNoteTextPrint.h"

class BCombo;
class CurrencyCvtr;
class NumericText;
class QIODevice;
class QLabel;
class QLineEdit;
class QTabWidget;

// The delivery-note window: goods issued to a party from one depot ahead of the
// invoice. The note takes its quantities out of stock and posts nothing to the
// books; the sales window later draws it into an invoice by its number.
//
// Item grid flxProduct: 0 mark ("x" while the row is incomplete), 1 Sl No,
// 2 Code, 3 Product, 4 Manufacturer, 5 Batch, 6 Expiry, 7 CF, 8 Qty (packs),
// 9 rate type, 10 Rate (per pack), 11 Amount = Qty x Rate; 12 and 13 spare.
// Floating editors TxtCode, bcBatch, TxtQty and bcSalesRate. Only unmarked rows
// count in the total and are saved.
//
// The states, the number box, the buttons and their rights are the frame's
// (VoucherEntryWindow); saving, recall and deletion are DeliveryNoteStore's.
//
// The window `sales/frmDeliveryNote` (menu "Delivery Note ", registered in `registerSalesWindows`) stands
// on the voucher entry frame (below): it asks the negative-stock and row questions before the store's
// transaction, keeps what was typed when a save fails, prints through the layout of slot 8 after the
// commit, and checks for a referring document before asking to delete.
class frmDeliveryNote : public StockEntryWindow<DeliveryNoteStore, StoredDeliveryNote, DeliveryNote> {
    Q_OBJECT
public:
    explicit frmDeliveryNote(QWidget* parent = nullptr);

    bool isEditMode() const { return blnEditMode; }
    qint16 depotCode() const { return intDCode; }
    // False when the company names no depot-issue account: the window closed itself.
    bool loaded() const { return loadedOk_; }

    bool SetSalesAcc();
    void ProdShowCross() override;
    void Calc_Amt() override;
    void SelectProdName();
    void PrintData();
    // The note shown, as plain text with printer codes, written in three parts
    // to a print file the caller has opened (and closes); a failed write is
    // shown titled "Printing" and ends the part.
    void PrintHeader(QIODevice& out);
    void PrintBody(QIODevice& out);
    void PrintFooter(QIODevice& out);
    DeliveryNotePrintData textPrintData() const;

    // The layout choice (F7) once a file was chosen: asks, then stores the path.
    void setLayoutFile(const QString& fileName);

    // The complete rows as the save takes them; the numbers of the marked rows.
    QList<DeliveryNoteLine> savableLines(QList<int>* markedRows = nullptr) const;

private:
    void buildControls();
    void InitGrid();
    void showBalance(BCombo* picker);
    void pickerValidate(BCombo* picker);

    // the frame's hooks
    bool opened() const override { return loadedOk_; }
    bool opensWindow() override;
    bool prepareWindow() override;
    bool keepsSettings() const override { return loadedOk_; }
    void widthsLoaded() override;
    void widthsCleared() override;
    QDate showVoucher(const StoredDeliveryNote& v) override;
    void clearEntries() override;
    void clearedEntries() override { InitGrid(); }
    void lockEntry() override;
    void unlockEntry() override;
    void gridEnterCell() override;
    void gridLeaveCell() override;
    QList<QWidget*> gridEditors() const override;
    void hideEditors() override;
    void grandTotalShown() override;
    bool windowKey(int& keyCode, int shift) override;
    bool headerReady() override;
    bool readLines(QList<int>& unsaved) override;
    bool voucherChecks() override;
    Outcome saveVoucher(bool isNew, int* saved) override;
    bool mayDelete(int number) override;

    // item grid
    void codeKeyDown(int& keyCode, int& shift) override;
    void codeValidate();
    void codeLeft() override;
    void batchKeyDown(int& keyCode, int& shift) override;
    void batchValidate() override;
    void rateKeyDown(int& keyCode, int& shift);
    void qtyKeyDown(int& keyCode, int& shift) override;
    void FillBatchDetails(const QString& productCode, const QString& batchCode) override;
    bool shown(int col) const;

    BCombo* bcDepot;
    QLabel* lblFromDepot;
    QLabel* Label1;
    QLabel* LblBalance;
    QLineEdit* ncRefNo;
    QTabWidget* stSales;
    BCombo* bcSalesRate;
    CurrencyCvtr* currency;

    bool blnEditMode = false;
    qint16 intDCode = 0;
    bool loadedOk_ = false;
    QString layoutChosen_;  // the layout dialog's last file while the window is open
};
