#include "support/BooksCheck.h"
#include "MastersFixture.h"

#include "core/books/CodeCounters.h"
#include "core/hooks/LookupList.h"
#include "masters/ProductCard.h"

#include <QVariant>

#include <gtest/gtest.h>

// The product card's saves and deletes, each one transaction.
class ProductCardTest : public MastersDbTest {
protected:
    void SetUp() override {
        MastersDbTest::SetUp();
        emptyTables({"productdistributor", "productslab", "Inventory", "ProductBatch", "TransactionDetail", "product",
                     "productgroup"});
        conn().execute(QStringLiteral("DROP TRIGGER IF EXISTS t_slab_fails"));
        conn().execute(QStringLiteral("UPDATE ParamList SET ParamValue = 'P0009' WHERE ParamName = 'PCode' AND ParamType = 4"));
        conn().execute(QStringLiteral("INSERT INTO productgroup (GpCode, GpName, GpDesc) VALUES ('G1', 'Tablets', NULL)"));
        conn().execute(QStringLiteral("INSERT INTO product (pCode, pName, GpCode, stock, ReOrdLmt) VALUES ('P1', 'Aspirin', 'G1', 12.5, 7)"));
        conn().execute(QStringLiteral("INSERT INTO ProductBatch (pcode, batchcode, cf, Stock) VALUES ('P1', 'B1', 1, 12.5)"));
        BooksCheck::standOpeningStock(conn());
    }
    void TearDown() override {
        conn().execute(QStringLiteral("DROP TRIGGER IF EXISTS t_slab_fails"));
        MastersDbTest::TearDown();
    }
    static ProductCardEntry product(const char* code, const char* name) {
        ProductCardEntry e;
        e.code = QString::fromLatin1(code);
        e.name = QString::fromLatin1(name);
        e.group = QStringLiteral("G1");
        e.suppliers = {QStringLiteral("D1"), QStringLiteral("D2")};
        return e;
    }
    static QString linksOf(const char* code) {
        return value(QStringLiteral("SELECT GROUP_CONCAT(distcode ORDER BY distcode) FROM productdistributor WHERE pcode = ?"),
                     {QString::fromLatin1(code)})
            .toString();
    }
};

TEST_F(ProductCardTest, NewProductGetsItsRowLinksSlabRowsAndCounter) {
    ProductCardEntry e = product(" P0010 ", "  Bandage ");
    e.minLevel = Quantity::fromText(QStringLiteral("5"));
    e.maxLevel = Quantity::fromText(QStringLiteral("5"));
    ASSERT_TRUE(ProductCard::saveProduct(conn(), e, true, false).ok());
    EXPECT_EQ(value(QStringLiteral("SELECT pName FROM product WHERE pCode = 'P0010'")).toString(), QStringLiteral("Bandage"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM product WHERE pCode = 'P0010' AND shelfcode IS NULL AND "
                                   "manfcode IS NULL AND genericID IS NULL AND stock = 0")),
              1)
        << "no shelf or manufacturer chosen is stored as NULL";
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM productslab WHERE pcode = 'P0010' AND tax1 = -1 AND tax2 = -1 "
                                   "AND tax3 = -1 AND vat = -1 AND discount = -1 AND surcharge = -1 AND abatment = -1 "
                                   "AND VatOn = -1")),
              2);
    EXPECT_EQ(linksOf("P0010"), QStringLiteral("D1,D2"));
    EXPECT_EQ(GiveNextCode(conn(), QStringLiteral("PCode")), QStringLiteral("P0011"));
}

TEST_F(ProductCardTest, RefusalsComeBeforeAnyWrite) {
    const QString longName(100, QLatin1Char('n'));
    struct Case {
        ProductCardEntry entry;
        bool manufacturerRequired;
        const char* message;  // null: saved
    };
    ProductCardEntry zero = product("0P5", "Zero");
    ProductCardEntry noGroup = product("P5", "No group");
    noGroup.group.clear();
    ProductCardEntry levels = product("P5", "Levels");
    levels.minLevel = Quantity::fromText(QStringLiteral("5.01"));
    levels.maxLevel = Quantity::fromText(QStringLiteral("5"));
    ProductCardEntry longOne = product("P6", "x");
    longOne.name = longName;
    const Case cases[] = {
        {product("  ", "Blank"), false, "Enter the Product code"},
        {zero, false, "Product code cannot start with '0'"},
        {product("P5", "  "), false, "Enter Product name"},
        {noGroup, false, "Select a Product Group"},
        {product("P5", "Needs maker"), true, "Select a Manufacturer"},
        {levels, false, "Minimum Level cannot be greater than Maximum Level"},
        {product("P5", "ASPIRIN"), false, "Product Name already exists, Please enter another Name"},
        {product("p1", "Other"), false, "Product Code already exists, Please enter another code"},
        {product("P1%", "Asp%"), false, nullptr},
        {product("10", "Ten"), false, nullptr},
        {longOne, false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry.code.toStdString());
        const ProductCardResult r = ProductCard::saveProduct(conn(), c.entry, true, c.manufacturerRequired);
        if (c.message) {
            EXPECT_FALSE(r.ok());
            EXPECT_EQ(r.outcome.message(), QString::fromLatin1(c.message));
        } else {
            EXPECT_TRUE(r.ok()) << r.outcome.message().toStdString();
        }
    }
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM product")), 4);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM productslab")), 6);
}

TEST_F(ProductCardTest, AnEditKeepsStockAndUnshownColumnsAndReplacesLinks) {
    conn().execute(QStringLiteral("INSERT INTO productdistributor (pcode, distcode) VALUES ('P1', 'D9')"));
    ProductCardEntry e = product("P1", "Aspirin Forte");
    e.suppliers = {QStringLiteral("D2")};
    e.shelf = QStringLiteral("S1");
    ASSERT_TRUE(ProductCard::saveProduct(conn(), e, false, false).ok());
    EXPECT_EQ(value(QStringLiteral("SELECT CONCAT(pName, '|', stock, '|', ReOrdLmt, '|', shelfcode) FROM product WHERE pCode = 'P1'")).toString(),
              QStringLiteral("Aspirin Forte|12.500|7|S1"));
    EXPECT_EQ(linksOf("P1"), QStringLiteral("D2"));
    EXPECT_EQ(GiveNextCode(conn(), QStringLiteral("PCode")), QStringLiteral("P0010")) << "an edit takes no code";
}

// An edit of a product or group another desk deleted meanwhile is refused and
// writes nothing (no supplier links for a product no longer stored).
TEST_F(ProductCardTest, AnEditOfARecordDeletedMeanwhileIsRefused) {
    ProductCardEntry e = product("P404", "Gone");
    const ProductCardResult r = ProductCard::saveProduct(conn(), e, false, false);
    EXPECT_FALSE(r.ok());
    EXPECT_EQ(r.outcome.message(), QStringLiteral("The product P404 is no longer stored; nothing was saved."));
    EXPECT_EQ(linksOf("P404"), QString());
    const ProductCardResult g =
        ProductCard::saveGroup(conn(), QStringLiteral("G9"), QStringLiteral("Drops"), QString(), false);
    EXPECT_FALSE(g.ok());
    EXPECT_EQ(g.outcome.message(), QStringLiteral("The group G9 is no longer stored; nothing was saved."));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM productgroup")), 1);
}

// A failure part-way (the second slab row) leaves nothing: no product, no links,
// no slab row, the counter as it was.
TEST_F(ProductCardTest, AFailurePartWayLeavesNothingWritten) {
    conn().execute(QStringLiteral("CREATE TRIGGER t_slab_fails BEFORE INSERT ON productslab FOR EACH ROW "
                                  "BEGIN IF NEW.purchase = 1 THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'slab refused'; "
                                  "END IF; END"));
    const ProductCardResult r = ProductCard::saveProduct(conn(), product("P0010", "Bandage"), true, false);
    EXPECT_FALSE(r.ok());
    EXPECT_TRUE(r.outcome.message().contains(QStringLiteral("slab refused")));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM product WHERE pCode = 'P0010'")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM productslab")), 0);
    EXPECT_EQ(linksOf("P0010"), QString());
    EXPECT_EQ(GiveNextCode(conn(), QStringLiteral("PCode")), QStringLiteral("P0010"));
}

TEST_F(ProductCardTest, DeleteIsRefusedWithABatchAndOtherwiseTakesLinksAndSlabs) {
    ASSERT_TRUE(ProductCard::saveProduct(conn(), product("P7", "Gauze"), true, false).ok());
    conn().execute(QStringLiteral("INSERT INTO ProductBatch (pcode, batchcode) VALUES ('P7', 'B1')"));
    EXPECT_EQ(ProductCard::deleteProduct(conn(), QStringLiteral("P7")).outcome.message(),
              QStringLiteral("This product cannot be deleted; Reference exists...."));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM product WHERE pCode = 'P7'")), 1);
    conn().execute(QStringLiteral("DELETE FROM ProductBatch WHERE pcode = 'P7'"));
    ASSERT_TRUE(ProductCard::deleteProduct(conn(), QStringLiteral("P7")).ok());
    EXPECT_EQ(count(QStringLiteral("SELECT (SELECT COUNT(*) FROM product WHERE pCode = 'P7') + "
                                   "(SELECT COUNT(*) FROM productslab WHERE pcode = 'P7') + "
                                   "(SELECT COUNT(*) FROM productdistributor WHERE pcode = 'P7')")),
              0);
}

TEST_F(ProductCardTest, GroupsAreUniqueByTrimmedNameInAnyCase) {
    EXPECT_EQ(ProductCard::saveGroup(conn(), QStringLiteral("G2"), QStringLiteral(" tablets "), {}, true).outcome.message(),
              QStringLiteral("Group Name or Code Already Exists,Please Enter another Name"));
    EXPECT_EQ(ProductCard::saveGroup(conn(), QStringLiteral("g1"), QStringLiteral("Syrups"), {}, true).outcome.message(),
              QStringLiteral("Group Name or Code  Already Exists,Please Enter another Code"));
    ASSERT_TRUE(ProductCard::saveGroup(conn(), QStringLiteral("G2"), QStringLiteral("Syrups"), QStringLiteral("Liquid"), true).ok());
    EXPECT_TRUE(ProductCard::saveGroup(conn(), QStringLiteral("G1"), QStringLiteral("Tablets"), QStringLiteral("Solid"), false).ok())
        << "an edited group keeps its own name";
    EXPECT_EQ(GiveNextCode(conn(), QStringLiteral("GPCode")), QStringLiteral("G3"));
    EXPECT_EQ(ProductCard::deleteGroup(conn(), QStringLiteral("G1")).outcome.message(),
              QStringLiteral("The Group can't be deleted !! \n Products present in this group."));
    EXPECT_TRUE(ProductCard::deleteGroup(conn(), QStringLiteral("G2")).ok());
}

namespace {

// A look-up list that records what it is told.
class RecordingList : public ProductLookup {
public:
    QStringList calls;
    void setConnection(Connection*) override {}
    void Loaditems(const QString&, const QString&, const QString&) override {}
    void Show() override {}
    void Hide() override {}
    void AddItem(const QString& code, const QString& name, const QString& shelf, const QString& generic,
                 Quantity stock) override {
        calls << QStringLiteral("add %1|%2|%3|%4|%5").arg(code, name, shelf, generic, stock.toString());
    }
    void DeleteItem(const QString& code) override { calls << QStringLiteral("delete ") + code; }
    void UpdateItem(const QString& code, const QString& name, const QString& shelf, const QString& generic,
                    Quantity stock) override {
        calls << QStringLiteral("update %1|%2|%3|%4|%5").arg(code, name, shelf, generic, stock.toString());
    }
    QVariant GetSelectedCode() override { return {}; }
    QVariant GetSelectedName() override { return {}; }
    QVariant GetCode(const QString&) override { return {}; }
    QVariant GetName(const QString&) override { return {}; }
    void MoveMe(int, int, int) override {}
};

}  // namespace

// The look-up list gets the products of the codes, each code bound: a code
// holding a quote or a comma names no other product.
TEST_F(ProductCardTest, LookupListIsRefreshedForTheGivenCodesOnly) {
    RecordingList* list = nullptr;
    registerLookupLists([&list] { return list = new RecordingList; }, {});
    ASSERT_NE(gProductCache(), nullptr);
    conn().execute(QStringLiteral("INSERT INTO ShelfDetails (ShelfCode, ShelfDesc) VALUES ('S1', 'Front') "
                                  "ON DUPLICATE KEY UPDATE ShelfDesc = 'Front'"));
    conn().execute(QStringLiteral("INSERT INTO product (pCode, pName, GpCode, shelfcode) VALUES ('P2', 'Balm', 'G1', 'S1'), "
                                  "('P1'',''P2', 'Odd', 'G1', NULL)"));
    sbRefreshProductList(conn(), {QStringLiteral("P1','P2"), QStringLiteral("P1")}, true);
    sbRefreshProductList(conn(), {QStringLiteral("P2")}, false);
    EXPECT_EQ(list->calls, (QStringList{QStringLiteral("add P1','P2|Odd|||0"), QStringLiteral("add P1|Aspirin|||12.5"),
                                        QStringLiteral("update P2|Balm|Front||0")}));
    registerLookupLists({}, {});
}
