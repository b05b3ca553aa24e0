#pragma once

#include "core/numbers/Money.h"

#include <QString>
#include <QVariant>

class clsAccount;

// What a voucher save does about the party's budget, by the company's budget
// setting (gExceedBudget: 0 ignore, 1 warn and ask, 2 block). The save asks the
// question or shows the refusal itself, before its transaction begins.
//
// Budgets: a voucher save asks `budgetVerdict` (`core/books/BudgetCheck.h`) whether the party's amount
// goes over the budget whose period holds the document date, and by the company's budget setting lets it
// through, asks, or refuses, before its transaction begins. Budget periods never share a day
// (`masters/BudgetStore`), so one budget at most holds any date.
enum class BudgetVerdict {
    Go,     // within the budget, no budget, or the setting ignores budgets
    Ask,    // over the budget: ask whether to go on
    Refuse, // over the budget: the document is not saved
};

// Asks nothing of the database unless the setting is 1 or 2; then whether the
// party is a debtor or a creditor and whether the amount on the date would take
// it over the budget whose period holds the date (clsAccount::ExceedBudget).
BudgetVerdict budgetVerdict(clsAccount& accounts, const QString& ledCode, Money amount,
                            const QVariant& docDate, quint8 setting);
