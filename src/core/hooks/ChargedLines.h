#pragma once

#include "core/stock/ChargedTaxes.h"

#include <optional>

// A voucher window whose grid may show lines of a recalled document: the
// details window and the print ask it, row by row, for what a line was
// charged when it was saved. A row the user has not changed since the recall
// answers its stored figures; any other row (typed anew, or edited, so priced
// again) answers none and is worked out from the masters.
class ChargedLines {
public:
    virtual ~ChargedLines() = default;
    virtual std::optional<ChargedTaxes> chargedTaxes(int gridRow) const = 0;

    // The columns of the window's grid that hold what a line is read from, for
    // a grid laid out otherwise than the sales window's (-1: none).
    struct LineColumns {
        int code, name, batch, quantity, free, pack, rate, discount, mrp, amount;
    };
    virtual std::optional<LineColumns> lineColumns() const { return std::nullopt; }
};
