#pragma once

#include <QString>

class QWidget;

// Reaching the controls of another area's window by the names the program gives
// them. A member of a control array carries the array's name and its index in
// the dynamic property "Index".
namespace FormAccess {

// The control of that name (and index, when index >= 0), names compared exactly
// first and then without regard to case; null when the window has none.
QWidget* control(QWidget* window, const QString& name, int index = -1);
// The same, but a missing control is a failure (ShellFailure) naming it.
QWidget* requireControl(QWidget* window, const QString& name, int index = -1);

// Loads the window once: calls its invokable Form_Load() the first time the
// main window touches it (the window itself guards against a second load).
void ensureLoaded(QWidget* window);

// The caption of a control: a frame's title, a button's or label's text.
void setControlCaption(QWidget* control, const QString& text);

// A tab of a tab strip (QTabWidget or QTabBar) made unavailable or available.
void setTabEnabled(QWidget* tabStrip, int tab, bool enabled);

}  // namespace FormAccess
