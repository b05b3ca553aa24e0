#pragma once

#include "core/numbers/Money.h"

#include <QDate>
#include <QString>
#include <QStringList>

class Connection;

// Small services of voucher printing.
namespace PrintHelpers {

// GetStPercent: the rate of one slab of a product (tax name "Tax1", "Tax2",
// "Tax3", "VAT", "CESS" or "Discount", any case) on the voucher's side (sales
// or purchase) that is valid on the voucher date; 0 when there is none or the
// name is not one of those.
Money GetStPercent(Connection& conn, const QString& pcode, const QString& taxName, bool purchaseSide,
                   const QDate& voucherDate);

// sbLoadProductFieldLabels: the captions of the extra product fields, the
// ParamList rows named "LblProdFld…" in name order, at most four.
QStringList loadProductFieldLabels(Connection& conn);
constexpr int kMaxProductFieldLabels = 4;

// GetPrn: where text prints go, the queue of the printer-port setting.
QString GetPrn();

}  // namespace PrintHelpers
