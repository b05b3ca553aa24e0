#include "core/ui/NamedControls.h"

#include "core/ui/BoxNote.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QTest>
#include <QLabel>
#include <QWidget>

// A box of a column's length says so when it refuses a character for want of
// room, and only then: not while it takes the text, not for a character its
// validator refuses while there is room, never for a box of no length.
TEST(NamedControls, ABoxSaysWhenItIsFull) {
    QWidget window;
    QLineEdit* code = namedLineEdit(&window, "txtCode", 4, QString());
    code->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), code));
    QLineEdit* free = namedLineEdit(&window, "txtFree", 32767, QString());
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const struct {
        QLineEdit* box;
        const char* typed;
        const char* shown;
        bool said;
    } cases[] = {
        {code, "123", "123", false},    // room left
        {code, "12a", "12", false},     // refused by the validator, room left
        {code, "12345", "1234", true},  // the fifth digit
        {free, "abcdef", "abcdef", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        BoxNote::hide();
        c.box->clear();
        c.box->setFocus();
        QTest::keyClicks(c.box, QString::fromLatin1(c.typed));
        EXPECT_EQ(c.box->text(), QString::fromLatin1(c.shown));
        EXPECT_EQ(BoxNote::shown() != nullptr, c.said);
        if (c.said) {
            EXPECT_EQ(qobject_cast<QLabel*>(BoxNote::shown())->text(), fullBoxText(4));
        }
    }
    BoxNote::hide();
    EXPECT_EQ(fullBoxText(1), "Takes at most 1 character");
}
