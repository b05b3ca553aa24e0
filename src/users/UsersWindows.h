#pragma once

// Registers the windows of the users-and-rights area in the WindowRegistry
// under their names (frmLogin, frmEmployee, frmUsers, frmRoles,
// frmChangePassword, frmLockScreen, frmEmployeeRole) and installs the rights
// hooks of core/RightsHook.h (menu and button rights, subfnPrev / subBtnCtrl,
// the lock-down, the end of a login, the Employee command's preparation).
// The program calls it once at start.
void registerUsersWindows();

// Only the rights hooks (registerUsersWindows installs them too).
void installRightsHooks();
