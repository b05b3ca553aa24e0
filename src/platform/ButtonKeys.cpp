#include "platform/ButtonKeys.h"

#include "platform/ControlEvents.h"
#include "platform/Forms.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

namespace {

// Several buttons of one letter: the focus moves on to the next of them.
void focusNext(const QList<QAbstractButton*>& buttons) {
    int at = -1;
    for (int i = 0; i < buttons.size(); ++i)
        if (buttons[i]->window()->focusWidget() == buttons[i]) at = i;
    buttons[(at + 1) % buttons.size()]->setFocus(Qt::ShortcutFocusReason);
}

class Keys : public QObject {
public:
    explicit Keys(QObject* owner) : QObject(owner) { qApp->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        const QEvent::Type type = e->type();
        if (type != QEvent::KeyPress && type != QEvent::ShortcutOverride) return false;
        auto* widget = qobject_cast<QWidget*>(watched);
        if (!widget) return false;
        auto* k = static_cast<QKeyEvent*>(e);
        if (type == QEvent::KeyPress && (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) &&
            !(k->modifiers() & ~Qt::KeypadModifier)) {
            // QPushButton presses itself on Enter only when it is an auto-default one.
            if (auto* button = qobject_cast<QPushButton*>(widget); button && !button->autoDefault())
                button->setAutoDefault(true);
            return false;
        }
        const QKeySequence key = ButtonKeys::accessKeyOf(k->key(), k->modifiers());
        if (key.isEmpty() || QApplication::activePopupWidget()) return false;
        const QList<QAbstractButton*> buttons = ButtonKeys::withAccessKey(Forms::formOf(widget), key);
        if (buttons.isEmpty()) return false;
        // The key is the window's: no shortcut (the menu bar's) takes it.
        e->accept();
        if (type == QEvent::KeyPress) {
            if (buttons.size() == 1) ButtonKeys::press(buttons.first(), ButtonKeys::Press::Queued);
            else focusNext(buttons);
        }
        return true;
    }
};

}  // namespace

namespace ButtonKeys {

QKeySequence accessKeyOf(int key, Qt::KeyboardModifiers modifiers) {
    if ((modifiers & ~Qt::KeypadModifier) != Qt::AltModifier) return {};
    if (!((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9))) return {};
    return QKeySequence(QKeyCombination(Qt::AltModifier, Qt::Key(key)));
}

QList<QAbstractButton*> withAccessKey(QWidget* window, const QKeySequence& key) {
    QList<QAbstractButton*> out;
    if (!window || key.isEmpty()) return out;
    for (QAbstractButton* b : window->findChildren<QAbstractButton*>()) {
        if (!b->isVisible() || !b->isEnabled() || Forms::formOf(b) != window) continue;
        if (QKeySequence::mnemonic(b->text()) == key) out << b;
    }
    return out;
}

// The focus goes to the button first, so the control it leaves hands over (and
// validates) its entry; a control that refuses keeps the focus and the button
// is not pressed, as a click of the mouse is not. A queued press waits until
// the event loop runs and is dropped when the focus moved meanwhile.
void press(QAbstractButton* button, Press when) {
    const bool takesFocus = button->focusPolicy() & Qt::TabFocus;
    if (takesFocus && !ControlEvents::takeFocus(button, Qt::ShortcutFocusReason)) return;
    if (when == Press::Now) {
        button->click();
        return;
    }
    QPointer<QAbstractButton> guard(button);
    QPointer<QWidget> focused = button->window()->focusWidget();
    QTimer::singleShot(0, button, [guard, takesFocus, focused] {
        if (!guard || !guard->isVisible() || !guard->isEnabled()) return;
        if (takesFocus && guard->window()->focusWidget() != focused) return;
        guard->click();
    });
}

void install(QObject* owner) { new Keys(owner); }

}  // namespace ButtonKeys
