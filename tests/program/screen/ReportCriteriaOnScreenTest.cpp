#include "OnScreenWindows.h"

#include "accounts/frmRptJournal.h"
#include "reports/PeriodTabs.h"
#include "reports/frmRptCompany.h"
#include "reports/frmRptGenSales.h"
#include "reports/frmRptProductProfit.h"
#include "reports/frmRptSalesManSales.h"
#include "reports/frmRptUserSales.h"

#include <QComboBox>
#include <QTabBar>

// The report criteria windows whose Enter moves on from every control, as a
// user presses it on a real X server: on the period's tab strip too, Enter
// goes into the tab shown (or, where the strip comes last in the window's tab
// order, round to its first control).
namespace {

class ReportCriteriaOnScreen : public OnScreenWindows {
protected:
    // Enter on the strip with the Monthly tab shown: the month list (or `next`) takes the focus.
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

}  // namespace
