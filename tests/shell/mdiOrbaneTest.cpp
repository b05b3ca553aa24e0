#include "shell/mdiOrbane.h"

#include <gtest/gtest.h>

#include <QMdiArea>
#include <QTest>

TEST(mdiOrbane, IsTheFrameOfChildWindows) {
    mdiOrbane w;
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    EXPECT_EQ(w.objectName(), "mdiOrbane");
    EXPECT_EQ(w.windowTitle(), "Corvena 2.3.1008");
    auto* area = w.findChild<QMdiArea*>();
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(w.centralWidget(), area);
}
