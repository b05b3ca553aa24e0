#include "OnScreenWindows.h"

#include "platform/DatePicker.h"
#include "reports/frmstkval.h"

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>

// The stock valuation's criteria as a user tabs through them.
namespace {

class StockReportsOnScreen : public OnScreenWindows {
protected:
    // The control holding the focus (a date picker's text stands for the picker).
    static QWidget* focused() {
        QWidget* f = QApplication::focusWidget();
        if (f && qobject_cast<DatePicker*>(f->parentWidget())) return f->parentWidget();
        return f;
    }
};

// With "All" chosen, as the window opens, Tab goes round from Show through
// Close, "All", the tab strip, the depot box and the date; it had stayed
// between "All" and the tab strip.
TEST_F(StockReportsOnScreen, TabGoesRoundTheStockValuation) {
    auto* w = openFromMenu<frmstkval>(QStringLiteral("mnuRptSV"));
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->optAll->isChecked());
    // A click on "All" sends the focus to Show.
    ASSERT_TRUE(XUser::click(w->optAll, QPoint(8, w->optAll->height() / 2)));
    ASSERT_TRUE(XUser::waitFor([&] { return w->cmdShow->hasFocus(); }));
    // Tab from Show, as many times as the window has stops: the walk comes
    // back to Show and has passed every stop the choice leaves open.
    QList<QWidget*> seen;
    QStringList names;
    for (int i = 0; i < 6; ++i) {
        QWidget* before = focused();
        ASSERT_TRUE(XUser::key(QStringLiteral("Tab")));
        XUser::waitFor([&] { return focused() != before; }, 2'000);
        seen << focused();
        names << (focused() ? focused()->objectName() : QStringLiteral("nothing"));
    }
    const QList<QWidget*> round{w->cmdclose, w->optAll, w->SSstkval->tabBar(), w->chkAllDepot, w->DTstk, w->cmdShow};
    EXPECT_EQ(seen, round) << names.join(QStringLiteral(" > ")).toStdString();
}

}  // namespace
