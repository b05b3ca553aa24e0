#include "core/ui/VoucherEntryWindow.h"
#include "support/NotedBoxes.h"

#include "core/controls/NumericText.h"
#include "core/controls/SuperTextbox.h"
#include "core/hooks/RightsHook.h"
#include "core/state/ProgramState.h"
#include "platform/DatePicker.h"
#include "platform/KeyCodes.h"
#include "platform/MsgBox.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <map>
#include <stdexcept>

namespace {

// A stand-in voucher: its date and the product codes of its lines.
struct StandInVoucher {
    int number = 0;
    QDate date;
    QStringList codes;
};

// The stand-in's store: vouchers by number, numbered from the largest plus 1.
struct StandInStore {
    std::map<int, StandInVoucher> vouchers;
    std::optional<Outcome> refuseRemove;  // what a deletion answers instead of deleting
    int removedAgainst = -1;             // the recalled voucher a deletion was handed
    bool failNumbers = false;            // the counter cannot be read

    int nextNumber(OwedRows = OwedRows::Leave) const {
        if (failNumbers) throw std::runtime_error("The counter cannot be read");
        return vouchers.empty() ? 1 : vouchers.rbegin()->first + 1;
    }
    std::optional<StandInVoucher> recall(int number) const {
        const auto it = vouchers.find(number);
        if (it == vouchers.end()) return std::nullopt;
        return it->second;
    }
    Outcome remove(int number, QStringList* codes, const StandInVoucher* recalled) {
        removedAgainst = recalled ? recalled->number : 0;
        if (refuseRemove) return *refuseRemove;
        if (codes) *codes = vouchers[number].codes;
        vouchers.erase(number);
        return Outcome::done();
    }
};

// A voucher window of the frame with a five-column grid (0 mark, 1 Sl No,
// 2 Code, 3 Product, 4 Amount) over the stand-in store; what a save takes is noted.
class StandInWindow : public StoredVoucherWindow<StandInStore, StandInVoucher> {
public:
    using VoucherEntryWindow::EditorKeys;
    using VoucherEntryWindow::EmptyCodeRows;
    using VoucherEntryWindow::RefusedDelete;
    using VoucherEntryWindow::StepFloor;
    using VoucherEntryWindow::EnterStep;
    using VoucherEntryWindow::LeaveStep;
    using VoucherEntryWindow::Untaken;
    using VoucherEntryWindow::kEnters;
    using VoucherEntryWindow::kStays;

    StandInWindow() : StoredVoucherWindow(nullptr, QStringLiteral("frmStandIn"), QStringLiteral("Stand In")) {
        frame_.amountColumn = 4;
        makeNumberAndDate();
        flxProduct = named(new FlexGrid(this), "flxProduct");
        flxProduct->setCols(5);
        flxProduct->setFixedRows(1);
        flxProduct->setFixedCols(2);
        TxtCode = named(new QLineEdit(this), "TxtCode");
        TxtQty = makeQuantityEditor(this);
        lblNetAmt = named(new QLabel(this), "lblNetAmt");
        chkPrint = named(new QCheckBox(this), "chkPrint");
        std::tie(CmdSave, cmdedit, CmdDelete, CmdPrint, CmdClear, cmdclose) = makeVoucherButtons(this, false);
        TxtCode->hide();
        TxtQty->hide();
        wireFrame();
        RightsHook::actUnder(this, 500);  // a menu every login holds
    }

    VoucherFrame& frame() { return frame_; }
    StandInStore& store() { return store_; }
    FlexGrid* grid() const { return flxProduct; }
    NumericText* number() const { return txtBillNo; }
    bool key(int keyCode, int shift, const EditorKeys& keys) {
        int k = keyCode;
        const bool ran = editorKey(k, shift, keys);
        EXPECT_EQ(ran, k == 0) << "a key whose action ran is taken";
        return ran;
    }
    QList<int> saved(QList<int>* unsaved, EmptyCodeRows rule) const { return rowsToSave(unsaved, rule); }
    void press(int keyCode) {
        int k = keyCode, s = 0;
        emit txtBillNo->KeyDown(k, s);
    }
    void setRow(int row, const QString& mark, const QString& code, const QString& amount) {
        if (flxProduct->Rows() <= row) flxProduct->setRows(row + 1);
        flxProduct->setTextMatrix(row, kMarkColumn, mark);
        flxProduct->setTextMatrix(row, kCodeColumn, code);
        flxProduct->setTextMatrix(row, 4, amount);
    }

    void enterCell(std::initializer_list<EnterStep> steps) { enterItemCell(steps); }
    void leaveCell(std::initializer_list<LeaveStep> steps, Untaken hiddenEditor, Untaken noStep,
                   const std::function<void(const std::exception&)>& failed = {}) {
        leaveItemCell(steps, hiddenEditor, noStep, failed);
    }
    QLineEdit* codeEditor() const { return TxtCode; }
    EditorKeys codeKeys(int batchCol) { return codeEditorKeys(batchCol); }
    void setProductFound(bool found) { blnProdFound = found; }

    bool failSave = false;
    int marks = 0;  // the times the row's mark was set again

    void Calc_Amt() override { Calc_TotAmt(); }
    void ProdShowCross() override { ++marks; }

private:
    QDate showVoucher(const StandInVoucher& v) override {
        int r = 0;
        for (const QString& code : v.codes) setRow(++r, QString(), code, QStringLiteral("1.000"));
        return v.date;
    }
    void clearEntries() override {
        resetVoucherButtons();
        clearItemGrid();
    }
    void lockEntry() override { dtpDate->setEnabled(false); }
    void unlockEntry() override { dtpDate->setEnabled(true); }
    void gridEnterCell() override {}
    void gridLeaveCell() override {}
    QList<QWidget*> gridEditors() const override { return {TxtCode, TxtQty}; }
    bool readLines(QList<int>& unsaved) override {
        lines_.clear();
        for (int r : rowsToSave(&unsaved, EmptyCodeRows::Skipped))
            lines_ << flxProduct->TextMatrix(r, kCodeColumn);
        return !lines_.isEmpty();
    }
    Outcome saveVoucher(bool isNew, int* saved) override {
        if (failSave) throw std::runtime_error("Lost connection to the server");
        const int n = isNew ? store_.nextNumber() : typedNumber();
        store_.vouchers[n] = {n, dtpDate->Value(), lines_};
        *saved = n;
        return Outcome::done();
    }
    Outcome removeStored(int number) override { return removeRecalled(store_, number, recalled_); }

    QStringList lines_;
};

using Boxes = NotedBoxes;

// A window shown with vouchers 1 to 3 stored.
std::unique_ptr<StandInWindow> shownWindow() {
    // No day closing: a company's settings loaded by an earlier test would
    // otherwise lock editing and deleting once the clock is past its closing time.
    gBlnDayClosing = false;
    auto w = std::make_unique<StandInWindow>();
    for (int n = 1; n <= 3; ++n) w->store().vouchers[n] = {n, QDate::currentDate(), {QStringLiteral("P%1").arg(n)}};
    w->show();
    return w;
}

}  // namespace

// An editor's keys: each key runs the action the window gives it; Shift falls
// back to the plain key's action (Left and Right wherever the caret stands),
// Shift+Enter adds a row and Shift+Delete takes the row out unless the window
// gives its own; keys with Ctrl or Alt stay the editor's unless it takes them.
TEST(VoucherEntryWindow, EditorKeysRunTheirActionsWithShiftFallingBack) {
    using namespace KeyCodes;
    StandInWindow w;
    QString ran;
    const auto note = [&ran](const char* what) { return [&ran, what] { ran = QString::fromLatin1(what); }; };
    const auto noteRow = [&ran](const char* what) {
        return [&ran, what](int d) { ran = QStringLiteral("%1 %2").arg(QString::fromLatin1(what)).arg(d); };
    };
    using Keys = StandInWindow::EditorKeys;
    const Keys plain{.caret = 2,
                     .length = 5,
                     .enter = note("enter"),
                     .left = note("left"),
                     .right = note("right"),
                     .upDown = noteRow("row")};
    const Keys shifted{.caret = 0,
                       .length = 0,
                       .enter = note("enter"),
                       .shiftEnter = note("shift enter"),
                       .left = note("left"),
                       .shiftLeft = note("shift left"),
                       .right = note("right"),
                       .shiftRight = note("shift right"),
                       .shiftUpDown = noteRow("shift row"),
                       .shiftDelete = note("shift delete")};
    const struct {
        const Keys* keys;
        int key;
        int shift;
        const char* expected;  // null: the key stays the editor's
    } cases[] = {
        {&plain, vbKeyReturn, 0, "enter"},
        {&plain, vbKeyLeft, 0, nullptr},  // the caret is not at the start
        {&plain, vbKeyRight, 0, nullptr},  // ... nor at the end
        {&plain, vbKeyLeft, ShiftMask, "left"},
        {&plain, vbKeyRight, ShiftMask, "right"},
        {&plain, vbKeyUp, 0, "row -1"},
        {&plain, vbKeyDown, ShiftMask, "row 1"},
        {&plain, vbKeyDelete, 0, nullptr},
        {&plain, vbKeyReturn, CtrlMask, nullptr},
        {&plain, vbKeyF2, 0, nullptr},
        {&shifted, vbKeyLeft, 0, "left"},  // at the start
        {&shifted, vbKeyRight, 0, "right"},  // at the end
        {&shifted, vbKeyReturn, ShiftMask, "shift enter"},
        {&shifted, vbKeyLeft, ShiftMask, "shift left"},
        {&shifted, vbKeyRight, ShiftMask, "shift right"},
        {&shifted, vbKeyUp, 0, nullptr},  // rows move with Shift only
        {&shifted, vbKeyUp, ShiftMask, "shift row -1"},
        {&shifted, vbKeyDelete, ShiftMask, "shift delete"},
        {&shifted, vbKeyDelete, ShiftMask | CtrlMask, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("key %1 shift %2").arg(c.key).arg(c.shift).toStdString());
        ran.clear();
        EXPECT_EQ(w.key(c.key, c.shift, *c.keys), c.expected != nullptr);
        EXPECT_EQ(ran, c.expected ? QString::fromLatin1(c.expected) : QString());
    }

    Keys any = plain;
    any.anyModifiers = true;
    ran.clear();
    EXPECT_TRUE(w.key(vbKeyReturn, CtrlMask, any));
    EXPECT_EQ(ran, "enter");

    // Without actions of the window's own, Shift+Enter adds a row and Shift+Delete takes one out.
    w.grid()->setRows(2);
    w.grid()->setRow(1);
    EXPECT_TRUE(w.key(vbKeyReturn, ShiftMask, plain));
    EXPECT_EQ(w.grid()->Rows(), 3);
    EXPECT_EQ(w.grid()->Row(), 2);
    EXPECT_EQ(w.grid()->TextMatrix(2, 0), "x") << "the new row waits marked incomplete";
    EXPECT_TRUE(w.key(vbKeyDelete, ShiftMask, plain));
    EXPECT_EQ(w.grid()->Rows(), 2);
}

// The code box's Enter: a code that begins with 0 opens a new row; an empty
// box on a row without a product goes to the product's column (its list);
// anything else, and Right at the end, on to the batch.
TEST(VoucherEntryWindow, CodeBoxEnterOpensARowOrGoesToTheListOrTheBatch) {
    using namespace KeyCodes;
    constexpr int kBatch = 4;
    const struct {
        const char* typed;
        bool productFound;
        int key;
        int rows;  // the grid's rows after the key (2 before)
        int col;   // the current column after it (2 before)
    } cases[] = {
        {"012", false, vbKeyReturn, 3, 2},
        {"012", true, vbKeyReturn, 3, 2},
        {"", false, vbKeyReturn, 2, 3},
        {"  ", false, vbKeyReturn, 2, 3},
        {"", true, vbKeyReturn, 2, kBatch},
        {"A1", false, vbKeyReturn, 2, kBatch},
        {" 012", false, vbKeyReturn, 2, kBatch},  // not a new row's code: it begins with a space
        {"A1", false, vbKeyRight, 2, kBatch},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "'" << c.typed << "' found " << c.productFound << " key " << c.key);
        StandInWindow w;
        w.grid()->setRows(2);
        w.grid()->setRow(1);
        w.grid()->setCol(2);
        w.codeEditor()->setText(QString::fromLatin1(c.typed));
        w.codeEditor()->setCursorPosition(int(strlen(c.typed)));
        w.setProductFound(c.productFound);
        EXPECT_TRUE(w.key(c.key, 0, w.codeKeys(kBatch)));
        EXPECT_EQ(w.grid()->Rows(), c.rows);
        EXPECT_EQ(w.grid()->Col(), c.col);
    }
}

// The rows a save takes: the unmarked ones; a row without a code is left out
// quietly, left out and asked about, or taken, as the window says.
TEST(VoucherEntryWindow, RowsASaveTakesAndLeavesOut) {
    StandInWindow w;
    w.setRow(1, QString(), "P1", "1");
    w.setRow(2, "x", "P2", "1");
    w.setRow(3, QString(), QString(), "0");
    w.setRow(4, QString(), "P4", "1");
    using Rule = StandInWindow::EmptyCodeRows;
    const struct {
        Rule rule;
        QList<int> saved;
        QList<int> unsaved;
    } cases[] = {
        {Rule::Skipped, {1, 4}, {2}},
        {Rule::Unsaved, {1, 4}, {2, 3}},
        {Rule::Taken, {1, 3, 4}, {2}},
    };
    for (const auto& c : cases) {
        QList<int> unsaved;
        EXPECT_EQ(w.saved(&unsaved, c.rule), c.saved);
        EXPECT_EQ(unsaved, c.unsaved);
    }
    EXPECT_EQ(w.saved(nullptr, Rule::Skipped), QList<int>({1, 4}));
}

// The arrows of the number box below 1, each window's own; a
// number no voucher has leaves a new voucher, one past the next the next.
TEST(VoucherEntryWindow, StepsBelowOneFollowTheWindowsFloor) {
    using Floor = StandInWindow::StepFloor;
    const struct {
        Floor floor;
        const char* typed;
        const char* shown;
        bool stored;
    } cases[] = {
        {Floor::One, "2", "1", true},      {Floor::One, "1", "1", true},       {Floor::One, "0", "1", true},
        {Floor::AboveOne, "2", "1", true}, {Floor::AboveOne, "1", "1", true},  {Floor::AboveOne, "", "4", false},
        {Floor::AboveOne, "0", "4", false},  // 0 stays, and a free 0 is the next number
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        auto w = shownWindow();
        w->frame().stepFloor = c.floor;
        w->number()->setText(QString::fromLatin1(c.typed));
        w->press(KeyCodes::vbKeyDown);
        EXPECT_EQ(w->number()->Text(), c.shown);
        EXPECT_EQ(!w->isNewVoucher(), c.stored);
    }

    auto w = shownWindow();
    w->number()->setText("3");
    w->press(KeyCodes::vbKeyUp);
    EXPECT_TRUE(w->isNewVoucher());
    EXPECT_EQ(w->number()->Text(), "4");
    w->number()->setText("9");
    w->press(KeyCodes::vbKeyReturn);
    EXPECT_TRUE(w->isNewVoucher());
    EXPECT_EQ(w->number()->Text(), "4") << "a number past the next becomes the next";
}

// A deletion the store refuses: the voucher stays shown, the window is cleared,
// or it is cleared unless the voucher was not found.
// The store is always handed the voucher as the window recalled it.
TEST(VoucherEntryWindow, ARefusedDeletionLeavesWhatTheWindowSays) {
    using Refused = StandInWindow::RefusedDelete;
    const struct {
        Refused rule;
        const char* refusal;
        bool staysShown;
    } cases[] = {
        {Refused::Stays, "Another desk changed it", true},
        {Refused::Clears, "Another desk changed it", false},
        {Refused::ClearsUnlessNotFound, " Record Not found", true},
        {Refused::ClearsUnlessNotFound, "Another desk changed it", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.refusal);
        Boxes boxes;
        auto w = shownWindow();
        w->frame().refusedDelete = c.rule;
        w->store().refuseRemove = Outcome::failure(QString::fromLatin1(c.refusal));
        w->number()->setText("2");
        w->press(KeyCodes::vbKeyReturn);
        ASSERT_FALSE(w->isNewVoucher());
        w->CmdDelete_Click();
        EXPECT_EQ(w->store().removedAgainst, 2);
        EXPECT_TRUE(boxes.contains(QString::fromLatin1(c.refusal)));
        EXPECT_EQ(!w->isNewVoucher(), c.staysShown);
        EXPECT_EQ(w->store().vouchers.size(), 3u);
    }

    Boxes boxes;
    auto w = shownWindow();
    w->number()->setText("2");
    w->press(KeyCodes::vbKeyReturn);
    w->CmdDelete_Click();
    EXPECT_EQ(w->store().vouchers.count(2), 0u);
    EXPECT_TRUE(w->isNewVoucher());
    EXPECT_EQ(w->number()->Text(), "4");
}

// Save: the rows left out are asked about first (No saves nothing); the saved
// voucher's number is told when the store gave another; the window is then
// cleared for the next voucher.
TEST(VoucherEntryWindow, SaveAsksAboutRowsLeftOutAndTellsTheNumberTaken) {
    Boxes boxes;
    auto w = shownWindow();
    w->number()->setText("7");  // a free number: the store takes the next
    w->setRow(1, QString(), "P9", "2.000");
    w->setRow(2, "x", "P8", "0");
    boxes.answer = MsgBox::No;
    w->CmdSave_Click();
    EXPECT_EQ(boxes.value(0), "The row[s] 2 can't be saved.\r\n Do you want to continue?");
    EXPECT_EQ(w->store().vouchers.size(), 3u);
    EXPECT_EQ(w->grid()->TextMatrix(1, 2), "P9") << "the entries stay";

    boxes.clear();
    boxes.answer = MsgBox::Yes;
    w->CmdSave_Click();
    ASSERT_EQ(w->store().vouchers.size(), 4u);
    EXPECT_EQ(w->store().vouchers[4].codes, QStringList({"P9"}));
    EXPECT_TRUE(boxes.contains("The invoice is saves as 4"));
    EXPECT_EQ(w->number()->Text(), "5");
    EXPECT_TRUE(w->grid()->TextMatrix(1, 2).isEmpty());

    boxes.clear();
    w->CmdSave_Click();
    EXPECT_EQ(boxes, QStringList({"No valid entries.The Invoice can't be saved."}));
    EXPECT_EQ(w->store().vouchers.size(), 4u);
}

// A failure while numbering or saving is told in a box, never thrown out of
// the button's handler: the window stays, with what was typed.
TEST(VoucherEntryWindow, FailuresAreToldAndTheWindowKeepsItsEntries) {
    Boxes boxes;
    auto w = shownWindow();
    w->store().failNumbers = true;
    w->CmdClear_Click();
    EXPECT_EQ(boxes, QStringList({"The counter cannot be read"}));
    EXPECT_TRUE(w->isVisible());

    w->store().failNumbers = false;
    w->failSave = true;
    w->setRow(1, QString(), "P9", "2.000");
    boxes.clear();
    w->CmdSave_Click();
    EXPECT_EQ(boxes, QStringList({"Lost connection to the server"}));
    EXPECT_EQ(w->grid()->TextMatrix(1, 2), "P9") << "the entries stay";
    EXPECT_EQ(w->store().vouchers.size(), 3u);
    EXPECT_FALSE(QApplication::overrideCursor()) << "the wait cursor is gone";
}

// The item cells by their columns' steps. Entering: a shown column runs its
// step; a hidden one passes on to the column it names, stays, or runs its step
// as well. Leaving: the step runs while its editor is shown, and the row's mark
// follows unless the step says no; a hidden editor and a column without a step
// follow the window's rules; a failure is told, or handed to the window.
TEST(VoucherEntryWindow, ItemCellsGoByTheirColumnsSteps) {
    gBlnDayClosing = false;
    StandInWindow w;
    w.show();
    w.setRow(1, QString(), "P1", "1.000");
    FlexGrid* g = w.grid();
    g->setRow(1);

    const struct {
        int width;     // of the product column (3)
        int hiddenTo;  // the step's
        bool runs;
        int colAfter;
    } entering[] = {
        {1000, 4, true, 3},
        {0, 4, false, 4},
        {0, StandInWindow::kStays, false, 3},
        {0, StandInWindow::kEnters, true, 3},
    };
    for (const auto& c : entering) {
        g->setColWidth(3, c.width);
        g->setCol(3);
        bool ran = false;
        w.enterCell({{4, 3, [] { FAIL() << "only the current column's step runs"; }},
                     {3, c.hiddenTo, [&] { ran = true; }}});
        EXPECT_EQ(ran, c.runs) << c.width << " " << c.hiddenTo;
        EXPECT_EQ(g->Col(), c.colAfter) << c.width << " " << c.hiddenTo;
    }
    g->setColWidth(3, 1000);

    using U = StandInWindow::Untaken;
    const struct {
        int col;            // the column left: 3 has a step, 4 none
        bool editorShown;   // the step's editor
        bool answer;        // the step's
        U hiddenEditor, noStep;
        bool takes, marks;
    } leaving[] = {
        {3, true, true, U::Stays, U::Stays, true, true},
        {3, true, false, U::Marks, U::Marks, true, false},
        {3, false, true, U::Marks, U::Stays, false, true},
        {3, false, true, U::Stays, U::Marks, false, false},
        {4, true, true, U::Stays, U::Marks, false, true},
        {4, true, true, U::Marks, U::Stays, false, false},
    };
    for (const auto& c : leaving) {
        g->setCol(c.col);
        w.codeEditor()->setVisible(c.editorShown);
        bool took = false;
        w.marks = 0;
        w.leaveCell({{3, w.codeEditor(),
                      [&] {
                          took = true;
                          return c.answer;
                      }}},
                    c.hiddenEditor, c.noStep);
        EXPECT_EQ(took, c.takes) << "column " << c.col << ", case " << &c - leaving;
        EXPECT_EQ(w.marks, c.marks ? 1 : 0) << "column " << c.col << ", case " << &c - leaving;
    }

    g->setCol(3);
    w.codeEditor()->setVisible(true);
    const auto failing = [] {
        throw std::runtime_error("The batch cannot be read");
        return true;
    };
    {
        Boxes boxes;
        w.leaveCell({{3, nullptr, failing}}, U::Marks, U::Marks);
        ASSERT_EQ(boxes.size(), 1);
        EXPECT_TRUE(boxes.front().contains("The batch cannot be read")) << boxes.front().toStdString();
    }
    {
        Boxes boxes;
        QString handed;
        w.leaveCell({{3, nullptr, failing}}, U::Marks, U::Marks,
                    [&](const std::exception& e) { handed = QString::fromUtf8(e.what()); });
        EXPECT_TRUE(boxes.isEmpty());
        EXPECT_EQ(handed, "The batch cannot be read");
    }
}
