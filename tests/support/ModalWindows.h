#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

// Runs `act` on the top-level window of that name once it is shown: the way a
// test answers a window that is shown modally (exec) by the code it drives.
// Set it up before the call that shows the window; it acts once.
//
// The wait belongs to the case that set it up and ends with it: a window that
// has not been shown by the end of the case fails that case, naming the
// window, and the wait is given up there, so it never acts in a later case
// (where what `act` refers to is gone). A wait set up outside a case (a
// suite's set-up) ends with its suite, or with the program.
void whenShown(const QString& name, std::function<void(QWidget*)> act);

// The names of the windows still waited for, in the order the waits began.
QStringList windowsAwaited();
