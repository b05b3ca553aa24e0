#pragma once

#include "sales/OlderInvoiceStore.h"
#include "sales/OlderSalesWindow.h"

class BCombo;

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
// Sales > Estimation) are the voucher entry frame's; the grids, their editors,
// the line arithmetic (OlderInvoiceFigures) and the clipboard the older sales
// windows' (OlderSalesWindow). A line counts by its shown amount, the net
// total is rounded halves to even, the company's discount read once per
// product while one company stays chosen.
class frmSalesEstimation : public StoredVoucherWindow<OlderInvoiceStore, SalesSave::Stored, OlderSalesWindow> {
    Q_OBJECT
public:
    explicit frmSalesEstimation(QWidget* parent = nullptr);

    static constexpr int kMenuId = 134;  // Transactions > Sales > Estimation

    // The drill-down's call: shows the estimation whose number stands in txtBillNo.
    Q_INVOKABLE void ShowRecord(bool);
    using VoucherEntryWindow::ShowRecord;

    // The estimation as the save takes it: the header, the complete lines and
    // adjustment rows, the totals as the labels show them.
    SalesDocument document() const;

    void Calc_GrandTot() override;

private:
    void buildControls();
    void fillLists();

    // the older sales windows' hooks
    OlderInvoiceStore& lookups() override { return store_; }
    OlderInvoiceStore::Insurance companyTerms(const QString& productCode, const QString& company) override;
    void copyHeader(VoucherClipboard::Row& header) const override;
    void pasteHeader(const VoucherClipboard::Row& header) override;
    QString transType() const override { return OlderInvoiceStore::kEstimationType; }

    // the frame's hooks
    bool opensWindow() override;
    void widthsLoaded() override;
    QDate showVoucher(const SalesSave::Stored& v) override;
    void clearEntries() override;
    void lockEntry() override;
    void unlockEntry() override;
    bool headerReady() override;
    bool voucherChecks() override;
    Outcome saveVoucher(bool isNew, int* saved) override;
    Outcome removeStored(int number) override { return removeRecalled(store_, number, recalled_); }

    QString strSalesAccCode, strSalesAccName;
};
