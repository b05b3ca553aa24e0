#pragma once

#include <QKeySequence>
#include <QList>

class QAbstractButton;
class QObject;
class QWidget;

// The keys of the program's buttons, the same in every window:
//  - a button's access key (Alt and the letter its caption marks, "&Save" for
//    Alt+S) reaches the button of the window that holds the focus before any
//    other use of the key, the main window's menu bar included (its menus stay
//    reachable with Alt alone or F10, and by their access keys wherever the
//    window has no button of that letter). The focus goes to the button (the
//    control it leaves validates its entry first, and a refusal there keeps
//    the focus and presses nothing), then the button is pressed. Where several
//    buttons of the window share the letter, the key moves the focus from one
//    to the next and presses none;
//  - Enter on a push button that has the focus presses it, as Space does.
//
// Two key rules for every window live there too: a button's access key (Alt and the letter its caption
// marks) reaches the button of the window holding the focus before the main menu bar's menu of that letter
// (the focus goes to the button first, so the control it leaves validates; several buttons of one letter
// take the focus in turn), the menus staying reachable with Alt alone, F10 and their letters where the
// window has no such button; and Enter on a focused push button presses it, as Space does
// (`platform/ButtonKeys`, installed by the main window for the whole application), unless the window's own
// key handling moves the focus on with Enter there (the period settings, the balance calculator, the label
// designer, the cheque register's Show). `tests/program/ButtonKeysTest` presses every button of every
// registered window by its access key, Enter and Space.
namespace ButtonKeys {

// The visible, enabled buttons of the window whose caption marks the access
// key (a sequence such as Alt+S), in the order of the window's controls.
QList<QAbstractButton*> withAccessKey(QWidget* window, const QKeySequence& key);

// The access key a key press stands for (Alt with a letter or digit, nothing
// else held), or an empty sequence.
QKeySequence accessKeyOf(int key, Qt::KeyboardModifiers modifiers);

// Presses the button as its access key does: the focus goes to it first (the
// control the focus leaves validates, and a refusal there presses nothing),
// then it is clicked, at once or once the event loop runs (dropped when the
// focus moved meanwhile).
enum class Press { Now, Queued };
void press(QAbstractButton* button, Press when);

// Installs the keys for the whole application; they last as long as `owner`.
void install(QObject* owner);

}  // namespace ButtonKeys
