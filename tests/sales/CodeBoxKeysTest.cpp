#include "OlderSalesFixture.h"

#include "purchase/PurchaseWindows.h"
#include "stock/InternalVoucherTypes.h"
#include "stock/StockAdjustTypes.h"
#include "stock/StockWindows.h"

#include <QKeyEvent>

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

}  // namespace

TEST_F(CodeBoxKeysTest, AKeyThatTypesNothingLeavesTheRowUnderTheCodeBox) {
    Boxes boxes;
    QStringList windows;
    for (StockAdjustKind k : {StockAdjustKind::Shortage, StockAdjustKind::Excess, StockAdjustKind::Damage})
        windows << stockAdjustType(k).windowName;
    for (InternalKind k : {InternalKind::Issue, InternalKind::Receipt}) windows << internalVoucherType(k).windowName;
    windows << "frmStockTransfer" << "frmMR" << "frmOS" << "frmDeliveryNote" << "frmSalesInvoice"
            << "frmSalesEstimation" << "frmSalesReturn" << "frmPurchaseReturn" << "frmCounterSales";
    // The keys, each pressed and let go in the box with the caret at the end
    // of its text; a function key and Escape only let go (what their press does
    // is the window's command, not typing). F7 is left out: its release is the
    // command that asks for the print layout.
    struct Key {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        bool releaseOnly;
    };
    QList<Key> keys = {{"Home", Qt::Key_Home, Qt::NoModifier, false},
                       {"End", Qt::Key_End, Qt::NoModifier, false},
                       {"Insert", Qt::Key_Insert, Qt::NoModifier, false},
                       {"Delete", Qt::Key_Delete, Qt::NoModifier, false},
                       {"PageUp", Qt::Key_PageUp, Qt::NoModifier, false},
                       {"PageDown", Qt::Key_PageDown, Qt::NoModifier, false},
                       {"Shift", Qt::Key_Shift, Qt::NoModifier, false},
                       {"Escape", Qt::Key_Escape, Qt::NoModifier, true},
                       {"Tab", Qt::Key_Tab, Qt::NoModifier, false}};
    static const char* const fNames[] = {"F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12"};
    for (int f = 0; f < 12; ++f)
        if (f != 6) keys << Key{fNames[f], Qt::Key(Qt::Key_F1 + f), Qt::NoModifier, true};

    for (const QString& name : windows) {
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
                if (!k.releaseOnly) QTest::keyPress(b, k.key, k.modifiers);
                QTest::keyRelease(b, k.key, k.modifiers);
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
