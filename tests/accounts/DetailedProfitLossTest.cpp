#include "FinalAccountsFixture.h"

#include "accounts/BalanceSheet.h"
#include "accounts/DetailedProfitLoss.h"
#include "accounts/ProfitLoss.h"
#include "accounts/frmRptPL.h"
#include "platform/DatePicker.h"
#include "reports/FrmReport.h"

#include <gtest/gtest.h>

#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

const QString H = TwoColumnRow::hyphens();
const QString E = TwoColumnRow::equals();

}  // namespace

class DetailedProfitLossTest : public FinalAccountsDbTest {};

// Worked out by hand from the fixture, closing stock 250.
TEST_F(DetailedProfitLossTest, WalksTheGroupsWithHeadingsAndIndentedLedgers) {
    const DetailedProfitLoss::Statement s = DetailedProfitLoss::build(conn(), d(4, 1), d(4, 15), m("250"));
    QStringList texts;
    QList<int> bold;
    for (int i = 0; i < s.rows.size(); ++i) {
        texts << s.rows[i].text();
        if (s.rows[i].bold) bold << i + 1;
    }
    EXPECT_EQ(texts, (QStringList{"~|Opening Stock|400.00|~|Sales||~",
                                  "~|Purchases||~|   Sales A/c|700.50|~",
                                  "~|   Purchase A/c|300.00|~|Closing Stock|250.00|~",
                                  "~|Gross Profit C/D|250.50|~|||~",
                                  "~||" + H + "|~||" + H + "|~",
                                  "~||950.50|~||950.50|~",
                                  "~|" + E + "|" + E + "|~|" + E + "|" + E + "|~",
                                  "~|||~|Gross Profit B/F|250.50|~",
                                  "~|Rent||~|Interest Received||~",
                                  "~|   Rent A/c|120.25|~|   Interest A/c|30.00|~",
                                  "~|Net Profit|160.25|~|||~",
                                  "~||" + H + "|~||" + H + "|~",
                                  "~|Total|280.50|~||280.50|~",
                                  "~||" + E + "|~||" + E + "|~"}));
    EXPECT_EQ(s.totalRow, 13);
    EXPECT_EQ(bold, (QList<int>{6, 13}));
    // The detail and the summary agree on the result.
    EXPECT_EQ(s.netProfit, ProfitLoss::summary(conn(), d(4, 1), d(4, 15), m("250")).netProfit);
}

TEST_F(DetailedProfitLossTest, AGroupWhoseTreeNetsToZeroIsHiddenWithEverythingBelowIt) {
    // Two ledgers in a sub-group of Rent that cancel each other out, and one
    // whose own lines cancel: the cancelling pair hides its group, the single
    // ledger is listed with an empty amount.
    conn().execute("INSERT INTO AccountHead (HeadCode, HeadName, UnderHead) VALUES (710, 'Hidden Group', 40)");
    conn().execute("INSERT INTO AccountLedger (LedCode, LedName, HeadCode) VALUES ('V1', 'Plus', 710), "
                   "('V2', 'Minus', 710), ('V3', 'Even', 51)");
    line(d(4, 9), "JE", 71, "V1", "40", "");
    line(d(4, 9), "JE", 71, "V2", "", "40");
    line(d(4, 9), "JE", 71, "V3", "5", "");
    line(d(4, 9), "JE", 71, "V3", "", "5");
    const DetailedProfitLoss::Statement s = DetailedProfitLoss::build(conn(), d(4, 1), d(4, 15), Money());
    removeVoucher("JE", 71);
    conn().execute("DELETE FROM AccountLedger WHERE LedCode IN ('V1','V2','V3')");
    conn().execute("DELETE FROM AccountHead WHERE HeadCode = 710");
    QStringList texts;
    for (const TwoColumnRow& r : s.rows) texts << r.text();
    EXPECT_TRUE(texts.filter("Hidden Group").isEmpty());
    EXPECT_TRUE(texts.filter("Plus").isEmpty());
    EXPECT_EQ(texts.filter("   Even||").size(), 1) << texts.join("\n").toStdString();
    // No closing stock: sales 700.50 against 700 leave a gross profit of 0.50.
    EXPECT_EQ(texts.at(3), "~|Gross Profit C/D|0.50|~|||~");
}

TEST_F(DetailedProfitLossTest, TheWindowsDetailOptionPrintsTheDetailedStatement) {
    auto* w = open(new frmRptPL, frmRptPL::kMenuId);
    w->fromPicker()->setValue(d(4, 1));
    w->toPicker()->setValue(d(4, 15));
    QTest::mouseClick(w->findChild<QRadioButton*>("optDetails"), Qt::LeftButton);
    QTest::mouseClick(w->findChild<QPushButton*>("cmdShow"), Qt::LeftButton);
    pump();
    FrmReport& r = FrmReport::current();
    EXPECT_EQ(r.model().WindowReportId, frmRptPL::kReportId);
    const QStringList lines = r.model().detailFile().readLines(1, r.model().StoredRows);
    EXPECT_EQ(lines.size(), 14);
    // The closing-stock box still holds "0.00": no closing stock row.
    EXPECT_EQ(lines.filter("~|   Purchase A/c|300.00|~|||~").size(), 1) << lines.join("\n").toStdString();
    EXPECT_TRUE(lines.filter("Closing Stock").isEmpty());
}

// Groups a user files directly under Expenses and Income, beside the built-in
// direct and indirect ones (one with a group below it): the detailed statement
// walks them with their headings, so its net result is the summary's and the
// balance sheet's profit, which count them too.
TEST_F(DetailedProfitLossTest, GroupsAUserAddsUnderExpensesOrIncomeCountInTheResult) {
    conn().execute("INSERT INTO AccountHead (HeadCode, HeadName, UnderHead) VALUES (720, 'Other Expenses', 36), "
                   "(721, 'Bank Charges', 720), (730, 'Other Receipts', 29)");
    conn().execute("INSERT INTO AccountLedger (LedCode, LedName, HeadCode) VALUES ('W1', 'Cheque Fees', 721), "
                   "('W2', 'Courier', 720), ('W3', 'Scrap Sold', 730)");
    line(d(4, 9), "JE", 72, "W1", "7.77", "");
    line(d(4, 9), "JE", 72, "W2", "1.01", "");
    line(d(4, 9), "JE", 72, "W3", "", "3.33");
    line(d(4, 9), "JE", 72, "T1", "", "5.45");
    const Money closing = m("250");
    const DetailedProfitLoss::Statement s = DetailedProfitLoss::build(conn(), d(4, 1), d(4, 15), closing);
    const Money summary = ProfitLoss::summary(conn(), d(4, 1), d(4, 15), closing).netProfit;
    const Money balanceSheet =
        BalanceSheet::profitFigure(BalanceSheet::Books::read(conn(), d(4, 1), d(4, 15)), closing);
    removeVoucher("JE", 72);
    conn().execute("DELETE FROM AccountLedger WHERE LedCode IN ('W1','W2','W3')");
    conn().execute("DELETE FROM AccountHead WHERE HeadCode IN (720, 721, 730)");
    QStringList texts;
    for (const TwoColumnRow& r : s.rows) texts << r.text();
    // The fixture's net profit of 160.25, less 8.78 of charges, plus 3.33.
    EXPECT_EQ(s.netProfit, m("154.80"));
    EXPECT_EQ(summary, s.netProfit);
    EXPECT_EQ(balanceSheet, s.netProfit);
    const int rent = int(texts.indexOf("~|Rent||~|Interest Received||~"));
    ASSERT_GE(rent, 0) << texts.join("\n").toStdString();
    EXPECT_EQ(texts.mid(rent + 1, 5),
              (QStringList{"~|   Rent A/c|120.25|~|   Interest A/c|30.00|~", "~|Other Expenses||~|Other Receipts||~",
                           "~|Bank Charges||~|Scrap Sold|3.33|~", "~|   Cheque Fees|7.77|~|||~",
                           "~|Courier|1.01|~|||~"}))
        << texts.join("\n").toStdString();
}
