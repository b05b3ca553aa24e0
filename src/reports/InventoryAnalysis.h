#pragma once

#include "core/numbers/Money.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

class Connection;

// The inventory analysis chart's figures: the totals of seven Inventory
// movement columns (purchases, sales returns, excess, sales, purchase returns,
// shortage, damage) over one calendar month (of any year the company holds)
// or the financial period, at one depot or at all.
namespace InventoryAnalysis {

// The chart's series, in the order of the totals.
const QStringList& seriesLabels();

struct Choice {
    std::optional<int> month;     // 1 to 12; none: the period
    QDate periodFrom, periodTo;
    std::optional<qint16> depot;  // none: every depot
};

// The seven totals in one query. Throws DbException when it fails.
std::array<Quantity, 7> totals(Connection& conn, const Choice& choice);

// "Inventory  Analysis for the month of " and the month's full name (two
// blanks after "Inventory"); the annual heading names the period's years.
QString monthlyHeading(int month);
QString annualHeading(const QDate& periodFrom, const QDate& periodTo);

}  // namespace InventoryAnalysis
