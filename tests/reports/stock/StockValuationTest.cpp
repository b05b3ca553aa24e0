#include "StockBook.h"

#include "reports/StockValuationReport.h"

#include <gtest/gtest.h>

using StockValuationReport::Criteria;
using StockValuationReport::Scope;

namespace {

Criteria criteria(Scope scope, std::optional<qint16> depot = std::nullopt) {
    Criteria c;
    c.scope = scope;
    c.filters.depot = depot;
    c.depotName = depot == 2 ? QStringLiteral(" Branch ") : QStringLiteral("Main Depot");
    c.asOn = StockBook::kToday;
    c.periodFrom = StockBook::kPeriodFrom;
    return c;
}

}  // namespace

class StockValuationTest : public StockBook {};

// All products, group by group (the product heading only when the last
// heading named another product, a product total only when its quantity
// and amount are not 0), the products whose group is missing last under a
// heading of their own. Stock is valued as the final accounts value it: A1's
// 150 against its receipt groups, lowest rate first (5 a customer returned,
// at the batch's cost of 5 a unit; 100 bought at 50 a pack of 10; 45 of the
// 100 at 70): 25 + 500 + 315 = 840. Stock no receipt of the period covers is
// valued at its batch's purchase rate, as the year end carries it: every
// depot, A2's 100 came in before the period (a transfer is no receipt of the
// company), at 40 a pack of 10: 400; C1's 30, whose only receipt is a material
// receipt (its invoice is), at 2: 60. One depot: the transfer a receipt
// where it went.
TEST_F(StockValuationTest, AllProductsByGroupAtEveryDepotAndAtOne) {
    const struct {
        const char* what;
        std::optional<qint16> depot;
        QString title;
        QStringList rows;
    } cases[] = {
        {"every depot",
         std::nullopt,
         "Stock Valuation as on 30/Sep/2024",
         {"",
          "Tablets|||| [bold]",
          "Aspirin||||| [bold]",
          "|A1|5|Single|5.00|25.00",
          "|A1|100|Single|5.00|500.00",
          "|A1|45|Single|7.00|315.00",
          "|A2|100|Single|4.00|400.00",
          "|Total|250|||1240.00 [bold]",
          "",
          "Ibuprofen||||| [bold]",
          "|I1|6|Single|4.00|24.00",
          "|Total|6|||24.00 [bold]",
          "",
          "",
          "Syrups|||| [bold]",
          "Cough Syrup||||| [bold]",
          "|E1|12|Single|10.00|120.00",
          "|Total|12|||120.00 [bold]",
          "",
          "|F1|6|Single|0.00|0.00",
          "Vitamin C||||| [bold]",
          "|V1|11|Single|1.00|11.00",
          "|Total|11|||11.00 [bold]",
          "",
          "",
          "Products without a group|||| [bold]",
          "Bandage||||| [bold]",
          "|C1|30|Single|2.00|60.00",
          "|Total|30|||60.00 [bold]",
          "",
          "|Grand Qty|315|Grand Amount ||1455.00 [bold]"}},
        {"main depot",
         qint16(1),
         "Stock Valuation as on 30/Sep/2024 of Main Depot",
         {"",
          "Tablets|||| [bold]",
          "Aspirin||||| [bold]",
          "|A1|5|Single|5.00|25.00",
          "|A1|100|Single|5.00|500.00",
          "|A1|45|Single|7.00|315.00",
          "|A2|60|Single|4.00|240.00",
          "|Total|210|||1080.00 [bold]",
          "",
          "Ibuprofen||||| [bold]",
          "|I1|6|Single|4.00|24.00",
          "|Total|6|||24.00 [bold]",
          "",
          "",
          "Syrups|||| [bold]",
          "Cough Syrup||||| [bold]",
          "|F1|6|Single|0.00|0.00",
          "Vitamin C||||| [bold]",
          "|V1|11|Single|1.00|11.00",
          "|Total|11|||11.00 [bold]",
          "",
          "",
          "Products without a group|||| [bold]",
          "Bandage||||| [bold]",
          "|C1|30|Single|2.00|60.00",
          "|Total|30|||60.00 [bold]",
          "",
          "|Grand Qty|263|Grand Amount ||1175.00 [bold]"}},
        {"branch: the transfer in",
         qint16(2),
         "Stock Valuation as on 30/Sep/2024 of Branch",
         {"", "Tablets|||| [bold]", "Aspirin||||| [bold]", "|A2|40|Single|4.00|160.00",
          "|Total|40|||160.00 [bold]", "", "", "Syrups|||| [bold]", "Cough Syrup||||| [bold]",
          "|E1|12|Single|10.00|120.00", "|Total|12|||120.00 [bold]", "",
          "|Grand Qty|52|Grand Amount ||280.00 [bold]"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const StockReport r = StockValuationReport::build(conn(), criteria(Scope::All, c.depot));
        EXPECT_TRUE(r.message.isEmpty());
        EXPECT_EQ(r.layout.reportId, 117);
        EXPECT_EQ(r.layout.title, c.title);
        EXPECT_EQ(r.layout.captions, "Group/Product|Batch|Quantity|Pack|Rate|Amount");
        EXPECT_EQ(texts(r), c.rows);
    }
}

// One product: every batch with a movement, each layer a row, the total
// last (also when nothing is left to value); one group: each product with
// stock headed, with its total, and the grand total.
TEST_F(StockValuationTest, OneProductAndOneGroup) {
    const struct {
        const char* what;
        Scope scope;
        const char* code;
        std::optional<qint16> depot;
        qint16 id;
        QString title;
        QStringList rows;
        QString message;
    } cases[] = {
        {"a product's batches",
         Scope::Product,
         "P01",
         std::nullopt,
         138,
         "Stock Valuation of product : ASPIRIN as on 30/Sep/2024",
         {"A1|5|5.00|25.00", "A1|100|5.00|500.00", "A1|45|7.00|315.00", "A2|100|4.00|400.00",
          "Total|250||1240.00 [bold]"},
         {}},
        {"a product at a depot where one batch has no receipt",
         Scope::Product,
         "P01",
         qint16(1),
         138,
         "Stock Valuation of product : ASPIRIN as on 30/Sep/2024 of Main Depot",
         {"A1|5|5.00|25.00", "A1|100|5.00|500.00", "A1|45|7.00|315.00", "A2|60|4.00|240.00",
          "Total|210||1080.00 [bold]"},
         {}},
        {"a product whose stock is all gone",
         Scope::Product,
         "P02",
         std::nullopt,
         138,
         "Stock Valuation of product : ASPIRIN as on 30/Sep/2024",
         {"Total|0||0.00 [bold]"},
         {}},
        {"a product no batch of which ever moved",
         Scope::Product,
         "P04",
         std::nullopt,
         138,
         {},
         {},
         "No Records"},
        // A name no product has, or a box of spaces, gives no code: no
        // product's stock, not every product's.
        {"a name no product has", Scope::Product, "", std::nullopt, 138, {}, {}, "No Records"},
        {"a group",
         Scope::Group,
         "G2",
         std::nullopt,
         139,
         "Stock Valuation of group : Syrups as on 30/Sep/2024",
         {"", "Cough Syrup|||| [bold] [merged]", "|E1|12|10.00|120.00", "|Total|12||120.00 [bold]", "",
          "Cough Syrup|||| [bold] [merged]", "|F1|6|0.00|0.00", "|Total|6||0.00 [bold]", "",
          "Vitamin C|||| [bold] [merged]", "|V1|11|1.00|11.00", "|Total|11||11.00 [bold]",
          "||Grand Total||131.00 [bold]"},
         {}},
        {"a group without products", Scope::Group, "G3", std::nullopt, 139, {}, {}, "No records found"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Criteria cr = criteria(c.scope, c.depot);
        cr.productName = QStringLiteral("ASPIRIN");  // as typed
        if (c.scope == Scope::Product) cr.filters.product = QString::fromLatin1(c.code);
        else cr.filters.productGroup = QString::fromLatin1(c.code);
        cr.groupName = QStringLiteral("Syrups");
        const StockReport r = StockValuationReport::build(conn(), cr);
        EXPECT_EQ(r.message, c.message);
        if (!c.message.isEmpty()) {
            EXPECT_TRUE(r.rows.isEmpty());
            continue;
        }
        EXPECT_EQ(r.layout.reportId, c.id);
        EXPECT_EQ(r.layout.title, c.title);
        EXPECT_EQ(texts(r), c.rows);
    }
}

// A company without groups or stock says so instead of opening an empty viewer.
TEST_F(StockValuationTest, NothingToValueIsSaid) {
    Criteria c = criteria(Scope::All);
    c.asOn = QDate(2024, 3, 1);  // before any stock came in
    const StockReport r = StockValuationReport::build(conn(), c);
    EXPECT_EQ(r.message, "Record not found");
    EXPECT_TRUE(r.rows.isEmpty());
}
