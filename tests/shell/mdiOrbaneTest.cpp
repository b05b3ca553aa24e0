#include "core/hooks/WindowRegistry.h"
#include "core/state/ProgramState.h"
#include "shell/mdiOrbane.h"
#include "support/Restore.h"

#include <gtest/gtest.h>

#include <QMdiArea>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QToolBar>

// The other areas reach the main window without linking the shell: through the
// registry, and by name for its toolbar, its Esc timer and its MDI area.
TEST(mdiOrbane, OtherAreasFindItsPartsByName) {
    Restore keep(gEscPressed);
    QPointer<mdiOrbane> w = new mdiOrbane;
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    EXPECT_EQ(WindowRegistry::mainWindow(), w.data());
    EXPECT_EQ(w->windowTitle(), "Corvena 2.3.1008");
    EXPECT_NE(w->findChild<QToolBar*>("tbMenu"), nullptr);
    EXPECT_NE(qobject_cast<QMdiArea*>(w->centralWidget()), nullptr);

    // The Esc timer ends a pending Esc at its tick and stops.
    auto* timer = w->findChild<QTimer*>("tmrTime");
    ASSERT_NE(timer, nullptr);
    gEscPressed = true;
    timer->start();
    EXPECT_TRUE(QTest::qWaitFor([] { return !gEscPressed; }, 2500));
    EXPECT_FALSE(timer->isActive());

    // A closed main window is no longer the one the areas find.
    delete w.data();
    EXPECT_EQ(WindowRegistry::mainWindow(), nullptr);
}
