#include "reports/PeriodTabs.h"

#include "core/state/ProgramState.h"
#include "platform/DatePicker.h"
#include "platform/MsgBox.h"
#include "support/Restore.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTabBar>
#include <QVBoxLayout>

TEST(PeriodDatesTest, MonthEndsAndWeekStarts) {
    struct Month {
        int month, year, lastDay;
    };
    for (const Month& m : QList<Month>{{2, 2000, 29}, {2, 2024, 29}, {2, 1900, 28}, {2, 2100, 28}, {2, 2023, 28},
                                       {1, 2009, 31}, {4, 2009, 30}, {12, 2009, 31}}) {
        const auto dates = PeriodDates::monthDates(m.month, m.year);
        ASSERT_TRUE(dates) << m.month << "/" << m.year;
        EXPECT_EQ(dates->first, QDate(m.year, m.month, 1));
        EXPECT_EQ(dates->second, QDate(m.year, m.month, m.lastDay)) << m.month << "/" << m.year;
    }
    EXPECT_FALSE(PeriodDates::monthDates(13, 2009));
    EXPECT_FALSE(PeriodDates::monthDates(0, 2009));

    // Sunday stays; Saturday and Wednesday go back to their Sunday.
    EXPECT_EQ(PeriodDates::weekStart(QDate(2009, 3, 29)), QDate(2009, 3, 29));
    EXPECT_EQ(PeriodDates::weekStart(QDate(2009, 4, 4)), QDate(2009, 3, 29));
    EXPECT_EQ(PeriodDates::weekStart(QDate(2009, 4, 1)), QDate(2009, 3, 29));
}

// The tabs in a window of their own, driven with keys, in the financial
// period 01/Apr/2009 to 31/Mar/2010; message boxes are recorded.
class PeriodTabsTest : public ::testing::Test {
protected:
    void SetUp() override {
        gPeriodFrom = QDate(2009, 4, 1);
        gPeriodTo = QDate(2010, 3, 31);
        MsgBox::setHandler([this](const MsgBox::Request& r) {
            messages << r.text;
            titles << r.title;
            return int(MsgBox::Ok);
        });
        make(PeriodTabs::Config::books());
    }
    void TearDown() override {
        delete host;
        MsgBox::setHandler({});
    }
    void make(const PeriodTabs::Config& config) {
        delete host;
        host = new QWidget;
        tabs = new PeriodTabs(config, host);
        show = new QPushButton(QStringLiteral("Show"), host);
        other = new QLineEdit(host);
        auto* l = new QVBoxLayout(host);
        l->addWidget(tabs);
        l->addWidget(show);
        l->addWidget(other);
        tabs->setShowButton(show);
        tabs->setDefaults(QDate(2009, 4, 1));
        host->show();
        host->activateWindow();
        pump();
    }
    static void pump() {
        for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
    }
    // Focus into a control, then away, as the user leaves it.
    void leave(QWidget* w) {
        w->setFocus();
        pump();
        other->setFocus();
        pump();
    }
    Restore<QDate, QDate> keep_{gPeriodFrom, gPeriodTo};
    QStringList messages;
    QStringList titles;
    QWidget* host = nullptr;
    PeriodTabs* tabs = nullptr;
    QPushButton* show = nullptr;
    QLineEdit* other = nullptr;
};

TEST_F(PeriodTabsTest, EachTabYieldsItsPeriodAndPhrase) {
    tabs->dtpDay->setValue(QDate(2009, 6, 15));
    auto p = tabs->take();
    ASSERT_TRUE(p);
    EXPECT_EQ(p->from, QDate(2009, 6, 15));
    EXPECT_EQ(p->to, QDate(2009, 6, 15));
    EXPECT_EQ(p->phrase, QStringLiteral(" on 15/Jun/2009"));
    EXPECT_EQ(tabs->dtpWeekly->Value(), QDate(2009, 6, 15)) << "the week follows the day";

    // A week at the period start is cut at it when the picker is left.
    tabs->setCurrentIndex(1);
    tabs->dtpWeekly->setValue(QDate(2009, 4, 1));
    EXPECT_EQ(tabs->lblWeekFrom->text(), QStringLiteral("29/Mar/2009"));
    EXPECT_EQ(tabs->lblWeekTo->text(), QStringLiteral("04/Apr/2009"));
    leave(tabs->dtpWeekly);
    p = tabs->take();
    ASSERT_TRUE(p);
    EXPECT_EQ(p->from, QDate(2009, 4, 1));
    EXPECT_EQ(p->to, QDate(2009, 4, 4));
    EXPECT_EQ(p->phrase, QStringLiteral(" during 01/Apr/2009 to 04/Apr/2009"));

    // A month outside the financial period is the whole calendar month.
    tabs->setCurrentIndex(2);
    tabs->cboMonth->setCurrentIndex(5);
    tabs->txtYear->setText(QStringLiteral("2011"));
    p = tabs->take();
    ASSERT_TRUE(p);
    EXPECT_EQ(p->from, QDate(2011, 6, 1));
    EXPECT_EQ(p->to, QDate(2011, 6, 30));
    EXPECT_EQ(p->phrase, QStringLiteral(" During the month of June 2011"));
    EXPECT_EQ(tabs->lblWeekFrom->text(), QStringLiteral("29/May/2011")) << "the week of the month's first day";

    tabs->setCurrentIndex(3);
    EXPECT_TRUE(tabs->dtpPeriodFrom->isEnabled());
    EXPECT_FALSE(tabs->dtpDay->isEnabled()) << "only the active tab's controls are enabled";
    tabs->dtpPeriodFrom->setValue(QDate(2009, 5, 2));
    tabs->dtpPeriodTo->setValue(QDate(2009, 5, 2));
    p = tabs->take();
    ASSERT_TRUE(p) << "equal dates are a period";
    EXPECT_EQ(p->phrase, QStringLiteral(" during 02/May/2009 to 02/May/2009"));
    tabs->dtpPeriodTo->setValue(QDate(2009, 5, 1));
    EXPECT_FALSE(tabs->take());
    EXPECT_EQ(messages, QStringList{"From date should be less than To date"});
    EXPECT_EQ(titles, QStringList{"Period"});
}

// A day typed outside the financial period is refused with a word, the day
// held kept, never pulled to the period's start or end; one within is taken.
TEST_F(PeriodTabsTest, PickersAndYearStayInsideThePeriod) {
    tabs->dtpDay->setValue(QDate(2009, 6, 10));
    tabs->dtpDay->setFocus();
    pump();
    for (const char* outside : {"10/Jan/2009", "10/May/2010"}) {
        SCOPED_TRACE(outside);
        messages.clear();
        QTest::keyClicks(tabs->dtpDay, QString::fromLatin1(outside));
        other->setFocus();
        pump();
        EXPECT_EQ(messages, QStringList{"Enter a date from 01/Apr/2009 to 31/Mar/2010"});
        EXPECT_TRUE(tabs->dtpDay->hasFocus());
        EXPECT_EQ(tabs->dtpDay->Value(), QDate(2009, 6, 10));
        QTest::keyClick(tabs->dtpDay, Qt::Key_Escape);
    }
    messages.clear();
    QTest::keyClicks(tabs->dtpDay, QStringLiteral("31/Mar/2010"));
    leave(tabs->dtpDay);
    EXPECT_TRUE(messages.isEmpty()) << messages.join('|').toStdString();
    EXPECT_EQ(tabs->dtpDay->Value(), QDate(2010, 3, 31));

    tabs->setCurrentIndex(2);
    tabs->txtYear->setFocus();
    tabs->txtYear->clear();
    QTest::keyClicks(tabs->txtYear, QStringLiteral("2a0x1-0"));
    EXPECT_EQ(tabs->txtYear->text(), QStringLiteral("2010")) << "digits only";
    tabs->txtYear->clear();
    QTest::keyClick(tabs->txtYear, Qt::Key_Return);
    pump();
    EXPECT_EQ(tabs->txtYear->text(), QStringLiteral("2009")) << "today's year, moved into the period";
    EXPECT_TRUE(show->hasFocus()) << "Enter in the year goes to Show";
}

// Enter on the tab strip goes to the active tab's first control; Enter in the
// month goes to the year; Enter in a picker moves on.
TEST_F(PeriodTabsTest, EnterMovesThroughTheTabs) {
    tabs->setCurrentIndex(2);
    tabs->tabBar()->setFocus();
    QTest::keyClick(tabs->tabBar(), Qt::Key_Return);
    pump();
    EXPECT_TRUE(tabs->cboMonth->hasFocus());
    QTest::keyClick(tabs->cboMonth, Qt::Key_Return);
    pump();
    EXPECT_TRUE(tabs->txtYear->hasFocus());

    tabs->setCurrentIndex(3);
    tabs->tabBar()->setFocus();
    QTest::keyClick(tabs->tabBar(), Qt::Key_Return);
    pump();
    ASSERT_TRUE(tabs->dtpPeriodFrom->hasFocus());
    QTest::keyClick(tabs->dtpPeriodFrom, Qt::Key_Return);
    pump();
    EXPECT_TRUE(tabs->dtpPeriodTo->hasFocus()) << "Enter in a picker moves the focus on";
}

TEST(PeriodDatesTest, MonthsMoveIntoTheFinancialPeriod) {
    Restore<QDate, QDate> keep(gPeriodFrom, gPeriodTo);
    struct Case {
        QDate from, to;
        int month, year, wantMonth, wantYear;
    };
    const QList<Case> cases{
        // April to March: a month of a later year comes back to the last
        // year, and no further than its last month; before the first year and
        // month, to the first month.
        {QDate(2007, 4, 1), QDate(2008, 3, 31), 5, 2009, 3, 2008},
        {QDate(2007, 4, 1), QDate(2008, 3, 31), 2, 2009, 2, 2008},
        {QDate(2007, 4, 1), QDate(2008, 3, 31), 1, 2007, 4, 2007},
        {QDate(2007, 4, 1), QDate(2008, 3, 31), 6, 2005, 6, 2007},
        {QDate(2007, 4, 1), QDate(2008, 3, 31), 12, 2007, 12, 2007},
        {QDate(2007, 4, 1), QDate(2008, 3, 31), 1, 2008, 1, 2008},
        // A calendar year, and a period of its own months.
        {QDate(2009, 1, 1), QDate(2009, 12, 31), 7, 2011, 7, 2009},
        {QDate(2009, 7, 1), QDate(2010, 9, 30), 11, 2010, 9, 2010},
        {QDate(2009, 7, 1), QDate(2010, 9, 30), 3, 2009, 7, 2009},
    };
    for (const Case& c : cases) {
        gPeriodFrom = c.from;
        gPeriodTo = c.to;
        EXPECT_EQ(PeriodDates::clampMonth(c.month, c.year), std::make_pair(c.wantMonth, c.wantYear))
            << c.month << "/" << c.year << " in " << c.from.toString(Qt::ISODate).toStdString();
    }
}

// What each window's form of the tabs calls its period: the same dates, the
// window's own words.
TEST_F(PeriodTabsTest, EachWindowNamesThePeriodInItsOwnWords) {
    struct Form {
        const char* what;
        PeriodTabs::Config config;
        QStringList phrases;  // day, week, month, period
    };
    const QList<Form> forms{
        {"books", PeriodTabs::Config::books(),
         {" on 15/Jun/2009", " during 14/Jun/2009 to 20/Jun/2009", " During the month of June 2009",
          " during 02/May/2009 to 03/May/2009"}},
        {"sales report", PeriodTabs::Config::salesReport(),
         {"on 15/Jun/2009", "on Week 17/Jun/2009", "in June 2009", "between 02/May/2009 and 03/May/2009"}},
        {"salesman report", PeriodTabs::Config::salesmanReport(),
         {"on 15/Jun/2009", "on Week 17/Jun/2009", "in June 2009", "between 02/May/2009 and 03/May/2009"}},
        {"company report", PeriodTabs::Config::companyReport(),
         {"  of 15/Jun/2009", "  of Week 17/Jun/2009", "  of June 2009", "  from 02/May/2009 to 03/May/2009"}},
        {"sales and purchase register", PeriodTabs::Config::generalRegister(),
         {"of 15/Jun/2009", "Report For The Week Starting From 14/Jun/2009", "of June 2009",
          "from 02/May/2009 to 03/May/2009"}},
        {"purchase report", PeriodTabs::Config::purchaseReport(),
         {"As On 15/Jun/2009", "of Week 14/Jun/2009 to 20/Jun/2009", "of June 2009",
          "between 02/May/2009 and 03/May/2009"}},
        {"user-wise report", PeriodTabs::Config::userReport(),
         {"As On 15/Jun/2009", "of Week 17/Jun/2009", "of June 2009", "between 02/May/2009 and 03/May/2009"}},
        {"comparative chart", PeriodTabs::Config::comparativeChart(),
         {"As On15/Jun/2009", "of Week 17/Jun/2009", "of June 2009", "between 02/May/2009 and 03/May/2009"}},
    };
    for (const Form& f : forms) {
        make(f.config);
        // In this order: the books' weekly picker follows the others.
        tabs->dtpPeriodFrom->setValue(QDate(2009, 5, 2));
        tabs->dtpPeriodTo->setValue(QDate(2009, 5, 3));
        if (tabs->txtYear) tabs->txtYear->setText(QStringLiteral("2009"));
        else tabs->dtpYear->setValue(QDate(2009, 1, 1));
        tabs->cboMonth->setCurrentIndex(5);
        tabs->dtpDay->setValue(QDate(2009, 6, 15));
        tabs->dtpWeekly->setValue(QDate(2009, 6, 17));
        QStringList got;
        for (int t = 0; t < 4; ++t) {
            tabs->setCurrentIndex(t);
            const auto p = tabs->take();
            got << (p ? p->phrase : QStringLiteral("(none)"));
            if (t == 1 && p) {
                EXPECT_EQ(p->from, QDate(2009, 6, 14)) << f.what;
                EXPECT_EQ(p->to, QDate(2009, 6, 20)) << f.what;
            }
            if (t == 2 && p) {
                EXPECT_EQ(p->to, QDate(2009, 6, 30)) << f.what;
            }
        }
        EXPECT_EQ(got, f.phrases) << f.what;
    }
}

// The sales report's tabs: its own control names, the month and year kept in
// the financial period as they are left, and a reversed free period handed to
// the window, which checks it.
TEST_F(PeriodTabsTest, SalesReportKeepsItsMonthInThePeriod) {
    make(PeriodTabs::Config::salesReport());
    EXPECT_EQ(tabs->objectName(), QStringLiteral("stTime"));
    for (const char* name : {"fraDaily", "dtpDaily", "lblWeekSngFrom", "lblWeekSngTo", "dtpYear", "lblPerFrom"})
        EXPECT_TRUE(host->findChild<QWidget*>(QString::fromLatin1(name))) << name;
    EXPECT_FALSE(tabs->txtYear);

    tabs->setCurrentIndex(2);
    tabs->cboMonth->setCurrentIndex(4);  // May
    tabs->dtpYear->setValue(QDate(2012, 6, 30));
    leave(tabs->dtpYear);
    EXPECT_EQ(tabs->cboMonth->currentIndex(), 2) << "March of the period's last year";
    EXPECT_EQ(tabs->dtpYear->Value().year(), 2010);
    tabs->cboMonth->setCurrentIndex(0);  // January
    tabs->dtpYear->setValue(QDate(2009, 6, 30));
    leave(tabs->cboMonth);
    EXPECT_EQ(tabs->cboMonth->currentIndex(), 3) << "April of the period's first year";
    auto p = tabs->take();
    ASSERT_TRUE(p);
    EXPECT_EQ(p->from, QDate(2009, 4, 1));
    EXPECT_EQ(p->to, QDate(2009, 4, 30));

    tabs->setCurrentIndex(3);
    tabs->dtpPeriodFrom->setValue(QDate(2009, 5, 2));
    tabs->dtpPeriodTo->setValue(QDate(2009, 5, 1));
    p = tabs->take();
    ASSERT_TRUE(p) << "the window checks the order itself";
    EXPECT_TRUE(messages.isEmpty());

    // The salesman window refuses it here, titled with the program's name.
    make(PeriodTabs::Config::salesmanReport());
    tabs->setCurrentIndex(3);
    tabs->dtpPeriodFrom->setValue(QDate(2009, 5, 2));
    tabs->dtpPeriodTo->setValue(QDate(2009, 5, 1));
    EXPECT_FALSE(tabs->take());
    EXPECT_EQ(messages, QStringList{"From Date must be Lessthan To Date"});
    EXPECT_EQ(titles, QStringList{"Corvena"});
    // Its year picker's date stays in the period; the month is reported as chosen.
    tabs->setCurrentIndex(2);
    tabs->cboMonth->setCurrentIndex(4);
    tabs->dtpYear->setValue(QDate(2012, 6, 30));
    leave(tabs->dtpYear);
    EXPECT_EQ(tabs->dtpYear->Value(), QDate(2010, 3, 31));
    EXPECT_EQ(tabs->cboMonth->currentIndex(), 4);
}
