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
//
// The rules of a set-off are `sales/ReturnSetOff`: only a return standing (not cancelled), of the
// invoice's own party and set off in no other invoice not cancelled, its amount at the company's decimals;
// each refusal names the return (and its party, or the invoice that took it). The return box checks as it
// is left (the number emptied to 0 on a refusal), and the save checks again inside its transaction once
// its rows are written (`ReturnSetOff::saveRefusal`, called from `SalesSave::saveSteps` after
// `writeLedgerLines`): the return's row read `FOR UPDATE`, so a party changed after the number was typed,
// a pasted set-off, a return cancelled or set off at another desk meanwhile, or an amount the return no
// longer comes to, refuses the invoice with nothing written.
//
// An older invoice that sets off a sales return locks the return's master row last, once its own rows are
// written (`ReturnSetOff::saveRefusal`): a cancel or re-save of that return holds the row from its step 2,
// so the two never both go through; where each waits for the other's rows (the party's ledger), one loses
// the race and runs again. A step's rows are locked with one statement before any of them is written, so
// the writes that follow, in whatever order the lines come, touch rows the save holds already. A save that
// does not lock a whole step up front (a rare master write) is still safe: the guard runs it again if it
// loses the race. The full dump holds the company's tables against writes (a read hold of every table with
// one statement, waiting a second at most, for the moment its snapshots begin: Backups, above): a save
// meeting it waits that long at most; where each waits for a table the other holds, one of them loses the
// race: the save runs again, the dump reads on one connection instead.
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
