#include "FinalAccountsFixture.h"

#include "accounts/AccountsReports.h"
#include "accounts/frmRptBS.h"
#include "accounts/frmRptPL.h"
#include "accounts/frmRptTB.h"
#include "core/hooks/WindowRegistry.h"

#include <gtest/gtest.h>

#include <QPointer>

class AccountsReportsTest : public FinalAccountsDbTest {};

// The Reports menu's commands find their windows by these names; each is one
// window at a time.
TEST_F(AccountsReportsTest, RegistersTheThreeFinalAccountsWindowsAsSingleInstances) {
    registerAccountsReports();
    const auto check = [](const char* name, auto isRight) {
        QPointer<QWidget> w = WindowRegistry::window(QString::fromLatin1(name));
        ASSERT_TRUE(w) << name;
        EXPECT_TRUE(isRight(w.data())) << name;
        EXPECT_EQ(WindowRegistry::window(QString::fromLatin1(name)), w.data()) << name;
        delete w.data();
        WindowRegistry::unregisterWindow(QString::fromLatin1(name));
    };
    check("frmRptTB", [](QWidget* w) { return qobject_cast<frmRptTB*>(w) != nullptr; });
    check("frmRptPL", [](QWidget* w) { return qobject_cast<frmRptPL*>(w) != nullptr; });
    check("frmRptBS", [](QWidget* w) { return qobject_cast<frmRptBS*>(w) != nullptr; });
}
