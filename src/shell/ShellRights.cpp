#include "shell/ShellRights.h"

#include "core/db/Connection.h"
#include "core/state/ProgramState.h"
#include "core/hooks/RightsHook.h"
#include "core/hooks/ShellHooks.h"
#include "core/hooks/WindowRegistry.h"

#include <QAction>
#include <QMenu>
#include <QToolBar>
#include <QWidget>

namespace ShellRights {

bool companyOpen() { return gConn.isOpen(); }

bool holdsMenu(int menuId) { return RightsHook::holdsMenu(menuId); }

void subfnPrev(QWidget* window, int menuId) { RightsHook::subfnPrev(window, menuId); }

void subBtnCtrl(int menuId, QWidget* Save, QWidget* Edit, QWidget* Delete, QWidget* Show, QWidget* PrintBtn,
                QWidget* Clearbtn) {
    RightsHook::subBtnCtrl(menuId, Save, Edit, Delete, Show, PrintBtn, Clearbtn);
}

// Without the users area the main window locks its menus itself, the same way:
// nothing that needs a right stays within reach.
void sbLockMenus() {
    if (RightsHook::lockMenus) {
        RightsHook::sbLockMenus();
        return;
    }
    QWidget* main = WindowRegistry::mainWindow();
    if (!main) return;
    if (auto* window = main->findChild<QAction*>(QStringLiteral("mnuWindow"))) window->setVisible(false);
    gLockedMenus.clear();
    QToolBar* toolbar = main->findChild<QToolBar*>(QStringLiteral("tbMenu"));
    const QList<QAction*> actions = main->findChildren<QAction*>();
    for (QAction* a : actions) {
        const QVariant id = a->property("menuId");
        if (!id.isValid() || id.toInt() == 500) continue;
        a->setVisible(false);
        a->setEnabled(false);
        gLockedMenus.append(a);
    }
    if (toolbar) {
        for (QAction* button : toolbar->actions()) {
            const QString key = button->objectName();
            button->setVisible(key == QLatin1String("a1000") || key == QLatin1String("a3000"));
        }
    }
    ShellHooks::sbCloseChildWindows();
}

void prepareEmployeeWindow() { RightsHook::prepareEmployee(); }

void clearLogin() { RightsHook::clearLoginValues(); }

}  // namespace ShellRights
