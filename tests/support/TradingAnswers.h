#pragma once

#include "core/books/BudgetCheck.h"
#include "core/db/Connection.h"
#include "core/numbers/Money.h"
#include "platform/MsgBox.h"

#include <QDate>
#include <QList>
#include <QString>

// The answers a trading window gives, before its save, to a party's budget
// (gExceedBudget) and credit limit (gBlnCrLimit): both settings read 0 go on
// without a word, 1 asks (Yes saves, No keeps the document unsaved), 2 refuses
// when the document goes over. One table of cases that every window's test
// walks through with its own document; the window's answer must be the one
// its deciding routine (budgetVerdict, ChkCreditLimitCr/Dr) gives.
namespace TradingAnswers {

struct Case {
    const char* what;
    quint8 setting;  // the company setting (gExceedBudget or gBlnCrLimit)
    bool over;       // the document takes the party over its budget or limit
    int answer;      // the answer given when a question is asked
    bool asked;      // a Yes/No question is asked
    bool refused;    // a refusal is shown
    bool saved;
};

inline const QList<Case>& cases() {
    static const QList<Case> list{
        {"setting 0, over: goes on without a word", 0, true, MsgBox::Yes, false, false, true},
        {"setting 1, within: goes on", 1, false, MsgBox::Yes, false, false, true},
        {"setting 1, over, answered Yes: saved", 1, true, MsgBox::Yes, true, false, true},
        {"setting 1, over, answered No: not saved", 1, true, MsgBox::No, true, false, false},
        {"setting 2, within: goes on", 2, false, MsgBox::Yes, false, false, true},
        {"setting 2, over: refused", 2, true, MsgBox::Yes, false, true, false},
    };
    return list;
}

// What budgetVerdict must answer for a case.
inline BudgetVerdict verdict(const Case& c) {
    if (c.setting == 0 || !c.over) return BudgetVerdict::Go;
    return c.setting == 1 ? BudgetVerdict::Ask : BudgetVerdict::Refuse;
}

// The ledger's debits less credits over every date, estimations left out as
// the budget leaves them (the period of setBudget holds every document a test
// saves).
inline Money ledgerNet(Connection& conn, const QString& ledCode) {
    return Money::fromVariant(conn.scalar(
        QStringLiteral("SELECT COALESCE(SUM(COALESCE(DbAmt, 0) - COALESCE(CrAmt, 0)), 0) FROM generalledger "
                       "WHERE LedCode = ? AND VType NOT IN ('PP', 'PS')"),
        {ledCode}));
}

// One budget period, a year either side of today, with `amount` for the
// ledger alone (any earlier budget removed).
inline void setBudget(Connection& conn, const QString& ledCode, Money amount) {
    conn.execute(QStringLiteral("DELETE FROM BudgetDet"));
    conn.execute(QStringLiteral("DELETE FROM BudgetMaster"));
    const QDate today = QDate::currentDate();
    conn.execute(QStringLiteral("INSERT INTO BudgetMaster (BCode, BName, StDate, EdDate) VALUES (1, 'Year', ?, ?)"),
                 {today.addYears(-1), today.addYears(1)});
    conn.execute(QStringLiteral("INSERT INTO BudgetDet (BCode, SlNo, LedCode, HeadCode, Amount) VALUES "
                                "(1, 0, ?, NULL, ?)"),
                 {ledCode, amount.toSql()});
}

// A budget for a debtor (debits raise its use; a creditor: `creditor`) that
// the amount goes over, or stays 500 within.
inline void setBudgetFor(Connection& conn, const QString& ledCode, Money amount, bool over, bool creditor = false) {
    const Money used = creditor ? -ledgerNet(conn, ledCode) : ledgerNet(conn, ledCode);
    setBudget(conn, ledCode, used + amount + (over ? Money(-500) : Money(500)));
}

// A credit limit that the amount goes over, or stays 500 within: a debit
// (customer) limit above the balance, or a credit (supplier) limit below it.
inline void setCreditLimitFor(Connection& conn, const QString& ledCode, Money amount, bool over, bool creditor = false) {
    const Money balance =
        Money::fromVariant(conn.scalar(QStringLiteral("SELECT Balance FROM accountledger WHERE LedCode = ?"), {ledCode}));
    const Money room = over ? Money(-500) : Money(500);
    const Money limit = creditor ? balance - amount - room : balance + amount + room;
    conn.execute(QStringLiteral("UPDATE accountledger SET crlimit = ? WHERE LedCode = ?"), {limit.toSql(), ledCode});
}

}  // namespace TradingAnswers
