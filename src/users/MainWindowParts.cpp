#include "users/MainWindowParts.h"

#include "core/hooks/ShellHooks.h"
#include "core/hooks/WindowRegistry.h"
#include "platform/Forms.h"

#include <QAction>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSet>
#include <QToolBar>
#include <QVariant>

QWidget* MainWindowParts::mainWindow() { return WindowRegistry::mainWindow(); }

int MainWindowParts::menuIdOf(const QAction* action) {
    if (!action) return -1;
    QVariant id = action->property("menuId");
    if (!id.isValid()) id = action->property("HelpContextID");
    bool ok = false;
    const int n = id.toInt(&ok);
    return id.isValid() && ok ? n : -1;
}

QAction* MainWindowParts::menuItem(QWidget* main, const QString& name) {
    return main ? main->findChild<QAction*>(name) : nullptr;
}

QToolBar* MainWindowParts::toolbar(QWidget* main) {
    return main ? main->findChild<QToolBar*>(QStringLiteral("tbMenu")) : nullptr;
}

QAction* MainWindowParts::toolbarButton(QWidget* main, const QString& key) {
    QToolBar* bar = toolbar(main);
    if (!bar) return nullptr;
    const QList<QAction*> buttons = bar->actions();
    for (QAction* b : buttons)
        if (b->objectName() == key) return b;
    return nullptr;
}

QList<QAction*> MainWindowParts::menuItems(QWidget* main) {
    QList<QAction*> items;
    if (!main) return items;
    QSet<QAction*> buttons;
    if (QToolBar* bar = toolbar(main)) {
        const QList<QAction*> list = bar->actions();
        buttons = QSet<QAction*>(list.cbegin(), list.cend());
    }
    QSet<QAction*> seen;
    const QList<QAction*> all = main->findChildren<QAction*>();
    for (QAction* a : all) {
        if (buttons.contains(a) || seen.contains(a) || menuIdOf(a) < 0) continue;
        seen.insert(a);
        items.append(a);
    }
    return items;
}

void MainWindowParts::setModePanel(const QString& text) { ShellHooks::setStatusPanel(3, text); }

QString MainWindowParts::modePanel() { return ShellHooks::statusPanel(3); }

void MainWindowParts::showChildWindow(QWidget* window) {
    if (!window) return;
    auto* main = qobject_cast<QMainWindow*>(mainWindow());
    QMdiArea* area = main ? qobject_cast<QMdiArea*>(main->centralWidget()) : nullptr;
    if (!area && main) area = main->findChild<QMdiArea*>();
    if (area && !qobject_cast<QMdiSubWindow*>(window->parentWidget())) {
        QMdiSubWindow* frame = area->addSubWindow(window);
        frame->setAttribute(Qt::WA_DeleteOnClose);
    }
    Forms::show(window);
    Forms::bringToFront(window);
}

QWidget* MainWindowParts::showChildWindow(const QString& name) {
    QWidget* w = WindowRegistry::window(name);
    showChildWindow(w);
    return w;
}
