#include "support/SettledWindows.h"

#include "platform/KeyCodes.h"
#include "platform/SendKeys.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace {

// A shown, active window of two boxes with the focus in the first.
QWidget* twoBoxes(QLineEdit*& first) {
    auto* w = new QWidget;
    auto* layout = new QVBoxLayout(w);
    first = new QLineEdit(w);
    layout->addWidget(first);
    layout->addWidget(new QLineEdit(w));
    w->show();
    QApplication::setActiveWindow(w);
    first->setFocus();
    return w;
}

}  // namespace

// A window that handed on a Tab (Enter moving on) and was closed before the
// key arrived: once settled, the window is gone and the Tab with it, so the
// next window's focus stays where it opened. Left queued, the Tab moved the
// focus in whatever window a later test opened.
TEST(SettledWindowsTest, KeyHandedOnByAClosedWindowNeverReachesTheNext) {
    QLineEdit* first = nullptr;
    QPointer<QWidget> left = twoBoxes(first);
    QPointer<QWidget> hidden = new QWidget;  // never shown: not a window a test left open
    SendKeys::postKey(KeyCodes::vbKeyTab);
    settleWindows();
    EXPECT_TRUE(left.isNull()) << "a window left standing is deleted";
    ASSERT_FALSE(hidden.isNull());
    delete hidden.data();

    std::unique_ptr<QWidget> next(twoBoxes(first));
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), first);
}
