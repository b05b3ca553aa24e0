#include "shell/ReturnsActivation.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace {

class ActivationKeeper : public QObject {
public:
    explicit ActivationKeeper(QWidget* window) : QObject(window), window_(window) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != window_) return false;
        if (event->type() == QEvent::Show) {
            QWidget* active = QApplication::activeWindow();
            opener_ = active && active != window_ ? active : nullptr;
        } else if (event->type() == QEvent::Hide && opener_) {
            // Once the hiding is done, so the window system no longer counts this window.
            const QPointer<QWidget> opener = opener_;
            opener_ = nullptr;
            QTimer::singleShot(0, opener.data(), [opener] {
                if (opener && opener->isVisible() && QApplication::activeWindow() != opener) opener->activateWindow();
            });
        }
        return false;
    }

private:
    QWidget* window_;
    QPointer<QWidget> opener_;
};

}  // namespace

void ReturnsActivation::install(QWidget* window) {
    if (window) window->installEventFilter(new ActivationKeeper(window));
}
