#pragma once

#include "core/controls/SuperTextbox.h"
#include "core/ui/VoucherEntryWindow.h"
#include "platform/BCombo.h"

class QLineEdit;
class QWidget;

// A stock voucher's window on the entry frame: the stored voucher window of
// its store, holding the voucher the save takes. Once a save is committed the
// product look-up list shows its lines' changed stock; a deletion goes through
// the store, checked against the voucher recalled. Its item grid's editors
// are the code box, the quantity box and the batch list (bcBatch).
template <class Store, class Stored, class Voucher>
class StockEntryWindow : public StoredVoucherWindow<Store, Stored> {
protected:
    using StoredVoucherWindow<Store, Stored>::StoredVoucherWindow;

    void afterCommit() override { this->refreshProducts(this->productCodes(voucher_.lines)); }
    Outcome removeStored(int number) override { return this->removeRecalled(this->store_, number, this->recalled_); }

    QList<QWidget*> gridEditors() const override { return {this->TxtCode, this->TxtQty, bcBatch}; }

    Voucher voucher_;           // the voucher the save takes
    BCombo* bcBatch = nullptr;  // the batch list over the item grid
};

// A new voucher's depot and party, in the windows that take goods from or to
// a party (delivery note, material receipt): the depot picker and its label
// shown while the company keeps depots, no party picked (its picker usable and
// a tab stop), the reference number usable and "0".
void clearDepotAndParty(QWidget* depotLabel, BCombo* depot, BCombo* party, QLineEdit* refNo);
