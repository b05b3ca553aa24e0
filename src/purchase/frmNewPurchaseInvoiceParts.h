#pragma once

#include "core/numbers/Money.h"
#include "platform/MsgBox.h"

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

}  // namespace NewPurchaseInvoiceParts
