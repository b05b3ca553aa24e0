#include "reports/RegisterRows.h"

#include "core/numbers/Rounding.h"

WholeAmount roundToWhole(Money amount) {
    Money rounded = amount, roundOff;
    sbRoundAmount(amount, rounded, roundOff);
    return {rounded, rounded - amount};
}

Money partyTotal(Money net, Money addDiscount, Money adjustment, bool roundOff) {
    const Money total = net - addDiscount + adjustment;
    return roundOff ? roundToWhole(total).rounded : total;
}
