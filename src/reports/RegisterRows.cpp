#include "reports/RegisterRows.h"

#include "core/numbers/Rounding.h"

WholeAmount roundToWhole(Money amount) {
    Money rounded = amount, roundOff;
    sbRoundAmount(amount, rounded, roundOff);
    return {rounded, rounded - amount};
}
