#pragma once

#include <QObject>

#include <functional>
#include <memory>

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
//
// The program's own controls (FlexGrid, BCombo, DatePicker) raise these as
// signals of their own. For any other widget (a QLineEdit text box, a check
// box), ControlEvents::of(widget) gives an object that raises them.
class ControlEvents : public QObject {
    Q_OBJECT
public:
    // The events object of the control, created on first use; it lives as long
    // as the control.
    static ControlEvents* of(QWidget* control);

    // The key-press stages, for controls that raise the events themselves. Runs
    // `down` and then `press` and answers what the control does with the event.
    struct KeyResult {
        bool consumed = false;                 // the key was used or its character dropped
        std::unique_ptr<QKeyEvent> replaced;   // the character was changed: process this instead
    };
    static KeyResult runKeyPress(QKeyEvent* e, const std::function<void(int&, int&)>& down,
                                 const std::function<void(int&)>& press);
    // The validation stage of a focus-out: true when a handler cancelled it (the
    // focus is then given back to the control once the event loop runs).
    static bool runValidate(QWidget* control, const std::function<void(bool&)>& validate);
    // True for focus-out reasons that count as leaving the control.
    static bool leavesControl(Qt::FocusReason reason);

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
    QWidget* control_;
    bool resending_ = false;
};
