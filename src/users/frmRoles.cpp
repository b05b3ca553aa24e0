#include "users/frmRoles.h"
#include "core/db/ErrorText.h"

#include "core/db/Connection.h"
#include "core/db/Transaction.h"
#include "core/state/ProgramState.h"
#include "core/hooks/RightsHook.h"
#include "core/ui/WindowSetup.h"
#include "core/hooks/MainWindowParts.h"
#include "platform/BCombo.h"
#include "platform/ControlEvents.h"
#include "platform/FlexGrid.h"
#include "platform/KeyCodes.h"
#include "platform/MsgBox.h"
#include "users/MenuCatalogue.h"
#include "users/MenuRightsTree.h"
#include "users/RoleStore.h"
#include "users/UserRights.h"
#include "users/UsersState.h"
#include "platform/ProductName.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <exception>

namespace {

const QString kRolesTitle = QStringLiteral("Roles");

}  // namespace

frmRoles::frmRoles(QWidget* parent) : UsersForm(QStringLiteral("frmRoles"), QStringLiteral("Roles"), parent) {
    setProperty("MDIChild", true);
    buildControls();
    installKeyPreview();
}

void frmRoles::buildControls() {
    fraRoles = new QGroupBox(this);
    fraRoles->setObjectName(QStringLiteral("fraRoles"));
    txtRole = new QLineEdit(fraRoles);
    txtRole->setObjectName(QStringLiteral("txtRole"));
    txtRole->setMaxLength(40);
    txtRole->setToolTip(QStringLiteral("Enter user role / search users with specified role"));
    lstUsers = new QListWidget(fraRoles);
    lstUsers->setObjectName(QStringLiteral("lstUsers"));
    lstUsers->setToolTip(QStringLiteral("Check users to whom want to apply roles"));
    tv = new MenuRightsTree(fraRoles);
    tv->setToolTip(QStringLiteral("Check menu item which have privileges in this role"));
    auto* entry = new QGridLayout(fraRoles);
    entry->addWidget(new QLabel(QStringLiteral("Role"), fraRoles), 0, 0);
    entry->addWidget(txtRole, 0, 1);
    entry->addWidget(new QLabel(QStringLiteral("Add Users"), fraRoles), 1, 0);
    entry->addWidget(new QLabel(QStringLiteral("Add Menus"), fraRoles), 1, 1);
    entry->addWidget(lstUsers, 2, 0);
    entry->addWidget(tv, 2, 1);

    SubPrivTool = new QFrame(this);
    SubPrivTool->setObjectName(QStringLiteral("SubPrivTool"));
    SubPrivTool->setFrameShape(QFrame::Box);
    SubPrivTool->setAutoFillBackground(true);
    chkSave = makeCheck(QStringLiteral("chkSave"), QStringLiteral("Save"), QString());
    chkEdit = makeCheck(QStringLiteral("chkEdit"), QStringLiteral("Edit"), QString());
    ChkDel = makeCheck(QStringLiteral("ChkDel"), QStringLiteral("Del"), QString());
    chkClear = makeCheck(QStringLiteral("chkClear"), QStringLiteral("Clear"), QString());
    chkPrint = makeCheck(QStringLiteral("chkPrint"), QStringLiteral("Print"), QString());
    chkShow = makeCheck(QStringLiteral("chkShow"), QStringLiteral("Show"), QString());
    cmdSetOK = makeButton(QStringLiteral("cmdSetOK"), QStringLiteral("OK"), QString());
    auto* panel = new QVBoxLayout(SubPrivTool);
    for (QWidget* w : std::initializer_list<QWidget*>{chkSave, chkEdit, ChkDel, chkClear, chkPrint, chkShow, cmdSetOK}) {
        w->setParent(SubPrivTool);
        panel->addWidget(w);
    }
    for (QCheckBox* c : {chkSave, chkEdit, ChkDel, chkClear, chkPrint, chkShow}) c->setChecked(true);
    SubPrivTool->adjustSize();
    SubPrivTool->hide();

    fraRoleInfo = new QGroupBox(QStringLiteral("Roles"), this);
    fraRoleInfo->setObjectName(QStringLiteral("fraRoleInfo"));
    Dgrid = new FlexGrid(fraRoleInfo);
    Dgrid->setObjectName(QStringLiteral("Dgrid"));
    Dgrid->setSelectionMode(FlexGrid::flexSelectionByRow);
    Dgrid->setFixedCols(0);
    (new QVBoxLayout(fraRoleInfo))->addWidget(Dgrid);
    fraRoleInfo->hide();

    CmdSave = makeButton(QStringLiteral("CmdSave"), QStringLiteral("&Save"), QStringLiteral("Click to save information (Alt+S)"));
    CmdClear = makeButton(QStringLiteral("CmdClear"), QStringLiteral("&Clear"), QStringLiteral("Click to clear data (Alt+C)"));
    cmdNew = makeButton(QStringLiteral("cmdNew"), QStringLiteral("&New"), QStringLiteral("Click to create new role (Alt+N)"));
    cmdclose = makeButton(QStringLiteral("cmdclose"), QStringLiteral("C&lose"), QStringLiteral("Click to close form (Alt+L)"));
    cmdSearch = makeButton(QStringLiteral("cmdSearch"), QStringLiteral("Searc&h"), QStringLiteral("Click to search a role (Alt+H)"));
    cmdBack = makeButton(QStringLiteral("cmdBack"), QStringLiteral("&Back"), QStringLiteral("Click go back to User creaton form."));
    BCRolesInformation = new BCombo(this);
    BCRolesInformation->setObjectName(QStringLiteral("BCRolesInformation"));
    BCRolesInformation->hide();
    BCEmployees = new BCombo(this);
    BCEmployees->setObjectName(QStringLiteral("BCEmployees"));
    BCEmployees->hide();

    auto* layout = new QGridLayout(this);
    layout->addWidget(fraRoles, 0, 0);
    layout->addWidget(fraRoleInfo, 0, 0);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {cmdBack, cmdNew, CmdSave, CmdClear, cmdSearch, cmdclose}) buttons->addWidget(b);
    layout->addLayout(buttons, 1, 0);

    dropApostrophe(txtRole);
    enterMovesOn(txtRole);
    connect(txtRole, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (!text.trimmed().isEmpty()) return;
        sbClearRole();
        tv->resetRights();
        setMode(QStringLiteral("MODE : NEW"));
        newRole_ = true;
        cmdNew->setEnabled(false);
    });
    connect(ControlEvents::of(txtRole), &ControlEvents::Validate, this, [this](bool&) { txtRole_Validate(); });
    connect(lstUsers, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) { memberCheck(item); });
    connect(tv, &MenuRightsTree::NodeCheck, this, [this] { CmdSave->setEnabled(true); });
    connect(tv, &MenuRightsTree::MouseDown, this, [this](int button, const QPoint& pos) {
        CmdSave->setEnabled(true);
        if (button == 2)
            openLetterPanel(pos);
        else
            SubPrivTool->hide();
    });
    connect(cmdSetOK, &QPushButton::clicked, this, &frmRoles::cmdSetOK_Click);
    connect(Dgrid, &FlexGrid::DblClick, this, [this] { pickRole(); });
    connect(Dgrid, &FlexGrid::KeyDown, this, [this](int& code, int&) {
        if (code != KeyCodes::vbKeyReturn) return;
        code = 0;
        pickRole();
    });
    connect(CmdSave, &QPushButton::clicked, this, &frmRoles::CmdSave_Click);
    connect(CmdClear, &QPushButton::clicked, this, &frmRoles::CmdClear_Click);
    connect(cmdNew, &QPushButton::clicked, this, &frmRoles::cmdNew_Click);
    connect(cmdclose, &QPushButton::clicked, this, &QWidget::close);
    connect(cmdSearch, &QPushButton::clicked, this, &frmRoles::cmdSearch_Click);
    connect(cmdBack, &QPushButton::clicked, this, &frmRoles::cmdBack_Click);
}

void frmRoles::setMode(const QString& text) { MainWindowParts::setModePanel(text); }

QString frmRoles::nextRoleId() {
    try {
        return QStringLiteral("R") + RoleStore::GiveNextRoleNo(gConn);
    } catch (const DbException& e) {
        MsgBox::show(errorText(e), MsgBox::Information, fnAppTitle(), this);
        return QStringLiteral("R");
    }
}

void frmRoles::fillRoleLookup() {
    BCEmployees->Clear();
    for (const auto& [id, name] : RoleStore::roles(gConn)) {
        BCEmployees->AddItem(name);
        BCEmployees->setItemText(BCEmployees->NewIndex(), id);
    }
}

int frmRoles::roleEntry(const QString& name) const {
    // An exact match of the whole name.
    for (int i = 0; i < BCEmployees->ListCount(); ++i)
        if (BCEmployees->List(i) == name) return i;
    return -1;
}

void frmRoles::load() {
    try {
        sbCentreForm(this);
        fillRoleLookup();
        roleId_ = nextRoleId();
        setMode(QStringLiteral("MODE : NEW"));
        newRole_ = true;
        cmdNew->setEnabled(false);
    } catch (const std::exception& e) {
        MsgBox::show(errorText(e), MsgBox::Information, objectName(), this);
        return;
    }
    try {
        sbFillRoleMembers();
    } catch (const std::exception&) {
    }
    try {
        const MenuCatalogue::Result catalogue = MenuCatalogue::load(gConn);
        tv->sbBuildMenuTree(catalogue.nodes);
        if (!catalogue.failures.isEmpty())
            MsgBox::show(catalogue.failures.join(QLatin1Char('\n')), MsgBox::Information, fnAppTitle(), this);
        tv->prepare();
    } catch (const DbException& e) {
        MsgBox::show(errorText(e), MsgBox::Information, fnAppTitle(), this);
    }
}

void frmRoles::unloading() {
    closing_ = true;
    setMode(QString());
}

void frmRoles::sbFillRoleMembers() {
    const auto candidates = RoleStore::memberCandidates(gConn);
    BCRolesInformation->Clear();
    const QSignalBlocker block(lstUsers);
    lstUsers->clear();
    for (const auto& [id, name] : candidates) {
        auto* item = new QListWidgetItem(name, lstUsers);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
        item->setData(Qt::UserRole, id.trimmed());
        BCRolesInformation->AddItem(name);
        BCRolesInformation->setItemText(BCRolesInformation->NewIndex(), id);
    }
}

QListWidgetItem* frmRoles::memberEntry(const QString& empId) const {
    for (int i = 0; i < lstUsers->count(); ++i)
        if (lstUsers->item(i)->data(Qt::UserRole).toString().compare(empId.trimmed(), Qt::CaseInsensitive) == 0)
            return lstUsers->item(i);
    return nullptr;
}

void frmRoles::untickMembers() {
    for (int i = 0; i < lstUsers->count(); ++i)
        if (lstUsers->item(i)->checkState() == Qt::Checked) lstUsers->item(i)->setCheckState(Qt::Unchecked);
}

void frmRoles::memberCheck(QListWidgetItem* entry) {
    if (closing_) return;
    CmdSave->setEnabled(true);
    if (entry->checkState() != Qt::Checked) return;
    const QString emp = entry->data(Qt::UserRole).toString();
    if (!RoleStore::HasUserAccount(gConn, emp)) {
        const int answer = MsgBox::show(
            QStringLiteral("There is no User For This Employee..Would you Like to Create One Now.."),
            MsgBox::YesNo | MsgBox::Information, fnAppTitle(), this);
        entry->setCheckState(Qt::Unchecked);
        if (answer == MsgBox::Yes) {
            gCurEmpId = emp;
            closing_ = true;
            const int menu = RightsHook::menuIdOfWindow(this);
            close();
            MainWindowParts::showChildWindow(QStringLiteral("frmUsers"), menu);
        }
        return;
    }
    if (RoleStore::IsInOtherRole(gConn, roleId_, emp)) {
        MsgBox::show(QStringLiteral("This user has already  been assigned a role"), MsgBox::Information, kRolesTitle, this);
        entry->setCheckState(Qt::Unchecked);
    }
}

void frmRoles::sbClearRole() {
    try {
        txtRole->clear();
        untickMembers();
        roleId_ = nextRoleId();
        CmdSave->setEnabled(true);
        focusIfPossible(txtRole);
    } catch (const std::exception&) {
    }
}

void frmRoles::txtRole_Validate() {
    try {
        const QString name = txtRole->text().trimmed();
        if (name.isEmpty()) return;
        const int found = roleEntry(name);
        if (found < 0) {
            newRole_ = true;
            untickMembers();
            tv->resetRights();
            roleId_ = nextRoleId();
            setMode(QStringLiteral("MODE : NEW"));
        } else {
            roleId_ = BCEmployees->ItemText(found).trimmed();
            setMode(QStringLiteral("MODE : EDIT"));
            untickMembers();
            newRole_ = false;
            sbLoadRole(roleId_);
        }
        cmdNew->setEnabled(true);
        CmdSave->setEnabled(true);
    } catch (const std::exception&) {
    }
}

void frmRoles::sbLoadRole(const QString& roleId) {
    try {
        const std::optional<QString> name = RoleStore::roleName(gConn, roleId);
        if (!name) return;
        if (txtRole->text() != *name) txtRole->setText(*name);
        // Another role's ticks and letters never stay behind.
        tv->resetRights();
        for (const QString& emp : RoleStore::members(gConn, roleId)) {
            if (closing_) return;
            if (QListWidgetItem* entry = memberEntry(emp)) entry->setCheckState(Qt::Checked);
        }
        tv->loadRights(RoleStore::rights(gConn, roleId));
    } catch (const DbException& e) {
        MsgBox::show(errorText(e), MsgBox::Information, fnAppTitle(), this);
    }
}

void frmRoles::cmdNew_Click() {
    sbClearRole();
    roleId_ = nextRoleId();
    focusIfPossible(txtRole);
    cmdNew->setEnabled(false);
    CmdSave->setEnabled(true);
    tv->resetRights();
    setMode(QStringLiteral("MODE : NEW"));
    newRole_ = true;
}

void frmRoles::CmdClear_Click() {
    if (allowed(QLatin1Char('C'))) sbClearRole();
}

void frmRoles::cmdBack_Click() {
    const int menu = RightsHook::menuIdOfWindow(this);
    close();
    MainWindowParts::showChildWindow(QStringLiteral("frmUsers"), menu);
}

void frmRoles::cmdSearch_Click() {
    try {
        if (fraRoleInfo->isVisible()) {
            fraRoleInfo->hide();
            for (QPushButton* b : {CmdClear, cmdclose, cmdBack, CmdSave}) b->setEnabled(true);
            cmdBack->show();
            cmdSearch->setEnabled(true);
            cmdSearch->setText(QStringLiteral("Searc&h"));
            fraRoles->show();
            const bool empty = txtRole->text().isEmpty();
            cmdNew->setEnabled(!empty);
            setMode(empty ? QStringLiteral("MODE : NEW") : QStringLiteral("MODE : EDIT"));
            newRole_ = empty;
            return;
        }
        sbClearRole();
        tv->resetRights();
        const auto found = RoleStore::searchRoles(gConn);
        if (found.isEmpty()) {
            MsgBox::show(QStringLiteral("No record."), MsgBox::Information, kRolesTitle, this);
            focusIfPossible(txtRole);
            return;
        }
        Dgrid->setRows(1);
        Dgrid->setCols(2);
        Dgrid->setFixedRows(1);
        Dgrid->setRows(int(found.size()) + 1);
        Dgrid->setTextMatrix(0, 0, QStringLiteral("Roleid"));
        Dgrid->setTextMatrix(0, 1, QStringLiteral("RoleName"));
        for (int r = 0; r < found.size(); ++r) {
            Dgrid->setTextMatrix(r + 1, 0, found.at(r).first);
            Dgrid->setTextMatrix(r + 1, 1, found.at(r).second);
        }
        Dgrid->setColWidth(0, 0);
        Dgrid->setColWidth(1, 4700);
        Dgrid->setRow(1);
        Dgrid->setCol(1);
        for (QPushButton* b : {cmdNew, CmdClear, cmdclose, CmdSave}) b->setEnabled(false);
        cmdSearch->setText(QStringLiteral("&Back"));
        cmdBack->hide();
        fraRoles->hide();
        fraRoleInfo->show();
        Dgrid->setFocus(Qt::OtherFocusReason);
        setMode(QStringLiteral("MODE : SEARCH"));
    } catch (const std::exception&) {
    }
}

void frmRoles::pickRole() {
    try {
        const int r = Dgrid->Row();
        if (r < 1) return;
        fraRoleInfo->hide();
        roleId_ = Dgrid->TextMatrix(r, 0).trimmed();
        txtRole->setText(Dgrid->TextMatrix(r, 1));
        setMode(QStringLiteral("MODE : EDIT"));
        txtRole_Validate();
        newRole_ = false;
        for (QPushButton* b : {cmdNew, CmdClear, cmdclose, cmdBack, CmdSave}) b->setEnabled(true);
        cmdBack->show();
        cmdSearch->setText(QStringLiteral("Searc&h"));
        fraRoles->show();
    } catch (const std::exception&) {
    }
}

void frmRoles::openLetterPanel(const QPoint& pos) {
    QTreeWidgetItem* item = tv->itemAt(pos);
    if (!item || item->childCount() > 0) {
        SubPrivTool->hide();
        return;
    }
    tv->setCurrentItem(item);
    const QPoint inWindow = tv->viewport()->mapTo(this, pos);
    const int left = tv->fontMetrics().horizontalAdvance(item->text(0)) + inWindow.x() + 1000 / 15;
    SubPrivTool->move(qMin(left, qMax(0, width() - SubPrivTool->width())), inWindow.y());
    const QString letters = tv->letters(item);
    const QList<QPair<QCheckBox*, QChar>> boxes{{chkSave, QLatin1Char('S')}, {chkEdit, QLatin1Char('E')},
                                                {ChkDel, QLatin1Char('D')},  {chkClear, QLatin1Char('C')},
                                                {chkShow, QLatin1Char('H')}, {chkPrint, QLatin1Char('P')}};
    for (const auto& [box, letter] : boxes) box->setChecked(letters.isEmpty() || UserRights::lettersGrant(letters, letter));
    SubPrivTool->show();
    SubPrivTool->raise();
}

void frmRoles::cmdSetOK_Click() {
    const QString letters = UserRights::lettersText(chkSave->isChecked(), chkEdit->isChecked(), ChkDel->isChecked(),
                                                    chkClear->isChecked(), chkPrint->isChecked(), chkShow->isChecked());
    tv->setLetters(tv->currentItem(), letters);
    for (QCheckBox* c : {chkSave, chkEdit, ChkDel, chkClear, chkPrint, chkShow}) c->setChecked(true);
    tv->setFocus(Qt::OtherFocusReason);
    SubPrivTool->hide();
}

void frmRoles::CmdSave_Click() {
    if (!allowed(QLatin1Char('S'))) return;
    Transaction::discardLeftover(gConn);
    if (txtRole->text().trimmed().isEmpty()) {
        MsgBox::show(QStringLiteral("Please Enter Valid Data.."), MsgBox::Information, kProductName, this);
        focusIfPossible(txtRole);
        return;
    }
    QStringList members;
    for (int i = 0; i < lstUsers->count(); ++i)
        if (lstUsers->item(i)->checkState() == Qt::Checked) members << lstUsers->item(i)->data(Qt::UserRole).toString();
    const QList<MenuRight> rights = tv->collectRights(true);
    // A failure keeps the name, members, ticks and letters, so Save can be pressed again.
    QString savedId;
    if (!RoleStore::save(gConn, roleId_, newRole_, txtRole->text(), members, rights, &savedId).show(this, fnAppTitle()))
        return;
    // The role now exists: a second Save stores the same role and the same rights.
    roleId_ = savedId;
    newRole_ = false;
    setMode(QStringLiteral("MODE : EDIT"));
    CmdSave->setEnabled(false);
    cmdNew->setEnabled(true);
    guarded([this] { fillRoleLookup(); });
}
