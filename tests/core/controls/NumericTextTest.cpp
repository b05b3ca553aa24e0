#include "core/controls/NumericText.h"
#include "core/state/ProgramState.h"
#include "core/controls/PropertyBag.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QTest>

#include <algorithm>
#include <memory>
#include <ostream>

namespace {

// A window with the control and a box after it in tab order.
struct NumericHost {
    QWidget window;
    NumericText* box = new NumericText(&window);
    QLineEdit* next = new QLineEdit(&window);
    NumericHost() {
        window.resize(300, 100);
        box->setGeometry(0, 0, 150, 20);
        next->setGeometry(0, 40, 150, 20);
        window.show();
        window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
        box->Text1->setFocus(Qt::OtherFocusReason);
    }
    void type(const QString& keys) { QTest::keyClicks(box->Text1, keys); }
    void leave() { QTest::keyClick(box->Text1, Qt::Key_Tab); }
};

}  // namespace

TEST(NumericText, TypingKeepsTheTextANumber) {
    struct Case {
        const char* keys;
        const char* text;
    };
    const Case cases[] = {
        {"5.25", "5.25"},  {"5..25", "5.25"}, {"+5", "5"},      {"5+", "5"},     {"-5", "-5"},
        {"5-", "5-"},      {"--5", "-5"},     {"1-2", "1-2"},   {"12-", "12"},   {"1-2-", "1-2"},    {"%&'(7", "%&'(7"}, {"10%", "10%"},  {"1,5", "15"},
        {"12a b*/", "12"}, {".5", ".5"},      {"-.5", "-.5"},   {"3.1.4", "3.14"},
    };
    for (const Case& c : cases) {
        NumericHost h;
        h.type(QString::fromLatin1(c.keys));
        EXPECT_EQ(h.box->Text(), QString::fromLatin1(c.text)) << c.keys;
    }
}

TEST(NumericText, KeyPressSeesTheFilteredCodeAndMayChangeIt) {
    NumericHost h;
    QList<int> seen;
    int replaceWith = -1;
    QObject::connect(h.box, &NumericText::KeyPress, [&](int& ascii) {
        seen << ascii;
        if (replaceWith >= 0) ascii = replaceWith;
    });
    h.type("7x");
    QTest::keyClick(h.box->Text1, Qt::Key_Return);
    EXPECT_EQ(seen, (QList<int>{'7', 0, 0}));
    EXPECT_EQ(h.box->Text(), "7");

    replaceWith = 0;  // the host drops a character the filter let through
    h.type("8");
    EXPECT_EQ(h.box->Text(), "7");
    replaceWith = '9';
    h.type("1");
    EXPECT_EQ(h.box->Text(), "79");
    replaceWith = -1;
    QTest::keyClick(h.box->Text1, Qt::Key_Backspace);
    EXPECT_EQ(h.box->Text(), "7");
}

TEST(NumericText, MinusAtTheFirstTwoPlacesAndPointOnlyOnce) {
    NumericHost h;
    h.type("12");
    QTest::keyClick(h.box->Text1, Qt::Key_Home);
    h.type("-");
    EXPECT_EQ(h.box->Text(), "-12");
    // Typed at the second place a "-" is taken; at the third, or with a "-"
    // in the text (selected or not), it is dropped.
    h.box->setText("12");
    h.box->setSelStart(1);
    h.type("-");
    EXPECT_EQ(h.box->Text(), "1-2");
    h.box->setSelStart(0);
    h.type("3");
    EXPECT_EQ(h.box->Text(), "31-2");
    h.box->setText("12");
    h.box->setSelStart(2);
    h.type("-");
    EXPECT_EQ(h.box->Text(), "12");
    h.box->setText("-12");
    h.box->setSelStart(0);
    h.box->setSelLength(1);
    h.type("-");
    EXPECT_EQ(h.box->Text(), "-12");

    // A point typed over the selected point keeps one point.
    h.box->setText("1.5");
    h.box->setSelStart(1);
    h.box->setSelLength(1);
    h.type(".");
    EXPECT_EQ(h.box->Text(), "1.5");
    h.box->setSelStart(3);
    h.type(".");
    EXPECT_EQ(h.box->Text(), "1.5");
}

TEST(NumericText, TextEndingInALineBreakTakesNoDigit) {
    // Text from code is taken as it is, a line break too; typed digits must
    // still leave a number, and "512\n" is none.
    NumericHost h;
    h.box->setText("12\n");
    ASSERT_EQ(h.box->Text(), "12\n");
    h.box->setSelStart(0);
    h.type("5");
    EXPECT_EQ(h.box->Text(), "12\n");
}

TEST(NumericText, PastedTextMustBeANumberToo) {
    NumericHost h;
    h.type("12");
    QApplication::clipboard()->setText("abc");
    h.box->Text1->paste();
    EXPECT_EQ(h.box->Text(), "12");
    QApplication::clipboard()->setText(".5");
    h.box->Text1->paste();
    EXPECT_EQ(h.box->Text(), "12.5");
    // Ctrl+V types no character into the box either.
    QApplication::clipboard()->setText("9");
    QTest::keyClick(h.box->Text1, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(h.box->Text(), "12.5");
}

TEST(NumericText, LeavingFormatsByTheSwitches) {
    gDecimalPlaces = 3;
    struct Case {
        bool twoDecimals, noModifiers;
        const char* typed;
        const char* shown;
    };
    const Case cases[] = {
        {true, false, "5", "5.00"},    {true, true, "2.345", "2.35"}, {true, false, "", "0.00"},
        {true, false, ".", "0.00"},    {false, false, "5.5", "5.500"}, {false, false, "", "0.000"},
        {false, false, ".", "0.000"},  {false, true, "5.5", "5.5"},    {false, true, "-", "-"},
        // Two decimals round the typed amount exactly and once: a double reads the
        // first as 12345678901234.6, and 0.00449 is no half though 0.0045 is.
        {true, false, "12345678901234.565", "12345678901234.57"}, {true, false, "0.00449", "0.00"},
        {true, false, "-0.005", "-0.01"}, {true, false, "-0.004", "0.00"},
        {true, false, "9999999999999999.995", "10000000000000000.00"},  // beyond any amount
    };
    for (const Case& c : cases) {
        NumericHost h;
        h.box->setTwoDecimals(c.twoDecimals);
        h.box->setNoNumberModifiers(c.noModifiers);
        h.type(QString::fromLatin1(c.typed));
        int changes = 0;
        QObject::connect(h.box, &NumericText::Change, [&] { ++changes; });
        h.leave();
        EXPECT_TRUE(h.next->hasFocus());
        EXPECT_EQ(h.box->Text(), QString::fromLatin1(c.shown)) << c.typed;
        EXPECT_EQ(changes, QString::fromLatin1(c.typed) == QString::fromLatin1(c.shown) ? 0 : 1) << c.typed;
    }
    gDecimalPlaces = 0;
}

TEST(NumericText, ValidateCancelKeepsTheFocusAndTheText) {
    NumericHost h;
    h.box->setTwoDecimals(true);
    bool refuse = true;
    QStringList events;
    QObject::connect(h.box, &NumericText::Validate, [&](bool& cancel) {
        events << "Validate";
        cancel = refuse;
    });
    QObject::connect(h.box, &NumericText::LostFocus, [&] { events << "LostFocus"; });
    h.type("7");
    h.leave();
    QCoreApplication::processEvents();
    EXPECT_TRUE(h.box->Text1->hasFocus());
    EXPECT_EQ(h.box->Text(), "7");
    refuse = false;
    h.leave();
    EXPECT_TRUE(h.next->hasFocus());
    EXPECT_EQ(h.box->Text(), "7.00");
    EXPECT_EQ(events, (QStringList{"Validate", "Validate", "LostFocus"}));
}

TEST(NumericText, TextFromCodeIsTakenAsItIsAndEntrySelectsAll) {
    NumericHost h;
    h.box->setSelectOnFocus(false);
    h.box->setText("abc");
    EXPECT_EQ(h.box->Text(), "abc");
    h.leave();
    QTest::keyClick(h.next, Qt::Key_Backtab);
    ASSERT_TRUE(h.box->Text1->hasFocus());
    EXPECT_EQ(h.box->SelStart(), 0);
    EXPECT_EQ(h.box->SelLength(), 3);

    // No range check and no message, whatever the range.
    h.box->setRangeFrom(10);
    h.box->setRangeTo(20);
    h.box->setText("");
    h.type("99");
    h.leave();
    EXPECT_EQ(h.box->RangeErrMessage(), "Out of range");
}

TEST(NumericText, MousePressLocksUntilTheNextKey) {
    NumericHost h;
    h.type("4");
    QList<QString> order;
    QObject::connect(h.box, &NumericText::MouseDown, [&](int& button, int&, float&, float&) {
        order << QStringLiteral("down %1 locked %2").arg(button).arg(h.box->Locked());
    });
    QObject::connect(h.box, &NumericText::KeyDown, [&](int& code, int&) {
        order << QStringLiteral("key %1 locked %2").arg(code).arg(h.box->Locked());
    });
    QTest::mouseClick(h.box->Text1, Qt::LeftButton);
    EXPECT_TRUE(h.box->Locked());
    // An edit without a key press is refused: the menu offers no Paste.
    QApplication::clipboard()->setText("5");
    std::unique_ptr<QMenu> menu(h.box->Text1->createStandardContextMenu());
    const auto actions = menu->actions();
    const auto paste = std::find_if(actions.begin(), actions.end(),
                                    [](QAction* a) { return a->objectName() == QLatin1String("edit-paste"); });
    EXPECT_TRUE(paste == actions.end() || !(*paste)->isEnabled());
    h.type("2");
    EXPECT_FALSE(h.box->Locked());
    EXPECT_EQ(h.box->Text(), "42");
    EXPECT_EQ(order, (QList<QString>{"down 1 locked 1", "key 50 locked 0"}));

    h.box->setLocked(true);  // a key press makes it editable again
    h.type("0");
    EXPECT_EQ(h.box->Text(), "420");
}

TEST(NumericText, StoredSetAndNewInstance) {
    NumericText fresh;
    fresh.InitProperties();
    EXPECT_EQ(fresh.Text(), "");
    EXPECT_EQ(fresh.height(), 20);  // 300 twips
    EXPECT_TRUE(fresh.SelectOnFocus());
    EXPECT_EQ(fresh.RangeErrMessage(), "Out of range");

    NumericText loaded;
    loaded.ReadProperties(PropertyBag());
    EXPECT_EQ(loaded.Text(), "0");  // a set without "Text" loads "0"

    NumericText a;
    a.InitProperties();
    a.setTwoDecimals(true);
    a.setMaxLength(8);
    a.setAlignment(1);
    a.setDataField("Rate");
    a.setText("1.5");
    a.setEnabled(false);
    PropertyBag bag;
    a.WriteProperties(bag);
    EXPECT_EQ(bag.names(),
              (QStringList{"Enabled", "Alignment", "MaxLength", "TwoDecimals", "Text", "DataField", "SelStart"}));

    NumericText b;
    b.ReadProperties(bag);
    EXPECT_TRUE(b.TwoDecimals());
    EXPECT_EQ(b.MaxLength(), 8);
    EXPECT_EQ(b.Alignment(), 1);
    EXPECT_EQ(b.DataField(), "Rate");
    EXPECT_EQ(b.innerDataField(), "Rate");
    EXPECT_EQ(b.Text(), "1.5");
    EXPECT_FALSE(b.Enabled());
    EXPECT_TRUE(b.isEnabled());  // loading sets the box only; saving follows it
    b.WriteProperties(bag);
    EXPECT_FALSE(b.isEnabled());
}

// A whole-number box takes digits only, by keys or pasted, and shows the
// whole number it holds once left, whatever the decimal switches say.
TEST(NumericText, WholeNumbersTakeDigitsOnly) {
    gDecimalPlaces = 2;
    struct Case {
        const char* typed;
        const char* shown;
    };
    const Case cases[] = {{"30", "30"}, {"2026", "2026"}, {"3.5", "35"}, {"-4", "4"}, {"10%", "10"},
                          {"007", "7"}, {"0", "0"},       {"", ""}};
    for (const Case& c : cases) {
        NumericHost h;
        h.box->setWholeNumbers(true);
        h.box->setTwoDecimals(true);
        h.type(QString::fromLatin1(c.typed));
        h.leave();
        EXPECT_EQ(h.box->Text(), QString::fromLatin1(c.shown)) << c.typed;
    }
    NumericHost h;
    h.box->setWholeNumbers(true);
    QApplication::clipboard()->setText("1.5");
    h.box->Text1->paste();
    EXPECT_EQ(h.box->Text(), "");
    // Text set from code shows its whole number once the box is left.
    h.box->setText("30.00");
    h.leave();
    EXPECT_EQ(h.box->Text(), "30");
    gDecimalPlaces = 0;
}
