#include "reports/frmDAgeingCrieteria.h"

frmDAgeingCrieteria::frmDAgeingCrieteria(QWidget* parent)
    : AgeingCriteriaWindow(
          Side{AgeingSide::Debtors, "frmDAgeingCrieteria", QStringLiteral("Debtor's Ageing"),
               QStringLiteral("Debtor Account"), QStringLiteral("Select to view a debtor ageing report"),
               QStringLiteral("Debtor Group"), QStringLiteral("Select to view debtor group ageing report"), QString(),
               QStringLiteral("Select an account"), QStringLiteral("Select an account group"), 4,
               QStringLiteral("Enter"), QStringLiteral("Enter number of periods"), QStringLiteral("Select a Ledger"),
               QStringLiteral("Select a Debtor Group"), QStringLiteral("Invalid period entry."), false, false},
          parent) {}
