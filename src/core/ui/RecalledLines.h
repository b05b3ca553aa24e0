#pragma once

#include "core/stock/ChargedTaxes.h"

#include <QList>
#include <QString>

#include <initializer_list>
#include <optional>

class FlexGrid;

// The lines of a recalled document as a voucher window's grid showed them
// once recalled, with what each was charged when saved. A grid row whose
// figure cells still read as one of them is that line unchanged: it keeps its
// stored figures (the details window, the print and a re-save take them); a row
// typed or edited since reads as none and is priced again.
class RecalledLines {
public:
    void clear() { lines_.clear(); }
    bool isEmpty() const { return lines_.isEmpty(); }
    // Takes row `row` of the grid (its cells in `columns`) as the recalled line charged `charged`.
    void add(const FlexGrid& grid, int row, std::initializer_list<int> columns, const ChargedTaxes& charged);
    // The same for a line the window has just priced: it replaces a line
    // kept with the same cells (the latest pricing of those cells counts).
    void keep(const FlexGrid& grid, int row, std::initializer_list<int> columns, const ChargedTaxes& charged);
    // What the line row `row` still shows was charged; none when it shows none of them.
    std::optional<ChargedTaxes> charged(const FlexGrid& grid, int row, std::initializer_list<int> columns) const;
    // Reads every line's cells again from rows 1, 2, ... (after the window rewrote them itself).
    void retake(const FlexGrid& grid, std::initializer_list<int> columns);

private:
    static QString cellsOf(const FlexGrid& grid, int row, std::initializer_list<int> columns);
    struct Line {
        QString cells;
        ChargedTaxes charged;
    };
    QList<Line> lines_;
};
