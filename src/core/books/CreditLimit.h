#pragma once

#include "core/numbers/Money.h"

#include <QList>
#include <QString>
#include <QVariant>

class Connection;

// Credit-limit checks a document save makes before its transaction.
//
// A party's limit is AccountLedger.crlimit: positive for a debit (customer)
// limit, negative for a credit (supplier) limit, 0 for none; its running
// Balance is debit positive, null counting 0. The company setting gBlnCrLimit
// decides what a passed limit does: 1 asks (Yes goes on), 2 refuses, any other
// value lets the save go on without a word.
//
// Both return true when the save must not go on. Database errors reach the
// caller. Each has a form on gConn and one on a given connection.

// For documents that raise the party's debit side (sales): passed when
// balance + amount is greater than the limit.
bool ChkCreditLimitCr(const QString& partyLedCode, Money amount);
bool ChkCreditLimitCr(Connection& conn, const QString& partyLedCode, Money amount);

// For documents that raise the party's credit side (purchases): with a zero
// balance, passed when the amount is greater than the size of the limit;
// otherwise when balance - amount is less than the limit.
bool ChkCreditLimitDr(const QString& partyLedCode, Money amount);
bool ChkCreditLimitDr(Connection& conn, const QString& partyLedCode, Money amount);

// What a purchase save's checks read before its transaction, in one statement:
// whether a document of the kind stands under the number (as IsVoucher), the
// head code of the ledger named partyName (as clsAccount::GiveGrpCode(name, 1):
// the name matched as a whole, empty text when none), and the crlimit and
// Balance of the ledger coded partyLedCode (both null when none).
// Database errors reach the caller.
struct PartySaveReads {
    bool numberTaken = false;
    QString groupCode;
    QVariant limit;
    QVariant balance;

    // A cash party (head 11) has no credit limit asked.
    bool cashParty() const { return groupCode == QLatin1String("11"); }
};
PartySaveReads readPartySaveChecks(Connection& conn, qlonglong number, const QString& kind, const QString& partyName,
                                   const QString& partyLedCode);

// The party's figures of those reads as scalar subqueries a statement of the
// save selects beside its own, each with its one bound value, in the order of
// PartySaveReads: the named ledger's head, the coded ledger's crlimit, its
// Balance (each null when there is no such ledger).
struct PartyReadColumn {
    QString sql;
    QVariant value;
};
QList<PartyReadColumn> partySaveReadColumns(const QString& partyName, const QString& partyLedCode);
// The coded ledger's two of them: its crlimit, then its Balance.
QList<PartyReadColumn> partyCreditReadColumns(const QString& partyLedCode);

// Whether a purchase Save's checks on those reads let `amount` go on without
// a word (nothing to show or ask): the number not taken, and the party a cash
// party or its limit not passed.
bool purchaseChecksQuiet(const PartySaveReads& reads, Money amount);

// ChkCreditLimitCr on a limit and balance read before (as the columns of
// partyCreditReadColumns give them, null for no ledger): false without a word
// (and without a read) while the limit is not passed; when it is,
// ChkCreditLimitCr itself (which reads them again, then asks or refuses as
// gBlnCrLimit says).
bool ChkCreditLimitCr(Connection& conn, const QString& partyLedCode, Money amount, const QVariant& limit,
                      const QVariant& balance);

// ChkCreditLimitDr on a limit and balance read before: false without a word
// while the limit is not passed; when it is, ChkCreditLimitDr itself (which
// reads them again, then asks or refuses as gBlnCrLimit says).
bool ChkCreditLimitDr(Connection& conn, const QString& partyLedCode, Money amount, const QVariant& limit,
                      const QVariant& balance);
