#pragma once

#include "shell/ShellCommand.h"

#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>

// The menu commands that do more than open one window, or open none. Each takes
// the command's context; failures reach the command's failure path.
namespace MainCommands {

using ShellCommand::Context;

void nothing(const Context&);
void newCompany(const Context& c);
void openCompany(const Context& c);
void login(const Context& c);
void logout(const Context& c);
void exitProgram(const Context& c);
void shortExpiry(const Context& c);
void toggleToolbar(const Context& c);
void quickBackup(const Context& c);
void restore(const Context& c);
void calculator(const Context& c);
bool calculatorAvailable();
void tileHorizontally(const Context& c);
void tileVertically(const Context& c);
void cascade(const Context& c);
void arrangeIcons(const Context& c);
void helpContents(const Context& c);

// The backup check of New Company, the toolbar's Open Company and Log Off, and
// of closing the main window: while a backup runs it tells which one and
// answers false.
bool backupCheck();

// The desktop's calculator: the first of these programs found on the search
// path is started, without a shell and without waiting for it.
QStringList calculatorPrograms();
// How programs and pages are started; tests put their own in place.
using ProgramStarter = std::function<bool(const QString& program, const QStringList& arguments)>;
void setProgramStarter(ProgramStarter starter);
using UrlOpener = std::function<bool(const QUrl& url)>;
void setUrlOpener(UrlOpener opener);
// The help page that Help > Contents opens: "Help/Corvena.html" beside the
// program when there is one, else the page built into the program, written
// once into the per-user data folder.
QString helpFile();

}  // namespace MainCommands
