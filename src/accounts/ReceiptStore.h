#pragma once

#include "accounts/TreeLedgers.h"
#include "core/books/VoucherChecks.h"
#include "core/db/Outcome.h"
#include "core/numbers/Money.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTime>

#include <optional>

class Connection;

// Receipt and payment vouchers: cash receipts ("CR"), bank receipts ("BR"),
// cash payments ("CP") and bank payments ("BP"). A voucher is the GeneralLedger
// lines of its type and number: per party row a line for the party and a
// contra line for the cash or bank account. A receipt credits the party and
// debits the cash or bank account, a payment the other way round. A bank
// voucher also has a cheque record (PDCheques, one PDChequeDetail row per party
// row). The types below are named after receipts; they serve payments as well.
//
// What differs between the four kinds (sides of the party line, bill types, captions, settings names,
// layout slot and filter) is one row of `voucherKind()` (`accounts/ReceiptStore.h`), read by the window
// and by the store (`saveReceipt`, `deleteReceipt`, `loadReceipt`), never a copied window.

// What tells the four voucher kinds apart, for the store and the window.
struct VoucherKind {
    QString type;              // "CR", "BR", "CP" or "BP": voucher type and counter name
    bool bank = false;         // cheque columns and cheque records
    bool payment = false;      // party debited, cash or bank credited; opening bills raised
    QString caption;           // "Cash Receipt", ...
    QString colourSection;     // user settings of the grid colours
    QString printSetting;      // user setting of the print box
    QStringList billTypes;     // choices of the "Towards V Type" cell
    QString noAccountMessage;  // the save's refusal without a cash or bank account
    bool printing = false;     // Print, the print box and the layout choice are built
    int layoutSlot = 0;        // the layout row printing and the layout choice use
    QString layoutFilter;      // the layout choice's file filter
    QString deleteQuestion;    // Delete's question before the voucher goes
};
// The kind of a voucher type; unknown types read as a cash receipt.
const VoucherKind& voucherKind(const QString& transType);

struct ReceiptRow {
    QString ledCode;      // the party ledger
    QString accountName;  // its name, as the grid shows it
    Money amount;
    QString billType;     // receipts "SI", "PR", "OB-SI", "OB-PR"; payments "PI", "SR", "OB-PI", "OB-SR"; or empty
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
    QString cashLedCode;  // the receiving (paying) cash or bank ledger
    QString cashLedName;
    QString comment;
    Money exRate;         // rate shown by the currency control (0: none)
    QString currencyCode;
    QList<ReceiptRow> rows;
};

// A stored receipt as loadReceipt reads it.
struct StoredReceipt {
    Receipt receipt;
    bool chequeRecord = false;
    QString stamp;  // storedVoucherStamp of its lines and cheque record, as loaded
};

struct ReceiptSaveOptions {
    bool isNew = true;              // false: the stored receipt of that number is rewritten
    quint8 exceedBudget = 0;        // 0 ignore, 1 ask, 2 refuse
    bool budgetConfirmed = false;   // the user has answered Yes to the budget question
    // A rewrite: the receipt as the window recalled it (loadReceipt). Receipts
    // have no key of their own, so what stands under the number must still be
    // what was recalled (the ledger names aside); one deleted meanwhile at
    // another desk, or changed there, or whose number another receipt took, is
    // not written over. A rewrite without it is refused.
    std::optional<StoredReceipt> recalled;
};

struct ReceiptSaveResult {
    qint32 vno = 0;             // the number the receipt was stored under
    QStringList overBudget;     // accounts over budget (set when the save stopped for them)
    int refusedRow = -1;        // index into rows of a refused cheque number
};

// The next free number of a receipt type: the counter plus 1, or the largest
// stored number plus 1 when that one is taken. No value when the counter row is
// missing. Errors reach the caller.
std::optional<qint32> nextReceiptNo(Connection& conn, const QString& transType);

// Saves the receipt in one transaction. A new receipt takes its number inside
// it; a stored one is checked against options.recalled (refused with
// voucherGoneText or voucherChangedText, nothing written) and first undone (ledger balances, opening-bill balances,
// lines, cheque record) and written again under its own number and cheque
// record code. Cheques already cleared keep their status, and bounced ones their
// bounce (under the line number the cheque takes now), when saved again with
// the same cheque number; the bounces of cheques left out go. With exceedBudget 1 and accounts over budget, and
// not yet confirmed, nothing is kept and the outcome is cancelled() with the
// names in result->overBudget, so the window can ask and save again.
Outcome saveReceipt(Connection& conn, const Receipt& receipt, const ReceiptSaveOptions& options,
                    ReceiptSaveResult* result = nullptr);

// Deletes a stored receipt in one transaction: its ledger balances are given
// back (those of the lines a cleared cheque posted included), the opening bills
// it settled get their balances back, its lines and cheque record (with the
// bounces of its cheques) go, and the counter steps back when it was the latest.
// With `recalled` (the receipt the window shows, as loadReceipt read it), a
// receipt that no longer stands so (deleted, changed or replaced at another
// desk) is refused with voucherChangedDeleteText and nothing changes.
Outcome deleteReceipt(Connection& conn, const QString& transType, qint32 vno,
                      const std::optional<StoredReceipt>& recalled = std::nullopt);

// A stored receipt as the window shows it; no value when no cash or bank line
// of that type and number exists. A bank receipt without a cheque record is read
// from its ledger lines (chequeRecord false).
std::optional<StoredReceipt> loadReceipt(Connection& conn, const QString& transType, qint32 vno);

// Payments are never held back here (true). For receipts: false when a sales invoice's payment was posted as this receipt (cash payments
// for "CR", cheque and card payments for "BR"): such receipts change only
// through the invoice. Errors reach the caller.
bool canEditReceipt(Connection& conn, const QString& transType, qint32 vno);


// The ledgers a receipt can be received into: the cash ledgers (group 11 and
// below) for "CR", the bank ledgers (groups 10 and 59 and below) for "BR", as
// code and name, in the server's order (treeLedgers). Errors reach the caller.
QList<LedgerChoice> receivingAccounts(Connection& conn, const QString& transType);

// The bill numbers offered for a row: the party's opening bills of that kind for
// an "OB-" type, else its documents of that type that are not cancelled, with
// the party as debtor for receipt bills ("SI", "PR") and as creditor for
// payment bills ("PI", "SR"). Oldest first: by date, then by number (an
// opening bill's typed number as a number: the shorter first, then as text),
// so the last listed is the latest bill. Errors reach the caller.
QStringList billNumbers(Connection& conn, const QString& billType, const QString& ledCode);

// The party's own number (RegNo) of a bill a payment names: "0" when the bill
// has none, empty when the number is empty or no such bill exists. Errors
// reach the caller.
QString partyBillNo(Connection& conn, const QString& billType, const QString& billNo);
