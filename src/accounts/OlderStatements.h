#pragma once

#include "core/numbers/Money.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

class Connection;

// Two older pieces of the final-accounts windows that no button runs: the
// profit and loss window's opening stock and the balance sheet window's first
// collector of the two sides. They are kept working for whoever calls them.

// The opening stock of a period: debits less credits of the ledgers filed in
// head 8 ("Invetories") or any head below it, dated from `from` to `to` (both
// included), estimations ("PP", "PS") left out. Errors reach the caller.
Money openingStockBetween(Connection& conn, const QDate& from, const QDate& to);

// The two sides of a balance sheet as captions and amounts, collected head by
// head.
class OlderBalanceSheet {
public:
    enum class Side { Liabilities, Assets };
    struct Line {
        QString caption;
        Money amount;
    };

    QList<Line> liabilities;
    QList<Line> assets;
    Money liabilityTotal;
    Money assetTotal;

    // Adds one to a side's line count (the side's list grows by 100 entries when
    // the count reaches its end).
    static void sbCounter(QList<Line>& side, int& counter);

    // Collects the balance sheet as on `asOn`: liabilities from head 15, the
    // profit (`closingStock` less the balance of head 28's tree) as "Profit During
    // the Period" or "Loss During the Period", assets from head 2 (head 7 led by
    // a "Closing Stock" line), a "Difference in Trial Balance" line when the sides
    // differ, and a "Total" line on each side showing the larger total. Balances
    // run from `periodFrom`. Errors reach the caller.
    void sbCollectBS(Connection& conn, const QDate& periodFrom, const QDate& asOn, Money closingStock);

    int liabilityCount() const { return liabilityCount_; }
    int assetCount() const { return assetCount_; }

private:
    struct Head {
        qint16 code = 0;
        QString name;
        qint16 under = 0;
    };
    void add(Side side, const QString& caption, Money amount);
    void collectHeads(qint16 headCode, const QString& caption, Side side, Money closingStock, QSet<qint16>& seen);

    QList<Head> heads_;
    QHash<qint16, Money> headBalance_;
    int liabilityCount_ = 0;
    int assetCount_ = 0;
};
