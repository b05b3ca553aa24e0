#include "FinalAccountsFixture.h"

#include "accounts/BalanceSheet.h"
#include "accounts/ClosingStockBox.h"
#include "accounts/ProfitLoss.h"
#include "accounts/frmRptBS.h"
#include "core/controls/NumericText.h"
#include "core/hooks/RightsHook.h"
#include "platform/DatePicker.h"
#include "reports/FrmReport.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QTest>

namespace {

const QString H(36, QLatin1Char('-'));
const QString E(36, QLatin1Char('='));

QStringList closing(const char* total) {
    return {"~| |" + H + "|~| |" + H + "|~", QStringLiteral("~| |%1|~| |%1|~").arg(QLatin1String(total)),
            "~| |" + E + "|~| |" + E + "|~"};
}

}  // namespace

class BalanceSheetTest : public FinalAccountsDbTest {
protected:
    BalanceSheet::Summary sheet(const char* stock, const QDate& asOn = QDate(2026, 4, 15)) {
        return BalanceSheet::summary(conn(), d(4, 1), asOn, m(stock));
    }
};

// Worked out by hand: capital 1400, creditors 300, profit 160.25 against closing
// stock 250, debtors 500.50 + 200, cash 909.75. The built-in ledgers filed
// directly under "Current Assets" bring its heading even without balances.
TEST_F(BalanceSheetTest, SummaryPlacesGroupsPartiesProfitAndStock) {
    const BalanceSheet::Summary s = sheet("250");
    EXPECT_EQ(s.rows(), QStringList({"~|Owners Funds||~|Current Assets||~",
                                     "~|Capital|1400.00|~|Closing Stock|250.00|~",
                                     "~|Profit|160.25|~|Sundry Debtors|700.50|~",
                                     "~|Current Liabilities||~|Cash in hand|909.75|~",
                                     "~|Sundry Creditors|300.00|~|||~"}) +
                            closing("1860.25"));
    // The balance sheet's profit is the profit and loss account's over the same period.
    EXPECT_EQ(s.profit, ProfitLoss::summary(conn(), d(4, 1), d(4, 15), m("250")).netProfit);
}

TEST_F(BalanceSheetTest, NegativeClosingStockKeepsItsSignAndMakesALoss) {
    const QStringList rows = sheet("-50").rows();
    EXPECT_EQ(rows.at(1), "~|Capital|1400.00|~|Closing Stock|(50.00)|~");
    EXPECT_EQ(rows.at(2), "~|Loss|(139.75)|~|Sundry Debtors|700.50|~");
    EXPECT_EQ(rows.mid(5), closing("1560.25"));
}

TEST_F(BalanceSheetTest, PartiesOnTheOtherSideAreReclassified) {
    // Asha pays 650.50 against 500.50 due: 150 in credit; Cipla is paid 340
    // against 300 owed: 40 in debit.
    line(d(4, 11), "JE", 80, "T3", "", "650.50");
    line(d(4, 11), "JE", 80, "T5", "340", "");
    line(d(4, 11), "JE", 80, "T1", "310.50", "");
    const BalanceSheet::Books books = BalanceSheet::Books::read(conn(), d(4, 1), d(4, 15));
    const BalanceSheet::Summary s = BalanceSheet::summary(books, m("250"));
    removeVoucher("JE", 80);
    using P = BalanceSheet::PartyTotal;
    EXPECT_EQ(BalanceSheet::GetCrBalTotal(books, true), QList<P>{});
    EXPECT_EQ(BalanceSheet::GetCrBalTotal(books, false), (QList<P>{{"Credit Balance of Debtors", m("150")}}));
    EXPECT_EQ(BalanceSheet::GetDrBalTotal(books, true), (QList<P>{{"Sundry Debtors", m("200")}}));
    EXPECT_EQ(BalanceSheet::GetDrBalTotal(books, false), (QList<P>{{"Debit Balance of Creditors", m("40")}}));
    const QStringList rows = s.rows();
    EXPECT_TRUE(rows.contains("~|Credit Balance of Debtors|150.00|~|Cash in hand|1220.25|~"))
        << rows.join("\n").toStdString();
    EXPECT_EQ(rows.filter("Debit Balance of Creditors|40.00").size(), 1);
    EXPECT_EQ(s.liabilitiesTotal, s.assetsTotal);
}

TEST_F(BalanceSheetTest, SuspenseTakesUpADifferenceAndEmptyBooksKeepOnlyHeadings) {
    line(d(4, 9), "JE", 81, "T1", "10", "");
    const BalanceSheet::Summary s = sheet("250");
    removeVoucher("JE", 81);
    EXPECT_EQ(s.rows().at(5), "~|Suspense A/c|10.00|~|||~");
    EXPECT_EQ(s.rows().mid(6), closing("1870.25"));

    // Before any entry only the heading of "Current Assets" stands, which holds
    // built-in ledgers of its own (they have no balance).
    EXPECT_EQ(BalanceSheet::summary(conn(), d(4, 1), d(3, 31), Money()).rows(),
              QStringList{"~|||~|Current Assets||~"} + closing("0.00"));
}

TEST_F(BalanceSheetTest, WindowShowsTheSummaryAndCalculatesUnderTheShowRight) {
    gClosingStock = m("99");
    auto* w = open(new frmRptBS, frmRptBS::kMenuId);
    EXPECT_TRUE(gClosingStock.isZero()) << "loading the window resets the shared figure";
    w->picker()->setValue(d(4, 15));
    w->findChild<NumericText*>("ncClStk")->setText("250");
    QTest::mouseClick(w->findChild<QPushButton*>("cmdShow"), Qt::LeftButton);
    pump();
    FrmReport& r = FrmReport::current();
    EXPECT_EQ(r.model().WindowReportId, frmRptBS::kSummaryReportId);
    const QStringList lines = r.model().detailFile().readLines(1, r.model().StoredRows);
    EXPECT_EQ(lines.size(), 8);
    EXPECT_EQ(lines.filter("~|Profit|160.25|~|Sundry Debtors|700.50|~").size(), 1) << lines.join("\n").toStdString();

    loginWithoutRights();
    const qint64 before = r.model().StoredRows;
    QTest::mouseClick(w->findChild<QPushButton*>("cmdCalculate"), Qt::LeftButton);
    QTest::mouseClick(w->findChild<QPushButton*>("cmdShow"), Qt::LeftButton);
    pump();
    EXPECT_EQ(messages, (QStringList{RightsHook::kNoRightMessage, RightsHook::kNoRightMessage}));
    EXPECT_EQ(&FrmReport::current(), &r);
    EXPECT_EQ(r.model().StoredRows, before);
}
