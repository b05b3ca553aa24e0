// The stock lists of the Stock List window and the negative and stock-level
// lists of the stock level window, over the stock book of StockFixture.

#include "StockFixture.h"

#include "core/db/Connection.h"
#include "core/stock/NearExpiry.h"
#include "platform/Clock.h"
#include "reports/StockLevelLists.h"
#include "reports/StockLists.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

#include <functional>
#include <optional>
#include <tuple>

namespace {

using StockLists::Options;

const QString kCough = QStringLiteral("Cough Syrup With Honey And Lemon");

Options options(bool batchwise, bool negative = false) { return StockLists::currentOptions(batchwise, negative); }

}  // namespace

class StockListsTest : public StockFixture {};

// Each list as its builder gives it: the layout's id and title, the rows and
// the total, per product (with the near-expiry stock: batches expiring up to
// 30/Apr/2024, expired ones included) and batch-wise (with the status).
TEST_F(StockListsTest, EveryListGivesItsRowsAndTotal) {
    moveABatchItsProductLacks();
    struct Case {
        const char* what;
        std::function<std::optional<RegisterReport>()> build;
        qint16 reportId;
        QString title;
        QStringList rows;
    };
    const QString t = QStringLiteral(" [bold]");
    const QList<Case> cases{
        {"all products: stock 0 listed, later and negative stock not, a batch without its row counted",
         [] { return StockLists::allProducts(gConn, options(false)); }, 308,
         "Stock List of all Product as on 31/Mar/2024",
         {"1|P01|Aspirin|Tablets|72|20", "2|P02|Aspirin|Tablets|5.5|", "3|P04|Bandage| |0|",
          "4|P03|" + kCough + "|Syrups|40000|40000", "|||Total|40077.5|" + t}},
        {"all products batch-wise: by name, code, expiry; the banned batch marked",
         [] { return StockLists::allProducts(gConn, options(true)); }, 169,
         "Stock List of all Product (Batch wise) as on 31/Mar/2024",
         {"1|P01|Aspirin|Tablets|A1|29/Feb/2024|4|Expired", "2|P01|Aspirin|Tablets|A2|31/Mar/2024|6|Near ExpiryBanned",
          "3|P01|Aspirin|Tablets|A3|30/Apr/2024|10|", "4|P01|Aspirin|Tablets|A4|31/May/2024|50|",
          "5|P02|Aspirin|Tablets|B1|31/Dec/2030|5.5|", "6|P04|Bandage| |D1|31/Dec/2030|0|",
          "7|P03|" + kCough + "|Syrups|C1|15/Apr/2024|40000|Near Expiry", "|||||Total|40075.5|" + t}},
        {"negative stock of all products", [] { return StockLists::allProducts(gConn, options(false, true)); }, 308,
         "Negative Stock List of all Product as on 31/Mar/2024",
         {"1|P05|Drops For Eyes And Ears Daily|Syrups|-3|-3", "|||Total|-3|" + t}},
        {"one product", [] { return std::optional(StockLists::oneProduct(gConn, options(false), "P01", "Aspirin")); },
         170, "Stock list of product Aspirin as on 31/Mar/2024", {"1|Aspirin|Tablets|72|20", "||Total|72|" + t}},
        {"one product batch-wise, by batch code",
         [] { return std::optional(StockLists::oneProduct(gConn, options(true), "P01", "ASPIRIN")); }, 172,
         "Stock list of product ASPIRIN as on 31/Mar/2024 (Batch wise)",
         {"Aspirin|Tablets|A1|29/Feb/2024|4|Expired", "Aspirin|Tablets|A2|31/Mar/2024|6|Near ExpiryBanned",
          "Aspirin|Tablets|A3|30/Apr/2024|10|", "Aspirin|Tablets|A4|31/May/2024|50|", "|||Total|70|" + t}},
        {"one product at 0: only its total",
         [] { return std::optional(StockLists::oneProduct(gConn, options(false), "P04", "Bandage")); }, 170,
         "Stock list of product Bandage as on 31/Mar/2024", {"||Total|0|" + t}},
        {"a name no product has", [] { return std::optional(StockLists::oneProduct(gConn, options(true), "", "NONE")); },
         172, "Stock list of product NONE as on 31/Mar/2024 (Batch wise)", {"|||Total|0|" + t}},
        {"negative stock of one product",
         [] { return std::optional(StockLists::oneProduct(gConn, options(true, true), "P05", "DROPS")); }, 172,
         "Negative Stock list of product DROPS as on 31/Mar/2024 (Batch wise)",
         {"Drops For Eyes And Ears Daily|Syrups|E1|29/Apr/2024|-3|Near Expiry", "|||Total|-3|" + t}},
        {"a group: two products of one name keep their rows",
         [] { return std::optional(StockLists::productGroup(gConn, options(false), "G1", "Tablets")); }, 170,
         "Stock List of product under group Tablets as on 31/Mar/2024",
         {"1|P01|Aspirin|72|20", "2|P02|Aspirin|5.5|", "||Total|77.5|" + t}},
        {"a group batch-wise",
         [] { return std::optional(StockLists::productGroup(gConn, options(true), "G1", "Tablets")); }, 318,
         "Stock List of product under group Tablets as on 31/Mar/2024(Batch wise)",
         {"1|Aspirin|A1|29/Feb/2024|4|Expired", "2|Aspirin|A2|31/Mar/2024|6|Near ExpiryBanned",
          "3|Aspirin|A3|30/Apr/2024|10|", "4|Aspirin|A4|31/May/2024|50|", "5|Aspirin|B1|31/Dec/2030|5.5|",
          "|||Total |75.5|" + t}},
        {"negative stock of a group",
         [] { return std::optional(StockLists::productGroup(gConn, options(false, true), "G2", "Syrups")); }, 170,
         "Negative Stock List of product under group Syrups as on 31/Mar/2024",
         {"1|P05|Drops For Eyes And Ears Daily|-3|-3", "||Total|-3|" + t}},
        {"a depot: its own stock and near-expiry stock, 0 listed",
         [] { return std::optional(StockLists::depot(gConn, options(false), 1, "Main Depot")); }, 170,
         "Stock List of product under depot Main Depot as on 31/Mar/2024",
         {"1|P01|Aspirin|62|10", "2|P04|Bandage|0|", "3|P03|" + kCough + "|40000|40000", "||Total|40062|" + t}},
        {"a depot batch-wise",
         [] { return std::optional(StockLists::depot(gConn, options(true), 2, "Branch")); }, 321,
         "Stock List of product under depot Branch(Batch wise) as on 31/Mar/2024",
         {"Aspirin|A3|30/Apr/2024|10|", "Aspirin|B1|31/Dec/2030|5.5|", "||Total|15.5|" + t}},
        {"every shelf: products on a shelf that exists, any stock",
         [] { return StockLists::shelves(gConn, options(false), std::nullopt, QString()); }, 304,
         "Stock List of all Product(All Shelf) as on 31/Mar/2024",
         {"P01|Aspirin|Rack A|72|20", "P02|Aspirin|Rack B|5.5|", "P05|Drops For Eyes And Ears Daily|Rack A|-3|-3",
          "||Total|74.5|" + t}},
        {"one shelf batch-wise", [] { return StockLists::shelves(gConn, options(true), QString("S2"), "Rack B"); }, 303,
         "Stock List Products in the shelf 'Rack B'(Batch wise)as on 31/Mar/2024",
         {"P02|Aspirin|Rack B|B1|31/Dec/2030|5.5|", "||||Total|5.5|" + t}},
        {"every manufacturer: a section each, then a code naming none",
         [] { return StockLists::allManufacturers(gConn, options(false)); }, 406,
         "Stock List of all Manufacturer as on 31/Mar/2024",
         {"", "Cipla||||" + t, "SlNo|Product Code|Product Name|Stock|Near Expiry" + t, "1|P01|Aspirin|72|20",
          "||Total|72|" + t, "", "Zydus||||" + t, "SlNo|Product Code|Product Name|Stock|Near Expiry" + t,
          "1|P02|Aspirin|5.5|", "||Total|5.5|" + t, "", "No Manufacturer Specified||||" + t,
          "SlNo|Product Code|Product Name|Stock|Near Expiry" + t, "1|P03|" + kCough + "|40000|40000"}},
        {"one manufacturer batch-wise: stock above 0, the banned batch marked",
         [] { return StockLists::oneManufacturer(gConn, options(true), "M1", "Cipla"); }, 118,
         "Stock List of ' Cipla '(Batch wise) as on 31/Mar/2024",
         {"1|P01|Aspirin|A1|29/Feb/2024|4|Expired", "2|P01|Aspirin|A2|31/Mar/2024|6|Near ExpiryBanned",
          "3|P01|Aspirin|A3|30/Apr/2024|10|", "4|P01|Aspirin|A4|31/May/2024|50|", "||||Total |70 |" + t}},
        {"every distributor: a product under each of its two, those without one at the end, each counted once",
         [] { return StockLists::allDistributors(gConn, options(false)); }, 170,
         "Stock List of all Distributors as on 31/Mar/2024",
         {"", "Alpha Dist||||" + t, "SlNo|Product Code|Product Name|Stock|Near Expiry" + t, "1|P01|Aspirin|72|20", "",
          "Beta Dist||||" + t, "SlNo|Product Code|Product Name|Stock|Near Expiry" + t, "1|P01|Aspirin|72|20",
          "2|P02|Aspirin|5.5|", "", "No Distributor Specified||||" + t,
          "SlNo|Product Code|Product Name|Stock|Near Expiry" + t, "1|P03|" + kCough + "|40000|40000",
          "||Total|40077.5|" + t}},
        {"one distributor batch-wise",
         [] { return StockLists::oneDistributor(gConn, options(true), "D2", "Beta Dist"); }, 118,
         "Stock List of ' Beta Dist '(Batch wise) as on 31/Mar/2024",
         {"1|P01|Aspirin|A1|29/Feb/2024|4|Expired", "2|P01|Aspirin|A2|31/Mar/2024|6|Near ExpiryBanned",
          "3|P01|Aspirin|A3|30/Apr/2024|10|", "4|P01|Aspirin|A4|31/May/2024|50|", "5|P02|Aspirin|B1|31/Dec/2030|5.5|",
          "||||Total|75.5|" + t}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::optional<RegisterReport> r = c.build();
        ASSERT_TRUE(r.has_value());
        EXPECT_EQ(r->layout.reportId, c.reportId);
        EXPECT_EQ(r->layout.title, c.title);
        EXPECT_EQ(texts(*r), c.rows);
    }
}

// A product's distributor link is matched as the server compares codes: a link
// spelled in another case or with trailing blanks still puts the product under
// its distributor, never under "No Distributor Specified".
// The list of all products tells after each product with movements, listed
// or not, how far it has come; its negative twin the same.
TEST_F(StockListsTest, AllProductsTellEachProductAsLoaded) {
    for (const bool negative : {false, true}) {
        SCOPED_TRACE(negative ? "negative" : "plain");
        QStringList told;
        const std::optional<RegisterReport> all =
            StockLists::allProducts(gConn, options(true, negative), [&](const QString& t) { told << t; });
        ASSERT_TRUE(all.has_value());
        QStringList want;
        for (int i = 1; i <= 6; ++i)
            want << QStringLiteral("Loading...(%1 of 6 records)\r\n%2% Complete").arg(i).arg(i * 100 / 6);
        EXPECT_EQ(told, want);
    }
    // One product's and one group's lists tell each row of their stock
    // query, listed or not (a row of stock 0 is not listed).
    const struct {
        const char* what;
        std::function<RegisterReport(const ReportProgress::Tell&)> build;
        int rows;
    } lists[] = {
        {"a product batch-wise",
         [](const ReportProgress::Tell& tell) { return StockLists::oneProduct(gConn, options(true), "P01", "Aspirin", tell); },
         4},
        {"a group", [](const ReportProgress::Tell& tell) {
             return StockLists::productGroup(gConn, options(false), "G1", "Tablets", tell);
         }, 0},
    };
    for (const auto& l : lists) {
        SCOPED_TRACE(l.what);
        QStringList told;
        const RegisterReport r = l.build([&](const QString& t) { told << t; });
        ASSERT_FALSE(told.isEmpty());
        const int n = l.rows ? l.rows : int(told.size());
        EXPECT_EQ(told.size(), n);
        EXPECT_EQ(told.first(), QStringLiteral("Loading...(1 of %1 records)\r\n%2% Complete").arg(n).arg(100 / n));
        EXPECT_EQ(told.last(), QStringLiteral("Loading...(%1 of %1 records)\r\n100% Complete").arg(n));
        EXPECT_GE(r.rows.size(), 1);
    }
}

TEST_F(StockListsTest, DistributorLinksMatchedAsTheServerComparesCodes) {
    moveABatchItsProductLacks();
    conn().execute("INSERT INTO ProductDistributor (pcode, distcode) VALUES ('p03  ', 'D1')");
    const std::optional<RegisterReport> r = StockLists::allDistributors(gConn, options(false));
    conn().execute("DELETE FROM ProductDistributor WHERE distcode = 'D1' AND pcode = 'P03'");
    ASSERT_TRUE(r);
    const QStringList rows = texts(*r);
    const qsizetype beta = rows.indexOf(QRegularExpression("^Beta Dist\\|.*"));
    ASSERT_GT(beta, 0);
    EXPECT_EQ(rows.mid(3, beta - 4),
              (QStringList{"1|P01|Aspirin|72|20", "2|P03|" + kCough + "|40000|40000"}));
    // The products sold by none stand at 0: their section has no rows.
    const qsizetype none = rows.indexOf(QRegularExpression("^No Distributor Specified\\|.*"));
    ASSERT_GT(none, 0);
    EXPECT_EQ(rows.size(), none + 3) << rows.join(QLatin1Char(10)).toStdString();
    EXPECT_EQ(rows.last().section('|', 0, 3), "||Total|40077.5") << "each product once in the total";
}

// A distributor whose products all stand at 0 keeps its section: its heading
// and captions, no rows.
TEST_F(StockListsTest, ADistributorOfNoStockKeepsItsSection) {
    conn().execute("INSERT INTO Distributor (DistCode, DistName, LedCode) VALUES ('D3', 'Gamma Dist', 'S1')");
    conn().execute("INSERT INTO ProductDistributor (pcode, distcode) VALUES ('P04', 'D3')");
    const std::optional<RegisterReport> r = StockLists::allDistributors(gConn, options(false));
    conn().execute("DELETE FROM ProductDistributor WHERE distcode = 'D3'");
    conn().execute("DELETE FROM Distributor WHERE DistCode = 'D3'");
    ASSERT_TRUE(r);
    const QStringList rows = texts(*r);
    const qsizetype gamma = rows.indexOf("Gamma Dist|||| [bold]");
    ASSERT_GT(gamma, 0) << rows.join(QLatin1Char(10)).toStdString();
    EXPECT_EQ(rows.mid(gamma - 1, 4), (QStringList{"", "Gamma Dist|||| [bold]",
                                                   "SlNo|Product Code|Product Name|Stock|Near Expiry [bold]",
                                                   ""}));
}

// A list with nothing to show answers none, so its window says so and opens no viewer.
TEST_F(StockListsTest, ListsWithNothingToShowAnswerNone) {
    EXPECT_FALSE(StockLists::shelves(gConn, options(false), QString("S3"), "Empty Rack"));
    EXPECT_FALSE(StockLists::oneManufacturer(gConn, options(false), "M3", "Alkem"));
    EXPECT_FALSE(StockLists::oneDistributor(gConn, options(true), "DX", "Gone"));
    EXPECT_FALSE(StockLists::oneManufacturer(gConn, options(false), "", ""));
    // Today before every movement: no product has stock to list, though each keeps its movements.
    Clock::setToday(QDate(2023, 12, 31));
    EXPECT_FALSE(StockLists::allManufacturers(gConn, options(true)));
    const std::optional<RegisterReport> all = StockLists::allProducts(gConn, options(false));
    ASSERT_TRUE(all);
    EXPECT_EQ(texts(*all), QStringList{"|||Total|0| [bold]"});
}

// The sections' heading rows stand left in bold, tan batch-wise; each
// section's caption row is tan, light blue for the products without one.
TEST_F(StockListsTest, SectionRowsKeepTheirColours) {
    const std::optional<RegisterReport> r = StockLists::allManufacturers(gConn, options(true));
    ASSERT_TRUE(r);
    QList<std::tuple<QString, qint32, qint32>> headings;
    for (qsizetype i = 0; i + 1 < r->rows.size(); ++i)
        if (r->rows[i].rowAlign == 1) headings << std::tuple(r->rows[i].text, r->rows[i].back, r->rows[i + 1].back);
    EXPECT_EQ(headings, (QList<std::tuple<QString, qint32, qint32>>{
                            {"Cipla||||||", RegisterRows::kKhaki, RegisterRows::kKhaki},
                            {"Zydus||||||", RegisterRows::kKhaki, RegisterRows::kKhaki},
                            {"No Manufacturer Specified||||||", 0, RegisterRows::kLightBlue}}));
}

// The stock level lists: at or below the minimum or the reorder level, at or
// above the maximum; an empty level counts 0 (so a product of no maximum and a
// stock of 0 or more overflows by its whole stock).
TEST_F(StockListsTest, StockLevelListsMeasureAgainstTheLimits) {
    moveABatchItsProductLacks();
    using StockLevelLists::Kind;
    using StockLevelLists::Scope;
    struct Case {
        Kind kind;
        Scope scope;
        QString code, shown;
        qint16 reportId;
        QString title;
        QStringList rows;
    };
    const QList<Case> cases{
        {Kind::BelowMinimum, Scope::All, "", "", 120, "Stock Below Minimum Level Details of All Products as on 31/Mar/2024",
         {"P01|Aspirin|72|80|8", "P04|Bandage|0|0|0", "P05|Drops For Eyes And Ears Daily|-3|2|5"}},
        {Kind::Reorder, Scope::All, "", "", 405, "Reorder Limit Details of All Products as on 31/Mar/2024",
         {"P04|Bandage|0|0", "P05|Drops For Eyes And Ears Daily|-3|0"}},
        {Kind::Overflow, Scope::All, "", "", 405, "Stock Overflow Details of All Products as on 31/Mar/2024",
         {"P01|Aspirin|72|60|12", "P02|Aspirin|5.5|5.5|0", "P03|Cough Syrup With Honey And Lemon|40000|0|40000",
          "P04|Bandage|0|0|0"}},
        {Kind::BelowMinimum, Scope::Group, "G1", "Tablets", 120,
         "Stock Below Minimum Level Details of Product Group Tablets as on 31/Mar/2024", {"P01|Aspirin|72|80|8"}},
        {Kind::Reorder, Scope::OneProduct, "P05", "DROPS", 405,
         "Reorder Limit Details of Product DROPS as on 31/Mar/2024", {"P05|Drops For Eyes And Ears Daily|-3|0"}},
        {Kind::Overflow, Scope::OneProduct, "", "XYZ", 405, "Stock Overflow Details of Product XYZ as on 31/Mar/2024", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title.toStdString());
        const RegisterReport r = StockLevelLists::build(gConn, {c.kind, c.scope, c.code, c.shown, kToday});
        EXPECT_EQ(r.layout.reportId, c.reportId);
        EXPECT_EQ(r.layout.title, c.title);
        EXPECT_EQ(texts(r), c.rows);
        for (const BookRow& row : r.rows) EXPECT_EQ(row.aligns, "1$1$7$7$7");
    }
}

// One product's near-expiry stock: its batches expiring up to the limit,
// expired ones and the one on the limit included, an exact sum past 32,767;
// none without such a batch or without a limit.
TEST_F(StockListsTest, NearExpiryStockOfOneProduct) {
    const NearExpiry::Rule rule = NearExpiry::currentRule();
    EXPECT_EQ(rule.limit, QDate(2024, 4, 30));
    const struct {
        const char* product;
        const char* batch;
        const char* stock;
    } cases[] = {{"P01", "", "20"}, {"P01", "A3", "10"}, {"P01", "A4", ""}, {"P02", "", ""},
                 {"P03", "", "40000"}, {"P05", "", "-3"}, {"P06", "", "0"}};
    conn().execute("UPDATE ProductBatch SET expirydate = '2024-04-01' WHERE batchcode = 'F1'");
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.product) + " " + c.batch);
        EXPECT_EQ(GiveNearExpiryStock(gConn, c.product, c.batch, rule), QString::fromLatin1(c.stock));
    }
    conn().execute("UPDATE ProductBatch SET expirydate = '2030-12-31' WHERE batchcode = 'F1'");
    EXPECT_EQ(GiveNearExpiryStock(gConn, "P01", "", NearExpiry::ruleOn("1-2", kToday)), "");
}
