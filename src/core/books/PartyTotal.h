#pragma once

#include "core/numbers/Money.h"

// The total a trading document booked to its party: its net amount (Amt,
// which holds its lines' discounts and taxes, the VAT on free goods among
// them) less its additional discount plus its add/less adjustments and the
// round-off it booked. Every register that shows a document's total shows
// this one, and every due list counts a bill at it, so their totals are the
// party's postings, however the document was rounded when it was saved.
inline Money partyTotal(Money net, Money addDiscount, Money adjustment, Money roundOff) {
    return net - addDiscount + adjustment + roundOff;
}
