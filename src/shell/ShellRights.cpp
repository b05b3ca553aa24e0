#include "shell/ShellRights.h"

#include "core/db/Connection.h"
#include "core/state/ProgramState.h"
#include "core/hooks/MainWindowParts.h"
#include "core/hooks/RightsHook.h"

#include <QWidget>

namespace ShellRights {

bool companyOpen() { return gConn.isOpen(); }

bool holdsMenu(int menuId) { return RightsHook::holdsMenu(menuId); }

void subfnPrev(QWidget* window, int menuId) { RightsHook::subfnPrev(window, menuId); }

void subBtnCtrl(int menuId, QWidget* Save, QWidget* Edit, QWidget* Delete, QWidget* Show, QWidget* PrintBtn,
                QWidget* Clearbtn) {
    RightsHook::subBtnCtrl(menuId, Save, Edit, Delete, Show, PrintBtn, Clearbtn);
}

void sbLockMenus(QWidget* main) { MainWindowParts::lockDown(main ? main : MainWindowParts::mainWindow()); }

void prepareEmployeeWindow() { RightsHook::prepareEmployee(); }

}  // namespace ShellRights
