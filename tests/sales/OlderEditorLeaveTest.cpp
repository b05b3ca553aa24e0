#include "OlderSalesFixture.h"

#include "core/ui/EntryWindowParts.h"
#include "platform/ButtonKeys.h"

using namespace oldersales;

// Leaving the older sales windows' grid number editors with the mouse: a
// click on another cell of the grid, or on another control of the window.
// The three windows share these editors through their frame.
class OlderEditorLeaveTest : public OlderSalesTest {
protected:
    // The Tab that Enter in the party list posts runs once the window is gone,
    // so it reaches no window of a later suite.
    void TearDown() override {
        delete w;
        QCoreApplication::processEvents();
        OlderSalesTest::TearDown();
    }
    // A line of P2 (singles at 100): 5 of batch Z1, typed by keys; then the
    // rate cell takes its editor too.
    void openWithLine(const char* window) {
        gRateEdit = false;
        open(window);
        pick("bcPartyAcc", "Ravi Stores");
        typeLine("P2", "Z1", "5", "0");
        ASSERT_EQ(cell(1, kAmount), QStringLiteral("500.00"));
        gRateEdit = true;
    }
    // The editor of row 1's cell `col`, shown, holding `figure` typed by keys.
    QLineEdit* typeIntoCell(int col, const char* editor, const char* figure) {
        // The offscreen platform leaves the window inactive after the first
        // pick list's drop-down of a program closes; the focus needs it active.
        if (QApplication::activeWindow() != w) QApplication::setActiveWindow(w);
        grid()->setFocus();
        grid()->setRow(1);
        grid()->setCol(kCode);
        grid()->setCol(col);
        QWidget* box = child(editor);
        QLineEdit* edit = box->findChild<QLineEdit*>();
        EXPECT_TRUE(edit && box->isVisible()) << editor << " is shown over its cell";
        if (!edit) return nullptr;
        edit->selectAll();
        QTest::keyClicks(edit, QString::fromLatin1(figure));
        return edit;
    }
    // A real click on row `row`'s cell `col` of the product grid.
    void clickCell(int row, int col) {
        QWidget* vp = grid()->viewport();
        for (int y = 1; y < vp->height(); y += 3)
            for (int x = 1; x < vp->width(); x += 3)
                if (grid()->cellAt(QPoint(x, y) + vp->geometry().topLeft()) == QPoint(col, row)) {
                    QTest::mouseClick(vp, Qt::LeftButton, {}, QPoint(x, y));
                    return;
                }
        ADD_FAILURE() << "cell " << row << "," << col << " is not on screen";
    }
    void clickRemarks() {
        auto* remarks = child<QLineEdit>("txtRmk");
        ASSERT_TRUE(remarks->isVisible());
        QTest::mouseClick(remarks, Qt::LeftButton);
    }
};

// A figure past what the editor takes is refused however the editor is left
// (a click on another cell, on another control, on Save): the limit message
// once, the editor stays over its cell with the focus, the cell keeps its
// value, the grid's current cell stays where it was and nothing is saved.
// (The discount editor caps what is typed into it: OlderSalesStepsTest.)
TEST_F(OlderEditorLeaveTest, FigurePastTheLimitIsRefusedOnEveryWayOut) {
    const struct {
        int col;
        const char* editor;
        const char* figure;
        const char* within;
    } editors[] = {{kQty, "TxtQty", "2147483648", "5"},
                   {kFree, "TxtFree", "2147483648", "0"},
                   {kRate, "TxtRate", "99999999999", "100"}};
    for (const char* window : {"frmSalesInvoice", "frmSalesEstimation", "frmSalesReturn"}) {
        openWithLine(window);
        for (const auto& e : editors)
            for (const char* way : {"another cell", "the remarks", "Save"}) {
                SCOPED_TRACE(std::string(window) + " " + e.editor + ", " + way);
                Boxes boxes;
                const QString before = cell(1, e.col);
                QLineEdit* edit = typeIntoCell(e.col, e.editor, e.figure);
                ASSERT_TRUE(edit);
                if (way == std::string("another cell")) clickCell(1, kCode);
                else if (way == std::string("the remarks")) clickRemarks();
                else click("CmdSave");
                EXPECT_EQ(boxes, QStringList{kLimitText});
                EXPECT_EQ(text("SELECT COUNT(*) FROM TransactionMaster"), QStringLiteral("0"));
                EXPECT_EQ(focused(), edit);
                EXPECT_TRUE(child(e.editor)->isVisible());
                EXPECT_EQ(grid()->Col(), e.col);
                EXPECT_EQ(cell(1, e.col), before);
                // Back within the limit, the editor is left as usual.
                boxes.clear();
                edit->selectAll();
                QTest::keyClicks(edit, QString::fromLatin1(e.within));
                QTest::keyClick(edit, Qt::Key_Return);
                EXPECT_EQ(boxes, QStringList());
            }
    }
}

// A figure within the limit is taken when a click on another cell leaves its
// editor: the cell holds it and the line is worked out again.
TEST_F(OlderEditorLeaveTest, ClickOnAnotherCellTakesTheFigureTyped) {
    for (const char* window : {"frmSalesInvoice", "frmSalesEstimation", "frmSalesReturn"}) {
        SCOPED_TRACE(window);
        Boxes boxes;
        openWithLine(window);
        ASSERT_TRUE(typeIntoCell(kQty, "TxtQty", "7"));
        clickCell(1, kCode);
        EXPECT_EQ(cell(1, kQty), QStringLiteral("7.00"));
        EXPECT_EQ(cell(1, kAmount), QStringLiteral("700.00"));
        ASSERT_TRUE(typeIntoCell(kRate, "TxtRate", "90"));
        clickCell(1, kExpiry);
        EXPECT_TRUE(cell(1, kRate).startsWith(QLatin1String("90"))) << cell(1, kRate).toStdString();
        EXPECT_EQ(cell(1, kAmount), QStringLiteral("630.00"));
        EXPECT_EQ(boxes, QStringList());
    }
}

// A figure within the limit left by a click on Save is the line's too: the
// save stores the line worked out again from it, the document's amount with it.
TEST_F(OlderEditorLeaveTest, ClickOnSaveTakesTheFigureTyped) {
    for (const char* window : {"frmSalesInvoice", "frmSalesEstimation", "frmSalesReturn"}) {
        SCOPED_TRACE(window);
        Boxes boxes;
        openWithLine(window);
        ASSERT_TRUE(typeIntoCell(kRate, "TxtRate", "95.37"));
        QTest::keyClick(focused(), Qt::Key_Return);
        ASSERT_TRUE(typeIntoCell(kQty, "TxtQty", "7"));
        click("CmdSave");
        QTest::qWait(20);
        EXPECT_EQ(text("SELECT CONCAT(CAST(d.Qty AS DECIMAL(18,2)), '|', CAST(d.grsamt AS DECIMAL(18,2)), '|', "
                       "CAST(m.Amt AS DECIMAL(18,2))) FROM TransactionDetail d JOIN TransactionMaster m "
                       "ON m.Code = d.Code WHERE m.Code = (SELECT MAX(Code) FROM TransactionMaster)"),
                  QStringLiteral("7.00|667.59|667.59"))
            << boxes.join('|').toStdString();
    }
}

// Clear, by a click or by its access key, while the quantity editor holds a
// figure past its limit is refused as every other way out: the limit message,
// the focus stays in the editor and nothing is cleared. Back within the limit,
// Clear clears the window.
TEST_F(OlderEditorLeaveTest, ClearIsRefusedWhileTheEditorHoldsAFigurePastTheLimit) {
    QObject keys;  // the program's button keys, as the main window installs them
    ButtonKeys::install(&keys);
    for (const char* window : {"frmSalesInvoice", "frmSalesEstimation", "frmSalesReturn"}) {
        openWithLine(window);
        for (const char* way : {"a click", "the access key"}) {
            SCOPED_TRACE(std::string(window) + ", " + way);
            QTest::qWait(20);  // the keys the typing posted (Tab after Enter) have moved on
            Boxes boxes;
            QLineEdit* edit = typeIntoCell(kQty, "TxtQty", "2147483648");
            ASSERT_TRUE(edit);
            ASSERT_EQ(focused(), edit);
            if (way == std::string("a click")) click("CmdClear");
            else QTest::keyClick(edit, Qt::Key_C, Qt::AltModifier);
            QTest::qWait(20);
            EXPECT_EQ(boxes, QStringList{kLimitText});
            EXPECT_EQ(focused(), edit);
            EXPECT_EQ(cell(1, kCode), QStringLiteral("P2"));
            EXPECT_EQ(cell(1, kAmount), QStringLiteral("500.00"));
            EXPECT_EQ(child<BCombo>("bcPartyAcc")->Text(), QStringLiteral("Ravi Stores"));
            edit->selectAll();
            QTest::keyClicks(edit, QStringLiteral("5"));
            QTest::keyClick(edit, Qt::Key_Return);
        }
        Boxes boxes;
        click("CmdClear");
        QTest::qWait(20);
        EXPECT_EQ(cell(1, kCode), QString()) << window;
    }
}

// Left with the caret at the start of a number editor's text goes back to the
// nearest entry column, Right with it at the end on along the line (from the
// discount percent to the amount, and no further); elsewhere in the text they
// move the caret only; with Shift wherever the caret stands. In the invoice
// and the estimation (the return moves its own way, OlderReturnEditorsTest).
TEST_F(OlderEditorLeaveTest, LeftAndRightMoveAlongTheLine) {
    const struct {
        int col;
        const char* editor;
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        bool atEnd;  // the caret at the end of the text, else at its start
        int then;    // the grid's column then
    } cases[] = {{kQty, "TxtQty", Qt::Key_Left, {}, false, kPacking},
                 {kQty, "TxtQty", Qt::Key_Right, {}, true, kFree},
                 {kQty, "TxtQty", Qt::Key_Right, {}, false, kQty},
                 {kQty, "TxtQty", Qt::Key_Left, {}, true, kQty},
                 {kFree, "TxtFree", Qt::Key_Left, {}, false, kQty},
                 {kFree, "TxtFree", Qt::Key_Right, {}, true, kRate},
                 {kRate, "TxtRate", Qt::Key_Left, {}, false, kFree},
                 {kRate, "TxtRate", Qt::Key_Right, {}, true, kDiscPer},
                 {kRate, "TxtRate", Qt::Key_Right, Qt::ShiftModifier, false, kDiscPer},
                 {kDiscPer, "ncDisc", Qt::Key_Left, {}, false, kRate},
                 {kDiscPer, "ncDisc", Qt::Key_Right, {}, true, kDiscAmt},
                 {kDiscAmt, "ncDisc", Qt::Key_Left, {}, false, kDiscPer},
                 {kDiscAmt, "ncDisc", Qt::Key_Left, Qt::ShiftModifier, true, kDiscPer},
                 {kDiscAmt, "ncDisc", Qt::Key_Right, {}, true, kDiscAmt}};
    for (const char* window : {"frmSalesInvoice", "frmSalesEstimation"}) {
        openWithLine(window);
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(window) + " " + c.editor + " at column " + std::to_string(c.col) +
                         (c.key == Qt::Key_Left ? " Left" : " Right") + (c.atEnd ? " at the end" : " at the start"));
            Boxes boxes;
            QLineEdit* edit = typeIntoCell(c.col, c.editor, "3");
            ASSERT_TRUE(edit);
            edit->setCursorPosition(c.atEnd ? int(edit->text().size()) : 0);
            QTest::keyClick(edit, c.key, c.mods);
            EXPECT_EQ(grid()->Col(), c.then);
            EXPECT_EQ(boxes, QStringList());
        }
    }
}
