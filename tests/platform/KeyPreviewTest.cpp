#include "platform/KeyCodes.h"
#include "platform/KeyPreview.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

// A window's key-up for one key (F7 of the voucher windows): it runs on the
// release only, from any control of the window, and is used up there.
TEST(KeyPreview, AKeysReleaseRunsTheWindowsActionOnce) {
    auto window = std::make_unique<QWidget>();
    auto* layout = new QVBoxLayout(window.get());
    auto* early = new QLineEdit(window.get());
    layout->addWidget(early);
    int runs = 0;
    KeyPreview::onRelease(window.get(), KeyCodes::vbKeyF1 + 6, [&runs] { ++runs; });
    auto* late = new QLineEdit(window.get());  // made after the preview
    layout->addWidget(late);
    // A box of its own window that this window opened (a dialog).
    auto* dialog = new QWidget(window.get(), Qt::Window);
    auto* dialogBox = new QLineEdit(dialog);
    window->show();
    dialog->show();
    QApplication::setActiveWindow(window.get());

    auto release = [](QWidget* target, Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier,
                      bool autoRepeat = false) {
        QKeyEvent e(QEvent::KeyRelease, key, mods, QString(), autoRepeat);
        QApplication::sendEvent(target, &e);
    };

    QTest::keyPress(early, Qt::Key_F7);
    EXPECT_EQ(runs, 0) << "the press alone does nothing";
    QTest::keyRelease(early, Qt::Key_F7);
    EXPECT_EQ(runs, 1) << "the release of a control made before";

    struct Case {
        const char* what;
        QWidget* target;
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        bool autoRepeat;
        int runs;
    } cases[] = {
        {"a control made afterwards", late, Qt::Key_F7, Qt::NoModifier, false, 1},
        {"the window itself", window.get(), Qt::Key_F7, Qt::NoModifier, false, 1},
        {"with modifiers held", late, Qt::Key_F7, Qt::ShiftModifier | Qt::ControlModifier, false, 1},
        {"an auto-repeat", late, Qt::Key_F7, Qt::NoModifier, true, 0},
        {"another key", late, Qt::Key_F8, Qt::NoModifier, false, 0},
        {"in another window", dialogBox, Qt::Key_F7, Qt::NoModifier, false, 0},
    };
    for (const Case& c : cases) {
        runs = 0;
        release(c.target, c.key, c.mods, c.autoRepeat);
        EXPECT_EQ(runs, c.runs) << c.what;
    }

    window->hide();
    runs = 0;
    release(late, Qt::Key_F7);
    EXPECT_EQ(runs, 0) << "a hidden window";

    window.reset();  // the preview goes with the window: a later release finds nothing
    QLineEdit stray;
    stray.show();
    release(&stray, Qt::Key_F7);
    EXPECT_EQ(runs, 0);
}

// A window whose key counts only on its own: with any modifier held the
// release is not the window's and the control it reached still gets it.
TEST(KeyPreview, AKeyTakenOnlyWithoutModifiersLeavesModifiedReleasesAlone) {
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* box = new QLineEdit(&window);
    layout->addWidget(box);
    int runs = 0;
    KeyPreview::onRelease(&window, KeyCodes::vbKeyF1 + 6, [&runs] { ++runs; }, KeyPreview::Held::NoModifiers);
    window.show();

    // What reaches the box itself.
    struct BoxSees : QObject {
        int releases = 0;
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::KeyRelease && static_cast<QKeyEvent*>(e)->key() == Qt::Key_F7) ++releases;
            return false;
        }
    } boxSees;
    box->installEventFilter(&boxSees);

    const struct {
        Qt::KeyboardModifiers mods;
        int runs;
    } cases[] = {
        {Qt::NoModifier, 1},
        {Qt::ShiftModifier, 0},
        {Qt::ControlModifier, 0},
        {Qt::AltModifier, 0},
        {Qt::ShiftModifier | Qt::ControlModifier, 0},
    };
    for (const auto& c : cases) {
        runs = 0;
        boxSees.releases = 0;
        QTest::keyRelease(box, Qt::Key_F7, c.mods);
        EXPECT_EQ(runs, c.runs) << c.mods.toInt();
        EXPECT_EQ(boxSees.releases, 1 - c.runs) << "a release the window takes is used up: " << c.mods.toInt();
    }
    QTest::keyRelease(box, Qt::Key_F7, Qt::NoModifier);
    QTest::keyPress(box, Qt::Key_F7);
    EXPECT_EQ(runs, 1) << "a press does nothing";
}
