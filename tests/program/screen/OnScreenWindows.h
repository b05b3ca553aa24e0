#pragma once

#include "../ProgramFixture.h"

#include "platform/FlexGrid.h"
#include "platform/Twips.h"
#include "support/ScrolledGrid.h"
#include "support/XUser.h"

#include <QApplication>
#include <QLabel>
#include <QList>
#include <QPoint>
#include <QRect>
#include <QTest>
#include <QTimer>

#include <functional>

// Acts for the user while the program holds a window modally (a look-up a
// click opened): the code that sent the click waits under the modal window's
// loop, so that loop runs the user's steps. Each time `shown` turns true the
// next step runs; a showing after the last step is sent away with Esc. The
// showings are counted. A window still shown two seconds after its step (a
// key the X server took while the window was not yet active, on a loaded
// machine) is sent Esc again, a few times at most, so the code waiting under
// it comes back and its bounded wait can fail the case in place of a hang.
class WhileModal {
public:
    WhileModal(std::function<bool()> shown, QList<std::function<void()>> steps)
        : shown_(std::move(shown)), steps_(std::move(steps)) {
        timer_.setInterval(20);
        QObject::connect(&timer_, &QTimer::timeout, [this] { tick(); });
        timer_.start();
    }
    int showings() const { return showings_; }

private:
    void tick() {
        const bool now = shown_();
        if (now && was_) {
            // 20 ms a tick: two seconds, then Esc again, five times at most.
            if (++stillShown_ % 100 == 0 && stillShown_ <= 500) XUser::key(QStringLiteral("Escape"));
            return;
        }
        stillShown_ = 0;
        if (!now || was_) {
            was_ = now;
            return;
        }
        timer_.stop();
        if (showings_ < steps_.size()) steps_.at(showings_)();
        else XUser::key(QStringLiteral("Escape"));
        ++showings_;
        was_ = shown_();
        timer_.start();
    }

    std::function<bool()> shown_;
    QList<std::function<void()>> steps_;
    QTimer timer_;
    bool was_ = false;
    int showings_ = 0;
    int stillShown_ = 0;  // ticks the window has stayed shown since its step
};

// The program's main window on a real X server (tests/run-on-x-server.sh),
// shown maximised and active, its windows opened from the menu as a user
// opens them. A case skips where there is no X server or no xdotool.
class OnScreenWindows : public ProgramWindows {
protected:
    void SetUp() override {
        if (const QString why = XUser::missing(); !why.isEmpty()) GTEST_SKIP() << why.toStdString();
        ProgramWindows::SetUp();
    }

    // The window of type W that the menu command opens, once it shows; null
    // when none shows within the wait.
    template <typename W>
    W* openFromMenu(const QString& command) {
        main->showMaximized();
        main->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(main, 10'000));
        choose(command);
        W* w = nullptr;
        XUser::waitFor([&] {
            for (QWidget* x : QApplication::allWidgets())
                if (auto* s = qobject_cast<W*>(x); s && s->isVisible()) w = s;
            return w != nullptr;
        });
        return w;
    }

    // The widget's place on the screen.
    static QRect onScreen(const QWidget* w) { return {w->mapToGlobal(QPoint(0, 0)), w->size()}; }

    // Every window of the program's own on screen that shows the text (a tip, a note).
    static QList<QWidget*> windowsShowing(const QString& text) {
        QList<QWidget*> out;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* label = qobject_cast<QLabel*>(w); label && label->isVisible() && label->text() == text) out << w;
        return out;
    }
};
