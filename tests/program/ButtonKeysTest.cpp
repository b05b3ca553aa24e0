#include "ProgramFixture.h"

#include "platform/ButtonKeys.h"
#include "platform/Forms.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMenu>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>

#include <map>

// Every window of the program as a user meets it, opened from its menu item
// (or, for a window no item opens, shown on its own): while it is active each
// of its buttons answers its access key (Alt and the caption's marked letter),
// before the main menu bar's menus of that letter, and a focused push button
// answers Enter and Space. The buttons' handlers are taken off for the test,
// so a press is counted and does nothing else. A window is checked by being
// registered.
namespace {

// The buttons the user can reach in the window now, each counting its presses.
struct Buttons {
    explicit Buttons(QWidget* window) {
        for (QAbstractButton* b : window->findChildren<QAbstractButton*>()) {
            if (!b->isVisible() || !b->isEnabled() || Forms::formOf(b) != window) continue;
            QObject::disconnect(b, nullptr, nullptr, nullptr);
            presses[b] = 0;
            QObject::connect(b, &QAbstractButton::clicked, b, [this, b] { ++presses[b]; });
        }
    }
    std::map<QAbstractButton*, int> presses;
};

QString nameOf(const QAbstractButton* b) {
    return b->objectName() + QStringLiteral(" \"") + b->text() + QLatin1Char('"');
}

bool menuOpen(QWidget* main) {
    if (QApplication::activePopupWidget()) return true;
    auto* bar = main->findChild<QMenuBar*>();
    return bar && bar->activeAction();
}

void closeMenus(QWidget* main) {
    while (QWidget* popup = QApplication::activePopupWidget()) popup->close();
    if (auto* bar = main->findChild<QMenuBar*>()) bar->setActiveAction(nullptr);
}

}  // namespace

// Windows whose design moves the focus on with Enter, buttons included (a
// window's name), and buttons where it does ("window/button"): Enter is theirs.
const QStringList kEnterMovesOn = {QStringLiteral("frmPeriod"), QStringLiteral("FrmBalanceCalculator"),
                                   QStringLiteral("frmBarcodeDesigner"), QStringLiteral("frmRptCheques/cmdShow"),
                                   QStringLiteral("frmGetExternal"), QStringLiteral("frmColors/cpText"),
                                   QStringLiteral("frmColors/cpGrid"), QStringLiteral("frmColors/cpBack"),
                                   QStringLiteral("frmProductdetails/CmdSave"), QStringLiteral("frmProductdetails/CmdClear"),
                                   QStringLiteral("frmProductdetails/cmdCancel")};

// Windows whose design marks one letter on two buttons ("window/letter"): Alt
// and the letter moves between them, pressing neither.
const QStringList kSharedAccessKeys = {QStringLiteral("frmSalesChart/P"),    QStringLiteral("frmRevenue/P"),
                                       QStringLiteral("frmCrDrChart/P"),     QStringLiteral("frmCrDrChart/R"),
                                       QStringLiteral("frmSuppliersChart/P"), QStringLiteral("frmSuppliersChart/R")};

class ButtonKeysTest : public ProgramWindows {
protected:
    // The faults of one window, each naming its button.
    QStringList keyFaults(QWidget* window) {
        QStringList found;
        QApplication::setActiveWindow(window->window());
        if (!QTest::qWaitForWindowActive(window->window())) return found << QStringLiteral("the window never became active");
        Buttons buttons(window);
        std::map<QKeySequence, QList<QAbstractButton*>> byKey;
        for (const auto& [b, n] : buttons.presses)
            if (const QKeySequence key = QKeySequence::mnemonic(b->text()); !key.isEmpty()) byKey[key] << b;
        for (const auto& [key, sharing] : byKey) {
            if (sharing.size() > 1) {
                const QString letter = key.toString(QKeySequence::PortableText).section(QLatin1Char('+'), -1);
                if (kSharedAccessKeys.contains(window->objectName() + QLatin1Char('/') + letter)) continue;
                QStringList names;
                for (QAbstractButton* b : sharing) names << nameOf(b);
                found << key.toString() + QStringLiteral(" marks several buttons: ") + names.join(QStringLiteral(", "));
                continue;
            }
            QPointer<QAbstractButton> b = sharing.first();
            const int before = buttons.presses[b];
            answers.assign(4, MsgBox::No);
            Forms::bringToFront(window);
            // Through the window system, as a user's keys come: each to the control with the focus then.
            QTest::keyClick(window->window()->windowHandle(), Qt::Key(key[0].key()), Qt::AltModifier);
            QTest::qWait(5);
            answers.clear();
            if (!b || !window->isVisible()) return found << key.toString() + QStringLiteral(" closed the window");
            if (menuOpen(main)) found << key.toString() + QStringLiteral(" opened the menu bar instead of ") + nameOf(b);
            else if (buttons.presses[b] != before + 1) found << key.toString() + QStringLiteral(" did not press ") + nameOf(b);
            closeMenus(main);
        }
        for (const auto& [b, n] : buttons.presses) {
            auto* push = qobject_cast<QPushButton*>(b);
            if (!push || !(push->focusPolicy() & Qt::TabFocus) || !push->isVisible() || !push->isEnabled()) continue;
            for (const Qt::Key k : {Qt::Key_Return, Qt::Key_Space}) {
                if (k == Qt::Key_Return && (kEnterMovesOn.contains(window->objectName()) ||
                                            kEnterMovesOn.contains(window->objectName() + '/' + b->objectName())))
                    continue;
                QPointer<QPushButton> guard(push);
                Forms::bringToFront(window);
                push->setFocus(Qt::TabFocusReason);
                QTest::qWait(1);
                if (!push->hasFocus()) break;  // a control that refused to let the focus go
                const int before = buttons.presses[b];
                answers.assign(4, MsgBox::No);
                QTest::keyClick(push, k);
                QTest::qWait(1);
                answers.clear();
                if (!guard || !window->isVisible()) return found << nameOf(b) + QStringLiteral(": a key closed the window");
                if (buttons.presses[b] != before + 1)
                    found << (k == Qt::Key_Return ? QStringLiteral("Enter") : QStringLiteral("Space")) +
                                 QStringLiteral(" on the focused ") + nameOf(b) + QStringLiteral(" did not press it");
            }
        }
        return found;
    }
};

TEST_F(ButtonKeysTest, EveryButtonAnswersItsAccessKeyEnterAndSpace) {
    std::map<QString, QStringList> faults;
    MainWindowSession::ModalCloser closer;
    QApplication::setActiveWindow(main);
    const int opened = forEachWindow(
        [&](QWidget* w, const QString& how) {
            const QStringList found = keyFaults(w);
            if (!found.isEmpty())
                faults[how + QStringLiteral(": ") + w->objectName() + QStringLiteral(" \"") + w->windowTitle() + '"'] = found;
        },
        true);
    EXPECT_GE(opened, 80);

    QString report;
    for (const auto& [window, found] : faults) report += window + QStringLiteral("\n    ") + found.join(QStringLiteral("\n    ")) + '\n';
    EXPECT_TRUE(faults.empty()) << faults.size() << " windows:\n" << report.toStdString();
}

// The keys themselves: Alt with a letter or digit alone is an access key.
TEST(ButtonKeys, AccessKeysAreAltWithALetterOrDigit) {
    EXPECT_EQ(ButtonKeys::accessKeyOf(Qt::Key_G, Qt::AltModifier), QKeySequence(Qt::ALT | Qt::Key_G));
    EXPECT_EQ(ButtonKeys::accessKeyOf(Qt::Key_7, Qt::AltModifier | Qt::KeypadModifier), QKeySequence(Qt::ALT | Qt::Key_7));
    EXPECT_TRUE(ButtonKeys::accessKeyOf(Qt::Key_G, Qt::AltModifier | Qt::ControlModifier).isEmpty());
    EXPECT_TRUE(ButtonKeys::accessKeyOf(Qt::Key_G, Qt::NoModifier).isEmpty());
    EXPECT_TRUE(ButtonKeys::accessKeyOf(Qt::Key_F4, Qt::AltModifier).isEmpty());
}

// The trial balance as the issue met it: Alt+G presses Generate, not the Graphs
// menu; the menus stay reachable while the window is active, with F10 and with
// the letter of a menu the window has no button for (Alt+F, the File menu).
TEST_F(ButtonKeysTest, TheWindowsButtonsComeFirstAndTheMenusStayReachable) {
    choose(QStringLiteral("mnuTB"));
    QTest::qWait(30);
    QWidget* tb = nullptr;
    for (QMdiSubWindow* f : children())
        if (f->widget() && f->widget()->objectName() == QLatin1String("frmRptTB")) tb = f->widget();
    ASSERT_NE(tb, nullptr);
    QApplication::setActiveWindow(main);
    ASSERT_TRUE(QTest::qWaitForWindowActive(main));
    auto* generate = tb->findChild<QPushButton*>(QStringLiteral("cmdShow"));
    ASSERT_NE(generate, nullptr);
    ASSERT_EQ(generate->text(), "&Generate");
    int pressed = 0;
    QObject::disconnect(generate, nullptr, nullptr, nullptr);
    QObject::connect(generate, &QPushButton::clicked, [&] { ++pressed; });
    auto* bar = main->findChild<QMenuBar*>();
    const auto key = [&](Qt::Key k, Qt::KeyboardModifiers m) {
        QTest::keyClick(main->windowHandle(), k, m);
        QTest::qWait(5);
    };

    key(Qt::Key_G, Qt::AltModifier);
    EXPECT_EQ(pressed, 1);
    EXPECT_EQ(bar->activeAction(), nullptr);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);

    tb->findChild<QWidget*>(QStringLiteral("dtpTB"))->setFocus();
    key(Qt::Key_F10, Qt::NoModifier);
    ASSERT_NE(bar->activeAction(), nullptr) << "F10 opens the menu bar";
    ASSERT_NE(bar->activeAction()->menu(), nullptr);
    EXPECT_EQ(bar->activeAction()->menu()->objectName(), "mnufile");
    closeMenus(main);

    key(Qt::Key_F, Qt::AltModifier);
    ASSERT_NE(bar->activeAction(), nullptr) << "the File menu by its letter";
    ASSERT_NE(bar->activeAction()->menu(), nullptr);
    EXPECT_EQ(bar->activeAction()->menu()->objectName(), "mnufile");
    closeMenus(main);
    EXPECT_EQ(pressed, 1);
}
