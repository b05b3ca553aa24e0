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
// goes into the tab shown.
namespace {

class ReportCriteriaOnScreen : public OnScreenWindows {
protected:
    // Enter on the strip with the Monthly tab shown: the month list takes the focus.
    void enterOnTheMonthlyTab(QWidget* w, const char* strip) {
        auto* tabs = w->findChild<PeriodTabs*>(QString::fromLatin1(strip));
        ASSERT_NE(tabs, nullptr);
        QTabBar* bar = tabs->tabBar();
        ASSERT_TRUE(XUser::click(bar, bar->tabRect(2).center()));
        ASSERT_TRUE(XUser::waitFor([&] { return tabs->currentIndex() == 2; }));
        bar->setFocus();
        ASSERT_TRUE(XUser::waitFor([&] { return QApplication::focusWidget() == bar; }));
        ASSERT_TRUE(XUser::key(QStringLiteral("Return")));
        EXPECT_TRUE(XUser::waitFor([&] { return QApplication::focusWidget() == tabs->cboMonth; }))
            << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "nothing");
        w->close();
    }
    template <typename W>
    void enterOnTheMonthlyTabOf(const char* command, const char* strip = "stTime") {
        SCOPED_TRACE(command);
        auto* w = openFromMenu<W>(QString::fromLatin1(command));
        ASSERT_NE(w, nullptr);
        enterOnTheMonthlyTab(w, strip);
    }
};

// Each window whose Enter moves on from every control, opened from its menu.
TEST_F(ReportCriteriaOnScreen, EnterOnThePeriodsTabStripGoesIntoTheTabShown) {
    enterOnTheMonthlyTabOf<frmRptSalesManSales>("mnuSalesManWiseSalesReport");
    enterOnTheMonthlyTabOf<frmRptCompany>("mnuCompanyWiseReport");
    enterOnTheMonthlyTabOf<frmRptProductProfit>("mnuRptProductProfit");
    enterOnTheMonthlyTabOf<frmRptUserSales>("mnuRptUserSales");
    enterOnTheMonthlyTabOf<frmRptGenSales>("mnuSalesregister");
    enterOnTheMonthlyTabOf<frmRptJournal>("mnuJournal", "stPeriod");
}

}  // namespace
