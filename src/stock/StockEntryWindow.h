#pragma once

#include "core/ui/VoucherEntryWindow.h"

// A stock voucher's window on the entry frame: the stored voucher window of
// its store, holding the voucher the save takes. Once a save is committed the
// product look-up list shows its lines' changed stock; a deletion goes through
// the store, checked against the voucher recalled.
template <class Store, class Stored, class Voucher>
class StockEntryWindow : public StoredVoucherWindow<Store, Stored> {
protected:
    using StoredVoucherWindow<Store, Stored>::StoredVoucherWindow;

    void afterCommit() override { this->refreshProducts(this->productCodes(voucher_.lines)); }
    Outcome removeStored(int number) override { return this->removeRecalled(this->store_, number, this->recalled_); }

    Voucher voucher_;  // the voucher the save takes
};
