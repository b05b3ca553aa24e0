#include "StockBook.h"

#include "core/db/Connection.h"
#include "reports/StockAgeingReport.h"

#include <gtest/gtest.h>

using StockAgeing::Periods;
using StockAgeing::Unit;

namespace {

// The buckets as the per-product queries make them: for each cut-off the
// balance up to it and, when that is above 0, the outflows after it.
QVector<Quantity> referenceBuckets(Connection& c, const QString& code, const Periods& p, const QDate& today) {
    const auto remains = [&](const QDate& d) {
        const Quantity b = Quantity::fromVariant(c.scalar(
            QStringLiteral("SELECT SUM(IFNULL(OS,0) + IFNULL(Purchase,0) + IFNULL(SR,0) + IFNULL(EX,0) + IFNULL(IReceipt,0) "
                           "- IFNULL(Sales,0) - IFNULL(PR,0) - IFNULL(SH,0) - IFNULL(DMG,0) - IFNULL(IIssue,0)) AS BAL "
                           "FROM Inventory WHERE PCode = ? AND InvDate <= ?"),
            {code, d}));
        if (!b.isPositive()) return b;
        const Quantity o = Quantity::fromVariant(
            c.scalar(QStringLiteral("SELECT SUM(IFNULL(Sales,0) + IFNULL(PR,0) + IFNULL(SH,0) + IFNULL(DMG,0) + "
                                    "IFNULL(IIssue,0)) FROM Inventory WHERE PCode = ? AND InvDate > ?"),
                     {code, d}));
        return o.isPositive() ? b - o : b;
    };
    const int n = int(p.bounds.size());
    QVector<Quantity> bal(n + 1);
    Quantity given;
    if (p.overAge) {
        const Quantity r = remains(StockAgeing::cutOff(today, p.bounds[n - 1], p.unit));
        if (r.isPositive()) bal[n] = given = r;
    }
    for (int k = n - 1; k >= 0; --k) {
        const QDate d = k >= 1 ? StockAgeing::cutOff(today, p.bounds[k - 1], p.unit) : today;
        const Quantity v = remains(d) - given;
        if (v.isPositive()) {
            bal[k] = v;
            given += v;
        }
    }
    return bal;
}

StockAgeingReport::Criteria criteria(StockAgeingReport::Scope scope, const QList<int>& bounds, bool overAge,
                                     Unit unit = Unit::Days) {
    StockAgeingReport::Criteria c;
    c.scope = scope;
    c.periods.bounds = bounds;
    c.periods.unit = unit;
    c.periods.overAge = overAge;
    for (int b : bounds) c.periodTexts << QString::number(b);
    c.today = StockBook::kToday;
    return c;
}

}  // namespace

class StockAgeingTest : public StockBook {};

// The one query gives every product the buckets its per-product queries give,
// for periods in days, weeks and months, with and without the over-age column.
TEST_F(StockAgeingTest, OneQueryGivesThePerProductBuckets) {
    const QList<Periods> choices{
        {{15, 30}, Unit::Days, true},          {{15, 30, 45, 60}, Unit::Days, true},
        {{5, 20, 40, 41, 70, 200}, Unit::Days, false}, {{1, 2, 4}, Unit::Weeks, true},
        {{1, 2, 3, 6}, Unit::Months, false},   {{0, 1}, Unit::Months, true},
        {{100}, Unit::Days, false},
    };
    for (const Periods& p : choices) {
        int products = 0;
        StockAgeing::stream(conn(), p, kToday, QString(), {}, StockAgeing::Order::Code, [&](StockAgeing::Product&& got) {
            ++products;
            SCOPED_TRACE(got.code.toStdString());
            EXPECT_EQ(got.buckets.amounts, referenceBuckets(conn(), got.code, p, kToday));
        });
        EXPECT_EQ(products, 8) << "every product with a movement";
    }
}

// The columns for one to six periods, with and without the over-age column.
TEST_F(StockAgeingTest, ColumnsFollowThePeriods) {
    const struct {
        QList<int> bounds;
        bool overAge;
        Unit unit;
        const char* captions;
        const char* widths;
        const char* aligns;
    } cases[] = {
        {{30}, false, Unit::Days, "Group Name|Code|Product Name|0-30", "1200|1000|2000|1200", "1|1|1|7"},
        {{30}, true, Unit::Days, "Group Name|Code|Product Name|0-30|More Than 30", "1200|1000|2000|1200|1850", "1|1|1|7|7"},
        {{30, 60}, true, Unit::Weeks, "Group Name|Code|Product Name|0-30 Wk(s)|31-60 Wk(s)|More Than 60 Wk(s)",
         "1200|1000|2000|1200|1200|1850", "1|1|1|7|7|7"},
        {{15, 30, 45, 60}, true, Unit::Days,
         "Group Name|Code|Product Name|0-15 Dy(s)|16-30 Dy(s)|31-45 Dy(s)|46-60 Dy(s)|More Than 60 Dy(s)",
         "1200|1000|2000|1200|1200|1200|1200|1850", "1|1|1|7|7|7|7|7"},
        {{1, 2, 3, 4, 5}, true, Unit::Months,
         "Group Name|Code|Product Name|0-1 Mth(s)|2-2 Mth(s)|3-3 Mth(s)|4-4 Mth(s)|5-5 Mth(s)|More Than 5 Mth(s)",
         "1200|1000|2000|1200|1200|1200|1200|1200|1900", "1|1|1|7|7|7|7|7|7"},
        {{1, 2, 3, 4, 5, 6}, false, Unit::Days, nullptr, "1200|1000|2000|1200|1200|1200|1200|1200|1200",
         "1|1|1|7|7|7|7|7|7"},
        {{1, 2, 3, 4, 5, 6}, true, Unit::Days, nullptr, "1200|1000|2000|1100|1200|1200|1200|1200|1200|1900",
         "1|1|1|7|7|7|7|7|7|7"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.widths);
        Periods p{c.bounds, c.unit, c.overAge};
        QStringList texts;
        for (int b : c.bounds) texts << QString::number(b);
        const StockAgeingReport::Columns cols = StockAgeingReport::columns(p, texts);
        if (c.captions) {
            EXPECT_EQ(cols.captions, c.captions);
        }
        EXPECT_EQ(cols.widths, c.widths);
        EXPECT_EQ(cols.alignments, c.aligns);
    }
}

// The three reports: one product's row whatever its stock, a group's products
// with stock and its totals, every group's with its title row and totals.
TEST_F(StockAgeingTest, ReportsOfAProductAGroupAndAll) {
    using StockAgeingReport::Scope;
    const QString sep5 = QStringLiteral("|||====================|====================|====================|"
                                        "====================|==================== [bold]");
    const struct {
        const char* what;
        StockAgeingReport::Criteria c;
        QString title;
        QStringList rows;
    } cases[] = {
        {"the worked example: 8 bought 5 days ago left, 3 of the 5 of 20 days ago, none of 40 days ago",
         [] {
             auto c = criteria(Scope::Product, {15, 30}, true);
             c.productName = QStringLiteral("vitamin c");
             c.filters.product = QStringLiteral("P07");
             return c;
         }(),
         "Stock Ageing report of vitamin c as on 30/Sep/2024",
         {"Syrups|P07|vitamin c|8|3|0"}},
        {"a product without stock, and one no product has",
         [] {
             auto c = criteria(Scope::Product, {15, 30}, false);
             c.productName = QStringLiteral("Zinc");
             c.filters.product = QStringLiteral("P04");
             return c;
         }(),
         "Stock Ageing report of Zinc as on 30/Sep/2024",
         {"Syrups|P04|Zinc|0|0"}},
        {"a group",
         [] {
             auto c = criteria(Scope::Group, {15, 30, 45, 60}, true);
             c.filters.productGroup = QStringLiteral("G2");
             c.groupName = QStringLiteral("Syrups");
             return c;
         }(),
         "Date:30/09/2024  Stock Ageing of products in group Syrups",
         {"Syrups|P05|Cough Syrup|0|0|0|0|10", "Syrups|P06|Cough Syrup|0|0|0|0|6", "Syrups|P07|Vitamin C|8|3|0|0|0",
          "||Total|8|3|0|0|16 [bold]", sep5}},
        {"all products, group by group; the missing group's product never",
         criteria(Scope::All, {15, 30, 45, 60}, true),
         "Date:30/09/2024  Stock Ageing of All Products ",
         {"Syrups||||||| [bold] [merged]", "|P05|Cough Syrup|0|0|0|0|10", "|P06|Cough Syrup|0|0|0|0|6",
          "|P07|Vitamin C|8|3|0|0|0", "||Total|8|3|0|0|16 [bold]", sep5, "Tablets||||||| [bold] [merged]",
          "|P01|Aspirin|0|0|0|0|250", "|P08|Ibuprofen|0|0|0|0|6", "||Total|0|0|0|0|256 [bold]", sep5}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const StockReport r = StockAgeingReport::build(conn(), c.c);
        EXPECT_EQ(r.layout.reportId, 141);
        // Every report lines each column up under its own caption, width and
        // alignment; the one-product and one-group reports hide the group's.
        const StockAgeingReport::Columns cols = StockAgeingReport::columns(c.c.periods, c.c.periodTexts);
        EXPECT_EQ(r.layout.captions, cols.captions);
        QStringList widths = cols.widths.split(QLatin1Char('|'));
        if (c.c.scope != Scope::All) widths[0] = QStringLiteral("10");
        EXPECT_EQ(r.layout.widths, widths.join(QLatin1Char('|')));
        EXPECT_EQ(r.layout.alignments, cols.alignments);
        EXPECT_EQ(r.layout.title, c.title);
        EXPECT_EQ(texts(r), c.rows);
    }
    // The all-products report tells each product of each group by name, with
    // stock or none (Zinc, Antacid, Paracetamol), in its place.
    QStringList told;
    StockAgeingReport::build(conn(), criteria(Scope::All, {15, 30}, true), [&](const QString& t) { told << t; });
    QStringList want;
    for (int group = 1; group <= 2; ++group)
        for (int product = 1; product <= 4; ++product)
            want << QStringLiteral("Processing...(%1 of 4 Products)\r\n from %2 Of 2Groups").arg(product).arg(group);
    EXPECT_EQ(told, want);

    // A group with products none of which holds stock: only the totals.
    auto g = criteria(Scope::Group, {15, 30}, false);
    conn().execute(QStringLiteral("UPDATE Product SET GpCode = 'G3' WHERE pCode = 'P04'"));
    g.filters.productGroup = QStringLiteral("G3");
    EXPECT_EQ(texts(StockAgeingReport::build(conn(), g)),
              (QStringList{"||Total|0|0 [bold]", "|||====================|==================== [bold]"}));
    conn().execute(QStringLiteral("UPDATE Product SET GpCode = 'G2' WHERE pCode = 'P04'"));
}
