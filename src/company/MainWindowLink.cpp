#include "company/MainWindowLink.h"

#include "core/state/ProgramState.h"
#include "core/hooks/WindowRegistry.h"
#include "platform/Forms.h"
#include "platform/Screen.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMetaObject>
#include <QPointer>
#include <QStatusBar>
#include <QToolBar>

namespace {

QLabel* panelLabel(int panel) {
    QWidget* main = MainWindowLink::mainWindow();
    if (!main) return nullptr;
    auto* bar = main->findChild<QStatusBar*>(QStringLiteral("sbOrbane"));
    if (!bar) bar = main->findChild<QStatusBar*>();
    if (!bar) return nullptr;
    const QList<QLabel*> labels = bar->findChildren<QLabel*>();
    const QString suffix = QString::number(panel);
    for (QLabel* l : labels) {
        const QString name = l->objectName();
        if (name.endsWith(suffix) && (name.size() == suffix.size() || !name.at(name.size() - 2).isDigit())) return l;
    }
    return panel >= 1 && panel <= labels.size() ? labels.at(panel - 1) : nullptr;
}

int menuIdOf(const QAction* a) {
    QVariant id = a->property("menuId");
    if (!id.isValid()) id = a->property("HelpContextID");
    return id.isValid() ? id.toInt() : -1;
}

QAction* menuItem(const QString& name) {
    QWidget* main = MainWindowLink::mainWindow();
    return main ? main->findChild<QAction*>(name) : nullptr;
}

void lockMenusHere(QWidget* main) {
    if (QAction* window = main->findChild<QAction*>(QStringLiteral("mnuWindow"))) window->setVisible(false);
    if (auto* windowMenu = main->findChild<QMenu*>(QStringLiteral("mnuWindow"))) windowMenu->menuAction()->setVisible(false);
    QToolBar* toolbar = main->findChild<QToolBar*>(QStringLiteral("tbMenu"));
    gLockedMenus.clear();
    for (QAction* item : main->findChildren<QAction*>()) {
        if (toolbar && toolbar->actions().contains(item)) continue;
        const int id = menuIdOf(item);
        if (id < 0 || id == 500) continue;
        item->setVisible(false);
        item->setEnabled(false);
        gLockedMenus.append(item);
    }
    if (!toolbar) return;
    for (QAction* button : toolbar->actions()) {
        const QString key = button->objectName();
        button->setVisible(key == QLatin1String("a1000") || key == QLatin1String("a3000"));
    }
}

}  // namespace

QWidget* MainWindowLink::mainWindow() { return WindowRegistry::mainWindow(); }

void MainWindowLink::setStatusPanel(int panel, const QString& text) {
    if (QLabel* l = panelLabel(panel)) l->setText(text);
}

QString MainWindowLink::statusPanel(int panel) {
    QLabel* l = panelLabel(panel);
    return l ? l->text() : QString();
}

void MainWindowLink::showNoCompany() {
    setStatusPanel(1, QStringLiteral("Open/Create a new company"));
    setStatusPanel(3, QStringLiteral("<Period>"));
}

void MainWindowLink::lockMenus() {
    QWidget* main = mainWindow();
    if (!main) return;
    if (main->metaObject()->indexOfMethod("sbLockMenus()") >= 0) {
        QMetaObject::invokeMethod(main, "sbLockMenus", Qt::DirectConnection);
        return;
    }
    lockMenusHere(main);
}

bool MainWindowLink::closeChildWindows(QWidget* except) {
    QWidget* main = mainWindow();
    QList<QPointer<QWidget>> forms;
    if (main) {
        if (auto* area = main->findChild<QMdiArea*>()) {
            const QList<QMdiSubWindow*> subs = area->subWindowList(QMdiArea::CreationOrder);
            for (auto it = subs.crbegin(); it != subs.crend(); ++it) forms.append((*it)->widget() ? (*it)->widget() : *it);
        }
    }
    const QList<QWidget*> tops = QApplication::topLevelWidgets();
    for (auto it = tops.crbegin(); it != tops.crend(); ++it) {
        QWidget* w = *it;
        const Qt::WindowType type = w->windowType();
        if (w == main || w == except || !w->isVisible() || (type != Qt::Window && type != Qt::Dialog)) continue;
        forms.append(w);
    }
    for (const QPointer<QWidget>& form : forms) {
        if (!form || form == except) continue;
        if (!Forms::unload(form)) return false;
    }
    return true;
}

void MainWindowLink::setMenuVisible(const QString& name, bool visible) {
    if (QAction* a = menuItem(name)) a->setVisible(visible);
}

void MainWindowLink::setMenuEnabled(const QString& name, bool enabled) {
    if (QAction* a = menuItem(name)) a->setEnabled(enabled);
}

bool MainWindowLink::showLogin() {
    QWidget* login = WindowRegistry::window(QStringLiteral("frmLogin"));
    if (!login) return false;
    QWidget* main = mainWindow();
    if (main && login->parentWidget() != main) login->setParent(main, login->windowFlags() | Qt::Dialog);
    Forms::showModal(login);
    return true;
}

void MainWindowLink::setMainPointer(int pointer) {
    QWidget* main = mainWindow();
    if (!main) return;
    if (pointer == Screen::vbHourglass)
        main->setCursor(Qt::WaitCursor);
    else
        main->unsetCursor();
}
