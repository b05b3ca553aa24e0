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
// The window `sales/frmSalesReturn` (registered as "frmSalesReturn", opened by no command, acting under
// the sales return's menu 23; its master keeps the currency converter's code and rate as the older
// invoice's does) is `StoredVoucherWindow<OlderReturnStore, SalesSave::Stored, OlderSalesWindow>`: its
// 26-column grid is given to the older sales frame as `ProductColumns`, and `OlderSalesConfig` says how it
// differs (the clipboard's add/less flag 1, a working company stored but never pricing the lines, every
// batch listed, expired or without stock; on the MRP a line takes off its discount as the cell shows it, a
// typed amount too, `mrpDiscount`; untaxed, a line with tax percents is not taxable,
// `taxableOnlyWhileTaxed`; an editor the grid scrolled away from its cell is taken on leaving the cell,
// the rate's excepted, `scrolledEditorTaken` through the frame's `gridScrolled` hook; a line's tax cells
// written once, as the line is worked, at the company's decimals, with no row-by-row pass after the
// totals, `taxCellsOnce`, the tax totals the sums of those cells as in every older form, so the footer and
// the print add up what the lines store; an empty code zeroes the rate and a line worked to nothing shows
// its amount, marked and never complete, `nilFiguresShown`). So the grid, its editors (batch, unit
// `bcpacking`, quantity, free, rate type `bcSalesRate`, rate, discount), the stock label (hidden for a
// batch without movements, through the frame's `stockShown` hook; its text in the line's unit to the
// company's decimals, base units as they stand without a unit, through `stockText`), the merging of lines
// of one product, batch and packing (`DenyDuplicate`), the recall, the document's lines and the clipboard
// are the frame's. The code editor `TxtCode` is the window's own, on the voucher entry frame's typed-code
// pieces (`takeTypedProduct`, `takeBarcodeBatch`, `takeTypedCode`, `strPCode`, `blnArrowMove`): every key
// let go looks the text up as a product code, else as a batch's bar code, and fills or empties the row;
// leaving the cell settles the product (`SelectProdName`: a text starting with "0" is a bar code and
// brings its batch, unit, rate and a quantity of 1), and a code the product list does not know empties the
// code and name; Enter after a bar code goes on to the next row; Up and Down move to another row without
// taking the text. The window keeps its header (doctor, area, working company, registration, the invoice
// returned against, patient only for a cash ledger) on the frame's header routines (no new-party button,
// no due days; the party's drug licences and the balance of the ledger being picked on the product page,
// the currency converter for the grand total), stacked at 375 twips; the cash discount as amount and
// percent (an amount past the net total is refused when its box is left and by the save, `BillBounds`,
// so the return account's debit, the grand total less the add/less total, is never below nothing; the
// percent box works the amount out only from a percent
// typed, never from the rounded percent it shows); the save's checks in this order: a grand total below
// nothing, the credit limit (`partyAllowsSave` on what the return changes of what the party owes: a new
// return lowers it, a re-save of the same party asks only on its difference), no future date, and last the
// fine for expired lines (`lastQuestions`); the ledger and product look-ups refreshed after a save or
// cancel. Down in the number box steps only from a number above 1 (`StepFloor::AboveOne`: from an empty
// number or 0 to the next new return), and stepping away from a new return holding a line
// (`IsVoucherFilled`: a row whose mark is not "x") asks "This will lose the current entries?" first; one
// holding only unfinished rows goes unasked. A number typed in `txtRefNo` copies that invoice's header,
// lines and add/less rows on Enter, afresh each time, and on leaving the box unless that number was copied
// and not typed again since (a second return of one invoice is warned about, nothing capped), whichever
// window saved it: its lines as stored and standing as stored (see the frame below), its bill discount
// (`billDiscount`: an older invoice's cash discount, the sales window's additional discount; the sales
// window's line discounts stay on the lines) in the cash-discount box; while an invoice is named only the
// lines' quantities take entries, and Left and Right in them refuse the moves to the cells it fixes. A
// cash discount the document came with stays beside line discounts: while a line carries one the
// cash-discount boxes only refuse typing. The return has no sales-rate cell: its lines keep the pack's
// rate in `SalesRate`. The return's own editor rules, over the frame's: the discount `ncDisc` caps as
// characters are typed (a percent below 100, an amount within the line's amount) and empties the
// cash-discount boxes at every key; leaving it works the amount out from a percent with the frame's line
// arithmetic (on the MRP: of every unit, with the VAT on the MRP and the tax on the rate) and takes a
// typed amount only on a line without one. A batch typed that the batch list lacks is emptied (the row
// worked again from the batch it held); a batch not found empties the expiry, unit and rate type and
// zeroes the rate (`ProductColumns::zeroedWithoutBatch`); entering the unit's cell prices the row from its
// batch afresh. Left and Right go back to the previous entry column (`GiveLastEntryCol`) at the start of a
// text and on along the line at its end (anywhere with Shift). A Yes to the fine question saves nothing
// and leaves the first expired row's discount current, and the next save does not ask again. Ctrl+Alt+C
// and Ctrl+Alt+V copy the return to the voucher clipboard and paste it into a new return or one under
// edit; a failed paste still unlocks the grids and ends the paste.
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
