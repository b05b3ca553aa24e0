#include "FinalAccountsFixture.h"
#include "accounts/OlderStatements.h"
#include "core/books/clsAccount.h"

#include <gtest/gtest.h>

namespace {

class OlderStatementsTest : public FinalAccountsDbTest {};

// The period's opening stock: the stock ledgers' debits less credits inside the
// period, estimations left out, and a ledger in a group below "Invetories" too.
TEST_F(OlderStatementsTest, OpeningStockCountsTheStockTreeInsideThePeriodWithoutEstimations) {
    conn().execute("INSERT INTO AccountHead (HeadCode, HeadName, UnderHead) VALUES (900, 'Medicines Stock', 8)");
    conn().execute("INSERT INTO AccountLedger (LedCode, LedName, HeadCode, Balance, BuiltIn) VALUES "
                   "('STK1', 'Stock One', 8, 0, 0), ('STK2', 'Stock Two', 900, 0, 0)");
    // Each journal's other side on Capital A/c.
    const struct {
        QDate date;
        int vno;
        const char* stock;
        const char* dr;
        const char* cr;
    } journals[] = {{d(5, 1), 801, "STK1", "500", ""},
                    {d(5, 2), 802, "STK2", "300", ""},
                    {d(5, 3), 803, "STK1", "", "50"},
                    {d(8, 1), 805, "STK2", "1000", ""}};  // after the period asked for
    for (const auto& j : journals) {
        line(j.date, "JE", j.vno, j.stock, j.dr, j.cr);
        line(j.date, "JE", j.vno, "T2", j.cr, j.dr);
    }
    bill(804, "PS", 804, d(5, 4), "STK1", "T6", "999");  // an estimation counts nowhere
    EXPECT_EQ(openingStockBetween(conn(), d(4, 1), d(7, 31)), m("750"));
    EXPECT_EQ(openingStockBetween(conn(), d(8, 1), d(8, 1)), m("1000"));
    EXPECT_EQ(openingStockBetween(conn(), d(4, 1), d(4, 2)), m("0"));
    for (const auto& j : journals) removeVoucher("JE", j.vno);
    removeVoucher("PS", 804);
    conn().execute("DELETE FROM TransactionDetail WHERE Code = 804");
    conn().execute("DELETE FROM TransactionMaster WHERE Code = 804");
    conn().execute("DELETE FROM AccountLedger WHERE LedCode IN ('STK1', 'STK2')");
    conn().execute("DELETE FROM AccountHead WHERE HeadCode = 900");
}

// The older collector balances its two sides: the profit is the closing stock
// less the revenue tree, head 7 is led by the closing stock, both sides end in a
// "Total" line with the larger total, and the line counts come out equal.
TEST_F(OlderStatementsTest, OlderCollectorEndsBothSidesWithTheLargerTotal) {
    const QDate asOn = d(4, 30);
    const Money closing = m("125.50");
    OlderBalanceSheet sheet;
    sheet.sbCollectBS(conn(), gPeriodFrom, asOn, closing);

    ASSERT_EQ(sheet.liabilityCount(), sheet.assetCount());
    const int n = sheet.liabilityCount();
    ASSERT_GT(n, 0);
    const Money larger = std::max(sheet.liabilityTotal, sheet.assetTotal);
    EXPECT_EQ(sheet.liabilities[n - 1].caption, "Total");
    EXPECT_EQ(sheet.assets[n - 1].caption, "Total");
    EXPECT_EQ(sheet.liabilities[n - 1].amount, larger);
    EXPECT_EQ(sheet.assets[n - 1].amount, larger);

    const Money profit = closing - clsAccount(conn()).TotalBalance(28, asOn);
    QStringList liabilityCaptions, assetCaptions;
    for (int i = 0; i < n; ++i) {
        liabilityCaptions << sheet.liabilities[i].caption;
        assetCaptions << sheet.assets[i].caption;
    }
    if (profit.isPositive()) {
        EXPECT_TRUE(liabilityCaptions.contains("Profit During the Period"));
    } else if (profit.isNegative()) {
        EXPECT_TRUE(assetCaptions.contains("Loss During the Period"));
    }
    const int stock = assetCaptions.indexOf("Closing Stock");
    ASSERT_GE(stock, 0);
    EXPECT_EQ(sheet.assets[stock].amount, closing);

    // Growing by a hundred entries at a time, the counter keeps what was there.
    QList<OlderBalanceSheet::Line> side(1);
    side[0] = {"kept", m("1")};
    int count = 0;
    for (int i = 0; i < 250; ++i) OlderBalanceSheet::sbCounter(side, count);
    EXPECT_EQ(count, 250);
    EXPECT_GT(side.size(), 250);
    EXPECT_EQ(side[0].caption, "kept");
}

}  // namespace
