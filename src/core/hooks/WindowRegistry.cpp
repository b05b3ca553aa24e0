#include "core/hooks/WindowRegistry.h"

#include <QHash>
#include <QMetaObject>
#include <QPointer>
#include <QWidget>

namespace {

struct Entry {
    WindowRegistry::Factory factory;
    QPointer<QWidget> live;
};

QHash<QString, Entry>& entries() {
    static QHash<QString, Entry> e;
    return e;
}

QPointer<QWidget>& mainWindowRef() {
    static QPointer<QWidget> w;
    return w;
}

}  // namespace

void WindowRegistry::registerWindow(const QString& name, Factory factory) {
    entries()[name].factory = std::move(factory);
}

void WindowRegistry::unregisterWindow(const QString& name) { entries().remove(name); }

bool WindowRegistry::isRegistered(const QString& name) {
    const auto it = entries().constFind(name);
    return it != entries().constEnd() && it->factory;
}

QStringList WindowRegistry::names() {
    QStringList out;
    for (auto it = entries().cbegin(); it != entries().cend(); ++it)
        if (it->factory) out << it.key();
    out.sort();
    return out;
}

QWidget* WindowRegistry::window(const QString& name) {
    auto it = entries().find(name);
    if (it == entries().end()) return nullptr;
    if (!it->live && it->factory) it->live = it->factory();
    return it->live;
}

QWidget* WindowRegistry::existingWindow(const QString& name) {
    const auto it = entries().constFind(name);
    return it == entries().constEnd() ? nullptr : it->live.data();
}

void WindowRegistry::setMainWindow(QWidget* mainWindow) { mainWindowRef() = mainWindow; }

QWidget* WindowRegistry::mainWindow() { return mainWindowRef(); }

void WindowRegistry::loadOnce(QWidget* window) {
    if (!window || window->property("shellLoaded").toBool()) return;
    window->setProperty("shellLoaded", true);
    if (window->metaObject()->indexOfMethod("Form_Load()") >= 0)
        QMetaObject::invokeMethod(window, "Form_Load", Qt::DirectConnection);
}
