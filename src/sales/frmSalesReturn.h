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
//
// The window is registered as "frmSalesReturn", opened by no command, and
// acts under the sales return's menu 23. Its master keeps the currency
// converter's code and rate as the older invoice's does. What it does
// differently from the other older forms is its OlderSalesConfig (set in its
// constructor, each field explained there) and the hooks below; the grid,
// its editors, the stock label, the merging of repeated lines, the recall and
// the clipboard are the frame's.
//
// Rules a caller keeps:
// - While a sales invoice is named in txtRefNo, only a line's quantity and
//   free quantity take entries, and Left and Right in them refuse the moves
//   to the cells it fixes.
// - The return has no sales-rate cell: its lines keep the pack's rate in
//   `SalesRate`.
// - A cash discount the document came with stays beside line discounts:
//   while a line carries one the cash-discount boxes only refuse typing.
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
    // Copies the sales invoice named in txtRefNo into the new return (Enter
    // copies afresh each time; leaving the box copies unless that number was
    // copied and not typed again since), whichever window saved it: its
    // header, its lines as stored and standing as stored, its add/less rows,
    // and its bill discount (`billDiscount`: an older invoice's cash
    // discount, the sales window's additional discount; the sales window's
    // line discounts stay on the lines) in the cash-discount box. A second
    // return of one invoice is warned about; nothing is capped.
    void loadInvoice(bool afresh);
    // The voucher clipboard: the return on screen copied (Ctrl+Alt+C), and
    // pasted into a new return or one under edit (Ctrl+Alt+V). A failed paste
    // still unlocks the grids and ends the paste.
    void sbCopyVoucher();
    void sbPasteVoucher();
    // Brings the saved or cancelled return's products and ledgers up to date
    // in the look-up lists, once its transaction has committed.
    void sbRefreshProducts(const QStringList& codes);
    void sbRefreshLedgers(const QStringList& codes);
    // The header's groups stacked, 375 twips apart, so that a field hidden by
    // a setting leaves no gap. The header (doctor, area, working company,
    // registration, the invoice returned against, a patient only for a cash
    // ledger) stands on the frame's header routines, with no new-party button
    // and no due days; the party's drug licences, the balance of the ledger
    // being picked on the product page and the currency converter for the
    // grand total beside it.
    void sbArrangeHeader();
    // Whether a product row holds a line: its mark is anything but "x".
    // Stepping away from a new return so filled asks "This will lose the
    // current entries?" first; one holding only unfinished rows goes unasked.
    bool IsVoucherFilled() const;

private:
    void buildControls();
    void fail(const std::exception& e);
    void fillLists();
    // A stored return or invoice shown: its header, lines, adjustments and totals.
    static int storedCodeIndex(const BCombo* list, const QString& code);
    void fillDocument(const SalesSave::Stored& v);
    // The complete rows the save takes, in grid order; the expired ones among them.
    QList<int> savedRows() const;
    QList<int> expiredRows() const;
    // The ledgers a save or cancel of the return on screen touches.
    QStringList ledgerCodes() const;
    // The cash discount: the amount checked and the percent worked from it;
    // a percent typed checked and the amount worked from it (only from a
    // percent typed, never from the rounded percent the box shows). False:
    // refused.
    bool cashDiscountChecked();
    bool cashPercentChecked();
    // While a sales invoice is named its lines keep all but their quantities.
    bool fromInvoice() const;
    // The code cell left: the editor's text (or the code its typing found)
    // settled as the row's product; a code the product list does not know
    // empties the code and name. False: the row's procedures do not run.
    bool leaveCodeCell();
    // The row's product from the editor's final text: a bar code when it
    // starts with "0" (its batch, unit, rate and a quantity of 1 too), else a
    // product's code. The code editor TxtCode is the window's own, on the
    // voucher entry frame's typed-code pieces (`takeTypedProduct`,
    // `takeBarcodeBatch`, `takeTypedCode`): every key let go looks the text
    // up as a product's code, else as a batch's bar code, and fills or
    // empties the row; Enter after a bar code goes on to the next row; Up and
    // Down move to another row without taking the text.
    void SelectProdName();
    int nextLineColumn(int from) const;
    // Left and Right go back to the previous entry column (GiveLastEntryCol)
    // at the start of a text and on along the line at its end (anywhere with
    // Shift).
    void wireLineMoves();
    // The batch and discount editors written back on leaving their cells. A
    // batch typed that the batch list lacks is emptied, the row worked again
    // from the batch it held; a batch not found empties the expiry, unit and
    // rate type and zeroes the rate (ProductColumns::zeroedWithoutBatch).
    // The discount ncDisc caps as characters are typed (a percent below 100,
    // an amount within the line's amount) and empties the cash-discount boxes
    // at every key; leaving it works the amount out from a percent with the
    // frame's line arithmetic (on the MRP: of every unit, with the VAT on the
    // MRP and the tax on the rate) and takes a typed amount only on a line
    // without one.
    void leaveUnlistedBatch();
    void takeDiscount(int col);

    // the older sales windows' hooks
    OlderInvoiceStore& lookups() override { return lines_; }
    void lineDiscountsTotalled(Money total) override;
    // The stock label: its text in the line's unit at the company's decimals
    // (base units as they stand without a unit); hidden for a batch without
    // movements.
    QString stockText(Quantity stock, int unitBase) const override;
    void stockShown(bool hasMovements) override;
    void copyHeader(VoucherClipboard::Row& header) const override;
    void pasteHeader(const VoucherClipboard::Row& header) override;
    QString transType() const override { return OlderReturnStore::kTransType; }

    // the frame's hooks
    bool opensWindow() override;
    QString accountSetting() override;
    QDate showVoucher(const SalesSave::Stored& v) override;
    void clearEntries() override;
    void lockEntry() override;
    void unlockEntry() override;
    void gridEnterCell() override;
    void gridLeaveCell() override;
    bool headerReady() override;
    // The save's checks, in this order: a grand total below nothing; the
    // credit limit (`partyAllowsSave` on what the return changes of what the
    // party owes: a new return lowers it, a re-save for the same party asks
    // only on its difference); no future date; last the fine for expired
    // lines (lastQuestions). A Yes to the fine saves nothing and leaves the
    // first expired row's discount current, and the next save does not ask
    // again. A cash discount past the net total is refused when its box is
    // left and by the save (BillBounds), so the return account's debit (the
    // grand total less the add/less total) is never below nothing.
    bool voucherChecks() override;
    bool lastQuestions() override;
    Outcome saveVoucher(bool isNew, int* saved) override;
    // The ledger and product look-ups refreshed after a save or cancel.
    void afterCommit() override;
    void pasteKeyed() override { sbPasteVoucher(); }
    Outcome removeStored(int number) override;
    bool mayDelete(int number) override;
    // Down in the number box steps only from a number above 1
    // (StepFloor::AboveOne: from an empty number or 0 to the next new return).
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
