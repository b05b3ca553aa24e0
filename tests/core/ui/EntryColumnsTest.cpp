#include "core/ui/EntryColumns.h"
#include "core/state/ProgramState.h"
#include "platform/FlexGrid.h"
#include "platform/MsgBox.h"

#include <gtest/gtest.h>

#include <tuple>

namespace {

// The switches the entry-column rules read, put back after each test.
class Switches {
public:
    Switches()
        : saved_(gRateEdit, gTaxApplicable, gBlnSkipFree, gBlnSkipFreeR, gBlnSkipDiscPer, gBlnSkipDiscPerR,
                 gBlnSkipDiscAmt) {
        gRateEdit = true;
        gTaxApplicable = true;
        gBlnSkipFree = gBlnSkipFreeR = gBlnSkipDiscPer = gBlnSkipDiscPerR = gBlnSkipDiscAmt = false;
    }
    ~Switches() {
        std::tie(gRateEdit, gTaxApplicable, gBlnSkipFree, gBlnSkipFreeR, gBlnSkipDiscPer, gBlnSkipDiscPerR,
                 gBlnSkipDiscAmt) = saved_;
    }

private:
    std::tuple<bool, bool, bool, bool, bool, bool, bool> saved_;
};

// A product grid of 24 visible columns and two rows, of the given kind, its
// current cell in row 1.
struct ProductGrid {
    FlexGrid grid;
    explicit ProductGrid(const QString& tag) {
        grid.setCols(24);
        grid.setRows(3);
        grid.setColWidth(-1, 900);
        grid.setTag(tag);
        grid.setRow(1);
    }
    qint16 lastFrom(int col, bool option = false) {
        grid.setCol(col);
        return GiveLastEntryCol(&grid, option);
    }
};

}  // namespace

TEST(EntryColumns, ClosedColumnsByKind) {
    Switches s;
    struct Case {
        const char* tag;
        QList<int> closed;  // among columns 2..23, with every switch open and the option false
    } cases[] = {
        {"SALES", {4, 6, 13, 21, 22}},
        {"PURCHASE", {16}},
        {"OS", {4, 6, 8, 13, 14}},
        {"MR", {4, 6, 7, 9, 10}},
        {"DN", {4, 6, 7, 9, 10}},
        {"EXCESS", {4, 6, 8, 10}},
        {"SHORTAGE", {4, 6, 8, 10}},
        {"DAMAGE", {4, 6, 8, 10}},
        {"STOCK TRANSFER", {4, 6, 7, 8, 9, 10}},
        {"", {}},
        {"sales", {}},  // tags compare exactly
    };
    for (const Case& c : cases) {
        ProductGrid g(QString::fromLatin1(c.tag));
        for (int col = 2; col < 24; ++col)
            EXPECT_EQ(IsEntryCol(&g.grid, qint16(col), false), !c.closed.contains(col)) << c.tag << " column " << col;
    }
}

TEST(EntryColumns, SwitchesAndTheOptionCloseMoreColumns) {
    Switches s;
    ProductGrid sales("SALES");
    gRateEdit = false;
    EXPECT_FALSE(IsEntryCol(&sales.grid, 10, false));
    EXPECT_FALSE(IsEntryCol(&sales.grid, 11, false));
    EXPECT_EQ(sales.lastFrom(12), 9);  // 11 and 10 skipped
    gBlnSkipFree = true;
    EXPECT_EQ(sales.lastFrom(12), 8);
    gRateEdit = true;
    gBlnSkipDiscPer = true;
    gBlnSkipDiscAmt = true;
    EXPECT_FALSE(IsEntryCol(&sales.grid, 11, false));
    EXPECT_FALSE(IsEntryCol(&sales.grid, 12, false));

    ProductGrid purchase("PURCHASE");
    gTaxApplicable = false;
    EXPECT_FALSE(IsEntryCol(&purchase.grid, 12, false));
    EXPECT_FALSE(IsEntryCol(&purchase.grid, 13, false));
    gTaxApplicable = true;
    for (int col : {5, 7, 12, 13, 14}) EXPECT_FALSE(IsEntryCol(&purchase.grid, qint16(col), true)) << col;
    EXPECT_TRUE(IsEntryCol(&purchase.grid, 6, true));
    gBlnSkipFreeR = gBlnSkipDiscPerR = true;
    EXPECT_FALSE(IsEntryCol(&purchase.grid, 15, false));
    EXPECT_FALSE(IsEntryCol(&purchase.grid, 9, false));
    gRateEdit = false;
    EXPECT_FALSE(IsEntryCol(&purchase.grid, 8, false));
    EXPECT_FALSE(IsEntryCol(&purchase.grid, 10, false));

    ProductGrid os("OS");
    EXPECT_EQ(os.lastFrom(7, true), 6);
    EXPECT_EQ(os.lastFrom(7, false), 5);
    gRateEdit = true;
    gTaxApplicable = false;
    EXPECT_FALSE(IsEntryCol(&os.grid, 11, false));
    EXPECT_FALSE(IsEntryCol(&os.grid, 12, false));
}

TEST(EntryColumns, LastEntryColumnSkipsHiddenAndFilledColumns) {
    Switches s;
    ProductGrid g("SALES");
    EXPECT_EQ(g.lastFrom(8), 7);
    g.grid.setColWidth(7, 0);
    EXPECT_EQ(g.lastFrom(8), 5);  // 7 hidden, 6 never open
    g.grid.setColWidth(7, 15);    // 15 twips still counts as hidden
    EXPECT_EQ(g.lastFrom(8), 5);

    // Column 3 is open only while the current row's cell is blank.
    EXPECT_EQ(g.lastFrom(4), 3);
    g.grid.setTextMatrix(1, 3, "B12");
    EXPECT_EQ(g.lastFrom(4), 2);
    g.grid.setColWidth(2, 0);
    EXPECT_EQ(g.lastFrom(4), 1);
    g.grid.setTextMatrix(1, 3, "  ");
    EXPECT_EQ(g.lastFrom(4), 3);
    EXPECT_EQ(g.lastFrom(1), 0);
    EXPECT_EQ(g.lastFrom(0), 2);

    // Any other kind: the nearest visible column.
    ProductGrid plain("");
    plain.grid.setColWidth(5, 0);
    EXPECT_EQ(plain.lastFrom(6), 4);
}

TEST(EntryColumns, FailuresAreShownAndAnsweredNeutrally) {
    QStringList shown;
    MsgBox::Handler old = MsgBox::setHandler([&](const MsgBox::Request& r) {
        shown << r.title + ": " + r.text;
        EXPECT_EQ(r.icon, MsgBox::Information);
        return MsgBox::Ok;
    });
    EXPECT_TRUE(IsEntryCol(nullptr, 3, false));
    EXPECT_EQ(GiveLastEntryCol(nullptr, false), 0);
    // A grid whose current row has no column 3 fails the column-3 test.
    FlexGrid narrow;
    narrow.setCols(3);
    narrow.setTag("SALES");
    EXPECT_TRUE(IsEntryCol(&narrow, 3, false));
    MsgBox::setHandler(old);
    ASSERT_EQ(shown.size(), 3);
    EXPECT_TRUE(shown.at(0).startsWith("Corvena: "));
    EXPECT_EQ(shown.at(2), "Corvena: Invalid Col value");
}
