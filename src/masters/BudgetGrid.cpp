#include "masters/BudgetGrid.h"

#include "core/numbers/Formatting.h"
#include "platform/FlexGrid.h"

namespace BudgetGrid {

namespace {

const QString kYes = QStringLiteral("Yes");
const QString kMarker = QStringLiteral("x");

QString hundredths(Money m) {
    return m.toString(2);
}

} // namespace

void init(FlexGrid& grid) {
    grid.Clear();
    grid.setCols(7);
    grid.setFixedRows(1);
    grid.setFixedCols(0);
    grid.setRows(2);
    const int widths[] = {270, 550, 1000, 2700, 1550, 760, 0};
    const int aligns[] = {FlexGrid::flexAlignCenterCenter, FlexGrid::flexAlignCenterCenter,
                          FlexGrid::flexAlignLeftCenter,   FlexGrid::flexAlignLeftCenter,
                          FlexGrid::flexAlignRightCenter,  FlexGrid::flexAlignLeftCenter,
                          FlexGrid::flexAlignLeftCenter};
    const QString headings[] = {QString(),
                                QStringLiteral("Sl No"),
                                QStringLiteral("Type of A/c"),
                                QStringLiteral("Account Head / Ledger Name"),
                                QStringLiteral("Amount Allocated"),
                                QStringLiteral("Fixed"),
                                QString()};
    for (int c = 0; c < 7; ++c) {
        grid.setColWidth(c, widths[c]);
        grid.setColAlignment(c, aligns[c]);
        grid.setTextMatrix(0, c, headings[c]);
    }
}

Money fill(FlexGrid& grid, const QList<BudgetStore::LedgerLine>& lines) {
    Money total;
    grid.setRows(lines.isEmpty() ? 2 : int(lines.size()) + 1);
    for (int i = 0; i < lines.size(); ++i) {
        const int r = i + 1;
        const BudgetStore::LedgerLine& l = lines[i];
        grid.setTextMatrix(r, Marker, kMarker);
        grid.setTextMatrix(r, SlNo, QString::number(r));
        grid.setTextMatrix(r, Kind, QStringLiteral("Ledger"));
        grid.setTextMatrix(r, Name, l.name);
        grid.setTextMatrix(r, Amount, QStringLiteral("0.00"));
        grid.setTextMatrix(r, Fixed, QString());
        grid.setTextMatrix(r, Code, l.code);
        if (l.stored) {
            grid.setTextMatrix(r, Amount, fnFormatNumber(*l.stored));
            if (l.stored->isPositive()) grid.setTextMatrix(r, Marker, QString());
            total += *l.stored;
        }
    }
    return total;
}

bool isFixed(const FlexGrid& grid, int row) {
    return grid.TextMatrix(row, Fixed).compare(kYes, Qt::CaseInsensitive) == 0;
}

Money amountAt(const FlexGrid& grid, int row) {
    return Money::fromLeadingNumber(grid.TextMatrix(row, Amount).trimmed());
}

Money fixedTotal(const FlexGrid& grid) {
    Money sum;
    for (int r = 1; r < grid.Rows(); ++r)
        if (isFixed(grid, r)) sum += amountAt(grid, r);
    return sum;
}

Money allocatedTotal(const FlexGrid& grid) {
    Money sum;
    for (int r = 1; r < grid.Rows(); ++r)
        sum += amountAt(grid, r);
    return sum;
}

bool isEmpty(const FlexGrid& grid) {
    return grid.Rows() <= 1 || (grid.Rows() == 2 && grid.TextMatrix(1, Name).isEmpty());
}

void allocateEqually(FlexGrid& grid, Money assigned) {
    const Money share = BudgetShares::equalShare(assigned, grid.Rows() - 1);
    for (int r = 1; r < grid.Rows(); ++r) {
        if (!grid.TextMatrix(r, Name).trimmed().isEmpty()) grid.setTextMatrix(r, Amount, hundredths(share));
        grid.setTextMatrix(r, Marker, share.isPositive() ? QString() : kMarker);
        grid.setTextMatrix(r, Fixed, QString());
    }
}

void spreadBalance(FlexGrid& grid, Money assigned) {
    int open = 0;
    for (int r = 1; r < grid.Rows(); ++r) {
        if (!isFixed(grid, r))
            ++open;
        else if (amountAt(grid, r).isPositive())
            grid.setTextMatrix(r, Marker, QString());
    }
    const Money share = BudgetShares::equalShare(assigned - fixedTotal(grid), open);
    for (int r = 1; r < grid.Rows(); ++r) {
        if (isFixed(grid, r) || grid.TextMatrix(r, Name).trimmed().isEmpty()) continue;
        grid.setTextMatrix(r, Amount, hundredths(share));
        grid.setTextMatrix(r, Fixed, QString());
        grid.setTextMatrix(r, Marker, share.isPositive() ? QString() : kMarker);
    }
}

QList<std::pair<QString, Money>> ledgers(const FlexGrid& grid) {
    QList<std::pair<QString, Money>> out;
    if (isEmpty(grid)) return out;
    for (int r = 1; r < grid.Rows(); ++r)
        out.append({grid.TextMatrix(r, Code).trimmed(), amountAt(grid, r)});
    return out;
}

} // namespace BudgetGrid
