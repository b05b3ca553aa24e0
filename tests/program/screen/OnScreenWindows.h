#pragma once

#include "../ProgramFixture.h"

#include "platform/FlexGrid.h"
#include "platform/Twips.h"
#include "support/XUser.h"

#include <QApplication>
#include <QPoint>
#include <QTest>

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

    // The middle of a cell of a grid, in its viewport; the current cell stays.
    static QPoint cellMiddle(FlexGrid* g, int row, int col) {
        int x = 0, y = 0;
        for (int c = 0; c < col; ++c) x += Twips::toPixels(g->ColWidth(c));
        for (int r = 0; r < row; ++r) y += Twips::toPixels(g->RowHeight(r));
        return {x + Twips::toPixels(g->ColWidth(col)) / 2, y + Twips::toPixels(g->RowHeight(row)) / 2};
    }
};
