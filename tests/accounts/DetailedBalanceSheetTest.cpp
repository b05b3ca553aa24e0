#include "FinalAccountsFixture.h"

#include "accounts/BalanceSheet.h"
#include "accounts/ProfitLoss.h"
#include "accounts/frmRptBS.h"
#include "core/controls/NumericText.h"
#include "platform/DatePicker.h"
#include "reports/FrmReport.h"

#include <gtest/gtest.h>

#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

const QString H(36, QLatin1Char('-'));
const QString E(36, QLatin1Char('='));

QStringList closing(const char* total) {
    QStringList out;
    for (const QString& m : {H, QString::fromLatin1(total), E}) out << QStringLiteral("~| |%1||~| |%1||~").arg(m);
    return out;
}

}  // namespace

class DetailedBalanceSheetTest : public FinalAccountsDbTest {};

// Worked out by hand, closing stock 250: each head broken down to its ledgers,
// each block's sum on its last line.
TEST_F(DetailedBalanceSheetTest, BreaksHeadsDownToLedgersWithGroupTotals) {
    const auto books = BalanceSheet::Books::read(conn(), d(4, 1), d(4, 15));
    const BalanceSheet::Detail s = BalanceSheet::detail(books, m("250"));
    EXPECT_EQ(s.rows(), QStringList({"~|Owners Funds|||~|Current Assets|||~",
                                     "~|Capital|||~|Closing Stock|250.00||~",
                                     "~|  Capital A/c|1400.00|1400.00|~|Sundry Debtors|||~",
                                     "~|Profit|160.25||~|Sundry Debtors|||~",
                                     "~|Current Liabilities|||~|  Asha Medicals|500.50||~",
                                     "~|Sundry Creditors|||~|Working Companies|||~",
                                     "~|  Cipla Ltd|300.00|300.00|~|  Beta Pharma|200.00|700.50|~",
                                     "~||||~|Cash in hand|||~", "~||||~|  Cash Box|909.75|909.75|~"}) +
                            closing("1860.25"));
    EXPECT_EQ(s.liabilitiesTotal, s.assetsTotal);
    EXPECT_EQ(s.profit, BalanceSheet::summary(books, m("250")).profit);
}

TEST_F(DetailedBalanceSheetTest, PartyListsNameGroupsBelowTheHeadEvenWhenACodeStartsWithItsDigits) {
    // A group coded 90 under Sundry Debtors (9) must not hide the group rows.
    conn().execute("INSERT INTO AccountHead (HeadCode, HeadName, UnderHead) VALUES (90, 'Ninety Clients', 9)");
    conn().execute("INSERT INTO AccountLedger (LedCode, LedName, HeadCode) VALUES ('N1', 'Nine Stores', 90)");
    line(d(4, 9), "JE", 90, "N1", "", "150");  // a debtor in credit
    line(d(4, 9), "JE", 90, "T5", "340", "");  // a creditor in debit (300 owed)
    line(d(4, 9), "JE", 90, "T2", "", "190");
    const auto books = BalanceSheet::Books::read(conn(), d(4, 1), d(4, 15));
    removeVoucher("JE", 90);
    conn().execute("DELETE FROM AccountLedger WHERE LedCode = 'N1'");
    conn().execute("DELETE FROM AccountHead WHERE HeadCode = 90");
    using R = BalanceSheet::DetailRow;
    const auto none = std::nullopt;
    EXPECT_EQ(BalanceSheet::GetDrBalDet(books, true),
              (QList<R>{{"Sundry Debtors", none}, {"Sundry Debtors", none}, {"  Asha Medicals", m("500.50")},
                        {"Working Companies", none}, {"  Beta Pharma", m("200")}}));
    EXPECT_EQ(BalanceSheet::GetCrBalDet(books, false),
              (QList<R>{{"Credit Balance of Debtors", none}, {"Ninety Clients", none}, {"  Nine Stores", m("150")}}));
    // Sundry Creditors has no groups below it: its own list names none; the
    // reclassified list names the group even so.
    EXPECT_EQ(BalanceSheet::GetDrBalDet(books, false),
              (QList<R>{{"Debit Balance of Creditors", none}, {"Sundry Creditors", none}, {"  Cipla Ltd", m("40")}}));
    EXPECT_TRUE(BalanceSheet::GetCrBalDet(books, true).isEmpty());
}

TEST_F(DetailedBalanceSheetTest, TheWindowsDetailOptionShowsReport53) {
    auto* w = open(new frmRptBS, frmRptBS::kMenuId);
    w->picker()->setValue(d(4, 15));
    w->findChild<NumericText*>("ncClStk")->setText("250");
    QTest::mouseClick(w->findChild<QRadioButton*>("optDetails"), Qt::LeftButton);
    QTest::mouseClick(w->findChild<QPushButton*>("cmdShow"), Qt::LeftButton);
    pump();
    FrmReport& r = FrmReport::current();
    EXPECT_EQ(r.model().WindowReportId, frmRptBS::kDetailReportId);
    const QStringList lines = r.model().detailFile().readLines(1, r.model().StoredRows);
    EXPECT_EQ(lines.size(), 12);
    EXPECT_EQ(lines.filter("~|  Cipla Ltd|300.00|300.00|~|  Beta Pharma|200.00|700.50|~").size(), 1)
        << lines.join("\n").toStdString();
}

TEST_F(DetailedBalanceSheetTest, SimpleLayoutListsHeadNamesProfitOrLossFirst) {
    const auto books = BalanceSheet::Books::read(conn(), d(4, 1), d(4, 15));
    const QString rule(35, QLatin1Char('-'));
    struct Case {
        const char* stock;
        QStringList rows;
    };
    const Case cases[] = {
        {"250",
         {"Profit|160.25|Cash in hand|909.75", "Capital|1400.00|Sundry Debtors|500.50",
          "Sundry Creditors|300.00|Working Companies|200.00", "||Closing Stock|250.00", "|" + rule + "||" + rule,
          "|1860.25||1860.25"}},
        // No closing stock: a loss, written with its minus sign in brackets.
        {"0",
         {"Loss|(-89.75)|Cash in hand|909.75", "Capital|1400.00|Sundry Debtors|500.50",
          "Sundry Creditors|300.00|Working Companies|200.00", "|" + rule + "||" + rule, "|1610.25||1610.25"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stock);
        EXPECT_EQ(BalanceSheet::simple(books, m(c.stock)).rows, c.rows);
    }
}

// Head names stand on the liabilities side as stored and on the assets side
// trimmed, in the summary and in the simple layout alike; the profit and loss
// account's groups stand trimmed.
TEST_F(DetailedBalanceSheetTest, LiabilityHeadsAsStoredAssetHeadsTrimmed) {
    const QString padded = QStringLiteral("HeadCode IN (17, 11, 51, 35)");  // capital, cash, rent, interest
    conn().execute("UPDATE AccountHead SET HeadName = CONCAT('  ', HeadName, ' ') WHERE " + padded);
    const auto books = BalanceSheet::Books::read(conn(), d(4, 1), d(4, 15));
    QStringList profitLoss;
    for (const TwoColumnRow& r : ProfitLoss::summary(conn(), d(4, 1), d(4, 15), m("250")).rows)
        profitLoss << r.one << r.three;
    conn().execute("UPDATE AccountHead SET HeadName = TRIM(HeadName) WHERE " + padded);
    EXPECT_EQ(profitLoss.filter(QStringLiteral("Rent")).value(0), QStringLiteral("Rent"));
    EXPECT_EQ(profitLoss.filter(QStringLiteral("Interest")).value(0), QStringLiteral("Interest Received"));
    const struct {
        const char* layout;
        QStringList rows;
        const char* capital;
        const char* cash;
    } cases[] = {
        {"summary", BalanceSheet::summary(books, m("250")).rows(), "~|  Capital |1400.00|~|Closing Stock|250.00|~",
         "~|Current Liabilities||~|Cash in hand|909.75|~"},
        {"simple", BalanceSheet::simple(books, m("250")).rows, "  Capital |1400.00|Sundry Debtors|500.50",
         "Profit|160.25|Cash in hand|909.75"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.layout);
        EXPECT_TRUE(c.rows.contains(QString::fromLatin1(c.capital))) << c.rows.join('\n').toStdString();
        EXPECT_TRUE(c.rows.contains(QString::fromLatin1(c.cash))) << c.rows.join('\n').toStdString();
    }
}

// The simple layout alone takes a debit balance of the "Invetories" tree as
// stock brought in: on the trading debit side, so the profit falls by it,
// while the head still stands among the assets. A credit balance is no stock.
TEST_F(DetailedBalanceSheetTest, SimpleLayoutChargesAnInventoriesDebitAgainstTheProfit) {
    conn().execute("INSERT INTO AccountLedger (LedCode, LedName, HeadCode) VALUES ('I1', 'Godown Stock', 8)");
    const QString rule(35, QLatin1Char('-'));
    struct Case {
        const char* dr;
        const char* cr;
        const char* profit;
        QStringList rows;
    };
    const Case cases[] = {
        {"40.40", "", "119.85",
         {"Profit|119.85|Cash in hand|909.75", "Capital|1440.40|Invetories|40.40",
          "Sundry Creditors|300.00|Sundry Debtors|500.50", "Suspense A/C|40.40|Working Companies|200.00",
          "||Closing Stock|250.00", "|" + rule + "||" + rule, "|1900.65||1900.65"}},
        {"", "40.40", "160.25",
         {"Profit|160.25|Cash in hand|909.75", "Capital|1359.60|Invetories|(-40.40)",
          "Sundry Creditors|300.00|Sundry Debtors|500.50", "||Working Companies|200.00", "||Closing Stock|250.00",
          "|" + rule + "||" + rule, "|1819.85||1819.85"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.profit);
        line(d(4, 9), "JE", 72, "I1", c.dr, c.cr);
        line(d(4, 9), "JE", 72, "T2", c.cr, c.dr);
        const auto books = BalanceSheet::Books::read(conn(), d(4, 1), d(4, 15));
        removeVoucher("JE", 72);
        const BalanceSheet::Simple s = BalanceSheet::simple(books, m("250"));
        EXPECT_EQ(s.profit, m(c.profit));
        EXPECT_EQ(s.rows, c.rows);
        // The summary layout takes no such stock.
        EXPECT_EQ(BalanceSheet::summary(books, m("250")).profit, m("160.25"));
    }
    conn().execute("DELETE FROM AccountLedger WHERE LedCode = 'I1'");
}

TEST_F(DetailedBalanceSheetTest, SimpleLayoutBuildsInTheReportWindowAsItsOwnReport) {
    auto* w = open(new frmRptBS, frmRptBS::kMenuId);
    w->picker()->setValue(d(4, 15));
    w->sbGenerateBS();
    FrmReport& r = FrmReport::current();
    EXPECT_EQ(r.model().WindowReportId, frmRptBS::kSimpleReportId);
    EXPECT_EQ(r.model().StoredRows, 7);  // the dash row, five rows, the closing double rule
}
