#include "OnScreenWindows.h"

#include "reports/PeriodTabs.h"
#include "reports/frmRptCompany.h"
#include "reports/frmRptSalesManSales.h"

#include <QComboBox>
#include <QTabBar>

// The report criteria windows whose Enter moves on from every control, as a
// user presses it on a real X server: on the period's tab strip too, Enter
// goes into the tab shown.
namespace {

class ReportCriteriaOnScreen : public OnScreenWindows {
protected:
    // Enter on the strip with the Monthly tab shown: the month list takes the focus.
    void enterOnTheMonthlyTab(QWidget* w) {
        auto* tabs = w->findChild<PeriodTabs*>(QStringLiteral("stTime"));
        ASSERT_NE(tabs, nullptr);
        QTabBar* strip = tabs->tabBar();
        ASSERT_TRUE(XUser::click(strip, strip->tabRect(2).center()));
        ASSERT_TRUE(XUser::waitFor([&] { return tabs->currentIndex() == 2; }));
        strip->setFocus();
        ASSERT_TRUE(XUser::waitFor([&] { return QApplication::focusWidget() == strip; }));
        ASSERT_TRUE(XUser::key(QStringLiteral("Return")));
        EXPECT_TRUE(XUser::waitFor([&] { return QApplication::focusWidget() == tabs->cboMonth; }))
            << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "nothing");
        w->close();
    }
};

TEST_F(ReportCriteriaOnScreen, EnterOnThePeriodsTabStripGoesIntoTheTabShown) {
    {
        SCOPED_TRACE("salesman-wise sales");
        auto* w = openFromMenu<frmRptSalesManSales>(QStringLiteral("mnuSalesManWiseSalesReport"));
        ASSERT_NE(w, nullptr);
        enterOnTheMonthlyTab(w);
    }
    {
        SCOPED_TRACE("company-wise sales");
        auto* w = openFromMenu<frmRptCompany>(QStringLiteral("mnuCompanyWiseReport"));
        ASSERT_NE(w, nullptr);
        enterOnTheMonthlyTab(w);
    }
}

}  // namespace
