#include "OlderSalesFixture.h"

#include "core/hooks/RightsHook.h"
#include "platform/FlexGrid.h"
#include "purchase/frmPurchaseReturn.h"
#include "sales/frmDeliveryNote.h"
#include "sales/frmSalesEstimation.h"
#include "sales/frmSalesInvoice.h"
#include "sales/frmSalesReturn.h"
#include "stock/InternalVoucherTypes.h"
#include "stock/StockAdjustTypes.h"
#include "stock/frmInternalVoucher.h"
#include "stock/frmMR.h"
#include "stock/frmOS.h"
#include "stock/frmStockAdjust.h"
#include "stock/frmStockTransfer.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <functional>

// Shift+Delete in the code box of the only line of every item grid that
// takes a row out through the shared row removal: one empty line numbered 1
// stays, with the code cell current. Its marker is blank, to be set at the
// line's next check (a save passes over a line that holds nothing), except
// in the delivery note, whose emptied line is marked "x" like every fresh one.
class OnlyRowTakenOutTest : public OlderSalesTest {};

TEST_F(OnlyRowTakenOutTest, TheEmptiedLineIsMarkedAsItsWindowMarksIt) {
    const struct {
        const char* window;
        std::function<QWidget*()> make;
        const char* marker;
    } windows[] = {
        {"frmSalesInvoice", [] { return new frmSalesInvoice; }, ""},
        {"frmSalesEstimation", [] { return new frmSalesEstimation; }, ""},
        {"frmSalesReturn", [] { return new frmSalesReturn; }, ""},
        {"frmPurchaseReturn", [] { return new frmPurchaseReturn; }, ""},
        {"frmDamage", [] { return new frmStockAdjust(stockAdjustType(StockAdjustKind::Damage)); }, ""},
        {"frmExcess", [] { return new frmStockAdjust(stockAdjustType(StockAdjustKind::Excess)); }, ""},
        {"frmShortage", [] { return new frmStockAdjust(stockAdjustType(StockAdjustKind::Shortage)); }, ""},
        {"frmInwardFlow", [] { return new frmInternalVoucher(internalVoucherType(InternalKind::Receipt)); }, ""},
        {"frmOutwardFlow", [] { return new frmInternalVoucher(internalVoucherType(InternalKind::Issue)); }, ""},
        {"frmMR", [] { return new frmMR; }, ""},
        {"frmOS", [] { return new frmOS; }, ""},
        {"frmStockTransfer", [] { return new frmStockTransfer; }, ""},
        {"frmDeliveryNote", [] { return new frmDeliveryNote; }, "x"},
    };
    for (const auto& win : windows) {
        SCOPED_TRACE(win.window);
        delete w;
        w = win.make();
        RightsHook::actUnder(w, 500);
        w->show();
        QApplication::setActiveWindow(w);
        FlexGrid* g = grid();
        ASSERT_TRUE(g);
        ASSERT_EQ(g->Rows(), 2);
        // A line that holds a product, as a finished line does.
        g->setTextMatrix(1, 0, QString());
        g->setTextMatrix(1, 2, QStringLiteral("P2"));
        g->setTextMatrix(1, 3, QStringLiteral("Zinc Syrup"));
        g->setFocus();
        g->setRow(1);
        g->setCol(2);
        QTest::qWait(5);
        auto* code = child<QLineEdit>("TxtCode");
        ASSERT_TRUE(code && code->isVisible());
        QTest::keyClick(code, Qt::Key_Delete, Qt::ShiftModifier);
        EXPECT_EQ(g->Rows(), 2);
        EXPECT_EQ(row(1, {0, 1, 2, 3}), QString::fromLatin1(win.marker) + QStringLiteral("|1||"));
        EXPECT_EQ(g->Row(), 1);
        EXPECT_EQ(g->Col(), 2);
    }
}
