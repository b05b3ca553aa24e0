#include "core/numbers/Conversions.h"
#include "core/controls/OleColor.h"
#include "core/controls/PropertyBag.h"
#include "core/controls/SuperTextbox.h"

#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>

#include <ostream>

namespace {

struct SuperHost {
    QWidget window;
    SuperTextbox* box = new SuperTextbox(&window);
    QLineEdit* next = new QLineEdit(&window);
    QList<int> keyPress;
    SuperHost() {
        window.resize(300, 100);
        box->setGeometry(0, 0, 150, 20);
        next->setGeometry(0, 40, 150, 20);
        box->InitProperties();
        QObject::connect(box, &SuperTextbox::KeyPress, [this](int& a) { keyPress << a; });
        window.show();
        window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
        box->Text1->setFocus(Qt::OtherFocusReason);
    }
    // The settings every window gives its quantity editors.
    void asQuantityEditor() {
        box->setBorderStyle(0);
        box->setAppearance(0);
        box->setMaxLength(13);
        box->setAllowAlpha(false);
        box->setAllowPunctuation(false);
        box->setAllowNumberModifiers(false);
        box->setAllowSpace(false);
        box->setEnterKeyTabs(false);
        box->setArrowkeyTabs(false);
    }
    void type(const QString& keys) { QTest::keyClicks(box->Text1, keys); }
};

}  // namespace

TEST(SuperTextbox, QuantityEditorTakesDigitsAndOnePointAtTheEnd) {
    SuperHost h;
    h.asQuantityEditor();
    h.type("1a2 +-/");
    EXPECT_EQ(h.box->Text(), "12");
    QTest::keyClick(h.box->Text1, Qt::Key_Home);
    int changes = 0;
    QObject::connect(h.box, &SuperTextbox::Change, [&] { ++changes; });
    h.keyPress.clear();
    h.type(".");
    EXPECT_EQ(h.box->Text(), "12.");
    EXPECT_EQ(h.box->SelStart(), 3);
    EXPECT_EQ(h.keyPress, QList<int>{0});
    EXPECT_EQ(changes, 1);
    h.type("5.");
    EXPECT_EQ(h.box->Text(), "12.5");

    // The point replaces a selection as any character does: over a selected
    // "1.5" or "12", ".5" reads .5; over a selected "34" of "12.34" the point
    // left outside it refuses a second one.
    for (const char* held : {"1.5", "12"}) {
        h.box->setText(held);
        h.box->Text1->selectAll();
        h.type(".5");
        EXPECT_EQ(h.box->Text(), ".5") << held;
    }
    h.box->setText("12.34");
    h.box->Text1->setSelection(3, 2);
    h.type(".");
    EXPECT_EQ(h.box->Text(), "12.34");
    h.box->setText("");
    h.type(".");
    EXPECT_EQ(h.box->Text(), ".");
    QTest::keyClick(h.box->Text1, Qt::Key_Backspace);
    EXPECT_EQ(h.box->Text(), "");
}

TEST(SuperTextbox, FilterByClass) {
    struct Case {
        const char* setting;
        const char* keys;
        const char* text;
    };
    const Case cases[] = {
        {"", "aB 1+.,", "aB 1+.,"},
        {"noDecimals", "1.5", "15"},
        {"upper", "abC", "ABC"},
        {"lower", "abC", "abc"},
        {"noAlpha", "aZ9", "9"},
        {"noNumbers", "a1b2", "ab"},
        {"noSpace", "a b", "ab"},
        {"noPunctuation", "a b+-@[`{|}~,", "ab+-"},
        {"noModifiers", "1+2-3", "123"},
    };
    for (const Case& c : cases) {
        SuperHost h;
        const QString s = QString::fromLatin1(c.setting);
        if (s == "noDecimals") h.box->setAllowDecimals(false);
        if (s == "upper") h.box->setAllowedCase(1);
        if (s == "lower") h.box->setAllowedCase(2);
        if (s == "noAlpha") h.box->setAllowAlpha(false);
        if (s == "noNumbers") h.box->setAllowNumbers(false);
        if (s == "noSpace") h.box->setAllowSpace(false);
        if (s == "noPunctuation") h.box->setAllowPunctuation(false);
        if (s == "noModifiers") h.box->setAllowNumberModifiers(false);
        h.type(QString::fromLatin1(c.keys));
        EXPECT_EQ(h.box->Text(), QString::fromLatin1(c.text)) << c.setting;
    }

    // Letters are turned before the host hears of them; accented letters count as punctuation.
    SuperHost h;
    h.box->setAllowedCase(1);
    h.type("a");
    EXPECT_EQ(h.keyPress, QList<int>{'A'});
    h.box->setAllowPunctuation(false);
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Eacute, Qt::NoModifier, QString::fromUtf8("é"));
    QCoreApplication::sendEvent(h.box->Text1, &press);
    EXPECT_EQ(h.box->Text(), "A");
}

TEST(SuperTextbox, EnterMovesOnAndTheHostHasTheLastWord) {
    SuperHost h;
    QTest::keyClick(h.box->Text1, Qt::Key_Return);
    EXPECT_EQ(h.keyPress, QList<int>{13});
    QTest::qWait(0);
    QCoreApplication::processEvents();
    EXPECT_TRUE(h.next->hasFocus());

    h.box->Text1->setFocus(Qt::OtherFocusReason);
    h.box->setEnterKeyTabs(false);
    QTest::keyClick(h.box->Text1, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_TRUE(h.box->Text1->hasFocus());

    // The host's code goes in unfiltered; 0 stops the character.
    h.box->setAllowAlpha(false);
    QObject::connect(h.box, &SuperTextbox::KeyPress, [](int& a) {
        if (a == '1') a = 'x';
        if (a == '2') a = 0;
    });
    h.type("123");
    EXPECT_EQ(h.box->Text(), "x3");

    // Arrow keys never move the focus, whatever ArrowkeyTabs holds.
    h.box->setArrowkeyTabs(true);
    QTest::keyClick(h.box->Text1, Qt::Key_Down);
    EXPECT_TRUE(h.box->Text1->hasFocus());
}

TEST(SuperTextbox, ProperCase) {
    const std::pair<const char*, const char*> cases[] = {
        {"hELLO wORLD", "Hello World"},
        {"  two  spaces", "  Two  Spaces"},
        {"mary-ANN smith", "Mary-ann Smith"},
        {"o'NEIL st.john", "O'neil St.john"},
        {"", ""},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(SuperTextbox::ConvProper(QString::fromLatin1(in)), QString::fromLatin1(out)) << in;

    SuperHost h;
    h.box->setAutoProper(true);
    h.type("new york");
    EXPECT_EQ(h.box->Text(), "new york");
    QTest::keyClick(h.box->Text1, Qt::Key_Tab);
    EXPECT_EQ(h.box->Text(), "New York");
}

TEST(SuperTextbox, FocusedEntryLookAndSelection) {
    SuperHost h;
    h.box->setText("abc");
    h.box->setFocusedEntry(true);
    QTest::keyClick(h.box->Text1, Qt::Key_Tab);
    EXPECT_EQ(h.box->backColor(), OleColor::ButtonFace);
    EXPECT_EQ(h.box->Appearance(), 0);
    EXPECT_EQ(h.box->BorderStyle(), 1);
    QTest::keyClick(h.next, Qt::Key_Backtab);
    ASSERT_TRUE(h.box->Text1->hasFocus());
    EXPECT_EQ(h.box->backColor(), OleColor::WindowBackground);
    EXPECT_EQ(h.box->Appearance(), 1);
    EXPECT_EQ(h.box->SelLength(), 3);

    h.box->setSelectOnFocus(false);
    QTest::keyClick(h.box->Text1, Qt::Key_Tab);
    h.box->Text1->setCursorPosition(1);
    QTest::keyClick(h.next, Qt::Key_Backtab);
    EXPECT_EQ(h.box->SelLength(), 0);
}

TEST(SuperTextbox, AllowedCaseConversionAndStoredSet) {
    SuperTextbox box;
    box.setAllowedCase(1.5);
    EXPECT_EQ(box.AllowedCase(), 2);
    box.setAllowedCase(QStringLiteral("2.5"));
    EXPECT_EQ(box.AllowedCase(), 2);
    EXPECT_THROW(box.setAllowedCase(QStringLiteral("abc")), ConversionError);
    EXPECT_EQ(box.AllowedCase(), 2);

    SuperTextbox loaded;
    loaded.ReadProperties(PropertyBag());
    EXPECT_EQ(loaded.Text(), "Text1");  // a design without "Text"

    SuperTextbox fresh;
    fresh.InitProperties();
    EXPECT_EQ(fresh.Text(), "");
    fresh.setAllowDecimals(false);
    fresh.setAutoProper(true);
    fresh.setDataField("Qty");
    PropertyBag bag;
    fresh.WriteProperties(bag);
    // The empty text differs from the stored default "Text1", so it is written.
    EXPECT_EQ(bag.names(), (QStringList{"Text", "DataField", "AutoProper", "AllowDecimals"}));
    SuperTextbox again;
    again.ReadProperties(bag);
    EXPECT_EQ(again.Text(), "");
    EXPECT_FALSE(again.AllowDecimals());
    EXPECT_TRUE(again.AutoProper());
    EXPECT_EQ(again.innerDataField(), "Qty");
    // Setting DataField at run time leaves the box's binding until the next load.
    again.setDataField("Free");
    EXPECT_EQ(again.innerDataField(), "Qty");
}
