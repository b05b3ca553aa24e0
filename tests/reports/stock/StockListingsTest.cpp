#include "StockBook.h"

#include "reports/ExpiryReport.h"
#include "reports/MovingItems.h"
#include "core/db/Connection.h"
#include "core/db/Recordset.h"
#include "reports/ProductListings.h"
#include "reports/ReportFilters.h"

#include <gtest/gtest.h>

#include <functional>

class StockListingsTest : public StockBook {};

// The batches expiring in the range with their stock over every depot at its
// last day (stock of 0 left out) and its value at the receipt groups taken in
// the order of their rate and factor: A1's 150 are 5 returned by a customer
// at the batch's cost of 5 (not the 6 they were sold at), 100 at 5 and 45 at
// 7 (840); E1's 12 less the 2 sold on 2 Oct.
TEST_F(StockListingsTest, ExpiryReportByEachChoice) {
    const QString a1 = QStringLiteral("P01|Aspirin|A1|31/Oct/2024|150|840.00");
    const QString e1 = QStringLiteral("P05|Cough Syrup|E1|31/Oct/2024|10|100.00");
    const QString f1 = QStringLiteral("P06|Cough Syrup|F1|31/Oct/2024|6|0.00");
    const auto with = [](std::function<void(ReportFilters&)> set) {
        ReportFilters f;
        set(f);
        return f;
    };
    const struct {
        const char* what;
        ReportFilters filters;
        QDate from, to;
        QStringList rows;
    } cases[] = {
        {"all", {}, {2024, 10, 1}, {2024, 10, 31}, {a1, e1, f1, "|Total|||166|940.00 [bold]"}},
        {"a product",
         with([](ReportFilters& f) { f.product = "P05"; }),
         {2024, 10, 1},
         {2024, 10, 31},
         {e1, "|Total|||10|100.00 [bold]"}},
        {"a group",
         with([](ReportFilters& f) { f.productGroup = "G2"; }),
         {2024, 10, 1},
         {2024, 10, 31},
         {e1, f1, "|Total|||16|100.00 [bold]"}},
        {"a generic name",
         with([](ReportFilters& f) { f.generic = "GN1"; }),
         {2024, 10, 1},
         {2024, 10, 31},
         {a1, "|Total|||150|840.00 [bold]"}},
        {"a distributor",
         with([](ReportFilters& f) { f.distributor = "D2"; }),
         {2024, 10, 1},
         {2024, 10, 31},
         {a1, "|Total|||150|840.00 [bold]"}},
        {"a manufacturer",
         with([](ReportFilters& f) { f.manufacturer = "M2"; }),
         {2024, 10, 1},
         {2024, 10, 31},
         {e1, "|Total|||10|100.00 [bold]"}},
        {"one day: the batch expiring then has no stock left", {}, {2024, 10, 15}, {2024, 10, 15}, {}},
        {"nothing expiring", {}, {2024, 11, 1}, {2024, 11, 30}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ExpiryReport::Criteria cr;
        cr.filters = c.filters;
        cr.selection = QStringLiteral("All Products");
        cr.from = c.from;
        cr.to = c.to;
        cr.periodFrom = kPeriodFrom;
        const StockReport r = ExpiryReport::build(conn(), cr);
        EXPECT_EQ(texts(r), c.rows);
        EXPECT_EQ(r.layout.reportId, 37);
        // Nothing to list is said in place of an empty viewer.
        EXPECT_EQ(r.message, c.rows.isEmpty() ? QStringLiteral("No Records Found!") : QString());
    }
    ExpiryReport::Criteria cr;
    cr.selection = QStringLiteral("Group: Syrups");
    cr.from = QDate(2024, 10, 1);
    cr.to = QDate(2024, 10, 31);
    EXPECT_EQ(ExpiryReport::title(cr), "Product Expiry Details Of Group: Syrups between 01/Oct/2024 and 31/Oct/2024");
}

// Fast lists what only went out first, then what moved both ways by rising
// ratio, then what only came in; slow the other way round. Products are
// totalled by code, free goods and returns counted, cancelled bills not.
TEST_F(StockListingsTest, MovingItemsRankedByTheirFlows) {
    using MovingItems::Mode;
    const struct {
        const char* what;
        Mode mode;
        std::optional<QString> group, generic;
        std::optional<QDate> month;
        qint32 count;
        QStringList rows;
    } cases[] = {
        {"fast", Mode::Fast, QStringLiteral("G1"), std::nullopt, std::nullopt, 10,
         {"Antacid|0 : 5|1", "Paracetamol|100 : 100|2", "Aspirin|200 : 50|3", "Ibuprofen|6 : 0|4"}},
        {"slow", Mode::Slow, QStringLiteral("G1"), std::nullopt, std::nullopt, 10,
         {"Ibuprofen|6 : 0|1", "Aspirin|200 : 50|2", "Paracetamol|100 : 100|3", "Antacid|0 : 5|4"}},
        {"the first three", Mode::Fast, QStringLiteral("G1"), std::nullopt, std::nullopt, 3,
         {"Antacid|0 : 5|1", "Paracetamol|100 : 100|2", "Aspirin|200 : 50|3"}},
        {"a generic name", Mode::Fast, std::nullopt, QStringLiteral("GN2"), std::nullopt, 10, {"Paracetamol|100 : 100|1"}},
        {"a group and a generic name", Mode::Slow, QStringLiteral("G1"), QStringLiteral("GN1"), std::nullopt, 10,
         {"Aspirin|200 : 50|1"}},
        {"July of any year", Mode::Fast, QStringLiteral("G1"), std::nullopt, QDate(2023, 7, 1), 10,
         {"Aspirin|0 : 50|1", "Ibuprofen|6 : 0|2"}},
        {"two products of one name apart, excess counting nowhere", Mode::Fast, QStringLiteral("G2"), std::nullopt,
         std::nullopt, 10, {"Cough Syrup|1 : 1|1", "Vitamin C|23 : 12|2", "Cough Syrup|12 : 0|3"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        MovingItems::Criteria cr;
        cr.mode = c.mode;
        cr.filters.productGroup = c.group;
        cr.filters.generic = c.generic.value_or(QString());
        cr.month = c.month;
        cr.filters.from = kPeriodFrom;
        cr.filters.to = kToday;
        cr.count = c.count;
        const StockReport r = MovingItems::build(conn(), cr);
        EXPECT_EQ(r.layout.reportId, 183);
        EXPECT_EQ(texts(r), c.rows);
    }
}

// The ranking alone: ties keep the code order, an entry without a value
// (returns beyond sales) stands after the valued ones when fast, before them
// when slow; nothing moved either way is left out.
TEST_F(StockListingsTest, MovingItemsRankingRules) {
    using MovingItems::Entry;
    const auto q = [](int n) { return Quantity(n); };
    const QList<Entry> entries{{"A", "a", q(4), q(2)},  {"B", "b", q(2), q(1)}, {"C", "c", q(3), q(-1)},
                               {"D", "d", q(0), q(0)},  {"E", "e", q(0), q(-2)}, {"F", "f", q(1), q(3)},
                               {"G", "g", q(5), q(0)}};
    const auto codes = [](const QList<Entry>& l) {
        QString s;
        for (const Entry& e : l) s += e.code;
        return s;
    };
    EXPECT_EQ(codes(MovingItems::ranked(entries, MovingItems::Mode::Fast)), "EFABCG");
    EXPECT_EQ(codes(MovingItems::ranked(entries, MovingItems::Mode::Slow)), "GCABFE");

    MovingItems::Criteria c;
    c.count = 10;
    c.filters.productGroup = QStringLiteral("G1");
    c.groupName = QStringLiteral("Tablets");
    c.filters.from = QDate(2008, 4, 1);
    c.filters.to = QDate(2009, 3, 31);
    EXPECT_EQ(MovingItems::title(c), "Top 10 Fast Moving Items Group: Tablets 01/Apr/2008 To 31/Mar/2009");
    c.month = QDate(2024, 3, 1);
    EXPECT_EQ(MovingItems::title(c), "Top 10 Fast Moving Items Group: Tablets On Month March");
    c.mode = MovingItems::Mode::Slow;
    c.filters.generic = QStringLiteral("GN1");
    c.genericName = QStringLiteral("Aspirin base");
    EXPECT_EQ(MovingItems::title(c), "Top 10 Slow Moving Items Group: Tablets Generic Name: Aspirin base On Month 01/03/2024");
}

// Batches by group and product, filtered by expiry (one expiring today is not
// expired), status and presence.
TEST_F(StockListingsTest, BatchDetailsByChoice) {
    using namespace BatchDetails;
    const QString syrups = QStringLiteral("Group: Syrups [bold] [merged]"), tablets = QStringLiteral("Group: Tablets [bold] [merged]");
    const QString e1 = QStringLiteral("E1|Oct/2024|10.00|12.00|12.00|12.00|15.00||No");
    const QString f1 = QStringLiteral("F1|Oct/2024|0.00|0.00|0.00|0.00|0.00||No");
    const QString v1 = QStringLiteral("V1|Sep/2024|1.00|1.00|1.00|1.00|1.00||No");
    const QString a1 = QStringLiteral("A1|Oct/2024|50.00|62.50|61.00|60.00|75.00|10s|No");
    const QString a2 = QStringLiteral("A2|Jan/2025|40.00|55.00|54.00|52.00|70.00|10s|Yes");
    const QString i1 = QStringLiteral("I1|Sep/2024|4.00|5.00|5.00|5.00|6.00||No");
    const auto named = [](const char* name) {
        ReportFilters f;
        f.productName = QString::fromLatin1(name);
        return f;
    };
    const auto group = [](const char* code) {
        ReportFilters f;
        f.productGroup = QString::fromLatin1(code);
        return f;
    };
    const struct {
        const char* what;
        Criteria c;
        QStringList rows;
    } cases[] = {
        {"all: products of one name under one heading; a product without a group in none",
         {{}, Expiry::All, Status::All, Status::All, kToday},
         {syrups, "Product: Cough Syrup [merged]", e1, f1, "Product: Vitamin C [merged]", v1, tablets,
          "Product: Antacid [merged]", "N1||1.00|1.00|1.00|1.00|1.00||No", "Product: Aspirin [merged]", a1, a2,
          "Product: Ibuprofen [merged]", i1, "Product: Paracetamol [merged]", "B1|Oct/2024|3.00|4.00|4.00|4.00|5.00||No"}},
        {"expired", {{}, Expiry::Expired, Status::All, Status::All, kToday},
         {tablets, "Product: Ibuprofen [merged]", i1}},
        {"banned", {{}, Expiry::All, Status::Banned, Status::All, kToday},
         {tablets, "Product: Aspirin [merged]", a2}},
        {"a product, not expired and existing",
         {named("Aspirin"), Expiry::NotExpired, Status::All, Status::Existing, kToday},
         {tablets, "Product: Aspirin [merged]", a1}},
        {"a group, not expired", {group("G2"), Expiry::NotExpired, Status::All, Status::All, kToday},
         {syrups, "Product: Cough Syrup [merged]", e1, f1, "Product: Vitamin C [merged]", v1}},
        {"not existing", {group("G1"), Expiry::All, Status::All, Status::Banned, kToday},
         {tablets, "Product: Aspirin [merged]", a2}},
        {"a name no product has", {named("Nothing"), Expiry::All, Status::All, Status::All, kToday},
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const StockReport r = BatchDetails::build(conn(), c.c);
        EXPECT_EQ(r.layout.reportId, 87);
        EXPECT_EQ(texts(r), c.rows);
    }
}

// The product master: every group with products by name, each product with
// its batches (a product row in the caption colour in All); one group; one
// product, also one whose group is missing.
TEST_F(StockListingsTest, ProductMasterEachWay) {
    using namespace ProductMaster;
    Criteria all{Way::All, {}, {}, {}, kToday};
    const StockReport r = ProductMaster::build(conn(), all);
    EXPECT_EQ(r.layout.title, "Product Master Report of all Products as on 30/Sep/2024");
    EXPECT_EQ(texts(r), (QStringList{"Group Name: |Syrups|||||| [bold]",
                                     "P04|Zinc||||||",
                                     "P05|Cough Syrup||||||",
                                     "||E1|31/Oct/2024|10.00|12.00|Yes|No",
                                     "P06|Cough Syrup||||||",
                                     "||F1|31/Oct/2024|0.00|0.00|Yes|No",
                                     "P07|Vitamin C||||||",
                                     "||V1|30/Sep/2024|1.00|1.00|Yes|No",
                                     "",
                                     "Group Name: |Tablets|||||| [bold]",
                                     "P01|Aspirin||||||",
                                     "||A1|31/Oct/2024|50.00|62.50|Yes|No",
                                     "||A2|31/Jan/2025|40.00|55.00|No|Yes",
                                     "P02|Paracetamol||||||",
                                     "||B1|15/Oct/2024|3.00|4.00|Yes|No",
                                     "P08|Ibuprofen||||||",
                                     "||I1|29/Sep/2024|4.00|5.00|Yes|No",
                                     "P09|Antacid||||||",
                                     "||N1||1.00|1.00|Yes|No",
                                     ""}));
    EXPECT_EQ(r.rows[0].rowAlign, 1);
    EXPECT_EQ(r.rows[1].back, StockReportRows::kLightBlue);
    EXPECT_EQ(r.rows[3].back, 0);

    Criteria group{Way::Group, {}, QStringLiteral("Syrups"), {}, kToday};
    group.filters.productGroup = QStringLiteral("G2");
    EXPECT_EQ(texts(ProductMaster::build(conn(), group)),
              (QStringList{"Syrups||||||| [bold]", "P04|Zinc||||||", "P05|Cough Syrup|E1|31/Oct/2024|10.00|12.00|Yes|No",
                           "P06|Cough Syrup|F1|31/Oct/2024|0.00|0.00|Yes|No", "P07|Vitamin C|V1|30/Sep/2024|1.00|1.00|Yes|No",
                           ""}));
    Criteria single{Way::Single, {}, {}, QStringLiteral("bandage"), kToday};
    single.filters.product = QStringLiteral("P03");
    const StockReport s = ProductMaster::build(conn(), single);
    EXPECT_EQ(s.layout.title, "Product Master Report of bandage as on 30/Sep/2024");
    EXPECT_EQ(texts(s), (QStringList{"", "P03|Bandage|C1|31/Dec/2030|2.00|3.00||"}));
    single.filters.product = QString();
    EXPECT_TRUE(ProductMaster::build(conn(), single).rows.isEmpty());
}

// Shelves: a product's, a group's products' (only those on an existing
// shelf), a shelf's products (only those of an existing group).
TEST_F(StockListingsTest, MedicineLocations) {
    using namespace MedicineLocation;
    const struct {
        Kind kind;
        const char* code;
        qint16 id;
        QStringList rows;
        QString message;
    } cases[] = {
        {Kind::Product, "P01", 155, {"P01|Aspirin|S1|Rack A"}, {}},
        {Kind::Product, "P07", 155, {}, "No record."},  // its shelf code names no shelf
        {Kind::Group, "G1", 155, {"P01|Aspirin|S1|Rack A", "P02|Paracetamol|S1|Rack A"}, {}},
        {Kind::Shelf, "S2", 332, {"P05|Cough Syrup|Syrups|Cough"}, {}},
        {Kind::Shelf, "", 332, {}, "No record."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        MedicineLocation::Criteria cr{c.kind, {}, QStringLiteral("x")};
        const QString code = QString::fromLatin1(c.code);
        if (c.kind == Kind::Product) cr.filters.product = code;
        else if (c.kind == Kind::Group) cr.filters.productGroup = code;
        else cr.filters.shelf = code;
        const StockReport r = MedicineLocation::build(conn(), cr);
        EXPECT_EQ(r.message, c.message);
        EXPECT_EQ(texts(r), c.rows);
        EXPECT_EQ(r.layout.reportId, c.id);
    }
}

// Products with their distributors and distributors with their products, the
// code and name (the name and address) on a product's (distributor's) first row.
TEST_F(StockListingsTest, ProductDistributorsEachVariant) {
    using namespace ProductDistributors;
    const struct {
        Variant variant;
        const char* code;
        QString title;
        QStringList rows;
    } cases[] = {
        {Variant::AllProducts, "", "Distributors of All Products As On 30/Sep/2024",
         {"P01|Aspirin|Alpha Dist|Market Road|L-1", "||Beta Dist||L-2", "P02|Paracetamol|Beta Dist||L-2"}},
        {Variant::Group, "G1", "Distributors of Tablets As On 30/Sep/2024",
         {"P01|Aspirin|Alpha Dist|Market Road|L-1", "||Beta Dist||L-2", "P02|Paracetamol|Beta Dist||L-2"}},
        {Variant::Group, "G2", "Distributors of Tablets As On 30/Sep/2024", {}},
        {Variant::Product, "P02", "Distributors of  Tablets As On 30/Sep/2024", {"P02|Paracetamol|Beta Dist||L-2"}},
        {Variant::AllDistributors, "", "All Distributors Vs Product Report As On 30/Sep/2024",
         {"Alpha Dist|Market Road|Aspirin", "Beta Dist||Aspirin", "||Paracetamol"}},
        {Variant::Distributor, "D2", "Products of Distributor Tablets As On 30/Sep/2024", {"Beta Dist||Aspirin", "||Paracetamol"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title.toStdString());
        ProductDistributors::Criteria cr{c.variant, {}, {}, QStringLiteral("Tablets"), kToday};
        const QString code = QString::fromLatin1(c.code);
        if (c.variant == Variant::Group) cr.filters.productGroup = code;
        else if (c.variant == Variant::Product) cr.filters.product = code;
        else cr.distributor = code;
        const StockReport r = ProductDistributors::build(conn(), cr);
        EXPECT_EQ(r.layout.title, c.title);
        EXPECT_EQ(texts(r), c.rows);
    }
}

// The criteria the stock reports added to the filter set: a generic name, a
// shelf and the products of one name on the product; a month of any year on
// the bill.
TEST_F(StockListingsTest, FilterSetCriteriaOfTheStockReports) {
    const auto products = [this](const ReportFilters& f) {
        SqlWhere w;
        w << f.chosenProduct(QStringLiteral("p")) << f.productIs(QStringLiteral("p")) << f.shelfIs(QStringLiteral("p"));
        QStringList out;
        for (Recordset rs = conn().openRecordset(QStringLiteral("SELECT p.pCode FROM Product p ") + w.whereText() +
                                                     QStringLiteral(" ORDER BY p.pCode"),
                                                 w.values());
             !rs.eof(); rs.moveNext())
            out << rs.value(0).toString();
        return out;
    };
    const struct {
        const char* what;
        std::function<void(ReportFilters&)> set;
        QStringList want;
    } cases[] = {
        {"a generic name", [](ReportFilters& f) { f.generic = "GN2"; }, {"P02"}},
        {"a shelf", [](ReportFilters& f) { f.shelf = "S2"; }, {"P03", "P05"}},
        {"a shelf and a group", [](ReportFilters& f) { f.shelf = "S2"; f.productGroup = "G2"; }, {"P05"}},
        {"the products of one name", [](ReportFilters& f) { f.productName = "Cough Syrup"; }, {"P05", "P06"}},
        {"a code before a name", [](ReportFilters& f) { f.productName = "Cough Syrup"; f.product = "P06"; }, {"P06"}},
        {"a name that is text only", [](ReportFilters& f) { f.productName = "x' OR '1'='1"; }, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ReportFilters f;
        c.set(f);
        EXPECT_EQ(products(f), c.want);
    }
    ReportFilters f;
    f.month = 7;
    f.from = QDate(2024, 8, 1);  // the month stands in place of the period
    SqlWhere w;
    w << f.bills(QStringLiteral("m"), ReportFilters::Period);
    EXPECT_EQ(conn().scalar(QStringLiteral("SELECT COUNT(*) FROM TransactionMaster m ") + w.whereText(), w.values()).toInt(),
              5) << "SI 1 and 2, SR 1, PI 9, PR 1";
}
