#pragma once

#include "core/numbers/Money.h"

// How a line figure is taken to a number of decimals. The line engines and the
// windows that show their figures name the way their documents round: halves
// away from zero (as the "0.00" display formats show a figure), or halves to
// the even digit (as a whole-document rounding of the older forms does).
enum class RoundingMode { HalfUp, HalfToEven };

// The figure at `decimals` places (held to 0..4) in the given way.
Money roundedFigure(Money figure, int decimals, RoundingMode mode);
