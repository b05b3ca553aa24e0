#pragma once

#include <QString>

#include <functional>

class QWidget;

// Runs `act` on the top-level window of that name once it is shown: the way a
// test answers a window that is shown modally (exec) by the code it drives.
// Set it up before the call that shows the window; it acts once.
void whenShown(const QString& name, std::function<void(QWidget*)> act);
