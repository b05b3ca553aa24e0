#pragma once

class QMouseEvent;

// What a control's MouseDown, MouseMove and MouseUp carry: the button pressed or
// released (for a move, the buttons held) as KeyCodes' button mask, the shift
// state, and the position in twips from the top left corner of the widget the
// event came to.
struct MouseArgs {
    int button = 0;
    int shift = 0;
    float x = 0;
    float y = 0;

    static MouseArgs of(const QMouseEvent* e);

    // Raises `signal` (Button, Shift, X, Y, each by reference) of `control` for `e`.
    template <class Control, class Signal>
    static void raise(Control* control, Signal signal, const QMouseEvent* e) {
        MouseArgs a = of(e);
        (control->*signal)(a.button, a.shift, a.x, a.y);
    }
};
