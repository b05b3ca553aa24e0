#pragma once

#include "core/numbers/Money.h"
#include "reports/AgeingCriteriaWindow.h"

#include <QString>

// "Creditor's Ageing": the creditors' balances by age (report 48) or their
// open purchase invoices by age (report 225), for one creditor ledger or a
// creditor group, over up to six periods. The main window keeps its instance.
class frmCrAgeingCrieteria : public AgeingCriteriaWindow {
    Q_OBJECT
public:
    explicit frmCrAgeingCrieteria(QWidget* parent = nullptr);

    // The net of a purchase invoice's add and less lines (its "PI" voucher's
    // lines flagged blnAdjust, debits less credits; 0 for none), the number
    // read by its leading digits. Errors reach the caller.
    Money PurchaseAdjust(const QString& invoiceNo);
};
