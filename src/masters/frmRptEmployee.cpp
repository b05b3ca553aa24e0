#include "masters/frmRptEmployee.h"

#include "core/db/ErrorText.h"
#include "core/state/ProgramState.h"
#include "core/ui/EntryWindowParts.h"
#include "core/ui/KeyNavigation.h"
#include "core/ui/WindowSetup.h"
#include "masters/MasterListReports.h"
#include "masters/WindowStart.h"
#include "platform/BCombo.h"
#include "platform/KeyCodes.h"
#include "platform/MsgBox.h"

#include <QCheckBox>
#include <QDate>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <exception>

namespace {
const QString kCaption = QStringLiteral("Employee Report");
}

frmRptEmployee::frmRptEmployee(QWidget* parent) : CriteriaWindow("frmRptEmployee", kCaption, parent) {
    auto* Frame1 = new QGroupBox(QStringLiteral("Select Employee"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    auto* lblEmployee = new QLabel(QStringLiteral("Employee"), Frame1);
    lblEmployee->setObjectName(QStringLiteral("lblEmployee"));
    BCEmployee = new BCombo(Frame1);
    BCEmployee->setObjectName(QStringLiteral("BCEmployee"));
    BCEmployee->setToolTip(QStringLiteral("Select an employee"));
    ChkShowAll = new QCheckBox(QStringLiteral("S&how All"), Frame1);
    ChkShowAll->setObjectName(QStringLiteral("ChkShowAll"));
    ChkShowAll->setToolTip(QStringLiteral("Tick to view all employees report"));
    cmdShow = new QPushButton(QStringLiteral("&Show"), this);
    cmdShow->setObjectName(QStringLiteral("cmdShow"));
    cmdShow->setToolTip(QStringLiteral("Click to show report (Alt+S)"));
    cmdCancel = new QPushButton(QStringLiteral("C&lose"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setToolTip(QStringLiteral("Click to close form (Alt+L)"));
    auto* pick = new QHBoxLayout(Frame1);
    pick->addWidget(lblEmployee);
    pick->addWidget(BCEmployee, 1);
    pick->addWidget(ChkShowAll);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdShow);
    buttons->addWidget(cmdCancel);
    stack({Frame1, buttons});

    connect(ChkShowAll, &QCheckBox::clicked, this, [this] { ChkShowAll_Click(); });
    connect(cmdShow, &QPushButton::clicked, this, &frmRptEmployee::cmdShow_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmRptEmployee::cmdCancel_Click);
    connect(BCEmployee, &BCombo::KeyDown, this, [](int& key, int&) {
        if (key == KeyCodes::vbKeyReturn) {
            key = 0;
            sbSendTab();
        }
    });
}

void frmRptEmployee::load() {
    startCatalogueWindow(this, [this](int& code, int shift) {
        if (code == KeyCodes::vbKeyReturn && focusWidget() == ChkShowAll) {
            code = 0;
            sbSendTab();
            return;
        }
        sbKeyNavigate(code, this, shift);
    });
    ChkShowAll->setChecked(true);
    ChkShowAll_Click();
    sbFillEmployees();
}

void frmRptEmployee::ChkShowAll_Click() {
    const bool all = ChkShowAll->isChecked();
    BCEmployee->setEnabled(!all);
    BCEmployee->setTabStop(!all);
}

void frmRptEmployee::sbFillEmployees() {
    try {
        const QStringList names = MasterListReports::employeeNames(gConn);
        BCEmployee->Clear();
        for (const QString& n : names) BCEmployee->AddItem(n);
    } catch (const std::exception& e) {
        MsgBox::show(errorText(e), MsgBox::OkOnly | MsgBox::Information, kCaption, this);
    }
}

void frmRptEmployee::cmdShow_Click() {
    if (!holdsButtonRight(this, QLatin1Char('H'), kCaption)) return;
    const bool all = ChkShowAll->isChecked();
    if (!all && BCEmployee->ListIndex() < 0) {
        MsgBox::show(QStringLiteral("Select an employee."), MsgBox::OkOnly | MsgBox::Information, kCaption, this);
        return;
    }
    try {
        MasterListReports::buildEmployees(this, gConn, all, BCEmployee->Text(), QDate::currentDate());
    } catch (const std::exception& e) {
        MsgBox::show(errorText(e), MsgBox::OkOnly | MsgBox::Information, kCaption, this);
    }
}

void frmRptEmployee::cmdCancel_Click() { close(); }
