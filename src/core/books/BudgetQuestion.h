#pragma once

#include "core/books/BudgetCheck.h"
#include "core/numbers/Money.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>
#include <utility>

class Connection;
class QWidget;

// The questions a voucher save asks about its party before its transaction
// begins: the party's credit limit and the budget of the ledger it posts to.
// Every entry window asks them through these routines; a window keeps only its
// words (a BudgetWording) and which amount it asks about.
//
// The party's credit limit and budget are asked through one routine, `core/books/BudgetQuestion.h`:
// `partyAllowsSave` (an invoice: the limit by `ChkCreditLimitCr`/`Dr`, then the budget),
// `budgetAllowsSave` (a verdict or a ledger, with the window's `BudgetWording`: `invoice`,
// `accountsVoucher`, `journal`, and the words the POS bill, the counter-sales post and the internal
// vouchers keep) and `BudgetList` for several ledgers asked once.
//
// The questions, before the save and never inside it: the budget and the credit limit through
// `core/books/BudgetQuestion.h` (`budgetAllowsSave` with your `BudgetWording`, `partyAllowsSave` for an
// invoice's party), in the frame's `budgetAllows` hook; the frame asks the rows-left-out, edit lock, day
// closing and future date questions itself.

// What a window says when a budget is passed. The question is `ask`, the names
// over budget (when the window names them), then `askTail`, with Yes and No;
// the refusal is `refuse` followed by the names, with OK.
struct BudgetWording {
    QString ask;
    QString askTail;
    int askIcon = 0;     // a MsgBox icon constant
    QString refuse;
    int refuseIcon = 0;  // a MsgBox icon constant

    // Sales and purchase invoices: "The Grand Total exceeds the Budget limit.Continue?".
    static BudgetWording invoice();
    // Receipts, payments and the cheque register: "There are budget exceeding for
    // account[s] " + names + " . Continue?" and "The voucher will not be saved ...", both without an icon.
    static BudgetWording accountsVoucher();
    // Journals, notes and opening stock: the same question with the question
    // icon; "The Voucher will not be saved due to budget exceeding of " + names.
    static BudgetWording journal();
    // The POS bill, the counter-sales post and the internal vouchers keep the
    // words they have always shown.
    static BudgetWording posBill();
    static BudgetWording cashPost();
    static BudgetWording stockVoucher();
};

// The ledgers over budget among several a save posts to (the cheque register
// asks once for all its parties): add each ledger's verdict with its name.
struct BudgetList {
    QStringList names;
    BudgetVerdict verdict = BudgetVerdict::Go;
    void add(BudgetVerdict v, const QString& name);
};

// Answers a verdict already reached: Go goes on without a word; Ask asks and
// goes on on Yes; Refuse shows the refusal and stops. True when the save goes on.
bool budgetAllowsSave(BudgetVerdict verdict, const BudgetWording& words, const QString& names,
                      const QString& title, QWidget* parent);

// budgetVerdict (by the company setting) on the ledger, then the answer above.
// Database errors reach the caller.
bool budgetAllowsSave(clsAccount& accounts, const QString& ledCode, Money amount, const QVariant& docDate,
                      quint8 setting, const BudgetWording& words, const QString& names, const QString& title,
                      QWidget* parent);

// Which side of the party an invoice raises, for its credit limit.
enum class CreditSide {
    None,    // no credit-limit question (cash parties, estimations)
    Debit,   // sales: ChkCreditLimitCr
    Credit,  // purchases: ChkCreditLimitDr
};

// The party questions of an invoice save, in the order the windows ask them:
// the credit limit on `creditAmount` (in the limit's own words, CreditLimit.h),
// then, when `budget` is set, the budget on `budgetAmount`
// with the invoice words. True when the save goes on.
struct PartyQuestions {
    QString party;
    CreditSide credit = CreditSide::None;
    Money creditAmount;
    // The party's crlimit and Balance when the window read them already (a
    // Debit question only): the limit is then asked about only once they pass
    // it, and read again for the question.
    std::optional<std::pair<QVariant, QVariant>> creditRead;
    bool budget = true;
    Money budgetAmount;
    QVariant date;
    quint8 budgetSetting = 0;
    BudgetWording words = BudgetWording::invoice();
};
bool partyAllowsSave(Connection& conn, clsAccount& accounts, const PartyQuestions& q, const QString& title,
                     QWidget* parent);
