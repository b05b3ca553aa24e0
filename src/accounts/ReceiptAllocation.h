#pragma once

#include "core/numbers/Money.h"

#include <QList>
#include <QString>

// Spreading one received total over a party's open bills, and turning the
// allocated bills into rows of the receipt grid.

// What a typed total spreads to: the total is first cut down to the sum of the
// balances (never below 0). Bills take an even share in list order; a bill whose
// balance is below the share takes its balance and the share of the bills after
// it grows. Shares are cut to whole cents, and whatever is left after that pass
// (cents, or room a later bill freed) goes to the bills that still have balance
// left, from the first on, so the whole total is handed out:
// 100 over three bills gives 33.34, 33.33, 33.33; 420 over 400 and 20 gives 400
// and 20.
struct SpreadResult {
    Money total;             // the total after the cut
    QList<Money> payments;   // one per bill
};
SpreadResult spreadReceiptTotal(const QList<Money>& balances, Money typedTotal);

// A bill reference of the allocation list split into the receipt row's bill
// type and bill number: "SI-125" gives "SI" and "125"; "OB-SI-7" gives "OB-SI"
// and "7".
struct BillReference {
    QString type;
    QString number;
};
BillReference splitBillReference(const QString& reference);
