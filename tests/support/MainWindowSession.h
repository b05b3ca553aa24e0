#pragma once

// The program's real main window as a user starts it, for the test programs that
// link the shell (and the areas they test): the start-up company opens and the
// login that comes up over the main window is answered; windows that come up
// modal on the way are noted and closed. Header-only, since the support library
// itself does not link the shell.
//
// Tests over the whole program build the real main window and log in through
// `tests/support/MainWindowSession.h` (`startLoggedIn`, `typeLogin`, and `ModalCloser`, which notes, hands
// to a check and closes every window that comes up modal); `tests/program/ProgramFixture.h` adds every
// area's windows on a company with every option on. `layout_tests` (`tests/program/WindowLayoutTest.cpp`)
// runs on a 1366x768 offscreen screen and opens every registered window (from its menu items where one
// opens it, else shown at its own size), checking with `layoutFaults` that entry boxes show their typical
// content, captions are whole and show no "&", no sibling controls overlap and every grid's columns fit or
// scroll: a new window is checked by being registered (`WindowRegistry::names()`).

#include "core/state/ProgramState.h"
#include "shell/mdiOrbane.h"
#include "support/ModalWindows.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <functional>

namespace MainWindowSession {

// Types the user name and password into the login window and clicks OK.
inline void typeLogin(QWidget* login, const QString& user, const QString& password) {
    auto* users = login->findChild<QLineEdit*>(QStringLiteral("txtUsers"));
    auto* pass = login->findChild<QLineEdit*>(QStringLiteral("txtPassword"));
    ASSERT_TRUE(users && pass);
    users->setFocus();
    QTest::keyClicks(users, user);
    pass->setFocus();
    QTest::keyClicks(pass, password);
    QTest::mouseClick(login->findChild<QWidget*>(QStringLiteral("cmdOk")), Qt::LeftButton);
}

// Lets the event loop run while a backup runs (gBackupRunning: the day's
// automatic backup that the first login starts goes on beside the session),
// `ms` at most; true when none runs then.
inline bool waitForBackup(int ms = 120000) {
    QElapsedTimer clock;
    clock.start();
    while (gBackupRunning && clock.elapsed() < ms) QTest::qWait(10);
    return !gBackupRunning;
}

// A new main window, loaded as at the program's start, with the login answered
// by that user and password. Whether the login succeeded is the caller's to
// check (gUserId). Null when the main window failed to load. With
// `backupTaken`, the day's automatic backup the login started has ended too;
// otherwise it may still run.
inline mdiOrbane* startLoggedIn(const QString& user, const QString& password, bool backupTaken = true) {
    whenShown(QStringLiteral("frmLogin"), [user, password](QWidget* login) { typeLogin(login, user, password); });
    auto* main = new mdiOrbane;
    main->setAttribute(Qt::WA_DeleteOnClose, false);
    if (!main->Form_Load()) {
        delete main;
        return nullptr;
    }
    QTest::qWait(20);
    if (backupTaken) {
        EXPECT_TRUE(waitForBackup()) << "the day's backup did not end";
    }
    return main;
}

// While it lives, every window that comes up modal is noted (its object name in
// `names`), shown to `inspect` when given, and closed again.
class ModalCloser {
public:
    explicit ModalCloser(std::function<void(QWidget*)> inspect = {}) : inspect_(std::move(inspect)) {
        timer_.setInterval(20);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            QPointer<QWidget> w = QApplication::activeModalWidget();
            if (!w || !w->isVisible()) return;
            names << w->objectName();
            if (inspect_) inspect_(w);
            if (!w) return;
            w->close();
            if (w && w->isVisible()) w->hide();
        });
        timer_.start();
    }
    QStringList names;

private:
    std::function<void(QWidget*)> inspect_;
    QTimer timer_;
};

// What a menu command can change that a user sees beside windows and messages:
// the main window's checked items, and the windows of its own (menus aside).
inline QStringList checkedItems(const QWidget* main) {
    QStringList on;
    for (QAction* a : main->findChildren<QAction*>())
        if (a->isChecked()) on << a->objectName();
    return on;
}
inline int ownWindows(const QWidget* main) {
    int n = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != main && w->isVisible() && !qobject_cast<QMenu*>(w)) ++n;
    return n;
}

}  // namespace MainWindowSession
