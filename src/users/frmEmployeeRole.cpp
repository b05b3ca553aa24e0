#include "users/frmEmployeeRole.h"
#include "core/db/ErrorText.h"

#include "core/db/Connection.h"
#include "core/state/ProgramState.h"
#include "core/hooks/RightsHook.h"
#include "core/ui/WindowSetup.h"
#include "core/hooks/MainWindowParts.h"
#include "platform/BCombo.h"
#include "platform/KeyCodes.h"
#include "platform/MsgBox.h"
#include "platform/Screen.h"
#include "users/EmployeeRights.h"
#include "users/MenuCatalogue.h"
#include "users/MenuRightsTree.h"
#include "users/RoleStore.h"
#include "users/UsersState.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <exception>

frmEmployeeRole::frmEmployeeRole(QWidget* parent)
    : UsersForm(QStringLiteral("frmEmployeeRole"), QStringLiteral("EmployeeRole"), parent) {
    setProperty("MDIChild", true);
    fraEmployee = new QGroupBox(this);
    fraEmployee->setObjectName(QStringLiteral("fraEmployee"));
    auto* lblEmployeeName = new QLabel(QStringLiteral("Employee Name"), fraEmployee);
    lblEmployeeName->setObjectName(QStringLiteral("lblEmployeeName"));
    BCEmpName = new BCombo(fraEmployee);
    BCEmpName->setObjectName(QStringLiteral("BCEmpName"));
    BCEmpName->setToolTip(QStringLiteral("select Employee Name"));
    auto* top = new QHBoxLayout(fraEmployee);
    top->addWidget(lblEmployeeName);
    top->addWidget(BCEmpName, 1);
    tv = new MenuRightsTree(this);
    tv->setToolTip(QStringLiteral("Check menu item which have privileges in this role"));
    CmdApply = makeButton(QStringLiteral("CmdApply"), QStringLiteral("&Apply"), QStringLiteral("Click to apply changes (Alt+A)"));
    CmdClear = makeButton(QStringLiteral("CmdClear"), QStringLiteral("&Clear"), QStringLiteral("Click to clear form (Alt+C)"));
    cmdclose = makeButton(QStringLiteral("cmdclose"), QStringLiteral("C&lose"), QStringLiteral("Click to close form (Alt+L)"));
    cmdBack = makeButton(QStringLiteral("cmdBack"), QStringLiteral("&Back"), QStringLiteral("Click go back to User creaton form (Alt+B)"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(fraEmployee);
    layout->addWidget(tv, 1);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {cmdBack, CmdApply, CmdClear, cmdclose}) buttons->addWidget(b);
    layout->addLayout(buttons);
    QWidget* order[] = {tv, CmdApply, CmdClear, cmdclose, BCEmpName, cmdBack};
    for (size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);

    connect(BCEmpName, &BCombo::Click, this, [this] {
        if (!quiet_ && BCEmpName->ListIndex() >= 0) guarded([this] { pickEmployee(); });
    });
    connect(BCEmpName, &BCombo::Change, this, [this] {
        if (quiet_) return;
        tv->resetRights();
        CmdApply->setEnabled(true);
    });
    connect(BCEmpName, &BCombo::KeyDown, this, [](int& code, int&) {
        if (code != KeyCodes::vbKeyReturn) return;
        code = 0;
        sbSendTab();
    });
    connect(BCEmpName, &BCombo::Validate, this, [this](bool&) {
        // An entry chosen stays chosen (of two of one name, the one picked).
        if (BCEmpName->ListIndex() >= 0) return;
        const QString typed = BCEmpName->Text().trimmed();
        const int found = typed.isEmpty() ? -1 : BCEmpName->ListTextIndex(typed);
        if (found != BCEmpName->ListIndex()) BCEmpName->setListIndex(found);
    });
    connect(CmdApply, &QPushButton::clicked, this, &frmEmployeeRole::CmdApply_Click);
    connect(CmdClear, &QPushButton::clicked, this, &frmEmployeeRole::CmdClear_Click);
    connect(cmdclose, &QPushButton::clicked, this, &QWidget::close);
    connect(cmdBack, &QPushButton::clicked, this, &frmEmployeeRole::cmdBack_Click);
    installKeyPreview();
}

void frmEmployeeRole::load() { sbCentreForm(this); }

void frmEmployeeRole::rebuildTree() {
    try {
        const MenuCatalogue::Result catalogue = MenuCatalogue::load(gConn);
        tv->sbBuildMenuTree(catalogue.nodes);
        // Told once: a message at every activation would come back each time it closes.
        if (!catalogue.failures.isEmpty() && !failuresShown_) {
            failuresShown_ = true;
            inform(catalogue.failures.join(QLatin1Char('\n')));
        }
        tv->prepare();
    } catch (const std::exception& e) {
        // Told once, like the catalogue's failures: activation comes back often.
        if (!failuresShown_) {
            failuresShown_ = true;
            inform(errorText(e));
        }
    }
}

QString frmEmployeeRole::selectedCode() const {
    const int i = BCEmpName->ListIndex();
    return i >= 0 ? BCEmpName->ItemText(i).trimmed() : QString();
}

void frmEmployeeRole::fillEmployees() {
    quiet_ = true;
    BCEmpName->Clear();
    try {
        for (const auto& [id, name] : EmployeeRights::employees(gConn)) {
            BCEmpName->AddItem(name);
            BCEmpName->setItemText(BCEmpName->NewIndex(), id);
        }
    } catch (const std::exception&) {
    }
    quiet_ = false;
}

// Every activation starts afresh: the list and the tree are built again (ticks
// not applied are lost) and the employee handed over in gCurEmpId is selected
// with its stored rights. No question is asked here: an employee without a
// login is only offered one when the user picks it.
void frmEmployeeRole::activated() {
    Screen::setMousePointer(Screen::vbHourglass);
    fillEmployees();
    rebuildTree();
    const int index = gCurEmpId.isEmpty() ? -1 : BCEmpName->ItemTextIndex(gCurEmpId.trimmed());
    if (index >= 0) {
        quiet_ = true;
        BCEmpName->setListIndex(index);
        quiet_ = false;
        guarded([this] {
            const QString code = selectedCode();
            if (!RoleStore::HasUserAccount(gConn, code)) return;
            CmdApply->setEnabled(true);
            sbLoadEmpRights(code);
        });
    }
    Screen::setMousePointer(Screen::vbArrow);
}

void frmEmployeeRole::deactivated() { MainWindowParts::setModePanel(QString()); }

void frmEmployeeRole::unloading() { MainWindowParts::setModePanel(QString()); }

void frmEmployeeRole::pickEmployee() {
    const QString code = selectedCode();
    if (RoleStore::HasUserAccount(gConn, code)) {
        CmdApply->setEnabled(true);
        sbLoadEmpRights(code);
        return;
    }
    const int answer = MsgBox::show(QStringLiteral("User Does Not Exists for this Employee..Create One Now"),
                                    MsgBox::YesNo | MsgBox::Information, windowTitle(), this);
    if (answer != MsgBox::Yes) return;
    gCurEmpId = code;
    const int menu = RightsHook::menuIdOfWindow(this);
    close();
    MainWindowParts::showChildWindow(QStringLiteral("frmUsers"), menu);
}

void frmEmployeeRole::sbLoadEmpRights(const QString& empId) {
    // An employee without stored rights leaves the ticks as they stand: a pick
    // of the entry already chosen keeps what the user ticked for it.
    const QList<MenuRight> rights = EmployeeRights::rights(gConn, empId);
    if (!rights.isEmpty()) tv->loadRights(rights);
}

void frmEmployeeRole::deselect() {
    quiet_ = true;
    BCEmpName->setListIndex(-1);
    quiet_ = false;
}

void frmEmployeeRole::CmdApply_Click() {
    const QString code = selectedCode();
    if (code.isEmpty()) return;
    if (!allowed(QLatin1Char('S'))) return;
    if (!EmployeeRights::apply(gConn, code, tv->collectRights(false)).show(this, windowTitle())) return;
    deselect();
    inform(QStringLiteral("Changes Applied"));
    CmdApply->setEnabled(false);
    tv->sbUntickAllMenus();
}

void frmEmployeeRole::CmdClear_Click() {
    if (!allowed(QLatin1Char('C'))) return;
    deselect();
    BCEmpName->setFocus(Qt::OtherFocusReason);
    tv->sbUntickAllMenus();
}

void frmEmployeeRole::cmdBack_Click() {
    const QString code = selectedCode();
    if (!code.isEmpty()) gCurEmpId = code;
    const int menu = RightsHook::menuIdOfWindow(this);
    close();
    MainWindowParts::showChildWindow(QStringLiteral("frmUsers"), menu);
}
