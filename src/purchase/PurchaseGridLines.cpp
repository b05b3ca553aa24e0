#include "purchase/PurchaseGridLines.h"

#include "core/numbers/Formatting.h"
#include "platform/FlexGrid.h"
#include "platform/Settings.h"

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
    l.discountPercent = moneyAt(grid, row, LastDiscPct);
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

quint32 gridColour(const QString& section, const QString& key, quint32 defaultColour) {
    const QString text = GetSetting(section, key, QStringLiteral("-1")).trimmed();
    bool ok = false;
    const qlonglong n = text.toLongLong(&ok);
    if (!ok || n < 0 || n > 0xFFFFFFFFLL)
        return defaultColour; // missing, "-1" or no number: silently the default
    return quint32(n);
}

QString colourSection(const QString& strType) {
    if (strType == QLatin1String("PR")) return QStringLiteral("Purchase Return");
    if (strType == QLatin1String("PP")) return QStringLiteral("Purchase Estimation");
    return QStringLiteral("Purchase Entry");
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
