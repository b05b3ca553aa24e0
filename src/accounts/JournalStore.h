#pragma once

#include "accounts/TreeLedgers.h"
#include "core/db/Outcome.h"
#include "core/numbers/Money.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

class Connection;

// Journal vouchers and notes: the journal entry ("JE", must balance), the
// opening-balance journal ("JP", need not balance), and the debit and credit
// notes ("DR", "CN": one party against several ledgers). A voucher is the
// GeneralLedger rows of its type and number; each row moves the running
// Balance of its ledger (debits up, credits down). Saving a stored voucher
// again gives back its old rows and writes the new ones under the same number.
//
// `accounts/JournalStore.h` saves (`saveJournal`: one transaction; a new voucher's number comes from
// `takeCounterNumber` and passes over numbers the type already has in `GeneralLedger`), recalls and
// deletes them; `journalKind()` says how each type posts (a note's line is its account side, the store
// writes the party side).

// What tells the four kinds apart.
struct JournalKind {
    QString type;          // "JE", "JP", "DR", "CN": voucher type and counter name
    QString caption;       // the window's caption
    QString particulars;   // Particulars of every row (journals); notes write the other side's name
    bool note = false;     // each line is posted against the party as well
    bool mustBalance = false;
    bool gridRowNumbers = false;  // SlNo is the grid row of the line (gaps where rows were left out)
    bool remarkAndCurrency = false;  // Remark, ExRate and CurrencyCode are written
    bool partyDebited = false;       // a note debits the party (debit note) or credits it (credit note)
};
// The kind of a voucher type; unknown types read as a journal entry.
const JournalKind& journalKind(const QString& type);

// One ledger line. For a note, the line is the account side: a debit note
// credits the account, a credit note debits it; the save writes the party side.
struct JournalLine {
    QString ledCode;
    QString ledName;
    Money debit;
    Money credit;
    QString narration;
    int gridRow = 0;  // the grid row it came from (1, 2, ...)
    bool isDebit() const { return !debit.isZero(); }
};

struct JournalVoucher {
    QString type;
    qint32 vno = 0;
    QDate date;
    QString remark;
    Money exRate;
    QString currencyCode;
    QString partyCode;  // notes
    QString partyName;
    QList<JournalLine> lines;
    QString stamp;  // storedVoucherStamp, set by loadJournal; a save ignores it

    Money totalDebit() const;
    Money totalCredit() const;
};

// Saves the voucher in one transaction. A new voucher takes its number from the
// counter under lock inside it (passing over numbers the type already uses, so
// two vouchers never share one); a stored one is given back and written again
// under its own number, the counter untouched, only while it is still the one
// `recalled` (else recalledVoucherRefusal's text). Refused, with nothing
// written: no lines, a line or party without a ledger code, a line with both or
// neither amount, and a journal entry whose debits and credits differ.
// `savedNo` receives the number used.
Outcome saveJournal(Connection& conn, const JournalVoucher& voucher, bool isNew, qint32* savedNo = nullptr,
                    const JournalVoucher* recalled = nullptr);

// Deletes a stored voucher in one transaction: the balances of its rows are
// given back, the rows go, and the counter steps back when it stood at this
// number. With `recalled`, only while the stored voucher is still that one.
Outcome deleteJournal(Connection& conn, const QString& type, qint32 vno, const JournalVoucher* recalled = nullptr);

// A stored voucher as the window shows it, rows in SlNo order; no value when
// the type and number have no rows. A ledger that no longer exists leaves its
// name empty (its code is kept). For a note, the party is read from the party
// rows and the lines from the account rows, told apart by their side (the
// party's are a debit note's debits and a credit note's credits), not by their
// order. Errors reach the caller.
std::optional<JournalVoucher> loadJournal(Connection& conn, const QString& type, qint32 vno);

// The counter's number plus 1 (read without a lock, for the window to propose);
// 1 when the counter row is missing. Errors reach the caller.
qint32 proposedJournalNo(Connection& conn, const QString& type);

// The parties a note can be raised for: the ledgers of Sundry Debtors (head 9)
// and Sundry Creditors (head 24) and every group below them, as code and name.
// The head codes are bound (treeLedgers). Errors reach the caller.
using JournalParty = LedgerChoice;
QList<JournalParty> noteParties(Connection& conn);
