#include "company/frmNewCompany.h"

#include "company/CompanyOpen.h"
#include "company/CompanySequence.h"
#include "company/CompanyTemplate.h"
#include "core/db/ErrorText.h"
#include "company/MainWindowLink.h"
#include "company/NewCompany.h"
#include "company/clsInsertMenu.h"
#include "company/clsupgrad.h"
#include "company/frmCompany.h"
#include "company/frmPeriod.h"
#include "core/stock/BatchLists.h"
#include "core/db/Connection.h"
#include "core/state/ProgramState.h"
#include "core/db/TemplateDatabase.h"
#include "core/hooks/RightsHook.h"
#include "core/hooks/WindowRegistry.h"
#include "core/ui/WindowSetup.h"
#include "core/ui/clsDays.h"
#include "platform/Forms.h"
#include "platform/KeyCodes.h"
#include "platform/MsgBox.h"
#include "platform/Screen.h"
#include "platform/ProductName.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

#include <exception>
#include <memory>

bool frmNewCompany::blnnewcomp = false;

namespace {

const QString kTitle = QStringLiteral("New Company");



bool allowedNameChar(int ascii) {
    return (ascii >= 'a' && ascii <= 'z') || (ascii >= 'A' && ascii <= 'Z') || (ascii >= '0' && ascii <= '9') ||
           ascii == '-' || ascii == ' ';
}

}  // namespace

frmNewCompany::frmNewCompany(QWidget* parent) : QWidget(parent, Qt::Dialog) {
    setObjectName(QStringLiteral("frmNewCompany"));
    setWindowTitle(QStringLiteral("New Company"));
    setAttribute(Qt::WA_DeleteOnClose);
    QFont arial(QStringLiteral("Arial"));
    setFont(arial);

    Label2 = new QLabel(this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setAlignment(Qt::AlignCenter);
    Label1 = new QLabel(QStringLiteral("Company Name:"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    txtPath = new QLineEdit(this);
    txtPath->setObjectName(QStringLiteral("txtPath"));
    txtPath->setToolTip(QStringLiteral("Enter new company name"));
    chkImport = new QCheckBox(QStringLiteral("&Import Built in Database"), this);
    chkImport->setObjectName(QStringLiteral("chkImport"));
    chkImport->setToolTip(QStringLiteral("Select this option to import builtin database to the new company"));
    cmdOk = new QPushButton(QStringLiteral("&OK"), this);
    cmdOk->setObjectName(QStringLiteral("cmdOk"));
    cmdOk->setToolTip(QStringLiteral("Click OK to create a new company (Alt+O)"));
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setToolTip(QStringLiteral("Click to cancel the new company creation (Alt+C)"));
    lblNew = new QLabel(this);
    lblNew->setObjectName(QStringLiteral("lblNew"));
    lblNew->setStyleSheet(QStringLiteral("color: rgb(192, 0, 0);"));
    pbNew = new QProgressBar(this);
    pbNew->setObjectName(QStringLiteral("pbNew"));
    pbNew->setValue(0);
    tmrNew = new QTimer(this);
    tmrNew->setObjectName(QStringLiteral("tmrNew"));
    tmrNew->setInterval(300);
    tmrNew->setSingleShot(true);

    auto* grid = new QGridLayout(this);
    grid->addWidget(Label2, 0, 0, 1, 3);
    grid->addWidget(Label1, 1, 0);
    grid->addWidget(txtPath, 1, 1, 1, 2);
    grid->addWidget(chkImport, 2, 1, 1, 2);
    grid->addWidget(lblNew, 3, 0, 1, 3);
    grid->addWidget(pbNew, 4, 0, 1, 3);
    grid->addWidget(cmdOk, 5, 1);
    grid->addWidget(cmdCancel, 5, 2);
    resize(420, 200);

    setTabOrder(txtPath, chkImport);
    setTabOrder(chkImport, cmdOk);
    setTabOrder(cmdOk, cmdCancel);

    connect(cmdOk, &QPushButton::clicked, this, &frmNewCompany::cmdOk_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmNewCompany::cmdCancel_Click);
    connect(txtPath, &QLineEdit::textChanged, this, [this] { cmdOk->setEnabled(true); });
    connect(tmrNew, &QTimer::timeout, this, &frmNewCompany::tmrNew_Timer);
    for (QWidget* w : findChildren<QWidget*>()) w->installEventFilter(this);

    // Load.
    sbCentreForm(this);
    tmrNew->stop();
    txtPath->setReadOnly(false);
    txtPath->setFocusPolicy(Qt::StrongFocus);
    txtPath->setMaxLength(25);
    Label2->setText(QStringLiteral("Type the name of the new company and then Click OK."));
    txtPath->setFocus();
}

void frmNewCompany::focusName() {
    if (txtPath->isEnabled()) txtPath->setFocus();
}

void frmNewCompany::cmdOk_Click() {
    try {
        const QString name = txtPath->text().trimmed();
        switch (NewCompany::checkName(name)) {
        case NewCompany::NameCheck::Empty:
            MsgBox::show(QStringLiteral("Please Enter a Company name"), MsgBox::OkOnly | MsgBox::Information, kTitle);
            txtPath->clear();
            focusName();
            return;
        case NewCompany::NameCheck::Invalid:
            MsgBox::show(QStringLiteral("Invalid company name. Give new name."), MsgBox::OkOnly | MsgBox::Information,
                         kTitle);
            focusName();
            return;
        case NewCompany::NameCheck::Ok: break;
        }
        gTaxLabel1 = QStringLiteral("Tax1");
        gTaxLabel2 = QStringLiteral("Tax2");
        gTaxInfo.Tax3Label = QStringLiteral("Tax3");
        blnnewcomp = true;
        if (gServerName.isEmpty()) gServerName = QStringLiteral("localhost");

        Connection server;
        try {
            openCompanyTemplate(server);
        } catch (const DbException&) {
            MsgBox::show(kProductName + QStringLiteral(" server is not configured properly."),
                         MsgBox::OkOnly | MsgBox::Information, fnAppTitle());
            return;
        }
        // A copy of that name left unfinished by a run that is gone is cleared here.
        const NewCompany::NameState state = NewCompany::nameState(server, name);
        if (state != NewCompany::NameState::Free) {
            MsgBox::show(NewCompany::nameStateMessage(state, name), MsgBox::OkOnly | MsgBox::Information,
                         fnAppTitle());
            focusName();
            return;
        }
        server.close();

        clsInsertMenu().sbInsertMenu(companyTemplateName());
        clsupgrad upgrade;
        // The upgrade has shown why; a company is only made from a current template.
        if (!upgrade.upgrad(companyTemplateName())) return;

        cmdOk->setEnabled(false);
        cmdCancel->setEnabled(false);
        tmrNew->start();
    } catch (const std::exception& e) {
        MsgBox::show(errorText(e), MsgBox::OkOnly | MsgBox::Information, fnAppTitle());
    }
}

void frmNewCompany::cmdCancel_Click() { close(); }

void frmNewCompany::tmrNew_Timer() {
    try {
        Screen::setMousePointer(Screen::vbHourglass);
        tmrNew->stop();
        sbCreateNewCompany();
    } catch (const std::exception& e) {
        lblNew->clear();
        pbNew->setValue(0);
        Screen::setMousePointer(Screen::vbDefault);
        MsgBox::show(numberedErrorText(e, QStringLiteral(" : ")), MsgBox::OkOnly | MsgBox::Information, kProductName);
        if (txtPath->isVisible() && txtPath->isEnabled()) txtPath->setFocus();
    }
}

void frmNewCompany::failed(int number, const QString& description) {
    lblNew->setText(QStringLiteral("File Creation incomplete"));
    Screen::setMousePointer(Screen::vbDefault);
    QString text;
    if (number == 70)
        text = QStringLiteral("File is already open.");
    else if (number == 75)
        text = description;
    else
        text = QString::number(number) + QStringLiteral(" :") + description;
    MsgBox::show(text, MsgBox::OkOnly | MsgBox::Information, kProductName);
    lblNew->clear();
    pbNew->setValue(0);
    // OK waits for the name to be edited (every change of it enables OK); Cancel
    // stays disabled, Esc still closes the window.
    cmdOk->setEnabled(false);
    cmdCancel->setEnabled(false);
    focusName();
    txtPath->selectAll();
}

void frmNewCompany::sbCreateNewCompany() {
    const QString name = txtPath->text().trimmed();
    if (name.isEmpty()) return;
    try {
        // Nothing of the company open now may stay in use by the new one.
        if (!MainWindowLink::closeChildWindows(this)) {
            Screen::setMousePointer(Screen::vbDefault);
            cmdOk->setEnabled(true);
            cmdCancel->setEnabled(true);
            return;
        }
        Connection server;
        openCompanyTemplate(server);
        NewCompany::Progress progress;
        progress.begin = [this](int tables) {
            pbNew->setMinimum(0);
            pbNew->setMaximum(tables);
        };
        progress.text = [this](const QString& text) {
            lblNew->setText(text);
            repaint();
        };
        progress.copied = [this](int done, const QString&) {
            pbNew->setValue(done);
            repaint();
        };
        NewCompany::createCompanyDatabase(server, companyTemplateName(), name, chkImport->isChecked(), progress);
    } catch (const std::exception& e) {
        failed(errorNumber(e), errorText(e));
        return;
    }

    if (!fnOpenCompany(name)) {
        MainWindowLink::lockMenus();
        MainWindowLink::showNoCompany();
        return;
    }
    if (!finishCompanyOpen(PeriodForm::StartUp)) return;

    hide();
    Screen::setMousePointer(Screen::vbDefault);
    // The follow-up windows come once this window's own handling has ended.
    QTimer::singleShot(0, qApp, [] { newCompanyFollowUp(); });
    close();
}

namespace {
constexpr int kNewCompanyMenu = 500;
}  // namespace

void newCompanyFollowUp() {
    try {
        MsgBox::show(QStringLiteral("Company has been created.\r\nYou can now proceed to set the company information "
                                    "and other settings."),
                     MsgBox::OkOnly | MsgBox::Information, kProductName);
        // The follow-up windows act under New Company, a File command (menu id 500).
        auto* company = new frmCompany;
        RightsHook::actUnder(company, kNewCompanyMenu);
        Forms::showModal(company);
        auto* period = new frmPeriod;
        RightsHook::actUnder(period, kNewCompanyMenu);
        period->GoEditMode();
        if (QPointer<QWidget> settings = WindowRegistry::window(QStringLiteral("frmSetting"))) {
            RightsHook::actUnder(settings, kNewCompanyMenu);
            Forms::showModal(settings);
            if (settings) Forms::unload(settings);
        }
        QApplication::processEvents();
        MainWindowLink::setStatusPanel(1, companyText(gCompName));
        MainWindowLink::setStatusPanel(3, periodTextFromParamList(gConn));
        clsDays().sbClose();
        MainWindowLink::lockMenus();
        sbLoadNameCaches();
        MainWindowLink::showLogin();
    } catch (const std::exception& e) {
        MsgBox::show(errorText(e), MsgBox::OkOnly | MsgBox::Information, kProductName);
    }
}

bool frmNewCompany::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return QWidget::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Escape) {
        cmdCancel_Click();
        return true;
    }
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    if (watched == txtPath || watched == chkImport) {
        if (enter) {
            sbSendTab();
            return true;
        }
        if (watched == txtPath) {
            const int ascii = KeyCodes::keyAscii(key);
            if (ascii != 0 && ascii != KeyCodes::vbKeyBack && !allowedNameChar(ascii)) return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void frmNewCompany::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) Screen::setMousePointer(Screen::vbDefault);
}

void frmNewCompany::closeEvent(QCloseEvent* event) {
    tmrNew->stop();
    Screen::setMousePointer(Screen::vbArrow);
    QWidget::closeEvent(event);
}
