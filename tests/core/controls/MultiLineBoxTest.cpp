#include "core/controls/MultiLineBox.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>

namespace {

struct Host {
    QWidget window;
    MultiLineBox* box = new MultiLineBox(QStringLiteral("txtAddress"), 12, 3, &window);
    QLineEdit* next = new QLineEdit(&window);
    Host() {
        window.resize(300, 200);
        box->setGeometry(0, 0, 150, box->height());
        next->setGeometry(0, 120, 150, 20);
        window.show();
        window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
        box->setFocus(Qt::OtherFocusReason);
    }
};

}  // namespace

// Three lines of its font high; Ctrl+Enter starts a line, Enter alone and Tab
// move the focus on.
TEST(MultiLineBoxTest, ShowsItsLinesAndEnterMovesOn) {
    Host h;
    EXPECT_EQ(h.box->objectName(), QStringLiteral("txtAddress"));
    const int line = h.box->fontMetrics().lineSpacing();
    EXPECT_GE(h.box->height(), 3 * line);
    EXPECT_LT(h.box->height(), 4 * line);
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Tab}) {
        h.box->setFocus(Qt::OtherFocusReason);
        QTest::keyClicks(h.box, "ab");
        QTest::keyClick(h.box, Qt::Key_Return, Qt::ControlModifier);
        EXPECT_TRUE(h.box->hasFocus());
        QTest::keyClick(h.box, key);
        EXPECT_TRUE(h.next->hasFocus()) << key;
    }
    EXPECT_EQ(h.box->text(), QStringLiteral("ab\nab\n"));
}

// The stored length counts a line break as two characters; typing, pasting or
// showing past it keeps what fits.
TEST(MultiLineBoxTest, TextIsHeldWithinItsStoredLength) {
    Host h;
    const struct {
        const char* shown;
        const char* kept;
    } cases[] = {
        {"12 Main Road", "12 Main Road"},
        {"12 Main Road, Kochi", "12 Main Road"},
        {"Main\r\nRoad\r\nKochi", "Main\nRoad\n"},
        {"ab\n\n\n\n\n\n\n", "ab\n\n\n\n\n"},
    };
    for (const auto& c : cases) {
        h.box->setText(QString::fromLatin1(c.shown));
        EXPECT_EQ(h.box->text(), QString::fromLatin1(c.kept)) << c.shown;
        EXPECT_LE(MultiLineBox::storedLength(h.box->text()), 12);
    }
    h.box->clear();
    QTest::keyClicks(h.box, "Flat 4");
    QTest::keyClick(h.box, Qt::Key_Return, Qt::ControlModifier);
    QTest::keyClicks(h.box, "Gandhi Nagar");
    EXPECT_EQ(h.box->text(), QStringLiteral("Flat 4\nGand"));
}
