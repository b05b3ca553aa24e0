#pragma once

#include "core/numbers/Money.h"

#include <QString>

// A voucher line's amount as the entry windows show it and their stores keep
// and post it: the exact figure at the company's decimals (gDecimalPlaces, held
// to 0..4), halves away from zero, as the "0.00" display format rounds it.
// Every voucher window and store takes its line amounts from here, and its
// total is the sum of those amounts (documentTotal), so the figure saved and
// posted is the one the window showed.
//
// Line amounts of those vouchers: every window's grid cell and every store's stored and posted amount is
// `lineAmount` (`core/numbers/Rounding.h`: rate x quantity at the company's decimals, halves away from
// zero, as the grid shows it) and a voucher's total is `documentTotal`, their sum, so what is stored and
// posted is the total the window showed.
Money lineAmount(Money exact);
// The same at `decimals` places (held to 0..4), for a step that works on a
// company other than the one open (the upgrade).
Money lineAmount(Money exact, int decimals);
// rate x quantity, as above.
Money lineAmount(Money rate, Quantity qty);
// Single units priced by a pack's rate: qty x (packRate / packSize), worked
// exactly and rounded once, as above (12 packs of 15 at 28.75 are 345.00, where
// the unit rate 1.9167 would give 345.01). A pack size below 1 prices by the rate itself.
Money lineAmount(Money packRate, Quantity qty, Quantity packSize);
// The sum of the lines' amounts (each line's amount() being a lineAmount).
template <typename Lines>
Money documentTotal(const Lines& lines) {
    Money total;
    for (const auto& l : lines) total += l.amount();
    return total;
}

// Rounding of money totals to whole amounts.
//
// The amount is first taken to two decimals (halves away from zero, as "0.00"
// shows it); its whole part W and two decimals F decide: F below 50 rounds down
// to W with the round-off F/100, F of 50 or more rounds up to W + 1 with the
// round-off (100 - F)/100. The round-off is never negative. A zero amount (at
// two decimals) writes nothing. Callers may pass one variable as both `amount`
// and `rounded`. Negative amounts round as their absolute value, with the sign
// kept (-123.45 gives -123 and 0.45).
void sbRoundAmount(Money& amount, Money& rounded, Money& roundOff);
// The same, and `direction` says how the round-off moved the amount: "+" added
// (rounded up), "-" taken off (rounded down, also when the round-off is 0).
// For a negative amount the direction is that of the actual change
// (-123.45 -> -123 is "+").
void sbRoundAmountPur(Money& amount, Money& rounded, Money& roundOff, QString& direction);
// A stored round-off applied again: value + step when the value's fraction is
// 0.5 or more, value - step otherwise; the value unchanged when step is 0.
Money GiveRoundStep(Money value, Money step);
