#include "core/books/BudgetCheck.h"

#include "core/books/clsAccount.h"

BudgetVerdict budgetVerdict(clsAccount& accounts, const QString& ledCode, Money amount,
                            const QVariant& docDate, quint8 setting) {
    if (setting != 1 && setting != 2) return BudgetVerdict::Go;
    const bool debtor = accounts.IsDebtor(ledCode);
    const bool creditor = accounts.IsCreditor(ledCode);
    if (!accounts.ExceedBudget(ledCode, amount, docDate, debtor, creditor)) return BudgetVerdict::Go;
    return setting == 1 ? BudgetVerdict::Ask : BudgetVerdict::Refuse;
}
