#include "platform/Forms.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QEventLoop>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QVariant>
#include <QWidget>

namespace {

QMdiSubWindow* mdiFrame(const QWidget* form) {
    if (!form) return nullptr;
    if (auto* self = qobject_cast<QMdiSubWindow*>(const_cast<QWidget*>(form))) return self;
    return qobject_cast<QMdiSubWindow*>(form->parentWidget());
}

// Ends a local event loop when the watched widget hides or goes away.
class HideWatcher : public QObject {
public:
    HideWatcher(QWidget* w, QEventLoop* loop) : loop_(loop) { w->installEventFilter(this); }

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Hide) loop_->quit();
        return false;
    }

private:
    QEventLoop* loop_;
};

}  // namespace

QWidget* Forms::container(QWidget* form) {
    if (QMdiSubWindow* f = mdiFrame(form)) return f;
    return form;
}

bool Forms::isMdiChild(const QWidget* form) {
    if (!form) return false;
    if (mdiFrame(form)) return true;
    return form->property("MDIChild").toBool();
}

QWidget* Forms::formOf(QWidget* control) {
    for (QWidget* w = control; w; w = w->parentWidget()) {
        if (auto* frame = qobject_cast<QMdiSubWindow*>(w)) return frame->widget();
        if (w->isWindow() || qobject_cast<QMdiSubWindow*>(w->parentWidget())) return w;
    }
    return nullptr;
}

bool Forms::visibleFlag(const QWidget* control) {
    if (!control) return false;
    if (const QWidget* parent = control->parentWidget()) return control->isVisibleTo(parent);
    return control->isVisible();
}

void Forms::show(QWidget* form) {
    if (!form) return;
    form->show();
    if (QMdiSubWindow* f = mdiFrame(form)) f->show();
}

void Forms::bringToFront(QWidget* form) {
    if (!form) return;
    if (QMdiSubWindow* f = mdiFrame(form)) {
        f->raise();
        if (QMdiArea* area = f->mdiArea()) area->setActiveSubWindow(f);
        return;
    }
    form->raise();
    if (form->isWindow() && form->isVisible()) form->activateWindow();
}

void Forms::showModal(QWidget* form) {
    if (!form) return;
    // Once the form closes, the window it was opened from is the active one
    // again, so the keys reach its controls (the window system may leave none active).
    const QPointer<QWidget> opener =
        QApplication::activeWindow() == form ? nullptr : QApplication::activeWindow();
    const auto giveBack = [&opener] {
        if (opener && opener->isVisible()) opener->activateWindow();
    };
    if (auto* dlg = qobject_cast<QDialog*>(form)) {
        dlg->exec();
        giveBack();
        return;
    }
    if (!form->isWindow()) form->setParent(nullptr, Qt::Window);
    form->setWindowModality(Qt::ApplicationModal);
    QPointer<QWidget> guard(form);
    QEventLoop loop;
    HideWatcher watcher(form, &loop);
    QObject::connect(form, &QObject::destroyed, &loop, &QEventLoop::quit);
    form->show();
    form->raise();
    form->activateWindow();
    loop.exec(QEventLoop::DialogExec);
    if (guard) guard->setWindowModality(Qt::NonModal);
    giveBack();
}

bool Forms::unload(QWidget* form) {
    if (!form) return true;
    if (QMdiSubWindow* f = mdiFrame(form)) return f->close();
    return form->close();
}
