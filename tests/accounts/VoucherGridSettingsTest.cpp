#include "AccountsFixture.h"

#include "accounts/VoucherGridSettings.h"
#include "core/ui/ListFilling.h"
#include "platform/FlexGrid.h"

#include <gtest/gtest.h>

TEST(VoucherGridSettings, EachWindowKeepsItsOwnColumnsAndANarrowedColumnComesBackAtDesignWidth) {
    const struct {
        const char* window;
        const char* type;
        const char* section;
        int columns;
        int lastCol;
        const char* lastKey;
    } cases[] = {
        {"frmCashPay", "BP", "BP\\ColWidths", 8, 10, "Cheque Date"},
        {"frmJournalPro", "", "Journal Proper\\ColWidths", 4, 5, "Comment"},
        {"frmDbNote", "", "Debit Note\\ColWidths", 3, 4, "Comment"},
        {"frmCrNote", "", "Credit Note\\ColWidths", 3, 4, "Comment"},
    };
    for (const auto& c : cases) {
        const QString window = QString::fromLatin1(c.window);
        const QString section = widthSection(window, QString::fromLatin1(c.type));
        EXPECT_EQ(section, QString::fromLatin1(c.section)) << c.window;
        const QList<RememberedColumn>& cols = rememberedColumns(window);
        ASSERT_EQ(cols.size(), c.columns) << c.window;
        EXPECT_EQ(cols.last().col, c.lastCol);
        EXPECT_EQ(cols.last().key, QString::fromLatin1(c.lastKey));

        FlexGrid grid;
        grid.setCols(11);
        for (int col = 0; col < 11; ++col) grid.setColWidth(col, 1000);
        grid.setColWidth(cols.first().col, 2500);
        grid.setColWidth(cols.last().col, 0);  // narrowed away by the user
        saveGridWidths(grid, section, cols);

        FlexGrid reopened;
        reopened.setCols(11);
        for (int col = 0; col < 11; ++col) reopened.setColWidth(col, 1000);
        restoreGridWidths(reopened, section, cols);
        EXPECT_EQ(reopened.ColWidth(cols.first().col), 2500) << c.window;
        EXPECT_EQ(reopened.ColWidth(cols.last().col), 1000) << c.window;

        resetGridWidths(section, cols);
        EXPECT_EQ(int(GiveColWidth(section, cols.first().key)), 0) << c.window;
    }
    EXPECT_TRUE(rememberedColumns(QStringLiteral("frmOther")).isEmpty());
}

class LedgerListRefreshTest : public AccountsWindowTest {};

TEST_F(LedgerListRefreshTest, CodesAreBoundOneByOneAndRefreshedInCodeOrder) {
    const struct {
        const char* codes;
        bool add;
        QStringList updated;
        QStringList added;
    } cases[] = {
        {"P2','P1", false, {"P1", "P2"}, {}},
        {"B1", true, {}, {"B1"}},
        {"gone", false, {}, {}},
        {"", false, {}, {}},
        {"P1') OR ('1'='1", false, {}, {}},  // one code that no ledger has, not SQL
    };
    for (const auto& c : cases) {
        list->updated.clear();
        list->added.clear();
        sbRefreshLedgerList(conn(), QString::fromLatin1(c.codes), c.add);
        EXPECT_EQ(list->updated, c.updated) << c.codes;
        EXPECT_EQ(list->added, c.added) << c.codes;
    }
}
