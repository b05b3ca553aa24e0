#pragma once

#include "sales/OlderReturnStore.h"
#include "sales/OlderSalesWindow.h"

class QLabel;

// The older sales return: an "SR" return entered by hand or copied from the
// sales invoice named in txtRefNo, saved, recalled, edited and cancelled
// through SalesSave in the older return's ledger plan (OlderReturnStore).
// Expired lines ask about a fine before the save; with gBlnRaiseDm4Sr their
// goods are written off again on the return's damage voucher.
//
// Product grid flxProduct, 26 columns: 0 mark ("x" while incomplete), 1 SlNo,
// 2 Code, 3 Product Name, 4 Manufacturer, 5 Batch, 6 Expiry, 7 Packing, 8 Qty,
// 9 Free, 10 Multi Rate, 11 Rate, 12 Disc.%, 13 Disc. Amt, 14 GST/CST%, 15 AST %,
// 16 VAT %, 17 Amount, 18 the base units of the line's unit, 19 the pack's rate,
// 20 MRP, 21 to 23 the GST/CST, AST and VAT amounts, 24 (never shown) marks
// a recalled line standing as stored, 25 (never shown) the free units in base
// units the free cell stands for. Adjustments flxadjust: 2 Add/Less,
// 3 Account, 4 Amount.
//
// The states, the number box, the buttons and their rights (Transactions >
// Sales > Return) are the voucher entry frame's; the grids, their editors
// (code, batch, unit, quantity, free, rate type, rate, discount), the line
// arithmetic (OlderInvoiceFigures) and the clipboard the older sales windows'
// (OlderSalesWindow). While a sales invoice is named, only a line's quantity
// and free quantity take entries.
class frmSalesReturn : public StoredVoucherWindow<OlderReturnStore, SalesSave::Stored, OlderSalesWindow> {
    Q_OBJECT
public:
    explicit frmSalesReturn(QWidget* parent = nullptr);

    enum Col {
        kMark = 0, kSlNo, kCode, kName, kMfr, kBatch, kExpiry, kPacking, kQty, kFree, kMulti, kRate, kDiscPer,
        kDiscAmt, kTax, kAst, kVat, kAmount, kCf, kPackRate, kMrp, kTaxAmt, kAstAmt, kVatAmt, kKept, kFreeBase,
        kProductCols
    };

    // The return as the save takes it: the header, the complete lines (an
    // expired one marked damaged while gBlnRaiseDm4Sr is on), the complete
    // adjustment rows, the totals as the labels show them.
    SalesDocument document() const;

    void Calc_GrandTot() override;
    // Copies the sales invoice named in txtRefNo into the new return; unless
    // `afresh`, not again once copied while its number was not typed again.
    void loadInvoice(bool afresh);
    // The voucher clipboard: the return on screen copied (Ctrl+Alt+C), and
    // pasted into a new return or one under edit (Ctrl+Alt+V).
    void sbCopyVoucher();
    void sbPasteVoucher();
    // Brings the saved or cancelled return's products and ledgers up to date
    // in the look-up lists, once its transaction has committed.
    void sbRefreshProducts(const QStringList& codes);
    void sbRefreshLedgers(const QStringList& codes);
    // The header's groups stacked so that a field hidden by a setting leaves no gap.
    void sbArrangeHeader();
    // Whether a product row holds a line: its mark is anything but "x".
    bool IsVoucherFilled() const;

private:
    void buildControls();
    void fail(const std::exception& e);
    void fillLists();
    // A stored return or invoice shown: its header, lines, adjustments and totals.
    void fillDocument(const SalesSave::Stored& v);
    // The complete rows the save takes, in grid order; the expired ones among them.
    QList<int> savedRows() const;
    QList<int> expiredRows() const;
    // The ledgers a save or cancel of the return on screen touches.
    QStringList ledgerCodes() const;
    // The cash discount: the amount checked and the percent worked from it;
    // a percent typed checked and the amount worked from it. False: refused.
    bool cashDiscountChecked();
    bool cashPercentChecked();
    // While a sales invoice is named its lines keep all but their quantities.
    bool fromInvoice() const;
    // The product name's cell entered: the product list when no code was found.
    void chooseProduct();
    // The code cell left: the editor's text (or the code its typing found)
    // settled as the row's product; a code the product list does not know
    // empties the code and name. False: the row's procedures do not run.
    bool leaveCodeCell();
    // The row's product from the editor's final text: a bar code when it
    // starts with "0" (its batch too), else a product's code.
    void SelectProdName();
    int nextLineColumn(int from) const;
    void wireLineMoves();
    // The batch and discount editors written back on leaving their cells.
    void leaveUnlistedBatch();
    void takeDiscount(int col);

    // the older sales windows' hooks
    OlderInvoiceStore& lookups() override { return lines_; }
    void lineDiscountsTotalled(Money total) override;
    QString stockText(Quantity stock, int unitBase) const override;
    void stockShown(bool hasMovements) override;
    void copyHeader(VoucherClipboard::Row& header) const override;
    void pasteHeader(const VoucherClipboard::Row& header) override;
    QString transType() const override { return OlderReturnStore::kTransType; }

    // the frame's hooks
    bool opensWindow() override;
    QDate showVoucher(const SalesSave::Stored& v) override;
    void clearEntries() override;
    void lockEntry() override;
    void unlockEntry() override;
    void gridEnterCell() override;
    void gridLeaveCell() override;
    bool headerReady() override;
    bool voucherChecks() override;
    bool lastQuestions() override;
    Outcome saveVoucher(bool isNew, int* saved) override;
    void afterCommit() override;
    void pasteKeyed() override { sbPasteVoucher(); }
    Outcome removeStored(int number) override;
    bool mayDelete(int number) override;
    bool mayStep() override;

    NumericText* txtRefNo = nullptr;
    QLabel* lblStock = nullptr;
    QLabel* lblProdDisc = nullptr;

    OlderInvoiceStore lines_;          // the batch, stock and party reads the older sales windows share
    QString strSalesReturnAcc, strSalesReturnName;
    bool blnAskExpiryFine = true;
    bool blnPasting = false;
    bool blnSkipProdSelect = false;    // SelectProdName filled the row: its next call only lowers this
    bool percentTyped_ = false;        // txtCDiscPer typed since the amount was last worked from it
    Money dblProdDisc;                 // the complete lines' discount amounts
    Money dblLoadedTotal;              // the grand total of the return last recalled
    QString strLoadedParty;            // ... and its party
};
