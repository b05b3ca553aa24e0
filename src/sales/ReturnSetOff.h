#pragma once

#include "core/numbers/Money.h"

#include <QString>

#include <optional>

class Connection;
struct SalesDocument;

// A sales return set off against an older sales invoice: the invoice's party
// takes the return's amount off what it pays now, while the invoice books its
// whole bill (the net total plus the amount set off) and the return its own
// credit, so the return counts once. The invoice keeps the return's number and
// the amount set off (RetVno, RetAmt). A return is set off only while it
// stands, against an invoice of its own party, and in one invoice at a time;
// while an invoice not cancelled sets it off, the return is neither cancelled
// nor saved again under another party or amount.
namespace ReturnSetOff {

// What setting off a return against an invoice comes to: the amount, as the
// invoice shows it (at the company's decimals), or the words refusing it.
struct Verdict {
    std::optional<Money> amount;
    QString refusal;
};

// Return `returnNo` set off against invoice `invoiceNo` (0: a new one) of the
// party `partyCode`. `lock`: inside a save's transaction, the return's row is
// read as it stands and held to the commit. Failures of the reads throw.
Verdict check(Connection& conn, qint64 returnNo, qint64 invoiceNo, const QString& partyCode, bool lock = false);

// The invoice, not cancelled, that sets off return `returnNo`; 0 for none.
qint64 settingInvoice(Connection& conn, qint64 returnNo);

// The words refusing to cancel a return that invoice `invoiceNo` sets off.
QString cancelRefusalText(qint64 returnNo, qint64 invoiceNo);

// Inside a save's transaction, the document written under `voucherNo`: the
// words refusing the save when an invoice's return may not be set off (or
// comes to another amount now than the invoice shows), or when a return saved
// again no longer matches the invoice that sets it off (its party, its
// amount). None when the save may go on. The sales documents' turn is held.
std::optional<QString> saveRefusal(Connection& conn, const SalesDocument& doc, qint64 voucherNo, bool isNew);

// Inside a cancel's transaction, the document's row held: the words refusing
// to cancel a return an invoice sets off. None otherwise.
std::optional<QString> cancelRefusal(Connection& conn, const QString& type, qint64 voucherNo);

}  // namespace ReturnSetOff
