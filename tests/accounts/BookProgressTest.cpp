#include "BooksFixture.h"

#include "accounts/LedgerStatement.h"
#include "accounts/frmCashBook.h"
#include "accounts/frmDBook.h"
#include "accounts/frmGL.h"
#include "accounts/frmRptCash.h"
#include "accounts/frmRptJournal.h"
#include "platform/BCombo.h"
#include "platform/DatePicker.h"
#include "reports/FrmReport.h"
#include "reports/PeriodTabs.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <functional>

namespace {

QString loading(int done, int of, const char* lead = "Loading...(") {
    return QString::fromLatin1(lead) + QStringLiteral("%1 of %2 records)\r\n%3% Complete").arg(done).arg(of).arg(done * 100 / of);
}

}  // namespace

class BookProgressTest : public BooksFixture {
protected:
    void press(QPushButton* b) {
        b->setFocus();
        QTest::keyClick(b, Qt::Key_Space);
        pump();
    }
    static void choose(QRadioButton* o) { QTest::mouseClick(o, Qt::LeftButton, {}, QPoint(6, o->height() / 2)); }
};

// Each book tells in its viewer's loading label how many of the lines it has
// read (the day book every line read, shown or not; the cash book in its own
// words): when the book is shown, its last line of all.
TEST_F(BookProgressTest, EachBookTellsItsLinesInTheViewersLoadingLabel) {
    struct Case {
        const char* what;
        std::function<QPushButton*()> setUp;  // the window ready for its Show
        int lines;
        const char* lead;
    };
    const Case cases[] = {
        {"the ledger statement of Ravi Medicals: two bills, a receipt and an empty journal line",
         [this] {
             auto* w = open(new frmGL, frmGL::kMenuId);
             w->stPeriod->setCurrentIndex(3);
             w->stPeriod->dtpPeriodFrom->setValue(d(2009, 4, 5));
             w->stPeriod->dtpPeriodTo->setValue(d(2009, 4, 30));
             w->txtLedger->setText(QStringLiteral("Ravi Medicals"));
             return w->cmdShow;
         },
         4, "Loading...("},
        {"the cash book of Cash: the receipt and the empty journal line",
         [this] {
             auto* w = new frmCashBook;
             w->CashBook = true;
             w->setWindowTitle(QStringLiteral("Cash Book"));
             open(w, 40);
             w->bcLedger->setText(QStringLiteral("Cash"));
             w->dtpFrom->setValue(d(2009, 4, 5));
             w->dtpTo->setValue(d(2009, 4, 30));
             return w->cmdShow;
         },
         2, "Loading.....  ("},
        {"the detailed day book: every line read, the empty journal line among them",
         [this] {
             auto* w = open(new frmDBook, frmDBook::kMenuId);
             choose(w->optDetail);
             w->dtpFrom->setValue(d(2009, 4, 5));
             w->dtpTo->setValue(d(2009, 4, 30));
             return w->cmdShow;
         },
         12, "Loading...("},
        {"the journal register: the two lines of JE 2",
         [this] {
             auto* w = open(new frmRptJournal, frmRptJournal::kMenuId);
             w->stPeriod->setCurrentIndex(3);
             w->stPeriod->dtpPeriodFrom->setValue(d(2009, 4, 5));
             w->stPeriod->dtpPeriodTo->setValue(d(2009, 4, 30));
             return w->findChild<QPushButton*>(QStringLiteral("cmdShow"));
         },
         2, "Loading...("},
        {"the cash receipt register: the credit line of CR 3",
         [this] {
             auto* w = new frmRptCash;
             w->setProperty("typeFrm", true);
             w->setWindowTitle(QStringLiteral("Cash Report"));
             open(w, 47);
             choose(w->optCash[1]);
             w->dtpPeriodFrom->setValue(d(2009, 4, 5));
             w->dtpPeriodTo->setValue(d(2009, 4, 30));
             return w->findChild<QPushButton*>(QStringLiteral("cmdShow"));
         },
         1, "Loading...("},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        messages.clear();
        const int before = reportWindows();
        QPushButton* show = c.setUp();
        ASSERT_NE(show, nullptr);
        press(show);
        ASSERT_EQ(reportWindows(), before + 1) << messages.join(QLatin1Char(';')).toStdString();
        auto* label = FrmReport::current().findChild<QLabel*>(QStringLiteral("lblLoading"));
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->text(), loading(c.lines, c.lines, c.lead));
    }
}

// A statement of many ledgers tells each ledger's lines after its first, by
// their place among that ledger's lines.
TEST_F(BookProgressTest, AStatementOfManyLedgersTellsEachLedgersLines) {
    QStringList told;
    LedgerStatement::manyLedgers(conn(), {9}, false, d(2009, 4, 5), d(2009, 4, 30), nullptr,
                                 [&told](const QString& text) { told << text; });
    EXPECT_EQ(told, (QStringList{loading(2, 4), loading(3, 4), loading(4, 4)}));
}
