#include "company/frmStartup.h"

#include "company/DataSafety.h"
#include "company/QuickBackup.h"
#include "core/hooks/RightsHook.h"
#include "core/hooks/WindowRegistry.h"
#include "core/state/ProgramState.h"
#include "core/ui/WindowSetup.h"
#include "platform/Forms.h"
#include "platform/MsgBox.h"
#include "platform/Settings.h"

#include <QCheckBox>
#include <QEvent>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <exception>

namespace {
const QString kTitle = QStringLiteral("Startup & Backup Settings");
const QString kSection = QStringLiteral("Startup");
}  // namespace

frmStartup::frmStartup(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frmStartup"));
    setWindowTitle(kTitle);
    auto* grid = new QGridLayout(this);
    chkOpenOnStart = new QCheckBox(QStringLiteral("Open the company when Corvena starts"), this);
    chkOpenOnStart->setObjectName(QStringLiteral("chkOpenOnStart"));
    chkOpenOnStart->setToolTip(QStringLiteral("Check this to enable/disable open the company when Corvena starts"));
    auto* Label1 = new QLabel(QStringLiteral("File Name:"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    txtPath = new QLineEdit(this);
    txtPath->setObjectName(QStringLiteral("txtPath"));
    txtPath->setReadOnly(true);
    txtPath->setToolTip(QStringLiteral("Please use button to browse a file"));
    cmdBrowse = new QPushButton(QStringLiteral("..."), this);
    cmdBrowse->setObjectName(QStringLiteral("cmdBrowse"));
    cmdBrowse->setToolTip(QStringLiteral("Click to select a company that should be opened by default when Corvena starts"));
    chkQuickBak = new QCheckBox(QStringLiteral("Enable quick backup to file"), this);
    chkQuickBak->setObjectName(QStringLiteral("chkQuickBak"));
    chkQuickBak->setToolTip(QStringLiteral("Check this to enable/disable quick backup to file"));
    auto* Label2 = new QLabel(QStringLiteral("File Name:"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    txtBakPath = new QLineEdit(this);
    txtBakPath->setObjectName(QStringLiteral("txtBakPath"));
    txtBakPath->setReadOnly(true);
    txtBakPath->setToolTip(QStringLiteral("Please use button to browse a file"));
    cmdBrowse2 = new QPushButton(QStringLiteral("..."), this);
    cmdBrowse2->setObjectName(QStringLiteral("cmdBrowse2"));
    cmdBrowse2->setToolTip(QStringLiteral("Click to select a filename for taking quick backup"));
    cmdOK = new QPushButton(QStringLiteral("&OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setToolTip(QStringLiteral("Click to save the settings"));
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setToolTip(QStringLiteral("Click Cancel to exit the form (Alt+C)"));

    grid->addWidget(chkOpenOnStart, 0, 0, 1, 3);
    grid->addWidget(Label1, 1, 0);
    grid->addWidget(txtPath, 1, 1);
    grid->addWidget(cmdBrowse, 1, 2);
    grid->addWidget(chkQuickBak, 2, 0, 1, 3);
    grid->addWidget(Label2, 3, 0);
    grid->addWidget(txtBakPath, 3, 1);
    grid->addWidget(cmdBrowse2, 3, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    grid->addLayout(buttons, 4, 0, 1, 3);

    txtPath->installEventFilter(this);
    txtBakPath->installEventFilter(this);
    connect(chkOpenOnStart, &QCheckBox::clicked, this, &frmStartup::chkOpenOnStart_Click);
    connect(cmdBrowse, &QPushButton::clicked, this, &frmStartup::cmdBrowse_Click);
    connect(cmdBrowse2, &QPushButton::clicked, this, &frmStartup::cmdBrowse2_Click);
    connect(cmdOK, &QPushButton::clicked, this, &frmStartup::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmStartup::cmdCancel_Click);

    sbCentreForm(this);
    GetStartupSettings();
    chkOpenOnStart_Click();
}

int frmStartup::message(const QString& text) {
    return MsgBox::show(text, MsgBox::OkOnly | MsgBox::Information, kTitle, this);
}

void frmStartup::GetStartupSettings() {
    const QString company = GetSetting(kSection, QStringLiteral("Company"));
    chkOpenOnStart->setChecked(!company.isEmpty());
    txtPath->setText(company);
    const QString file = GetSetting(kSection, QuickBackup::quickBackupKey(gCompName));
    chkQuickBak->setChecked(!file.isEmpty());
    txtBakPath->setText(file);
}

void frmStartup::SaveStartupSettings() {
    SaveSetting(kSection, QStringLiteral("Company"), chkOpenOnStart->isChecked() ? txtPath->text() : QString());
    SaveSetting(kSection, QuickBackup::quickBackupKey(gCompName),
                chkQuickBak->isChecked() ? txtBakPath->text() : QString());
}

void frmStartup::chkOpenOnStart_Click() {
    txtPath->setEnabled(chkOpenOnStart->isChecked());
    cmdBrowse->setEnabled(chkOpenOnStart->isChecked());
}

bool frmStartup::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyRelease && (watched == txtPath || watched == txtBakPath)) {
        if (watched == txtPath) {
            message(QStringLiteral("Please use the button to select the folder"));
            cmdBrowse->setFocus();
        } else {
            message(QStringLiteral("Please use the  button to select the folder"));
            cmdBrowse2->setFocus();
        }
    }
    return QWidget::eventFilter(watched, event);
}

void frmStartup::cmdBrowse_Click() {
    try {
        QWidget* open = WindowRegistry::window(QStringLiteral("frmOpenCompany"));
        if (!open) return;
        Forms::showModal(open);
        if (auto* list = open->findChild<QListWidget*>(QStringLiteral("lstCompanies")))
            if (list->currentItem()) txtPath->setText(list->currentItem()->text().trimmed());
        if (!txtPath->text().isEmpty()) cmdOK->setFocus();
        open->deleteLater();
    } catch (const std::exception&) {
    }
}

void frmStartup::cmdBrowse2_Click() {
    // A save dialog that takes only a file that exists already: the dialog
    // says so of any other name and stays open.
    QFileDialog dialog(this, kTitle, DataSafety::dialogFolder(),
                       QStringLiteral("BackUp Files (*.tqh);;Corvena 2.2 Backup files(*.bak)"));
    dialog.setObjectName(QStringLiteral("cdNew"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    // The program's own dialog, which holds to that on every desktop.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    if (dialog.exec() != QDialog::Accepted) return;
    const QString name = dialog.selectedFiles().value(0);
    if (name.isEmpty()) return;
    txtBakPath->setText(name);
    if (!txtBakPath->text().isEmpty()) cmdOK->setFocus();
}

void frmStartup::cmdOK_Click() {
    if (!RightsHook::holdsMenu(DataSafety::kStartupMenuId)) {
        message(RightsHook::kNoRightMessage);
        return;
    }
    if (chkOpenOnStart->isChecked() && txtPath->text().trimmed().isEmpty()) {
        message(QStringLiteral("Choose a valid company as default"));
        return;
    }
    if (chkQuickBak->isChecked() && txtBakPath->text().trimmed().isEmpty()) {
        message(QStringLiteral("Choose a valid filename for quick backup"));
        return;
    }
    SaveStartupSettings();
    close();
}

void frmStartup::cmdCancel_Click() { close(); }
