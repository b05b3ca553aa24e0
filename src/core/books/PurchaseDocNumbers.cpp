#include "core/books/PurchaseDocNumbers.h"

PurchaseDocNumbers purchaseDocNumbers(const QString& transType, const QVariant& regNo, const QVariant& fvNo) {
    PurchaseDocNumbers out{fvNo.isNull() ? QString() : fvNo.toString(), regNo.isNull() ? QString() : regNo.toString()};
    if (transType.compare(QLatin1String("PR"), Qt::CaseInsensitive) == 0 && out.partyVoucherNo.trimmed().isEmpty() &&
        !out.receiptNo.trimmed().isEmpty() && out.receiptNo.trimmed() != QLatin1String("0")) {
        out.partyVoucherNo = out.receiptNo;
        out.receiptNo.clear();
    }
    return out;
}
