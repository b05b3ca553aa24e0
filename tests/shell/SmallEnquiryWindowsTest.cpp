#include "core/state/ProgramState.h"
#include "shell/FrmBalanceCalculator.h"
#include "shell/frmDefine.h"
#include "shell/frmShortCutKeys.h"
#include "platform/FlexGrid.h"
#include "support/Restore.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

namespace {

void showActive(QWidget* w) {
    w->show();
    QApplication::setActiveWindow(w);
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
}

template <typename T>
bool gone(const QPointer<T>& w) {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return w.isNull();
}

TEST(ShortCutKeysTest, ShowsTheSeventeenKeysInAlternatingRowsAndEscCloses) {
    QPointer<QWidget> w = new frmShortCutKeys;
    showActive(w);
    auto* grid = w->findChild<FlexGrid*>("flxShortKey");
    ASSERT_EQ(grid->Rows(), 17);
    EXPECT_EQ(grid->TextMatrix(0, 0), "ALT + S");
    EXPECT_EQ(grid->TextMatrix(9, 1), "Close Active Window");
    EXPECT_EQ(grid->TextMatrix(16, 0), "Tab (Within Grid)");
    EXPECT_EQ(grid->TextMatrix(16, 1), "Exit From Grid");
    for (int r = 0; r < 17; ++r) {
        EXPECT_EQ(grid->TextMatrix(r, 2), "");
        const QColor back = grid->cellBackColorAt(r, 1);
        EXPECT_EQ(back.isValid() ? back : grid->BackColor(), r % 2 ? QColor(255, 255, 255) : QColor(255, 255, 244)) << r;
    }
    EXPECT_EQ(grid->ColWidth(2), 0);
    EXPECT_EQ(w->windowTitle().size(), 66);
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : w.data(), Qt::Key_Escape);
    EXPECT_TRUE(gone(w));
}

TEST(BalanceCalculatorTest, WorksOutTheChangeAsTheAmountIsTyped) {
    Restore keep(gDecimalPlaces);
    gDecimalPlaces = 2;
    QPointer<FrmBalanceCalculator> w = new FrmBalanceCalculator;
    auto* received = w->findChild<QLineEdit*>("TxtAmountReceived");
    auto* bill = w->findChild<QLineEdit*>("TxtBillAmount");
    auto* balance = w->findChild<QLineEdit*>("TxtBalance");
    bill->setText("250.00");
    showActive(w);
    EXPECT_EQ(balance->text(), "-250.00");
    EXPECT_EQ(balance->palette().color(QPalette::Text), QColor(255, 0, 0));
    EXPECT_EQ(QApplication::focusWidget(), received);

    QTest::keyClicks(received, "300a-,.5.57");  // letters, minus, comma, a second point and a third decimal dropped
    EXPECT_EQ(received->text(), "300.55");
    EXPECT_EQ(balance->text(), "50.55");
    EXPECT_EQ(balance->palette().color(QPalette::Text), QColor(0, 0, 255));

    received->selectAll();
    QTest::keyClicks(received, "250");
    EXPECT_EQ(balance->text(), "0.00");
    EXPECT_EQ(balance->palette().color(QPalette::Text), QColor(255, 0, 0));
    for (int i = 0; i < 3; ++i) QTest::keyClick(received, Qt::Key_Backspace);
    EXPECT_EQ(balance->text(), "-250.00");

    QTest::keyClick(received, Qt::Key_Escape);
    EXPECT_TRUE(gone(w));
}

TEST(BalanceCalculatorTest, TheKeyFilterKeepsDigitsBeforeThePointPastTheDecimals) {
    using F = FrmBalanceCalculator;
    Restore keep(gDecimalPlaces);
    gDecimalPlaces = 2;
    EXPECT_EQ(F::fnAmountKeyFilter('7', "12.34", 1, 2), '7');  // caret before the point
    EXPECT_EQ(F::fnAmountKeyFilter('7', "12.34", 5, 2), 0);
    EXPECT_EQ(F::fnAmountKeyFilter('7', "12.3", 4, 2), '7');
    EXPECT_EQ(F::fnAmountKeyFilter(8, "12.34", 5, 2), 8);
    EXPECT_EQ(F::balanceText("100", "33.3333"), "66.67");
}

class DefineTest : public ::testing::Test {
protected:
    void SetUp() override {
        w = new frmDefine;
        for (int i = 0; i < kExportKindCount; ++i) gExportKinds[i] = frmDefine::captions()[i].toUpper();
    }
    void TearDown() override { delete w.data(); }
    Restore<std::array<QString, kExportKindCount>> keep_{gExportKinds};
    void tick(int i) { QTest::mouseClick(w->chkSales(i), Qt::LeftButton, {}, QPoint(6, w->chkSales(i)->height() / 2)); }
    void show() { showActive(w); }
    QPointer<frmDefine> w;
};

TEST_F(DefineTest, OkWritesTheTickedKindsAndCancelOrEscRestoresTheTicks) {
    show();
    QTest::mouseClick(w->findChild<QPushButton*>("cmdOK"), Qt::LeftButton);
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(gExportKinds[0], "SALES");
    EXPECT_EQ(gExportKinds[25], "CHEQUE PAYMENT");

    show();
    tick(0);
    tick(12);
    QTest::mouseClick(w->findChild<QPushButton*>("cmdOK"), Qt::LeftButton);
    EXPECT_EQ(gExportKinds[0], "");
    EXPECT_EQ(gExportKinds[12], "");
    EXPECT_EQ(gExportKinds[11], "SHORTAGE");

    const auto before = gExportKinds;
    show();
    tick(1);
    tick(0);
    QTest::mouseClick(w->findChild<QPushButton*>("cmdCancel"), Qt::LeftButton);
    EXPECT_TRUE(w->chkSales(1)->isChecked());
    EXPECT_FALSE(w->chkSales(0)->isChecked());
    show();
    tick(2);
    QTest::keyClick(w, Qt::Key_Escape);
    EXPECT_FALSE(w->isVisible());
    EXPECT_TRUE(w->chkSales(2)->isChecked());
    EXPECT_EQ(gExportKinds, before);

    show();
    for (int i = 0; i < kExportKindCount; ++i)
        if (w->chkSales(i)->isChecked()) tick(i);
    QTest::mouseClick(w->findChild<QPushButton*>("cmdOK"), Qt::LeftButton);
    for (const QString& k : gExportKinds) EXPECT_EQ(k, "");
}

}  // namespace
