#pragma once

#include <QChar>

class QWidget;

// Keystrokes a procedure hands on to the focused control. They join the input
// queue: they reach the control that has the focus when the event loop next
// runs, after the calling handler has returned.
namespace SendKeys {

// A key press and release (key code and shift mask of KeyCodes.h).
void postKey(int keyCode, int shift = 0);

// The access key Alt+`key` in `window`: once the event loop runs, the first
// visible, enabled button of the window whose caption marks that access key
// ("&Clear" for C) is pressed as the key presses it (ButtonKeys::press: the
// focus goes to it first, and an entry that refuses to be left keeps the focus
// and presses nothing). Nothing happens when the window has none or has gone
// by then.
void postAccessKey(QWidget* window, QChar key);

}  // namespace SendKeys
