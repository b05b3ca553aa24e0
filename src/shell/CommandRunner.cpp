#include "shell/CommandRunner.h"
#include "core/db/ErrorText.h"

#include "core/db/DbError.h"
#include "core/state/ProgramState.h"
#include "core/hooks/MainWindowParts.h"
#include "core/hooks/RightsHook.h"
#include "core/hooks/ShellHooks.h"
#include "core/hooks/WindowRegistry.h"
#include "core/ui/WindowSetup.h"
#include "platform/Forms.h"
#include "platform/MsgBox.h"
#include "platform/Screen.h"
#include "shell/FormAccess.h"
#include "shell/MenuCommands.h"
#include "shell/ShellFailure.h"
#include "shell/ShellRights.h"
#include "shell/mdiOrbane.h"
#include "platform/ProductName.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QWidget>

#include <exception>

using namespace ShellCommand;

namespace {

QWidget* button(QWidget* window, const Button& b) {
    if (!b.name || !*b.name) return nullptr;
    return FormAccess::control(window, QString::fromLatin1(b.name), b.index);
}

}  // namespace

void CommandRunner::run(const Command& command, QAction* item) {
    // Whatever the command did (a company opened or given up, a login ended), the
    // caption says afterwards who is logged in.
    struct CaptionAfter {
        mdiOrbane& main;
        bool keep;
        ~CaptionAfter() {
            if (!keep) main.showLoginCaption();
        }
    } captionAfter{main_, command.ownCaption};
    Context ctx;
    ctx.main = &main_;
    ctx.item = item;
    if (!MenuCommands::available(command)) return;  // its item is disabled; a stray call does nothing
    if (command.gated && !gate(command, item)) return;
    try {
        if (command.run) {
            command.run(ctx);
            return;
        }
        openWindow(command, ctx);
    } catch (const std::exception& e) {
        fail(command, errorText(e));
    }
}

// A command that needs a right runs only on an open company, for a user who
// holds the right to the item's menu id; the refusal says which is missing.
bool CommandRunner::gate(const Command&, QAction* item) {
    if (!ShellRights::companyOpen()) {
        MsgBox::show(QStringLiteral("Please open a company first."), MsgBox::Information, kProductName, &main_);
        return false;
    }
    if (!ShellRights::holdsMenu(MainWindowParts::menuIdOf(item))) {
        MsgBox::show(RightsHook::kNoRightMessage, MsgBox::Information, kProductName, &main_);
        return false;
    }
    return true;
}

void CommandRunner::fail(const Command& command, const QString& description) {
    if (command.endPointer != EndPointer::Untouched && !command.failKeepsPointer) Screen::setMousePointer(Screen::vbDefault);
    QString title;
    switch (command.title) {
    case Title::Product: title = kProductName; break;
    case Title::MainCaption: title = main_.windowTitle(); break;
    case Title::Versioned: title = fnAppTitle(); break;
    }
    MsgBox::show(description, MsgBox::Information, title, &main_);
}

QWidget* CommandRunner::obtain(const Command& command) {
    switch (command.instance) {
    case Instance::None:
        return nullptr;
    case Instance::Shared:
        return WindowRegistry::window(command.window);
    case Instance::Fresh:
        return ShellHooks::newWindowInstance(command.window);
    case Instance::Owned: {
        QPointer<QWidget>& slot = owned_[command.item];
        if (!slot) {
            slot = ShellHooks::newWindowInstance(command.window);
            // The mode members the command set before stay with its instance.
            if (slot) {
                const QVariantMap values = ownedValues_.value(command.item);
                for (auto it = values.cbegin(); it != values.cend(); ++it) slot->setProperty(it.key().toUtf8(), it.value());
            }
        }
        return slot;
    }
    }
    return nullptr;
}

void CommandRunner::apply(const Command& command, const Context& ctx, Stage stage) {
    for (const Preset& p : command.presets) {
        if (p.stage != stage) continue;
        if (p.loads && ctx.window) FormAccess::ensureLoaded(ctx.window);
        p.apply(ctx);
        if (command.instance == Instance::Owned && !p.property.isEmpty() && ctx.window)
            ownedValues_[command.item].insert(QString::fromLatin1(p.property), ctx.window->property(p.property.constData()));
    }
}

bool CommandRunner::show(const Command& command, QWidget* window) {
    switch (command.placement) {
    case Placement::MdiChild: {
        if (!qobject_cast<QMdiSubWindow*>(window->parentWidget())) sbAddMdiChild(main_.mdiArea(), window);
        FormAccess::ensureLoaded(window);
        Forms::show(window);
        sbFitGridColumns(window);
        // Wherever its loading put it, the window opens wholly inside the area.
        sbKeepInMdiArea(window);
        if (auto* frame = qobject_cast<QMdiSubWindow*>(window->parentWidget())) main_.mdiArea()->setActiveSubWindow(frame);
        return true;
    }
    case Placement::OwnWindow:
        if (!window->isWindow() || window->parentWidget() != &main_) window->setParent(&main_, Qt::Window);
        window->setAttribute(Qt::WA_DeleteOnClose);
        FormAccess::ensureLoaded(window);
        window->show();
        sbFitGridColumns(window);
        return true;
    case Placement::Modal:
    case Placement::ModalOwned:
        if (command.placement == Placement::ModalOwned && window->parentWidget() != &main_)
            window->setParent(&main_, window->windowFlags() | Qt::Window);
        window->setAttribute(Qt::WA_DeleteOnClose);
        FormAccess::ensureLoaded(window);
        Forms::showModal(window);
        return false;
    }
    return true;
}

void CommandRunner::rights(const Command& command, const Context& ctx) {
    const int id = MainWindowParts::menuIdOf(ctx.item);
    switch (command.rights) {
    case Rights::None:
        return;
    case Rights::FnPrev:
        ShellRights::subfnPrev(ctx.window, id);
        return;
    case Rights::BtnCtrl:
        ShellRights::subBtnCtrl(id, button(ctx.window, command.save), button(ctx.window, command.edit),
                                button(ctx.window, command.del), button(ctx.window, command.show),
                                button(ctx.window, command.print), button(ctx.window, command.clear));
        return;
    }
}

void CommandRunner::endPointer(const Command& command) {
    switch (command.endPointer) {
    case EndPointer::Default: Screen::setMousePointer(Screen::vbDefault); break;
    case EndPointer::Arrow: Screen::setMousePointer(Screen::vbArrow); break;
    case EndPointer::Untouched: break;
    }
}

void CommandRunner::openWindow(const Command& command, Context& ctx) {
    if (command.hourglass) Screen::setMousePointer(Screen::vbHourglass);
    apply(command, ctx, Stage::BeforeObtain);
    QWidget* window = obtain(command);
    if (!window) throw ShellFailure(QStringLiteral("The window %1 cannot be opened.").arg(command.window));
    ctx.window = window;
    // The window acts under the command's menu id, rights step or not: its
    // handlers check their button rights against it.
    RightsHook::actUnder(window, MainWindowParts::menuIdOf(ctx.item));
    QPointer<QWidget> guard(window);
    apply(command, ctx, Stage::BeforeShow);

    if (command.showOnly) {
        show(command, window);
        return;
    }
    if (command.pointerBeforeShow) Screen::setMousePointer(Screen::vbDefault);
    const bool rightsFirst = command.instance == Instance::Fresh && !command.showBeforeRights;
    if (rightsFirst) {
        FormAccess::ensureLoaded(window);
        rights(command, ctx);
    }
    if (!show(command, window)) {
        // Shown modally: the command goes on once the window has closed.
        if (!command.pointerBeforeShow) endPointer(command);
        return;
    }
    if (!rightsFirst) rights(command, ctx);
    if (!guard) return;
    apply(command, ctx, Stage::AfterRights);
    if (command.repaint) window->repaint();
    apply(command, ctx, Stage::AfterRepaint);
    if (command.front) Forms::bringToFront(window);
    apply(command, ctx, Stage::AfterFront);
    if (!command.pointerBeforeShow) endPointer(command);
}
