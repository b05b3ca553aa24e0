#pragma once

#include "core/ui/EntryWindowParts.h"
#include "stock/StoredItemLine.h"

#include <QStringList>

// The cells a recalled line's row starts with in the stock windows' item grid:
// the mark (none), the row's number, the product's code and name, its
// manufacturer, the batch and its expiry month.
template <class Line>
QStringList leadingCells(int row, const StoredItemLine<Line>& l) {
    return {QString(),    QString::number(row), l.line.productCode,
            l.productName, l.manufacturer,        l.line.batchCode,
            EntryTexts::monthText(l.expiry)};
}
