#pragma once

#include "core/numbers/Formatting.h"
#include "core/numbers/Money.h"

#include <QString>

// What the point of sale's files share: the grid's columns and how a box's
// text reads as an amount or a quantity and an amount shows.
namespace PosWindowParts {

// Grid columns.
enum Col {
    cSlNo = 0, cCode, cName, cBatch, cQty, cRate, cAmount, cExpiry, cTotalTax, cTotalDisc, cNetAmt, cTradeDisc,
    cTradePct, cPacking, cMrp, cTax1Pct, cTax2Pct, cTax3Pct, cVatPct, cCessPct, cTax1, cTax2, cTax3, cVat, cCess,
    cSplDiscPer, cSplDisc, cCf, kCols
};

inline Money val(const QString& text) { return Money::fromLeadingNumber(text.trimmed()); }
inline Quantity qval(const QString& text) { return Quantity::fromLeadingNumber(text.trimmed()); }
inline QString two(Money m) { return GiveRound2(m, true); }

}  // namespace PosWindowParts
