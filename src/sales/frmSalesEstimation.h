#pragma once

#include "core/hooks/NewLedgerHandBack.h"
#include "core/ui/VoucherEntryWindow.h"
#include "sales/EstimationStore.h"
#include "sales/OlderInvoiceFigures.h"
#include "sales/SalesDocument.h"

class BCombo;
class NumericText;
class QComboBox;
class QLabel;
class QLineEdit;
class QTabWidget;
class SuperTextbox;

// The older sales estimation window: a "PS" estimation priced in two grids,
// saved, recalled, cancelled and printed through SalesSave in the estimation's
// own plan (no stock; ledger lines that no balance counts). No menu opens it:
// the report viewer's drill-down shows it and calls ShowRecord.
//
// Product grid flxProduct, 30 columns: 0 mark ("x" while incomplete), 1 SlNo,
// 2 Code, 3 Product Name, 4 Manufacturer, 5 Batch, 6 Expiry, 7 Packing, 8 Qty,
// 9 Free, 10 Multi Rate, 11 Rate, 12 Disc.%, 13 Disc. Amt, 14 GST/AST%, 15 AST%,
// 16 VAT%, 17 Amount, 18 cf, 19 the pack's rate, 22 the batch's sales rate,
// 23 MRP, 24 PTR, 25 the company's contribution %, 26 its discount %, 27 to 29
// the GST/CST, AST and VAT amounts. Adjustments flxadjust: 2 Add/Less,
// 3 Account, 4 Amount.
//
// The states, the number box, the buttons and their rights (Transactions >
// Sales > Estimation) are the frame's; the line arithmetic is the older
// invoice's (OlderInvoiceFigures), the net total rounded halves to even.
class frmSalesEstimation : public StoredVoucherWindow<EstimationStore, SalesSave::Stored>, public NewLedgerHandBack {
    Q_OBJECT
public:
    explicit frmSalesEstimation(QWidget* parent = nullptr);

    static constexpr int kMenuId = 134;  // Transactions > Sales > Estimation

    enum Col {
        kMark = 0, kSlNo, kCode, kName, kMfr, kBatch, kExpiry, kPacking, kQty, kFree, kMulti, kRate, kDiscPer,
        kDiscAmt, kTax, kAst, kVat, kAmount, kCf, kPackRate, k20, k21, kSalesRate, kMrp, kPtr, kContrib, kInsDisc,
        kTaxAmt, kAstAmt, kVatAmt, kProductCols
    };
    enum AdjCol { aMark = 0, aSlNo, aKind, aAccount, aAmount, kAdjCols };

    // The drill-down's call: shows the estimation whose number stands in txtBillNo.
    Q_INVOKABLE void ShowRecord(bool);
    using VoucherEntryWindow::ShowRecord;

    // The estimation as the save takes it: the header, the complete lines and
    // adjustment rows, the totals as the labels show them.
    SalesDocument document() const;

    void Calc_Amt() override;
    void ProdShowCross() override;
    void Calc_TotQty();
    void calc_Rowwise_Tax();
    void calc_taxes();
    void Calc_GrandTot();
    void Calc_AdjustAmt();
    void ApplyCompanyDiscount();
    // Lines of the same product and batch, both with a quantity, become the
    // first of them: its quantity and free quantity the sums, the other left
    // blank and marked.
    void DenyDuplicate();
    void mergeRows(int first, int second);
    void FillBatchDetails(const QString& productCode, const QString& batchCode);
    // Ctrl+Alt+C copies the estimation to the voucher clipboard; Ctrl+Alt+V
    // fills a new (or edited) one from it, every line worked out again.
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
    void adjEnterCell();
    void adjLeaveCell();
    void adjNewRow();
    void adjShowCross();
    void cmdNewParty_Click();
    QString partyCode() const;
    void partyChosen();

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
    bool windowKey(int& keyCode, int shift) override;
    void gridEnterCell() override;
    void gridLeaveCell() override;
    QList<QWidget*> gridEditors() const override;
    void hideEditors() override;
    void totalsChanged() override;
    QString unsavedHeader() const override;
    bool headerReady() override;
    bool readLines(QList<int>& unsaved) override;
    bool voucherChecks() override;
    Outcome saveVoucher(bool isNew, int* saved) override;
    Outcome removeStored(int number) override { return removeRecalled(store_, number, recalled_); }

    // header
    BCombo* bcDepot = nullptr;
    BCombo* bcPartyAcc = nullptr;
    QPushButton* cmdNewParty = nullptr;
    BCombo* bcArea = nullptr;
    BCombo* bcSalesMan = nullptr;
    BCombo* bcCompany = nullptr;
    BCombo* bcDoctor = nullptr;
    NumericText* txtRegNo = nullptr;
    NumericText* txtRegYear = nullptr;
    NumericText* txtDueDays = nullptr;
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
    QLabel* lblGrandTotAmt = nullptr;
    QLabel* LblNetTotal = nullptr;
    NumericText* txtCashDisc = nullptr;
    NumericText* txtCDiscPer = nullptr;

    QList<OlderInvoiceStore::Party> parties_;
    QString strSalesAccCode, strSalesAccName;
    qint16 intDepotCode = 0;
    bool blnCodeFound = false;
    bool blnSkipCellEvent = false;
    SalesDocument doc_;  // the estimation read for the save
    clsGridView adjView_;
};
