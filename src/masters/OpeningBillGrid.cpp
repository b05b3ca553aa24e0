#include "masters/OpeningBillGrid.h"

#include "core/numbers/Conversions.h"
#include "core/numbers/Formatting.h"
#include "platform/FlexGrid.h"

namespace OpeningBillGrid {

namespace {

const QString kMark = QStringLiteral("x");

Money amountOf(const FlexGrid& grid, int row) { return Money::fromLeadingNumber(grid.TextMatrix(row, 6)); }

}  // namespace

Money markRows(FlexGrid& grid, const QDate& openingDate) {
    Money gross;
    for (int r = 1; r < grid.Rows(); ++r) {
        bool filled = true;
        for (int c = 2; c <= 5; ++c)
            if (grid.TextMatrix(r, c).isEmpty()) filled = false;
        const Money amount = amountOf(grid, r);
        if (filled && amount.isPositive()) {
            grid.setTextMatrix(r, 0, QString());
            gross += amount;
            const std::optional<QDate> d = parseDate(grid.TextMatrix(r, 2));
            if (d && openingDate.isValid() && *d >= openingDate) grid.setTextMatrix(r, 0, kMark);
        } else {
            grid.setTextMatrix(r, 0, kMark);
        }
    }
    return gross;
}

Money calctotal(const FlexGrid& grid) {
    Money dr;
    Money cr;
    for (int r = 1; r < grid.Rows(); ++r) {
        if (grid.TextMatrix(r, 0) == kMark) continue;
        if (grid.TextMatrix(r, 5) == QLatin1String("Dr"))
            dr += amountOf(grid, r);
        else
            cr += amountOf(grid, r);
    }
    return dr - cr;
}

QString sideOf(Money net) { return net.isPositive() ? QStringLiteral("Debit") : QStringLiteral("Credit"); }

QStringList markedSerials(const FlexGrid& grid) {
    QStringList out;
    for (int r = 1; r < grid.Rows(); ++r)
        if (grid.TextMatrix(r, 0) == kMark) out << grid.TextMatrix(r, 1);
    return out;
}

QList<LedgerStore::OpeningBill> completeRows(const FlexGrid& grid) {
    QList<LedgerStore::OpeningBill> out;
    for (int r = 1; r < grid.Rows(); ++r) {
        if (grid.TextMatrix(r, 0) == kMark) continue;
        LedgerStore::OpeningBill b;
        b.date = parseDate(grid.TextMatrix(r, 2)).value_or(QDate());
        b.vno = grid.TextMatrix(r, 3);
        b.vtype = grid.TextMatrix(r, 4);
        b.side = grid.TextMatrix(r, 5);
        b.amount = amountOf(grid, r);
        out.append(b);
    }
    return out;
}

void fill(FlexGrid& grid, const QList<LedgerStore::OpeningBill>& bills) {
    for (int i = 0; i < bills.size(); ++i) {
        const int row = i + 1;
        if (row >= grid.Rows()) grid.setRows(row + 1);
        const LedgerStore::OpeningBill& b = bills[i];
        grid.setTextMatrix(row, 1, QString::number(row));
        grid.setTextMatrix(row, 2, formatDate(b.date));
        grid.setTextMatrix(row, 3, b.vno);
        grid.setTextMatrix(row, 4, b.vtype);
        grid.setTextMatrix(row, 5, b.side);
        grid.setTextMatrix(row, 6, fnFormatNumber(b.amount));
    }
}

}  // namespace OpeningBillGrid
