#pragma once

#include "sales/OlderInvoiceStore.h"

#include <QString>

#include <optional>

// What the older sales return (frmSalesReturn) reads and writes: its returns
// ("SR") are saved, recalled and cancelled as every older sales document is
// (OlderInvoiceStore), in the older return's ledger plan
// (SalesDocument::Form::OlderReturn), a damaged line's goods written off on
// the return's damage voucher inside the same transaction (a cancel undoes
// it). Every value is bound. Failures of the reads throw DbException.
//
// The older sales return ("SR", `sales/OlderReturnStore`, the older invoice's store over "SR" with the
// return's own reads, for the window `frmSalesReturn`) saves, recalls and cancels through `SalesSave` with
// `SalesDocument::Form::OlderReturn`: the return account (the "SalesReturn" setting) is debited the grand
// total less the add/less total, the party credited the grand total, an "Add" row debited and a "Less" row
// credited; the invoice the goods come back from is its `RefNo` (on a return `RefNo` never names a
// delivery note, so its stock always moves).
class OlderReturnStore : public OlderInvoiceStore {
public:
    explicit OlderReturnStore(Connection& conn) : OlderInvoiceStore(conn, kTransType), conn_(conn) {}

    static const QString kTransType;  // "SR"

    // The sales invoice a return is made from, as stored; none when there is
    // none or it is cancelled (marked anything but 0).
    std::optional<SalesSave::Stored> invoice(int number) const;
    // Whether a return not cancelled names that invoice already.
    bool invoiceReturned(int number) const;

    // The sales-return ledger of the settings (ParamList "SalesReturn", type 4);
    // none when the setting is missing or null.
    std::optional<QString> salesReturnAccount() const;

private:
    Connection& conn_;
};
