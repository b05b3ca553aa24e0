#include "BooksFixture.h"

#include "accounts/BooksWindows.h"
#include "accounts/DayBook.h"
#include "accounts/frmDBook.h"
#include "core/hooks/WindowRegistry.h"
#include "platform/Clock.h"
#include "platform/DatePicker.h"
#include "reports/FrmReport.h"
#include "support/SettledWindows.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

class DayBookTest : public BooksFixture {
protected:
    static QStringList texts(const QList<BookRow>& rows) {
        QStringList out;
        for (const BookRow& r : rows) out << r.text;
        return out;
    }
};

// The drill-down reads the type name in the third cell and the number in the
// fourth; each line sits on its type's side; cash-in-hand lines show only in
// opening journals.
TEST_F(DayBookTest, DetailedBookPlacesEachLine) {
    const QVariant none;
    // The other sides are cash, which no book here shows but in an opening journal.
    line("2009-04-10", "CN", 3, 1, "C1", none, 60, "Credit note");
    line("2009-04-10", "CN", 3, 2, "CA", 60, none, "Credit note");
    line("2009-04-10", "JE", 8, 1, "C1", 5, 0, "Both sides");
    line("2009-04-10", "JE", 8, 2, "CA", none, 5, "Both sides");
    line("2009-04-10", "JP", 6, 1, "CA", 40, none, "Cash opening");
    line("2009-04-10", "JP", 7, 1, "C1", 10, 5, "Both sides");
    line("2009-04-11", "CP", 20, 1, "C1", 900, none, "Paid");
    line("2009-04-11", "CP", 20, 2, "CA", none, 900, "Paid");
    struct Case {
        const char* what;
        QDate from, to;
        QStringList rows;
    };
    const QList<Case> cases{
        {"every kind of line of the fixture", d(2009, 4, 5), d(2009, 4, 8),
         {"05/Apr/2009||Opening  ||1000.00|0.00|1000.00",
          "05/Apr/2009|Ravi Medicals|Cash Receipt|3|300.00||1300.00",
          "05/Apr/2009|Zen Pharma|Journal Proper|3| |700.00|600.00",
          "05/Apr/2009|Profit and Loss Carried Forward|Journal Proper|3|700.00||1300.00",
          "05/Apr/2009|Ravi Medicals|Sales Invoice|9| |100.00|1200.00",
          "05/Apr/2009|Sales Account|Sales Invoice|9|100.00||1300.00",
          "05/Apr/2009|Ravi Medicals|Sales Invoice|10| |210.00|1090.00",
          "05/Apr/2009|Sales Account|Sales Invoice|10|180.00||1270.00",
          "05/Apr/2009|VAT on Sales|Sales Invoice|10|20.00||1290.00",
          "05/Apr/2009|Round Off|Sales Invoice|10|10.00||1300.00",
          "07/Apr/2009|Ravi Medicals|Journal Entry|2||0.00|1300.00",
          "08/Apr/2009|Zen Pharma|Bank Payment|4| |250.00|1050.00",
          "08/Apr/2009|State Bank|Bank Payment|4|250.00| |1300.00", "|Total|||2560.00|1260.00|"}},
        {"credit note, a cash opening journal; lines with both amounts left out", d(2009, 4, 10), d(2009, 4, 10),
         {"10/Apr/2009||Opening  ||700.00|0.00|700.00", "10/Apr/2009|Ravi Medicals|Credit Note|3| |60.00|760.00",
          "10/Apr/2009|Cash|Journal Proper|6|40.00||800.00", "|Total|||740.00|60.00|"}},
        {"a negative balance keeps its sign inside the parentheses", d(2009, 4, 11), d(2009, 4, 11),
         {"11/Apr/2009||Opening  ||650.00|0.00|650.00", "11/Apr/2009|Ravi Medicals|Cash Payment|20| |900.00|(-250.00)",
          "|Total|||650.00|900.00|"}},
        {"before any line: an opening of zero", d(2009, 3, 1), d(2009, 3, 31),
         {"01/Mar/2009||Opening  ||0.00|0.00|0.00", "|Total|||0.00|0.00|"}},
    };
    for (const Case& c : cases) EXPECT_EQ(texts(DayBook::detail(conn(), c.from, c.to)), c.rows) << c.what;
}

// Summary by type: the bills of the trade registers at their bill amounts
// (their amount less their discount on the whole bill, cancelled ones left
// out) with adjustments and round-off, receipts and payments from their
// lines, journals as debits less credits; a line without an adjustment flag
// is an ordinary line.
TEST_F(DayBookTest, SummaryByTypeAmounts) {
    // The fixture's bills 9 and 10 of 05/Apr, of 100 and 212.35 with a
    // discount of 12.35 on the whole bill: their lines' gross 100 and 212.35.
    conn().execute(QStringLiteral("UPDATE TransactionDetail d JOIN TransactionMaster m ON m.Code = d.Code SET "
                                  "d.grsamt = CASE m.VNo WHEN 9 THEN 100 ELSE 212.35 END, "
                                  "m.Amt = CASE m.VNo WHEN 9 THEN 100 ELSE 212.35 END, "
                                  "m.AddDiscount = CASE m.VNo WHEN 9 THEN NULL ELSE 12.35 END WHERE m.TransType = 'SI' "
                                  "AND m.VNo IN (9, 10)"));
    bill("SI", 12, "2009-04-05", 999, true);
    bill("SR", 1, "2009-04-09", 50);
    conn().execute(QStringLiteral("UPDATE TransactionMaster SET Amt = 50 WHERE TransType = 'SR' AND VNo = 1"));
    const QVariant none;
    line("2009-04-09", "SR", 1, 1, "C1", none, 50, "Return");
    line("2009-04-09", "SR", 1, 2, "DS", none, 80, "Return", QString(), 1);
    line("2009-04-09", "SR", 1, 3, "SR", 130, none, "Return");
    line("2009-04-09", "CR", 9, 1, "CA", 15, none, "Cash", QString(), none);
    line("2009-04-09", "CR", 9, 2, "C1", none, 15, "Cash");
    EXPECT_EQ(texts(DayBook::summaryByType(conn(), d(2009, 4, 5), d(2009, 4, 9))),
              (QStringList{"05/Apr/2009|Cash Receipt|300.00", "05/Apr/2009|Journal Proper|0.00",
                           "05/Apr/2009|Sales Invoice|320.00", "06/Apr/2009||0.00", "07/Apr/2009|Journal Entry|0.00",
                           "08/Apr/2009|Bank Payment|250.00", "09/Apr/2009|Cash Receipt|15.00",
                           "09/Apr/2009|Sales Return|[30.00]"}));
    EXPECT_TRUE(DayBook::summaryByType(conn(), d(2009, 4, 20), d(2009, 4, 25)).isEmpty());
}

TEST_F(DayBookTest, SummaryByLedgerNetsEachDayLeavingCashOut) {
    EXPECT_EQ(texts(DayBook::summaryByLedger(conn(), d(2009, 4, 5), d(2009, 4, 5))),
              (QStringList{"05/Apr/2009|Ravi Medicals|10.00|0.00",
                           "05/Apr/2009|Profit and Loss Carried Forward|700.00|0.00",
                           "05/Apr/2009|Round Off|0.00|10.00", "05/Apr/2009|Zen Pharma|0.00|700.00",
                           "05/Apr/2009|Sales Account|0.00|280.00", "05/Apr/2009|VAT on Sales|0.00|20.00", "",
                           "|Total |710.00|1010.00"}));
    EXPECT_EQ(texts(DayBook::summaryByLedger(conn(), d(2009, 4, 7), d(2009, 4, 7))),
              (QStringList{"07/Apr/2009|Ravi Medicals|0.00|0.00", "", "|Total |0.00|0.00"}));
    EXPECT_TRUE(DayBook::summaryByLedger(conn(), d(2009, 4, 20), d(2009, 4, 25)).isEmpty());
}

TEST_F(DayBookTest, WindowChecksDatesAndBuildsEitherForm) {
    registerBooksWindows();
    EXPECT_TRUE(WindowRegistry::isRegistered(QStringLiteral("frmDBook")));
    auto* w = open(new frmDBook, frmDBook::kMenuId);
    EXPECT_TRUE(w->optSummary->isChecked());
    EXPECT_EQ(w->dtpFrom->Value(), QDate(2009, 4, 1));
    auto press = [this](QPushButton* b) {
        b->setFocus();
        QTest::keyClick(b, Qt::Key_Space);
        pump();
    };

    w->dtpFrom->setValue(d(2009, 4, 9));
    w->dtpTo->setValue(d(2009, 4, 8));
    press(w->cmdShow);
    EXPECT_EQ(messages, QStringList{"From date should be less than To date"});
    // A From date after today is refused; today itself and a To date after it pass.
    {
        Clock::Fixed today(d(2009, 4, 7));
        w->dtpFrom->setValue(d(2009, 4, 8));
        w->dtpTo->setValue(d(2009, 4, 30));
        messages.clear();
        press(w->cmdShow);
        EXPECT_EQ(messages, QStringList{"From date should be less than Current date"});
        EXPECT_EQ(titles.last(), QStringLiteral("Day Book"));
        EXPECT_EQ(QApplication::focusWidget(), w->dtpFrom);
        EXPECT_EQ(reportWindows(), 0);
        w->dtpFrom->setValue(d(2009, 4, 7));
        messages.clear();
        press(w->cmdShow);
        EXPECT_EQ(reportWindows(), 1) << messages.join(QLatin1Char(';')).toStdString();
        deleteTopLevels([](QWidget* v) { return qobject_cast<FrmReport*>(v) != nullptr; });
    }
    w->dtpTo->setValue(d(2009, 4, 25));
    w->dtpFrom->setValue(d(2009, 4, 20));
    messages.clear();
    press(w->cmdShow);
    EXPECT_EQ(messages, QStringList{"No Records"});
    EXPECT_EQ(reportWindows(), 0);

    w->dtpFrom->setValue(d(2009, 4, 5));
    w->dtpTo->setValue(d(2009, 4, 8));
    messages.clear();
    press(w->cmdShow);
    ASSERT_EQ(reportWindows(), 1) << messages.join(QLatin1Char(';')).toStdString();
    EXPECT_EQ(FrmReport::current().DetCnt(), 6);
    QTest::mouseClick(w->optDetail, Qt::LeftButton, {}, QPoint(6, w->optDetail->height() / 2));
    ASSERT_TRUE(w->optDetail->isChecked());
    press(w->cmdShow);
    ASSERT_EQ(reportWindows(), 2);
    EXPECT_EQ(FrmReport::current().DetCnt(), 14);
    // The summary by ledger has a report of its own.
    w->sbSummaryByLedger();
    pump();
    ASSERT_EQ(reportWindows(), 3);
    EXPECT_EQ(FrmReport::current().model().WindowReportId, 412);

    // Esc closes the window from any control.
    QPointer<frmDBook> alive(w);
    w->dtpTo->setFocus();
    QTest::keyClick(w->dtpTo, Qt::Key_Escape);
    pump();
    EXPECT_TRUE(!alive || !alive->isVisible());
}
