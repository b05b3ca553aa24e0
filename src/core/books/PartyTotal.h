#pragma once

#include "core/numbers/Money.h"

// The total a trading document booked to its party: its net amount (Amt,
// which holds its lines' discounts and taxes, the VAT on free goods among
// them) less its additional discount plus its add/less adjustments and the
// round-off it booked. Every register that shows a document's total shows
// this one, and every due list counts a bill at it, so their totals are the
// party's postings, however the document was rounded when it was saved.
//
// A document's amount there is what it booked to its party (`partyTotal`, `core/books/PartyTotal.h`: its
// additional discount off, its add/less lines on; the debtors' and pending lists round it again as the
// switch says); every over-due test asks `DueBills::Bill::stillDue` (that total with its booked round-off,
// less the settling lines); the creditors' due list keeps its value from the lines.
inline Money partyTotal(Money net, Money addDiscount, Money adjustment, Money roundOff) {
    return net - addDiscount + adjustment + roundOff;
}
