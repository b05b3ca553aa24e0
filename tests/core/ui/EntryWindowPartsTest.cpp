#include "core/ui/EntryWindowParts.h"

#include "core/state/ProgramState.h"

#include "core/controls/NumericText.h"
#include "core/controls/SuperTextbox.h"
#include "core/ui/GridNumberEntry.h"
#include "platform/Clock.h"
#include "platform/FlexGrid.h"
// (FlexGrid complete first: clsGridView keeps a QPointer to it)
#include "core/ui/clsGridView.h"
#include "platform/Settings.h"

#include <gtest/gtest.h>

#include <utility>

#include <QLineEdit>
#include <QTest>
#include <QToolButton>

namespace {

const QString kSection = QStringLiteral("Parts Test\\ColWidths");

}  // namespace

// Only the kept columns are read, stored and cleared: a column with a flag
// that is off keeps its stored width and its grid width; a width never stored
// (0) leaves its column as it is.
TEST(EntryWindowParts, ColumnWidthsFollowTheirFlags) {
    DeleteSetting(kSection);
    bool on = true, off = false;
    const ColumnWidthKey keys[] = {{1, "Always"}, {2, "On", &on}, {3, "Off", &off}, {4, "Never"}};
    FlexGrid grid;
    grid.setCols(5);
    for (int c = 1; c < 5; ++c) grid.setColWidth(c, 1000 + c);

    saveColumnWidths(&grid, QStringLiteral("Parts Test"), keys);
    EXPECT_EQ(GetSetting(kSection, "Always"), "1001");
    EXPECT_EQ(GetSetting(kSection, "On"), "1002");
    EXPECT_EQ(GetSetting(kSection, "Off"), QString()) << "a column that is off stores nothing";

    SaveSetting(kSection, "Always", "2500");
    SaveSetting(kSection, "Off", "2700");
    SaveSetting(kSection, "Never", "0");
    loadColumnWidths(&grid, QStringLiteral("Parts Test"), keys);
    EXPECT_EQ(grid.ColWidth(1), 2500);
    EXPECT_EQ(grid.ColWidth(2), 1002);
    EXPECT_EQ(grid.ColWidth(3), 1003) << "a column that is off takes no stored width";
    EXPECT_EQ(grid.ColWidth(4), 1004) << "a width never stored leaves the column";
    // A stored width that is not whole goes to the nearest twip, halves to even.
    for (const auto& [stored, shown] : {std::pair{"1234.6", 1235}, {"1234.5", 1234}, {"1235.5", 1236}, {"99.4", 99}}) {
        SaveSetting(kSection, "Always", QString::fromLatin1(stored));
        loadColumnWidths(&grid, QStringLiteral("Parts Test"), keys);
        EXPECT_EQ(grid.ColWidth(1), shown) << stored;
    }

    clearColumnWidths(QStringLiteral("Parts Test"), keys);
    EXPECT_EQ(GetSetting(kSection, "Always"), "0");
    EXPECT_EQ(GetSetting(kSection, "On"), "0");
    EXPECT_EQ(GetSetting(kSection, "Off"), "2700");
    DeleteSetting(kSection);
}

// Each Esc with the time since the one before: a second Esc counts up to a
// second after the first; the one that counts starts again, and a late one is
// a first of its own.
TEST(EntryWindowParts, DoubleEscapeGoesByTheClock) {
    Clock::HeldMoment clock;
    DoubleEscape escape;
    const struct {
        qint64 after;
        bool second;
    } presses[] = {{0, false}, {1000, true}, {0, false}, {1001, false}, {400, true}, {5000, false}, {0, true}};
    int n = 0;
    for (const auto& p : presses) {
        clock.pass(p.after);
        EXPECT_EQ(escape.second(), p.second) << "press " << n << ", " << p.after << " ms after the one before";
        ++n;
    }
}

namespace {

// A window with a number box, its arrows and a box after it, wired as the
// entry windows wire theirs; every action is noted, and with moveFocus a step
// moves the focus on to the next box.
struct NumberHost {
    QWidget window;
    NumericText* box = new NumericText(&window);
    VoucherArrows arrows = makeVoucherArrows(&window);
    QLineEdit* next = new QLineEdit(&window);
    bool locked = false;
    bool moveFocus = false;
    QStringList calls;

    explicit NumberHost(bool focusAfterKey) {
        wireVoucherNumber(&window, box, arrows.up, arrows.down, &locked,
                          {.enter = [this] { calls << "enter"; },
                           .step =
                               [this](int d) {
                                   calls << QStringLiteral("step %1").arg(d);
                                   if (moveFocus) next->setFocus(Qt::OtherFocusReason);
                               },
                           .leave = [this] { calls << "leave"; },
                           .focusAfterKey = focusAfterKey});
        box->setNoNumberModifiers(true);
        box->setGeometry(0, 0, 150, 20);
        arrows.box->setGeometry(160, 0, 20, 40);
        next->setGeometry(0, 50, 150, 20);
        window.resize(300, 100);
        window.show();
        window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
        box->Text1->setFocus(Qt::OtherFocusReason);
    }
};

}  // namespace

// Enter and the Up/Down keys act and are swallowed; the arrows step; with
// focusAfterKey the box takes the focus back after a key; a locked box takes
// no typing and runs nothing when left.
TEST(EntryWindowParts, VoucherNumberBoxKeysArrowsAndLock) {
    for (const bool focusAfterKey : {false, true}) {
        NumberHost h(focusAfterKey);
        QTest::keyClicks(h.box->Text1, "12");
        QTest::keyClick(h.box->Text1, Qt::Key_Return);
        QTest::keyClick(h.box->Text1, Qt::Key_Up);
        QTest::keyClick(h.box->Text1, Qt::Key_Down);
        h.arrows.up->click();
        h.arrows.down->click();
        EXPECT_EQ(h.box->Text(), "12");
        EXPECT_EQ(h.calls, (QStringList{"enter", "step 1", "step -1", "step 1", "step -1"})) << focusAfterKey;

        h.moveFocus = true;
        h.box->Text1->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(h.box->Text1, Qt::Key_Up);
        EXPECT_EQ(h.box->Text1->hasFocus(), focusAfterKey) << "the box takes the focus back after a key";
        h.moveFocus = false;
        h.box->Text1->setFocus(Qt::OtherFocusReason);

        h.calls.clear();
        h.locked = true;
        QTest::keyClicks(h.box->Text1, "3");
        QTest::keyClick(h.box->Text1, Qt::Key_Return);
        h.next->setFocus(Qt::TabFocusReason);
        EXPECT_EQ(h.box->Text(), "12") << "a locked number is not typed over";
        EXPECT_EQ(h.calls, QStringList{"enter"}) << "leaving a locked box runs nothing";

        h.calls.clear();
        h.locked = false;
        h.box->Text1->setFocus(Qt::TabFocusReason);
        h.next->setFocus(Qt::TabFocusReason);
        EXPECT_EQ(h.calls, QStringList{"leave"});
    }
}

// Removing a row lands on the row that took its place, or the one above when
// the last went; the only row is emptied instead, its marker blank, or "x"
// where the window marks it. The serial numbers are written again either way.
TEST(EntryWindowParts, RemovingAnItemRow) {
    constexpr int kMark = 0, kSlNo = 1, kCode = 2;
    struct Case {
        int rows;  // data rows, codes A, B, C, ...
        int current;
        const char* left;  // the codes left, in order
        int landing;
        bool marked = false;  // the emptied row marked
    };
    const Case cases[] = {{3, 2, "AC", 2}, {3, 1, "BC", 1}, {3, 3, "AB", 2}, {1, 1, "", 1}, {1, 1, "", 1, true}};
    for (const Case& c : cases) {
        FlexGrid grid;
        clsGridView view;
        view.setGrid(&grid);
        grid.setCols(4);
        grid.setFixedRows(1);
        grid.setRows(c.rows + 1);
        for (int r = 1; r <= c.rows; ++r) {
            grid.setTextMatrix(r, kSlNo, QString::number(r));
            grid.setTextMatrix(r, kCode, QString(QChar('A' + r - 1)));
            grid.setTextMatrix(r, 3, QStringLiteral("x%1").arg(r));
        }
        grid.setRow(c.current);
        grid.setCol(3);
        grid.setTextMatrix(1, kMark, QStringLiteral("x"));
        if (c.marked) removeItemRow(view, &grid, kSlNo, kCode, kMark);
        else removeItemRow(view, &grid, kSlNo, kCode);
        QString left;
        for (int r = 1; r < grid.Rows(); ++r) {
            left += grid.TextMatrix(r, kCode);
            EXPECT_EQ(grid.TextMatrix(r, kSlNo), QString::number(r)) << c.rows << c.current;
        }
        EXPECT_EQ(left, QString::fromLatin1(c.left)) << c.rows << c.current;
        EXPECT_EQ(grid.Row(), c.landing) << c.rows << c.current;
        if (c.rows == 1) {
            EXPECT_EQ(grid.Rows(), 2);
            EXPECT_EQ(grid.TextMatrix(1, kMark), c.marked ? "x" : "") << "the emptied row's marker";
            EXPECT_EQ(grid.TextMatrix(1, 3), QString());
            EXPECT_EQ(grid.Col(), kCode);
        }
    }
}

// The quantity editor of every stock and delivery window takes what its keys
// type: a decimal quantity (the point the box places itself) passes, while a
// second point, a dropped character or a value past the limit is refused, as
// the editor's Enter, its leaving and Save all ask.
TEST(EntryWindowParts, QuantityEditorTakesDecimalsAndRefusesWhatItDrops) {
    const struct {
        const char* typed;
        const char* value;  // nullptr: refused
    } cases[] = {
        {"2.5", "2.5"},          {".25", "0.25"},          {"12", "12"},
        {"2147483647", "2147483647"}, {"1.2.5", nullptr},  {"1e5", nullptr},
        {"1e.5", nullptr},       {"2147483648", nullptr},  {"0.0001", "0.0001"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        QWidget window;
        SuperTextbox* box = makeQuantityEditor(&window);
        window.show();
        box->Text1->setFocus();
        auto* entry = box->findChild<GridNumberEntry*>(QString(), Qt::FindDirectChildrenOnly);
        ASSERT_TRUE(entry);
        entry->enter(QString());
        QTest::keyClicks(box->Text1, QString::fromLatin1(c.typed));
        const std::optional<Money> v = entry->value();
        if (!c.value) {
            EXPECT_FALSE(v.has_value()) << box->Text().toStdString();
        } else {
            ASSERT_TRUE(v.has_value()) << box->Text().toStdString();
            EXPECT_EQ(*v, Money::fromText(QString::fromLatin1(c.value)));
        }
    }
}

// A stored rate shows at the company's decimals, or with its own places where
// it carries more, and reads back from its text as the figure stored.
TEST(EntryWindowParts, StoredRateReadsBackAsStored) {
    const qint16 places = gDecimalPlaces;
    const struct {
        int decimals;
        const char* rate;
        const char* shown;
    } cases[] = {
        {2, "3.335", "3.335"},     {2, "11.1167", "11.1167"}, {2, "3.34", "3.34"},
        {2, "400", "400.00"},      {3, "3.335", "3.335"},     {3, "3.3351", "3.3351"},
        {0, "40", "40."},          {0, "3.5", "3.5"},         {2, "-0.125", "-0.125"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.rate) + " at " + std::to_string(c.decimals));
        gDecimalPlaces = qint16(c.decimals);
        const Money rate = Money::fromText(QString::fromLatin1(c.rate));
        const QString shown = EntryTexts::formattedRate(rate);
        EXPECT_EQ(shown, QString::fromLatin1(c.shown));
        EXPECT_EQ(EntryTexts::moneyOf(shown), rate);
    }
    gDecimalPlaces = places;
}
