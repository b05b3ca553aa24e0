#include "platform/KeyPreview.h"

#include "platform/KeyCodes.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

KeyPreview::KeyPreview(QWidget* window, Handler handler) : QObject(window), handler_(std::move(handler)) {}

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
        int code = KeyCodes::keyCode(key);
        handler_(code, KeyCodes::shiftState(key->modifiers()));
        if (code == 0) return true;
    }
    return QObject::eventFilter(watched, event);
}
