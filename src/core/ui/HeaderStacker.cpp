#include "core/ui/HeaderStacker.h"

#include "core/ui/WindowSetup.h"
#include "platform/Forms.h"

#include <QEvent>
#include <QWidget>

HeaderStacker::HeaderStacker(QWidget* window, float stepTwips) : QObject(window), window_(window), step_(stepTwips) {
    window->installEventFilter(this);
}

void HeaderStacker::addGroup(const QList<Place>& places) { groups_ << places; }

void HeaderStacker::arrange() const {
    for (const QList<Place>& group : groups_) {
        QList<QWidget*> controls;
        for (const Place& p : group)
            controls << (p.whenHidden && p.control && !Forms::visibleFlag(p.control) ? p.whenHidden : p.control);
        sbStackControls(step_, controls);
    }
}

bool HeaderStacker::eventFilter(QObject* watched, QEvent* event) {
    if (watched == window_ && event->type() == QEvent::ActivationChange && window_->isActiveWindow()) arrange();
    return QObject::eventFilter(watched, event);
}
