#pragma once

#include "sales/OlderInvoiceStore.h"
#include "sales/OlderSalesWindow.h"

class BCombo;
class NumericText;
class QComboBox;
class QLabel;
class QLineEdit;

// The older sales invoice: an "SI" invoice entered in three grids, saved,
// recalled and cancelled through SalesSave in the older invoice's own ledger
// plan (the net to the sales account, an insurance company's contribution,
// the party the rest).
//
// The product and add/less grids are the frame's (OlderSalesWindow::Col,
// AdjCol). Payments flxPay: 2 mode, 3 card or cheque number (a card's last
// four digits), 4 card type, 5 bank or cash, 6 date, 7 authentication, 8
// amount, 9 to 11 the codes of mode, card type and account.
//
// The states, the number box, the buttons and their rights (acting under
// Transactions > Sales > Invoice, however it is opened) are the voucher
// entry frame's (VoucherEntryWindow); the product and add/less grids, their
// editors, the line arithmetic (OlderInvoiceFigures) and the clipboard the
// older sales windows' (OlderSalesWindow); what it reads and saves
// OlderInvoiceStore. Its own: the payments grid, the return set-off, the
// estimation or challan copied in, a quantity spread over batches.
//
// The older sales invoice (`sales/frmSalesInvoice`, registered as "frmSalesInvoice", opened by no command)
// is an "SI" invoice on the voucher entry frame with three grids (products, add/less, payments).
//
// The older sales windows (`sales/frmSalesInvoice`, `sales/frmSalesEstimation`, `sales/frmSalesReturn`)
// stand on a second layer over the frame, `sales/OlderSalesWindow`: they are `StoredVoucherWindow<Store,
// SalesSave::Stored, OlderSalesWindow>` (the third parameter names the frame a family of windows shares).
class frmSalesInvoice : public StoredVoucherWindow<OlderInvoiceStore, SalesSave::Stored, OlderSalesWindow> {
    Q_OBJECT
public:
    explicit frmSalesInvoice(QWidget* parent = nullptr);

    static constexpr int kMenuId = 22;  // Transactions > Sales > Invoice
    // An invoice drawn from a challan (its number in `txtDCNo`) locks its
    // grids as soon as a product cell is entered: its save moves no stock, so
    // its lines stay the challan's. For the same reason Ctrl+Alt+V pastes
    // nothing into it (new or under edit), saying why in this text.
    static QString challanPasteText(const QString& challan);

    enum PayCol { pMark = 0, pSlNo, pMode, pNumber, pType, pBank, pDate, pVerify, pAmount, pModeCode, pTypeCode,
                  pBankCode, pReceipt, kPayCols };

    // The invoice as the save takes it: the header, the complete lines, the
    // complete adjustment and payment rows, the totals as the labels show them.
    SalesDocument document() const;

    void Calc_GrandTot() override;
    // Checks a quantity against its batch's stock and, on Yes, spreads it
    // over the product's other batches.
    void CheckBatchStock(const QString& productCode, const QString& batchCode, qint16 depot, Quantity qty);
    bool IsLineLocked(const QString&, const QString&) const { return false; }
    void PayShowCross();
    void FillPayLedgers(const QString& mode);
    void SelectDefaultCash();
    // The default bank of the settings chosen in the bank list, its name into
    // the current payment row.
    void SetBankAcc();
    // The payment grid's rows: the current one taken out (the only one emptied
    // instead), the rows numbered again and the cell that took its place
    // entered; the serial numbers.
    void PayDeleteRow();
    void PaySlNoRow();
    Money GetPaidTotal() const;
    // Sets off a sales return by its number.
    void showReturn();
    // Copies an estimation (1) or a delivery challan (2) into the new invoice.
    void loadSource(int kind);

private:
    void buildControls();
    void fillLists();
    // The negative-stock question of the save (with the setting on): the
    // complete lines short of stock asked about, or the save refused.
    bool stockAllows();
    // Payments.
    void payEnterCell();
    void payLeaveCell();
    // Save takes what the open payment editor holds too.
    void leaveEditedCell() override;
    void payNewRow();
    // The payment editors' keys.
    void payKeyDown(QWidget* editor, int& keyCode, int shift);
    // The mode chosen with Enter or Right (`clearsRow`; Shift+Right: a new mode
    // keeps the row's details): the account the mode proposes, and on along the row.
    void payModeChosen(bool clearsRow);
    // The current row's details emptied, its amount kept.
    void PayClearRow();
    // The bank list's only account into the current row; none for another count.
    void takeOnlyAccount();
    void hidePayEditors();
    OlderInvoiceFigures::PayRow payRowAt(int row) const;

    // the older sales windows' hooks
    OlderInvoiceStore& lookups() override { return store_; }
    void takeQuantity(Quantity qty) override;
    void lineDiscountsTotalled(Money total) override;
    void copyHeader(VoucherClipboard::Row& header) const override;
    void pasteHeader(const VoucherClipboard::Row& header) override;
    // An invoice drawn from a delivery challan stays one: nothing is pasted
    // over its lines, which the challan moved the stock of.
    void pasteKeyed() override;
    QString transType() const override { return OlderInvoiceStore::kTransType; }
    // The print's round-off: the rounded net less the net after the return set-off.
    OlderFormPrintTotals printTotals() const override;

    // The payment amount has the amounts' limit too.
    QList<TextBoxControl*> limitedEditors() const override;

    // the frame's hooks
    bool opensWindow() override;
    void widthsLoaded() override;
    QList<FlexGrid*> grids() const override { return {flxProduct, flxadjust, flxPay}; }
    QDate showVoucher(const SalesSave::Stored& v) override;
    void clearEntries() override;
    // An invoice drawn from a delivery challan takes no entries in its grids:
    // entering a product cell locks them (its save moves no stock).
    void gridEnterCell() override;
    void lockEntry() override;
    void unlockEntry() override;
    void hideEditors() override;
    // The party, then its credit limit on what the invoice leaves unpaid.
    bool headerReady() override;
    bool voucherChecks() override;
    bool budgetAllows() override;
    Outcome saveVoucher(bool isNew, int* saved) override;
    void afterCommit() override;
    // The next invoice begins at its date.
    void afterSaved() override;
    Outcome removeStored(int number) override { return removeRecalled(store_, number, recalled_); }

    // header
    QComboBox* cboDoctor = nullptr;
    QLineEdit* txtDCNo = nullptr;
    QLineEdit* txtEstNo = nullptr;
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
    QLabel* lblRtnAmt = nullptr;
    QLabel* RlblNetTotal = nullptr;
    NumericText* txtRtnNo = nullptr;

    QStringList doctorCodes_;          // arrDoctCodes: the code of each cboDoctor entry
    QString strSalesAcc, strSalesAccName;
    QString strRefNo = QStringLiteral("0");
    Money dblItemDisc;                 // the complete lines' discount amounts
    // The shown invoice, saved by the sales window, keeps its bill discount
    // beside its lines' discounts: the line discounts leave the box as it is.
    bool billDiscountKept_ = false;
    Money dblSavedAmount;
    QString strOldParty;
    bool blnGotoLastQty = false;
    bool blnAllocating = false;
    bool loadedOk_ = false;
    clsGridView payView_;
};
