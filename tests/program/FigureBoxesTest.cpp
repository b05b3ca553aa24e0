#include "ProgramFixture.h"

#include "../support/BooksCheck.h"
#include "support/Restore.h"

#include "core/controls/NumericText.h"
#include "core/controls/SuperTextbox.h"
#include "core/state/ProgramState.h"
#include "platform/FlexGrid.h"
#include "platform/Twips.h"
#include "support/ScrolledGrid.h"

#include <QComboBox>
#include <QLineEdit>

// The figure boxes and figure cells of the entry windows, each window opened
// from its menu item: a box entered by a click, or a cell's editor opened
// over it, holds its whole figure selected, so the figure typed next replaces
// it (never "0.00" with 10 typed before it, reading 100.00); a double click
// selects the whole figure again (never one word of it, "00" of "0.00"); and
// a figure takes no second point.
namespace {

class FigureBoxes : public ProgramWindows {
protected:
    void TearDown() override {
        closeEveryWindow();
        EXPECT_EQ(BooksCheck::violations(gConn), QStringList());
        ProgramWindows::TearDown();
    }
    // The box the focus stands in (an editable list's own box, as the sales rate's).
    static QLineEdit* focusedBox() {
        QWidget* f = QApplication::focusWidget();
        if (auto* list = qobject_cast<QComboBox*>(f)) return list->lineEdit();
        return qobject_cast<QLineEdit*>(f);
    }

    // The box (focused, entered by the click) driven: its figure whole
    // selected, "4.75." typed reading 4.75, a double click selecting it whole
    // again and 10 typed over it.
    // The keys go where the focus stands (an editable list hands them to its box).
    static void drive(QLineEdit* box, const QString& before) {
        ASSERT_NE(box, nullptr);
        QTest::qWait(5);
        EXPECT_EQ(box->text(), before);
        EXPECT_EQ(box->selectedText(), box->text()) << "entered by a click: the whole figure selected";
        QWidget* keys = QApplication::focusWidget() ? QApplication::focusWidget() : box;
        QTest::keyClicks(keys, QStringLiteral("4.75."));
        EXPECT_EQ(box->text(), QStringLiteral("4.75")) << "typed over the figure, one point";
        QTest::mouseDClick(box, Qt::LeftButton, {}, QPoint(box->width() - 4, box->height() / 2));
        QTest::qWait(5);
        EXPECT_EQ(box->selectedText(), QStringLiteral("4.75")) << "a double click selects the figure whole";
        QTest::keyClicks(keys, QStringLiteral("10"));
        EXPECT_EQ(box->text(), QStringLiteral("10"));
    }
};

// Every figure box of its window, named or found: NumericText (not a whole
// number's, nor a voucher number's, which recalls), the SuperTextbox of
// figures and the named plain boxes.
QList<QLineEdit*> figureBoxes(QWidget* w, const QStringList& plain) {
    static const QStringList numbers = {QStringLiteral("TxtVNo"), QStringLiteral("txtBillNo")};
    QList<QLineEdit*> out;
    for (NumericText* n : w->findChildren<NumericText*>())
        if (!n->WholeNumbers() && !numbers.contains(n->objectName()) && n->isVisible() && n->isEnabled() &&
            !n->Text1->isReadOnly())
            out << n->Text1;
    for (SuperTextbox* s : w->findChildren<SuperTextbox*>())
        if (s->AllowNumbers() && !s->AllowAlpha() && s->SelectOnFocus() && s->isVisible() && s->Text1->isEnabled())
            out << s->Text1;
    for (const QString& name : plain) {
        auto* box = w->findChild<QLineEdit*>(name);
        EXPECT_NE(box, nullptr) << name.toStdString();
        if (box) out << box;
    }
    return out;
}

TEST_F(FigureBoxes, AFigureEnteredByAClickIsTypedOverWhole) {
    struct Window {
        const char* item;
        const char* window;
        QStringList plain;          // plain boxes of figures, by name
        const char* grid = nullptr; // a grid whose figure cells are entered
        QList<int> cells = {};      // its columns, on row 1
    };
    const Window windows[] = {
        {"mnuSalesInvoice", "frmnewsales", {"txtAddDis"}, "flxProd", {5, 6, 8, 9}},
        {"mnuSalesReturns", "frmnewsales", {"txtAddDis"}, "flxProd", {5, 8, 9}},
        {"mnuPurchaseInvoice", "frmNewPurchaseInvoice", {"txtAddDis"}, "flxProd", {8, 9}},
        {"mnuPurchaseReturns", "frmNewPurchaseInvoice", {"txtAddDis"}},
        {"MnuCounterSales", "frmCounterSales", {}, "flxProduct", {8, 11, 18}},
        {"mnuPOS", "frmPOS", {"TxtQty", "TxtRate", "TxtSplDiscBill", "TxtSplDiscPerBill", "TxtPaid"}},
        {"mnuDamage", "frmDamage", {}, "flxProduct", {7}},
        {"mnuStockTrans", "frmStockTransfer", {}, "flxProduct", {8}},
        {"mnuOpStk", "frmOS", {}, "flxProduct", {9, 10}},
        // The account vouchers' amount cells.
        {"mnuJournalEntry", "frmJourEntry", {}, "flxJourEntry", {3, 4}},
        {"mnuJournalProper", "frmJournalPro", {}, "flxJourproper", {3, 4}},
        {"mnuDebitNote", "frmDbNote", {}, "flxDebit", {3}},
        {"mnuCrNote", "frmCrNote", {}, "flxCredit", {3}},
        {"mnuCashReceipt", "frmCashRcpt", {}, "flxCash", {3}},
        {"mnuCashPayment", "frmCashPay", {}, "flxCash", {3}},
    };
    Restore<bool> keepRateEdit(gRateEdit);
    gRateEdit = true;  // the sales and counter rate cells take a typed rate
    int driven = 0, reentered = 0;
    for (const Window& win : windows) {
        SCOPED_TRACE(win.item);
        QWidget* w = openFromItem(QString::fromLatin1(win.item), QString::fromLatin1(win.window));
        ASSERT_NE(w, nullptr);
        QApplication::setActiveWindow(w->window());
        ASSERT_TRUE(QTest::qWaitForWindowActive(w->window()));
        for (QLineEdit* box : figureBoxes(w, win.plain)) {
            SCOPED_TRACE(box->parentWidget()->objectName().toStdString() + "/" + box->objectName().toStdString());
            if (!box->isVisible() || !box->isEnabled()) continue;
            messages.clear();
            box->setText(QStringLiteral("0.00"));
            if (box->hasFocus()) w->window()->setFocus();
            QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(3, box->height() / 2));
            ASSERT_TRUE(QTest::qWaitFor([&] { return box->hasFocus(); }, 2000));
            drive(box, QStringLiteral("0.00"));
            // Left with a figure every box takes (a discount of 10 on an empty bill is refused).
            box->setText(QStringLiteral("0"));
            box->clearFocus();
            ++driven;
        }
        if (win.grid) {
            auto* g = w->findChild<FlexGrid*>(QString::fromLatin1(win.grid));
            ASSERT_NE(g, nullptr);
            // The account vouchers' grid taking the focus on its empty Account
            // cell opens the ledger look-up, which waits for a pick: sent away.
            MainWindowSession::ModalCloser lookups;
            for (int col : win.cells) {
                SCOPED_TRACE(col);
                g->setTextMatrix(1, col, QStringLiteral("2.50"));
                // The cell entered as the keys move the cursor: its editor
                // opens over it with the figure selected; then the double click.
                g->setFocus();
                g->setRow(1);
                g->setCol(col);
                QTest::qWait(10);
                QLineEdit* box = focusedBox();
                ASSERT_NE(box, nullptr) << "the cell's editor takes the focus";
                ASSERT_EQ(g->Col(), col);
                drive(box, box->text());
                box->setText(QStringLiteral("0"));
                box->clearFocus();
                ++driven;
                // Entered again by a click on the cell, from the row's first entry cell.
                g->setTextMatrix(1, col, QStringLiteral("2.50"));
                g->setCol(2);
                QTest::qWait(10);
                if (cellMiddle(g, 1, col).x() >= g->viewport()->width()) g->setLeftCol(col);  // the cell in view
                QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, cellMiddle(g, 1, col));
                ASSERT_TRUE(QTest::qWaitFor([&] { return g->Col() == col && focusedBox(); }, 2000))
                    << "the cell clicked opens its editor";
                QLineEdit* box2 = focusedBox();
                drive(box2, box2->text());
                box2->setText(QStringLiteral("0"));
                box2->clearFocus();
                ++driven;
                // An editor that stays open on its cell once the focus has left
                // it (the sales rate box holding no rate), clicked straight into.
                if (!box2->isVisible()) continue;
                ++reentered;
                QTest::mouseClick(box2, Qt::LeftButton, {}, QPoint(3, box2->height() / 2));
                ASSERT_TRUE(QTest::qWaitFor([&] { return focusedBox() == box2; }, 2000))
                    << "the open editor clicked takes the focus";
                drive(box2, box2->text());
                box2->setText(QStringLiteral("0"));
                box2->clearFocus();
                ++driven;
            }
        }
        closeEveryWindow();
    }
    EXPECT_GE(driven, 51);
    EXPECT_GE(reentered, 10) << "the editors left open on their cells";
}

}  // namespace

// The quantity editors laid over the item grids' cells, each window opened
// from its menu item: flat and without a frame (the cell's text stands where
// the cell shows it), at most 13 characters, digits and one point only.
TEST_F(FigureBoxes, TheQuantityEditorsOverTheCellsAreFlatAndTakeAFigureOnly) {
    const struct {
        const char* item;
        const char* window;
    } windows[] = {
        {"mnuDeliveryNote", "frmDeliveryNote"}, {"mnuMaterialRcpt", "frmMR"},   {"mnuOpStk", "frmOS"},
        {"mnuExcess", "frmExcess"},             {"mnuShortage", "frmShortage"}, {"mnuDamage", "frmDamage"},
        {"mnuStockTrans", "frmStockTransfer"},  {"mnuStkRcpts", "frmInwardFlow"}, {"mnuStkIssues", "frmOutwardFlow"},
    };
    int editors = 0;
    for (const auto& win : windows) {
        SCOPED_TRACE(win.item);
        QWidget* w = openFromItem(QString::fromLatin1(win.item), QString::fromLatin1(win.window));
        ASSERT_NE(w, nullptr);
        for (SuperTextbox* box : w->findChildren<SuperTextbox*>()) {
            SCOPED_TRACE(box->objectName().toStdString());
            EXPECT_FALSE(box->Text1->hasFrame());
            EXPECT_EQ(box->MaxLength(), 13);
            EXPECT_FALSE(box->EnterKeyTabs());
            const QString before = box->Text();
            box->Text1->clear();
            QTest::keyClicks(box->Text1, QStringLiteral("a-+ 1,5.2.x"));
            EXPECT_EQ(box->Text(), QStringLiteral("15.2"));
            box->setText(before);
            ++editors;
        }
        closeEveryWindow();
    }
    EXPECT_EQ(editors, 9);
}
