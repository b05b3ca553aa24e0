#pragma once

#include "core/db/Outcome.h"
#include "core/numbers/Money.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

class Connection;

// The ledgers (AccountLedger) of the chart of accounts: reading one for the
// ledger page, saving it with its opening bills, its depot or supplier row and
// its opening-balance journal row in one transaction, deleting it, the
// bill-wise opening bills (LedBalanceDet), the opening journal number and the
// credit-limit check. The window frmAccounts reads its boxes into these plain
// values and shows what comes back.
//
// Every store posts and takes back this way: the sales, purchase, POS, counter-sales, receipt, journal and
// note, cheque-register, internal-voucher and opening-stock stores, the ledger master's opening row
// (`masters/LedgerStore`), the ledger import (`libs/import/MasterImports`) and the year end's opening
// entries.
namespace LedgerStore {

// The columns of one ledger as the page edits them.
struct Ledger {
    QString code;
    QString name;
    qint16 head = -1;  // -1: no group chosen
    QString cperson, address, city, pinCode, phoneNo, faxNo, cellPhone, email;
    QString kgst, cst, dlno, dlno2, vatNo;
    bool flag = false;
    Money crlimit;  // signed: a credit limit negative, a debit limit positive
};

// One bill-wise opening bill of a ledger.
struct OpeningBill {
    QDate date;
    QString vno;
    QString vtype;
    QString side;  // "Dr" or "Cr" as shown
    Money amount;
    // Outstanding amount, signed by side (debit positive). Read only: a save
    // works it out from the amount and what receipts and payments settled.
    Money balance;
};

// What the ledger page shows for a stored ledger.
struct Shown {
    Ledger ledger;
    QString headName;
    bool builtIn = false;
    bool hasOpening = false;  // the ledger has opening-balance rows
    QDate openingDate;        // date of the first of them (null: none stored)
    Money openingNet;         // debits less credits over them
};

// A save of the ledger page.
struct SaveRequest {
    bool isEdit = false;
    // An edit of a ledger under a protected group: only the name, the texts and
    // the limit change.
    bool restricted = false;
    Ledger ledger;
    bool merchantVisible = false;
    // The opening amount on its side, as the hidden Debit and Credit boxes hold
    // it; none for an empty box.
    std::optional<Money> debit;
    std::optional<Money> credit;
    QDate openingDate;
    QDate today;
    // The complete bill rows to store in place of the ledger's stored bills;
    // none: the stored bills stay as they are.
    std::optional<QList<OpeningBill>> bills;
};

// Where a refused save sends the user.
enum class Field { None, Email, Name, Date };

// 0 for an empty or well-formed e-mail address, else the number (1-8) of the
// first rule it breaks; mailMessage gives that rule's message.
int fnCheckMail(const QString& address);
QString mailMessage(int rule);

// The checks made before anything is written: e-mail, required fields, the
// opening date, the name. `field` tells which box the refusal concerns.
Outcome checkLedger(Connection& conn, const SaveRequest& r, Field* field = nullptr);

// Saves the ledger page in one transaction: the opening bills, the ledger row
// (a new ledger takes the next free code, fixed under a lock), the depot or
// supplier row in step with it, the opening-balance journal row with its "JP"
// number (read under a row lock on the counter) and the running balance.
// Nothing is left half written. `savedCode` gets the ledger's code once stored.
Outcome saveLedger(Connection& conn, const SaveRequest& r, QString* savedCode = nullptr, Field* field = nullptr);

// The ledger with that code, with its opening figures; none when no row has it.
std::optional<Shown> readLedger(Connection& conn, const QString& code);

// True when a supplier, a depot or an insurance company is tied to the code.
bool fnIsPartyLedger(Connection& conn, const QString& code);

// Every column that can name a ledger by its code: ledger lines, the parties
// and company ledger of documents, depots, suppliers, insurance companies,
// post-dated cheques and their lines, cheques received, budgets, the voucher
// clipboard and bills on hold. namedAnywhere asks them all, and the ledger
// defaults of the settings, in one statement; the deletes read it, so no row
// is left naming a ledger that is not there. `owner`, when given, is the table
// of the master that goes with its ledger (a supplier's): its own row is not
// counted.
struct LedgerNamer {
    const char* table;
    const char* column;
};
inline constexpr int kLedgerNamerCount = 17;
extern const LedgerNamer kLedgerNamers[kLedgerNamerCount];
bool namedAnywhere(Connection& conn, const QString& code, const char* owner = nullptr);

// Why the ledger cannot be deleted ("Account with reference cannot be edited/
// deleted": anything names it, namedAnywhere), or an empty text when it can.
QString deleteRefusal(Connection& conn, const QString& code);
// Deletes the ledger and its opening bills in one transaction after checking
// its references again; "deletion  cancelled..." when no row went.
Outcome deleteLedger(Connection& conn, const QString& code);

// The code of the first ledger with that name; empty when none.
QString getLedgerCode(Connection& conn, const QString& name);
// The ledger's stored opening bills, in serial order.
QList<OpeningBill> GetBalanceDet(Connection& conn, const QString& code);

// The next opening-balance journal number: the "JP" counter plus 1, or, when a
// "JP" voucher already has that number, the largest "JP" number plus 1. Reads
// the counter with a row lock when run inside a transaction; none when the
// counter row is missing.
std::optional<qint64> GetjournalVNo(Connection& conn);

// The limit check of an edited ledger: its stored balance against the limit
// being saved (signed as stored). Broken: above a positive limit, below a
// negative one; 0 is never broken.
bool limitBroken(Connection& conn, const QString& code, Money limit);

}  // namespace LedgerStore
