#pragma once

#include "platform/ControlEvents.h"
#include "platform/KeyCodes.h"

#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QObject>
#include <QWidget>

#include <functional>

// The key, focus and click events of a plain box (a line edit, a check box, a tab bar)
// raised as the program's KeyDown/KeyPress/KeyUp with its key codes, and its
// focus coming and going. A handler that sets the code (or the character) to 0
// swallows the key. Lives as long as the box.
class BoxEvents : public QObject {
public:
    std::function<void(int&, int&)> keyDown, keyUp;
    std::function<void(int&)> keyPress;
    std::function<void()> focusOut, focusIn;
    std::function<void()> click;  // the left button released over the box
    explicit BoxEvents(QObject* box) : QObject(box) {
        box->installEventFilter(this);
        ControlEvents::watchFocusedForms();
    }

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::KeyPress || e->type() == QEvent::KeyRelease) {
            auto* k = static_cast<QKeyEvent*>(e);
            int code = KeyCodes::keyCode(k);
            int shift = KeyCodes::shiftState(k->modifiers());
            if (e->type() == QEvent::KeyPress) {
                if (keyDown) keyDown(code, shift);
                if (code == 0) return true;
                int ascii = KeyCodes::keyAscii(k);
                if (ascii && keyPress) {
                    keyPress(ascii);
                    if (ascii == 0) return true;
                }
            } else if (keyUp) {
                keyUp(code, shift);
            }
        } else if (e->type() == QEvent::FocusOut && focusOut) {
            // Focus lost as the box's window closes is no leaving of the box.
            if (!ControlEvents::windowClosing(qobject_cast<QWidget*>(parent()))) focusOut();
        } else if (e->type() == QEvent::FocusIn && focusIn) {
            focusIn();
        } else if (e->type() == QEvent::MouseButtonRelease && click &&
                   static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) {
            click();
        }
        return false;
    }
};
