#include "masters/BatchGrid.h"

#include "core/books/BillBounds.h"
#include "core/db/Connection.h"
#include "core/numbers/Rounding.h"
#include "core/stock/BatchLists.h"
#include "platform/FlexGrid.h"
#include "stock/OpeningStockStore.h"

namespace BatchGrid {

namespace {
const QString kMarked = QStringLiteral("x");

bool nonZero(const QString& text) { return Quantity::fromLeadingNumber(text.trimmed()) != Quantity(0); }

// A row's opening stock at its Pur Rate, as the product's save values it: the
// whole quantity in single units, priced from the rate of a pack of CF units.
Money openingValue(const BatchRow& row) {
    const Quantity q = ProductRules::openingQuantity(row);
    if (q.isZero()) return Money();
    const Money rate = Money::fromLeadingNumber(row.purRate.trimmed());
    const Quantity cf = Quantity::fromLeadingNumber(row.cf.trimmed());
    OpeningStockLine line;
    line.qty = q;
    if (cf > Quantity::fromUnits(1)) line.priceSinglesByPack(rate, cf);
    else line.purRate = rate;
    return line.amount();
}
}  // namespace

QString formatString() {
    return QStringLiteral("   |>SlNo|<   Batch Name                     |<   ExpiryDate         |>   Pur Rate |>   "
                          "MRP   |>   SR1   |> SR2    |>PTR  |>CF  |>Packing |>OS(S)   |>OS(P)   |>Existing/Banned|>Bar Code       ");
}

void clear(FlexGrid& grid) {
    grid.Clear();
    grid.setRows(2);
    grid.setFormatString(formatString());
    grid.setTextMatrix(1, Marker, kMarked);
    grid.setTextMatrix(1, SlNo, QStringLiteral("1"));
}

bool load(Connection& conn, FlexGrid& grid, const QString& productCode) {
    clear(grid);
    auto rs = conn.openRecordset(
        QStringLiteral("SELECT batchcode, DATE_FORMAT(expirydate, '%b/%Y'), purrate, MRP, salesrate, salesrate2, PTR, "
                       "cf, TRIM(Packing), OPS, OPP, status, barcode, BarcodeDigits FROM productbatch WHERE pcode = ?"),
        {productCode});
    if (rs.eof()) return false;
    grid.setRows(rs.recordCount() + 1);
    for (int r = 1; !rs.eof(); rs.moveNext(), ++r) {
        grid.setTextMatrix(r, Marker, QString());
        grid.setTextMatrix(r, SlNo, QString::number(r));
        grid.setRowKey(r, rs.value(0).toString());
        for (int c = BatchName; c < ExistingBanned; ++c) grid.setTextMatrix(r, c, rs.value(c - BatchName).toString());
        grid.setTextMatrix(r, ExistingBanned,
                           rs.value(ExistingBanned - BatchName).toInt() != 0 ? QStringLiteral("Existing")
                                                                             : QStringLiteral("Banned"));
        // The code as written: a maker's keeps the zeros it starts with.
        const std::optional<Barcode> code = storedBarcode(rs.value(BarCode - BatchName), rs.value(BarCode - BatchName + 1));
        grid.setTextMatrix(r, BarCode, code ? code->text() : QString());
    }
    return true;
}

void renumber(FlexGrid& grid) {
    for (int r = 1; r < grid.Rows(); ++r) grid.setTextMatrix(r, SlNo, QString::number(r));
}

void appendRow(FlexGrid& grid) {
    grid.setRows(grid.Rows() + 1);
    const int last = grid.Rows() - 1;
    grid.setTextMatrix(last, SlNo, QString::number(last));
    grid.setTextMatrix(last, Marker, kMarked);
}

void newRow(FlexGrid& grid) {
    appendRow(grid);
    grid.setRow(grid.Rows() - 1);
    grid.setCol(BatchName);
}

void deleteRow(FlexGrid& grid) {
    const int current = grid.Row();
    int landing = current == grid.Rows() - 1 ? current - 1 : current;
    if (grid.Rows() > 2) {
        grid.RemoveItem(current);
    } else {
        grid.setRows(3);
        grid.RemoveItem(1);
        grid.setCol(BatchName);
        ++landing;
    }
    renumber(grid);
    grid.setRow(std::clamp(landing, 1, grid.Rows() - 1));
}

void showCross(FlexGrid& grid, bool vatOnPtr) {
    const int r = grid.Row();
    const auto cell = [&](int c) { return grid.TextMatrix(r, c); };
    const bool complete = !cell(BatchName).trimmed().isEmpty() && !cell(Expiry).trimmed().isEmpty() &&
                          nonZero(cell(PurRate)) && nonZero(cell(Mrp)) && nonZero(cell(Sr1)) &&
                          (!vatOnPtr || nonZero(cell(Ptr)));
    grid.setTextMatrix(r, Marker, complete ? QString() : kMarked);
}

QList<BatchRow> rows(const FlexGrid& grid) {
    QList<BatchRow> out;
    for (int r = 1; r < grid.Rows(); ++r) {
        const auto cell = [&](int c) { return grid.TextMatrix(r, c); };
        BatchRow b;
        b.complete = cell(Marker).isEmpty();
        b.batchName = cell(BatchName);
        b.storedBatch = grid.rowKey(r);
        b.expiry = cell(Expiry);
        b.purRate = cell(PurRate);
        b.mrp = cell(Mrp);
        b.sr1 = cell(Sr1);
        b.sr2 = cell(Sr2);
        b.ptr = cell(Ptr);
        b.cf = cell(Cf);
        b.packing = cell(Packing);
        b.osSingles = cell(OsSingles);
        b.osPacks = cell(OsPacks);
        b.status = cell(ExistingBanned);
        b.barcode = cell(BarCode);
        out << b;
    }
    return out;
}

std::optional<QString> figureRefusal(const FlexGrid& grid, int row, int col, const QString& typed) {
    const bool rate = col == PurRate || col == Mrp || col == Sr1 || col == Sr2 || col == Ptr;
    if ((!rate && col != OsSingles && col != OsPacks) || row < 1 || row >= grid.Rows()) return std::nullopt;
    return BillBounds::lineFigure(grid.TextMatrix(0, col).trimmed(), typed, [&] {
        QList<BatchRow> batches = rows(grid);
        BatchRow& typedRow = batches[row - 1];
        const QString figure = typed.trimmed();
        QList<Money> figures;
        if (rate) {
            const Money r = Money::fromLeadingNumber(figure);
            figures << r << lineAmount(r, Quantity::fromUnits(1));
        }
        if (col == PurRate) typedRow.purRate = figure;
        if (col == OsSingles) typedRow.osSingles = figure;
        if (col == OsPacks) typedRow.osPacks = figure;
        // The row's opening stock, and the grid's with it.
        Money all;
        for (int i = 0; i < batches.size(); ++i) {
            const Money value = openingValue(batches[i]);
            if (i == row - 1) figures << value;
            all += value;
        }
        figures << all;
        return figures;
    });
}

}  // namespace BatchGrid
