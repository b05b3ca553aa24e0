#pragma once

#include "core/db/Outcome.h"
#include "core/numbers/Money.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTime>

#include <optional>

class Connection;

// Receipt vouchers: cash receipts ("CR") and bank receipts ("BR"). A receipt is
// the GeneralLedger lines of its type and number: per party row a credit line
// for the party and a debit line for the cash or bank account. A bank receipt
// also has a cheque record (PDCheques, one PDChequeDetail row per party row).

struct ReceiptRow {
    QString ledCode;      // the party ledger
    QString accountName;  // its name, as the grid shows it
    Money amount;
    QString billType;     // "SI", "PR", "OB-SI", "OB-PR" or empty
    QString billNo;       // empty when the row settles no bill
    QString narration;
    QString remarks;
    QString chequeNo;     // bank receipts; empty: no cheque
    QDate chequeDate;
};

struct Receipt {
    QString transType;    // "CR" or "BR"
    qint32 vno = 0;
    QDate date;
    QString cashLedCode;  // the receiving cash or bank ledger
    QString cashLedName;
    QString comment;
    Money exRate;         // rate shown by the currency control (0: none)
    QString currencyCode;
    QList<ReceiptRow> rows;
};

struct ReceiptSaveOptions {
    bool isNew = true;              // false: the stored receipt of that number is rewritten
    quint8 exceedBudget = 0;        // 0 ignore, 1 ask, 2 refuse
    bool budgetConfirmed = false;   // the user has answered Yes to the budget question
};

struct ReceiptSaveResult {
    qint32 vno = 0;             // the number the receipt was stored under
    QStringList overBudget;     // accounts over budget (set when the save stopped for them)
    int refusedRow = -1;        // index into rows of a refused cheque number
};

// The numeric value of a bill number as the ledger lines keep it (its leading
// number; 0 when empty or not a number).
qint32 billNumberValue(const QString& billNo);

// The next free number of a receipt type: the counter plus 1, or the largest
// stored number plus 1 when that one is taken. No value when the counter row is
// missing. Errors reach the caller.
std::optional<qint32> nextReceiptNo(Connection& conn, const QString& transType);

// Saves the receipt in one transaction. A new receipt takes its number inside
// it; a stored one is first undone (ledger balances, opening-bill balances,
// lines, cheque record) and written again under its own number and cheque
// record code. Cheques already cleared keep their status when saved again with
// the same cheque number. With exceedBudget 1 and accounts over budget, and
// not yet confirmed, nothing is kept and the outcome is cancelled() with the
// names in result->overBudget, so the window can ask and save again.
Outcome saveReceipt(Connection& conn, const Receipt& receipt, const ReceiptSaveOptions& options,
                    ReceiptSaveResult* result = nullptr);

// Deletes a stored receipt in one transaction: its ledger balances are given
// back (those of the lines a cleared cheque posted included), the opening bills
// it settled get their balances back, its lines and cheque record go, and the
// counter steps back when it was the latest.
Outcome deleteReceipt(Connection& conn, const QString& transType, qint32 vno);

// A stored receipt as the window shows it; no value when no cash or bank line
// of that type and number exists. A bank receipt without a cheque record is read
// from its ledger lines (chequeRecord false).
struct StoredReceipt {
    Receipt receipt;
    bool chequeRecord = false;
};
std::optional<StoredReceipt> loadReceipt(Connection& conn, const QString& transType, qint32 vno);

// False when a sales invoice's payment was posted as this receipt (cash payments
// for "CR", cheque and card payments for "BR"): such receipts change only
// through the invoice. Errors reach the caller.
bool canEditReceipt(Connection& conn, const QString& transType, qint32 vno);

// The day-closing lock of editing and deleting: day closing on, the present
// minute later than the closing time, and the user not the built-in
// administrator ("Admin", any case, blanks ignored).
bool dayClosingLocks(const QString& userId, bool dayClosingOn, const QTime& closing, const QTime& now);

// The ledgers a receipt can be received into: the cash ledgers (group 11 and
// below) for "CR", the bank ledgers (groups 10 and 59 and below) for "BR", as
// code and name, in the server's order. Errors reach the caller.
struct LedgerChoice {
    QString code;
    QString name;
};
QList<LedgerChoice> receivingAccounts(Connection& conn, const QString& transType);

// The bill numbers offered for a row: the party's opening bills of that kind for
// "OB-SI" / "OB-PR", else its documents of that type with the party as debtor
// that are not cancelled. Errors reach the caller.
QStringList billNumbers(Connection& conn, const QString& billType, const QString& ledCode);
