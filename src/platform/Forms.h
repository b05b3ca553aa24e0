#pragma once

class QWidget;

// The windows of the program ("forms"): each is a QWidget class named as the
// program names it, shown either inside the main window's MDI area (wrapped in a
// QMdiSubWindow) or as a window of its own. These helpers treat both alike.
//
// The look-up list window keeps its own type-ahead; a double click there takes the row under the mouse, an
// Enter held down (its repeats) picks nothing, and once it closes the window it was opened from is active
// again (as after any modal form, `Forms::showModal`).
//
// core (`src/core`, shared library): the connection layer and the shared procedures every window uses:
// program state (`g…` fields), formatting rules, checks, running stock and ledger balances, batch and tax
// look-ups, the input controls. It also carries the template company database (`db/`) as resources.
//
// A child window that closes itself takes its frame along (the main window's filter), also when it asks
// first: the frame goes once the question is answered and the window has closed; a window's own Close
// button unloads through its frame (`Forms::unload`).
namespace Forms {

// The MDI frame that holds the form, or the form itself when it has none.
QWidget* container(QWidget* form);
// True when the form sits in the MDI area, or is marked to go there (the
// dynamic property "MDIChild" set to true before the MDI area takes it).
bool isMdiChild(const QWidget* form);
// The form a control is on: the first widget up from it (itself included) that
// is a window or sits directly in an MDI frame. Null for null.
QWidget* formOf(QWidget* control);

// The control's own Visible switch: true unless it was hidden itself, whether or
// not its container or window is on screen yet.
bool visibleFlag(const QWidget* control);

// Shows the form (and its MDI frame).
void show(QWidget* form);
// Raises the form above its siblings and activates it (z-order 0).
void bringToFront(QWidget* form);
// Shows the form modally, with no owner, and returns when it is hidden or
// destroyed; the window that was active before it is made active again.
void showModal(QWidget* form);
// Closes the form (through its MDI frame when it has one). False when its close
// handler refused.
bool unload(QWidget* form);

}  // namespace Forms
