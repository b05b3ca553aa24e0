#pragma once

#include "accounts/PeriodBooks.h"
#include "core/numbers/Money.h"

#include <QDate>
#include <QList>
#include <QPair>
#include <QString>

#include <optional>

class Connection;

// The balance sheet as on a date.
namespace BalanceSheet {

// The balances the balance sheet reads, in three queries: the chart, every
// ledger's balance up to the as-on date together with its part from the period
// start (one read of the book), and the list of ledgers.
// Estimations ("PP", "PS") never count.
struct Books {
    PeriodBooks upTo;       // every line up to the as-on date
    PeriodBooks fromStart;  // lines from the period start to the as-on date
    // Every ledger of the chart (lines or not), by head, in name order.
    QHash<qint16, QList<QPair<QString, QString>>> ledgers;  // (code, name)

    static Books read(Connection& conn, const QDate& periodFrom, const QDate& asOn);
};

// The profit (negative: loss) from the period start to the as-on date.
// Trading: the ledgers of the "Direct Expenses" (37) tree against those of
// the "Direct Income" (30) tree and the closing stock, from the period start,
// with `openingStock` on the debit side. Then the groups below "Expenses"
// (36) outside 37's tree and below "Income" (29) outside 30's tree with every
// line up to the date, and the ledgers directly under 36 and 29 from the
// period start.
Money profitFigure(const Books& books, Money closingStock, Money openingStock = Money());

// A party total: caption and positive amount.
using PartyTotal = QPair<QString, Money>;
// The party ledgers split by the side their balance (period start to the
// as-on date) falls on. Credit side: own = "Sundry Creditors" (24 tree in
// credit), other = "Credit Balance of Debtors" (9 tree in credit). Debit side:
// own = "Sundry Debtors", other = "Debit Balance of Creditors". No row when
// nothing falls on that side.
QList<PartyTotal> GetCrBalTotal(const Books& books, bool ownHead);
QList<PartyTotal> GetDrBalTotal(const Books& books, bool ownHead);

// One side's lines of the summary: caption and amount (0: an empty cell).
struct Line {
    QString caption;
    Money amount;
};

struct Summary {
    QList<Line> liabilities;
    QList<Line> assets;
    Money liabilitiesTotal;
    Money assetsTotal;
    Money profit;
    // The report rows: the lines side by side, then (when any) the rules and totals.
    QStringList rows() const;
};

// The summary balance sheet: for each group under "Liabilities" (15) and
// "Assets" (2), a heading and one line per head name of each sub-head's tree,
// the party totals in place of heads 24 and 9, the profit after "Capital"
// (17), the closing stock with "Invetories" (8), the groups' own ledgers; the
// ledgers directly under 15, 2 and the root 1; and a "Suspense A/c" line when
// the sides differ. Errors reach the caller.
Summary summary(Connection& conn, const QDate& periodFrom, const QDate& asOn, Money closingStock);
Summary summary(const Books& books, Money closingStock);

// A row of the party lists and the per-ledger head lists: a caption, group or
// head name (no amount), or "  " + ledger name with its amount.
struct DetailRow {
    QString caption;
    std::optional<Money> amount;
    bool operator==(const DetailRow&) const = default;
};

// The party ledgers on one side, for the detailed balance sheet: the caption
// of GetCrBalTotal / GetDrBalTotal, then the ledgers in group-name order with
// their positive amounts. The own head's list names each group above its
// ledgers when the head has groups below it; the other list always does.
// Empty when no ledger falls on that side.
QList<DetailRow> GetCrBalDet(const Books& books, bool ownHead);
QList<DetailRow> GetDrBalDet(const Books& books, bool ownHead);

// One side's line of the detailed balance sheet.
struct DetailLine {
    QString caption;
    Money amount;
    Money groupTotal;  // 0: none
};

struct Detail {
    QList<DetailLine> liabilities;
    QList<DetailLine> assets;
    Money liabilitiesTotal;
    Money assetsTotal;
    Money profit;
    // The report rows, nine cells each with the group-total columns, then the
    // rules and totals (always).
    QStringList rows() const;
};

// The detailed balance sheet: the summary's walk, every head broken down to
// its ledgers ("  " + name) under its head name, the party lists in place of
// totals, and each block's sum as the group total of its last line.
// Errors reach the caller.
Detail detail(const Books& books, Money closingStock);

// The debit balance of the ledgers in the "Invetories" (8) tree up to the
// as-on date; 0 when they are not in debit.
Money openingStock(const Books& books);

struct Simple {
    QStringList rows;  // "liability|amount|asset|amount", then the rule and totals rows
    Money liabilitiesTotal;
    Money assetsTotal;
    Money profit;
};

// The simple balance sheet: the profit (with the inventories' debit balance as
// opening stock) or loss first, one line per head name of each group under
// "Liabilities" (15) and "Assets" (2), the ledgers directly under 15, 2 and
// the root 1, the closing stock when above 0 and a "Suspense A/C" line when
// the sides differ. Amounts "0.00"; a negative one as "(-12.50)".
Simple simple(const Books& books, Money closingStock);

}  // namespace BalanceSheet
