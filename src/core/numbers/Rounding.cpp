#include "core/numbers/Rounding.h"

#include "core/db/Outcome.h"

#include "core/numbers/Conversions.h"
#include "core/numbers/Money.h"
#include "core/state/ProgramState.h"
#include "platform/MsgBox.h"

#include <cmath>

namespace {

struct RoundResult {
    bool zero = true;
    double rounded = 0;
    double roundOff = 0;
    bool up = false;  // the amount grew
};

RoundResult roundTotal(double amount) {
    RoundResult r;
    const Money twoDecimals = Money::fromText(formatFixedNoPoint(amount, 2));
    if (twoDecimals.isZero()) return r;
    r.zero = false;
    const bool negative = twoDecimals.isNegative();
    const std::int64_t raw = twoDecimals.abs().raw();
    const std::int64_t whole = raw / Money::Scale;
    const std::int64_t cents = (raw % Money::Scale) / 100;
    std::int64_t result = whole;
    std::int64_t offCents = cents;
    bool awayFromZero = false;
    if (cents >= 50) {
        result = whole + 1;
        offCents = 100 - cents;
        awayFromZero = true;
    }
    r.rounded = double(negative ? -result : result);
    r.roundOff = double(offCents) / 100.0;
    r.up = offCents != 0 && (negative ? !awayFromZero : awayFromZero);
    return r;
}

// The total at two decimals; a failure (an amount out of range) is shown and
// answers "nothing to write".
bool roundOrReport(double amount, RoundResult& r) {
    try {
        r = roundTotal(amount);
        return !r.zero;
    } catch (const ConversionError& e) {
        Outcome::failure(e, fnAppTitle(), MsgBox::Information).show();
        return false;
    }
}

}  // namespace

void sbRoundAmount(double& amount, double& rounded, double& roundOff) {
    RoundResult r;
    if (!roundOrReport(amount, r)) return;
    rounded = r.rounded;
    roundOff = r.roundOff;
}

void sbRoundAmountPur(double& amount, double& rounded, double& roundOff, QString& direction) {
    RoundResult r;
    if (!roundOrReport(amount, r)) return;
    rounded = r.rounded;
    roundOff = r.roundOff;
    direction = r.up ? QStringLiteral("+") : QStringLiteral("-");
}

double GiveRoundStep(double value, double step) {
    if (step == 0) return value;
    // The fraction as the value's decimal form shows it, so x.5 is never x.4999….
    const double fraction = roundHalfEven(value - std::floor(value), 9);
    return fraction >= 0.5 ? value + step : value - step;
}
