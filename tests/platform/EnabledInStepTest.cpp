#include "platform/EnabledInStep.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

#include <functional>
#include <memory>
#include <utility>

namespace {

// Runs `step` when the watched widget loses the focus, once.
class OnFocusOut : public QObject {
public:
    explicit OnFocusOut(QWidget* watched, std::function<void()> step) : step_(std::move(step)) {
        watched->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::FocusOut && step_) std::exchange(step_, {})();
        return false;
    }

private:
    std::function<void()> step_;
};

// A control is hidden as a cell editor is: disabled, hidden, enabled again.
void hideAsAnEditor(QWidget* control) {
    control->setEnabled(false);
    control->hide();
    control->setEnabled(true);
}

// A control made of an edit box and a button (disabled on its own), hidden
// as a cell editor is, plainly or again by its own lost-focus step while the
// disabling hands the focus on (before Qt disables its parts); shown again it
// is whole: its box is enabled, and its button stays disabled, as it was on
// its own, also when its window is disabled and enabled again.
TEST(EnabledInStep, AControlShownAgainIsWholeAndAPartDisabledOnItsOwnStaysSo) {
    keepEnabledInStep();
    for (const bool reentered : {false, true}) {
        SCOPED_TRACE(reentered ? "hidden again by its own lost-focus step" : "hidden plainly");
        auto window = std::make_unique<QWidget>();
        window->resize(300, 100);
        auto* control = new QWidget(window.get());
        control->setFocusPolicy(Qt::StrongFocus);
        control->setGeometry(10, 10, 200, 30);
        auto* box = new QLineEdit(control);
        box->setGeometry(0, 0, 150, 30);
        auto* button = new QPushButton(QStringLiteral("..."), control);
        button->setGeometry(150, 0, 50, 30);
        button->setEnabled(false);
        auto* other = new QLineEdit(window.get());
        other->setGeometry(10, 50, 200, 30);
        window->show();
        QApplication::setActiveWindow(window.get());
        control->setFocus();
        ASSERT_TRUE(control->hasFocus());
        std::unique_ptr<OnFocusOut> step;
        if (reentered) step = std::make_unique<OnFocusOut>(control, [control] { hideAsAnEditor(control); });

        hideAsAnEditor(control);
        control->show();
        box->setFocus();
        EXPECT_TRUE(control->isEnabled());
        EXPECT_TRUE(box->isEnabled());
        EXPECT_FALSE(button->isEnabled());
        EXPECT_TRUE(button->testAttribute(Qt::WA_ForceDisabled)) << "still disabled on its own";

        // Enabled again with its window, the button disabled on its own stays so.
        window->setEnabled(false);
        window->setEnabled(true);
        EXPECT_TRUE(box->isEnabled());
        EXPECT_FALSE(button->isEnabled());
        button->setEnabled(true);
        EXPECT_TRUE(button->isEnabled());
    }
}

}  // namespace
