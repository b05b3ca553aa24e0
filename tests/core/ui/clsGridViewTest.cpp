#include "core/controls/NumericText.h"
#include "core/state/ProgramState.h"
#include "core/ui/clsGridView.h"
#include "platform/BCombo.h"
#include "platform/ControlEvents.h"
#include "platform/DatePicker.h"
#include "platform/FlexGrid.h"
#include "platform/Twips.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include <memory>

namespace {

// An entry window wired as the windows wire clsGridView: a grid with entry
// columns 2 to 6 and one editor per column (text box, dropdown-list combo, pick
// list, date picker, amount box). The amount box is the last entry column's
// editor: it passes true for bNoRowIncrement, the others false.
struct EntryGrid {
    std::unique_ptr<QWidget> form = std::make_unique<QWidget>();
    FlexGrid* grid = new FlexGrid(form.get());
    QLineEdit* txtNo = new QLineEdit(form.get());
    QComboBox* cboType = new QComboBox(form.get());
    BCombo* bcDrCr = new BCombo(form.get());
    DatePicker* dtpDate = new DatePicker(form.get());
    QLineEdit* txtAmount = new QLineEdit(form.get());
    clsGridView gv;
    bool lastGrows = true;
    qint16 saved = gDecimalPlaces;

    EntryGrid() {
        gDecimalPlaces = 2;
        form->resize(700, 400);
        grid->setGeometry(10, 10, 650, 300);
        grid->setCols(7);
        grid->setColWidth(-1, 1200);
        cboType->addItems({"Bill", "Note", "Slip"});
        bcDrCr->AddItem("Dr");
        bcDrCr->AddItem("Cr");
        for (QWidget* e : editors()) e->hide();
        QObject::connect(grid, &FlexGrid::EnterCell, [this] { gv.GridEnterCell(editorFor(grid->Col()), grid->Col(), QString()); });
        QObject::connect(grid, &FlexGrid::LeaveCell, [this] {
            if (QWidget* e = editorFor(grid->Col())) gv.GridLeaveCell(e, grid->Col(), e == txtAmount, "0.00");
        });
        for (QWidget* e : editors()) {
            auto navigate = [this, e](int& code, int& shift) {
                gv.GridNavigate(e, code, shift, 6, 2, 0, 0, e == txtAmount && lastGrows);
            };
            if (auto* b = qobject_cast<BCombo*>(e)) QObject::connect(b, &BCombo::KeyDown, navigate);
            else if (auto* d = qobject_cast<DatePicker*>(e)) QObject::connect(d, &DatePicker::KeyDown, navigate);
            else QObject::connect(ControlEvents::of(e), &ControlEvents::KeyDown, navigate);
        }
        gv.setGrid(grid);
        form->show();
        QApplication::setActiveWindow(form.get());
        EXPECT_TRUE(QTest::qWaitForWindowActive(form.get()));
        gv.ClearGrid(2);
        grid->setRow(1);
    }
    ~EntryGrid() { gDecimalPlaces = saved; }

    QList<QWidget*> editors() const { return {txtNo, cboType, bcDrCr, dtpDate, txtAmount}; }
    QWidget* editorFor(int col) const { return col >= 2 && col <= 6 ? editors().at(col - 2) : nullptr; }
    QWidget* focus() const { return QApplication::focusWidget(); }
    void key(int k, Qt::KeyboardModifiers m = Qt::NoModifier) { QTest::keyClick(focus(), Qt::Key(k), m); }
    QString cell(int r, int c) const { return grid->TextMatrix(r, c); }
};

}  // namespace

TEST(clsGridView, EditorFloatsOverTheCurrentCell) {
    EntryGrid g;
    EXPECT_EQ(g.grid->Row(), 1);
    EXPECT_EQ(g.grid->Col(), 2);
    EXPECT_EQ(g.focus(), g.txtNo);
    EXPECT_TRUE(g.txtNo->isVisible());
    EXPECT_EQ(Twips::Left(g.txtNo), Twips::Left(g.grid) + g.grid->CellLeft());
    EXPECT_EQ(Twips::Top(g.txtNo), Twips::Top(g.grid) + g.grid->CellTop());
    EXPECT_EQ(Twips::Width(g.txtNo), g.grid->CellWidth());
    EXPECT_EQ(Twips::Height(g.txtNo), g.grid->CellHeight());
    EXPECT_EQ(g.cell(1, 0), "x");
    EXPECT_EQ(g.cell(1, 1), "1");

    // Columns 0 and 1 hand the cell on to column 2; row 0 takes no editor.
    g.grid->setCol(0);
    EXPECT_EQ(g.grid->Col(), 2);
    g.grid->setRow(0);
    EXPECT_FALSE(g.txtNo->isVisible());
    g.grid->setRow(1);

    // A numeric cell text is shown right-aligned, other text left-aligned.
    g.grid->setTextMatrix(1, 2, "125");
    g.gv.GridEnterCell(g.txtNo, 2, "dflt");
    EXPECT_EQ(g.txtNo->text(), "125");
    EXPECT_TRUE(g.txtNo->alignment() & Qt::AlignRight);
    g.grid->setTextMatrix(1, 2, "A1");
    g.gv.GridEnterCell(g.txtNo, 2, "dflt");
    EXPECT_TRUE(g.txtNo->alignment() & Qt::AlignLeft);
    g.grid->setTextMatrix(1, 2, "");
    g.gv.GridEnterCell(g.txtNo, 2, "dflt");
    EXPECT_EQ(g.txtNo->text(), "dflt");
}

TEST(clsGridView, EnterWalksTheRowAndTheLastEditorGrowsTheGrid) {
    EntryGrid g;
    QTest::keyClicks(g.txtNo, "B-17");
    g.key(Qt::Key_Return);
    EXPECT_EQ(g.cell(1, 2), "B-17");
    EXPECT_EQ(g.grid->Col(), 3);
    EXPECT_EQ(g.focus(), g.cboType);
    EXPECT_FALSE(g.txtNo->isVisible());
    g.key(Qt::Key_Down);  // a combo keeps Up and Down for itself
    EXPECT_EQ(g.grid->Row(), 1);
    EXPECT_EQ(g.cboType->currentText(), "Note");
    g.key(Qt::Key_Return);
    g.key(Qt::Key_Down);  // the pick list chooses with Down
    EXPECT_EQ(g.bcDrCr->Text(), "Dr");
    g.key(Qt::Key_Return);
    g.key(Qt::Key_Return);
    EXPECT_EQ(g.focus(), g.txtAmount);
    EXPECT_EQ(g.cell(1, 3), "Note");
    EXPECT_EQ(g.cell(1, 4), "Dr");
    EXPECT_EQ(g.cell(1, 5), g.dtpDate->Text());

    // Enter on the last entry column of the last row appends a row.
    QTest::keyClicks(g.txtAmount, "12.5");
    g.key(Qt::Key_Return);
    EXPECT_EQ(g.cell(1, 6), "12.50");
    EXPECT_EQ(g.grid->Rows(), 3);
    EXPECT_EQ(g.grid->Row(), 2);
    EXPECT_EQ(g.grid->Col(), 2);
    EXPECT_EQ(g.cell(2, 1), "2");
    EXPECT_EQ(g.cell(2, 0), "");  // no status mark: the row counts for a save
    EXPECT_EQ(g.gv.CalculateRowCountToSave(), 1);
    EXPECT_TRUE(g.gv.AnyRowToSave());

    // Enter on the last column of a row above the last goes to the next row.
    g.grid->setRow(1);
    g.grid->setCol(6);
    EXPECT_EQ(g.focus(), g.txtAmount);
    g.txtAmount->clear();
    g.key(Qt::Key_Return);
    EXPECT_EQ(g.cell(1, 6), "0.00");  // an empty amount is stored as 0
    EXPECT_EQ(g.grid->Row(), 2);
    EXPECT_EQ(g.grid->Col(), 2);

    // Without the row flag the last cell of the last row keeps the key and stays.
    g.lastGrows = false;
    g.grid->setCol(6);
    g.key(Qt::Key_Return);
    EXPECT_EQ(g.grid->Rows(), 3);
    EXPECT_EQ(g.grid->Col(), 6);
}

TEST(clsGridView, ArrowsFollowTheCaretAndTheEditorKind) {
    EntryGrid g;
    g.grid->setTextMatrix(1, 3, "Slip");
    g.grid->setCol(4);
    QTest::keyClicks(g.bcDrCr, "Cr");
    // Left with the caret inside the text stays in the editor.
    g.key(Qt::Key_Left);
    EXPECT_EQ(g.grid->Col(), 4);
    EXPECT_EQ(g.bcDrCr->SelStart(), 1);
    g.key(Qt::Key_Left);
    g.key(Qt::Key_Left);  // at the start: to column 3
    EXPECT_EQ(g.grid->Col(), 3);
    EXPECT_EQ(g.cell(1, 4), "Cr");
    EXPECT_EQ(g.cboType->currentText(), "Slip");
    g.key(Qt::Key_Left);  // a dropdown list moves whatever its caret
    EXPECT_EQ(g.grid->Col(), 2);
    g.key(Qt::Key_Left);  // the first entry column: the text box has the key
    EXPECT_EQ(g.grid->Col(), 2);

    // Right moves on only with the caret at the end of the text.
    g.txtNo->setText("AB");
    g.txtNo->setCursorPosition(1);
    g.key(Qt::Key_Right);
    EXPECT_EQ(g.grid->Col(), 2);
    EXPECT_EQ(g.txtNo->cursorPosition(), 2);
    g.key(Qt::Key_Right);
    EXPECT_EQ(g.grid->Col(), 3);
    g.key(Qt::Key_Right);  // dropdown list
    ASSERT_EQ(g.grid->Col(), 4);
    EXPECT_EQ(g.bcDrCr->SelLength(), g.bcDrCr->Text().size()) << "the pick list's text is selected on entry";
    g.key(Qt::Key_Right);  // the selection gives way to the caret at the end
    EXPECT_EQ(g.grid->Col(), 4);
    g.key(Qt::Key_Right);  // the caret at the end: on
    EXPECT_EQ(g.grid->Col(), 5);
    // The date picker keeps Left and Right for its own fields.
    g.key(Qt::Key_Right);
    g.key(Qt::Key_Left);
    EXPECT_EQ(g.grid->Col(), 5);
    g.key(Qt::Key_Right, Qt::ShiftModifier);  // ...with Shift too
    EXPECT_EQ(g.grid->Col(), 5);
    g.grid->setCol(6);
    g.key(Qt::Key_Right);  // last entry column: used, nothing moves
    EXPECT_EQ(g.grid->Col(), 6);

    // Up and Down change rows in text boxes; Up on row 1 and Down on the last row do nothing.
    g.gv.ProdNewRow(2);
    EXPECT_EQ(g.grid->Row(), 2);
    g.key(Qt::Key_Down);
    EXPECT_EQ(g.grid->Row(), 2);
    g.key(Qt::Key_Up);
    EXPECT_EQ(g.grid->Row(), 1);
    g.key(Qt::Key_Up);
    EXPECT_EQ(g.grid->Row(), 1);
    // In a combo Shift moves the row.
    g.grid->setCol(3);
    g.key(Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(g.grid->Row(), 2);
    g.key(Qt::Key_Left, Qt::ShiftModifier);
    EXPECT_EQ(g.grid->Col(), 2);
    g.key(Qt::Key_Up, Qt::ShiftModifier);
    EXPECT_EQ(g.grid->Row(), 1);
}

TEST(clsGridView, QuoteKeyIsSwallowedButTheDoubleQuoteTyped) {
    EntryGrid g;
    QTest::keyClicks(g.txtNo, "a'b");
    QTest::keyClick(g.txtNo, Qt::Key_QuoteDbl, Qt::ShiftModifier, '"');
    EXPECT_EQ(g.txtNo->text(), "ab\"");
    // Ctrl and Alt combinations are left alone.
    int code = 13, shift = 2;
    g.gv.GridNavigate(g.txtNo, code, shift, 6, 2, 0, 0, true);
    EXPECT_EQ(code, 13);
}

TEST(clsGridView, ShiftEnterAddsAndShiftDeleteRemovesRows) {
    EntryGrid g;
    g.key(Qt::Key_Return, Qt::ShiftModifier);  // a text box: bNoRowIncrement false
    g.key(Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_EQ(g.grid->Rows(), 4);
    EXPECT_EQ(g.grid->Row(), 3);
    EXPECT_EQ(g.cell(3, 0), "x");
    EXPECT_EQ(g.cell(3, 1), "3");
    EXPECT_EQ(g.gv.CalculateRowCountToSave(), 0);
    EXPECT_FALSE(g.gv.AnyRowToSave());
    g.grid->setCol(6);
    g.key(Qt::Key_Return, Qt::ShiftModifier);  // the last editor's flag prevents it
    EXPECT_EQ(g.grid->Rows(), 4);

    // A middle row: removed, rows renumbered, the row below takes its place.
    for (int r = 1; r <= 3; ++r) g.grid->setTextMatrix(r, 2, QStringLiteral("N%1").arg(r));
    g.grid->setCol(2);
    g.grid->setRow(2);
    g.key(Qt::Key_Delete, Qt::ShiftModifier);
    EXPECT_EQ(g.grid->Rows(), 3);
    EXPECT_EQ(g.grid->Row(), 2);
    EXPECT_EQ(g.cell(2, 2), "N3");
    EXPECT_EQ(g.cell(2, 1), "2");
    EXPECT_EQ(g.txtNo->text(), "N3");
    EXPECT_EQ(g.focus(), g.txtNo);

    // The last row: lands on the row above.
    g.key(Qt::Key_Delete, Qt::ShiftModifier);
    EXPECT_EQ(g.grid->Rows(), 2);
    EXPECT_EQ(g.grid->Row(), 1);
    EXPECT_EQ(g.cell(1, 2), "N1");

    // The only row: one empty row remains, serial "1" and no status mark.
    g.key(Qt::Key_Delete, Qt::ShiftModifier);
    EXPECT_EQ(g.grid->Rows(), 2);
    EXPECT_EQ(g.grid->Row(), 1);
    EXPECT_EQ(g.cell(1, 1), "1");
    EXPECT_EQ(g.cell(1, 0), "");
    EXPECT_EQ(g.cell(1, 2), "");
    EXPECT_EQ(g.focus(), g.txtNo);
}

TEST(clsGridView, ClearGridLeavesOneFreshRow) {
    EntryGrid g;
    g.grid->setRows(40);
    g.grid->setTextMatrix(7, 2, "old");
    g.gv.ClearGrid(2);
    EXPECT_EQ(g.grid->Rows(), 2);
    EXPECT_EQ(g.cell(1, 0), "x");
    EXPECT_EQ(g.cell(1, 1), "1");
    EXPECT_EQ(g.cell(1, 2), "");
    EXPECT_EQ(g.grid->Col(), 2);

    g.grid->setRows(5);
    g.gv.FillSlNoRow(1);
    EXPECT_EQ(g.cell(4, 1), "4");
    g.grid->setTextMatrix(2, 0, " ");
    g.grid->setTextMatrix(3, 0, "x");
    g.grid->setTextMatrix(4, 0, "X");
    EXPECT_EQ(g.gv.CalculateRowCountToSave(), 2);  // " " and "X"
    EXPECT_TRUE(g.gv.AnyRowToSave());
}

TEST(clsGridView, EditorKinds) {
    QLineEdit text;
    QComboBox combo;
    BCombo pick;
    DatePicker date;
    QWidget other;
    EXPECT_EQ(clsGridView::ControlKind(&text), "TEXTBOX");
    EXPECT_EQ(clsGridView::ControlKind(&combo), "COMBOBOX");
    EXPECT_EQ(clsGridView::ControlKind(&pick), "BCOMBO");
    EXPECT_EQ(clsGridView::ControlKind(&date), "DTPICKER");
    EXPECT_EQ(clsGridView::ControlKind(&other), "QWIDGET");
    other.setProperty("controlKind", "DataCombo");
    EXPECT_EQ(clsGridView::ControlKind(&other), "DATACOMBO");

    // Without a grid nothing is placed and nothing fails on entry; the other operations report it.
    clsGridView gv;
    gv.GridEnterCell(&text, 2, "d");
    EXPECT_EQ(text.text(), "d");
    EXPECT_ANY_THROW(gv.ClearGrid(2));
}

// The program's numeric box (its text is the property "Text") loads and stores
// cells like a text box.
TEST(clsGridView, NumericBoxLoadsAndStoresTheCell) {
    EntryGrid g;
    auto* rate = new NumericText(g.form.get());
    rate->setNoNumberModifiers(true);
    g.grid->setTextMatrix(1, 6, "0.3071");
    g.grid->setCol(6);
    g.gv.GridEnterCell(rate, 6, QString());
    EXPECT_EQ(rate->Text(), "0.3071");
    rate->setText("12.5");
    g.gv.GridLeaveCell(rate, 6, false, QString());
    EXPECT_EQ(g.cell(1, 6), "12.5");
    EXPECT_FALSE(rate->isVisible());
}

// The program's own numeric box as a cell editor: its Text is loaded from the
// cell and written back, formatted.
TEST(clsGridView, NumericBoxIsACellEditor) {
    const qint16 saved = gDecimalPlaces;
    gDecimalPlaces = 2;
    QWidget form;
    FlexGrid* grid = new FlexGrid(&form);
    NumericText* amount = new NumericText(&form);
    grid->setCols(7);
    grid->setRows(2);
    grid->setRow(1);
    grid->setCol(6);
    grid->setTextMatrix(1, 6, "12.5");
    form.show();
    clsGridView gv;
    gv.setGrid(grid);
    gv.GridEnterCell(amount, 6, QString());
    EXPECT_EQ(amount->Text(), "12.5");
    amount->setText("40");
    gv.GridLeaveCell(amount, 6, true, QString());
    EXPECT_EQ(grid->TextMatrix(1, 6), "40.00");
    gDecimalPlaces = saved;
}
