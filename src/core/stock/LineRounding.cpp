#include "core/stock/LineRounding.h"

#include <algorithm>

Money roundedFigure(Money figure, int decimals, RoundingMode mode) {
    const int places = std::clamp(decimals, 0, 4);
    return mode == RoundingMode::HalfToEven ? figure.roundedHalfEven(places) : figure.roundedHalfAway(places);
}
