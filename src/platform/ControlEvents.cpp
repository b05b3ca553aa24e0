#include "platform/ControlEvents.h"

#include "platform/Forms.h"
#include "platform/KeyCodes.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

ControlEvents::ControlEvents(QWidget* control) : QObject(control), control_(control) {
    control->installEventFilter(this);
}

ControlEvents* ControlEvents::of(QWidget* control) {
    if (!control) return nullptr;
    watchFocusedForms();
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

// How many times a Validate has refused the focus so far (takeFocus compares).
int refusals = 0;

// Drops the mouse press whose taking of the focus a control's Validate refused,
// and the rest of that click until the buttons are let go, before any widget
// sees them. Qt gives the focus as it delivers a press (or a double click, or
// a turn of the wheel for a control that takes the focus so), before the
// control under the mouse handles it, so the refusal is known by then: it arms
// the gate with the control the focus was going to, and the gate drops the
// press only where that control is the one under the mouse, one of its
// ancestors or their focus proxy. Any other mouse event disarms it, as does the
// return of the event loop.
class RefusedPress : public QObject {
public:
    static RefusedPress* instance() {
        static QPointer<RefusedPress> gate;
        if (!gate && qApp) gate = new RefusedPress(qApp);
        return gate;
    }
    void arm(QWidget* target) {
        target_ = target;
        armed_ = target != nullptr;
    }
    void disarm() {
        armed_ = false;
        target_ = nullptr;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        const QEvent::Type type = e->type();
        if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick &&
            type != QEvent::MouseButtonRelease && type != QEvent::Wheel)
            return false;
        auto* w = qobject_cast<QWidget*>(watched);
        // The window's own event comes before the widgets' and before any focus moves.
        if (!w) {
            disarm();
            return false;
        }
        const bool release = type == QEvent::MouseButtonRelease;
        const bool refused = !release && armed_ && focusGoesThrough(w);
        disarm();
        if (type == QEvent::MouseButtonPress) dropping_ = refused;
        // The rest of a dropped click: its release, and the second press of a double click.
        const bool drop = refused || (dropping_ && type != QEvent::Wheel);
        if (release && !static_cast<QMouseEvent*>(e)->buttons()) dropping_ = false;
        if (drop) e->accept();
        return drop;
    }

private:
    explicit RefusedPress(QObject* parent) : QObject(parent) { qApp->installEventFilter(this); }
    // True when a press on `w` gives the focus to the armed control.
    bool focusGoesThrough(QWidget* w) const {
        for (QWidget* a = w; a; a = a->isWindow() ? nullptr : a->parentWidget())
            for (QWidget* p = a; p; p = p->focusProxy())
                if (p == target_) return true;
        return false;
    }
    QPointer<QWidget> target_;
    bool armed_ = false;
    bool dropping_ = false;
};

// The forms the focus has been on, told when one is being destroyed. A form's
// destroyed() comes from the widget's own destructor before its child widgets
// are deleted, and so before the focused one among them loses the focus.
class DestroyedForms : public QObject {
public:
    static DestroyedForms* instance() {
        static QPointer<DestroyedForms> forms;
        if (!forms && qApp) forms = new DestroyedForms(qApp);
        return forms;
    }
    bool destroying(const QWidget* form) const {
        for (const Watched& w : watched_)
            if (w.dying && w.form == form) return true;
        return false;
    }

private:
    explicit DestroyedForms(QObject* parent) : QObject(parent) {
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { watch(now); });
        watch(QApplication::focusWidget());
    }
    // The form and the MDI frame around it, which goes first when it is destroyed.
    void watch(QWidget* control) {
        QWidget* form = control ? Forms::formOf(control) : nullptr;
        if (!form) return;
        watchOne(form);
        if (QWidget* frame = Forms::container(form); frame != form) watchOne(frame);
    }
    void watchOne(QWidget* form) {
        for (const Watched& w : std::as_const(watched_))
            if (w.form == form) return;
        watched_.removeIf([](const Watched& w) { return w.form.isNull(); });
        watched_.append({form, false});
        connect(form, &QObject::destroyed, this, &DestroyedForms::destroyed);
    }
    void destroyed(QObject* form) {
        for (Watched& w : watched_)
            if (w.form == form) w.dying = true;
    }
    struct Watched {
        QPointer<QWidget> form;  // null once the form is wholly gone
        bool dying = false;
    };
    QList<Watched> watched_;
};

}  // namespace

void ControlEvents::watchFocusedForms() { DestroyedForms::instance(); }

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

bool ControlEvents::windowClosing(const QWidget* control) {
    if (!control) return true;
    const QWidget* form = Forms::formOf(const_cast<QWidget*>(control));
    if (!form) return true;
    if (!form->isVisible()) return true;
    const DestroyedForms* forms = DestroyedForms::instance();
    return forms && (forms->destroying(form) || forms->destroying(Forms::container(const_cast<QWidget*>(form))));
}

bool ControlEvents::leavesControl(Qt::FocusReason reason) {
    return reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason;
}

bool ControlEvents::validateCancelled(QWidget* focusHolder, Qt::FocusReason reason,
                                      const std::function<void(bool&)>& validate) {
    // Qt names the control taking the focus before the one losing it hears of it.
    QWidget* next = QApplication::focusWidget();
    bool cancel = false;
    validate(cancel);
    if (cancel) refuseLeaving(focusHolder, next, reason);
    return cancel;
}

void ControlEvents::refuseLeaving(QWidget* focusHolder, QWidget* next, Qt::FocusReason reason) {
    ++refusals;
    RefusedPress* gate = RefusedPress::instance();
    // A press on a child window's frame (its title bar, its borders) is no
    // press on a control: the window still moves, closes or sizes.
    if (gate && reason == Qt::MouseFocusReason && next != focusHolder && !qobject_cast<QMdiSubWindow*>(next))
        gate->arm(next);
    QPointer<QWidget> guard(focusHolder);
    QPointer<RefusedPress> gateGuard(gate);
    QTimer::singleShot(0, focusHolder, [guard, gateGuard] {
        if (gateGuard) gateGuard->disarm();
        if (guard) guard->setFocus(Qt::OtherFocusReason);
    });
}

bool ControlEvents::takeFocus(QWidget* control, Qt::FocusReason reason) {
    const int before = refusals;
    control->setFocus(reason);
    if (refusals == before) return true;
    // No press follows a move asked for by code.
    if (RefusedPress* gate = RefusedPress::instance()) gate->disarm();
    return false;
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
