#pragma once

#include "core/numbers/Money.h"

#include <QString>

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
