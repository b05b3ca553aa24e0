#include "shell/FormAccess.h"

#include "shell/ShellFailure.h"

#include "core/hooks/WindowRegistry.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QMetaObject>
#include <QTabBar>
#include <QTabWidget>
#include <QVariant>
#include <QWidget>

namespace FormAccess {

namespace {

bool indexMatches(const QWidget* w, int index) {
    if (index < 0) return true;
    const QVariant v = w->property("Index");
    return v.isValid() && v.toInt() == index;
}

}  // namespace

QWidget* control(QWidget* window, const QString& name, int index) {
    if (!window) return nullptr;
    const QList<QWidget*> exact = window->findChildren<QWidget*>(name);
    for (QWidget* w : exact)
        if (indexMatches(w, index)) return w;
    const QList<QWidget*> all = window->findChildren<QWidget*>();
    for (QWidget* w : all)
        if (w->objectName().compare(name, Qt::CaseInsensitive) == 0 && indexMatches(w, index)) return w;
    return nullptr;
}

QWidget* requireControl(QWidget* window, const QString& name, int index) {
    if (QWidget* w = control(window, name, index)) return w;
    QString what = name;
    if (index >= 0) what += QStringLiteral("(%1)").arg(index);
    throw ShellFailure(QStringLiteral("The window %1 has no control %2.")
                           .arg(window ? window->objectName() : QStringLiteral("?"), what));
}

void ensureLoaded(QWidget* window) { WindowRegistry::loadOnce(window); }

void setControlCaption(QWidget* control, const QString& text) {
    if (auto* box = qobject_cast<QGroupBox*>(control)) {
        box->setTitle(text);
        return;
    }
    if (auto* label = qobject_cast<QLabel*>(control)) {
        label->setText(text);
        return;
    }
    if (auto* button = qobject_cast<QAbstractButton*>(control)) {
        button->setText(text);
        return;
    }
    control->setProperty("text", text);
}

void setTabEnabled(QWidget* tabStrip, int tab, bool enabled) {
    if (auto* tabs = qobject_cast<QTabWidget*>(tabStrip)) {
        if (tab >= tabs->count()) throw ShellFailure(QStringLiteral("Invalid tab index %1.").arg(tab));
        tabs->setTabEnabled(tab, enabled);
        return;
    }
    if (auto* bar = qobject_cast<QTabBar*>(tabStrip)) {
        if (tab >= bar->count()) throw ShellFailure(QStringLiteral("Invalid tab index %1.").arg(tab));
        bar->setTabEnabled(tab, enabled);
        return;
    }
    // A tab strip of another kind offers an invokable setTabEnabled(int, bool).
    if (!QMetaObject::invokeMethod(tabStrip, "setTabEnabled", Qt::DirectConnection, Q_ARG(int, tab), Q_ARG(bool, enabled)))
        throw ShellFailure(QStringLiteral("%1 is no tab strip.").arg(tabStrip->objectName()));
}

}  // namespace FormAccess
