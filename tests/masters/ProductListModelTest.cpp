#include "support/TestDatabase.h"

#include "core/db/Connection.h"
#include "core/db/Recordset.h"
#include "masters/ProductListModel.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace {

// Every row of the list as "code|name", read in the order of `rows`.
QStringList readRows(const ProductListModel& list, const std::vector<int>& rows) {
    QStringList out;
    for (int r : rows) out << list.text(r, 0) + QLatin1Char('|') + list.text(r, 1);
    return out;
}

}  // namespace

class ProductListModelTest : public CompanyDbTest {
protected:
    void SetUp() override {
        conn().execute(QStringLiteral("DELETE FROM productbatch"));
        conn().execute(QStringLiteral("DELETE FROM product"));
        conn().execute(QStringLiteral("DELETE FROM productgroup"));
        conn().execute(QStringLiteral("INSERT INTO productgroup (GpCode, GpName) VALUES ('G1', 'Tablets')"));
        // Names whose order is the server's: letter case and accents aside, digits before letters.
        conn().execute(QStringLiteral(
            "INSERT INTO product (pCode, pName, GpCode) SELECT CONCAT('P', LPAD((seq * 37) MOD 61, 3, '0')), "
            "CONCAT(ELT(1 + seq MOD 5, 'amox ', 'Éclair ', 'zinc ', 'Ácido ', '9 '), seq), 'G1' FROM seq_1_to_61"));
    }
    // The list as the server orders it, read whole.
    static QStringList serverRows(const QString& order = QStringLiteral("pName")) {
        QStringList out;
        for (Recordset rs = conn().openRecordset(QStringLiteral("SELECT pCode, pName FROM product ORDER BY ") + order);
             !rs.eof(); rs.moveNext())
            out << rs.value(0).toString() + QLatin1Char('|') + rs.value(1).toString();
        return out;
    }
};

// Read in pages of 4 in any order (a jump into the middle, back to the top,
// forward and backward from a held page, past the end), the list holds the
// server's rows in the server's order, and never more than its held pages.
TEST_F(ProductListModelTest, PagesReadInAnyOrderGiveTheServersRowsInNameOrder) {
    const QStringList expected = serverRows();
    ASSERT_EQ(expected.size(), 61);
    const struct {
        const char* name;
        int (*row)(int i);  // the i-th row read
    } cases[] = {
        {"from the top", [](int i) { return i; }},
        {"from the end back", [](int i) { return 60 - i; }},
        {"from the middle out", [](int i) { return i % 2 ? 30 - (i + 1) / 2 : 30 + i / 2; }},
        {"by strides", [](int i) { return (i * 23) % 61; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<int> order;
        for (int i = 0; i < 61; ++i) order.push_back(c.row(i));
        ProductListModel list(nullptr, 4);
        list.showProducts(conn());
        ASSERT_TRUE(list.showsProducts());
        ASSERT_EQ(list.rowCount(), 61);
        ASSERT_EQ(list.columnCount(), 2);
        EXPECT_EQ(list.headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("Code"));
        EXPECT_EQ(list.headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("Product"));
        EXPECT_LE(list.heldRows(), 4);  // opened with its first page only
        QStringList shouldBe;
        for (int r : order) shouldBe << expected.at(r);
        EXPECT_EQ(readRows(list, order), shouldBe);
        EXPECT_LE(list.heldRows(), 4 * ProductListModel::kHeldPages);
        EXPECT_EQ(list.text(61, 0), QString());
        EXPECT_EQ(list.data(list.index(60, 1), Qt::DisplayRole).toString(), expected.last().section(QLatin1Char('|'), 1));
    }
}

// Sorted by either column, either way, the pages read forward, backward and
// by their place give the server's rows in that order; a change of the list
// by one product shows the name order again.
TEST_F(ProductListModelTest, SortedPagesGiveTheServersOrderOfEitherColumn) {
    const struct {
        bool byCode;
        bool descending;
        const char* order;
    } cases[] = {{true, false, "pCode"}, {true, true, "pCode DESC"}, {false, true, "pName DESC"}, {false, false, "pName"}};
    ProductListModel list(nullptr, 4);
    list.showProducts(conn());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.order);
        list.sortProducts(c.byCode, c.descending);
        EXPECT_LE(list.heldRows(), 4);
        const QStringList expected = serverRows(QString::fromLatin1(c.order));
        for (int (*row)(int) : {+[](int i) { return 60 - i; }, +[](int i) { return (i * 23) % 61; },
                                +[](int i) { return i; }}) {
            std::vector<int> order;
            QStringList shouldBe;
            for (int i = 0; i < 61; ++i) {
                order.push_back(row(i));
                shouldBe << expected.at(row(i));
            }
            EXPECT_EQ(readRows(list, order), shouldBe);
        }
    }
    list.sortProducts(true, true);
    list.productChanged();
    EXPECT_EQ(list.text(0, 1), serverRows().first().section(QLatin1Char('|'), 1));
}

// A product added, renamed or removed: the count follows by the one row and
// the rows read again are the server's; a detached table shows as it is.
TEST_F(ProductListModelTest, AChangedProductMovesTheListByItsOneRowAndATableShowsAsGiven) {
    ProductListModel list(nullptr, 4);
    list.showProducts(conn());
    std::vector<int> all(61);
    for (int i = 0; i < 61; ++i) all[std::size_t(i)] = i;
    readRows(list, all);  // every page read once

    conn().execute(QStringLiteral("INSERT INTO product (pCode, pName, GpCode) VALUES ('Q1', 'Éclair 0', 'G1')"));
    list.productAdded();
    all.push_back(61);
    EXPECT_EQ(list.rowCount(), 62);
    EXPECT_EQ(readRows(list, all), serverRows());

    conn().execute(QStringLiteral("UPDATE product SET pName = '0 first' WHERE pCode = 'Q1'"));
    list.productChanged();
    EXPECT_EQ(list.text(0, 0), QStringLiteral("Q1"));
    EXPECT_EQ(readRows(list, all), serverRows());

    conn().execute(QStringLiteral("DELETE FROM product WHERE pCode = 'Q1'"));
    list.productRemoved();
    all.pop_back();
    EXPECT_EQ(list.rowCount(), 61);
    EXPECT_EQ(readRows(list, all), serverRows());

    DataTable groups(QStringList{QStringLiteral("Code"), QStringLiteral("GroupName"), QStringLiteral("Description")});
    groups.appendRow({QStringLiteral("G1"), QStringLiteral("Tablets"), QVariant()});
    list.showTable(groups);
    EXPECT_FALSE(list.showsProducts());
    ASSERT_EQ(list.rowCount(), 1);
    ASSERT_EQ(list.columnCount(), 3);
    EXPECT_EQ(list.headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("GroupName"));
    EXPECT_EQ(list.text(0, 1), QStringLiteral("Tablets"));
    EXPECT_EQ(list.text(0, 2), QString());
    EXPECT_EQ(list.heldRows(), 0);

    conn().execute(QStringLiteral("DELETE FROM product"));
    list.showProducts(conn());
    EXPECT_EQ(list.rowCount(), 0);
}

// Type-ahead over the products finds the first row of a text at the start of
// the column the list is in ascending order of, through the index, reading
// no more than that row's page; another column or order finds nothing.
TEST_F(ProductListModelTest, TypeAheadFindsTheFirstRowOfATextThroughTheIndex) {
    ProductListModel list(nullptr, 4);
    list.showProducts(conn());
    const auto firstStarting = [](const QStringList& rows, int column, const QString& text) {
        for (int r = 0; r < rows.size(); ++r)
            if (rows.at(r).section(QLatin1Char('|'), column, column).startsWith(text, Qt::CaseInsensitive)) return r;
        return -1;
    };
    const Qt::MatchFlags typed = Qt::MatchStartsWith | Qt::MatchWrap;
    const QStringList byName = serverRows();
    for (const QString& text : {QStringLiteral("ZINC 1"), QStringLiteral("9 "), QStringLiteral("amox 3")}) {
        SCOPED_TRACE(text.toStdString());
        const QModelIndexList hits = list.match(list.index(5, 1), Qt::DisplayRole, text, 1, typed);
        ASSERT_EQ(hits.size(), 1);
        EXPECT_EQ(hits[0].row(), firstStarting(byName, 1, text));
        EXPECT_EQ(hits[0].column(), 1);
    }
    EXPECT_LE(list.heldRows(), 4 * 4);
    EXPECT_TRUE(list.match(list.index(0, 1), Qt::DisplayRole, QStringLiteral("q"), 1, typed).isEmpty());
    EXPECT_TRUE(list.match(list.index(0, 0), Qt::DisplayRole, QStringLiteral("P0"), 1, typed).isEmpty());

    list.sortProducts(true, false);
    const QModelIndexList hits = list.match(list.index(0, 0), Qt::DisplayRole, QStringLiteral("p03"), 1, typed);
    ASSERT_EQ(hits.size(), 1);
    EXPECT_EQ(hits[0].row(), firstStarting(serverRows(QStringLiteral("pCode")), 0, QStringLiteral("P03")));
    list.sortProducts(false, true);
    EXPECT_TRUE(list.match(list.index(0, 1), Qt::DisplayRole, QStringLiteral("zinc"), 1, typed).isEmpty());
}
