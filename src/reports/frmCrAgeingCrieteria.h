#pragma once

#include "reports/AgeingCriteriaWindow.h"

// "Creditor's Ageing": the creditors' balances by age (report 48) or their
// open purchase invoices by age (report 225), for one creditor ledger or a
// creditor group, over up to six periods. The main window keeps its instance.
class frmCrAgeingCrieteria : public AgeingCriteriaWindow {
    Q_OBJECT
public:
    explicit frmCrAgeingCrieteria(QWidget* parent = nullptr);
};
