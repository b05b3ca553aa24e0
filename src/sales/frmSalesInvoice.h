#pragma once

#include "core/hooks/NewLedgerHandBack.h"
#include "core/ui/VoucherEntryWindow.h"
#include "sales/OlderInvoiceFigures.h"
#include "sales/OlderInvoiceStore.h"
#include "sales/SalesDocument.h"

class BCombo;
class NumericText;
class QComboBox;
class QLabel;
class QLineEdit;
class QTabWidget;
class SuperTextbox;

// The older sales invoice: an "SI" invoice entered in three grids, saved,
// recalled and cancelled through SalesSave in the older invoice's own ledger
// plan (the net to the sales account, an insurance company's contribution,
// the party the rest).
//
// Product grid flxProduct, 30 columns: 0 mark ("x" while incomplete), 1 SlNo,
// 2 Code, 3 Product Name, 4 Manufacturer, 5 Batch, 6 Expiry, 7 Packing, 8 Qty,
// 9 Free, 10 Multi Rate, 11 Rate, 12 Disc.%, 13 Disc. Amt, 14 GST/CST%, 15 AST%,
// 16 VAT%, 17 Amount, 18 cf, 19 the pack's rate, 22 the batch's sales rate,
// 23 MRP, 24 PTR, 25 the insurance contribution %, 26 its discount %, 27 to 29
// the GST/CST, AST and VAT amounts. Adjustments flxadjust: 2 Add/Less,
// 3 Account, 4 Amount. Payments flxPay: 2 mode, 3 card or cheque number (a
// card's last four digits), 4 card type, 5 bank or cash, 6 date, 7
// authentication, 8 amount, 9 to 11 the codes of mode, card type and account.
//
// The states, the number box, the buttons and their rights are the frame's
// (VoucherEntryWindow); what the window computes is OlderInvoiceFigures, what
// it reads and saves OlderInvoiceStore.
class frmSalesInvoice : public StoredVoucherWindow<OlderInvoiceStore, SalesSave::Stored>, public NewLedgerHandBack {
    Q_OBJECT
public:
    explicit frmSalesInvoice(QWidget* parent = nullptr);

    // The product grid's columns.
    enum Col {
        kMark = 0, kSlNo, kCode, kName, kMfr, kBatch, kExpiry, kPacking, kQty, kFree, kMulti, kRate, kDiscPer,
        kDiscAmt, kTax, kAst, kVat, kAmount, kCf, kPackRate, k20, k21, kSalesRate, kMrp, kPtr, kContrib, kInsDisc,
        kTaxAmt, kAstAmt, kVatAmt, kProductCols
    };
    enum PayCol { pMark = 0, pSlNo, pMode, pNumber, pType, pBank, pDate, pVerify, pAmount, pModeCode, pTypeCode,
                  pBankCode, pReceipt, kPayCols };
    enum AdjCol { aMark = 0, aSlNo, aKind, aAccount, aAmount, kAdjCols };

    // The invoice as the save takes it: the header, the complete lines, the
    // complete adjustment and payment rows, the totals as the labels show them.
    SalesDocument document() const;

    void Calc_Amt() override;
    void ProdShowCross() override;
    void Calc_TotQty();
    void calc_Rowwise_Tax();
    void calc_taxes();
    void Calc_GrandTot();
    void Calc_AdjustAmt();
    void ApplyInsuranceDiscount();
    void FillBatchDetails(const QString& productCode, const QString& batchCode);
    // Checks a quantity against its batch's stock and, on Yes, spreads it
    // over the product's other batches.
    void CheckBatchStock(const QString& productCode, const QString& batchCode, qint16 depot, Quantity qty);
    void DenyDuplicate();
    bool IsLineLocked(const QString&, const QString&) const { return false; }
    void PayShowCross();
    void FillPayLedgers(const QString& mode);
    void SelectDefaultCash();
    Money GetPaidTotal() const;
    // Sets off a sales return by its number.
    void showReturn();
    // Copies an estimation (1) or a delivery challan (2) into the new invoice.
    void loadSource(int kind);
    // Ctrl+Alt+C and Ctrl+Alt+V: the invoice to and from the voucher clipboard.
    void CopyVoucher();
    void PasteVoucher();

    // NewLedgerHandBack
    void newLedgerStored(const QString& code, const QString& name) override;
    void afterNewLedger() override;

private:
    void buildControls();
    void fail(const std::exception& e);
    void fillHeaderLists();
    Money value(int row, int col) const;
    OlderInvoiceFigures::Line lineAt(int row) const;
    void writeLineFigures(int row, const LineTaxes::PercentTaxes& t, bool writesDiscount);
    void nextAfterQuantity(bool fromFree);
    void nextRowOrNew();
    void selectProduct(const QString& code);
    void fillBatchList(const QString& productCode);
    void selectUnit();
    void commitProductEditor(int col);
    void placeProductEditor(int col);
    // Adjustments and payments.
    void adjEnterCell();
    void adjLeaveCell();
    void adjNewRow();
    void adjShowCross();
    void payEnterCell();
    void payLeaveCell();
    void payNewRow();
    OlderInvoiceFigures::PayRow payRowAt(int row) const;
    void cmdNewParty_Click();
    QString partyCode() const;

    // the frame's hooks
    bool opensWindow() override;
    bool prepareWindow() override;
    void widthsLoaded() override;
    QList<FlexGrid*> grids() const override;
    QDate showVoucher(const SalesSave::Stored& v) override;
    void clearEntries() override;
    void lockEntry() override;
    void unlockEntry() override;
    void afterShown() override;
    void gridEnterCell() override;
    void gridLeaveCell() override;
    QList<QWidget*> gridEditors() const override;
    void hideEditors() override;
    void totalsChanged() override;
    bool windowKey(int& keyCode, int shift) override;
    QString unsavedHeader() const override;
    bool headerReady() override;
    bool readLines(QList<int>& unsaved) override;
    bool voucherChecks() override;
    bool budgetAllows() override;
    Outcome saveVoucher(bool isNew, int* saved) override;
    void afterCommit() override;
    Outcome removeStored(int number) override { return removeRecalled(store_, number, recalled_); }

    // header
    BCombo* bcDepot = nullptr;
    BCombo* bcPartyAcc = nullptr;
    QPushButton* cmdNewParty = nullptr;
    BCombo* bcArea = nullptr;
    BCombo* bcSalesMan = nullptr;
    BCombo* bcCompany = nullptr;
    QComboBox* cboDoctor = nullptr;
    NumericText* txtRegNo = nullptr;
    NumericText* txtRegYear = nullptr;
    NumericText* txtDueDays = nullptr;
    QLineEdit* txtDCNo = nullptr;
    QLineEdit* txtEstNo = nullptr;
    QLineEdit* txtPatName = nullptr;
    QLineEdit* txtRmk = nullptr;
    QLabel* lblCancel = nullptr;
    QTabWidget* stSales = nullptr;
    // product editors
    BCombo* bcBatch = nullptr;
    BCombo* bcpacking = nullptr;
    BCombo* bcSalesRate = nullptr;
    SuperTextbox* TxtFree = nullptr;
    NumericText* TxtRate = nullptr;
    NumericText* ncDisc = nullptr;
    QLabel* lblStockQty = nullptr;
    // adjustments
    FlexGrid* flxadjust = nullptr;
    QComboBox* cboaddless = nullptr;
    BCombo* bcAdjAccount = nullptr;
    NumericText* txtAmt = nullptr;
    // payments
    FlexGrid* flxPay = nullptr;
    BCombo* bcPayMode = nullptr;
    QLineEdit* txtCCNo = nullptr;
    BCombo* bcCCType = nullptr;
    BCombo* bcBank = nullptr;
    QLineEdit* dtpExpDate = nullptr;
    QLineEdit* txtVerfn = nullptr;
    NumericText* ncPayAmt = nullptr;
    // totals
    QLabel* LblTotalQty = nullptr;
    QLabel* lblDiscThroughCompany = nullptr;
    QLabel* lblCompanyContribution = nullptr;
    QLabel* lbltaxable = nullptr;
    QLabel* lblNonTaxable = nullptr;
    QLabel* lblSt = nullptr;
    QLabel* lblAst = nullptr;
    QLabel* lblVat = nullptr;
    QLabel* lblAdjustTot = nullptr;
    QLabel* lblAdjTotal = nullptr;
    QLabel* lblRtnAmt = nullptr;
    QLabel* lblGrandTotAmt = nullptr;
    QLabel* LblNetTotal = nullptr;
    QLabel* RlblNetTotal = nullptr;
    NumericText* txtRtnNo = nullptr;
    NumericText* txtCashDisc = nullptr;
    NumericText* txtCDiscPer = nullptr;

    QList<OlderInvoiceStore::Party> parties_;
    QStringList doctorCodes_;          // arrDoctCodes: the code of each cboDoctor entry
    QString strSalesAcc, strSalesAccName;
    QString strRefNo = QStringLiteral("0");
    Money dblItemDisc;                 // the complete lines' discount amounts
    Money dblSavedAmount;
    QString strOldParty;
    qint16 intDepotCode = 0;
    bool blnCodeFound = false;
    bool blnGotoLastQty = false;
    bool blnAllocating = false;
    bool blnMerging = false;  // moving between the merged rows runs cell leaving again
    bool blnSkipCellEvent = false;
    bool loadedOk_ = false;
    SalesDocument doc_;                // the invoice read for the save
    clsGridView adjView_, payView_;
};
