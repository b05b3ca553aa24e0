#include "StockFixture.h"

#include "core/controls/NumericText.h"
#include "core/controls/SuperTextbox.h"
#include "core/hooks/LookupList.h"
#include "core/hooks/RightsHook.h"
#include "core/hooks/WindowRegistry.h"
#include "core/state/CompanySettings.h"
#include "core/state/ProgramState.h"
#include "platform/Clock.h"
#include "platform/BCombo.h"
#include "platform/DatePicker.h"
#include "platform/FlexGrid.h"
#include "platform/MsgBox.h"
#include "stock/StockWindows.h"
#include "support/Restore.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

class StockWindowsSideBySideTest : public StockDbTest {
protected:
    void SetUp() override {
        StockDbTest::SetUp();
        resetInternalVouchers(conn());
        LoadCompanySettings(conn());
        gBlnEditLock = false;
        gPeriodFrom = QDate::currentDate().addYears(-1);
        gPeriodTo = QDate::currentDate().addYears(1);
        registerStockWindows();
    }
    Restore<bool, bool, QDate, QDate> keep{gBlnEditLock, gBlnManufacturer, gPeriodFrom, gPeriodTo};

    // A stock window shown and active, acting under menu 500, every box it
    // shows answered Yes and noted; closed, and the boxes' handler given back, when it goes.
    struct ShownWindow {
        QPointer<QWidget> w;
        QStringList boxes;
        MsgBox::Handler previous;
        explicit ShownWindow(const char* name) {
            previous = MsgBox::setHandler([this](const MsgBox::Request& r) {
                boxes << r.text;
                return int(MsgBox::Yes);
            });
            w = WindowRegistry::window(QString::fromLatin1(name));
            if (!w) return;
            RightsHook::actUnder(w, 500);
            w->show();
            QApplication::setActiveWindow(w);
        }
        ~ShownWindow() {
            delete w.data();
            MsgBox::setHandler(previous);
        }
        ShownWindow(const ShownWindow&) = delete;
        ShownWindow& operator=(const ShownWindow&) = delete;
    };
};

// An arrow in the number box that recalls a voucher leaves the focus where the
// window's next arrow steps on from: in the number box of the material receipt
// and the internal receipt, on Edit in the internal issue.
TEST_F(StockWindowsSideBySideTest, WhereTheFocusStandsAfterAnArrowRecalls) {
    const struct {
        const char* window;
        const char* type;
        const char* focus;       // after Down onto voucher 2
        const char* afterNext;   // the number after a second Down
    } cases[] = {
        {"frmMR", "MR", "txtBillNo", "1"},
        {"frmInwardFlow", "IR", "txtBillNo", "1"},
        {"frmOutwardFlow", "II", "cmdedit", "2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.window);
        const QString type = QString::fromLatin1(c.type);
        conn().execute(QStringLiteral("INSERT INTO TransactionMaster (Code, TransType, VNo, TransDate, dcode) VALUES "
                                      "(801, ?, 1, CURDATE(), 1), (802, ?, 2, CURDATE(), 1)"),
                       {type, type});
        conn().execute(QStringLiteral("UPDATE ParamList SET ParamValue = '2' WHERE ParamName = ?"), {type});
        OnExit drop([this, type] {
            conn().execute(QStringLiteral("DELETE FROM TransactionMaster WHERE Code IN (801, 802)"));
            conn().execute(QStringLiteral("UPDATE ParamList SET ParamValue = '0' WHERE ParamName = ?"), {type});
        });
        QStringList boxes;
        const MsgBox::Handler previous = MsgBox::setHandler([&](const MsgBox::Request& r) {
            boxes << r.text;
            return int(MsgBox::Yes);
        });
        OnExit restoreBoxes([previous] { MsgBox::setHandler(previous); });
        QPointer<QWidget> w = WindowRegistry::window(QString::fromLatin1(c.window));
        ASSERT_TRUE(w);
        OnExit closeWindow([w] { delete w.data(); });
        RightsHook::actUnder(w, 500);
        w->show();
        QApplication::setActiveWindow(w);
        auto* number = w->findChild<NumericText*>(QStringLiteral("txtBillNo"));
        ASSERT_EQ(number->Text(), QStringLiteral("3"));
        number->findChild<QLineEdit*>()->setFocus();

        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        ASSERT_EQ(number->Text(), QStringLiteral("2"));
        QWidget* focus = QApplication::focusWidget();
        ASSERT_TRUE(focus);
        const QString focusName =
            number->isAncestorOf(focus) ? QStringLiteral("txtBillNo") : focus->objectName();
        EXPECT_EQ(focusName, QString::fromLatin1(c.focus));
        QTest::keyClick(focus, Qt::Key_Down);
        EXPECT_EQ(number->Text(), QString::fromLatin1(c.afterNext));
        EXPECT_EQ(boxes, QStringList{});
    }
}

// The first Esc presses Clear only while the button is there to press: with
// Clear hidden (the user's rights) it clears nothing, in every stock window.
TEST_F(StockWindowsSideBySideTest, EscapeClearsOnlyThroughAShownClearButton) {
    for (const char* window : {"frmMR", "frmOutwardFlow", "frmInwardFlow", "frmStockTransfer", "frmDamage", "frmExcess",
                               "frmShortage", "frmOS"}) {
        SCOPED_TRACE(window);
        ShownWindow shown(window);
        ASSERT_TRUE(shown.w);
        QWidget* w = shown.w;
        QStringList& boxes = shown.boxes;
        auto* remarks = w->findChild<QLineEdit*>(QStringLiteral("txtRmk"));
        remarks->setFocus();
        QTest::keyClicks(remarks, QStringLiteral("kept"));
        w->findChild<QPushButton*>(QStringLiteral("CmdClear"))->setVisible(false);
        Clock::HeldMoment clock;
        QTest::keyClick(remarks, Qt::Key_Escape);
        EXPECT_EQ(remarks->text(), QStringLiteral("kept"));
        EXPECT_EQ(boxes, QStringList{});
        EXPECT_TRUE(w->isVisible());
        clock.pass(2000);
        w->findChild<QPushButton*>(QStringLiteral("CmdClear"))->setVisible(true);
        QTest::keyClick(remarks, Qt::Key_Escape);
        EXPECT_EQ(remarks->text(), QString()) << "a shown Clear clears";
    }
}

// A new voucher's date when today lies past the financial period: the period's
// last day in the material receipt and the internal issue; today in the
// internal receipt, whose picker reaches it.
TEST_F(StockWindowsSideBySideTest, ANewVouchersDatePastThePeriod) {
    const QDate today = QDate::currentDate();
    gPeriodFrom = today.addYears(-1);
    gPeriodTo = today.addDays(-1);
    const struct {
        const char* window;
        QDate date;
    } cases[] = {{"frmMR", today.addDays(-1)}, {"frmOutwardFlow", today.addDays(-1)}, {"frmInwardFlow", today}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.window);
        QPointer<QWidget> w = WindowRegistry::window(QString::fromLatin1(c.window));
        ASSERT_TRUE(w);
        OnExit closeWindow([w] { delete w.data(); });
        RightsHook::actUnder(w, 500);
        w->show();
        auto* date = w->findChild<DatePicker*>(QStringLiteral("dtpDate"));
        EXPECT_EQ(date->Value(), c.date);
        EXPECT_GE(date->MaxDate(), c.date);
    }
}

// A bar code typed into the code box (a scanner ends it with Enter) takes its
// batch into the line, and the Enter that follows, and the one on the batch
// picker, keep that batch; so does an Enter passing through the batch cell
// again: in every stock window with an item grid.
TEST_F(StockWindowsSideBySideTest, AScannedBatchStaysThroughTheEntersThatFollow) {
    gBlnManufacturer = false;
    for (const char* window :
         {"frmDamage", "frmExcess", "frmShortage", "frmStockTransfer", "frmOutwardFlow", "frmInwardFlow", "frmMR", "frmOS"}) {
        SCOPED_TRACE(window);
        ShownWindow shown(window);
        ASSERT_TRUE(shown.w);
        QWidget* w = shown.w;
        QStringList& boxes = shown.boxes;
        auto* grid = w->findChild<FlexGrid*>(QStringLiteral("flxProduct"));
        grid->setFocus();
        grid->setCol(2);
        auto* code = w->findChild<QLineEdit*>(QStringLiteral("TxtCode"));
        ASSERT_TRUE(code->isVisible());
        QTest::keyClicks(code, QStringLiteral("777"));
        QTest::keyClick(code, Qt::Key_Return);
        EXPECT_EQ(grid->TextMatrix(1, 2), QStringLiteral("P2"));
        EXPECT_EQ(grid->TextMatrix(1, 5), QStringLiteral("Z1")) << "the Enter after the bar code";
        BCombo* batch = w->findChild<BCombo*>(QStringLiteral("bcBatch"));
        if (!batch) batch = w->findChild<BCombo*>(QStringLiteral("cboBatch"));
        ASSERT_TRUE(batch && batch->isVisible()) << "on to the batch";
        EXPECT_EQ(batch->Text(), QStringLiteral("Z1"));
        QTest::keyClick(batch->lineEdit(), Qt::Key_Return);
        EXPECT_EQ(grid->TextMatrix(1, 5), QStringLiteral("Z1")) << "the Enter on the batch";
        EXPECT_EQ(grid->TextMatrix(1, 6), QStringLiteral("Mar/2028"));
        grid->setCol(5);  // back over the line's batch, and on with Enter
        ASSERT_TRUE(batch->isVisible());
        EXPECT_EQ(batch->Text(), QStringLiteral("Z1")) << "the picker opens on the line's batch";
        QTest::keyClick(batch->lineEdit(), Qt::Key_Return);
        EXPECT_EQ(grid->TextMatrix(1, 5), QStringLiteral("Z1")) << "an Enter passing through";
        EXPECT_EQ(boxes, QStringList{});
    }
}

// Up from the next line's code box onto a whole line, then Enter: the line
// keeps its product and goes on to its batch, as Enter does wherever the
// code box holds the line's own product.
TEST_F(StockWindowsSideBySideTest, EnterOnAWholeLinesCodeGoesOnAndKeepsTheLine) {
    gBlnManufacturer = false;
    conn().execute(QStringLiteral("UPDATE ProductBatch SET Packing = IF(cf = 10, '10''s', '1''s')"));
    for (const char* window :
         {"frmDamage", "frmExcess", "frmShortage", "frmStockTransfer", "frmOutwardFlow", "frmInwardFlow", "frmMR"}) {
        SCOPED_TRACE(window);
        ShownWindow shown(window);
        ASSERT_TRUE(shown.w);
        QWidget* w = shown.w;
        QStringList& boxes = shown.boxes;
        auto* grid = w->findChild<FlexGrid*>(QStringLiteral("flxProduct"));
        auto* code = w->findChild<QLineEdit*>(QStringLiteral("TxtCode"));
        BCombo* batch = w->findChild<BCombo*>(QStringLiteral("bcBatch"));
        if (!batch) batch = w->findChild<BCombo*>(QStringLiteral("cboBatch"));
        QLineEdit* qty = w->findChild<SuperTextbox*>(QStringLiteral("TxtQty"))->findChild<QLineEdit*>();
        grid->setFocus();
        grid->setCol(2);
        QTest::keyClicks(code, QStringLiteral("P1"));
        QTest::keyClick(code, Qt::Key_Return);
        batch->setText(QString());
        QTest::keyClicks(batch->lineEdit(), QStringLiteral("B1"));
        QTest::keyClick(batch->lineEdit(), Qt::Key_Return);
        if (!qty->isVisible()) QTest::keyClick(batch->lineEdit(), Qt::Key_Return);  // the transfer's pack
        ASSERT_TRUE(qty->isVisible());
        qty->selectAll();
        QTest::keyClicks(qty, QStringLiteral("2"));
        QTest::keyClick(qty, Qt::Key_Return);
        ASSERT_EQ(grid->Row(), 2) << "Enter on the last quantity opens line 2";
        ASSERT_EQ(grid->TextMatrix(1, 0), QString()) << "line 1 stands whole";

        QTest::keyClick(code, Qt::Key_Up);
        ASSERT_EQ(grid->Row(), 1);
        ASSERT_TRUE(code->isVisible());
        QTest::keyClick(code, Qt::Key_Return);
        EXPECT_EQ(grid->Col(), 5) << "on to the batch";
        EXPECT_EQ(grid->TextMatrix(1, 3), QStringLiteral("Paracetamol"));
        EXPECT_EQ(grid->TextMatrix(1, 5), QStringLiteral("B1"));
        EXPECT_EQ(grid->TextMatrix(1, 0), QString()) << "line 1 stands whole still";
        EXPECT_EQ(boxes, QStringList{});
    }
}
