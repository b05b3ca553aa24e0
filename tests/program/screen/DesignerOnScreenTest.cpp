#include "OnScreenWindows.h"

#include "printing/FrmDesigner.h"
#include "platform/Twips.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

// The Invoice Designer on a real screen: the keys a user types reach the
// label pressed last, whatever the window system does with the focus, and
// the mouse drags labels and band buttons as it does offscreen.
class DesignerOnScreen : public OnScreenWindows {};

namespace {

bool press(const QWidget* w, const QPoint& at, const QPoint& to) {
    const QPoint g = w->mapToGlobal(at), t = w->mapToGlobal(to);
    const QPoint mid((g.x() + t.x()) / 2, (g.y() + t.y()) / 2);
    const QString pause = QStringLiteral("0.1");
    return XUser::xdo(XUser::moveTo(g) << QStringLiteral("mousedown") << QStringLiteral("1") << QStringLiteral("sleep")
                      << pause << XUser::moveTo(mid, g) << QStringLiteral("sleep") << pause << XUser::moveTo(t, mid)
                      << QStringLiteral("sleep") << pause << QStringLiteral("mouseup") << QStringLiteral("1"));
}

}  // namespace

TEST_F(DesignerOnScreen, KeysAndDragsReachTheLabelPressedLast) {
    auto* d = openFromMenu<FrmDesigner>(QStringLiteral("mnuDesigner"));
    ASSERT_NE(d, nullptr);
    auto in = [d](const char* name) { return d->findChild<QWidget*>(QString::fromLatin1(name)); };
    auto* list = d->findChild<QListWidget*>(QStringLiteral("LstItems"));
    ASSERT_TRUE(XUser::click(list->viewport(), list->visualItemRect(list->item(0)).center()));
    ASSERT_TRUE(XUser::click(in("OptWindows"), QPoint(6, in("OptWindows")->height() / 2)));
    ASSERT_TRUE(XUser::click(in("CmdOK"), in("CmdOK")->rect().center()));
    ASSERT_TRUE(XUser::waitFor([&] { return !in("FrStart")->isVisible(); }));
    const layout::Layout& l = d->currentLayout();
    QWidget* detail = in("FrDetail");
    // A double-click on the detail band makes a label there.
    const QPoint g = detail->mapToGlobal(QPoint(60, 12));
    ASSERT_TRUE(XUser::xdo(XUser::moveTo(g) << QStringLiteral("click") << QStringLiteral("--repeat") << QStringLiteral("2")
                                            << QStringLiteral("--delay") << QStringLiteral("80") << QStringLiteral("1")));
    ASSERT_TRUE(XUser::waitFor([&] { return l.bands[layout::Detail].labels.size() == 1; }));
    QWidget* label = in("DLabel1");
    ASSERT_NE(label, nullptr);
    const double left = l.bands[layout::Detail].labels[0].left;
    // Pressed, then nudged by the arrow keys.
    ASSERT_TRUE(XUser::click(label, QPoint(3, 3)));
    ASSERT_TRUE(XUser::keys({QStringLiteral("Right"), QStringLiteral("Right"), QStringLiteral("Left")}));
    EXPECT_TRUE(XUser::waitFor([&] { return l.bands[layout::Detail].labels[0].left == left + 100; }))
        << l.bands[layout::Detail].labels[0].left;
    // F2 lays the caption editor over it; what is typed is its caption; Enter closes it.
    ASSERT_TRUE(XUser::key(QStringLiteral("F2")));
    auto* editor = d->findChild<QLineEdit*>(QStringLiteral("txtSetCaption1"));
    ASSERT_TRUE(XUser::waitFor([&] { return editor->isVisible() && editor->hasFocus(); }));
    EXPECT_EQ(editor->mapToGlobal(QPoint(0, 0)), label->mapToGlobal(QPoint(0, 0)));
    ASSERT_TRUE(XUser::type(QStringLiteral("Net")));
    ASSERT_TRUE(XUser::key(QStringLiteral("Return")));
    EXPECT_TRUE(XUser::waitFor([&] { return !editor->isVisible(); }));
    EXPECT_EQ(l.bands[layout::Detail].labels[0].caption, QStringLiteral("Net"));
    // A drag moves it across by the pointer's way; F5 then makes it bold.
    const double before = l.bands[layout::Detail].labels[0].left;
    ASSERT_TRUE(press(label, QPoint(3, 3), QPoint(43, 3)));
    EXPECT_TRUE(XUser::waitFor([&] { return l.bands[layout::Detail].labels[0].left == before + 600; }))
        << l.bands[layout::Detail].labels[0].left;
    ASSERT_TRUE(XUser::key(QStringLiteral("F5")));
    EXPECT_TRUE(XUser::waitFor([&] { return l.bands[layout::Detail].labels[0].bold; }));
    // The footer's band button dragged down makes the detail band taller: its
    // top edge comes to the pointer, 33 pixels below the button's top.
    QWidget* bar = in("CmdDetail");
    const double height = l.heights[layout::Detail];
    ASSERT_TRUE(press(bar, QPoint(200, 3), QPoint(200, 33)));
    EXPECT_TRUE(XUser::waitFor([&] { return l.heights[layout::Detail] == height + 33 * 15; })) << l.heights[layout::Detail];
    d->blnDirty = false;
    d->close();
}
