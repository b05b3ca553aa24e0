#include "core/hooks/MainWindowParts.h"

#include "core/hooks/RightsHook.h"
#include "core/hooks/ShellHooks.h"
#include "core/hooks/WindowRegistry.h"
#include "core/state/ProgramState.h"
#include "core/ui/UnsavedEntries.h"
#include "core/ui/WindowSetup.h"
#include "platform/Forms.h"
#include "platform/ProductName.h"

#include <QAction>
#include <QApplication>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QSet>
#include <QToolBar>
#include <QVariant>

#include <exception>

namespace {

const QString kOpenCompany = QStringLiteral("a1000");
const QString kExit = QStringLiteral("a3000");
const QString kSeparatorKey = QStringLiteral("a3001");
const QString kInformation = QStringLiteral("a3002");
constexpr int kAlwaysAllowed = 500;

QString buttonKey(int menuId) { return QStringLiteral("a") + QString::number(menuId); }

// The toolbar button of a menu item, hidden or shown; its enabled state too when asked.
void setButton(QWidget* main, int menuId, bool visible, const bool* enabled = nullptr) {
    if (QAction* b = MainWindowParts::toolbarButton(main, buttonKey(menuId))) {
        b->setVisible(visible);
        if (enabled) b->setEnabled(*enabled);
    }
}

QList<QAction*> toolbarButtons(QWidget* main) {
    QToolBar* bar = MainWindowParts::toolbar(main);
    return bar ? bar->actions() : QList<QAction*>();
}

QMdiArea* mdiArea(QWidget* main) {
    auto* window = qobject_cast<QMainWindow*>(main);
    if (auto* area = window ? qobject_cast<QMdiArea*>(window->centralWidget()) : nullptr) return area;
    return main ? main->findChild<QMdiArea*>() : nullptr;
}

// The menu id a toolbar key stands for ("a183": 183); -1 for none.
int keyMenuId(const QString& key) {
    bool ok = false;
    const int id = key.startsWith(QLatin1Char('a')) ? key.mid(1).toInt(&ok) : -1;
    return ok ? id : -1;
}

}  // namespace

QWidget* MainWindowParts::mainWindow() { return WindowRegistry::mainWindow(); }

QString MainWindowParts::caption() {
    const QWidget* main = mainWindow();
    return main && !main->windowTitle().isEmpty() ? main->windowTitle() : kProductName;
}

int MainWindowParts::menuIdOf(const QObject* action) {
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
    const QList<QAction*> buttons = toolbarButtons(main);
    for (QAction* b : buttons)
        if (b->objectName() == key) return b;
    return nullptr;
}

QList<QAction*> MainWindowParts::menuItems(QWidget* main) {
    QList<QAction*> items;
    if (!main) return items;
    const QList<QAction*> list = toolbarButtons(main);
    const QSet<QAction*> buttons(list.cbegin(), list.cend());
    QSet<QAction*> seen;
    const QList<QAction*> all = main->findChildren<QAction*>();
    for (QAction* a : all) {
        if (buttons.contains(a) || seen.contains(a) || menuIdOf(a) < 0) continue;
        seen.insert(a);
        items.append(a);
    }
    return items;
}

// ---- rights ----------------------------------------------------------------------------------

void MainWindowParts::lockDown(QWidget* main) {
    // The login values stay until the next login replaces them: with every item
    // locked and every child window closed, nothing acts under them.
    gLockedMenus.clear();
    if (!main) return;

    if (QAction* window = menuItem(main, QStringLiteral("mnuWindow"))) window->setVisible(false);
    const QList<QAction*> items = menuItems(main);
    for (QAction* item : items) {
        const int id = menuIdOf(item);
        if (id == kAlwaysAllowed) continue;
        item->setVisible(false);
        item->setEnabled(false);
        gLockedMenus.append(item);
        setButton(main, id, false);
    }
    const QList<QAction*> buttons = toolbarButtons(main);
    for (QAction* b : buttons) b->setVisible(b->objectName() == kOpenCompany || b->objectName() == kExit);
    closeChildWindows(main);
}

void MainWindowParts::grant(QWidget* main, const QList<int>& menuIds, GrantBy by) {
    if (!main) return;
    const QSet<int> granted(menuIds.cbegin(), menuIds.cend());
    const bool on = true;
    for (const QPointer<QAction>& item : std::as_const(gLockedMenus)) {
        if (!item) continue;
        const int id = menuIdOf(item);
        if (!granted.contains(id)) continue;
        item->setVisible(true);
        item->setEnabled(true);
        setButton(main, id, true, &on);
    }
    if (by == GrantBy::Employee) return;

    const bool off = false;
    for (const QPointer<QAction>& item : std::as_const(gLockedMenus)) {
        if (!item || item->isEnabled()) continue;
        item->setVisible(false);
        setButton(main, menuIdOf(item), false, &off);
    }
    // Showing an action enables it again unless it was disabled itself: show
    // first, then hide what stays disabled.
    const QList<QAction*> buttons = toolbarButtons(main);
    for (QAction* b : buttons) b->setVisible(b->objectName() != kSeparatorKey && b->objectName() != kInformation);
    for (QAction* b : buttons)
        if (!b->isEnabled()) b->setVisible(false);
}

void MainWindowParts::relock(QWidget* main) {
    for (const QPointer<QAction>& item : std::as_const(gLockedMenus)) {
        if (!item) continue;
        item->setVisible(false);
        item->setEnabled(false);
        setButton(main, menuIdOf(item), false);
    }
}

void MainWindowParts::applyOptions(QWidget* main, const QList<Option>& options) {
    if (!main) return;
    for (const Option& o : options) {
        QList<QAction*> targets = main->findChildren<QAction*>(o.name);
        int keyId = -1;
        if (QAction* button = toolbarButton(main, o.name)) {
            targets.removeAll(button);
            keyId = keyMenuId(o.name);
            const bool on = o.used && RightsHook::holdsMenu(keyId);
            if (o.properties & Option::Enabled) button->setEnabled(on);
            if (o.properties & Option::Visible) button->setVisible(on);
        }
        for (QAction* item : std::as_const(targets)) {
            const bool on = o.used && RightsHook::holdsMenu(menuIdOf(item));
            if (o.properties & Option::Enabled) item->setEnabled(on);
            if (o.properties & Option::Visible) item->setVisible(on);
        }
    }
}

// ---- child windows -----------------------------------------------------------------------------

void MainWindowParts::closeChildWindows(QWidget* main) {
    QMdiArea* area = mdiArea(main);
    if (!area) return;
    try {
        for (;;) {
            // The active child window; while the main window itself is not active,
            // the topmost visible one stands for it. Hidden windows are never active.
            QMdiSubWindow* active = area->activeSubWindow();
            if (active && !active->isVisible()) active = nullptr;
            if (!active) {
                const QList<QMdiSubWindow*> stack = area->subWindowList(QMdiArea::StackingOrder);
                for (auto it = stack.crbegin(); it != stack.crend() && !active; ++it)
                    if ((*it)->isVisible()) active = *it;
            }
            if (!active) return;
            QPointer<QMdiSubWindow> guard(active);
            active->close();
            if (guard && guard->isVisible()) return;  // it refused to close
        }
    } catch (...) {
    }
}

QList<QWidget*> MainWindowParts::openWindows(QWidget* main) {
    QList<QWidget*> forms;
    if (QMdiArea* area = mdiArea(main)) {
        const QList<QMdiSubWindow*> subs = area->subWindowList(QMdiArea::CreationOrder);
        for (auto it = subs.crbegin(); it != subs.crend(); ++it) forms.append((*it)->widget() ? (*it)->widget() : *it);
    }
    const QList<QWidget*> tops = QApplication::topLevelWidgets();
    for (auto it = tops.crbegin(); it != tops.crend(); ++it) {
        QWidget* w = *it;
        const Qt::WindowType type = w->windowType();
        if (w == main || !w->isVisible() || (type != Qt::Window && type != Qt::Dialog)) continue;
        forms.append(w);
    }
    return forms;
}

bool MainWindowParts::closeAllWindows(QWidget* main, QWidget* except, Refusal refusal) {
    QList<QPointer<QWidget>> forms;
    QList<QWidget*> closing;
    for (QWidget* w : openWindows(main)) {
        if (w == except) continue;
        forms.append(w);
        closing.append(w);
    }
    if (!UnsavedEntries::mayLeaveAll(closing)) return false;
    const UnsavedEntries::Released asked;
    bool allClosed = true;
    for (const QPointer<QWidget>& form : std::as_const(forms)) {
        if (!form) continue;
        bool closed = false;
        try {
            closed = Forms::unload(form);
        } catch (const std::exception&) {
        }
        if (closed) continue;
        allClosed = false;
        if (refusal == Refusal::StopAtRefusal) return false;
    }
    return allClosed;
}

void MainWindowParts::showChildWindow(QWidget* window) {
    if (!window) return;
    QMdiArea* area = mdiArea(mainWindow());
    if (area && !qobject_cast<QMdiSubWindow*>(window->parentWidget())) sbAddMdiChild(area, window);
    Forms::show(window);
    sbFitGridColumns(window);
    sbKeepInMdiArea(window);
    Forms::bringToFront(window);
}

QWidget* MainWindowParts::showChildWindow(const QString& name) {
    QWidget* w = WindowRegistry::window(name);
    showChildWindow(w);
    return w;
}

QWidget* MainWindowParts::showChildWindow(const QString& name, int menuId) {
    QWidget* w = WindowRegistry::window(name);
    RightsHook::actUnder(w, menuId);
    showChildWindow(w);
    return w;
}

// ---- status bar --------------------------------------------------------------------------------

namespace {
// The mode text last written over panel 3, and the text (the period) it covers.
struct ModeOverPeriod {
    QString mode;
    QString covered;
};
ModeOverPeriod& modeOverPeriod() {
    static ModeOverPeriod m;
    return m;
}
}  // namespace

void MainWindowParts::setModePanel(const QString& text) {
    ModeOverPeriod& m = modeOverPeriod();
    const QString shown = ShellHooks::statusPanel(3);
    const bool modeShown = !m.mode.isEmpty() && shown == m.mode;
    if (!modeShown) m.covered = shown;
    if (text.isEmpty()) {
        // The window's mode goes: the panel shows again what it covered.
        if (modeShown) ShellHooks::setStatusPanel(3, m.covered);
        m.mode.clear();
        return;
    }
    m.mode = text;
    ShellHooks::setStatusPanel(3, text);
}

QString MainWindowParts::modePanel() { return ShellHooks::statusPanel(3); }
