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

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {
const QString kTitle = QStringLiteral("Default Settings");

BCombo* picker(QWidget* parent, const QString& name, const QString& tip) {
    auto* b = new BCombo(parent);
    b->setObjectName(name);
    b->setToolTip(tip);
    return b;
}
}  // namespace

frmDefaultsettings::frmDefaultsettings(QWidget* parent) : QWidget(parent, Qt::Dialog) {
    setObjectName(QStringLiteral("frmDefaultsettings"));
    setWindowTitle(kTitle);
    setAttribute(Qt::WA_DeleteOnClose);
    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    auto* accounts = new QWidget(SSTab1);
    auto* accGrid = new QGridLayout(accounts);
    BcCashAccount = picker(accounts, QStringLiteral("BcCashAccount"), QStringLiteral("Select a Cash Account"));
    BcBankAccount = picker(accounts, QStringLiteral("BcBankAccount"), QStringLiteral("Select a Bank Account"));
    accGrid->addWidget(new QLabel(QStringLiteral("Cash Account"), accounts), 0, 0);
    accGrid->addWidget(BcCashAccount, 0, 1);
    accGrid->addWidget(new QLabel(QStringLiteral("Bank Account"), accounts), 1, 0);
    accGrid->addWidget(BcBankAccount, 1, 1);
    auto* stock = new QWidget(SSTab1);
    auto* stockRow = new QHBoxLayout(stock);
    const QStringList modes = {QStringLiteral("Automatic"), QStringLiteral("Manual")};
    const QStringList tips = {QStringLiteral("Select this to set Automatic closing stock"),
                              QStringLiteral("Select this to set Manual closing stock")};
    for (int i = 0; i < 2; ++i) {
        optClStk[i] = new QRadioButton(modes[i], stock);
        optClStk[i]->setObjectName(QStringLiteral("optClStk"));
        optClStk[i]->setProperty("Index", i);
        optClStk[i]->setToolTip(tips[i]);
        stockRow->addWidget(optClStk[i]);
    }
    optClStk[0]->setChecked(true);
    auto* inventory = new QWidget(SSTab1);
    auto* invGrid = new QGridLayout(inventory);
    bcDepot = picker(inventory, QStringLiteral("bcDepot"), QStringLiteral("Select a Depot"));
    bcSalesMan = picker(inventory, QStringLiteral("bcSalesMan"), QStringLiteral("Select a Salesman"));
    invGrid->addWidget(new QLabel(QStringLiteral("Depot"), inventory), 0, 0);
    invGrid->addWidget(bcDepot, 0, 1);
    invGrid->addWidget(new QLabel(QStringLiteral("Salesman"), inventory), 1, 0);
    invGrid->addWidget(bcSalesMan, 1, 1);
    SSTab1->addTab(accounts, QStringLiteral("Acc&ounts"));
    SSTab1->addTab(stock, QStringLiteral("C&losing Stock"));
    SSTab1->addTab(inventory, QStringLiteral("&Inventory"));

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
    outer->addWidget(SSTab1);
    outer->addLayout(buttons);

    connect(CmdApply, &QPushButton::clicked, this, &frmDefaultsettings::CmdApply_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmDefaultsettings::cmdCancel_Click);
    connect(SSTab1, &QTabWidget::currentChanged, this, &frmDefaultsettings::SSTab1_Click);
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
        DefaultsPickers::fillLedgers(gConn, BcCashAccount, BcBankAccount);
        if (!CompanyDefaults::closingStockAutomatic(gConn)) optClStk[1]->setChecked(true);
        sbFillDepot(gConn, bcDepot);
        DefaultsPickers::fill(bcSalesMan, CompanyDefaults::salesmen(gConn));
        DefaultsPickers::selectKey(bcSalesMan, CompanyDefaults::stored(gConn, QStringLiteral("Salesman")));
    } catch (const std::exception& e) {
        message(errorText(e));
    }
}

// Tab reaches the fields of the tab in view only.
void frmDefaultsettings::SSTab1_Click() {
    for (QWidget* w : {static_cast<QWidget*>(BcCashAccount), static_cast<QWidget*>(BcBankAccount),
                       static_cast<QWidget*>(optClStk[0]), static_cast<QWidget*>(optClStk[1]),
                       static_cast<QWidget*>(bcDepot), static_cast<QWidget*>(bcSalesMan)})
        w->setFocusPolicy(Qt::ClickFocus);
    QList<QWidget*> fields;
    switch (SSTab1->currentIndex()) {
    case 0: fields = {BcCashAccount, BcBankAccount}; break;
    case 1: fields = {optClStk[0], optClStk[1]}; break;
    default:
        fields = {bcSalesMan};
        if (bcDepot->isEnabled()) fields << bcDepot;
        break;
    }
    for (QWidget* w : fields) w->setFocusPolicy(Qt::StrongFocus);
}

void frmDefaultsettings::CmdApply_Click() {
    if (!RightsHook::windowHoldsButton(this, QLatin1Char('S'))) {
        message(RightsHook::kNoRightMessage);
        return;
    }
    const Outcome out = CompanyDefaults::store(
        gConn, DefaultsPickers::choice(BcCashAccount, BcBankAccount, bcDepot, bcSalesMan, optClStk[0]->isChecked()));
    if (!out.ok()) {
        message(out.message());
        return;
    }
    CmdApply->setEnabled(false);
    close();
}

void frmDefaultsettings::cmdCancel_Click() { close(); }

bool frmDefaultsettings::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusOut && watched == bcDepot && bcDepot->Text().trimmed().isEmpty() &&
        bcDepot->ListCount() > 0)
        bcDepot->setListIndex(0);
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
