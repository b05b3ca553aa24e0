#include "purchase/PurchaseGridLines.h"

#include "core/numbers/Formatting.h"
#include "platform/FlexGrid.h"

namespace PurchaseGridLines {

Money moneyAt(const FlexGrid& grid, int row, int col) {
    return Money::fromLeadingNumber(grid.TextMatrix(row, col));
}

Quantity quantityAt(const FlexGrid& grid, int row, int col) {
    return Quantity::fromLeadingNumber(grid.TextMatrix(row, col));
}

PurchaseLine itemLine(const FlexGrid& grid, int row) {
    PurchaseLine l;
    l.productCode = grid.TextMatrix(row, Code);
    l.batchCode = grid.TextMatrix(row, Batch);
    l.packing = grid.TextMatrix(row, Packing);
    l.quantity = quantityAt(grid, row, Qty);
    l.freeQuantity = quantityAt(grid, row, Free);
    l.cf = quantityAt(grid, row, Cf);
    l.discount = moneyAt(grid, row, Disc);
    l.purRate = moneyAt(grid, row, PurRate);
    l.salesRate = moneyAt(grid, row, SalesRate);
    l.mrp = moneyAt(grid, row, Mrp);
    l.tax = moneyAt(grid, row, Tax);
    l.amount = moneyAt(grid, row, Amount);
    l.hasPurRate = !grid.TextMatrix(row, PurRate).trimmed().isEmpty();
    return l;
}

QList<PurchaseLine> itemLines(const FlexGrid& grid) {
    QList<PurchaseLine> out;
    for (int r = 1; r < grid.Rows(); ++r)
        out << itemLine(grid, r);
    return out;
}

void writeComputed(FlexGrid& grid, int row, const PurchaseLine& line, bool taxInCompanyFormat) {
    const PurchaseLine before = itemLine(grid, row);
    if (line.purRate != before.purRate) grid.setTextMatrix(row, PurRate, line.purRate.toString(2));
    if (line.mrp != before.mrp) grid.setTextMatrix(row, Mrp, line.mrp.toString(2));
    if (line.packing != before.packing) grid.setTextMatrix(row, Packing, line.packing);
    grid.setTextMatrix(row, Disc, line.discount.toString(2));
    grid.setTextMatrix(row, Tax, taxInCompanyFormat ? fnFormatNumber(line.tax) : line.tax.toString(2));
    grid.setTextMatrix(row, Amount, line.amount.toString(2));
}

QList<AdjustmentLine> adjustLines(const FlexGrid& grid) {
    QList<AdjustmentLine> out;
    for (int r = 1; r < grid.Rows(); ++r)
        out << AdjustmentLine{grid.TextMatrix(r, AddLess), grid.TextMatrix(r, Account),
                              moneyAt(grid, r, AdjAmount)};
    return out;
}

void prepare(FlexGrid& grid, const QString& format, int hiddenFrom) {
    grid.Clear();
    grid.setRows(2);
    grid.setFormatString(format);
    grid.setFixedRows(1);
    grid.setFixedCols(2);
    grid.setTextMatrix(1, 1, QStringLiteral("1"));
    if (hiddenFrom > 0)
        for (int c = hiddenFrom; c < grid.Cols(); ++c)
            grid.setColWidth(c, 0);
}

} // namespace PurchaseGridLines
