#pragma once

#include <QApplication>
#include <QTest>
#include <QWidget>

// The window (one of its own) made the active one again, as when the clerk
// comes back to it from another window: another window is activated first.
inline bool activateAgain(QWidget* window) {
    QWidget other;
    other.show();
    QApplication::setActiveWindow(&other);
    if (!QTest::qWaitForWindowActive(&other)) return false;
    QApplication::setActiveWindow(window);
    const bool active = QTest::qWaitForWindowActive(window);
    QApplication::processEvents();
    return active;
}
