#include "FinalAccountsFixture.h"

#include "accounts/BalanceSheet.h"
#include "accounts/ProfitLoss.h"
#include "accounts/TrialBalance.h"
#include "accounts/TwoColumnRows.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

QStringList texts(const QList<TwoColumnRow>& rows) {
    QStringList out;
    for (const TwoColumnRow& r : rows) out << r.text();
    return out;
}

const QString H = TwoColumnRow::hyphens();
const QString E = TwoColumnRow::equals();

}  // namespace

class ProfitLossTest : public FinalAccountsDbTest {};

// Worked out by hand from the fixture: sales 700.50, opening stock 400,
// purchases 300, rent 120.25, interest 30; the estimations never count.
TEST_F(ProfitLossTest, SummaryOfAPeriodWithGrossAndNetProfit) {
    const ProfitLoss::Summary s = ProfitLoss::summary(conn(), d(4, 1), d(4, 15), m("250"));
    EXPECT_EQ(texts(s.rows),
              (QStringList{"~|Opening Stock|400.00|~|Sales|700.50|~",
                           "~|Purchases|300.00|~|Closing Stock|250.00|~",
                           "~|Gross Profit C/D|250.50|~|||~",
                           "~||" + H + "|~||" + H + "|~",
                           "~||950.50|~||950.50|~",
                           "~|" + E + "|" + E + "|~|" + E + "|" + E + "|~",
                           "~|Rent|120.25|~|Gross Profit B/F|250.50|~",
                           "~|Net Profit|160.25|~|Interest Received|30.00|~",
                           "~||" + H + "|~||" + H + "|~",
                           "~||280.50|~||280.50|~",
                           "~||" + E + "|~||" + E + "|~"}));
    QList<int> bold;
    for (int i = 0; i < s.rows.size(); ++i)
        if (s.rows[i].bold) bold << i;
    EXPECT_EQ(bold, (QList<int>{4, 9}));
    EXPECT_EQ(s.grossProfit, m("250.50"));
    EXPECT_EQ(s.netProfit, m("160.25"));
}

TEST_F(ProfitLossTest, ClosingStockDecidesGrossProfitLossOrNone) {
    struct Case {
        const char* stock;
        const char* gross;
        const char* net;
        QString tradingBalance;  // the row that balances the trading section ("" : none)
        QString firstSectionRow;
    };
    const Case cases[] = {
        // Sales 700.50 against 700 of debits: a gross profit of 0.50 beside nothing.
        {"0", "0.50", "-89.75", "~|Gross Profit C/D|0.50|~|||~", "~|Rent|120.25|~|Gross Profit B/F|0.50|~"},
        // Exactly equal sides: no balancing line, nothing brought forward.
        {"-0.50", "0", "-90.25", "", "~|Rent|120.25|~|Interest Received|30.00|~"},
        // A gross loss is carried down on the credit side and brought forward on the left.
        {"-101", "-100.50", "-190.75", "~|||~|Gross Loss C/D|100.50|~",
         "~|Gross Loss B/F|100.50|~|Interest Received|30.00|~"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stock);
        const ProfitLoss::Summary s = ProfitLoss::summary(conn(), d(4, 1), d(4, 15), m(c.stock));
        EXPECT_EQ(s.grossProfit, m(c.gross));
        EXPECT_EQ(s.netProfit, m(c.net));
        const QStringList rows = texts(s.rows);
        EXPECT_EQ(rows.filter("C/D"), c.tradingBalance.isEmpty() ? QStringList() : QStringList{c.tradingBalance});
        const int sectionStart = rows.indexOf("~|" + E + "|" + E + "|~|" + E + "|" + E + "|~") + 1;
        ASSERT_GT(sectionStart, 0);
        EXPECT_EQ(rows.at(sectionStart), c.firstSectionRow);
    }
}

TEST_F(ProfitLossTest, EmptyPeriodPrintsTheRulesAndEmptyTotalsOnly) {
    // The opening stock lies before the period; a start after the end is not refused.
    for (const auto& [from, to] : {std::pair{d(4, 2), d(4, 4)}, std::pair{d(4, 15), d(4, 1)}}) {
        const ProfitLoss::Summary s = ProfitLoss::summary(conn(), from, to, Money());
        EXPECT_EQ(texts(s.rows), (QStringList{"~||" + H + "|~||" + H + "|~", "~|||~|||~",
                                              "~|" + E + "|" + E + "|~|" + E + "|" + E + "|~",
                                              "~||" + E + "|~||" + E + "|~"}));
        EXPECT_TRUE(s.grossProfit.isZero());
    }
}

TEST_F(ProfitLossTest, SectionRowsGroupByNameAndShowNegativesInBrackets) {
    // A second group named "Rent" elsewhere under Expenses joins the first one's
    // row; a credit-balance ledger directly under Expenses prints in brackets.
    conn().execute("INSERT INTO AccountHead (HeadCode, HeadName, UnderHead) VALUES (700, 'Rent', 45)");
    conn().execute("INSERT INTO AccountLedger (LedCode, LedName, HeadCode) VALUES ('U1', 'Godown Rent', 700), "
                   "('U2', 'Sundry Refunds', 36), ('U3', 'Zero Ledger', 36)");
    line(d(4, 9), "JE", 70, "U1", "10", "");
    line(d(4, 9), "JE", 70, "U2", "", "25");
    line(d(4, 9), "JE", 70, "U3", "5", "");
    line(d(4, 9), "JE", 70, "U3", "", "5");
    line(d(4, 9), "JE", 70, "T1", "10", "");
    line(d(4, 9), "JE", 70, "T2", "5", "");
    const PeriodBooks books = PeriodBooks::read(conn(), d(4, 1), d(4, 15));
    const ProfitLoss::Section pl = ProfitLoss::profitAndLoss(books, Money());
    removeVoucher("JE", 70);
    conn().execute("DELETE FROM AccountLedger WHERE LedCode IN ('U1','U2','U3')");
    conn().execute("DELETE FROM AccountHead WHERE HeadCode = 700");
    const QStringList rows = texts(pl.rows);
    ASSERT_GE(rows.size(), 3);
    EXPECT_EQ(rows.at(0), "~|Rent|130.25|~|Interest Received|30.00|~");
    EXPECT_EQ(rows.at(1), "~|Sundry Refunds|(-25.00)|~|Net Loss|75.25|~");
    EXPECT_EQ(pl.netProfit, m("-75.25"));
}

// The trading section lists the heads below "Direct Expenses" and "Direct
// Income" by code, each with its own ledgers only, then the ledgers filed
// straight under 37 and 30 by name, a wrong-side balance in brackets; the
// section lists the ledgers straight under "Income" after its groups. The
// balance sheet carries the same net profit and agrees.
TEST_F(ProfitLossTest, TradingHeadsThenOwnLedgersAndTheProfitTheBalanceSheetCarries) {
    conn().execute("INSERT INTO AccountHead (HeadCode, HeadName, UnderHead) VALUES (720, 'Imported Goods', 38), "
                   "(730, 'Export Sales', 31)");
    conn().execute("INSERT INTO AccountLedger (LedCode, LedName, HeadCode) VALUES ('W1', 'Import Duty', 720), "
                   "('W2', 'Freight Inward', 37), ('W3', 'Cartage Recovered', 37), ('W4', 'Scrap Sales', 30), "
                   "('W5', 'Export Buyer', 730), ('W6', 'Commission Earned', 29)");
    line(d(4, 9), "JE", 71, "W1", "45.35", "");
    line(d(4, 9), "JE", 71, "W2", "12.40", "");
    line(d(4, 9), "JE", 71, "W3", "", "3.15");
    line(d(4, 9), "JE", 71, "W4", "1.05", "");
    line(d(4, 9), "JE", 71, "W5", "", "99.99");
    line(d(4, 9), "JE", 71, "W6", "", "7.77");
    line(d(4, 9), "JE", 71, "T1", "52.11", "");
    const ProfitLoss::Summary s = ProfitLoss::summary(conn(), d(4, 1), d(4, 15), m("250"));
    const BalanceSheet::Summary bs = BalanceSheet::summary(conn(), d(4, 1), d(4, 15), m("250"));
    const TrialBalance::Result tb = TrialBalance::build(conn(), d(4, 15));
    removeVoucher("JE", 71);
    conn().execute("DELETE FROM AccountLedger WHERE LedCode IN ('W1','W2','W3','W4','W5','W6')");
    conn().execute("DELETE FROM AccountHead WHERE HeadCode IN (720, 730)");

    // Debits 400 + 300 + 45.35 - 3.15 + 12.40 = 754.60 against credits
    // 700.50 + 99.99 - 1.05 + 250 = 1049.44.
    EXPECT_EQ(texts(s.rows),
              (QStringList{"~|Opening Stock|400.00|~|Sales|700.50|~",
                           "~|Purchases|300.00|~|Export Sales|99.99|~",
                           "~|Imported Goods|45.35|~|Scrap Sales|(-1.05)|~",
                           "~|Cartage Recovered|(-3.15)|~|Closing Stock|250.00|~",
                           "~|Freight Inward|12.40|~|||~",
                           "~|Gross Profit C/D|294.84|~|||~",
                           "~||" + H + "|~||" + H + "|~",
                           "~||1049.44|~||1049.44|~",
                           "~|" + E + "|" + E + "|~|" + E + "|" + E + "|~",
                           "~|Rent|120.25|~|Gross Profit B/F|294.84|~",
                           "~|Net Profit|212.36|~|Interest Received|30.00|~",
                           "~|||~|Commission Earned|7.77|~",
                           "~||" + H + "|~||" + H + "|~",
                           "~||332.61|~||332.61|~",
                           "~||" + E + "|~||" + E + "|~"}));
    EXPECT_EQ(s.netProfit, m("212.36"));
    EXPECT_EQ(bs.profit, s.netProfit);
    EXPECT_TRUE(bs.rows().contains("~|Profit|212.36|~|Sundry Debtors|700.50|~")) << bs.rows().join("\n").toStdString();
    EXPECT_TRUE(bs.rows().filter("Suspense").isEmpty());
    EXPECT_EQ(bs.liabilitiesTotal, bs.assetsTotal);
    EXPECT_EQ(tb.rows.last().debit, tb.rows.last().credit);
    EXPECT_EQ(std::count_if(tb.rows.begin(), tb.rows.end(),
                            [](const TrialBalance::Row& r) { return r.kind == TrialBalance::Row::Difference; }),
              0);
}
