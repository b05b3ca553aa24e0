#include "core/books/BudgetQuestion.h"

#include "core/books/CreditLimit.h"
#include "platform/MsgBox.h"

BudgetWording BudgetWording::invoice() {
    return {QStringLiteral("The Grand Total exceeds the Budget limit.Continue?"), QString(), MsgBox::Question,
            QStringLiteral("The Grand Total exceeds the Budget limit.The Invoice will not be saved"),
            MsgBox::Information};
}

BudgetWording BudgetWording::accountsVoucher() {
    return {QStringLiteral("There are budget exceeding for account[s] "), QStringLiteral(" . Continue?"), MsgBox::NoIcon,
            QStringLiteral("The voucher will not be saved due to budget exceeding of "), MsgBox::NoIcon};
}

BudgetWording BudgetWording::journal() {
    return {QStringLiteral("There are budget exceeding for account[s] "), QStringLiteral(" . Continue?"),
            MsgBox::Question, QStringLiteral("The Voucher will not be saved due to budget exceeding of "),
            MsgBox::Information};
}

BudgetWording BudgetWording::posBill() {
    return {QStringLiteral("The amount exceeds the party's budget. Save anyway?"), QString(), MsgBox::Question,
            QStringLiteral("The amount exceeds the party's budget. The bill is not saved."), MsgBox::Exclamation};
}

BudgetWording BudgetWording::cashPost() {
    return {QStringLiteral("The budget of the cash account will be exceeded. Continue?"), QString(), MsgBox::Question,
            QStringLiteral("The budget of the cash account will be exceeded."), MsgBox::Information};
}

BudgetWording BudgetWording::stockVoucher() {
    return {QStringLiteral("Budget exceeded. Do you want to continue?"), QString(), MsgBox::Question,
            QStringLiteral("Budget exceeded. The voucher can't be saved."), MsgBox::Information};
}

void BudgetList::add(BudgetVerdict v, const QString& name) {
    if (v == BudgetVerdict::Go) return;
    names << name;
    if (v == BudgetVerdict::Refuse || verdict == BudgetVerdict::Go) verdict = v;
}

bool budgetAllowsSave(BudgetVerdict verdict, const BudgetWording& words, const QString& names, const QString& title,
                      QWidget* parent) {
    switch (verdict) {
    case BudgetVerdict::Go:
        return true;
    case BudgetVerdict::Ask:
        return MsgBox::show(words.ask + names + words.askTail, MsgBox::YesNo | words.askIcon, title, parent) ==
               MsgBox::Yes;
    case BudgetVerdict::Refuse:
        MsgBox::show(words.refuse + names, MsgBox::OkOnly | words.refuseIcon, title, parent);
        return false;
    }
    return false;
}

bool budgetAllowsSave(clsAccount& accounts, const QString& ledCode, Money amount, const QVariant& docDate,
                      quint8 setting, const BudgetWording& words, const QString& names, const QString& title,
                      QWidget* parent) {
    return budgetAllowsSave(budgetVerdict(accounts, ledCode, amount, docDate, setting), words, names, title, parent);
}

bool partyAllowsSave(Connection& conn, clsAccount& accounts, const PartyQuestions& q, const QString& title,
                     QWidget* parent) {
    if (q.credit == CreditSide::Debit &&
        (q.creditRead ? ChkCreditLimitCr(conn, q.party, q.creditAmount, q.creditRead->first, q.creditRead->second)
                      : ChkCreditLimitCr(conn, q.party, q.creditAmount)))
        return false;
    if (q.credit == CreditSide::Credit && ChkCreditLimitDr(conn, q.party, q.creditAmount)) return false;
    if (!q.budget) return true;
    return budgetAllowsSave(accounts, q.party, q.budgetAmount, q.date, q.budgetSetting, q.words, QString(), title,
                            parent);
}
