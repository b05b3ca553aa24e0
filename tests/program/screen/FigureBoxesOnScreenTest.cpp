#include "OnScreenWindows.h"

#include "sales/frmCounterSales.h"
#include "sales/frmnewsales.h"

#include "core/state/ProgramState.h"
#include "support/Restore.h"

#include <QComboBox>
#include <QLineEdit>

// Figure boxes entered with the mouse on a real X server, typed into through
// xdotool as a clerk types: the figure a click or a double click enters is
// selected whole, so what is typed replaces it. Each wait is bounded.
namespace {

class FigureBoxesOnScreen : public OnScreenWindows {};

// The sales window's Add. Discount (0.00) clicked and 10 typed reads 10, never 100.00.
TEST_F(FigureBoxesOnScreen, AClickIntoTheAdditionalDiscountSelectsItsFigure) {
    frmnewsales* w = openFromMenu<frmnewsales>(QStringLiteral("mnuSalesInvoice"));
    ASSERT_NE(w, nullptr);
    auto* box = w->findChild<QLineEdit*>(QStringLiteral("txtAddDis"));
    ASSERT_TRUE(box && box->isVisible() && box->isEnabled());
    ASSERT_EQ(box->text(), QStringLiteral("0.00"));
    ASSERT_TRUE(XUser::click(box, QPoint(3, box->height() / 2)));
    ASSERT_TRUE(XUser::waitFor([&] { return box->hasFocus(); })) << "the box has the focus";
    ASSERT_TRUE(XUser::type(QStringLiteral("10")));
    ASSERT_TRUE(XUser::waitFor([&] { return box->text() == QLatin1String("10"); })) << box->text().toStdString();
    // Emptied again, so the window closes without a discount on an empty bill to refuse.
    ASSERT_TRUE(XUser::keys({QStringLiteral("BackSpace"), QStringLiteral("BackSpace")}));
    ASSERT_TRUE(XUser::waitFor([&] { return box->text().isEmpty(); }));
}

// The counter's Disc cell entered and 2.50 typed, its box double-clicked and
// 4.75 typed reads 4.75, never 2.475 (a double click selecting "50" of "2.50").
TEST_F(FigureBoxesOnScreen, ADoubleClickOnTheCountersDiscountSelectsItsFigure) {
    frmCounterSales* w = openFromMenu<frmCounterSales>(QStringLiteral("MnuCounterSales"));
    ASSERT_NE(w, nullptr);
    auto* g = w->findChild<FlexGrid*>(QStringLiteral("flxProduct"));
    auto* disc = w->findChild<QLineEdit*>(QStringLiteral("txtDisc"));
    ASSERT_TRUE(g && disc);
    g->setLeftCol(frmCounterSales::kAmount);  // the Disc column in view, as the clerk scrolls to it
    ASSERT_TRUE(XUser::click(g->viewport(), cellMiddle(g, 1, frmCounterSales::kDisc)));
    ASSERT_TRUE(XUser::waitFor([&] { return disc->isVisible() && disc->hasFocus(); })) << "the cell's box is open";
    ASSERT_TRUE(XUser::type(QStringLiteral("2.50")));
    ASSERT_TRUE(XUser::waitFor([&] { return disc->text() == QLatin1String("2.50"); })) << disc->text().toStdString();
    // The double click at the figure's end, where "50" is one word of it.
    ASSERT_TRUE(XUser::xdo(XUser::moveTo(disc->mapToGlobal(QPoint(disc->width() - 4, disc->height() / 2)))));
    ASSERT_TRUE(XUser::xdo({QStringLiteral("click"), QStringLiteral("--repeat"), QStringLiteral("2"),
                            QStringLiteral("--delay"), QStringLiteral("60"), QStringLiteral("1")}));
    ASSERT_TRUE(XUser::waitFor([&] { return disc->selectedText() == disc->text() && !disc->text().isEmpty(); }))
        << disc->selectedText().toStdString() << " of " << disc->text().toStdString();
    ASSERT_TRUE(XUser::type(QStringLiteral("4.75")));
    ASSERT_TRUE(XUser::waitFor([&] { return disc->text() == QLatin1String("4.75"); })) << disc->text().toStdString();
}

// The sales window's rate box, left open on its cell holding no rate while
// the focus went to Add. Discount, clicked straight into again and again:
// each click selects its figure whole, and 4.75 typed reads 4.75. (The box
// takes the focus through its list, which handed the focus on past the
// figure's click handling: only the first click after the box opened
// selected, a later one put the caret where it pressed.)
TEST_F(FigureBoxesOnScreen, EachClickIntoTheOpenRateBoxSelectsItsFigure) {
    Restore<bool> keepRateEdit(gRateEdit);
    gRateEdit = true;  // the rate cell takes a typed rate
    frmnewsales* w = openFromMenu<frmnewsales>(QStringLiteral("mnuSalesInvoice"));
    ASSERT_NE(w, nullptr);
    auto* g = w->findChild<FlexGrid*>(QStringLiteral("flxProd"));
    auto* rate = w->findChild<QComboBox*>(QStringLiteral("cborate"));
    auto* add = w->findChild<QLineEdit*>(QStringLiteral("txtAddDis"));
    ASSERT_TRUE(g && rate && rate->lineEdit() && add);
    g->setTextMatrix(1, frmnewsales::colRate, QStringLiteral("0.00"));
    ASSERT_TRUE(XUser::click(g->viewport(), cellMiddle(g, 1, frmnewsales::colRate)));
    ASSERT_TRUE(XUser::waitFor([&] { return rate->isVisible() && rate->hasFocus(); })) << "the rate box opens";
    QLineEdit* box = rate->lineEdit();
    for (int click = 0; click < 3; ++click) {
        SCOPED_TRACE(click);
        ASSERT_TRUE(XUser::click(add, QPoint(3, add->height() / 2)));
        ASSERT_TRUE(XUser::waitFor([&] { return add->hasFocus(); })) << "the focus in Add. Discount";
        ASSERT_TRUE(rate->isVisible()) << "the box holding no rate stays open on its cell";
        ASSERT_TRUE(XUser::click(box, QPoint(click == 1 ? box->width() / 2 : 3, box->height() / 2)));
        ASSERT_TRUE(XUser::waitFor([&] { return rate->hasFocus(); })) << "the click enters the box";
        EXPECT_TRUE(XUser::waitFor([&] { return box->selectedText() == QLatin1String("0.00"); }, 2000))
            << "selected: '" << box->selectedText().toStdString() << "'";
    }
    ASSERT_TRUE(XUser::type(QStringLiteral("4.75")));
    EXPECT_TRUE(XUser::waitFor([&] { return rate->currentText() == QLatin1String("4.75"); }))
        << rate->currentText().toStdString();
}

}  // namespace
