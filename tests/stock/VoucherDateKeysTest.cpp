// The voucher date of the stock windows: Enter on it moves the focus on at the
// first press.
#include "StockFixture.h"

#include "core/hooks/RightsHook.h"
#include "core/hooks/WindowRegistry.h"
#include "core/state/CompanySettings.h"
#include "core/state/ProgramState.h"
#include "platform/DatePicker.h"
#include "platform/MsgBox.h"
#include "stock/InternalVoucherTypes.h"
#include "stock/StockWindows.h"
#include "support/Restore.h"
#include "support/SettledWindows.h"

#include <QApplication>
#include <QPointer>
#include <QTest>

namespace {

class VoucherDateKeysTest : public StockDbTest {
protected:
    void SetUp() override {
        StockDbTest::SetUp();
        LoadCompanySettings(conn());
        gPeriodFrom = QDate::currentDate().addYears(-1);
        gPeriodTo = QDate::currentDate().addYears(1);
        gDefaultDepot = 1;
        MsgBox::setHandler([](const MsgBox::Request&) { return MsgBox::Yes; });
        registerStockWindows();
    }
    void TearDown() override {
        settleWindows();
        MsgBox::setHandler({});
        StockDbTest::TearDown();
    }
    Restore<QDate, QDate, qint16> keep{gPeriodFrom, gPeriodTo, gDefaultDepot};
};

TEST_F(VoucherDateKeysTest, EnterOnTheDateMovesOnAtTheFirstPress) {
    const QString windows[] = {QStringLiteral("frmOS"), QStringLiteral("frmMR"), QStringLiteral("frmStockTransfer"),
                               internalVoucherType(InternalKind::Issue).windowName,
                               internalVoucherType(InternalKind::Receipt).windowName};
    for (const QString& name : windows) {
        SCOPED_TRACE(name.toStdString());
        QPointer<QWidget> w = WindowRegistry::window(name);
        ASSERT_TRUE(w);
        RightsHook::actUnder(w, 500);  // a menu every login holds
        w->show();
        QApplication::setActiveWindow(w);
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
        QTest::qWait(0);
        auto* date = w->findChild<DatePicker*>(QStringLiteral("dtpDate"));
        ASSERT_TRUE(date && date->isEnabled());
        date->setFocus();
        ASSERT_TRUE(date->hasFocus());
        QTest::keyClick(date, Qt::Key_Return);
        QTest::qWait(10);
        EXPECT_FALSE(date->hasFocus());
        EXPECT_TRUE(w->isAncestorOf(QApplication::focusWidget()));
        delete w.data();
        settleWindows();
    }
}

}  // namespace
