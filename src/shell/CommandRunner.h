#pragma once

#include "shell/ShellCommand.h"

#include <QHash>
#include <QPointer>
#include <QString>
#include <QVariantMap>

class QAction;
class QWidget;
class mdiOrbane;

// Runs the rows of the command table (MenuCommands) for the main window, and
// keeps the instances that the main window holds for single commands.
class CommandRunner {
public:
    explicit CommandRunner(mdiOrbane& main) : main_(main) {}

    // Runs the command of a menu item; `item` is the item's action (the one a
    // toolbar button stands for), whose menu id the gate and the rights read.
    void run(const ShellCommand::Command& command, QAction* item);

    // The failure box of a command: the description, the information icon and
    // the command's title.
    void fail(const ShellCommand::Command& command, const QString& description);

    // The main window's own instance of a command, or null.
    QWidget* ownedInstance(const QString& item) const { return owned_.value(item); }

private:
    bool gate(const ShellCommand::Command& command, QAction* item);
    void openWindow(const ShellCommand::Command& command, ShellCommand::Context& ctx);
    QWidget* obtain(const ShellCommand::Command& command);
    void apply(const ShellCommand::Command& command, const ShellCommand::Context& ctx, ShellCommand::Stage stage);
    // Shows the window; false when it was shown modally (it may be gone now).
    bool show(const ShellCommand::Command& command, QWidget* window);
    void rights(const ShellCommand::Command& command, const ShellCommand::Context& ctx);
    void endPointer(const ShellCommand::Command& command);

    mdiOrbane& main_;
    QHash<QString, QPointer<QWidget>> owned_;
    QHash<QString, QVariantMap> ownedValues_;
};
