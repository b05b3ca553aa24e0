#pragma once

#include "core/db/Outcome.h"
#include "sales/SalesSave.h"

#include <QString>

#include <optional>

class Connection;

// What the older sales return (frmSalesReturn) reads and writes: its returns
// ("SR") are saved, recalled and cancelled by SalesSave in the older return's
// ledger plan (SalesDocument::Form::OlderReturn), a damaged line's goods
// written off on the return's damage voucher inside the same transaction.
// Every value is bound. Failures of the reads throw DbException.
class OlderReturnStore {
public:
    explicit OlderReturnStore(Connection& conn) : conn_(conn) {}

    static const QString kTransType;  // "SR"

    // The counter's next return number: "SR" of ParamList plus 1, 1 without a row.
    int nextNumber() const;
    // The return of that number, cancelled ones too; none when there is none.
    std::optional<SalesSave::Stored> recall(int number) const;
    // Cancels the return recalled (with its damage voucher); `codes` the
    // products whose stock moved back.
    Outcome remove(int number, QStringList* codes, const SalesSave::Stored* recalled);
    Outcome save(const SalesDocument& doc, bool isNew, SalesSave::Result* result, const SalesSave::Stored* recalled);

    // The sales invoice a return is made from, as stored; none when there is
    // none or it is cancelled.
    std::optional<SalesSave::Stored> invoice(int number) const;
    // Whether a return not cancelled names that invoice already.
    bool invoiceReturned(int number) const;

    // The sales-return ledger of the settings (ParamList "SalesReturn", type 4);
    // none when the setting is missing or null.
    std::optional<QString> salesReturnAccount() const;

private:
    Connection& conn_;
};
