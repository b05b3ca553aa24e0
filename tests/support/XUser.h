#pragma once

// A user at a real X server: keys and clicks sent through xdotool (the X test
// extension), so that they reach whatever window and control hold the X
// server's focus, as a user's do. The program's event loop runs while xdotool
// works, and every wait is bounded. Header-only; the test program runs on an
// X server of its own (tests/run-on-x-server.sh).

#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QPoint>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <QTest>
#include <QWidget>

#include <functional>

namespace XUser {

// True on a real X server with xdotool at hand; the reason otherwise.
inline QString missing() {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) return QStringLiteral("needs an X server");
    if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty()) return QStringLiteral("needs xdotool");
    return {};
}

// Runs xdotool with the arguments, the event loop running meanwhile; false when
// it failed or took longer than ten seconds.
inline bool xdo(const QStringList& args) {
    QProcess p;
    p.start(QStringLiteral("xdotool"), args);
    if (!p.waitForStarted(5000)) return false;
    if (!QTest::qWaitFor([&] { return p.state() == QProcess::NotRunning; }, 10'000)) {
        p.kill();
        p.waitForFinished(1000);
        return false;
    }
    return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

// Keys by their X names ("Return", "Down", "shift+Tab"), one after another.
inline bool keys(const QStringList& names) {
    return xdo(QStringList{QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("40")} + names);
}
inline bool key(const QString& name) { return keys({name}); }

// Text typed key by key.
inline bool type(const QString& text) {
    return xdo({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("40"), text});
}

// xdotool's step moving the pointer to the global point `to` (from `from`)
// and waiting until it is there. The waiting (--sync) is left out when the
// pointer stands there already: xdotool then waits for a move that never
// comes, until xdo gives up (a click on a button where the last test's click
// left the pointer).
inline QStringList moveTo(const QPoint& to, const QPoint& from = QCursor::pos()) {
    QStringList steps{QStringLiteral("mousemove")};
    if (from != to) steps << QStringLiteral("--sync");
    return steps << QString::number(to.x()) << QString::number(to.y());
}

// A left click at a point of the widget.
inline bool click(const QWidget* w, const QPoint& at) {
    return xdo(moveTo(w->mapToGlobal(at)) << QStringLiteral("click") << QStringLiteral("1"));
}

// Waits, the event loop running, until the condition holds (at most `ms`).
inline bool waitFor(const std::function<bool()>& holds, int ms = 10'000) { return QTest::qWaitFor(holds, ms); }

}  // namespace XUser
