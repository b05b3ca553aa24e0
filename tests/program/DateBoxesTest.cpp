#include "ProgramFixture.h"

#include "../support/BooksCheck.h"

#include "core/state/ProgramState.h"
#include "platform/DatePicker.h"
#include "reports/PeriodTabs.h"

#include <QLineEdit>

// The date boxes that keep to the financial period, each in its window opened
// from its menu item: a date typed outside the period is refused with a word
// naming the dates it takes and kept for correction, never pulled to the
// period's start or end; a date typed within it is taken as typed.
namespace {

class DateBoxes : public ProgramWindows {
protected:
    void TearDown() override {
        closeEveryWindow();
        EXPECT_EQ(BooksCheck::violations(gConn), QStringList());
        ProgramWindows::TearDown();
    }

};

QString shown(const QDate& d) { return QLocale(QLocale::English).toString(d, QStringLiteral("dd/MMM/yyyy")); }

TEST_F(DateBoxes, ATypedDateOutsideThePeriodIsRefusedAndKept) {
    ASSERT_TRUE(gPeriodFrom.isValid() && gPeriodTo.isValid());
    struct Box {
        const char* item;    // the menu item
        const char* window;  // the window it opens
        const char* picker;  // the date box
        bool outsideAfter;   // typed a day after the period (else a day before)
        int periodTab = -1;  // the report period's tab to choose first
        bool uptoToday = false;  // the window takes no date after today
    };
    const Box boxes[] = {
        {"mnuTB", "frmRptTB", "dtpTB", true},
        {"mnuAccountBalances", "frmBalances", "dtpPeriodFrom", false},
        {"mnuFastMoving", "frmRptMoving", "dtpTo", true},
        {"mnuRptSV", "frmstkval", "DTstk", false},
        {"mnuRptForeignCurTrans", "frmRptForeignCurrency", "dtpPeriodTo", true},
        {"mnuCashMovementAnalysis", "frmRptCashMovementAnalysis", "dtpFrom", false},
        {"mnuPL", "frmRptPL", "dtpTo", true},
        {"mnuDayBook", "frmDBook", "dtpFrom", false},
        {"mnuRecCash", "frmRptCash", "dtpPeriodTo", true},
        {"mnuSalesregister", "frmRptGenSales", "dtpDaily", false, 0},
        {"mnuSalesregister", "frmRptGenSales", "dtpPeriodTo", true, 3},
        {"mnuDrDue", "frmRptDueDays", "dtpAsOn", true},
        {"mnuRptDeliveryNote", "frmRptDN", "dtpPeriodFrom", false},
        {"mnuJournalEntry", "frmJourEntry", "dtJourdate", true},
        {"mnuDeliveryNote", "frmDeliveryNote", "dtpDate", false},
        {"mnuBankRecollect", "frmBankRecollection", "dtpTo", true, -1, true},
        {"mnuLedger", "frmGL", "dtpPeriodFrom", false, 3},
        {"mnuCashBook", "frmCashBook", "dtpTo", true},
        {"mnuJournal", "frmRptJournal", "dtpPeriodTo", true, 3},
        {"mnuDbPending", "frmRptPendingDue", "dtpAsOn", true},
        {"mnuRptUserSales", "frmRptUserSales", "dtpPeriodFrom", false, 3},
        {"mnuCompanyWiseReport", "frmRptCompany", "dtpPeriodTo", true, 3},
        {"mnuSalesManWiseSalesReport", "frmRptSalesManSales", "dtpDaily", false, 0},
    };
    for (const Box& b : boxes) {
        SCOPED_TRACE(b.item);
        choose(QString::fromLatin1(b.item));
        QWidget* w = shownWindowNamed(QString::fromLatin1(b.window));
        ASSERT_NE(w, nullptr);
        if (b.periodTab >= 0) {
            auto* tabs = w->findChild<PeriodTabs*>();
            ASSERT_NE(tabs, nullptr);
            tabs->setCurrentIndex((b.periodTab + 1) % tabs->count());
            tabs->setCurrentIndex(b.periodTab);
        }
        auto* p = w->findChild<DatePicker*>(QString::fromLatin1(b.picker));
        ASSERT_NE(p, nullptr);
        ASSERT_TRUE(p->isEnabled());
        QApplication::setActiveWindow(w->window());
        ASSERT_TRUE(QTest::qWaitForWindowActive(w->window()));
        p->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(QTest::qWaitFor([&] { return p->hasFocus(); }, 2000));
        const QDate before = p->Value();
        const QDate last = b.uptoToday ? std::min(gPeriodTo, QDate::currentDate()) : gPeriodTo;

        messages.clear();
        const QString outside = shown(b.outsideAfter ? last.addDays(1) : gPeriodFrom.addDays(-1));
        QTest::keyClicks(p, outside);
        QTest::keyClick(p, Qt::Key_Tab);
        QTest::qWait(10);
        ASSERT_EQ(messages.size(), 1u) << p->MinDate().toString().toStdString() << " " << p->MaxDate().toString().toStdString() << " " << gPeriodFrom.toString().toStdString() << " " << gPeriodTo.toString().toStdString() << " " << p->Value().toString().toStdString() << " typing " << p->isTyping();
        EXPECT_EQ(messages.front().text, "Enter a date from " + shown(gPeriodFrom) + " to " + shown(last));
        EXPECT_EQ(p->Value(), before) << "the date is not pulled into the period";
        EXPECT_TRUE(p->hasFocus());
        const auto* typed = p->findChild<QLineEdit*>(QStringLiteral("typedDate"));
        ASSERT_NE(typed, nullptr);
        EXPECT_TRUE(typed->isVisible());
        EXPECT_EQ(typed->text(), outside) << "kept for correction";

        // Typed over with a date inside the period: taken as typed.
        messages.clear();
        const QDate inside = before == gPeriodFrom.addDays(1) ? gPeriodFrom.addDays(2) : gPeriodFrom.addDays(1);
        QTest::keyClicks(p, shown(inside));
        QTest::keyClick(p, Qt::Key_Tab);
        QTest::qWait(10);
        EXPECT_TRUE(messages.empty()) << (messages.empty() ? std::string() : messages.front().text.toStdString());
        EXPECT_EQ(p->Value(), inside);
        EXPECT_FALSE(p->hasFocus());
        closeEveryWindow();
    }
}

}  // namespace
