#pragma once

#include "core/hooks/OwedListRows.h"
#include "core/ui/VoucherEntryWindow.h"
#include "purchase/PurchaseReturnRows.h"
#include "purchase/PurchaseStore.h"

#include <QStringList>

class BCombo;
class CurrencyCvtr;
class DatePicker;
class HeaderStacker;
class NumericText;
class QComboBox;
class QLabel;
class QLineEdit;
class QTabWidget;

// The older purchase-return form's way to the one purchase store: the "PR"
// vouchers' next number, recall and cancellation as the voucher frame asks
// for them.
//
// The older purchase return, sales invoice, estimation and sales return windows (`frmPurchaseReturn`,
// `frmSalesInvoice`, `frmSalesEstimation`, `frmSalesReturn`) share three pieces besides the frame, engines
// and stores: The older purchase return (`purchase/frmPurchaseReturn`, registered by name, opened by no
// menu command; it acts under Transactions > Purchase > Return, menu id 20) stands on the voucher entry
// frame (its number box is `TxtVNo`, its Delete is Cancel Bill, `cmdBillCancel`) over
// `PurchaseReturnVouchers`, which binds the one `PurchaseStore` to "PR". Its files lie beside it:
// `frmPurchaseReturn.cpp` the controls, wiring, settings, recall, arithmetic, save and print;
// `frmPurchaseReturnGrid.cpp` the product grid (batch look-up, cells, editors' and code box's keys);
// `frmPurchaseReturnAdjust.cpp` the add/less grid; `frmPurchaseReturnClipboard.cpp` the copy and paste;
// `frmPurchaseReturnParts.h` what they share (caption, type, amount limit, the cells' number and date
// texts).
class PurchaseReturnVouchers {
public:
    explicit PurchaseReturnVouchers(Connection& conn) : conn_(conn) {}
    int nextNumber(OwedRows owed = OwedRows::Leave) const;
    std::optional<StoredPurchase> recall(int number) const;
    Outcome remove(int number, QStringList* productCodes, const StoredPurchase* recalled);

private:
    Connection& conn_;
};

// The older purchase return (caption "Purchase Return"): goods sent back to a
// supplier as one "PR" voucher, entered line by line or started from the
// purchase invoice being returned (txtRefNo). No menu command opens it: the
// report drill-down and other callers create it by name, put a number into
// TxtVNo and call ShowRecord(false).
//
// flxProduct: 0 mark, 1 SlNo, 2 Code, 3 Product Name, 4 Batch, 5 Expiry
// ("MMM/yyyy"), 6 Packing, 7 CF, 8 PurRate, 9 Disc.%, 10 SalesRate, 11 MRP,
// 12 GST/CST%, 13 AST%, 14 VAT%, 15 Qty, 16 Free, 17 Amount, 18 GST/CST Amt,
// 19 AST Amt, 20 VAT Amt, 21 Disc. Amt. A row is taxed by its own percents
// (the batch's, as the batch look-up fills them), on its value or, with the
// VAT-on-MRP setting, with its VAT on the MRP of all its units. flxadjust
// holds the add/less rows. The states, number box, buttons and their rights
// (Cancel Bill is the frame's Delete) are the voucher frame's; saving,
// recalling and cancelling are PurchaseStore's; the arithmetic is
// PurchaseReturnRows'. Ctrl+Alt+C and Ctrl+Alt+V copy and paste through the
// voucher clipboard.
//
// A row's percents are the batch's as the batch look-up fills them, or typed
// for a new batch; a stored batch's percent cells open no editor. The row is
// taxed through LineTaxes::percentLineTaxes (VatMode::OnMrp with the
// VAT-on-MRP setting); its tax summary adds up the amounts the lines show. A
// line's free quantity is entered in the line's unit and stored, as every
// purchase line's, in base units (free x cf), so the cancel and every reader
// take back and count exactly what the save moved.
//
// The recall shows every cell of a line from the stored row (rates, MRP,
// percents, quantities, free goods in the line's unit, the five amounts; a
// line saved before `tax1per` was kept takes the batch's percents beside its
// stored amounts), `Amt` as the total, and the currency and rate saved (the
// control converts the grand total at every change, a recalled return at its
// own rate), so an unchanged re-save writes what was there. A return whose
// first line was stored with a free quantity keeps taking free goods
// (`blnShowFree`, its save's `freeGoods`) after the company's switch went off,
// its free column hidden.
class frmPurchaseReturn : public StoredVoucherWindow<PurchaseReturnVouchers, StoredPurchase> {
    Q_OBJECT
public:
    explicit frmPurchaseReturn(QWidget* parent = nullptr);
    ~frmPurchaseReturn() override;

    using VoucherEntryWindow::ShowRecord;
    // false: the saved return whose number stands in TxtVNo, shown read-only;
    // true: the purchase invoice of txtRefNo, as the start of a new return.
    Q_INVOKABLE void ShowRecord(bool fromInvoice);

    void Calc_Amt() override;
    void ProdShowCross() override;
    void calc_taxes();
    void NetAmt();
    void Calc_GrandTot();
    void convertGrandTotal();
    void Calc_AdjustAmt();
    void adjshowcross();
    void AdjNewRow();
    void AdjDeleteRow();
    bool SetPurchaseAcc();
    // The cf cell's keys as a routine of their own; no editor's event calls it.
    void sbCfKeyNavigate(int& keyCode, int& shift);

    void sbCopyVoucher();
    void sbPasteVoucher();
    void printBill();

    // The plain document the save takes, from what the window shows.
    PurchaseDocument document() const;
    bool isPasting() const { return blnPasting; }

private:
    void buildControls();
    void wireEditors();
    void LocalSetting();
    void fillParties();
    void fillBatches(const QString& productCode);
    // sbFillBatchDetails (the batch look-up the cell editors call
    // GetBatchDetails): the batch's expiry, packing, cf, rates and percents (0
    // while taxes do not apply) into the current row, or, when it is none and
    // `clear`, those cells emptied but the discount %; the row and totals
    // again. True when the batch is on file.
    bool sbFillBatchDetails(const QString& batchCode, const QString& productCode, bool clear);
    bool takeBatch();
    bool batchOnFile();  // the row's batch is on file (a failed look-up told: not)
    bool GetUnitRates(const QString& productCode, const QString& batchCode);
    bool GetPackRates(const QString& batchCode, const QString& productCode, int units);
    qint16 GetBatchCf(const QString& productCode, const QString& batchCode);
    void lookUpTyped();
    void codeKeyDown(int& keyCode, int& shift);
    void editorKeyDown(int col, int& keyCode, int& shift);
    void cellEditorKeyDown(int col, int& keyCode, int& shift);
    // The value in the editor of `col` is past what the column takes, or makes
    // a line or a bill past what a document holds: told, the focus kept there.
    bool editorValuePastLimit(int col);
    // The save does not start while the open editor's value is refused.
    bool editorRefuses() override;
    void commitEditor(int col);
    void keepGridFocus();
    void refRefNo();
    void showInvoice(int number);
    void fillLines(const QList<StoredPurchaseLine>& lines);
    void fillAdjustments(const QList<StoredPurchaseAdjustment>& rows, bool invoice);
    void adjustEnterCell();
    void adjustLeaveCell();
    void amountKeyDown(int& keyCode, int& shift);
    void showParty();
    void showBalance();
    QWidget* editorOf(int col) const;

    // the frame's hooks
    // The number typed: its leading number to the nearest whole one, halves
    // to the even ("12.5" is 12, "13.5" 14); 0 for none.
    int typedNumber() const override;
    bool prepareWindow() override;
    void refuseOpening() override;
    QDate showVoucher(const StoredPurchase& s) override;
    void afterShown() override;
    void clearEntries() override;
    void clearedEntries() override;
    void lockEntry() override;
    void unlockEntry() override;
    void gridEnterCell() override;
    void gridLeaveCell() override;
    // Save takes what the open add/less editor holds too (an amount within the limit).
    void leaveEditedCell() override;
    QList<QWidget*> gridEditors() const override;
    QList<FlexGrid*> grids() const override;
    void totalsChanged() override;
    bool windowKey(int& keyCode, int shift) override;
    QString unsavedHeader() const override;
    bool headerReady() override;
    bool readLines(QList<int>& unsaved) override;
    bool voucherChecks() override;
    bool budgetAllows() override;
    Outcome saveVoucher(bool isNew, int* saved) override;
    void afterCommit() override;
    Outcome removeStored(int number) override;
    void printVoucher() override;
    void recallFailed(const std::exception& e) override;

    // header
    QLabel* lblVNo = nullptr;
    BCombo* bcPartyAcc = nullptr;
    QLabel* lblPartyAcc = nullptr;
    BCombo* bcDepot = nullptr;
    QLabel* Label3 = nullptr;
    NumericText* txtRefNo = nullptr;
    QLabel* lblRefNo = nullptr;
    QLineEdit* txtInvNo = nullptr;
    QLabel* Label2 = nullptr;
    QLineEdit* txtSupplier = nullptr;
    QLabel* lblSup = nullptr;
    QLineEdit* txtRmk = nullptr;
    QLabel* lblRmk = nullptr;
    QLabel* lblCurBal = nullptr;
    QLabel* lblNLicense = nullptr;
    QLabel* lblNLicense1 = nullptr;
    QLabel* lblKgst = nullptr;
    QLabel* lblCst = nullptr;
    QLabel* lblVatNo = nullptr;
    QLabel* lblCancel = nullptr;
    CurrencyCvtr* currencyCvtr = nullptr;
    QTabWidget* stPurchase = nullptr;
    // editors
    BCombo* bcBatch = nullptr;
    DatePicker* dpExpiry = nullptr;
    QLineEdit* txtPacking = nullptr;
    NumericText* txtCf = nullptr;
    NumericText* txtPurrate = nullptr;
    NumericText* txtBonus = nullptr;
    NumericText* txtSalesRate = nullptr;
    NumericText* ncMRP = nullptr;
    NumericText* ncTax = nullptr;
    NumericText* NcAst = nullptr;
    NumericText* NcVat = nullptr;
    NumericText* TxtFree = nullptr;
    // adjustments
    FlexGrid* flxadjust = nullptr;
    QComboBox* cboaddless = nullptr;
    NumericText* txtAmt = nullptr;
    // totals
    NumericText* txtDis = nullptr;
    QLabel* lblAdjustTot = nullptr;
    QLabel* lblAdjTotal = nullptr;
    QLabel* lblGrandTotAmt = nullptr;
    QWidget* picTaxInfo = nullptr;
    QLabel* lbltaxable = nullptr;
    QLabel* lblNonTaxable = nullptr;
    QLabel* lblSt = nullptr;
    QLabel* lblAst = nullptr;
    QLabel* lblVat = nullptr;
    QLabel* lblProdDisc = nullptr;
    HeaderStacker* header_ = nullptr;

    // window state, by the names the window's procedures use
    qint16 intDepotCode = 0;
    bool& blnCodeFound = blnProdFound;
    bool blnPasting = false;
    bool blnShowFree = false;
    bool cancelledShown_ = false;
    Money dblOldAmount;
    QString strOldPartyCode;
    QString strReturnAccCode, strReturnAccName;
    QString strLastCode;
    QStringList savedProducts_;  // the products the save moved, for the look-up list
    PurchaseDocument doc_;
};
