#pragma once

#include "core/numbers/Money.h"
#include "platform/MsgBox.h"
#include "purchase/PurchaseGridLines.h"

#include <QString>

#include <algorithm>
#include <climits>
#include <exception>

// What the purchase invoice window's files share: how a cell's leading
// figure reads as a whole number, and how a failed step is shown.
namespace NewPurchaseInvoiceParts {

inline int leadingInt(const QString& text) {
    return int(std::clamp<qint64>(qint64(Money::fromLeadingNumber(text).toDouble()), INT_MIN, INT_MAX));
}

inline void showError(const std::exception& e) {
    MsgBox::show(QString::fromUtf8(e.what()), MsgBox::OkOnly);
}

// The cells a line's pricing reads and writes: a row showing them as they were
// priced shows that pricing's tax.
constexpr std::initializer_list<int> kPricedCells = {
    PurchaseGridLines::Code, PurchaseGridLines::Batch,   PurchaseGridLines::Qty,    PurchaseGridLines::Free,
    PurchaseGridLines::Disc, PurchaseGridLines::PurRate, PurchaseGridLines::Mrp,    PurchaseGridLines::Packing,
    PurchaseGridLines::Cf,   PurchaseGridLines::Tax,     PurchaseGridLines::Amount, PurchaseGridLines::LastDiscPct};

}  // namespace NewPurchaseInvoiceParts
