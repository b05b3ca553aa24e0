#include "BooksFixture.h"

#include "accounts/PeriodTabs.h"
#include "core/state/ProgramState.h"
#include "platform/DatePicker.h"

#include <gtest/gtest.h>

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

// The tabs in a window of their own, driven with keys.
class PeriodTabsTest : public BooksFixture {
protected:
    void SetUp() override {
        BooksFixture::SetUp();
        host = new QWidget;
        tabs = new PeriodTabs(host);
        show = new QPushButton(QStringLiteral("Show"), host);
        other = new QLineEdit(host);
        auto* l = new QVBoxLayout(host);
        l->addWidget(tabs);
        l->addWidget(show);
        l->addWidget(other);
        tabs->setShowButton(show);
        tabs->setDefaults(QDate(2009, 4, 1));
        open(host, 39);
    }
    // Focus into a control, then away, as the user leaves it.
    void leave(QWidget* w) {
        w->setFocus();
        pump();
        other->setFocus();
        pump();
    }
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

TEST_F(PeriodTabsTest, PickersAndYearStayInsideThePeriod) {
    tabs->dtpDay->setValue(QDate(2009, 1, 10));
    leave(tabs->dtpDay);
    EXPECT_EQ(tabs->dtpDay->Value(), QDate(2009, 4, 1));
    tabs->dtpDay->setValue(QDate(2010, 5, 10));
    leave(tabs->dtpDay);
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
