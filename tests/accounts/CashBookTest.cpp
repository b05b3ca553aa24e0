#include "BooksFixture.h"

#include "accounts/BooksWindows.h"
#include "accounts/CashBookRows.h"
#include "accounts/frmCashBook.h"
#include "core/hooks/RightsHook.h"
#include "core/hooks/ShellHooks.h"
#include "core/state/ProgramState.h"
#include "platform/BCombo.h"
#include "platform/DatePicker.h"
#include "reports/FrmReport.h"

#include <gtest/gtest.h>

#include <QPushButton>
#include <QTest>

class CashBookTest : public BooksFixture {
protected:
    void SetUp() override {
        BooksFixture::SetUp();
        const QVariant none;
        // Each voucher's other side falls on the round-off ledger, outside both books.
        line("2009-04-03", "CP", 7, 1, "CA", none, 100, "Petty");
        line("2009-04-03", "CP", 7, 2, "RO", 100, none, "Cash");
        line("2009-04-05", "CP", 1, 1, "CA", none, 50, "Petty");
        line("2009-04-05", "CP", 1, 2, "RO", 50, none, "Cash");
        line("2009-04-06", "CR", 2, 1, "CA", 80, none, "Petty");
        line("2009-04-06", "CR", 2, 2, "RO", none, 80, "Cash");
        line("2009-04-06", "CP", 12, 1, "CA", none, 30, "Petty");
        line("2009-04-06", "CP", 12, 2, "RO", 30, none, "Cash");
        line("2009-04-06", "CP", 9, 1, "CA", none, 20, "Petty");
        line("2009-04-06", "CP", 9, 2, "RO", 20, none, "Cash");
        line("2009-04-06", "PS", 2, 1, "CA", 999, none, "Estimate");
        line("2009-04-06", "PS", 2, 2, "SA", none, 999, "Estimate");
        bill("PS", 2, "2009-04-06");
        line("2009-04-08", "JE", 5, 1, "CA", 15, 5, "Petty");
        line("2009-04-08", "JE", 5, 2, "RO", none, 10, "Cash");
    }
    static QStringList texts(const QList<BookRow>& rows) {
        QStringList out;
        for (const BookRow& r : rows) out << r.text;
        return out;
    }
    frmCashBook* openBook(bool cash) {
        auto* w = new frmCashBook;
        w->setProperty("CashBook", cash);
        w->setWindowTitle(cash ? QStringLiteral("Cash Book") : QStringLiteral("Bank Book"));
        return open(w, cash ? 40 : 41);
    }
    void press(QPushButton* b) {
        b->setFocus();
        QTest::keyClick(b, Qt::Key_Space);
        pump();
    }
};

// Lines by date, then voucher type and number, so every running balance is the
// balance after its line; estimations in no book; a credit opening on the payments side.
TEST_F(CashBookTest, RowsWithOpeningRunningBalanceAndTotals) {
    struct Case {
        const char* what;
        const char* led;
        QDate from, to;
        QStringList rows;
    };
    const QList<Case> cases{
        {"credit opening, mixed types and numbers, a line with both sides", "CA", d(2009, 4, 5), d(2009, 4, 30),
         {"05/Apr/2009|0|Opening Balance B/F||100.00|(100.00)|Opening Balance",
          "05/Apr/2009|CP - 1|Petty|0.00|50.00|(150.00)|", "05/Apr/2009|CR - 3|Ravi Medicals|300.00|0.00|150.00|",
          "06/Apr/2009|CP - 9|Petty|0.00|20.00|130.00|", "06/Apr/2009|CP - 12|Petty|0.00|30.00|100.00|",
          "06/Apr/2009|CR - 2|Petty|80.00|0.00|180.00|", "07/Apr/2009|JE - 2|Nothing|0.00|0.00|180.00|no amount",
          "08/Apr/2009|JE - 5|Petty|15.00|5.00|190.00|", "||Current Total |395.00|205.00||"}},
        {"no lines: opening of 0 on the receipts side", "BK", d(2009, 4, 1), d(2009, 4, 4),
         {"01/Apr/2009|0|Opening Balance B/F|0.00||0.00|Opening Balance", "||Current Total |0.00|0.00||"}},
        {"debit opening and nothing after", "CA", d(2009, 4, 9), d(2009, 4, 9),
         {"09/Apr/2009|0|Opening Balance B/F|190.00||190.00|Opening Balance", "||Current Total |190.00|0.00||"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(texts(CashBookRows::rows(conn(), QString::fromLatin1(c.led), c.from, c.to)), c.rows) << c.what;
    EXPECT_EQ(CashBookRows::titleTail(d(2009, 4, 5), d(2009, 4, 5)), QStringLiteral(" as on : 05/Apr/2009"));
    EXPECT_EQ(CashBookRows::titleTail(d(2009, 4, 5), d(2009, 4, 30)),
              QStringLiteral(" From 05/Apr/2009 To 30/Apr/2009"));
}

TEST_F(CashBookTest, EachBookListsItsAccountsAndShows) {
    registerBooksWindows();
    EXPECT_TRUE(ShellHooks::isMultiInstanceWindow(QStringLiteral("frmCashBook"))) << "cash and bank book side by side";
    conn().execute(QStringLiteral("DELETE FROM ParamList WHERE ParamType = 4 AND ParamName IN ('Cash', 'Bank')"));
    frmCashBook* bank = openBook(false);
    ASSERT_EQ(bank->bcLedger->ListCount(), 1);
    EXPECT_EQ(bank->bcLedger->Text(), QStringLiteral("State Bank")) << "the first account when no default";
    EXPECT_EQ(bank->dtpFrom->Value(), gPeriodFrom);
    frmCashBook* cash = openBook(true);
    EXPECT_GE(cash->bcLedger->ItemTextIndex(QStringLiteral("CA")), 0);
    EXPECT_LT(cash->bcLedger->ItemTextIndex(QStringLiteral("BK")), 0);

    cash->bcLedger->setListIndex(-1);
    cash->bcLedger->setText(QStringLiteral("Cash"));
    cash->dtpFrom->setValue(d(2009, 4, 5));
    cash->dtpTo->setValue(d(2009, 4, 30));
    press(cash->cmdShow);
    ASSERT_EQ(reportWindows(), 1) << messages.join(QLatin1Char(';')).toStdString();
    EXPECT_EQ(FrmReport::current().DetCnt(), 9);
    press(bank->cmdShow);
    EXPECT_EQ(reportWindows(), 2);
}

TEST_F(CashBookTest, ShowRefusesAndReportsFailures) {
    frmCashBook* w = openBook(true);
    w->bcLedger->setListIndex(-1);
    w->bcLedger->setText(QStringLiteral("No Such Account"));
    press(w->cmdShow);
    EXPECT_EQ(messages, QStringList{"Select a Ledger."});

    w->bcLedger->setText(QStringLiteral("Cash"));
    w->dtpFrom->setValue(d(2009, 4, 6));
    w->dtpTo->setValue(d(2009, 4, 5));
    messages.clear();
    press(w->cmdShow);
    EXPECT_EQ(messages, QStringList{"From date should be less than To date"});
    EXPECT_EQ(titles.last(), QStringLiteral("Cash Book"));

    // A book that cannot be read says so and leaves no short book on screen.
    w->dtpTo->setValue(d(2009, 4, 30));
    messages.clear();
    gConn.close();
    press(w->cmdShow);
    EXPECT_EQ(messages.size(), 1);
    EXPECT_EQ(reportWindows(), 0);

    openProgramConnection();
    loginWithoutRights();
    messages.clear();
    press(w->cmdShow);
    EXPECT_EQ(messages, QStringList{RightsHook::kNoRightMessage});
    EXPECT_EQ(titles.last(), w->windowTitle()) << "the refusal under the book's own title";
}
