#include "FinalAccountsFixture.h"

#include "accounts/Statements.h"
#include "accounts/frmRptBS.h"
#include "reports/FrmReport.h"

#include <gtest/gtest.h>

#include <QApplication>

namespace {

QStringList texts(const QList<Statements::Line>& lines) {
    QStringList out;
    for (const Statements::Line& l : lines) out << l.text;
    return out;
}

}  // namespace

class StatementsTest : public FinalAccountsDbTest {};

TEST_F(StatementsTest, LedgerStatementBringsTheOpeningForwardAndRunsTheBalance) {
    struct Case {
        const char* what;
        const char* led;
        QDate from;
        QStringList rows;
    };
    const Case cases[] = {
        {"debit opening from lines before the from-date",
         "T1",
         d(4, 5),
         {"05/Apr/2026|0|Opening Balance B/F|1000.00|0.00|1000.00 Dr|Opening Balance",
          "07/Apr/2026|JE-2||0.00|120.25|879.75  Dr|", "12/Apr/2026|JE-5||30.00|0.00|909.75  Dr|", "",
          "|| Total |1030.00|120.25|909.75  Dr|"}},
        {"credit opening, no lines in the period",
         "T2",
         d(4, 2),
         {"02/Apr/2026|0|Opening Balance B/F |0.00|1400.00|1400.00 Cr|Opening Balance", "",
          "|| Total |0.00|1400.00|1400.00  Cr|"}},
        {"zero opening prints as a debit; the estimation is left out",
         "T3",
         d(4, 1),
         {"01/Apr/2026|0|Opening Balance B/F|0.00|0.00|0.00 Dr|Opening Balance",
          "05/Apr/2026|SI-1||500.50|0.00|500.50  Dr|", "", "|| Total |500.50|0.00|500.50  Dr|"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(texts(Statements::ledger(conn(), c.from, d(4, 15), c.led)), c.rows);
    }
}

TEST_F(StatementsTest, OpeningJournalsInThePeriodJoinTheOpeningBalanceOnly) {
    line(d(4, 3), "JP", 1, "T8", "50", "");
    const QStringList rows = texts(Statements::ledger(conn(), d(4, 1), d(4, 15), "T8"));
    removeVoucher("JP", 1);
    EXPECT_EQ(rows, (QStringList{"01/Apr/2026|0|Opening Balance B/F|50.00|0.00|50.00 Dr|Opening Balance",
                                 "07/Apr/2026|JE-2||120.25|0.00|170.25  Dr|", "",
                                 "|| Total |170.25|0.00|170.25  Dr|"}));
}

TEST_F(StatementsTest, GroupStatementCoversTheHeadsBelowAndTotalsTheGroup) {
    const auto rows = Statements::group(conn(), d(4, 1), d(4, 15), 9);
    ASSERT_TRUE(rows);
    EXPECT_EQ(texts(*rows), (QStringList{"|Head Name: |Sundry Debtors||||", "|Ledger Name  : |Asha Medicals||||",
                                         "01/Apr/2026||Opening Balance B/F|--|--|--|Opening Balance",
                                         "05/Apr/2026|SI-1||500.50||500.50 Dr|",
                                         "|Head Name: |Working Companies||||", "|Ledger Name  : |Beta Pharma||||",
                                         "01/Apr/2026||Opening Balance B/F|--|--|--|Opening Balance",
                                         "10/Apr/2026|SI-2||200.00||200.00 Dr|", "||||||",
                                         "|| Total  |700.50|0.00 ||"}));
    // Opening sums of ledgers without period lines still reach the totals.
    const auto later = Statements::group(conn(), d(4, 11), d(4, 15), 9);
    ASSERT_TRUE(later);
    EXPECT_EQ(texts(*later), (QStringList{"||||||", "|| Total  |700.50|0.00 ||"}));
}

TEST_F(StatementsTest, WindowOpensStatementsAsReportsOneAndTwoAndNothingForAnEmptyGroup) {
    auto* w = open(new frmRptBS, 84);
    w->sbLedegerBS(d(4, 5), d(4, 15), "T1", "Details of Ledger  Cash Box");
    EXPECT_EQ(FrmReport::current().model().WindowReportId, Statements::kLedgerReportId);
    EXPECT_EQ(FrmReport::current().model().StoredRows, 5);
    FrmReport* ledgerReport = &FrmReport::current();

    EXPECT_FALSE(w->sbGroupBS(d(4, 1), d(4, 15), "27", "Details of group Suspense Account"));
    EXPECT_EQ(&FrmReport::current(), ledgerReport);

    EXPECT_TRUE(w->sbGroupBS(d(4, 1), d(4, 15), "9", "Details of group Sundry Debtors"));
    EXPECT_EQ(FrmReport::current().model().WindowReportId, Statements::kGroupReportId);
    EXPECT_EQ(FrmReport::current().model().StoredRows, 10);
    EXPECT_TRUE(messages.isEmpty()) << messages.join("; ").toStdString();
}
