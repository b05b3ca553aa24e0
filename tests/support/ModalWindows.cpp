#include "support/ModalWindows.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>

void whenShown(const QString& name, std::function<void(QWidget*)> act) {
    auto* poll = new QTimer(qApp);
    poll->setInterval(20);
    QObject::connect(poll, &QTimer::timeout, [poll, name, act] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w->objectName() != name || !w->isVisible()) continue;
            poll->stop();
            poll->deleteLater();
            act(w);
            return;
        }
    });
    poll->start();
}
