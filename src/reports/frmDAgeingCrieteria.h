#pragma once

#include "reports/AgeingCriteriaWindow.h"

// "Debtor's Ageing": the debtors' balances by age (report 48) or their open
// sales invoices by age (report 410), for one debtor ledger or a debtor
// group, over up to four periods. The main window keeps its instance.
class frmDAgeingCrieteria : public AgeingCriteriaWindow {
    Q_OBJECT
public:
    explicit frmDAgeingCrieteria(QWidget* parent = nullptr);
};
