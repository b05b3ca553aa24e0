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

ControlEvents::KeyResult ControlEvents::runKeyPress(QKeyEvent* e, const std::function<void(int&, int&)>& down,
                                                    const std::function<void(int&)>& press) {
    KeyResult r;
    const bool tab = e->key() == Qt::Key_Tab || e->key() == Qt::Key_Backtab;
    int code = KeyCodes::keyCode(e);
    if (code != 0 && !tab) {
        int shift = KeyCodes::shiftState(e->modifiers());
        down(code, shift);
        if (code == 0) {
            r.consumed = true;
            return r;
        }
    }
    const int ascii = KeyCodes::keyAscii(e);
    if (ascii != 0 && !tab) {
        int typed = ascii;
        press(typed);
        if (typed == 0) {
            r.consumed = true;
        } else if (typed != ascii) {
            const QChar c(typed);
            const int key = c.isLetter() ? Qt::Key_A + (c.toUpper().unicode() - 'A') : c.unicode();
            r.replaced = std::make_unique<QKeyEvent>(QEvent::KeyPress, key, e->modifiers() & Qt::ShiftModifier,
                                                     QString(c), e->isAutoRepeat());
        }
    }
    return r;
}

bool ControlEvents::leavesControl(Qt::FocusReason reason) {
    return reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason;
}

bool ControlEvents::runValidate(QWidget* control, const std::function<void(bool&)>& validate) {
    bool cancel = false;
    validate(cancel);
    if (cancel) {
        QPointer<QWidget> guard(control);
        QTimer::singleShot(0, control, [guard] {
            if (guard) guard->setFocus(Qt::OtherFocusReason);
        });
    }
    return cancel;
}

bool ControlEvents::eventFilter(QObject* watched, QEvent* event) {
    if (watched != control_) return false;
    switch (event->type()) {
    case QEvent::KeyPress: {
        if (resending_) return false;
        auto* ke = static_cast<QKeyEvent*>(event);
        KeyResult r = runKeyPress(
            ke, [this](int& c, int& s) { emit KeyDown(c, s); }, [this](int& a) { emit KeyPress(a); });
        if (r.consumed) return true;
        if (r.replaced) {
            resending_ = true;
            QCoreApplication::sendEvent(control_, r.replaced.get());
            resending_ = false;
            return true;
        }
        return false;
    }
    case QEvent::KeyRelease: {
        auto* ke = static_cast<QKeyEvent*>(event);
        if (ke->key() == Qt::Key_Tab || ke->key() == Qt::Key_Backtab) return false;
        int code = KeyCodes::keyCode(ke);
        if (code == 0) return false;
        int shift = KeyCodes::shiftState(ke->modifiers());
        emit KeyUp(code, shift);
        return code == 0;
    }
    case QEvent::FocusIn:
        if (ControlEvents::leavesControl(static_cast<QFocusEvent*>(event)->reason())) emit GotFocus();
        return false;
    case QEvent::FocusOut:
        if (ControlEvents::leavesControl(static_cast<QFocusEvent*>(event)->reason())) {
            if (runValidate(control_, [this](bool& c) { emit Validate(c); })) return false;
            emit LostFocus();
        }
        return false;
    default: return false;
    }
}
