#include "OnScreenWindows.h"

#include "accounts/frmRptJournal.h"
#include "reports/PeriodTabs.h"
#include "reports/frmRptCompany.h"
#include "reports/frmRptGenSales.h"
#include "reports/frmRptProductProfit.h"
#include "reports/frmRptPurchases.h"
#include "reports/frmRptSales.h"
#include "reports/frmRptSalesManSales.h"
#include "reports/frmRptUserSales.h"

#include <QComboBox>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>

// The report criteria windows whose Enter moves on from every control, as a
// user presses it on a real X server: on the period's tab strip too, Enter
// goes into the tab shown (or, where the strip comes last in the window's tab
// order, round to its first control).
namespace {

class ReportCriteriaOnScreen : public OnScreenWindows {
protected:
    // Enter on the strip with the Monthly tab shown: the month list (or `next`,
    // the strip itself when it names the strip) takes the focus.
    void enterOnTheMonthlyTab(QWidget* w, const char* strip, const char* next = nullptr) {
        auto* tabs = w->findChild<PeriodTabs*>(QString::fromLatin1(strip));
        ASSERT_NE(tabs, nullptr);
        QTabBar* bar = tabs->tabBar();
        ASSERT_TRUE(XUser::click(bar, bar->tabRect(2).center()));
        ASSERT_TRUE(XUser::waitFor([&] { return tabs->currentIndex() == 2; }));
        bar->setFocus();
        ASSERT_TRUE(XUser::waitFor([&] { return QApplication::focusWidget() == bar; }));
        ASSERT_TRUE(XUser::key(QStringLiteral("Return")));
        QWidget* expected = next ? w->findChild<QWidget*>(QString::fromLatin1(next)) : tabs->cboMonth;
        ASSERT_NE(expected, nullptr);
        if (expected == tabs) expected = bar;
        EXPECT_TRUE(XUser::waitFor([&] { return QApplication::focusWidget() == expected; }))
            << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "nothing");
        w->close();
    }
    template <typename W>
    void enterOnTheMonthlyTabOf(const char* command, const char* strip = "stTime", const char* next = nullptr) {
        SCOPED_TRACE(command);
        auto* w = openFromMenu<W>(QString::fromLatin1(command));
        ASSERT_NE(w, nullptr);
        enterOnTheMonthlyTab(w, strip, next);
    }
};

// Each window whose Enter moves on from every control, opened from its menu.
TEST_F(ReportCriteriaOnScreen, EnterOnThePeriodsTabStripGoesIntoTheTabShown) {
    enterOnTheMonthlyTabOf<frmRptSalesManSales>("mnuSalesManWiseSalesReport");
    enterOnTheMonthlyTabOf<frmRptCompany>("mnuCompanyWiseReport");
    // The product profit window's strip is last in its tab order: Enter goes round to All.
    enterOnTheMonthlyTabOf<frmRptProductProfit>("mnuRptProductProfit", "stTime", "optAll");
    enterOnTheMonthlyTabOf<frmRptUserSales>("mnuRptUserSales");
    enterOnTheMonthlyTabOf<frmRptGenSales>("mnuSalesregister");
    enterOnTheMonthlyTabOf<frmRptJournal>("mnuJournal", "stPeriod");
}

// The sales and purchase registers send Shift+Tab after the Tab of Enter on
// their strips: the focus stays on the period's strip.
TEST_F(ReportCriteriaOnScreen, EnterOnARegistersPeriodStripStaysThere) {
    enterOnTheMonthlyTabOf<frmRptSales>("mnuSalesReport1", "stTime", "stTime");
    enterOnTheMonthlyTabOf<frmRptPurchases>("mnuPurReport", "stTime", "stTime");
}

// Shift+Tab from a window's tab strip round its controls: the first option it
// reaches is the one chosen in its group. Qt kept every option of a group the
// focus had not yet been in as a tab stop, so Shift+Tab came into the group at
// its last option ("Single", "Select Product"), which was not the choice.
TEST_F(ReportCriteriaOnScreen, TabEntersAnOptionGroupAtItsChosenOption) {
    const struct {
        const char* item;
        const char* window;
    } cases[] = {{"mnuPDDet", "frmRptDistributors"},
                 {"mnuStockList", "frmStockList"},
                 {"mnuStkAgeing", "frmStockAgeingCrieteria"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        main->showMaximized();
        main->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(main, 10'000));
        QWidget* w = openFromItem(QString::fromLatin1(c.item), QString::fromLatin1(c.window));
        ASSERT_NE(w, nullptr);
        auto* tabs = w->findChild<QTabWidget*>();
        ASSERT_NE(tabs, nullptr);
        ASSERT_TRUE(XUser::waitFor([&] { return QApplication::focusWidget() == tabs->tabBar(); }));
        QRadioButton* reached = nullptr;
        for (int i = 0; i < 14 && !reached; ++i) {
            QWidget* before = QApplication::focusWidget();
            ASSERT_TRUE(XUser::key(QStringLiteral("shift+Tab")));
            XUser::waitFor([&] { return QApplication::focusWidget() != before; }, 2'000);
            reached = qobject_cast<QRadioButton*>(QApplication::focusWidget());
        }
        ASSERT_NE(reached, nullptr);
        EXPECT_TRUE(reached->isChecked()) << reached->objectName().toStdString();
        closeEveryWindow();
    }
}

}  // namespace
