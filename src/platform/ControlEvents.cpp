#include "platform/ControlEvents.h"

#include "platform/KeyCodes.h"

#include <QCoreApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

ControlEvents::ControlEvents(QWidget* control) : QObject(control), control_(control) {
    control->installEventFilter(this);
}

ControlEvents* ControlEvents::of(QWidget* control) {
    if (!control) return nullptr;
    if (auto* existing = control->findChild<ControlEvents*>(QString(), Qt::FindDirectChildrenOnly)) return existing;
    return new ControlEvents(control);
}

namespace {

// The key event of a character a KeyPress handler typed instead of the one keyed.
class ChangedCharacter : public QKeyEvent {
public:
    using QKeyEvent::QKeyEvent;
};

bool isTab(const QKeyEvent* e) { return e->key() == Qt::Key_Tab || e->key() == Qt::Key_Backtab; }

}  // namespace

bool ControlEvents::keyPressed(QKeyEvent* e, const KeyHandler& down, const CharHandler& press,
                               const TypeInstead& typeInstead) {
    if (isTab(e) || dynamic_cast<const ChangedCharacter*>(e)) return false;
    int code = KeyCodes::keyCode(e);
    if (code != 0) {
        int shift = KeyCodes::shiftState(e->modifiers());
        down(code, shift);
        if (code == 0) {
            e->accept();
            return true;
        }
    }
    const int ascii = KeyCodes::keyAscii(e);
    if (ascii == 0) return false;
    int typed = ascii;
    press(typed);
    if (typed == ascii) return false;
    if (typed == 0) {
        e->accept();
        return true;
    }
    const QChar c(typed);
    const int key = c.isLetter() ? Qt::Key_A + (c.toUpper().unicode() - 'A') : c.unicode();
    ChangedCharacter changed(QEvent::KeyPress, key, e->modifiers() & Qt::ShiftModifier, QString(c), e->isAutoRepeat());
    typeInstead(&changed);
    return true;
}

bool ControlEvents::keyReleased(QKeyEvent* e, const KeyHandler& up) {
    int code = KeyCodes::keyCode(e);
    if (code == 0 || isTab(e)) return false;
    int shift = KeyCodes::shiftState(e->modifiers());
    up(code, shift);
    return code == 0;
}

Qt::FocusReason ControlEvents::focusReason(const QFocusEvent* e) { return e->reason(); }

bool ControlEvents::windowClosing(QWidget* control) { return !control->window()->isVisible(); }

bool ControlEvents::leavesControl(Qt::FocusReason reason) {
    return reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason;
}

bool ControlEvents::validateCancelled(QWidget* focusHolder, const std::function<void(bool&)>& validate) {
    bool cancel = false;
    validate(cancel);
    if (cancel) {
        QPointer<QWidget> guard(focusHolder);
        QTimer::singleShot(0, focusHolder, [guard] {
            if (guard) guard->setFocus(Qt::OtherFocusReason);
        });
    }
    return cancel;
}

bool ControlEvents::eventFilter(QObject* watched, QEvent* event) {
    if (watched != control_) return false;
    switch (event->type()) {
    case QEvent::KeyPress:
        return keyPressed(this, static_cast<QKeyEvent*>(event),
                          [this](QKeyEvent* changed) { QCoreApplication::sendEvent(control_, changed); });
    case QEvent::KeyRelease: return keyReleased(this, static_cast<QKeyEvent*>(event));
    case QEvent::FocusIn: focusIn(this, static_cast<QFocusEvent*>(event)); return false;
    case QEvent::FocusOut: focusOut(this, control_, static_cast<QFocusEvent*>(event)); return false;
    default: return false;
    }
}
