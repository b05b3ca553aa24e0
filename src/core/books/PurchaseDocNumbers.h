#pragma once

#include <QString>
#include <QVariant>

// The two outside numbers a stored purchase document names: the material
// receipt it was made from and the party's own voucher number. A purchase
// invoice keeps them in FVNo and RegNo. A purchase return is made from no
// receipt: the purchase window keeps the party's number in RegNo (FVNo "0"),
// the older return window in FVNo (RegNo empty). Every reader of the stored
// numbers (recall, registers) takes them from here.
struct PurchaseDocNumbers {
    QString receiptNo;
    QString partyVoucherNo;
};

PurchaseDocNumbers purchaseDocNumbers(const QString& transType, const QVariant& regNo, const QVariant& fvNo);
