#include "platform/SendKeys.h"

#include "platform/KeyCodes.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QPointer>
#include <QTimer>
#include <QWidget>

void SendKeys::postKey(int keyCode, int shift) {
    const int key = KeyCodes::qtKey(keyCode);
    if (key == 0) return;
    const Qt::KeyboardModifiers mods = KeyCodes::modifiers(shift);
    QTimer::singleShot(0, qApp, [key, mods] {
        QWidget* target = QApplication::focusWidget();
        if (!target) return;
        QPointer<QWidget> guard(target);
        QKeyEvent press(QEvent::KeyPress, key, mods);
        QCoreApplication::sendEvent(target, &press);
        if (!guard) return;
        QKeyEvent release(QEvent::KeyRelease, key, mods);
        QCoreApplication::sendEvent(guard, &release);
    });
}

void SendKeys::postAccessKey(QWidget* window, QChar key) {
    QPointer<QWidget> guard(window);
    const QKeySequence wanted(QKeyCombination(Qt::AltModifier, Qt::Key(key.toUpper().unicode())));
    QTimer::singleShot(0, qApp, [guard, wanted] {
        if (!guard) return;
        const auto buttons = guard->findChildren<QAbstractButton*>();
        for (QAbstractButton* b : buttons) {
            if (!b->isVisibleTo(guard) || !b->isEnabled()) continue;
            if (QKeySequence::mnemonic(b->text()) == wanted) {
                b->click();
                return;
            }
        }
    });
}
