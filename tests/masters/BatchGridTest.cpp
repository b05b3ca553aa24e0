#include "support/TestDatabase.h"

#include "core/db/Connection.h"
#include "masters/BatchGrid.h"
#include "masters/ProductBatchSearch.h"
#include "masters/ProductStore.h"
#include "MastersFixture.h"
#include "platform/FlexGrid.h"

#include <gtest/gtest.h>

using namespace BatchGrid;

namespace {

QStringList column(const FlexGrid& g, int c) {
    QStringList out;
    for (int r = 1; r < g.Rows(); ++r) out << g.TextMatrix(r, c);
    return out;
}

void fill(FlexGrid& g, int rows) {
    clear(g);
    for (int i = 1; i < rows; ++i) newRow(g);
    for (int r = 1; r < g.Rows(); ++r) g.setTextMatrix(r, BatchName, QStringLiteral("B%1").arg(r));
}

}  // namespace

TEST(BatchGrid, ClearNewRowAndDeleteRowKeepTheNumbering) {
    FlexGrid g;
    clear(g);
    EXPECT_EQ(g.Rows(), 2);
    EXPECT_EQ(g.Cols(), int(ColumnCount));
    EXPECT_EQ(column(g, Marker), QStringList{QStringLiteral("x")});
    EXPECT_EQ(column(g, SlNo), QStringList{QStringLiteral("1")});

    // A new row is always appended, marked, with the batch-name cell current.
    fill(g, 5);
    g.setRow(2);
    newRow(g);
    EXPECT_EQ(g.Rows(), 7);
    EXPECT_EQ(g.Row(), 6);
    EXPECT_EQ(g.Col(), int(BatchName));
    EXPECT_EQ(g.TextMatrix(6, Marker), QStringLiteral("x"));
    EXPECT_EQ(g.TextMatrix(6, SlNo), QStringLiteral("6"));

    // A middle row: the rows below move up and are renumbered.
    g.setRow(2);
    deleteRow(g);
    EXPECT_EQ(column(g, BatchName), (QStringList{"B1", "B3", "B4", "B5", ""}));
    EXPECT_EQ(column(g, SlNo), (QStringList{"1", "2", "3", "4", "5"}));
    EXPECT_EQ(g.Row(), 2);

    // The last row: the row above becomes current.
    g.setRow(5);
    deleteRow(g);
    EXPECT_EQ(g.Rows(), 5);
    EXPECT_EQ(g.Row(), 4);

    // The only row: one blank, unmarked row numbered 1 remains.
    fill(g, 1);
    g.setRow(1);
    deleteRow(g);
    EXPECT_EQ(g.Rows(), 2);
    EXPECT_EQ(g.Row(), 1);
    EXPECT_EQ(g.TextMatrix(1, BatchName), QString());
    EXPECT_EQ(g.TextMatrix(1, Marker), QString());
    EXPECT_EQ(g.TextMatrix(1, SlNo), QStringLiteral("1"));
}

TEST(BatchGrid, MarkerFollowsTheRequiredCells) {
    const struct {
        const char* sr1;
        const char* ptr;
        bool vatOnPtr;
        bool marked;
    } cases[] = {
        {"50", "", false, false}, {"0", "", false, true},     {"50", "0", true, true},
        {"50", "8.50", true, false}, {"0", "8.50", true, true},
    };
    FlexGrid g;
    for (const auto& c : cases) {
        clear(g);
        g.setRow(1);
        g.setTextMatrix(1, BatchName, QStringLiteral("B1"));
        g.setTextMatrix(1, Expiry, QStringLiteral("Mar/2026"));
        g.setTextMatrix(1, PurRate, QStringLiteral("40"));
        g.setTextMatrix(1, Mrp, QStringLiteral("60"));
        g.setTextMatrix(1, Sr1, QString::fromLatin1(c.sr1));
        g.setTextMatrix(1, Ptr, QString::fromLatin1(c.ptr));
        showCross(g, c.vatOnPtr);
        EXPECT_EQ(g.TextMatrix(1, Marker).isEmpty(), !c.marked) << c.sr1 << "/" << c.ptr;
    }
    g.setTextMatrix(1, Sr1, QStringLiteral("50"));
    g.setTextMatrix(1, Expiry, QString());
    showCross(g, false);
    EXPECT_EQ(g.TextMatrix(1, Marker), QStringLiteral("x"));
}

class BatchGridDbTest : public CompanyDbTest {};

TEST_F(BatchGridDbTest, StoredBatchesLoadAndSaveBackUnchanged) {
    for (const char* t : {"product", "productbatch", "productslab", "inventory", "transactionmaster",
                          "transactiondetail", "productgroup"})
        conn().execute(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
    conn().execute(QStringLiteral("INSERT INTO productgroup (GpCode, GpName) VALUES ('G1', 'Tablets')"));
    FlexGrid g;
    EXPECT_FALSE(load(conn(), g, QStringLiteral("P1")));
    EXPECT_EQ(column(g, Marker), QStringList{QStringLiteral("x")});

    ProductRecord p;
    p.code = QStringLiteral("P1");
    p.name = QStringLiteral("Paracip");
    p.groupCode = QStringLiteral("G1");
    p.batches = {batch(QStringLiteral("B1"), QStringLiteral("10"), QStringLiteral("5"), QStringLiteral("0")),
                 batch(QStringLiteral("B2"), QStringLiteral("10"), QStringLiteral("5"), QStringLiteral("0"))};
    p.batches[1].status = QStringLiteral("Banned");
    ASSERT_TRUE(ProductStore::saveProduct(conn(), p, false).ok());
    ASSERT_TRUE(load(conn(), g, QStringLiteral("P1")));
    EXPECT_EQ(g.Rows(), 3);
    EXPECT_EQ(column(g, Marker), (QStringList{"", ""}));
    EXPECT_EQ(column(g, Expiry), (QStringList{"Mar/2030", "Mar/2030"}));
    QStringList status = column(g, ExistingBanned);
    status.sort();
    EXPECT_EQ(status, (QStringList{"Banned", "Existing"}));

    // Saving the loaded grid again changes neither stock nor bar codes.
    const QString before = conn().scalar(QStringLiteral(
        "SELECT GROUP_CONCAT(CONCAT_WS('|', batchcode, Stock, barcode, status, expirydate) ORDER BY batchcode) "
        "FROM productbatch")).toString();
    p.batches = rows(g);
    ASSERT_TRUE(ProductStore::saveProduct(conn(), p, true).ok());
    EXPECT_EQ(conn().scalar(QStringLiteral(
                  "SELECT GROUP_CONCAT(CONCAT_WS('|', batchcode, Stock, barcode, status, expirydate) "
                  "ORDER BY batchcode) FROM productbatch")).toString(),
              before);
}

TEST_F(BatchGridDbTest, SearchOptionsFindGroupsAndProducts) {
    for (const char* t : {"product", "productgroup"})
        conn().execute(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
    conn().execute(QStringLiteral("INSERT INTO productgroup (GpCode, GpName, GpDesc) VALUES "
                                  "('AB1', 'Syrups', 'for cough'), ('AB2', 'Drops', 'eye'), ('C1', 'Creams', 'skin')"));
    conn().execute(QStringLiteral("INSERT INTO product (pCode, pName, GpCode) VALUES ('123', 'Cofsil', 'AB1'), "
                                  "('124', 'Coldact', 'AB1'), ('12', 'Zincovit', 'C1')"));
    const struct {
        int option;
        const char* text;
        const char* codes;
    } cases[] = {
        {ProductBatchSearch::AllGroups, "", "C1,AB2,AB1"},      {ProductBatchSearch::GroupCode, "AB", "AB1,AB2"},
        {ProductBatchSearch::GroupName, "S", "AB1"},            {ProductBatchSearch::GroupDescription, "ough", "AB1"},
        {ProductBatchSearch::ProductCode, "12", "12"},          {ProductBatchSearch::ProductName, "Co", "123,124"},
        {ProductBatchSearch::ProductName, "x'y", ""},           {ProductBatchSearch::GroupCode, "A_", "AB1,AB2"},
    };
    for (const auto& c : cases) {
        const DataTable t = ProductBatchSearch::find(conn(), c.option, QString::fromLatin1(c.text));
        QStringList codes;
        for (int r = 0; r < t.rowCount(); ++r) codes << t.value(r, 0).toString();
        if (c.option == ProductBatchSearch::GroupCode) codes.sort();
        EXPECT_EQ(codes.join(QLatin1Char(',')), QString::fromLatin1(c.codes)) << c.option << " " << c.text;
        EXPECT_EQ(t.columnCount(), ProductBatchSearch::pageOf(c.option) == 1 ? 9 : 3);
    }
    EXPECT_EQ(ProductBatchSearch::find(conn(), ProductBatchSearch::ProductName, QStringLiteral("Co")).columns(),
              (QStringList{"Code", "ProductName", "GroupName", "MinLmt", "MaxLmt", "Description", "Shelf", "Mftr",
                           "Usage1"}));
}
