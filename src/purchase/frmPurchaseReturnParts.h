#pragma once

#include "core/numbers/Formatting.h"
#include "core/numbers/Money.h"

#include <QDate>
#include <QLocale>
#include <QString>

// What the purchase return window's files share: its caption and voucher
// type, the largest figure an entry takes, and how its cells show and read
// figures and dates.
namespace PurchaseReturnParts {

inline const QString kCaption = QStringLiteral("Purchase Return");
inline const QString kType = QStringLiteral("PR");

inline const Money kAmountLimit = Money::fromText(QStringLiteral("9999999999.99"));

inline QString dateText(const QDate& d) { return QLocale::c().toString(d, QStringLiteral("dd/MMM/yyyy")); }
inline QString monthText(const QDate& d) {
    return d.isValid() ? QLocale::c().toString(d, QStringLiteral("MMM/yyyy")) : QString();
}
inline QString fmt(Money m) { return fnFormatNumber(m); }
inline QString fmtQty(Quantity q) { return fnFormatNumber(q.toString()); }
// The quantity cell's pattern "#.###": 5 shows "5.", 0 ".".
inline QString qtyText(Quantity q) { return formatHashPattern(q, 3); }
inline Money valueOf(const QString& text) { return Money::fromLeadingNumber(text); }

}  // namespace PurchaseReturnParts
