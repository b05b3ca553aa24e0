#pragma once

#include "core/state/ProgramState.h"
#include "core/ui/EntryWindowParts.h"

#include <array>
#include <cstddef>

// The columns the stock windows' item grids begin with (leadingCells fills
// them from a recalled line): the mark ("x" while the row is incomplete), the
// row's number, the product's code and name, its manufacturer, the batch and
// its expiry. Each window's own columns follow.
//
// The item grids' leading columns (mark, Sl No, code, product, manufacturer, batch, expiry) and the kept
// widths of those columns are `StockItemColumns` and `stockWidthKeys` (`stock/StockItemColumns.h`); a
// window adds its own columns after them.
namespace StockItemColumns {
constexpr int kMark = 0, kSlNo = 1, kCode = 2, kProduct = 3, kMfr = 4, kBatch = 5, kExpiry = 6;
}

// The kept widths of an item grid: those leading columns' (the manufacturer's
// only while the company shows it), then the window's own `rest`.
template <std::size_t N>
std::array<ColumnWidthKey, N + 5> stockWidthKeys(const ColumnWidthKey (&rest)[N]) {
    using namespace StockItemColumns;
    std::array<ColumnWidthKey, N + 5> keys{{{kCode, "Code"},
                                            {kProduct, "PName"},
                                            {kMfr, "Manufacturer", &gBlnManufacturer},
                                            {kBatch, "Batch"},
                                            {kExpiry, "Expiry"}}};
    for (std::size_t i = 0; i < N; ++i) keys[5 + i] = rest[i];
    return keys;
}
