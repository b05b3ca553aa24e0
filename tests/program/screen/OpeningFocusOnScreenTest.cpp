#include "OnScreenWindows.h"

#include <QAbstractButton>
#include <QLineEdit>

// Windows opened from their menu items on a real X server: a control of the
// window holds the focus, so the keys typed next reach it, and where the
// window names the control it opens on, that one. The budget master of a
// company with no budget yet and the employee report came up with their first
// controls disabled, and Qt had handed the focus to one of those: the keys
// reached nothing until a click. The stock valuation window came up on its
// tab strip, which it moves to second place in its tab order.
namespace {

class OpeningFocusOnScreen : public OnScreenWindows {};

TEST_F(OpeningFocusOnScreen, AWindowOpenedFromItsMenuTakesTheKeys) {
    const struct {
        const char* item;
        const char* window;
        const char* first;  // the control the window opens on, when it names one
    } cases[] = {{"mnuBudget", "frmBudget", nullptr},
                 {"mnuEmployee", "frmRptEmployee", nullptr},
                 {"mnuRptSV", "frmstkval", "optAll"},
                 // The tax and discount reports: the discount reports on their
                 // period, the others on Summary (which chooses it).
                 {"mnuDiscAllowed", "frmRptTaxDateEntry", "dtpFrom"},
                 {"mnuDiscreceived", "frmRptTaxDateEntry", "dtpFrom"},
                 {"mnuSTReport", "frmRptTaxDateEntry", "optSum"},
                 {"mnuVATReport", "frmRptTaxDateEntry", "optSum"},
                 {"mnuPurchaseSaleTax", "frmRptTaxDateEntry", "optSum"},
                 {"mnuPurchaseVAT", "frmRptTaxDateEntry", "optSum"},
                 {"mnuSalesVATReport", "frmRptTaxDateEntry", "optSum"},
                 {"mnuPurchaseCESS", "frmRptTaxDateEntry", "optSum"},
                 {"mnuSalesCESSReport", "frmRptTaxDateEntry", "optSum"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        main->showMaximized();
        main->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(main, 10'000));
        QWidget* w = openFromItem(QString::fromLatin1(c.item), QString::fromLatin1(c.window));
        ASSERT_NE(w, nullptr);
        const auto inside = [&] {
            QWidget* f = QApplication::focusWidget();
            return f && f != w && w->isAncestorOf(f) && f->isEnabled() && f->isVisible();
        };
        EXPECT_TRUE(XUser::waitFor(inside, 3'000))
            << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "nothing");
        if (c.first) {
            QWidget* first = w->findChild<QWidget*>(QString::fromLatin1(c.first));
            ASSERT_NE(first, nullptr);
            // A date picker holds the focus in its text.
            const auto onFirst = [&] {
                QWidget* f = QApplication::focusWidget();
                return f && (f == first || first->isAncestorOf(f));
            };
            EXPECT_TRUE(XUser::waitFor(onFirst, 3'000))
                << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "nothing");
            if (auto* option = qobject_cast<QAbstractButton*>(first); option && option->isCheckable()) {
                EXPECT_TRUE(option->isChecked());
            }
        }
        closeEveryWindow();
    }
}

// The purchase window's Clear button clicked: the focus goes to the voucher
// number with its text selected, so the number typed next replaces it (it
// had stayed on the button, and the keys typed went nowhere).
TEST_F(OpeningFocusOnScreen, ThePurchaseClearLeavesTheKeysToTheNumber) {
    main->showMaximized();
    main->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(main, 10'000));
    QWidget* w = openFromItem(QStringLiteral("mnuPurchaseInvoice"), QStringLiteral("frmNewPurchaseInvoice"));
    ASSERT_NE(w, nullptr);
    auto* clear = w->findChild<QWidget*>(QStringLiteral("CmdClear"));
    auto* number = w->findChild<QLineEdit*>(QStringLiteral("TxtVNo"));
    ASSERT_TRUE(clear && number);
    ASSERT_TRUE(XUser::click(clear, clear->rect().center()));
    EXPECT_TRUE(XUser::waitFor([&] { return QApplication::focusWidget() == number; }, 3'000))
        << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "nothing");
    ASSERT_TRUE(XUser::type(QStringLiteral("9")));
    EXPECT_TRUE(XUser::waitFor([&] { return number->text() == QStringLiteral("9"); }, 3'000)) << number->text().toStdString();
    closeEveryWindow();
}

}  // namespace
