#pragma once

#include "core/ui/VoucherEntryWindow.h"
#include "sales/OlderInvoiceFigures.h"
#include "sales/OlderInvoiceStore.h"
#include "sales/OlderReturnStore.h"
#include "sales/SalesDocument.h"

class BCombo;
class CurrencyCvtr;
class HeaderStacker;
class NumericText;
class QComboBox;
class QLabel;
class QLineEdit;
class QTabWidget;
class SuperTextbox;

// The older sales return: an "SR" return entered by hand or copied from the
// sales invoice named in txtRefNo, saved, recalled, edited and cancelled
// through SalesSave in the older return's ledger plan (OlderReturnStore).
// Expired lines ask about a fine before the save; with gBlnRaiseDm4Sr their
// goods are written off again on the return's damage voucher.
//
// Product grid flxProduct, 24 columns: 0 mark ("x" while incomplete), 1 SlNo,
// 2 Code, 3 Product Name, 4 Manufacturer, 5 Batch, 6 Expiry, 7 Packing, 8 Qty,
// 9 Free, 10 Multi Rate, 11 Rate, 12 Disc.%, 13 Disc. Amt, 14 GST/CST%, 15 AST %,
// 16 VAT %, 17 Amount, 18 cf, 19 the pack's rate, 20 MRP, 21 to 23 the GST/CST,
// AST and VAT amounts. Adjustments flxadjust: 2 Add/Less, 3 Account, 4 Amount.
//
// The line arithmetic is the older invoice's (OlderInvoiceFigures), the
// batch reads its store's (OlderInvoiceStore::batch).
class frmSalesReturn : public StoredVoucherWindow<OlderReturnStore, SalesSave::Stored> {
    Q_OBJECT
public:
    explicit frmSalesReturn(QWidget* parent = nullptr);

    enum Col {
        kMark = 0, kSlNo, kCode, kName, kMfr, kBatch, kExpiry, kPacking, kQty, kFree, kMulti, kRate, kDiscPer,
        kDiscAmt, kTax, kAst, kVat, kAmount, kCf, kPackRate, kMrp, kTaxAmt, kAstAmt, kVatAmt, kProductCols
    };
    enum AdjCol { aMark = 0, aSlNo, aKind, aAccount, aAmount, kAdjCols };

    // The return as the save takes it: the header, the complete lines (an
    // expired one marked damaged while gBlnRaiseDm4Sr is on), the complete
    // adjustment rows, the totals as the labels show them.
    SalesDocument document() const;

    void Calc_Amt() override;
    void ProdShowCross() override;
    void Calc_AdjustAmt();
    void Calc_GrandTot();
    // Copies the sales invoice named in txtRefNo into the new return.
    void loadInvoice();
    // The voucher clipboard: the return on screen copied (Ctrl+Alt+C), and
    // pasted into a new return (Ctrl+Alt+V).
    void sbCopyVoucher();
    void sbPasteVoucher();
    // Brings the saved or cancelled return's products and ledgers up to date
    // in the look-up lists, once its transaction has committed.
    void sbRefreshProducts(const QStringList& codes);
    void sbRefreshLedgers(const QStringList& codes);
    // The header's groups stacked so that a field hidden by a setting leaves no gap.
    void sbArrangeHeader();

private:
    void buildControls();
    void fail(const std::exception& e);
    void fillHeaderLists();
    Money value(int row, int col) const;
    OlderInvoiceFigures::Line lineAt(int row) const;
    void selectProduct(const QString& code);
    void fillBatchDetails(const QString& productCode, const QString& batchCode);
    void placeProductEditor(int col);
    void commitProductEditor(int col);
    void nextRowOrNew();
    void fillLines(const QList<SalesSave::StoredLine>& lines);
    void fillAdjustments(const QList<SalesSave::StoredAdjustment>& adjustments);
    // A stored return or invoice shown: its header, lines, adjustments and totals.
    void fillDocument(const SalesSave::Stored& v);
    void adjEnterCell();
    void adjLeaveCell();
    void adjNewRow();
    QString partyCode() const;
    // The expired complete rows on the voucher date, in grid order.
    QList<int> expiredRows() const;
    // The ledgers a save or cancel of the return on screen touches.
    QStringList ledgerCodes() const;
    // The cash discount: the amount checked and the percent worked from it;
    // the percent checked and the amount worked from it. False: refused.
    bool cashDiscountChecked();
    bool cashPercentChecked();
    void grandTotalShown();

    // the frame's hooks
    bool opensWindow() override;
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
    QString unsavedHeader() const override;
    bool headerReady() override;
    bool readLines(QList<int>& unsaved) override;
    bool voucherChecks() override;
    bool budgetAllows() override;
    Outcome saveVoucher(bool isNew, int* saved) override;
    void afterCommit() override;
    bool windowKey(int& keyCode, int shift) override;
    Outcome removeStored(int number) override;

    BCombo* bcDepot = nullptr;
    BCombo* bcPartyAcc = nullptr;
    BCombo* bcSalesMan = nullptr;
    BCombo* bcArea = nullptr;
    BCombo* bcDoctor = nullptr;
    BCombo* bcCompany = nullptr;
    NumericText* txtRegNo = nullptr;
    NumericText* txtRegYear = nullptr;
    CurrencyCvtr* currencyCvtr = nullptr;
    NumericText* txtRefNo = nullptr;
    QLineEdit* txtPatName = nullptr;
    QLineEdit* txtRmk = nullptr;
    QLabel* lblCancel = nullptr;
    QTabWidget* stSales = nullptr;
    BCombo* bcBatch = nullptr;
    SuperTextbox* TxtFree = nullptr;
    NumericText* TxtRate = nullptr;
    NumericText* ncDisc = nullptr;
    FlexGrid* flxadjust = nullptr;
    QComboBox* cboaddless = nullptr;
    BCombo* bcAdjAccount = nullptr;
    NumericText* txtAmt = nullptr;
    QLabel* lbltaxable = nullptr;
    QLabel* lblNonTaxable = nullptr;
    QLabel* lblSt = nullptr;
    QLabel* lblAst = nullptr;
    QLabel* lblVat = nullptr;
    QLabel* lblAdjustTot = nullptr;
    QLabel* lblGrandTotAmt = nullptr;
    NumericText* txtCashDisc = nullptr;
    NumericText* txtCDiscPer = nullptr;
    HeaderStacker* header_ = nullptr;

    OlderInvoiceStore lines_;          // the batch reads the older invoice shares
    QString strSalesReturnAcc, strSalesReturnName;
    qint16 intDepotCode = 0;
    bool blnAskExpiryFine = true;
    bool blnProdFound = false;
    bool blnPasting = false;
    Money dblProdDisc;                 // the complete lines' discount amounts
    Money dblLoadedTotal;              // the grand total of the return or invoice last shown
    QString strLoadedParty;            // ... and its party
    SalesDocument doc_;                // the return read for the save
    clsGridView adjView_;
};
