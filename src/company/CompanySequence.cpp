#include "company/CompanySequence.h"

#include "company/CompanyOpen.h"
#include "company/CompanyTemplate.h"
#include "core/db/ErrorText.h"
#include "company/MainWindowLink.h"
#include "company/NewCompany.h"
#include "company/frmOpenCompany.h"
#include "core/db/Connection.h"
#include "core/stock/BatchLists.h"
#include "core/state/ProgramState.h"
#include "core/ui/clsDays.h"
#include "platform/Forms.h"
#include "platform/MsgBox.h"
#include "platform/Screen.h"
#include "platform/ProductName.h"

#include <exception>
#include <memory>

namespace {

void reportError(const std::exception& e) {
    MsgBox::show(errorText(e), MsgBox::OkOnly | MsgBox::Information, kProductName);
}

// After a failed open or reload: nothing is open and nothing is unlocked.
void leaveNoCompany() {
    closeCompany();
    MainWindowLink::lockMenus();
    MainWindowLink::showNoCompany();
    Screen::setMousePointer(Screen::vbArrow);
}

// What a run cut off while creating a company left behind is cleared before a
// company opens (never a database the program did not make). Best effort: the
// open itself reports a server it cannot reach.
void clearUnfinishedCopies() {
    try {
        Connection server;
        openCompanyTemplate(server);
        NewCompany::removeUnfinished(server);
    } catch (const std::exception&) {
    }
}

}  // namespace

bool finishCompanyOpen(PeriodForm form) {
    if (!getSet()) {
        leaveNoCompany();
        return false;
    }
    if (form == PeriodForm::StartUp) {
        MainWindowLink::setStatusPanel(3, periodTextFromParamList(gConn));
        QString name = gCompName;
        try {
            const QVariant stored = gConn.scalar(QStringLiteral("SELECT CompName FROM company LIMIT 1"));
            if (!stored.isNull()) name = stored.toString();
        } catch (const DbException&) {
            // The name loaded with the settings stands.
        }
        MainWindowLink::setStatusPanel(1, companyText(name));
    } else {
        MainWindowLink::setStatusPanel(1, companyText(gCompName));
        MainWindowLink::setStatusPanel(3, periodTextOpenCompany());
    }
    return true;
}

void AutoOpenCompany(const QString& databaseName) {
    try {
        Screen::setMousePointer(Screen::vbHourglass);
        if (!MainWindowLink::closeChildWindows()) {
            Screen::setMousePointer(Screen::vbDefault);
            return;
        }
        clearUnfinishedCopies();
        if (!fnOpenCompany(databaseName)) {
            leaveNoCompany();
            return;
        }
        clsDays().sbClose();
        if (!finishCompanyOpen(PeriodForm::StartUp)) return;
        Screen::setMousePointer(Screen::vbDefault);
        sbLoadNameCaches();
        MainWindowLink::showLogin();
    } catch (const std::exception& e) {
        reportError(e);
        Screen::setMousePointer(Screen::vbDefault);
    }
}

void ShowOpenCompany(const QString&) {
    try {
        MainWindowLink::setMainPointer(Screen::vbHourglass);
        QString chosen;
        {
            auto window = std::make_unique<frmOpenCompany>();
            Forms::showModal(window.get());
            MainWindowLink::setMainPointer(Screen::vbDefault);
            chosen = window->strSelectedComp.trimmed();
        }
        if (chosen.isEmpty()) return;

        if (!MainWindowLink::closeChildWindows()) return;
        MainWindowLink::lockMenus();
        if (!fnOpenCompany(chosen)) {
            leaveNoCompany();
            return;
        }
        if (!finishCompanyOpen(PeriodForm::OpenCompany)) return;
        sbLoadNameCaches();
        MainWindowLink::setMainPointer(Screen::vbDefault);
        MainWindowLink::showLogin();
    } catch (const std::exception& e) {
        reportError(e);
        MainWindowLink::setMainPointer(Screen::vbDefault);
        Screen::setMousePointer(Screen::vbDefault);
    }
}
