#include "shell/MainCommands.h"

#include "core/db/Connection.h"
#include "core/numbers/Conversions.h"
#include "core/state/ProgramState.h"
#include "core/hooks/MainWindowParts.h"
#include "core/hooks/RightsHook.h"
#include "core/hooks/ShellHooks.h"
#include "core/hooks/WindowRegistry.h"
#include "core/ui/UnsavedEntries.h"
#include "core/ui/WindowSetup.h"
#include "platform/Forms.h"
#include "platform/MsgBox.h"
#include "platform/Screen.h"
#include "platform/Settings.h"
#include "shell/CompanyLink.h"
#include "shell/FormAccess.h"
#include "shell/MenuTree.h"
#include "shell/ShellFailure.h"
#include "shell/ShellRights.h"
#include "shell/mdiOrbane.h"
#include "platform/ProductName.h"

#include <QAction>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProcess>
#include <QStandardPaths>
#include <QTextStream>
#include <QToolBar>

#include <exception>

namespace MainCommands {

namespace {

ProgramStarter& starter() {
    static ProgramStarter s = [](const QString& program, const QStringList& arguments) {
        return QProcess::startDetached(program, arguments);
    };
    return s;
}

UrlOpener& opener() {
    static UrlOpener o = [](const QUrl& url) { return QDesktopServices::openUrl(url); };
    return o;
}

QAction* item(const Context& c, const char* name) { return MenuTree::action(c.main, QString::fromLatin1(name)); }

// Shows a window of another area modally; the main window owns it when `owned`.
void showModalWindow(const Context& c, const char* name, bool owned) {
    QWidget* w = WindowRegistry::window(QString::fromLatin1(name));
    if (!w) throw ShellFailure(QStringLiteral("The window %1 cannot be opened.").arg(QString::fromLatin1(name)));
    RightsHook::actUnder(w, MainWindowParts::menuIdOf(c.item));  // the window acts under the command's menu
    if (owned && w->parentWidget() != c.main) w->setParent(c.main, w->windowFlags() | Qt::Window);
    w->setAttribute(Qt::WA_DeleteOnClose);
    FormAccess::ensureLoaded(w);
    Forms::showModal(w);
}

// The windows of the MDI area that tiling arranges: the visible ones that are not minimized.
QList<QMdiSubWindow*> tiledWindows(QMdiArea* area) {
    QList<QMdiSubWindow*> out;
    for (QMdiSubWindow* w : area->subWindowList(QMdiArea::CreationOrder)) {
        if (!w->isVisible() || w->isMinimized()) continue;
        if (w->isMaximized()) w->showNormal();
        out.append(w);
    }
    return out;
}

// Lays the windows out in equal slices: side by side, or one above another.
void tile(QMdiArea* area, bool sideBySide) {
    const QList<QMdiSubWindow*> windows = tiledWindows(area);
    if (windows.isEmpty()) return;
    const QRect r = area->viewport()->rect();
    const int n = int(windows.size());
    for (int i = 0; i < n; ++i) {
        QRect slot;
        if (sideBySide) {
            const int x0 = r.width() * i / n, x1 = r.width() * (i + 1) / n;
            slot = QRect(x0, 0, x1 - x0, r.height());
        } else {
            const int y0 = r.height() * i / n, y1 = r.height() * (i + 1) / n;
            slot = QRect(0, y0, r.width(), y1 - y0);
        }
        windows[i]->setGeometry(slot);
    }
}

QString builtInHelpPage() {
    QString html;
    QTextStream out(&html);
    out << "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>" << kProductName << " Help</title>\n"
           "<style>body{font-family:sans-serif;margin:2em;color:#223}h1{color:#7a1020}"
           "td,th{padding:2px 12px;text-align:left}th{background:#e8ecf4}</style></head><body>\n"
           "<h1>" << kProductName << "</h1>\n<p>Every window of the program is reached through the menus of the main window. "
           "A menu shows only the items that your login may use.</p>\n<h2>Contents</h2>\n";
    const QList<MenuTree::Item>& items = MenuTree::items();
    bool inList = false;
    for (const MenuTree::Item& it : items) {
        const QString name = QString::fromLatin1(it.name);
        if (it.level == 0) {
            if (it.hiddenAtDesign || name == QLatin1String("mnuReportpop")) break;  // the pop-up menus follow
            if (inList) out << "</table>\n";
            out << "<h3>" << MenuTree::shownCaption(QString::fromLatin1(it.caption)).toHtmlEscaped() << "</h3>\n"
                << "<table><tr><th>Item</th><th>Shortcut</th></tr>\n";
            inList = true;
            continue;
        }
        if (QLatin1String(it.caption) == QLatin1String("-")) continue;
        const QString indent = QString(4 * (it.level - 1), QChar(0xA0));
        out << "<tr><td>" << indent << MenuTree::shownCaption(QString::fromLatin1(it.caption)).trimmed().toHtmlEscaped()
            << "</td><td>" << QString::fromLatin1(it.shortcut) << "</td></tr>\n";
    }
    if (inList) out << "</table>\n";
    out << "<h2>Keys in the entry windows</h2>\n<table>"
           "<tr><td>Esc</td><td>clears the window; Esc twice within a second closes it</td></tr>"
           "<tr><td>F5</td><td>product enquiry</td></tr>"
           "<tr><td>F2</td><td>back to the entry grid</td></tr></table>\n</body></html>\n";
    return html;
}

}  // namespace

void setProgramStarter(ProgramStarter s) { starter() = std::move(s); }
void setUrlOpener(UrlOpener o) { opener() = std::move(o); }

bool backupCheck() {
    if (!gBackupRunning) return true;
    MsgBox::show(ShellHooks::blnAutoBackup
                     ? QStringLiteral("Cannot exit while auto backup is on going. Please try again when backup is finished.")
                     : QStringLiteral("Cannot exit while quick backup is on going. Please try again when backup is finished."),
                 MsgBox::Information, kProductName, WindowRegistry::mainWindow());
    return false;
}

void nothing(const Context&) {}

void newCompany(const Context& c) {
    if (!backupCheck()) return;
    Screen::setMousePointer(Screen::vbHourglass);
    showModalWindow(c, "frmNewCompany", false);
    Screen::setMousePointer(Screen::vbDefault);
}

// The product's caption goes up before the open-company window and stands when
// no company is chosen; the login of a company opened names its user again.
void openCompany(const Context& c) {
    Screen::setMousePointer(Screen::vbHourglass);
    // The product's caption stands until a login names its user again.
    c.main->setWindowTitle(mdiOrbane::productCaption());
    CompanyLink::ShowOpenCompany(QString());
    Screen::setMousePointer(Screen::vbDefault);
}

void login(const Context& c) {
    Screen::setMousePointer(Screen::vbHourglass);
    showModalWindow(c, "frmLogin", true);
    Screen::setMousePointer(Screen::vbDefault);
}

// Every step runs even when the one before failed; nothing is reported.
void logout(const Context& c) {
    const auto step = [](auto&& f) {
        try {
            f();
        } catch (...) {
        }
    };
    Screen::setMousePointer(Screen::vbHourglass);
    int answer = MsgBox::No;
    step([&] {
        answer = MsgBox::show(QStringLiteral("Are you sure you want to log out?"), MsgBox::YesNo | MsgBox::Information,
                              fnAppTitle(), c.main);
    });
    if (answer != MsgBox::Yes) {
        Screen::setMousePointer(Screen::vbDefault);
        return;
    }
    // Entries not saved in any window: one question; staying keeps the login.
    bool leave = false;
    step([&] { leave = UnsavedEntries::mayLeaveAll(MainWindowParts::openWindows(c.main)); });
    if (!leave) {
        Screen::setMousePointer(Screen::vbDefault);
        return;
    }
    step([] {
        const UnsavedEntries::Released asked;  // the windows close without asking again
        ShellRights::sbLockMenus();
    });
    step([&] {
        if (QAction* a = item(c, "mnufile")) a->setEnabled(true);
        if (QAction* a = item(c, "mnuExit")) a->setEnabled(true);
        if (QAction* a = item(c, "mnuLogout")) a->setEnabled(false);
        if (QAction* a = item(c, "mnuLogin")) {
            a->setEnabled(true);
            a->setChecked(false);
            a->setText(QStringLiteral("Login"));
        }
    });
    step([&] { c.main->showLoginCaption(); });
    step([&] { showModalWindow(c, "frmLogin", true); });
    Screen::setMousePointer(Screen::vbDefault);
}

void exitProgram(const Context& c) {
    Screen::setMousePointer(Screen::vbHourglass);
    c.main->close();
    if (c.main->isVisible()) Screen::setMousePointer(Screen::vbDefault);
}

void shortExpiry(const Context&) { ShellHooks::sbShortExpiryAlert(); }

void toggleToolbar(const Context& c) {
    Screen::setMousePointer(Screen::vbHourglass);
    QToolBar* tb = c.main->toolbar();
    const bool show = tb->isHidden();
    tb->setVisible(show);
    SaveSetting(QStringLiteral("Settings"), QStringLiteral("ToolBar"), show ? QStringLiteral("True") : QStringLiteral("False"));
    if (QAction* a = item(c, "mnuToggleToolbar")) a->setChecked(show);
    Screen::setMousePointer(Screen::vbDefault);
}

void quickBackup(const Context&) { ShellHooks::QuickBackUp(false); }

void restore(const Context& c) {
    Screen::setMousePointer(Screen::vbHourglass);
    showModalWindow(c, "frmRestore", false);
    // The status bar shows what the company database holds now, restored or not.
    QString period;
    for (Recordset rs = gConn.openRecordset(
             QStringLiteral("select ParamName, ParamValue from ParamList where ParamType = ?"), {6});
         !rs.eof(); rs.moveNext()) {
        const QString raw = rs.text(QStringLiteral("ParamValue"));
        const std::optional<QDate> d = parseDate(raw);
        const QString shown = d ? formatDate(*d) : raw;
        if (rs.text(QStringLiteral("ParamName")).toLower() == QLatin1String("periodfrom"))
            period = QStringLiteral("Period: ") + shown + QLatin1Char(' ') + period;
        else
            period = period + QLatin1Char('-') + shown;
    }
    ShellHooks::setStatusPanel(3, period);
    Recordset company = gConn.openRecordset(QStringLiteral("select CompName from company"));
    if (company.eof()) throw ShellFailure(QStringLiteral("The company table holds no row."));
    ShellHooks::setStatusPanel(1, kProductName + QStringLiteral(" - ") + company.text(QStringLiteral("CompName")));
    Screen::setMousePointer(Screen::vbDefault);
}

QStringList calculatorPrograms() {
    return {QStringLiteral("gnome-calculator"), QStringLiteral("kcalc"),    QStringLiteral("galculator"),
            QStringLiteral("mate-calc"),        QStringLiteral("qalculate-gtk"), QStringLiteral("xcalc")};
}

namespace {
QString calculatorPath() {
    for (const QString& name : calculatorPrograms()) {
        const QString path = QStandardPaths::findExecutable(name);
        if (!path.isEmpty()) return path;
    }
    return QString();
}
}  // namespace

bool calculatorAvailable() { return !calculatorPath().isEmpty(); }

void calculator(const Context&) {
    Screen::setMousePointer(Screen::vbHourglass);
    const QString program = calculatorPath();
    if (program.isEmpty() || !starter()(program, {}))
        throw ShellFailure(QStringLiteral("The calculator program cannot be started."));
    Screen::setMousePointer(Screen::vbDefault);
}

void tileHorizontally(const Context& c) {
    Screen::setMousePointer(Screen::vbHourglass);
    tile(c.main->mdiArea(), true);
    c.main->setArrangementCheck(QStringLiteral("mnuTileHorizontally"));
    Screen::setMousePointer(Screen::vbDefault);
}

void tileVertically(const Context& c) {
    Screen::setMousePointer(Screen::vbHourglass);
    tile(c.main->mdiArea(), false);
    c.main->setArrangementCheck(QStringLiteral("mnuTileVertically"));
    Screen::setMousePointer(Screen::vbDefault);
}

void cascade(const Context& c) {
    Screen::setMousePointer(Screen::vbHourglass);
    sbCascadeMdiWindows(c.main->mdiArea());
    c.main->setArrangementCheck(QString());
    Screen::setMousePointer(Screen::vbDefault);
}

void arrangeIcons(const Context& c) {
    Screen::setMousePointer(Screen::vbHourglass);
    QMdiArea* area = c.main->mdiArea();
    const int bottom = area->viewport()->height();
    int x = 0;
    for (QMdiSubWindow* w : area->subWindowList(QMdiArea::CreationOrder)) {
        if (!w->isVisible() || !w->isMinimized()) continue;
        w->move(x, bottom - w->height());
        x += w->width();
    }
    c.main->setArrangementCheck(QString());
    Screen::setMousePointer(Screen::vbDefault);
}

QString helpFile() {
    const QString beside = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("Help/") + kProductName + QStringLiteral(".html"));
    if (QFileInfo::exists(beside)) return beside;
    const QString dir = QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)).filePath(QStringLiteral("Help"));
    const QString path = QDir(dir).filePath(kProductName + QStringLiteral(".html"));
    QDir().mkpath(dir);
    QFile f(path);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write(builtInHelpPage().toUtf8());
    return path;
}

// A page that cannot be shown (not written, or no program on this computer to
// show it) is said, with the place of the page.
void helpContents(const Context& c) {
    Screen::setMousePointer(Screen::vbHourglass);
    QString path;
    bool shown = false;
    try {
        path = helpFile();
        shown = QFileInfo::exists(path) && opener()(QUrl::fromLocalFile(path));
    } catch (...) {
    }
    Screen::setMousePointer(Screen::vbDefault);
    if (!shown)
        MsgBox::show(QStringLiteral("The help cannot be shown: no web browser could be started on this computer.\n"
                                    "The help page is %1").arg(QDir::toNativeSeparators(path)),
                     MsgBox::Information, kProductName, c.main);
}

}  // namespace MainCommands
