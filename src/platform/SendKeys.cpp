#include "platform/SendKeys.h"

#include "platform/ButtonKeys.h"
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
        // As the key itself: the focus goes to the button first, and an entry
        // that refuses to be left keeps it and presses nothing.
        const QList<QAbstractButton*> buttons = ButtonKeys::withAccessKey(guard, wanted);
        if (!buttons.isEmpty()) ButtonKeys::press(buttons.first(), ButtonKeys::Press::Now);
    });
}
