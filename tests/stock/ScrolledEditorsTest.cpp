#include "StockFixture.h"

#include "core/controls/NumericText.h"
#include "core/controls/SuperTextbox.h"
#include "core/hooks/LookupList.h"
#include "core/hooks/RightsHook.h"
#include "core/hooks/WindowRegistry.h"
#include "core/state/CompanySettings.h"
#include "core/state/ProgramState.h"
#include "platform/BCombo.h"
#include "platform/FlexGrid.h"
#include "platform/MsgBox.h"
#include "stock/StockWindows.h"
#include "support/Restore.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QTabWidget>
#include <QTest>
#include <QScrollBar>

namespace {

QWidget* focused() { return QApplication::focusWidget(); }

// A page down on the grid's vertical scroll bar, as a click below its slider.
void pageDown(FlexGrid* grid) { grid->verticalScrollBar()->triggerAction(QAbstractSlider::SliderPageStepAdd); }

}  // namespace

class ScrolledEditorsTest : public StockDbTest {
protected:
    void SetUp() override {
        StockDbTest::SetUp();
        resetInternalVouchers(conn());
        LoadCompanySettings(conn());
        gBlnManufacturer = false;
        gBlnMultiCurrency = false;
        gPeriodFrom = QDate::currentDate().addYears(-1);
        gPeriodTo = QDate::currentDate().addYears(1);
        gDecimalPlaces = 3;
        registerStockWindows();
        registerLookupLists({}, [this] { return ledgers = new PickingLedgerList(conn()); });
        ASSERT_NE(gLedgerCache(), nullptr);
        previous_ = MsgBox::setHandler([this](const MsgBox::Request& r) {
            boxes << r.text;
            return int(MsgBox::Yes);
        });
    }
    void TearDown() override {
        MsgBox::setHandler(previous_);
        delete w;
        registerLookupLists({}, {});
        StockDbTest::TearDown();
    }
    void open(const char* name) {
        w = WindowRegistry::window(QString::fromLatin1(name));
        ASSERT_TRUE(w);
        RightsHook::actUnder(w, 500);
        w->show();
        QApplication::setActiveWindow(w);
    }
    template <typename T = QWidget>
    T* child(const char* name) const {
        return w->findChild<T*>(QString::fromLatin1(name));
    }
    void typeInto(QLineEdit* box, const QString& text) {
        box->selectAll();
        QTest::keyClicks(box, text);
        QTest::keyClick(box, Qt::Key_Return);
    }

    QStringList boxes;
    QPointer<QWidget> w;
    PickingLedgerList* ledgers = nullptr;
    MsgBox::Handler previous_;
    Restore<bool, bool, QDate, QDate> keep{gBlnManufacturer, gBlnMultiCurrency, gPeriodFrom, gPeriodTo};
};

// Scrolling the item grid puts the open quantity editor away and writes
// nothing back; leaving its cell afterwards takes what the editor held.
TEST_F(ScrolledEditorsTest, AQuantityScrolledAwayIsTakenOnLeaving) {
    const struct {
        const char* window;
        const char* batchList;
        const char* amount;  // 7 packs at the batch's rate
    } cases[] = {
        {"frmMR", "cboBatch", "70.000"},
        {"frmOutwardFlow", "bcBatch", "87.500"},
        {"frmInwardFlow", "bcBatch", "70.000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.window);
        open(c.window);
        auto* grid = child<FlexGrid>("flxProduct");
        grid->setFocus();
        grid->setCol(2);
        typeInto(child<QLineEdit>("TxtCode"), QStringLiteral("P1"));
        auto* batches = child<BCombo>(c.batchList);
        ASSERT_TRUE(batches->isVisible());
        typeInto(batches->lineEdit(), QStringLiteral("B1"));
        auto* qty = child<SuperTextbox>("TxtQty")->findChild<QLineEdit*>();
        ASSERT_TRUE(qty->isVisible());
        typeInto(qty, QStringLiteral("1"));
        // Rows enough to scroll: Shift+Enter appends one after another.
        for (int i = 0; i < 30; ++i) QTest::keyClick(focused(), Qt::Key_Return, Qt::ShiftModifier);
        ASSERT_GT(grid->Rows(), 30);
        grid->setRow(1);
        grid->setCol(8);
        ASSERT_TRUE(qty->isVisible());
        qty->selectAll();
        QTest::keyClicks(qty, QStringLiteral("7"));
        const int top = grid->TopRow();
        pageDown(grid);
        ASSERT_GT(grid->TopRow(), top);
        EXPECT_FALSE(qty->isVisible());
        EXPECT_EQ(grid->TextMatrix(1, 8), QStringLiteral("1.000")) << "scrolling writes nothing back";
        ASSERT_EQ(focused(), grid);
        QTest::keyClick(grid, Qt::Key_Down);
        ASSERT_EQ(grid->Row(), 2);
        EXPECT_EQ(grid->TextMatrix(1, 8), QStringLiteral("7.000"));
        EXPECT_EQ(grid->TextMatrix(1, 10), QString::fromLatin1(c.amount));
        EXPECT_EQ(boxes, QStringList{});
        delete w;
    }
}

// The same in the internal vouchers' adjustments grid: an amount typed and
// scrolled away is taken when its cell is left.
TEST_F(ScrolledEditorsTest, AnAdjustmentAmountScrolledAwayIsTakenOnLeaving) {
    for (const char* window : {"frmOutwardFlow", "frmInwardFlow"}) {
        SCOPED_TRACE(window);
        open(window);
        child<QTabWidget>("stSales")->setCurrentIndex(1);
        auto* grid = child<FlexGrid>("flxadjust");
        grid->setFocus();
        grid->setCol(2);
        ASSERT_TRUE(child<QComboBox>("cboaddless")->isVisible());
        for (int i = 0; i < 30; ++i) QTest::keyClick(focused(), Qt::Key_Return, Qt::ShiftModifier);
        ASSERT_GT(grid->Rows(), 30);
        grid->setRow(1);
        grid->setCol(4);
        auto* amount = child<NumericText>("txtAmt");
        ASSERT_TRUE(amount->isVisible());
        auto* typed = qobject_cast<QLineEdit*>(focused());
        ASSERT_TRUE(typed && amount->isAncestorOf(typed));
        typed->selectAll();
        QTest::keyClicks(typed, QStringLiteral("9"));
        const int top = grid->TopRow();
        pageDown(grid);
        ASSERT_GT(grid->TopRow(), top);
        EXPECT_FALSE(amount->isVisible());
        EXPECT_EQ(grid->TextMatrix(1, 4), QString()) << "scrolling writes nothing back";
        ASSERT_EQ(focused(), grid);
        QTest::keyClick(grid, Qt::Key_Down);
        ASSERT_EQ(grid->Row(), 2);
        EXPECT_EQ(grid->TextMatrix(1, 4), QStringLiteral("9.000"));
        EXPECT_EQ(boxes, QStringList{});
        delete w;
    }
}
