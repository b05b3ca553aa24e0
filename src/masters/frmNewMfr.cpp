#include "masters/frmNewMfr.h"

#include "core/books/CodeCounters.h"
#include "core/db/ErrorText.h"
#include "core/state/ProgramState.h"
#include "core/ui/EntryWindowParts.h"
#include "core/ui/KeyNavigation.h"
#include "core/ui/WindowSetup.h"
#include "masters/MasterTable.h"
#include "masters/frmManfacturer.h"
#include "platform/KeyCodes.h"
#include "platform/KeyPreview.h"
#include "platform/MsgBox.h"

#include <QFont>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <exception>

namespace {
const QString kTitle = QStringLiteral("New Manufacturer");
}

frmNewMfr::frmNewMfr(QWidget* parent) : QWidget(parent, Qt::Dialog) {
    setObjectName(QStringLiteral("frmNewMfr"));
    setWindowTitle(kTitle);
    setAttribute(Qt::WA_DeleteOnClose);
    TxtCode = new QLineEdit(this);
    TxtCode->setObjectName(QStringLiteral("TxtCode"));
    TxtCode->setMaxLength(8);
    txtname = new QLineEdit(this);
    txtname->setObjectName(QStringLiteral("txtname"));
    txtname->setMaxLength(50);
    for (QLineEdit* box : {TxtCode, txtname}) box->setFont(QFont(QStringLiteral("Arial")));
    CmdSave = new QPushButton(QStringLiteral("&Save"), this);
    CmdSave->setObjectName(QStringLiteral("CmdSave"));
    CmdSave->setAutoDefault(true);
    cmdclose = new QPushButton(QStringLiteral("C&lose"), this);
    cmdclose->setObjectName(QStringLiteral("cmdclose"));
    cmdclose->setAutoDefault(true);
    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(QStringLiteral("*Code:"), this), 0, 0);
    grid->addWidget(TxtCode, 0, 1, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("*Name:"), this), 1, 0);
    grid->addWidget(txtname, 1, 1, 1, 2);
    grid->addWidget(CmdSave, 2, 1);
    grid->addWidget(cmdclose, 2, 2);
    setTabOrder(TxtCode, txtname);
    setTabOrder(txtname, CmdSave);
    setTabOrder(CmdSave, cmdclose);
    connect(CmdSave, &QPushButton::clicked, this, &frmNewMfr::CmdSave_Click);
    connect(cmdclose, &QPushButton::clicked, this, &frmNewMfr::cmdclose_Click);
    KeyPreview::install(this, [this](int& code, int shift) { onKey(code, shift); });
    try {
        GiveParam(gConn, TxtCode, QStringLiteral("ManfCode"));
    } catch (const std::exception& e) {
        MsgBox::show(errorText(e), MsgBox::OkOnly | MsgBox::Information, kTitle, this);
    }
}

void frmNewMfr::onKey(int& code, int shift) {
    QWidget* focus = focusWidget();
    if (code == KeyCodes::vbKeyReturn && (focus == TxtCode || focus == txtname)) {
        sbSendTab();
        code = 0;
        return;
    }
    if (code == KeyCodes::vbKeyEscape) {
        TxtCode->clear();
        txtname->clear();
        if (!gEscPressed && TxtCode->isEnabled()) TxtCode->setFocus();
    }
    sbKeyNavigate(code, this, shift);
}

void frmNewMfr::CmdSave_Click() {
    if (!holdsButtonRight(this, QLatin1Char('S'), kTitle)) return;
    const auto refuse = [this](const QString& text, QLineEdit* box) {
        MsgBox::show(text, MsgBox::OkOnly | MsgBox::Information, kTitle, this);
        if (box->isEnabled()) box->setFocus();
    };
    // The code is stored as typed (this window neither trims nor upper-cases it);
    // the duplicate test compares it trimmed.
    if (TxtCode->text().isEmpty()) return refuse(QStringLiteral("Please enter the Manufacturer Code"), TxtCode);
    txtname->setText(txtname->text().trimmed());
    if (txtname->text().isEmpty()) return refuse(QStringLiteral("Please enter the Manufacturer name"), txtname);
    MasterTable t = frmManfacturer::manufacturerTable();
    t.title = kTitle;
    t.extraColumns.clear();  // only code and name: the other columns stay without a value
    try {
        if (MasterRows::codeExists(gConn, t, TxtCode->text().trimmed()))
            return refuse(QStringLiteral("Manufacturer already exists"), txtname);
    } catch (const std::exception& e) {
        MsgBox::show(errorText(e), MsgBox::OkOnly | MsgBox::Information, kTitle, this);
    }
    const MasterResult r = MasterRows::save(gConn, t, {TxtCode->text(), txtname->text(), {}, {}}, true);
    if (!r.outcome.show(this)) {
        if (r.focus != MasterResult::None) txtname->setFocus();
        return;
    }
    close();
}

void frmNewMfr::cmdclose_Click() { close(); }
