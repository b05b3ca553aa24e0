#include "core/ui/RecalledLines.h"

#include "platform/FlexGrid.h"

#include <QStringList>

QString RecalledLines::cellsOf(const FlexGrid& grid, int row, std::initializer_list<int> columns) {
    QStringList cells;
    for (int c : columns) cells << (c < grid.Cols() ? grid.TextMatrix(row, c) : QString());
    return cells.join(QChar(0x1f));
}

void RecalledLines::add(const FlexGrid& grid, int row, std::initializer_list<int> columns,
                        const ChargedTaxes& charged) {
    lines_ << Line{cellsOf(grid, row, columns), charged};
}

void RecalledLines::keep(const FlexGrid& grid, int row, std::initializer_list<int> columns,
                         const ChargedTaxes& charged) {
    const QString cells = cellsOf(grid, row, columns);
    lines_.removeIf([&](const Line& l) { return l.cells == cells; });
    lines_ << Line{cells, charged};
}

std::optional<ChargedTaxes> RecalledLines::charged(const FlexGrid& grid, int row,
                                                   std::initializer_list<int> columns) const {
    if (lines_.isEmpty() || row < 1 || row >= grid.Rows()) return std::nullopt;
    const QString cells = cellsOf(grid, row, columns);
    for (const Line& l : lines_)
        if (l.cells == cells) return l.charged;
    return std::nullopt;
}

void RecalledLines::retake(const FlexGrid& grid, std::initializer_list<int> columns) {
    for (int i = 0; i < lines_.size() && i + 1 < grid.Rows(); ++i) lines_[i].cells = cellsOf(grid, i + 1, columns);
}
