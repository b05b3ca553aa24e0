#include "core/numbers/Rounding.h"

#include "core/numbers/Conversions.h"
#include "core/state/ProgramState.h"

#include <algorithm>
#include <limits>

namespace {

struct RoundResult {
    bool zero = true;
    Money rounded;
    Money roundOff;
    bool up = false;  // the amount grew
};

RoundResult roundTotal(Money amount) {
    RoundResult r;
    const Money twoDecimals = amount.roundedHalfAway(2);
    if (twoDecimals.isZero()) return r;
    r.zero = false;
    const bool negative = twoDecimals.isNegative();
    const Money size = twoDecimals.abs();
    const Money whole = Money::fromRaw(size.raw() - size.raw() % Money::Scale);
    const Money fraction = size - whole;
    const bool awayFromZero = fraction >= Money::fromRaw(Money::Scale / 2);
    const Money result = awayFromZero ? whole + Money(1) : whole;
    r.rounded = negative ? -result : result;
    r.roundOff = awayFromZero ? result - size : fraction;
    r.up = !r.roundOff.isZero() && (negative ? !awayFromZero : awayFromZero);
    return r;
}

}  // namespace

void sbRoundAmount(Money& amount, Money& rounded, Money& roundOff) {
    const RoundResult r = roundTotal(amount);
    if (r.zero) return;
    rounded = r.rounded;
    roundOff = r.roundOff;
}

void sbRoundAmountPur(Money& amount, Money& rounded, Money& roundOff, QString& direction) {
    const RoundResult r = roundTotal(amount);
    if (r.zero) return;
    rounded = r.rounded;
    roundOff = r.roundOff;
    direction = r.up ? QStringLiteral("+") : QStringLiteral("-");
}

Money GiveRoundStep(Money value, Money step) {
    if (step.isZero()) return value;
    // The fraction above the largest whole number not above the value.
    const Money fraction = Money::fromRaw(((value.raw() % Money::Scale) + Money::Scale) % Money::Scale);
    return fraction >= Money::fromRaw(Money::Scale / 2) ? value + step : value - step;
}

Money lineAmount(Money exact) { return lineAmount(exact, gDecimalPlaces); }

Money lineAmount(Money exact, int decimals) { return exact.roundedHalfAway(std::clamp(decimals, 0, 4)); }

Money lineAmount(Money rate, Quantity qty) { return lineAmount(rate * qty); }

Money lineAmount(Money packRate, Quantity qty, Quantity packSize) {
    if (packSize < Quantity::fromUnits(1)) return lineAmount(packRate, qty);
    // On the raw ten-thousandths the value is rate x qty / size: one division, one rounding.
    using i128 = __int128;
    const int decimals = std::clamp(int(gDecimalPlaces), 0, 4);
    i128 step = 1;
    for (int i = decimals; i < 4; ++i) step *= 10;
    const i128 num = i128(packRate.raw()) * qty.raw();
    const i128 den = i128(packSize.raw()) * step;
    const i128 magnitude = num < 0 ? -num : num;
    i128 q = magnitude / den;
    if (2 * (magnitude % den) >= den) ++q;  // halves away from zero
    const i128 raw = (num < 0 ? -q : q) * step;
    if (raw > i128(std::numeric_limits<std::int64_t>::max()) || raw < i128(std::numeric_limits<std::int64_t>::min()))
        throw ConversionError(QStringLiteral("Overflow"));
    return Money::fromRaw(std::int64_t(raw));
}
