#include "platform/KeyPreview.h"

#include "platform/DatePicker.h"
#include "platform/KeyCodes.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace {

// The release reaches the control with the focus first and travels up to its
// parents; the program's filter sees it wherever it starts.
class ReleasePreview : public QObject {
public:
    ReleasePreview(QWidget* window, int keyCode, std::function<void()> action, KeyPreview::Held held)
        : QObject(window), window_(window), keyCode_(keyCode), action_(std::move(action)), held_(held) {
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyRelease) return false;
        auto* key = static_cast<QKeyEvent*>(event);
        auto* w = qobject_cast<QWidget*>(watched);
        if (key->isAutoRepeat() || !w || (w != window_ && !window_->isAncestorOf(w)) || !window_->isVisible() ||
            KeyCodes::keyCode(key) != keyCode_ ||
            (held_ == KeyPreview::Held::NoModifiers && key->modifiers() != Qt::NoModifier))
            return false;
        action_();
        return true;
    }

private:
    QWidget* window_;
    int keyCode_;
    std::function<void()> action_;
    KeyPreview::Held held_;
};

DatePicker* datePickerOf(QObject* o) {
    for (; o; o = o->parent())
        if (auto* picker = qobject_cast<DatePicker*>(o)) return picker;
    return nullptr;
}

}  // namespace

KeyPreview::KeyPreview(QWidget* window, Handler handler) : QObject(window), handler_(std::move(handler)) {}

void KeyPreview::onRelease(QWidget* window, int keyCode, std::function<void()> action, Held held) {
    new ReleasePreview(window, keyCode, std::move(action), held);
}

KeyPreview* KeyPreview::install(QWidget* window, Handler handler) {
    auto* preview = new KeyPreview(window, std::move(handler));
    window->installEventFilter(preview);
    for (QWidget* w : window->findChildren<QWidget*>()) w->installEventFilter(preview);
    return preview;
}

bool KeyPreview::eventFilter(QObject* watched, QEvent* event) {
    // A key the focused control does not take travels up to its parents: it is
    // previewed once, where it started.
    if (event->type() == QEvent::KeyPress && watched == QApplication::focusWidget()) {
        auto* key = static_cast<QKeyEvent*>(event);
        // A date being typed is read before the window acts on a key that
        // moves on from it; refused, the key does nothing more.
        if (DatePicker::committingKey(key->key()))
            if (auto* picker = datePickerOf(watched); picker && picker->isTyping() && !picker->commitTyping()) return true;
        int code = KeyCodes::keyCode(key);
        handler_(code, KeyCodes::shiftState(key->modifiers()));
        if (code == 0) return true;
    }
    return QObject::eventFilter(watched, event);
}
