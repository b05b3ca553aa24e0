#include "OlderSalesFixture.h"

#include "platform/Clock.h"
#include "purchase/PurchaseWindows.h"
#include "stock/InternalVoucherTypes.h"
#include "stock/StockAdjustTypes.h"
#include "stock/StockWindows.h"

#include <QKeyEvent>
#include <QPushButton>

using namespace oldersales;

// Every window whose code box looks its text up as keys are let go: a key that
// types nothing (it leaves the box's text as it was) never changes the row under
// the box, whether the row is finished or has just moved up under the box as
// the row above it was deleted (Shift+Delete).
class CodeBoxKeysTest : public OlderSalesTest {
protected:
    void SetUp() override {
        OlderSalesTest::SetUp();
        registerStockWindows();
        registerPurchaseWindows();
        exec("INSERT INTO Depot (DCode, DName, LedCode) VALUES (2, 'Branch', 'DepotB') "
             "ON DUPLICATE KEY UPDATE DName = DName");
    }
};

namespace {

int codeColumn(const FlexGrid& g) {
    for (int c = 0; c < g.Cols(); ++c)
        if (g.TextMatrix(0, c).trimmed() == QStringLiteral("Code")) return c;
    return -1;
}

// Row `r` from column `from` on, joined by "|".
QString rowText(const FlexGrid& g, int r, int from) {
    QStringList cells;
    for (int c = from; c < g.Cols(); ++c) cells << g.TextMatrix(r, c);
    return cells.join(QLatin1Char('|'));
}

// Every window whose code box looks its text up as keys are let go.
QStringList codeBoxWindows() {
    QStringList windows;
    for (StockAdjustKind k : {StockAdjustKind::Shortage, StockAdjustKind::Excess, StockAdjustKind::Damage})
        windows << stockAdjustType(k).windowName;
    for (InternalKind k : {InternalKind::Issue, InternalKind::Receipt}) windows << internalVoucherType(k).windowName;
    windows << "frmStockTransfer" << "frmMR" << "frmOS" << "frmDeliveryNote" << "frmSalesInvoice"
            << "frmSalesEstimation" << "frmSalesReturn" << "frmPurchaseReturn" << "frmCounterSales";
    return windows;
}

// The keys that type nothing, each pressed and let go in the box with the
// caret at the end of its text; a function key and Escape only let go (what
// their press does is the window's command, not typing). F7 is left out: its
// release is the command that asks for the print layout.
struct Key {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    bool releaseOnly;
};
QList<Key> keysThatTypeNothing(bool withMovingKeys) {
    QList<Key> keys = {{"Home", Qt::Key_Home, Qt::NoModifier, false},
                       {"End", Qt::Key_End, Qt::NoModifier, false},
                       {"Insert", Qt::Key_Insert, Qt::NoModifier, false},
                       {"Delete", Qt::Key_Delete, Qt::NoModifier, false},
                       {"Shift", Qt::Key_Shift, Qt::NoModifier, false},
                       {"Escape", Qt::Key_Escape, Qt::NoModifier, true}};
    // Keys that may take the focus elsewhere.
    if (withMovingKeys)
        keys << Key{"PageUp", Qt::Key_PageUp, Qt::NoModifier, false}
             << Key{"PageDown", Qt::Key_PageDown, Qt::NoModifier, false}
             << Key{"Tab", Qt::Key_Tab, Qt::NoModifier, false};
    static const char* const fNames[] = {"F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12"};
    for (int f = 0; f < 12; ++f)
        if (f != 6) keys << Key{fNames[f], Qt::Key(Qt::Key_F1 + f), Qt::NoModifier, true};
    return keys;
}

void pressAndLetGo(QLineEdit* box, const Key& k) {
    if (!k.releaseOnly) QTest::keyPress(box, k.key, k.modifiers);
    QTest::keyRelease(box, k.key, k.modifiers);
}

}  // namespace

TEST_F(CodeBoxKeysTest, AKeyThatTypesNothingLeavesTheRowUnderTheCodeBox) {
    Boxes boxes;
    const QList<Key> keys = keysThatTypeNothing(true);
    for (const QString& name : codeBoxWindows()) {
        SCOPED_TRACE(name.toStdString());
        open(name.toLatin1().constData());
        FlexGrid* g = grid();
        ASSERT_TRUE(g);
        const int code = codeColumn(*g);
        ASSERT_GT(code, 0);
        // Two finished rows as a recalled voucher shows them, and an empty one.
        g->setRows(4);
        for (int r = 1; r <= 2; ++r)
            for (int c = code; c < g->Cols(); ++c)
                g->setTextMatrix(r, c, c == code ? QString::fromLatin1(r == 1 ? "P1" : "P2")
                                                 : QStringLiteral("%1.%2").arg(r).arg(c));
        const auto box = [&](int row = 1) -> QLineEdit* {
            g->setFocus();
            g->setRow(row);
            g->setCol(code);
            auto* b = child<QLineEdit>("TxtCode");
            if (!b || !b->isVisible()) return nullptr;
            b->setFocus();
            b->deselect();
            b->end(false);
            return b;
        };
        // The rows as the window settles them once their code cells are entered and left.
        for (int r : {1, 2, 1, 2}) {
            ASSERT_TRUE(box(r));
            g->setCol(code + 1);
        }
        const QString first = rowText(*g, 1, code), second = rowText(*g, 2, code);
        ASSERT_TRUE(first.startsWith(QStringLiteral("P1|"))) << first.toStdString();

        const auto pressEach = [&](const QString& expected, const char* row) {
            for (const Key& k : keys) {
                SCOPED_TRACE(std::string(row) + ", " + k.name);
                QLineEdit* b = box();
                ASSERT_TRUE(b);
                pressAndLetGo(b, k);
                EXPECT_EQ(rowText(*g, 1, code), expected);
            }
        };
        pressEach(first, "a finished row");

        QLineEdit* b = box();
        ASSERT_TRUE(b);
        QTest::keyClick(b, Qt::Key_Delete, Qt::ShiftModifier);
        // What was entered on the row that moved up (its code, product, batch,
        // expiry, quantities, rate at the left) is kept; the figures a window
        // works out of them (amounts, taxes) may be worked out again.
        const QString moved = rowText(*g, 1, code);
        const auto entered = [](const QString& row) { return row.section(QLatin1Char('|'), 0, 8); };
        EXPECT_EQ(entered(moved), entered(second)) << "the second row moved up, as it was";
        pressEach(moved, "the row moved up");
        delete w;
    }
}

// A code box opened on a row's code holds it selected and stands at its start,
// as every box reads its caret: the first Right goes to the end of the code,
// the next one on along the row.
TEST_F(CodeBoxKeysTest, ACodeBoxOpenedOnItsCodeStandsAtItsStart) {
    Boxes boxes;
    for (const QString& name : codeBoxWindows()) {
        SCOPED_TRACE(name.toStdString());
        open(name.toLatin1().constData());
        FlexGrid* g = grid();
        ASSERT_TRUE(g);
        const int code = codeColumn(*g);
        ASSERT_GT(code, 0);
        g->setRows(3);
        for (int c = code; c < g->Cols(); ++c)
            g->setTextMatrix(1, c, c == code ? QStringLiteral("P1") : QStringLiteral("1.%1").arg(c));
        g->setFocus();
        g->setRow(1);
        g->setCol(code);
        g->setCol(code + 1);
        g->setCol(code);
        auto* b = child<QLineEdit>("TxtCode");
        ASSERT_TRUE(b && b->isVisible());
        b->setFocus();
        ASSERT_EQ(b->selectedText(), QStringLiteral("P1"));
        QTest::keyClick(b, Qt::Key_Right);
        EXPECT_EQ(g->Col(), code) << "the first Right stays in the code";
        EXPECT_EQ(b->cursorPosition(), 2);
        QTest::keyClick(b, Qt::Key_Right);
        EXPECT_GT(g->Col(), code) << "the next Right moves on";
        delete w;
    }
}

// A code typed by keys, as a scanner types a batch's bar code, is looked up
// as its keys are let go; a key that types nothing afterwards leaves the row
// as the look-up made it. Enter on a bar code opens the next row under the box
// (its release, too, types nothing), and the keys that follow there leave both
// rows as they are: an empty box over the new row looks nothing up.
TEST_F(CodeBoxKeysTest, ACodeTypedByKeysStaysAsTheLookUpLeftItWhenKeysThatTypeNothingFollow) {
    Boxes boxes;
    // Batch Z1 of P2 carries the bar code 123, which the scanner types as "0123".
    exec("UPDATE ProductBatch SET barcode = 123 WHERE batchcode = 'Z1'");
    const QList<Key> keys = keysThatTypeNothing(false);
    for (const QString& name : codeBoxWindows()) {
        SCOPED_TRACE(name.toStdString());
        open(name.toLatin1().constData());
        FlexGrid* g = grid();
        ASSERT_TRUE(g);
        const int code = codeColumn(*g);
        ASSERT_GT(code, 0);
        g->setFocus();
        g->setRow(1);
        g->setCol(code);
        auto* b = child<QLineEdit>("TxtCode");
        ASSERT_TRUE(b && b->isVisible());
        b->setFocus();
        QTest::keyClicks(b, QStringLiteral("0123"));
        const QString looked = rowText(*g, 1, code);
        for (const Key& k : keys) {
            SCOPED_TRACE(std::string("the typed row, ") + k.name);
            pressAndLetGo(b, k);
            EXPECT_EQ(b->text(), "0123");
            EXPECT_EQ(rowText(*g, 1, code), looked);
        }

        QTest::keyPress(b, Qt::Key_Return);
        ASSERT_EQ(g->Row(), 2) << "Enter on a bar code opens the next row";
        ASSERT_TRUE(b->isVisible() && b->hasFocus());
        const QString first = rowText(*g, 1, code), opened = rowText(*g, 2, code);
        QTest::keyRelease(b, Qt::Key_Return);
        EXPECT_EQ(rowText(*g, 2, code), opened) << "Enter let go";
        for (const Key& k : keys) {
            SCOPED_TRACE(std::string("the opened row, ") + k.name);
            pressAndLetGo(b, k);
            EXPECT_EQ(rowText(*g, 1, code), first);
            EXPECT_EQ(rowText(*g, 2, code), opened);
        }
        delete w;
        w = nullptr;
    }
}

namespace {

int columnCaptioned(const FlexGrid& g, const QString& caption) {
    for (int c = 0; c < g.Cols(); ++c)
        if (g.TextMatrix(0, c).trimmed() == caption) return c;
    return -1;
}

}  // namespace

// A scanner types a batch's bar code into the code box and presses Enter, one
// code after another: the program's own code ("0" and its number) and a
// maker's EAN-13 written with its leading zero. Each settles its row from the
// batch (product, name, batch) and the box goes on over the next row's code.
TEST_F(CodeBoxKeysTest, ABarCodeTypedThenEnterSettlesTheRowFromItsBatchAndGoesOnToTheNextRow) {
    Boxes boxes;
    exec("UPDATE ProductBatch SET barcode = 123, BarcodeDigits = 0 WHERE batchcode = 'Z1'");
    exec("UPDATE ProductBatch SET barcode = 36000291452, BarcodeDigits = 13 WHERE batchcode = 'B1'");
    const struct {
        const char* typed;
        const char* product;
        const char* batch;
    } scans[] = {{"0123", "P2", "Z1"}, {"0036000291452", "P1", "B1"}};
    // The sales windows sell one of the scanned batch; the others leave the
    // quantity to be typed.
    const QStringList sellOne = {"frmSalesInvoice", "frmSalesEstimation", "frmSalesReturn", "frmCounterSales"};
    for (const QString& name : codeBoxWindows()) {
        if (name == QLatin1String("frmDeliveryNote")) continue;  // its code box takes product codes only
        SCOPED_TRACE(name.toStdString());
        const bool one = sellOne.contains(name);
        open(name.toLatin1().constData());
        FlexGrid* g = grid();
        ASSERT_TRUE(g);
        const int code = codeColumn(*g);
        const int batch = columnCaptioned(*g, QStringLiteral("Batch"));
        const int qty = columnCaptioned(*g, QStringLiteral("Qty"));
        ASSERT_GT(qty, 0);
        ASSERT_GT(code, 0);
        ASSERT_GT(batch, 0);
        g->setFocus();
        g->setRow(1);
        g->setCol(code);
        auto* b = child<QLineEdit>("TxtCode");
        ASSERT_TRUE(b && b->isVisible());
        b->setFocus();
        int row = 1;
        for (const auto& scan : scans) {
            SCOPED_TRACE(scan.typed);
            ASSERT_EQ(g->Row(), row);
            QTest::keyClicks(b, QString::fromLatin1(scan.typed));
            QTest::keyClick(b, Qt::Key_Return);
            EXPECT_EQ(g->TextMatrix(row, code), QLatin1String(scan.product)) << rowText(*g, row, code).toStdString();
            EXPECT_FALSE(g->TextMatrix(row, code + 1).trimmed().isEmpty()) << "the product's name";
            EXPECT_EQ(g->TextMatrix(row, batch), QLatin1String(scan.batch));
            EXPECT_EQ(g->TextMatrix(row, qty).trimmed(), QLatin1String(one ? "1" : "")) << "the quantity";
            ++row;
            EXPECT_EQ(g->Row(), row);
            EXPECT_EQ(g->Col(), code);
            EXPECT_TRUE(b->isVisible() && b->hasFocus());
            EXPECT_TRUE(b->text().isEmpty());
        }
        delete w;
        w = nullptr;
    }
}

// The first Esc presses Clear only while the button is there to press: with
// Clear hidden (the user's rights) it clears nothing, in the older sales
// windows and the purchase return as in every stock window.
TEST_F(CodeBoxKeysTest, TheFirstEscClearsOnlyThroughAShownClearButton) {
    Boxes boxes;
    for (const char* name : {"frmSalesInvoice", "frmSalesEstimation", "frmSalesReturn", "frmPurchaseReturn"}) {
        SCOPED_TRACE(name);
        open(name);
        auto* remarks = child<QLineEdit>("txtRmk");
        ASSERT_TRUE(remarks);
        remarks->setFocus();
        QTest::keyClicks(remarks, QStringLiteral("kept"));
        auto* clear = child<QPushButton>("CmdClear");
        ASSERT_TRUE(clear);
        clear->setVisible(false);
        Clock::HeldMoment clock;
        QTest::keyClick(remarks, Qt::Key_Escape);
        EXPECT_EQ(remarks->text(), QStringLiteral("kept"));
        EXPECT_TRUE(w->isVisible());
        clock.pass(2000);
        clear->setVisible(true);
        QTest::keyClick(remarks, Qt::Key_Escape);
        EXPECT_EQ(remarks->text(), QString()) << "a shown Clear clears";
        delete w;
    }
    EXPECT_EQ(boxes, QStringList{});
}
