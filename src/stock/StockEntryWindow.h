#pragma once

#include "core/books/VoucherChecks.h"
#include "core/controls/NumericText.h"
#include "core/controls/SuperTextbox.h"
#include "core/ui/BoxEvents.h"
#include "core/ui/EntryWindowParts.h"
#include "core/ui/VoucherEntryWindow.h"
#include "platform/BCombo.h"

#include <QLabel>
#include <QLineEdit>

class QWidget;

// The grand total of a voucher's foot into `grandTotal`: the items' total
// (`itemsTotal`) less the cash discount, plus `adds`.
//
void showGrandTotal(QLabel* grandTotal, const QLabel* itemsTotal, const NumericText* cashDisc, const Money& adds);

// A stock voucher's window on the entry frame: the stored voucher window of
// its store, holding the voucher the save takes. Its item grid's editors are
// the code box, the quantity box and the batch list (bcBatch); its header has
// the remarks and most a party (or depot) picker, its foot a cash discount
// and the grand total.
template <class Store, class Stored, class Voucher>
class StockVoucherWindow : public StoredVoucherWindow<Store, Stored> {
protected:
    using StoredVoucherWindow<Store, Stored>::StoredVoucherWindow;

    QList<QWidget*> gridEditors() const override { return {this->TxtCode, this->TxtQty, bcBatch}; }

    // The item editors' keys and leaving, the window's own.
    virtual void codeKeyDown(int& keyCode, int& shift) = 0;
    virtual void codeLeft() {}  // the shown code box losing the focus (wireItemEditors)
    virtual void batchKeyDown(int& keyCode, int& shift) = 0;
    virtual void batchValidate() = 0;  // the shown batch list left
    virtual void qtyKeyDown(int& keyCode, int& shift) = 0;
    // The current row's cells from the product's batch.
    virtual void FillBatchDetails(const QString& productCode, const QString& batchCode) = 0;

    // The item editors' events, in a window whose code box takes them through
    // boxFilter: the code box's keys to codeKeyDown and codeKeyUp (the
    // characters of `dropped` never reach it) and its losing the focus while
    // shown, not as it is hidden, to codeLeft; the batch list's keys to
    // batchKeyDown, a click to FillBatchDetails with the batch clicked and its
    // leaving to batchValidate (wireBatchList, with `batchNotWhileLocked`);
    // the quantity box's keys to qtyKeyDown and its leaving as `qtyLeft` says
    // for the column `qtyCol` (wireQuantityValidate).
    void wireItemEditors(const QString& dropped, bool batchNotWhileLocked, int qtyCol,
                         VoucherEntryWindow::QuantityLeft qtyLeft) {
        BoxEvents* code = this->boxFilter(this->TxtCode);
        code->keyDown = [this](int& k, int& s) { codeKeyDown(k, s); };
        code->keyUp = [this](int& k, int& s) { codeKeyUp(k, s); };
        code->keyPress = [dropped](int& a) {
            if (dropped.contains(QChar(a))) a = 0;
        };
        code->focusOut = [this] {
            if (this->TxtCode->isVisible() && !this->hidingEditor_) codeLeft();
        };
        this->wireBatchList(
            bcBatch, [this](int& k, int& s) { batchKeyDown(k, s); },
            [this] { FillBatchDetails(this->cell(VoucherEntryWindow::kCodeColumn), bcBatch->Text()); },
            [this] { batchValidate(); }, batchNotWhileLocked);
        QObject::connect(this->TxtQty, &SuperTextbox::KeyDown, this, [this](int& k, int& s) { qtyKeyDown(k, s); });
        this->wireQuantityValidate(qtyCol, qtyLeft);
    }

    // The code box's key up: a key that typed into the shown box (keyTyped)
    // looks up what its text names (lookUpTyped), unless the row already
    // holds it (typedUnchanged).
    void codeKeyUp(int&, int&) {
        if (!keyTyped(this->TxtCode) || !this->TxtCode->isVisible() || typedUnchanged()) return;
        lookUpTyped(true);
    }
    virtual bool typedUnchanged() const { return false; }
    // What the code in TxtCode names, as a key types it (`fromKeyUp`) or as
    // its cell is left: the window's own steps (none where its code box reads
    // its keys itself).
    virtual void lookUpTyped(bool /*fromKeyUp*/) {}

    // The batch list filled with the product's batches at the voucher date:
    // every batch (`allBatches`) or the unexpired ones, with or without stock.
    void fillBatches(const QString& productCode, bool allBatches, bool withoutStock = true) {
        this->fillBatchList(*bcBatch, productCode, allBatches, withoutStock);
    }

    // The header the entries-not-saved watch reads: the party (the source
    // depot of a transfer) picked, in a window with a picker, and the remarks.
    QString unsavedHeader() const override {
        return bcPartyAcc ? bcPartyAcc->Text() + QLatin1Char('\n') + txtRmk->text() : txtRmk->text();
    }

    // The foot of a window with a cash discount box (txtCashDisc): its grand
    // total (lblGrandTotAmt) follows the items' total and the discount, plus
    // what grandTotalAdds (the internal voucher's adjustments); then
    // grandTotalShown (a currency converter's figure of it).
    void totalsChanged() override {
        if (lblGrandTotAmt) Calc_GrandTot();
    }
    void Calc_GrandTot() {
        showGrandTotal(lblGrandTotAmt, this->lblNetAmt, txtCashDisc, grandTotalAdds());
        grandTotalShown();
    }
    virtual Money grandTotalAdds() const { return Money(); }
    virtual void grandTotalShown() {}

    // A new voucher's items and foot, in a window with a cash discount box:
    // the item editors, the remarks and the discount usable (the number box,
    // the discount and the grid taking the focus again), no batches listed,
    // the period's date (or `date`, put through the period's limits), the
    // totals and the discount "0.00", the quantity box `qty`, no remarks, and
    // the editors hidden with no code. A window whose grand total adds more
    // (grandTotalAdds) clears that first: the discount's change shows it.
    void clearItemsAndFoot(const QString& date = QString(), const QString& qty = QStringLiteral("0")) {
        setEnabledAll({this->TxtCode, this->TxtQty, bcBatch, txtRmk, txtCashDisc}, true);
        this->txtBillNo->setFocusPolicy(Qt::StrongFocus);
        bcBatch->Clear();
        txtCashDisc->setFocusPolicy(Qt::StrongFocus);
        this->flxProduct->setTabStop(true);
        sbSetPeriodPicker(this->dtpDate, date);
        const QString zero = EntryTexts::formatted(Money());
        this->lblNetAmt->setText(zero);
        lblGrandTotAmt->setText(zero);
        this->TxtQty->setText(qty);
        txtRmk->clear();
        txtCashDisc->setText(zero);
        this->hideEditors();
        this->TxtCode->clear();
    }

    // A recalled voucher's remarks, cash discount and items' total (`amount`),
    // in that order: the discount's change shows the grand total.
    void showStoredFoot(const QString& remarks, const Money& cashDisc, const Money& amount) {
        txtRmk->setText(remarks);
        txtCashDisc->setText(EntryTexts::formatted(cashDisc));
        this->lblNetAmt->setText(EntryTexts::formatted(amount));
    }

    Voucher voucher_;           // the voucher the save takes
    BCombo* bcBatch = nullptr;  // the batch list over the item grid
    BCombo* bcPartyAcc = nullptr;  // the party, or the depot a transfer or an internal voucher moves from or to
    QLineEdit* txtRmk = nullptr;   // the remarks
    NumericText* txtCashDisc = nullptr;  // none: the window has no foot
    QLabel* lblGrandTotAmt = nullptr;
};

// A stock voucher's window whose store's deletion hands back the products it
// moved: once a save or a deletion is committed the product look-up list shows
// their changed stock (afterCommit); a deletion goes through the store
// (removeStored), checked against the voucher recalled.
//
// A new stock or delivery voucher window derives from StockEntryWindow<Store,
// StoredVoucher, Voucher>; its store gives `nextNumber`, `recall` and
// `remove(number, &codes, stamp)`. The internal voucher, whose deletion and
// refresh take its ledgers too, stands on StockVoucherWindow and gives
// removeStored and afterCommit itself; the opening stock, whose editors and
// store differ, derives from StoredVoucherWindow<Store, StoredVoucher>.
template <class Store, class Stored, class Voucher>
class StockEntryWindow : public StockVoucherWindow<Store, Stored, Voucher> {
protected:
    using StockVoucherWindow<Store, Stored, Voucher>::StockVoucherWindow;

    void afterCommit() override { this->refreshProducts(this->savedProductCodes(this->voucher_.lines)); }
    Outcome removeStored(int number) override { return this->removeRecalled(this->store_, number, this->recalled_); }
};

// A new voucher's depot and party, in the windows that take goods from or to
// a party (delivery note, material receipt): the depot picker and its label
// shown while the company keeps depots, the picker a tab stop, no party picked
// (its picker usable and a tab stop), the reference number usable and "0".
void clearDepotAndParty(QWidget* depotLabel, BCombo* depot, BCombo* party, QLineEdit* refNo);
