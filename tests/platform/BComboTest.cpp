#include "platform/BCombo.h"
#include "platform/ControlError.h"
#include "platform/ControlEvents.h"
#include "platform/FlexGrid.h"
#include "platform/KeyCodes.h"
#include "platform/SendKeys.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QCompleter>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMouseEvent>
#include <QStyle>
#include <QTest>

#include <memory>

namespace {

// A shown window with a pick list of three depots and a text box after it.
struct ComboWindow {
    std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
    BCombo* list = new BCombo(window.get());
    QLineEdit* next = new QLineEdit(window.get());
    int clicks = 0;
    int changes = 0;

    ComboWindow() {
        window->resize(400, 200);
        list->setGeometry(10, 10, 200, 24);
        next->setGeometry(10, 50, 200, 24);
        for (const auto& [name, code, data] : {std::tuple{"Main Store", "L1", 1}, {"Mainland", "L2", 2}, {"Annex", "L3", 7}}) {
            list->AddItem(QString::fromLatin1(name));
            list->setItemText(list->NewIndex(), QString::fromLatin1(code));
            list->setItemData(list->NewIndex(), data);
        }
        QObject::connect(list, &BCombo::Click, [this] { ++clicks; });
        QObject::connect(list, &BCombo::Change, [this] { ++changes; });
    }
    void show() {
        window->show();
        QApplication::setActiveWindow(window.get());
        EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
        list->setFocus();
    }
};

}  // namespace

TEST(BCombo, KeepsTextCodeAndNumberPerEntry) {
    ComboWindow w;
    EXPECT_EQ(w.list->ListCount(), 3);
    EXPECT_EQ(w.list->List(1), "Mainland");
    EXPECT_EQ(w.list->ItemText(2), "L3");
    EXPECT_EQ(w.list->ItemData(2), 7);
    EXPECT_EQ(w.list->ItemTextIndex("L2"), 1);
    EXPECT_EQ(w.list->ItemTextIndex("l2"), -1);  // codes compare exactly
    EXPECT_EQ(w.list->ListTextIndex("ANNEX"), 2);  // shown texts ignore case
    EXPECT_EQ(w.list->ListTextIndex("Main"), -1);   // the whole text
    // No entry: empty code and 0, never a failure.
    EXPECT_EQ(w.list->ItemText(-1), "");
    EXPECT_EQ(w.list->ItemData(-1), 0);
    EXPECT_THROW(w.list->setItemText(3, "x"), ControlError);

    // An entry put in front keeps the choice on the same entry.
    w.list->setListIndex(1);
    w.list->AddItem("Head Office", 0);
    EXPECT_EQ(w.list->NewIndex(), 0);
    EXPECT_EQ(w.list->ListIndex(), 2);
    EXPECT_EQ(w.list->ItemText(w.list->ListIndex()), "L2");
}

TEST(BCombo, SettingTheChoiceShowsItAndRaisesClick) {
    ComboWindow w;
    w.list->setListIndex(2);
    EXPECT_EQ(w.list->Text(), "Annex");
    EXPECT_EQ(w.clicks, 1);
    EXPECT_EQ(w.changes, 0);  // the text follows the choice: Click only
    w.list->setListIndex(2);  // the same entry again still raises Click
    EXPECT_EQ(w.clicks, 2);
    w.list->setListIndex(-1);
    EXPECT_EQ(w.list->Text(), "");
    EXPECT_EQ(w.clicks, 3);
    EXPECT_THROW(w.list->setListIndex(3), ControlError);

    // Text that is not the chosen entry's leaves no choice.
    w.list->setListIndex(0);
    w.list->setText("Main Store");
    EXPECT_EQ(w.list->ListIndex(), 0);
    w.list->setText("Somewhere");
    EXPECT_EQ(w.list->ListIndex(), -1);
    EXPECT_EQ(w.changes, 1);

    const int changesBefore = w.changes;
    w.list->Clear();
    EXPECT_EQ(w.list->ListCount(), 0);
    EXPECT_EQ(w.list->Text(), "");
    EXPECT_EQ(w.list->ListIndex(), -1);
    EXPECT_EQ(w.list->NewIndex(), -1);
    EXPECT_EQ(w.changes, changesBefore);
    w.list->AddItem("Again");
    EXPECT_EQ(w.list->NewIndex(), 0);
}

TEST(BCombo, TypingOffersMatchingEntriesAndEnterTakesTheHighlightedOne) {
    ComboWindow w;
    w.show();
    int listIndexSeenByEnter = -2;
    QObject::connect(w.list, &BCombo::KeyDown, [&](int& code, int&) {
        if (code == 13) listIndexSeenByEnter = w.list->ListIndex();
    });
    w.list->setListIndex(2);
    w.clicks = 0;
    QTest::keyClicks(w.list, "ma");
    EXPECT_EQ(w.list->Text(), "Annexma");  // typed at the caret, after the shown text
    EXPECT_EQ(w.list->ListIndex(), -1);

    w.list->setText("");
    QTest::keyClicks(w.list, "mai");
    EXPECT_EQ(w.list->Text(), "mai");
    QAbstractItemView* popup = w.list->findChild<QCompleter*>()->popup();
    ASSERT_TRUE(popup->isVisible());
    EXPECT_EQ(popup->model()->rowCount(), 2);  // "Main Store" and "Mainland"
    QTest::keyClick(popup, Qt::Key_Down);
    QTest::keyClick(popup, Qt::Key_Down);
    QTest::keyClick(popup, Qt::Key_Return);
    EXPECT_FALSE(popup->isVisible());
    EXPECT_EQ(w.list->ListIndex(), 1);
    EXPECT_EQ(w.list->Text(), "Mainland");
    EXPECT_EQ(w.clicks, 1);
    EXPECT_EQ(listIndexSeenByEnter, 1);  // the window's Enter handler sees the entry taken

    // Nothing highlighted: Enter takes the one entry the list shows, and no entry of two.
    for (const auto& [typed, taken] : {std::pair{"ann", 2}, std::pair{"mai", -1}}) {
        SCOPED_TRACE(typed);
        QTest::qWait(1);  // the event loop runs between a user's keys
        w.list->setText("");
        QTest::keyClicks(w.list, QString::fromLatin1(typed));
        ASSERT_TRUE(popup->isVisible());
        listIndexSeenByEnter = -2;
        QTest::keyClick(popup, Qt::Key_Return);
        EXPECT_FALSE(popup->isVisible());
        EXPECT_EQ(w.list->ListIndex(), taken);
        EXPECT_EQ(listIndexSeenByEnter, taken);
        EXPECT_EQ(w.list->Text(), taken < 0 ? QString::fromLatin1(typed) : w.list->List(taken));
    }
}

// Enter on the open list's highlighted entry, with the window moving on by the
// Tab it sends on Enter (as the entry windows do), keys given where a user's
// go (the open list, else the focused control): one by one with the event loop
// running between them, and typed ahead, all before the loop runs. The entry
// is taken, the focus moves on and stays there, the list stays closed, and the
// window keeps the activation (the window system's late answer to the list's
// showing does not reach the closed list).
TEST(BCombo, EnterInTheOpenListThenTheWindowsTabMovesOnWithTheListClosed) {
    for (bool typedAhead : {false, true}) {
        SCOPED_TRACE(typedAhead ? "typed ahead" : "one by one");
        ComboWindow w;
        w.show();
        QObject::connect(w.list, &BCombo::KeyDown, [](int& code, int&) {
            if (code == KeyCodes::vbKeyReturn) {
                code = 0;
                SendKeys::postKey(KeyCodes::vbKeyTab);
            }
        });
        QAbstractItemView* popup = w.list->findChild<QCompleter*>()->popup();
        for (Qt::Key key : {Qt::Key_F4, Qt::Key_Down, Qt::Key_Down, Qt::Key_Return}) {
            QWidget* open = QApplication::activePopupWidget();
            QTest::keyClick(open ? open : QApplication::focusWidget(), key);
            if (!typedAhead) QTest::qWait(10);
            if (key == Qt::Key_F4) {
                EXPECT_TRUE(popup->isVisible());
            }
        }
        EXPECT_EQ(w.list->Text(), "Mainland");
        EXPECT_EQ(w.clicks, 1);
        EXPECT_TRUE(QTest::qWaitFor([&] { return w.next->hasFocus(); }, 10'000)) << "the sent Tab moves on";
        QTest::qWait(50);
        EXPECT_FALSE(popup->isVisible());
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
        EXPECT_EQ(QApplication::activeWindow(), w.window.get());
        EXPECT_TRUE(w.next->hasFocus());
    }
}

TEST(BCombo, ArrowKeysStepThroughTheEntries) {
    ComboWindow w;
    w.show();
    QTest::keyClick(w.list, Qt::Key_Down);
    EXPECT_EQ(w.list->ListIndex(), 0);
    QTest::keyClick(w.list, Qt::Key_Down);
    QTest::keyClick(w.list, Qt::Key_Down);
    QTest::keyClick(w.list, Qt::Key_Down);
    EXPECT_EQ(w.list->ListIndex(), 2);
    QTest::keyClick(w.list, Qt::Key_Up);
    EXPECT_EQ(w.list->Text(), "Mainland");
    EXPECT_EQ(w.clicks, 4);
    // A locked list takes no choice from the keys.
    w.list->setLocked(true);
    QTest::keyClick(w.list, Qt::Key_Up);
    EXPECT_EQ(w.list->ListIndex(), 1);
}

TEST(BCombo, KeyHandlersMayTakeOrChangeKeys) {
    ComboWindow w;
    w.show();
    QObject::connect(w.list, &BCombo::KeyDown, [](int& code, int& shift) {
        if (code == 222 && shift == 0) code = 0;  // the quote key is swallowed
    });
    QObject::connect(w.list, &BCombo::KeyPress, [](int& ascii) {
        if (ascii >= 'a' && ascii <= 'z') ascii -= 32;  // upper case
    });
    QTest::keyClicks(w.list, "ab'c");
    EXPECT_EQ(w.list->Text(), "ABC");
}

TEST(BCombo, ValidateCanKeepTheFocus) {
    ComboWindow w;
    w.show();
    bool refuse = true;
    int lost = 0;
    QObject::connect(w.list, &BCombo::Validate, [&](bool& cancel) { cancel = refuse; });
    QObject::connect(w.list, &BCombo::LostFocus, [&] { ++lost; });
    QTest::keyClick(w.list, Qt::Key_Tab);
    QTest::qWait(20);
    EXPECT_TRUE(w.list->hasFocus());
    EXPECT_EQ(lost, 0);
    refuse = false;
    QTest::keyClick(w.list, Qt::Key_Tab);
    EXPECT_TRUE(w.next->hasFocus());
    EXPECT_EQ(lost, 1);
}

// A whole name typed and Tab: whichever widget the keys reach (the drop-down
// list a user's keys go to while it is open, the control, or the edit box
// inside it), the key handlers see every key and the focus leaves through
// Validate, the typed name's entry chosen by then.
TEST(BCombo, TypedNameThenTabLeavesThroughValidate) {
    enum Target { OpenList, Control, EditBox };
    for (Target target : {OpenList, Control, EditBox}) {
        SCOPED_TRACE(target);
        ComboWindow w;
        w.show();
        int validates = 0, indexAtValidate = -2, keyPresses = 0;
        QObject::connect(w.list, &BCombo::KeyPress, [&](int&) { ++keyPresses; });
        QObject::connect(w.list, &BCombo::Validate, [&](bool&) {
            ++validates;
            indexAtValidate = w.list->ListIndex();
            const int i = w.list->ListTextIndex(w.list->Text());
            if (i >= 0) w.list->setListIndex(i);
        });
        const auto receiver = [&]() -> QWidget* {
            switch (target) {
            case OpenList:
                return QApplication::activePopupWidget() ? QApplication::activePopupWidget() : QApplication::focusWidget();
            case Control: return w.list;
            case EditBox: return w.list->lineEdit();
            }
            return nullptr;
        };
        for (QChar c : QStringLiteral("mainland")) QTest::keyClick(receiver(), c.toLatin1());
        QAbstractItemView* popup = w.list->findChild<QCompleter*>()->popup();
        EXPECT_TRUE(popup->isVisible()) << "the typed name is offered";
        EXPECT_EQ(w.list->ListIndex(), -1) << "typing alone chooses nothing";
        EXPECT_EQ(keyPresses, 8);
        QTest::keyClick(receiver(), Qt::Key_Tab);
        EXPECT_EQ(validates, 1);
        EXPECT_EQ(indexAtValidate, 1);
        EXPECT_EQ(w.list->ListIndex(), 1);
        EXPECT_EQ(w.list->Text(), "Mainland");
        EXPECT_TRUE(w.next->hasFocus());
        EXPECT_FALSE(popup->isVisible());
    }
}

// Text typed that is an entry's whole text (any letter case) is that entry on
// Enter (before the window's key handler sees it) and on leaving, with one
// Click; Down from it lands on that entry, and from the beginning of a name on
// the first entry it begins. Text naming no entry chooses none.
TEST(BCombo, TypedTextEqualToAnEntryPicksItOnEnterOrLeaving) {
    struct Case {
        const char* typed;
        Qt::Key key;  // Key_unknown: the focus leaves by a click elsewhere
        int chosen;
        QString text;
    };
    const Case cases[] = {
        {"annex", Qt::Key_Return, 2, "Annex"},   {"Mainland", Qt::Key_unknown, 1, "Mainland"},
        {"main store", Qt::Key_Tab, 0, "Main Store"}, {"Main Store", Qt::Key_Down, 0, "Main Store"},
        {"Mainl", Qt::Key_Down, 1, "Mainland"},     {"Mainl", Qt::Key_Return, -1, "Mainl"},
        {"Annexe", Qt::Key_unknown, -1, "Annexe"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        ComboWindow w;
        w.show();
        int indexAtEnter = -2;
        QObject::connect(w.list, &BCombo::KeyDown, [&](int& k, int&) {
            if (k == 13) indexAtEnter = w.list->ListIndex();
        });
        QTest::keyClicks(w.list, QString::fromLatin1(c.typed));
        w.list->hideList();
        w.clicks = 0;
        if (c.key == Qt::Key_unknown) {
            w.next->setFocus(Qt::MouseFocusReason);
        } else {
            QTest::keyClick(w.list, c.key);
        }
        EXPECT_EQ(w.list->ListIndex(), c.chosen);
        EXPECT_EQ(w.list->Text(), c.text);
        if (c.key == Qt::Key_Return) {
            EXPECT_EQ(indexAtEnter, c.chosen) << "chosen before the handler sees Enter";
        }
        if (c.key != Qt::Key_Down) {
            EXPECT_EQ(w.clicks, c.chosen >= 0 ? 1 : 0);
        }
    }
}

// A list holding a name twice (two areas "North"): the entry picked from the
// list is the one the box stands for, also after the box is left; the name
// typed picks neither (on Enter, Tab or leaving) and says it names several.
TEST(BCombo, ANameHeldTwiceStandsForTheEntryPicked) {
    ComboWindow w;
    w.list->Clear();
    for (const auto& [name, code] : {std::pair{"North", "A1"}, {"South", "A3"}, {"North", "A2"}}) {
        w.list->AddItem(QString::fromLatin1(name));
        w.list->setItemText(w.list->NewIndex(), QString::fromLatin1(code));
    }
    w.show();
    // Picked from the open list: F4, down to the third entry, Enter; then Tab away.
    QTest::keyClick(w.list, Qt::Key_F4);
    for (int k = 0; k < 3; ++k) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(w.list->ListIndex(), 2);
    QTest::keyClick(w.list, Qt::Key_Tab);
    EXPECT_EQ(w.list->ListIndex(), 2);
    EXPECT_EQ(w.list->PickedIndex(), 2);
    EXPECT_EQ(w.list->ItemText(w.list->PickedIndex()), "A2");
    EXPECT_FALSE(w.list->NamesSeveral());

    const struct {
        const char* typed;
        Qt::Key key;  // Key_unknown: the focus leaves by a click elsewhere
        int picked;
        bool several;
    } cases[] = {{"north", Qt::Key_Return, -1, true}, {"North", Qt::Key_Tab, -1, true},
                 {"NORTH", Qt::Key_unknown, -1, true}, {"south", Qt::Key_Return, 1, false},
                 {"East", Qt::Key_Tab, -1, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        w.list->setFocus();
        w.list->setListIndex(-1);
        QTest::keyClicks(w.list, QString::fromLatin1(c.typed));
        w.list->hideList();
        if (c.key == Qt::Key_unknown) w.next->setFocus(Qt::MouseFocusReason);
        else QTest::keyClick(w.list, c.key);
        EXPECT_EQ(w.list->ListIndex(), c.picked);
        EXPECT_EQ(w.list->PickedIndex(), c.picked);
        EXPECT_EQ(w.list->NamesSeveral(), c.several);
        EXPECT_EQ(w.list->Text(), c.picked >= 0 ? QString::fromLatin1("South") : QString::fromLatin1(c.typed));
    }
}

// The entry a typed name stands for follows the entries as they change: one
// added, renamed, removed before it or taken away with the rest.
TEST(BCombo, ATypedNamesEntryFollowsTheEntries) {
    ComboWindow w;
    w.list->Clear();
    for (const char* name : {"North", "South"}) w.list->AddItem(QString::fromLatin1(name));
    w.show();
    w.list->setText(QStringLiteral("east"));
    ASSERT_EQ(w.list->ListIndex(), -1);
    EXPECT_EQ(w.list->PickedIndex(), -1);
    w.list->AddItem(QStringLiteral("East"));
    EXPECT_EQ(w.list->PickedIndex(), 2);
    w.list->RemoveItem(0);
    EXPECT_EQ(w.list->PickedIndex(), 1);
    w.list->AddItem(QStringLiteral("EAST"));
    EXPECT_EQ(w.list->PickedIndex(), -1);  // named twice
    w.list->setList(2, QStringLiteral("West"));
    EXPECT_EQ(w.list->PickedIndex(), 1);
    w.list->setList(1, QStringLiteral("Far East"));
    EXPECT_EQ(w.list->PickedIndex(), -1);
    w.list->setList(1, QStringLiteral("East"));
    w.list->setText(QStringLiteral("south"));
    EXPECT_EQ(w.list->PickedIndex(), 0);
    w.list->Clear();
    w.list->setText(QStringLiteral("south"));
    EXPECT_EQ(w.list->PickedIndex(), -1);
}

// A long list (a company's parties) answers its look-ups as a short one does,
// as its entries change: by code the first entry of it, by text in any letter
// case (accented letters and letters beyond the first plane too) the first
// entry of it, a text held twice standing for no entry.
TEST(BCombo, ALongListFindsItsEntriesAsAShortOneDoes) {
    for (const int filler : {0, 500}) {
        SCOPED_TRACE(filler);
        BCombo list;
        const auto add = [&](const QString& name, const QString& code) {
            list.AddItem(name);
            list.setItemText(list.NewIndex(), code);
        };
        for (int i = 0; i < filler; ++i) add(QStringLiteral("Party %1").arg(i), QStringLiteral("P%1").arg(i));
        const QString deseret = QString::fromUcs4(U"\U00010400x");        // a capital beyond the first plane
        const QString deseretSmall = QString::fromUcs4(U"\U00010428X");   // its small letter
        for (const auto& [name, code] : {std::pair{QStringLiteral("Cash Account"), QStringLiteral("CA")},
                                         {QStringLiteral("\u00c9cole"), QStringLiteral("E1")},
                                         {QStringLiteral("North"), QStringLiteral("N1")},
                                         {deseret, QStringLiteral("D1")},
                                         {QStringLiteral("NORTH"), QStringLiteral("N1")}})
            add(name, code);
        const int at = filler;  // where the entries above start
        const struct {
            QString text;
            int first;   // ListTextIndex
            int picked;  // PickedIndex with the text typed
            bool several;
        } named[] = {{QStringLiteral("cash account"), at, at, false},
                     {QStringLiteral("\u00e9COLE"), at + 1, at + 1, false},
                     {QStringLiteral("north"), at + 2, -1, true},
                     {deseretSmall, at + 3, at + 3, false},
                     {QStringLiteral("Cash Accoun"), -1, -1, false},
                     {QStringLiteral("Party 7"), filler > 7 ? 7 : -1, filler > 7 ? 7 : -1, false}};
        for (const auto& c : named) {
            SCOPED_TRACE(c.text.toStdString());
            EXPECT_EQ(list.ListTextIndex(c.text), c.first);
            list.setText(c.text);
            EXPECT_EQ(list.PickedIndex(), c.picked);
            EXPECT_EQ(list.NamesSeveral(), c.several);
        }
        EXPECT_EQ(list.ItemTextIndex(QStringLiteral("N1")), at + 2);  // the first of a code held twice
        EXPECT_EQ(list.ItemTextIndex(QStringLiteral("ca")), -1);      // codes compare exactly
        // The entries change: the answers follow.
        list.RemoveItem(at + 2);  // the first "North"
        list.setText(QStringLiteral("north"));
        EXPECT_EQ(list.PickedIndex(), at + 3);
        EXPECT_FALSE(list.NamesSeveral());
        EXPECT_EQ(list.ItemTextIndex(QStringLiteral("N1")), at + 3);
        list.setItemText(at, QStringLiteral("CASH"));
        EXPECT_EQ(list.ItemTextIndex(QStringLiteral("CA")), -1);
        EXPECT_EQ(list.ItemTextIndex(QStringLiteral("CASH")), at);
        list.setList(at + 1, QStringLiteral("North"));
        EXPECT_EQ(list.ListTextIndex(QStringLiteral("NORTH")), at + 1);
        EXPECT_TRUE(list.NamesSeveral());
        list.AddItem(QStringLiteral("Annex"), 0);
        EXPECT_EQ(list.ListTextIndex(QStringLiteral("annex")), 0);
        EXPECT_EQ(list.ListTextIndex(QStringLiteral("cash account")), at + 1);
        EXPECT_EQ(list.ItemTextIndex(QStringLiteral("CASH")), at + 1);
        list.Clear();
        EXPECT_EQ(list.ListTextIndex(QStringLiteral("annex")), -1);
        EXPECT_EQ(list.ItemTextIndex(QStringLiteral("CASH")), -1);
    }
}

// A narrow list shows its entries whole: the drop-down as wide as its longest
// entry, each entry's tool tip its text; picking one writes it whole.
TEST(BCombo, ANarrowListShowsItsEntriesWhole) {
    ComboWindow w;
    const QString longest = QStringLiteral("City Co-operative Bank, Main Branch");
    w.list->AddItem(longest);
    w.list->setItemText(w.list->NewIndex(), QStringLiteral("L4"));
    w.list->setFixedWidth(60);
    w.show();
    for (const bool typed : {false, true}) {
        if (typed) {
            w.list->setText(QString());
            QTest::keyClicks(w.list, "City");
        } else {
            w.list->showList();
        }
        QAbstractItemView* popup = w.list->findChild<QCompleter*>()->popup();
        ASSERT_TRUE(popup->isVisible()) << typed;
        const QModelIndex entry = popup->model()->index(typed ? 0 : 3, 0);
        EXPECT_EQ(entry.data(Qt::ToolTipRole).toString(), longest) << typed;
        EXPECT_GE(popup->visualRect(entry).width(), popup->fontMetrics().horizontalAdvance(longest)) << typed;
        if (typed) {
            QTest::keyClick(popup, Qt::Key_Down);
            QTest::keyClick(popup, Qt::Key_Return);
        } else {
            w.list->hideList();
        }
    }
    EXPECT_EQ(w.list->Text(), longest);
    EXPECT_EQ(w.list->ItemText(w.list->ListIndex()), "L4");
}

// A pick list floated over a narrow grid cell as its editor shows its whole
// text ("Single", not "ingle" scrolled to its end), growing from the cell's
// width over the next cells; one a layout places keeps the layout's width.
TEST(BCombo, ACellEditorOverANarrowCellShowsItsWholeText) {
    QWidget window;
    window.resize(400, 200);
    auto* grid = new FlexGrid(&window);
    grid->setGeometry(10, 10, 380, 120);
    auto* editor = new BCombo(&window);
    editor->AddItem(QStringLiteral("Single"));
    editor->AddItem(QStringLiteral("Strip of 10"));
    auto* holder = new QWidget(&window);
    holder->setGeometry(10, 140, 60, 30);
    auto* laidOut = new BCombo(holder);
    (new QHBoxLayout(holder))->addWidget(laidOut);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // The box has room for its whole text, inside its frame and margins.
    const auto showsWhole = [](BCombo* b) {
        QLineEdit* e = b->lineEdit();
        const int frame = e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, e);
        return e->width() - 2 * frame - 4 >= e->fontMetrics().horizontalAdvance(e->text());
    };
    for (const int entry : {0, 1}) {
        SCOPED_TRACE(entry);
        editor->setGeometry(60, 30, 60, 20);  // as a window places it over a 60-pixel cell
        editor->setListIndex(entry);
        editor->show();
        EXPECT_TRUE(showsWhole(editor)) << editor->width();
        EXPECT_EQ(editor->pos(), QPoint(60, 30));
        EXPECT_EQ(editor->height(), 20);
    }
    editor->setGeometry(60, 30, 300, 20);
    EXPECT_EQ(editor->width(), 300) << "a wider cell's width stays";
    laidOut->setText(QStringLiteral("Strip of 10 tablets"));
    QApplication::processEvents();
    EXPECT_LE(laidOut->width(), 60) << "a layout's width stays";
}

// A double click on an entry takes that entry: its first click picks it and
// closes the list, and its second click does not reach what lay under the list.
TEST(BCombo, ADoubleClickOnAnEntryTakesItAndNothingUnderTheList) {
    struct Beneath : QWidget {
        using QWidget::QWidget;
        int presses = 0;
        void mousePressEvent(QMouseEvent*) override { ++presses; }
        void mouseDoubleClickEvent(QMouseEvent*) override { ++presses; }
    };
    ComboWindow w;
    auto* beneath = new Beneath(w.window.get());
    beneath->setGeometry(10, 36, 380, 160);
    w.show();
    w.list->showList();
    QAbstractItemView* popup = w.list->findChild<QCompleter*>()->popup();
    ASSERT_TRUE(popup->isVisible());
    const QPoint at = popup->visualRect(popup->model()->index(1, 0)).center();
    const QPoint global = popup->viewport()->mapToGlobal(at);
    QTest::mouseClick(popup->viewport(), Qt::LeftButton, {}, at);
    EXPECT_FALSE(popup->isVisible());
    EXPECT_EQ(w.list->Text(), "Mainland");
    QTest::mouseDClick(beneath, Qt::LeftButton, {}, beneath->mapFromGlobal(global));
    EXPECT_EQ(beneath->presses, 0);
    EXPECT_EQ(w.list->Text(), "Mainland");
    // Later clicks there are the window's again.
    QTest::qWait(QApplication::doubleClickInterval() + 50);
    QTest::mouseClick(beneath, Qt::LeftButton, {}, beneath->mapFromGlobal(global));
    EXPECT_EQ(beneath->presses, 1);
}

// A cell editor is hidden by disabling it, hiding it and enabling it again,
// and its own lost-focus step does the same: the step runs while the disabling
// hands the focus on, before Qt has disabled the control's inner box and
// button. Shown again, the list is whole: its box takes typing, its button
// opens the list, for a pick list and for any other control with inner parts.
TEST(BCombo, AnEditorHiddenAgainByItsOwnLostFocusComesBackWhole) {
    ComboWindow w;
    w.show();
    ASSERT_TRUE(w.list->hasFocus());
    auto hideEditor = [](QWidget* editor) {
        editor->setEnabled(false);
        editor->hide();
        editor->setEnabled(true);
    };
    QObject::connect(w.list, &BCombo::LostFocus, [&] { hideEditor(w.list); });
    hideEditor(w.list);
    w.list->show();
    w.list->setFocus();
    EXPECT_TRUE(w.list->isEnabled());
    EXPECT_TRUE(w.list->lineEdit()->isEnabled());
    QTest::keyClicks(w.list->lineEdit(), "Ann");
    EXPECT_EQ(w.list->Text(), "Ann");
    EXPECT_TRUE(w.list->isListShown());

    auto* rate = new QComboBox(w.window.get());
    rate->setEditable(true);
    rate->setGeometry(10, 90, 200, 24);
    rate->show();
    rate->setFocus();
    ASSERT_TRUE(rate->hasFocus());
    ControlEvents::of(rate);
    QObject::connect(ControlEvents::of(rate), &ControlEvents::LostFocus, [&] { hideEditor(rate); });
    hideEditor(rate);
    rate->show();
    EXPECT_TRUE(rate->lineEdit()->isEnabled());
}
