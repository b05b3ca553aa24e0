#include "company/frmOpenCompany.h"
#include "core/db/ErrorText.h"

#include "company/CompanyList.h"
#include "company/NewCompany.h"
#include "company/CompanyTemplate.h"
#include "company/clsInsertMenu.h"
#include "company/clsupgrad.h"
#include "company/frmNewCompany.h"
#include "core/state/ProgramState.h"
#include "core/ui/WindowSetup.h"
#include "platform/MsgBox.h"
#include "platform/Screen.h"
#include "platform/Settings.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <exception>

namespace {

const QString kTitle = QStringLiteral("Open Company");

void setPaleGreen(QWidget* w) {
    QPalette p = w->palette();
    p.setColor(QPalette::Base, QColor(233, 245, 233));
    p.setColor(QPalette::Window, QColor(233, 245, 233));
    p.setColor(QPalette::Button, QColor(233, 245, 233));
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

QFont courier(double points, bool bold = false) {
    QFont f(QStringLiteral("Courier New"));
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

// Errors of the client library (no answer from the server, a lost connection).
bool isConnectionFailure(const DbException& e) { return e.number() >= 2000 && e.number() < 3000; }

}  // namespace

frmOpenCompany::frmOpenCompany(QWidget* parent) : QWidget(parent, Qt::Dialog) {
    setObjectName(QStringLiteral("frmOpenCompany"));
    setWindowTitle(QStringLiteral("Open Company"));

    Frame1 = new QFrame(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setFrameShape(QFrame::StyledPanel);
    Frame2 = new QFrame(this);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    Frame2->setFrameShape(QFrame::StyledPanel);

    lblServer = new QLabel(QStringLiteral("Server:"), Frame1);
    lblServer->setObjectName(QStringLiteral("lblServer"));
    QFont bold = lblServer->font();
    bold.setBold(true);
    lblServer->setFont(bold);
    txtServer = new QLineEdit(Frame1);
    txtServer->setObjectName(QStringLiteral("txtServer"));
    setPaleGreen(txtServer);
    chkDefault = new QCheckBox(Frame1);
    chkDefault->setObjectName(QStringLiteral("chkDefault"));
    setPaleGreen(chkDefault);
    lblDefault = new QLabel(QStringLiteral("Set as default"), Frame1);
    lblDefault->setObjectName(QStringLiteral("lblDefault"));
    lblDefault->setBuddy(chkDefault);
    lblSelect = new QLabel(QStringLiteral("Select the company to be opened"), Frame1);
    lblSelect->setObjectName(QStringLiteral("lblSelect"));
    lstCompanies = new QListWidget(Frame1);
    lstCompanies->setObjectName(QStringLiteral("lstCompanies"));
    lstCompanies->setToolTip(QStringLiteral("Select Company"));
    lstCompanies->setFont(courier(8.25));
    setPaleGreen(lstCompanies);
    Label1 = new QLabel(QStringLiteral("Company Details"), Frame1);
    Label1->setObjectName(QStringLiteral("Label1"));
    lblCompanyName = new QLabel(Frame1);
    lblCompanyName->setObjectName(QStringLiteral("lblCompanyName"));
    lblCompanyName->setToolTip(QStringLiteral("Selected company name"));
    lblCompanyName->setFont(courier(8.25));
    lblPeriod = new QLabel(Frame1);
    lblPeriod->setObjectName(QStringLiteral("lblPeriod"));
    lblPeriod->setToolTip(QStringLiteral("Selected company's period"));
    lblPeriod->setFont(courier(8.25));
    fraupgrd = new QFrame(Frame1);
    fraupgrd->setObjectName(QStringLiteral("fraupgrd"));
    fraupgrd->setFrameShape(QFrame::Box);
    lblupgrad = new QLabel(QStringLiteral("Upgrading"), fraupgrd);
    lblupgrad->setObjectName(QStringLiteral("lblupgrad"));
    lblupgrad->setAlignment(Qt::AlignCenter);
    lblupgrad->setFont(courier(9.75, true));
    lblupgrad->setStyleSheet(QStringLiteral("color: rgb(255, 128, 128);"));
    auto* upgradeLayout = new QVBoxLayout(fraupgrd);
    upgradeLayout->addWidget(lblupgrad);
    fraupgrd->setVisible(false);
    lblupgrad->setVisible(false);

    CmdOpen = new QPushButton(QStringLiteral("&Open"), Frame2);
    CmdOpen->setObjectName(QStringLiteral("CmdOpen"));
    CmdOpen->setToolTip(QStringLiteral("Click to open selected company"));
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), Frame2);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setToolTip(QStringLiteral("Click to cancel the selection"));

    auto* top = new QGridLayout(Frame1);
    top->addWidget(lblServer, 0, 0);
    top->addWidget(txtServer, 0, 1);
    auto* defaultRow = new QHBoxLayout;
    defaultRow->addWidget(chkDefault);
    defaultRow->addWidget(lblDefault);
    defaultRow->addStretch();
    top->addLayout(defaultRow, 1, 1);
    top->addWidget(lblSelect, 2, 0, 1, 2);
    top->addWidget(lstCompanies, 3, 0, 1, 2);
    top->addWidget(Label1, 4, 0, 1, 2);
    top->addWidget(lblCompanyName, 5, 0, 1, 2);
    top->addWidget(lblPeriod, 6, 0, 1, 2);
    top->addWidget(fraupgrd, 7, 0, 1, 2);
    auto* buttons = new QHBoxLayout(Frame2);
    buttons->addStretch();
    buttons->addWidget(CmdOpen);
    buttons->addWidget(cmdCancel);
    auto* outer = new QVBoxLayout(this);
    outer->addWidget(Frame1);
    outer->addWidget(Frame2);
    resize(420, 420);

    setTabOrder(lstCompanies, cmdCancel);
    setTabOrder(cmdCancel, CmdOpen);
    setTabOrder(CmdOpen, txtServer);
    setTabOrder(txtServer, chkDefault);

    connect(CmdOpen, &QPushButton::clicked, this, &frmOpenCompany::CmdOpen_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmOpenCompany::cmdCancel_Click);
    connect(lstCompanies, &QListWidget::currentRowChanged, this, [this] { showDetails(); });
    connect(lstCompanies, &QListWidget::itemDoubleClicked, this, [this] { CmdOpen_Click(); });

    // Key preview: the window sees every key before its controls.
    for (QWidget* w : findChildren<QWidget*>()) w->installEventFilter(this);

    // Load.
    try {
        sbCentreForm(this);
        sbListCompanies();
        Screen::setMousePointer(Screen::vbDefault);
        txtServer->setText(gServerName);
    } catch (const std::exception& e) {
        MsgBox::show(errorText(e), MsgBox::OkOnly | MsgBox::Critical, kTitle);
    }
    lstCompanies->setFocus();
}

frmOpenCompany::~frmOpenCompany() = default;

void frmOpenCompany::closeEvent(QCloseEvent* event) {
    // The close box counts as Cancel: the window hides with nothing chosen.
    strSelectedComp.clear();
    QWidget::closeEvent(event);
}

clsupgrad& frmOpenCompany::upgrader() {
    if (!upgrader_) {
        upgrader_ = std::make_unique<clsupgrad>();
        upgrader_->setProgressPanel(fraupgrd, lblupgrad);
    }
    return *upgrader_;
}

void frmOpenCompany::openServer() {
    if (!server_.isOpen()) openCompanyTemplate(server_);
}

void frmOpenCompany::reportListFailure(const DbException& e) {
    if (isConnectionFailure(e))
        MsgBox::show(QStringLiteral("Please check the server connection"), MsgBox::OkOnly | MsgBox::Critical, kTitle);
    else
        MsgBox::show(errorText(e), MsgBox::OkOnly | MsgBox::Critical, kTitle);
}

void frmOpenCompany::sbListCompanies() {
    try {
        openServer();
        // A company copy cut off by a run that is gone never shows as a company.
        NewCompany::removeUnfinished(server_);
        lstCompanies->clear();
        lstCompanies->addItems(CompanyList::companyDatabases(server_, CompanyList::Rule::AtLoad));
    } catch (const DbException& e) {
        reportListFailure(e);
    }
}

bool frmOpenCompany::ChkStartupCompany() {
    const QString wanted = gStartupCompany.trimmed().toUpper();
    for (int i = 0; i < lstCompanies->count(); ++i) {
        if (lstCompanies->item(i)->text().trimmed().toUpper() == wanted) {
            lstCompanies->setCurrentRow(i);
            return true;
        }
    }
    return false;
}

void frmOpenCompany::preselect() {
    if (lstCompanies->count() == 0) return;
    if (!ChkStartupCompany()) lstCompanies->setCurrentRow(0);
}

void frmOpenCompany::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Once per showing: a later activation (after a message box) keeps the user's choice.
    if (preselected_) return;
    preselected_ = true;
    try {
        preselect();
    } catch (const std::exception& e) {
        MsgBox::show(errorText(e), MsgBox::OkOnly | MsgBox::Information, kTitle);
    }
}

QString frmOpenCompany::selectedEntry() const {
    const QListWidgetItem* item = lstCompanies->currentItem();
    return item && item->isSelected() ? item->text() : QString();
}

void frmOpenCompany::showDetails() {
    lblCompanyName->clear();
    lblPeriod->clear();
    const QString entry = selectedEntry();
    if (entry.isEmpty()) return;
    try {
        openServer();
        const CompanyList::Summary s = CompanyList::summary(server_, entry);
        lblCompanyName->setText(s.companyName);
        lblPeriod->setText(s.period);
    } catch (const std::exception&) {
        lblCompanyName->clear();
        lblPeriod->clear();
    }
}

void frmOpenCompany::txtServer_Enter() {
    lstCompanies->clear();
    if (txtServer->text() != gServerName && txtServer->text().trimmed().toLower() != QLatin1String("localhost")) {
        MsgBox::show(QStringLiteral("cannot connect to server"), MsgBox::OkOnly | MsgBox::Information, kTitle);
        txtServer->setFocus();
        return;
    }
    lstCompanies->setFocus();
    setCursor(Qt::WaitCursor);
    try {
        openServer();
        lstCompanies->addItems(CompanyList::companyDatabases(server_, CompanyList::Rule::ServerEnter));
    } catch (const DbException& e) {
        reportListFailure(e);
    }
    unsetCursor();
}

void frmOpenCompany::CmdOpen_Click() {
    try {
        if (txtServer->text() != gServerName && txtServer->text() != QLatin1String("localhost")) {
            lstCompanies->clear();
            MsgBox::show(QStringLiteral("cannot connect to server"), MsgBox::OkOnly | MsgBox::Information, kTitle);
            txtServer->setFocus();
            return;
        }
        const QString selected = selectedEntry();
        if (!lblCompanyName->text().trimmed().isEmpty() && !lblPeriod->text().trimmed().isEmpty()) {
            gStartupCompany = selected;
            const bool upgraded = upgrader().upgrad(gStartupCompany);
            fraupgrd->setVisible(false);
            lblupgrad->setVisible(false);
            if (!upgraded) {
                // A company whose schema could not be brought up to date is not opened;
                // after a cancelled wait for another desk the user may simply open again.
                if (!upgrader().cancelled())
                    MsgBox::show(QStringLiteral("Upgrading Failed"), MsgBox::OkOnly | MsgBox::Information,
                                 kTitle);
                return;
            }
        }
        if (chkDefault->isChecked()) {
            if (txtServer->text().trimmed().isEmpty()) {
                MsgBox::show(QStringLiteral("Enter The Server name"), MsgBox::OkOnly | MsgBox::Information, kTitle);
                txtServer->setFocus();
                return;
            }
            // The key the main window reads at start-up; the new default applies from the next start.
            IniFile::write(QStringLiteral("SERVER"), QStringLiteral("Name"), txtServer->text());
        }
        strSelectedComp = selected;
        // With no entry chosen the menu rows have no database to go to, and say so.
        clsInsertMenu().sbInsertMenu(strSelectedComp);
        hide();
        frmNewCompany::blnnewcomp = false;
        QApplication::processEvents();
    } catch (const std::exception&) {
        strSelectedComp.clear();
        hide();
    }
}

void frmOpenCompany::cmdCancel_Click() {
    strSelectedComp.clear();
    hide();
}

bool frmOpenCompany::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        if (key->key() == Qt::Key_Escape) {
            cmdCancel_Click();
            return true;
        }
        if (watched == CmdOpen && txtServer->text() != gServerName && txtServer->text() == QLatin1String("localhost"))
            sbListCompanies();
        if (enter && watched == txtServer) {
            txtServer_Enter();
            return true;
        }
        if (enter && watched == lstCompanies) {
            CmdOpen_Click();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
