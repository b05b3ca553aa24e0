#include "settings/frmDefaultsettings.h"

#include "core/db/Connection.h"
#include "core/db/ErrorText.h"
#include "core/hooks/RightsHook.h"
#include "core/state/ProgramState.h"
#include "core/ui/ListFilling.h"
#include "core/ui/WindowSetup.h"
#include "platform/BCombo.h"
#include "platform/MsgBox.h"
#include "settings/CompanyDefaults.h"
#include "settings/DefaultsPickers.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {
const QString kTitle = QStringLiteral("Default Settings");
}  // namespace

frmDefaultsettings::frmDefaultsettings(QWidget* parent) : QWidget(parent, Qt::Dialog) {
    setObjectName(QStringLiteral("frmDefaultsettings"));
    setWindowTitle(kTitle);
    setAttribute(Qt::WA_DeleteOnClose);
    tabs_ = DefaultsPickers::Tabs::build(this, QStringLiteral("optClStk"), QStringLiteral("bcDepot"),
                                         QStringLiteral("bcSalesMan"));
    tabs_.stock[0]->setChecked(true);

    CmdApply = new QPushButton(QStringLiteral("&Apply"), this);
    CmdApply->setObjectName(QStringLiteral("CmdApply"));
    CmdApply->setToolTip(QStringLiteral("Cilck to Apply settings (Alt+A)"));
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setToolTip(QStringLiteral("Cilck to cancel (Alt+C)"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(CmdApply);
    buttons->addWidget(cmdCancel);
    auto* outer = new QVBoxLayout(this);
    outer->addWidget(tabs_.tabs);
    outer->addLayout(buttons);

    connect(CmdApply, &QPushButton::clicked, this, &frmDefaultsettings::CmdApply_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmDefaultsettings::cmdCancel_Click);
    connect(tabs_.tabs, &QTabWidget::currentChanged, this, &frmDefaultsettings::SSTab1_Click);
    for (QWidget* w : findChildren<QWidget*>()) w->installEventFilter(this);
    load();
    SSTab1_Click();
}

void frmDefaultsettings::message(const QString& text) {
    MsgBox::show(text, MsgBox::OkOnly | MsgBox::Information, kTitle);
}

void frmDefaultsettings::load() {
    try {
        sbCentreForm(this);
        DefaultsPickers::fillLedgers(gConn, tabs_.cash, tabs_.bank);
        if (!CompanyDefaults::closingStockAutomatic(gConn)) tabs_.stock[1]->setChecked(true);
        sbFillDepot(gConn, tabs_.depot);
        DefaultsPickers::fill(tabs_.salesman, CompanyDefaults::salesmen(gConn));
        DefaultsPickers::selectKey(tabs_.salesman, CompanyDefaults::stored(gConn, QStringLiteral("Salesman")));
    } catch (const std::exception& e) {
        message(errorText(e));
    }
}

// Tab reaches the fields of the tab in view only.
void frmDefaultsettings::SSTab1_Click() {
    for (QWidget* w : tabs_.fields()) w->setFocusPolicy(Qt::ClickFocus);
    for (QWidget* w : tabs_.fieldsInView()) w->setFocusPolicy(Qt::StrongFocus);
}

void frmDefaultsettings::CmdApply_Click() {
    // Refused through message(), whose boxes stand over the active window as
    // all of this window's do (holdsButtonRight's stands over the window).
    if (!RightsHook::windowHoldsButton(this, QLatin1Char('S'))) {
        message(RightsHook::kNoRightMessage);
        return;
    }
    if (const QString refused = tabs_.refusal(); !refused.isEmpty()) {
        message(refused);
        return;
    }
    const Outcome out = CompanyDefaults::store(gConn, tabs_.choice());
    if (!out.ok()) {
        message(out.message());
        return;
    }
    CmdApply->setEnabled(false);
    close();
}

void frmDefaultsettings::cmdCancel_Click() { close(); }

bool frmDefaultsettings::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return QWidget::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Escape) {
        cmdCancel_Click();
        return true;
    }
    if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && !qobject_cast<QPushButton*>(watched)) {
        sbSendTab();
        return true;
    }
    return false;
}
