#include "core/stock/ClosingStock.h"
#include "core/stock/StockAgeing.h"

#include <gtest/gtest.h>

using StockAgeing::Periods;
using StockAgeing::Unit;

// A stock takes the layers in their order: each smaller than what is left
// whole, then what is left; what stays is the part no layer covered, or how
// far the last layer went past the stock.
TEST(LayerWalk, TakesLayersInOrderUntilTheStockIsCovered) {
    const struct {
        int stock;
        QList<int> layers;
        QList<int> taken;
        int left;
    } cases[] = {
        {80, {100}, {80}, -20},     {150, {100}, {100}, 50},     {150, {100, 30, 40}, {100, 30, 20}, -20},
        {10, {0, 5, 5, 7}, {0, 5, 5}, 0}, {0, {5}, {}, 0},        {-3, {5}, {}, -3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stock);
        LayerWalk walk{Quantity(c.stock)};
        QList<int> taken;
        for (int l : c.layers)
            if (walk.open()) taken << int(walk.take(Quantity(l)).toDouble());
        EXPECT_EQ(taken, c.taken);
        EXPECT_EQ(walk.left(), Quantity(c.left));
        if (!walk.open()) {
            EXPECT_EQ(walk.take(Quantity(9)), Quantity()) << "nothing once covered";
        }
    }
}

// Cut-offs counted back from today: days, weeks, and calendar months that end
// on a shorter month's last day.
TEST(StockAgeing, CutOffsByUnit) {
    const QDate today(2024, 3, 31);
    EXPECT_EQ(StockAgeing::cutOff(today, 15, Unit::Days), QDate(2024, 3, 16));
    EXPECT_EQ(StockAgeing::cutOff(today, 2, Unit::Weeks), QDate(2024, 3, 17));
    EXPECT_EQ(StockAgeing::cutOff(today, 1, Unit::Months), QDate(2024, 2, 29));
    EXPECT_EQ(StockAgeing::cutOff(today, 13, Unit::Months), QDate(2023, 2, 28));
    const QList<StockAgeing::CutOff> days = StockAgeing::cutOffs({{15, 30, 45}, Unit::Days, true}, today);
    QList<int> buckets;
    for (const auto& c : days) buckets << c.bucket;
    EXPECT_EQ(buckets, (QList<int>{3, 2, 1, 0}));
    EXPECT_EQ(days.first().day, QDate(2024, 2, 15));
    EXPECT_EQ(days.last().day, today);
}

// The buckets from what remains at each cut-off, oldest first: each takes
// what R adds over the older ones, and only when that is above 0.
TEST(StockAgeing, BucketsFromWhatRemains) {
    const auto q = [](int n) { return Quantity(n); };
    const struct {
        const char* what;
        Periods periods;
        QList<Quantity> remains;  // in cutOffs' order
        QVector<Quantity> buckets;
        bool any;
    } cases[] = {
        {"the worked example", {{15, 30}, Unit::Days, true}, {q(-2), q(3), q(11)}, {q(8), q(3), q(0)}, true},
        {"over-age stock", {{15, 30}, Unit::Days, true}, {q(4), q(4), q(11)}, {q(7), q(0), q(4)}, true},
        {"no over-age column", {{15, 30, 45}, Unit::Days, false}, {q(5), q(5), q(9)}, {q(4), q(0), q(5), q(0)}, true},
        {"no stock", {{15}, Unit::Days, false}, {q(0)}, {q(0), q(0)}, false},
        {"outflows beyond an older cut-off's receipts", {{10, 20}, Unit::Days, false}, {q(-5), q(6)}, {q(6), q(0), q(0)},
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const StockAgeing::Buckets b = StockAgeing::split(c.periods, c.remains);
        EXPECT_EQ(b.amounts, c.buckets);
        EXPECT_EQ(b.any, c.any);
    }
    EXPECT_EQ(StockAgeing::remaining(Quantity(10), Quantity(12)), Quantity(-2));
    EXPECT_EQ(StockAgeing::remaining(Quantity(-1), Quantity(5)), Quantity(-1)) << "no outflows taken off a balance of 0 or less";
}
