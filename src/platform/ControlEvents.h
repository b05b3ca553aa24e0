#pragma once

#include <QObject>

#include <functional>

class QFocusEvent;
class QKeyEvent;
class QWidget;

// The key, focus and validation events of a control, as the program's windows
// handle them:
//  - KeyDown(KeyCode, Shift) for each key pressed (key codes of KeyCodes.h;
//    the Tab key is left to focus movement and not reported). A handler that
//    sets KeyCode to 0 has used the key: the control does not act on it.
//  - KeyPress(KeyAscii) for a key that types a character (Enter 13, Backspace 8,
//    Esc 27 included). 0 drops the character; another code types that instead.
//  - KeyUp(KeyCode, Shift) when the key is released.
//  - GotFocus, and when the focus leaves: Validate(Cancel) first (Cancel true
//    keeps the focus in the control, and LostFocus is not raised), then LostFocus.
//    Focus taken by a pop-up list or another application window raises neither.
//    Where a mouse press (or a turn of the wheel) was taking the focus to
//    another control, a cancelled Validate drops that press and the rest of the
//    click: the control under the mouse neither takes the focus nor acts (a
//    button is not clicked, a check box not ticked, a grid's cell not moved).
//    A press on a child window's frame (title bar, borders) still acts.
//
// The program's own controls (FlexGrid, BCombo, DatePicker) raise these as
// signals of their own. For any other widget (a QLineEdit text box, a check
// box), ControlEvents::of(widget) gives an object that raises them.
//
// A control whose Validate refuses the leaving (`ControlEvents`, which every control's focus events go
// through) keeps the focus however the user moves it on, and the control the move was for does nothing:
// the mouse press (or double click, or turn of the wheel) that was taking the focus there is dropped with
// the rest of its click, so a button is not clicked, a check box not ticked, a grid's cell not moved, a
// pick list's drop-down not opened (a child window's frame, its title bar and borders, still acts); an
// access key presses nothing (`ControlEvents::takeFocus` says whether a move by code was refused); Esc's
// Clear (`SendKeys::postAccessKey`) is pressed the same way (`ButtonKeys::press`), so it waits for a
// refusing entry too. Keys on a button that already holds the focus move nothing and press it as usual.
class ControlEvents : public QObject {
    Q_OBJECT
public:
    // The events object of the control, created on first use; it lives as long
    // as the control.
    static ControlEvents* of(QWidget* control);

    // Gives `control` the focus, as a user's key or click would; false when the
    // control the focus was leaving refused it (its Validate cancelled), so
    // whatever was to follow the move (a button's press) does not happen.
    static bool takeFocus(QWidget* control, Qt::FocusReason reason);

    // The stages for a control that raises the events as signals of its own
    // (KeyDown, KeyPress, KeyUp, GotFocus, LostFocus, Validate), the one way
    // every control runs them.
    using KeyHandler = std::function<void(int& KeyCode, int& Shift)>;
    using CharHandler = std::function<void(int& KeyAscii)>;
    using TypeInstead = std::function<void(QKeyEvent* changed)>;
    // A key pressed in the control: KeyDown, then KeyPress for the character it
    // types. True when the control is done with the event: the key was used or
    // its character dropped (the event is accepted), or the character was
    // changed and `typeInstead` was given the key event that types the new one.
    // That event passes through here again untouched.
    static bool keyPressed(QKeyEvent* e, const KeyHandler& down, const CharHandler& press,
                           const TypeInstead& typeInstead);
    template <class Control>
    static bool keyPressed(Control* c, QKeyEvent* e, const TypeInstead& typeInstead) {
        return keyPressed(
            e, [c](int& k, int& s) { emit c->KeyDown(k, s); }, [c](int& a) { emit c->KeyPress(a); }, typeInstead);
    }
    // A key released in the control: KeyUp. True when the handler used the key.
    static bool keyReleased(QKeyEvent* e, const KeyHandler& up);
    template <class Control>
    static bool keyReleased(Control* c, QKeyEvent* e) {
        return keyReleased(e, [c](int& k, int& s) { emit c->KeyUp(k, s); });
    }
    // The focus coming into the control: `entering`, then GotFocus. Focus given
    // back by a pop-up or another application window raises nothing.
    template <class Control>
    static void focusIn(Control* c, QFocusEvent* e, const std::function<void()>& entering = {}) {
        watchFocusedForms();
        if (!leavesControl(focusReason(e))) return;
        if (entering) entering();
        emit c->GotFocus();
    }
    // The focus leaving the control (`focusHolder`: the control, or the box
    // inside it that holds the focus): `leaving`, Validate, and unless a handler
    // cancelled it (the focus then goes back once the event loop runs) `left`
    // and LostFocus. Focus taken by a pop-up or another application window
    // raises nothing; nor does focus lost because the window is closing
    // (`windowClosing`).
    template <class Control>
    static void focusOut(Control* c, QWidget* focusHolder, QFocusEvent* e, const std::function<void()>& leaving = {},
                         const std::function<void()>& left = {}) {
        if (!leavesControl(focusReason(e))) return;
        if (windowClosing(focusHolder)) return;
        if (leaving) leaving();
        if (validateCancelled(focusHolder, focusReason(e), [c](bool& cancel) { emit c->Validate(cancel); })) return;
        if (left) left();
        emit c->LostFocus();
    }

    // The focus leaving `focusHolder` for `next` (the focus widget as the
    // leaving began) refused by the control itself, as a cancelled Validate
    // refuses it: the focus goes back once the event loop runs, and a mouse
    // press that was moving it is dropped with the rest of its click.
    static void refuseLeaving(QWidget* focusHolder, QWidget* next, Qt::FocusReason reason);

    // True while the form the control stands on (`Forms::formOf`) is closing:
    // hidden (itself, or the MDI frame around it), or being destroyed (its
    // widgets, the focused one among them, go after the form's own part is
    // gone). Focus lost so is no leaving of the control: nothing of the form
    // may run for it, no check, no message. A window's own focus-out handling
    // outside these events asks it too.
    static bool windowClosing(const QWidget* control);
    // Watches, from now on, every form the focus comes to, so that one being
    // destroyed is known as such while its widgets go (every control's events
    // start it).
    static void watchFocusedForms();

signals:
    void KeyDown(int& KeyCode, int& Shift);
    void KeyPress(int& KeyAscii);
    void KeyUp(int& KeyCode, int& Shift);
    void GotFocus();
    void LostFocus();
    void Validate(bool& Cancel);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit ControlEvents(QWidget* control);
    static Qt::FocusReason focusReason(const QFocusEvent* e);
    // True for focus-out reasons that count as leaving the control.
    static bool leavesControl(Qt::FocusReason reason);
    // Runs Validate for the focus leaving as `reason` says; true when a handler
    // cancelled it (the focus is then given back, and a mouse press that was
    // moving it is dropped).
    static bool validateCancelled(QWidget* focusHolder, Qt::FocusReason reason,
                                  const std::function<void(bool&)>& validate);
    QWidget* control_;
};
