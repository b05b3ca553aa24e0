#include "platform/BCombo.h"
#include "platform/ButtonKeys.h"
#include "platform/ControlError.h"
#include "platform/ControlEvents.h"
#include "platform/DatePicker.h"
#include "platform/Forms.h"
#include "platform/KeyCodes.h"
#include "platform/MsgBox.h"
#include "platform/Screen.h"
#include "platform/SendKeys.h"
#include "platform/Twips.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <functional>
#include <memory>
#include <string>

namespace {

void showActive(QWidget* w) {
    w->show();
    QApplication::setActiveWindow(w);
    EXPECT_TRUE(QTest::qWaitForWindowActive(w));
}

}  // namespace

TEST(KeyCodes, QtKeysBecomeTheProgramsKeyCodes) {
    struct Case {
        int key;
        Qt::KeyboardModifiers mods;
        int code;
    } cases[] = {
        {Qt::Key_Return, {}, 13},          {Qt::Key_Enter, Qt::KeypadModifier, 13},
        {Qt::Key_Escape, {}, 27},          {Qt::Key_F2, {}, 113},
        {Qt::Key_F5, {}, 116},             {Qt::Key_I, Qt::ControlModifier | Qt::AltModifier, 73},
        {Qt::Key_Left, {}, 37},            {Qt::Key_Down, {}, 40},
        {Qt::Key_Delete, {}, 46},          {Qt::Key_Apostrophe, {}, 222},
        {Qt::Key_QuoteDbl, Qt::ShiftModifier, 222}, {Qt::Key_Backslash, {}, 220},
        {Qt::Key_Bar, Qt::ShiftModifier, 220},      {Qt::Key_5, {}, 53},
        {Qt::Key_Percent, Qt::ShiftModifier, 53},   {Qt::Key_5, Qt::KeypadModifier, 101},
        {Qt::Key_Minus, Qt::KeypadModifier, 109},   {Qt::Key_Minus, {}, 189},
        {Qt::Key_Control, Qt::ControlModifier, 17},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(KeyCodes::keyCode(c.key, c.mods), c.code) << "Qt key " << c.key;
    }
    EXPECT_EQ(KeyCodes::shiftState(Qt::ShiftModifier | Qt::AltModifier), 5);
    EXPECT_EQ(KeyCodes::shiftState(Qt::ControlModifier | Qt::KeypadModifier), 2);
    EXPECT_EQ(KeyCodes::qtKey(9), int(Qt::Key_Tab));
    EXPECT_EQ(KeyCodes::qtKey(67), int(Qt::Key_C));

    QKeyEvent dq(QEvent::KeyPress, Qt::Key_QuoteDbl, Qt::ShiftModifier, "\"");
    EXPECT_EQ(KeyCodes::keyAscii(&dq), '"');
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r");
    EXPECT_EQ(KeyCodes::keyAscii(&enter), 13);
    QKeyEvent f5(QEvent::KeyPress, Qt::Key_F5, Qt::NoModifier);
    EXPECT_EQ(KeyCodes::keyAscii(&f5), 0);
}

TEST(ControlEvents, TextBoxKeysCanBeTakenDroppedOrChanged) {
    QWidget w;
    auto* box = new QLineEdit(&w);
    auto* other = new QLineEdit(&w);
    other->move(0, 40);
    showActive(&w);
    box->setFocus();
    ControlEvents* ev = ControlEvents::of(box);
    EXPECT_EQ(ControlEvents::of(box), ev);  // one per control
    QList<int> downs, ups;
    QObject::connect(ev, &ControlEvents::KeyDown, [&](int& code, int& shift) {
        downs << code;
        if (code == 222 && shift == 0) code = 0;
    });
    QObject::connect(ev, &ControlEvents::KeyUp, [&](int& code, int&) { ups << code; });
    QObject::connect(ev, &ControlEvents::KeyPress, [](int& ascii) {
        if (ascii == '|') ascii = 0;
        if (ascii == 'x') ascii = 'y';
    });
    QTest::keyClicks(box, "a'|x");
    EXPECT_EQ(box->text(), "ay");
    EXPECT_EQ(downs, (QList<int>{65, 222, 220, 88}));
    EXPECT_EQ(ups, (QList<int>{65, 222, 220, 88}));

    int got = 0, lost = 0;
    QObject::connect(ev, &ControlEvents::LostFocus, [&] { ++lost; });
    QObject::connect(ControlEvents::of(other), &ControlEvents::GotFocus, [&] { ++got; });
    downs.clear();
    QTest::keyClick(box, Qt::Key_Tab);  // moves the focus; not reported as a key
    EXPECT_TRUE(other->hasFocus());
    EXPECT_TRUE(downs.isEmpty());
    EXPECT_EQ(lost, 1);
    EXPECT_EQ(got, 1);
}

// Validate runs when the focus moves to another control, not when the window
// closes or is destroyed under it (a handler would then reach a window that is
// no longer whole).
TEST(ControlEvents, ClosingTheWindowRaisesNoValidate) {
    auto w = std::make_unique<QWidget>();
    auto* box = new QLineEdit(w.get());
    auto* other = new QLineEdit(w.get());
    other->move(0, 40);
    showActive(w.get());
    box->setFocus();
    int validated = 0;
    QObject::connect(ControlEvents::of(box), &ControlEvents::Validate, [&](bool&) { ++validated; });
    QTest::keyClick(box, Qt::Key_Tab);
    EXPECT_EQ(validated, 1);
    box->setFocus();
    w->close();
    EXPECT_EQ(validated, 1);
    w->show();
    box->setFocus();
    w.reset();
    EXPECT_EQ(validated, 1);
}

// A control whose Validate refuses the leaving keeps the focus however the
// user tries to move it on, and the control the move was for does nothing: a
// click on a button, a check box or a pick list's drop button, or a button's
// access key, neither clicks, ticks nor opens the list. Refusing controls
// either leave the focus's return to the events or take it back themselves at
// once. Once the entry is taken, the same move acts.
TEST(ControlEvents, RefusedLeaveStopsTheClickOrKeyThatMovedTheFocus) {
    QWidget w;
    auto* box = new QLineEdit(&w);
    auto* clear = new QPushButton("&Clear", &w);
    auto* tick = new QCheckBox("&Tick", &w);
    auto* list = new BCombo(&w);
    list->AddItem("One");
    clear->move(0, 40);
    tick->move(0, 80);
    list->move(0, 120);
    QObject keys;
    ButtonKeys::install(&keys);
    showActive(&w);
    bool refuse = false, takesBackAtOnce = false;
    int validated = 0, clears = 0;
    QObject::connect(ControlEvents::of(box), &ControlEvents::Validate, [&](bool& cancel) {
        ++validated;
        cancel = refuse;
        if (refuse && takesBackAtOnce) box->setFocus();
    });
    QObject::connect(clear, &QPushButton::clicked, [&] { ++clears; });
    const struct {
        const char* way;
        std::function<void()> act;
        std::function<int()> count;  // how often the target acted
    } ways[] = {
        {"a click on the button", [&] { QTest::mouseClick(clear, Qt::LeftButton); }, [&] { return clears; }},
        {"a click on the check box", [&] { QTest::mouseClick(tick, Qt::LeftButton); },
         [&] { return int(tick->isChecked()); }},
        {"a click on a pick list's drop button",
         [&] { QTest::mouseClick(list->findChild<QToolButton*>(), Qt::LeftButton); },
         [&] { return int(list->isListShown()); }},
        {"the button's access key", [&] { QTest::keyClick(box, Qt::Key_C, Qt::AltModifier); },
         [&] { return clears; }},
    };
    for (const auto& way : ways)
        for (bool atOnce : {false, true}) {
            SCOPED_TRACE(std::string(way.way) + (atOnce ? ", the focus taken back at once" : ""));
            takesBackAtOnce = atOnce;
            tick->setChecked(false);
            list->hideList();
            box->setFocus();
            refuse = true;
            validated = 0;
            const int before = way.count();
            way.act();
            QTest::qWait(20);
            EXPECT_GE(validated, 1);
            EXPECT_EQ(way.count(), before);
            EXPECT_EQ(QApplication::focusWidget(), box);

            refuse = false;
            way.act();
            QTest::qWait(20);
            EXPECT_GT(way.count(), before);
            EXPECT_NE(QApplication::focusWidget(), box);
        }

    // A refusal of the keyboard's move (Tab) holds back no later click.
    box->setFocus();
    refuse = true;
    QTest::keyClick(box, Qt::Key_Tab);
    refuse = false;
    const int before = clears;
    QTest::mouseClick(clear, Qt::LeftButton);
    EXPECT_EQ(clears, before + 1);
}

// A child window's frame is no control: a press on its title bar still
// reaches it (to move, size or close the window) while an entry is refused.
TEST(ControlEvents, RefusedLeaveLeavesTheChildWindowsFrameAlone) {
    QMdiArea area;
    area.resize(600, 400);
    auto* form = new QWidget;
    auto* box = new QLineEdit(form);
    QMdiSubWindow* frame = area.addSubWindow(form);
    frame->resize(300, 200);
    showActive(&area);
    frame->show();
    box->setFocus();
    int validated = 0;
    QObject::connect(ControlEvents::of(box), &ControlEvents::Validate, [&](bool& cancel) {
        ++validated;
        cancel = true;
    });
    struct Presses : QObject {
        int seen = 0;
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseButtonRelease) ++seen;
            return false;
        }
    } presses;
    frame->installEventFilter(&presses);
    QTest::mouseClick(frame, Qt::LeftButton, {}, QPoint(frame->width() / 2, 4));
    QTest::qWait(20);
    EXPECT_EQ(validated, 1);
    EXPECT_EQ(presses.seen, 2);
    EXPECT_EQ(QApplication::focusWidget(), box);
}

TEST(DatePicker, KeepsItsValueInsideItsRange) {
    DatePicker p;
    p.setMinDate(QDate(1899, 12, 30));
    p.setValue(QDate(1899, 12, 30));
    p.setMaxDate(QDate(4637, 11, 25));
    p.setValue(QDate(2008, 4, 1));
    EXPECT_EQ(p.Text(), "01/Apr/2008");

    EXPECT_THROW(p.setValue(QDate(4637, 11, 26)), ControlError);
    EXPECT_THROW(p.setMinDate(QDate(4700, 1, 1)), ControlError);  // after MaxDate
    EXPECT_THROW(p.setMaxDate(QDate(1800, 1, 1)), ControlError);  // before MinDate
    EXPECT_EQ(p.Value(), QDate(2008, 4, 1));

    // Narrowing the range moves the value to its nearest end.
    p.setMinDate(QDate(2009, 4, 1));
    EXPECT_EQ(p.Value(), QDate(2009, 4, 1));
    p.setMaxDate(QDate(2010, 3, 31));
    p.setValue(QDate(2010, 3, 31));
    p.setMaxDate(QDate(2009, 12, 31));
    EXPECT_EQ(p.Value(), QDate(2009, 12, 31));

    p.setCustomFormat("MMM/yyyy");
    EXPECT_EQ(p.Text(), "Dec/2009");
    p.setText("15/Jun/2009");
    EXPECT_EQ(p.Value(), QDate(2009, 6, 15));
    EXPECT_THROW(p.setText("no date"), ControlError);
}

TEST(DatePicker, RaisesKeyAndChangeEvents) {
    QWidget w;
    auto* p = new DatePicker(&w);
    showActive(&w);
    p->setFocus();
    p->setValue(QDate(2009, 6, 15));
    int changes = 0;
    QList<int> downs;
    QObject::connect(p, &DatePicker::Change, [&] { ++changes; });
    QObject::connect(p, &DatePicker::KeyDown, [&](int& code, int&) {
        downs << code;
        if (code == 13) code = 0;
    });
    QTest::keyClick(p, Qt::Key_Up);  // the day section steps
    EXPECT_EQ(p->Value(), QDate(2009, 6, 16));
    QTest::keyClick(p, Qt::Key_Return);
    EXPECT_EQ(downs, (QList<int>{38, 13}));
    EXPECT_EQ(changes, 1);
}

// A date typed in full is taken as typed, or refused with a message naming what
// is wanted, the value left as it was, the focus and the typed text kept for
// correction; never replaced silently. A date typed over the refused text is
// taken, and Esc drops the typing.
TEST(DatePicker, TakesADateTypedInFullOrRefusesIt) {
    QStringList boxes;
    const MsgBox::Handler previous = MsgBox::setHandler([&](const MsgBox::Request& r) {
        boxes << r.text;
        return MsgBox::Ok;
    });
    struct Case {
        const char* format;
        QList<QVariant> keys;  // text typed, or a Qt::Key pressed
        QDate taken;           // invalid: refused
        QString message;
    };
    const auto t = [](const char* text) { return QVariant(QString::fromLatin1(text)); };
    const QVariant right(int(Qt::Key_Right)), back(int(Qt::Key_Backspace));
    const QList<Case> cases = {
        {"dd/MMM/yyyy", {t("18/Dec/2026")}, QDate(2026, 12, 18), {}},
        {"dd/MMM/yyyy", {t("01/Apr/2026")}, QDate(2026, 4, 1), {}},
        {"dd/MMM/yyyy", {t("5/jul/2026")}, QDate(2026, 7, 5), {}},
        {"dd/MMM/yyyy", {t("05-Jul-2026")}, QDate(2026, 7, 5), {}},
        {"dd/MMM/yyyy", {t("5 July 2026")}, QDate(2026, 7, 5), {}},
        {"dd/MMM/yyyy", {t("05/07/2026")}, QDate(2026, 7, 5), {}},
        {"dd/MMM/yyyy", {t("5Jul2026")}, QDate(2026, 7, 5), {}},
        {"dd/MMM/yyyy", {t("2026-07-05")}, QDate(2026, 7, 5), {}},
        {"dd/MMM/yyyy", {t("5"), right, t("Jul"), right, t("2026")}, QDate(2026, 7, 5), {}},
        {"dd/MMM/yyyy", {t("05/Jul/2027"), back, t("6")}, QDate(2026, 7, 5), {}},
        {"dd/MMM/yyyy", {t("31/Mar/2027")}, {}, "Enter a date from 01/Apr/2026 to 18/Dec/2026"},
        {"dd/MMM/yyyy", {t("31/Mar/2026")}, {}, "Enter a date from 01/Apr/2026 to 18/Dec/2026"},
        {"dd/MMM/yyyy", {t("31/Feb/2026")}, {}, "Enter a valid date (dd/MMM/yyyy)"},
        {"dd/MMM/yyyy", {t("5/Jul/26")}, {}, "Enter a valid date (dd/MMM/yyyy)"},
        {"dd/MMM/yyyy", {t("Jul/2026")}, {}, "Enter a valid date (dd/MMM/yyyy)"},
        {"MMM/yyyy", {t("Dec/2026")}, QDate(2026, 12, 1), {}},
        {"MMM/yyyy", {t("12/2026")}, QDate(2026, 12, 1), {}},
        {"MMM/yyyy", {t("Jun"), right, t("2026")}, QDate(2026, 6, 1), {}},
        {"MMM/yyyy", {t("june 2026")}, QDate(2026, 6, 1), {}},
        {"MMM/yyyy", {t("13/2026")}, {}, "Enter a valid month (MMM/yyyy)"},
        {"MMM/yyyy", {t("Jan/2027")}, {}, "Enter a month from Apr/2026 to Dec/2026"},
        // One part alone goes into the section the typing began in (the first, the day or month).
        {"dd/MMM/yyyy", {t("7")}, QDate(2026, 5, 7), {}},
        {"MMM/yyyy", {t("aug")}, QDate(2026, 8, 20), {}},
        {"dd/MMM/yyyy", {t("32")}, {}, "Enter a valid date (dd/MMM/yyyy)"},
    };
    QWidget w;
    auto* p = new DatePicker(&w);
    auto* next = new QLineEdit(&w);
    next->move(0, 40);
    showActive(&w);
    int changes = 0;
    QDate seenByEnter;
    QObject::connect(p, &DatePicker::Change, [&] { ++changes; });
    QObject::connect(p, &DatePicker::KeyDown, [&](int& code, int&) {
        if (code == 13) seenByEnter = p->Value();
    });
    for (const bool byTab : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(QStringLiteral("%1 %2 %3").arg(c.format, c.keys.first().toString(), byTab ? "Tab" : "Enter").toStdString());
            p->setCustomFormat(QString::fromLatin1(c.format));
            p->setMinDate(QDate(2026, 4, 1));
            p->setMaxDate(QDate(2026, 12, 18));
            p->setValue(QDate(2026, 5, 20));
            const QString shown = p->Text();
            p->setFocus();
            boxes.clear();
            changes = 0;
            seenByEnter = QDate();
            for (const QVariant& k : c.keys) {
                if (k.typeId() == QMetaType::QString)
                    QTest::keyClicks(p, k.toString());
                else
                    QTest::keyClick(p, Qt::Key(k.toInt()));
            }
            EXPECT_TRUE(p->isTyping());
            QTest::keyClick(p, byTab ? Qt::Key_Tab : Qt::Key_Return);
            QTest::qWait(1);
            EXPECT_EQ(p->isTyping(), !c.taken.isValid());
            if (c.taken.isValid()) {
                EXPECT_EQ(p->Value(), c.taken);
                EXPECT_TRUE(boxes.isEmpty()) << boxes.join('|').toStdString();
                EXPECT_EQ(changes, 1);
                if (!byTab) {
                    EXPECT_EQ(seenByEnter, c.taken);  // read before the key's handlers
                } else {
                    EXPECT_TRUE(next->hasFocus());
                }
            } else {
                EXPECT_EQ(boxes, QStringList{c.message});
                EXPECT_EQ(p->Value(), QDate(2026, 5, 20));
                EXPECT_EQ(p->Text(), shown);
                EXPECT_EQ(changes, 0);
                EXPECT_TRUE(p->hasFocus());
                EXPECT_FALSE(seenByEnter.isValid());
                const auto* typed = p->findChild<QLineEdit*>(QStringLiteral("typedDate"));
                ASSERT_NE(typed, nullptr);
                EXPECT_TRUE(typed->isVisible());
                EXPECT_EQ(typed->text(), c.keys.first().toString()) << "kept for correction";
                if (byTab) {
                    // Typed over: the kept text goes, the new date is taken.
                    const bool months = !p->CustomFormat().contains('d');
                    QTest::keyClicks(p, months ? QStringLiteral("Apr/2026") : QStringLiteral("02/Apr/2026"));
                    QTest::keyClick(p, Qt::Key_Return);
                    EXPECT_EQ(p->Value(), QDate(2026, 4, months ? 1 : 2));
                    EXPECT_FALSE(p->isTyping());
                } else {
                    QTest::keyClick(p, Qt::Key_Escape);
                    EXPECT_FALSE(p->isTyping());
                    EXPECT_FALSE(typed->isVisible());
                    EXPECT_EQ(p->Value(), QDate(2026, 5, 20));
                }
                EXPECT_EQ(boxes, QStringList{c.message});
            }
        }
    }
    MsgBox::setHandler(previous);
}

// A click elsewhere while a refused date is typed does nothing: the button is
// not pressed, the focus and the typed text stay in the picker.
TEST(DatePicker, ARefusedTypedDateHoldsBackTheClickThatLeftIt) {
    QStringList boxes;
    const MsgBox::Handler previous = MsgBox::setHandler([&](const MsgBox::Request& r) {
        boxes << r.text;
        return MsgBox::Ok;
    });
    QWidget w;
    auto* p = new DatePicker(&w);
    auto* show = new QPushButton(QStringLiteral("&Show"), &w);
    show->move(0, 40);
    int shows = 0;
    QObject::connect(show, &QPushButton::clicked, [&] { ++shows; });
    p->setMinDate(QDate(2026, 4, 1));
    p->setMaxDate(QDate(2027, 3, 31));
    p->setValue(QDate(2026, 5, 20));
    showActive(&w);
    p->setFocus();
    QTest::keyClicks(p, QStringLiteral("01/Apr/2027"));
    QTest::mouseClick(show, Qt::LeftButton);
    QTest::qWait(20);
    EXPECT_EQ(boxes, QStringList{QStringLiteral("Enter a date from 01/Apr/2026 to 31/Mar/2027")});
    EXPECT_EQ(shows, 0);
    EXPECT_EQ(QApplication::focusWidget(), p);
    EXPECT_EQ(p->Value(), QDate(2026, 5, 20));
    EXPECT_TRUE(p->isTyping());

    // Corrected, the next click goes through with the date taken.
    QTest::keyClick(p, Qt::Key_End);
    QTest::keyClick(p, Qt::Key_Backspace);
    QTest::keyClicks(p, QStringLiteral("6"));
    QTest::mouseClick(show, Qt::LeftButton);
    QTest::qWait(20);
    EXPECT_EQ(shows, 1);
    EXPECT_EQ(p->Value(), QDate(2026, 4, 1));
    EXPECT_EQ(boxes.size(), 1);
    MsgBox::setHandler(previous);
}

TEST(SendKeys, AltCPressesTheWindowsClearButton) {
    QWidget w;
    auto* save = new QPushButton("&Save", &w);
    auto* hidden = new QPushButton("&Cancel", &w);
    auto* clear = new QPushButton("&Clear", &w);
    hidden->hide();
    int saves = 0, hiddenClicks = 0, clears = 0;
    QObject::connect(save, &QPushButton::clicked, [&] { ++saves; });
    QObject::connect(hidden, &QPushButton::clicked, [&] { ++hiddenClicks; });
    QObject::connect(clear, &QPushButton::clicked, [&] { ++clears; });
    showActive(&w);
    SendKeys::postAccessKey(&w, QLatin1Char('c'));
    EXPECT_EQ(clears, 0);  // not before the handler has returned
    QTest::qWait(10);
    EXPECT_EQ(clears, 1);
    EXPECT_EQ(saves + hiddenClicks, 0);
}

// Esc's Clear waits for the entry as the access key itself does: an entry
// that refuses to be left keeps the focus and nothing is clicked.
TEST(SendKeys, AltCWaitsForAnEntryThatRefusesToBeLeft) {
    QWidget w;
    auto* entry = new QLineEdit(&w);
    auto* clear = new QPushButton("&Clear", &w);
    clear->move(0, 40);
    bool refuse = true;
    int clears = 0;
    QObject::connect(ControlEvents::of(entry), &ControlEvents::Validate, [&](bool& cancel) { cancel = refuse; });
    QObject::connect(clear, &QPushButton::clicked, [&] { ++clears; });
    showActive(&w);
    entry->setFocus();
    SendKeys::postAccessKey(&w, QLatin1Char('c'));
    QTest::qWait(10);
    EXPECT_EQ(clears, 0);
    EXPECT_TRUE(entry->hasFocus());
    refuse = false;
    SendKeys::postAccessKey(&w, QLatin1Char('c'));
    QTest::qWait(10);
    EXPECT_EQ(clears, 1);
}

// Tab, typed or sent, leaves a date picker at once: it does not step through
// the day, month and year first.
TEST(SendKeys, TabLeavesADatePickerAtOnce) {
    QWidget w;
    auto* picker = new DatePicker(&w);
    picker->setCustomFormat(QStringLiteral("dd/MMM/yyyy"));
    auto* next = new QLineEdit(&w);
    next->move(0, 40);
    showActive(&w);
    for (const bool sent : {true, false}) {
        picker->setFocus();
        ASSERT_TRUE(picker->hasFocus());
        if (sent) SendKeys::postKey(KeyCodes::vbKeyTab);
        else QTest::keyClick(picker, Qt::Key_Tab);
        QTest::qWait(10);
        EXPECT_TRUE(next->hasFocus()) << (sent ? "sent" : "typed");
    }
}

TEST(SendKeys, TabReachesTheFocusedControlLater) {
    QWidget w;
    auto* first = new QLineEdit(&w);
    auto* second = new QLineEdit(&w);
    second->move(0, 40);
    showActive(&w);
    first->setFocus();
    SendKeys::postKey(KeyCodes::vbKeyTab);
    EXPECT_TRUE(first->hasFocus());
    QTest::qWait(10);
    EXPECT_TRUE(second->hasFocus());
}

TEST(Forms, MdiChildrenArePlacedThroughTheirFrame) {
    QMdiArea area;
    area.resize(800, 600);
    auto* form = new QWidget;
    form->setObjectName("frmTest");
    auto* inner = new QLineEdit(form);
    QMdiSubWindow* frame = area.addSubWindow(form);
    area.show();
    EXPECT_TRUE(Forms::isMdiChild(form));
    EXPECT_EQ(Forms::container(form), frame);
    EXPECT_EQ(Forms::formOf(inner), form);
    Twips::Move(form, 300, 450, 4500, 3000);
    EXPECT_EQ(frame->pos(), QPoint(20, 30));
    EXPECT_EQ(frame->size(), QSize(300, 200));
    EXPECT_EQ(Twips::Left(form), 300);
    EXPECT_EQ(Twips::Height(form), 3000);

    QWidget plain;
    EXPECT_FALSE(Forms::isMdiChild(&plain));
    plain.setProperty("MDIChild", true);
    EXPECT_TRUE(Forms::isMdiChild(&plain));

    EXPECT_TRUE(Forms::visibleFlag(inner));
    inner->hide();
    EXPECT_FALSE(Forms::visibleFlag(inner));
    EXPECT_TRUE(Forms::unload(form));
}

TEST(Screen, SizeInTwipsAndOneApplicationPointer) {
    EXPECT_EQ(Screen::Width(), QGuiApplication::primaryScreen()->geometry().width() * 15);
    Screen::setMousePointer(Screen::vbHourglass);
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    Screen::setMousePointer(Screen::vbArrowHourglass);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::BusyCursor);
    Screen::setMousePointer(Screen::vbDefault);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(Screen::mousePointer(), Screen::vbDefault);
}

// A modal form with no owner, a dialog or a plain window, hands the activation
// back to the window it was opened from when it closes, so that window's
// controls take the keys again.
TEST(Forms, AModalFormGivesTheActivationBackWhenItCloses) {
    QWidget opener;
    auto* box = new QLineEdit(&opener);
    opener.show();
    opener.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&opener));
    box->setFocus();
    QDialog dialog;
    QWidget plain;
    for (QWidget* form : {static_cast<QWidget*>(&dialog), &plain}) {
        QTimer::singleShot(0, form, [form] {
            form->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(form, 2000));
            form->close();
        });
        Forms::showModal(form);
        QApplication::processEvents();
        EXPECT_EQ(QApplication::activeWindow(), &opener) << form->metaObject()->className();
        EXPECT_EQ(QApplication::focusWidget(), box) << form->metaObject()->className();
    }
}
