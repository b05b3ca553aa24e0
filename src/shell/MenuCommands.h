#pragma once

#include "shell/ShellCommand.h"

#include <QList>
#include <QString>

// The table of the main window's menu commands: one row per menu item that runs
// a command (items that open sub-menus, and separators, have none).
namespace MenuCommands {

const QList<ShellCommand::Command>& all();
// The row of a menu item's control name, or null.
const ShellCommand::Command* find(const QString& item);

// True when everything the command needs is there: its window class is
// registered (in as many instances as it uses), and the operations of other
// areas that it calls are installed. A command that is not available stays on
// its menu, disabled.
bool available(const ShellCommand::Command& command);

}  // namespace MenuCommands
