#pragma once

#include "sales/OlderInvoiceStore.h"
#include "sales/OlderSalesWindow.h"

class BCombo;

// The older sales estimation window ("PS"). SalesSave saves, recalls,
// cancels and prints its estimations in the estimation's own plan, which
// moves no stock and posts ledger lines that no balance counts; no menu opens
// it, the report viewer's drill-down shows one (ShowRecord). It stands on the
// older sales frame (OlderSalesWindow: the grids of Col and AdjCol, column 14
// headed "GST/AST%", their editors, the arithmetic, the clipboard) over the
// voucher entry frame (the states, the number box, the buttons and their
// rights under Transactions > Sales > Estimation). Its own: a line counting
// by its shown amount, the net rounded halves to even, the adjustment
// account's balance under the add/less grid.
//
// The older sales estimation (`sales/frmSalesEstimation`, registered as "frmSalesEstimation", opened by no
// command: the report viewer's drill-down shows it under the rights of Transactions > Sales > Estimation,
// menu 134, which the window also acts under when opened otherwise) is a "PS" estimation on the voucher
// entry frame with the product and add/less grids of the older invoice.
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
    void copyHeader(VoucherClipboard::Row& header) const override;
    void pasteHeader(const VoucherClipboard::Row& header) override;
    QString transType() const override { return OlderInvoiceStore::kEstimationType; }

    // the frame's hooks
    bool opensWindow() override;
    void widthsLoaded() override;
    void stockShown(bool hasMovements) override;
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
