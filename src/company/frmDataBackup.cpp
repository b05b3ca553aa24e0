#include "company/frmDataBackup.h"

#include "company/DataSafety.h"
#include "controls/Glimbar.h"
#include "core/db/ErrorText.h"
#include "core/hooks/RightsHook.h"
#include "core/state/ProgramState.h"
#include "core/ui/WindowSetup.h"
#include "libs/backup/Backup.h"
#include "platform/MsgBox.h"
#include "platform/Screen.h"

#include <QCloseEvent>
#include <QFileDialog>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
const QString kTitle = QStringLiteral("Backup");
}

frmDataBackup::frmDataBackup(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frmDataBackup"));
    setWindowTitle(kTitle);
    auto* grid = new QGridLayout(this);
    auto* Label1 = new QLabel(QStringLiteral("Destination File:"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    txtDestination = new QLineEdit(this);
    txtDestination->setObjectName(QStringLiteral("txtDestination"));
    txtDestination->installEventFilter(this);
    cmdBrowse = new QPushButton(QStringLiteral("B&rowse"), this);
    cmdBrowse->setObjectName(QStringLiteral("cmdBrowse"));
    cmdBrowse->setToolTip(QStringLiteral("Click to get a Destination File Name (Alt+R)"));
    cmdContinue = new QPushButton(QStringLiteral("&Continue"), this);
    cmdContinue->setObjectName(QStringLiteral("cmdContinue"));
    cmdContinue->setToolTip(QStringLiteral("Click to continue Back Up Process (Alt+C)"));
    CmdExit = new QPushButton(QStringLiteral("C&lose"), this);
    CmdExit->setObjectName(QStringLiteral("CmdExit"));
    CmdExit->setToolTip(QStringLiteral("Close the form (Alt+L)"));
    grid->addWidget(Label1, 0, 0);
    grid->addWidget(txtDestination, 0, 1);
    grid->addWidget(cmdBrowse, 0, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdContinue);
    buttons->addWidget(CmdExit);
    grid->addLayout(buttons, 1, 0, 1, 3);

    fraBackup = new QFrame(this);
    fraBackup->setObjectName(QStringLiteral("fraBackup"));
    auto* box = new QVBoxLayout(fraBackup);
    auto* Frame1 = new QGroupBox(QStringLiteral("Analysing Records"), fraBackup);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    fpgTable = new Glimbar(Frame1);
    fpgTable->setObjectName(QStringLiteral("fpgTable"));
    (new QVBoxLayout(Frame1))->addWidget(fpgTable);
    auto* Frame2 = new QGroupBox(QStringLiteral("Backing up Records"), fraBackup);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    fpgOverall = new Glimbar(Frame2);
    fpgOverall->setObjectName(QStringLiteral("fpgOverall"));
    (new QVBoxLayout(Frame2))->addWidget(fpgOverall);
    auto* Label2 = new QLabel(QStringLiteral("Backup operation will take few minutes. "), fraBackup);
    Label2->setObjectName(QStringLiteral("Label2"));
    auto* Label3 = new QLabel(QStringLiteral("Please Wait ......."), fraBackup);
    Label3->setObjectName(QStringLiteral("Label3"));
    box->addWidget(Frame1);
    box->addWidget(Frame2);
    box->addWidget(Label2);
    box->addWidget(Label3);
    grid->addWidget(fraBackup, 2, 0, 1, 3);
    fraBackup->hide();

    clsBak = new Backup(this);
    clsBak->setDBConnection(&gConn);
    clsBak->setProgressMaxVal(5000);
    fpgTable->setMaxValue(clsBak->ProgressMaxVal());
    fpgOverall->setMaxValue(clsBak->ProgressMaxVal());
    fpgTable->setValue(0);
    fpgOverall->setValue(0);
    connect(clsBak, &Backup::TableProgress, this, [this](qint16 v, qint32, qint32) { fpgTable->setValue(v); });
    connect(clsBak, &Backup::DBProgress, this, [this](qint16 v) { fpgOverall->setValue(v); });

    connect(cmdBrowse, &QPushButton::clicked, this, &frmDataBackup::cmdBrowse_Click);
    connect(cmdContinue, &QPushButton::clicked, this, &frmDataBackup::cmdContinue_Click);
    connect(CmdExit, &QPushButton::clicked, this, &frmDataBackup::CmdExit_Click);
    sbCentreForm(this);
}

int frmDataBackup::message(const QString& text) {
    return MsgBox::show(text, MsgBox::OkOnly | MsgBox::Information, kTitle, this);
}

bool frmDataBackup::eventFilter(QObject* watched, QEvent* event) {
    if (watched == txtDestination && event->type() == QEvent::KeyRelease) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_Tab && key->key() != Qt::Key_Backtab && !key->isAutoRepeat() &&
            !(key->modifiers() & Qt::AltModifier)) {
            message(QStringLiteral("Please use the browse button to select the folder"));
            cmdBrowse->setFocus();
        }
    }
    return QWidget::eventFilter(watched, event);
}

void frmDataBackup::cmdBrowse_Click() {
    if (blnBackingUp) return;
    const QString name = QFileDialog::getSaveFileName(this, kTitle, DataSafety::dialogFolder(),
                                                      QStringLiteral("BackUp Files (*.tqh)"));
    if (!name.isEmpty()) txtDestination->setText(name);
    if (!txtDestination->text().isEmpty()) cmdContinue->setFocus();
}

void frmDataBackup::cmdContinue_Click() {
    if (blnBackingUp) return;
    if (!RightsHook::holdsMenu(DataSafety::kBackupMenuId)) {
        message(RightsHook::kNoRightMessage);
        return;
    }
    const QString destination = txtDestination->text().trimmed();
    if (destination.isEmpty()) {
        message(QStringLiteral("Invalid destination file."));
        if (txtDestination->isEnabled()) txtDestination->setFocus();
        return;
    }
    Screen::setMousePointer(Screen::vbHourglass);
    fraBackup->show();
    fraBackup->repaint();
    blnBackingUp = true;
    gBackupRunning = true;
    cmdContinue->setEnabled(false);
    cmdBrowse->setEnabled(false);
    try {
        DataSafety::writeBackup(*clsBak, destination);
    } catch (const std::exception& e) {
        blnBackingUp = false;
        gBackupRunning = false;
        fraBackup->hide();
        cmdContinue->setEnabled(true);
        cmdBrowse->setEnabled(true);
        Screen::setMousePointer(Screen::vbDefault);
        message(errorText(e));
        return;
    }
    fraBackup->hide();
    Screen::setMousePointer(Screen::vbDefault);
    blnBackingUp = false;
    gBackupRunning = false;
    cmdContinue->setEnabled(true);
    cmdBrowse->setEnabled(true);
    message(QStringLiteral("Backup completed"));
    close();
}

void frmDataBackup::CmdExit_Click() { close(); }

void frmDataBackup::closeEvent(QCloseEvent* event) {
    if (blnBackingUp) {
        message(QStringLiteral("Cannot Exit When Backing Up Data"));
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}
