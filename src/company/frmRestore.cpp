#include "company/frmRestore.h"

#include "company/DataSafety.h"
#include "controls/Glimbar.h"
#include "core/db/ErrorText.h"
#include "core/hooks/RightsHook.h"
#include "core/state/CompanySettings.h"
#include "core/state/ProgramState.h"
#include "core/stock/BatchLists.h"
#include "core/ui/WindowSetup.h"
#include "libs/backup/Backup.h"
#include "platform/MsgBox.h"
#include "platform/Screen.h"

#include <QCloseEvent>
#include <QFile>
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
const QString kTitle = QStringLiteral("Restore");
}

frmRestore::frmRestore(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frmRestore"));
    setWindowTitle(kTitle);
    auto* grid = new QGridLayout(this);
    auto* Label1 = new QLabel(QStringLiteral("Backup File"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    txtSource = new QLineEdit(this);
    txtSource->setObjectName(QStringLiteral("txtSource"));
    txtSource->installEventFilter(this);
    cmdBrowse = new QPushButton(QStringLiteral("B&rowse"), this);
    cmdBrowse->setObjectName(QStringLiteral("cmdBrowse"));
    cmdBrowse->setToolTip(QStringLiteral("Click to get Source File Name (Alt+R)"));
    cmdContinue = new QPushButton(QStringLiteral("&Continue"), this);
    cmdContinue->setObjectName(QStringLiteral("cmdContinue"));
    cmdContinue->setToolTip(QStringLiteral("Click to continue Restore Process (Alt+C)"));
    CmdExit = new QPushButton(QStringLiteral("C&lose"), this);
    CmdExit->setObjectName(QStringLiteral("CmdExit"));
    CmdExit->setToolTip(QStringLiteral("Click to close form (Alt+L)"));
    grid->addWidget(Label1, 0, 0);
    grid->addWidget(txtSource, 0, 1);
    grid->addWidget(cmdBrowse, 0, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdContinue);
    buttons->addWidget(CmdExit);
    grid->addLayout(buttons, 1, 0, 1, 3);

    fraRestore = new QFrame(this);
    fraRestore->setObjectName(QStringLiteral("fraRestore"));
    auto* box = new QVBoxLayout(fraRestore);
    auto* analysing = new QGroupBox(QStringLiteral("Analysing Records"), fraRestore);
    fpgTable = new Glimbar(analysing);
    fpgTable->setObjectName(QStringLiteral("fpgTable"));
    (new QVBoxLayout(analysing))->addWidget(fpgTable);
    auto* restoring = new QGroupBox(QStringLiteral("Restoring Records"), fraRestore);
    fpgOverall = new Glimbar(restoring);
    fpgOverall->setObjectName(QStringLiteral("fpgOverall"));
    (new QVBoxLayout(restoring))->addWidget(fpgOverall);
    box->addWidget(analysing);
    box->addWidget(restoring);
    box->addWidget(new QLabel(QStringLiteral("Please Wait ......."), fraRestore));
    box->addWidget(new QLabel(QStringLiteral("Restore operation will take few minutes. "), fraRestore));
    grid->addWidget(fraRestore, 2, 0, 1, 3);
    fraRestore->hide();

    clsBak = new Backup(this);
    clsBak->setDBConnection(&gConn);
    clsBak->setProgressMaxVal(5000);
    fpgTable->setMaxValue(clsBak->ProgressMaxVal());
    fpgOverall->setMaxValue(clsBak->ProgressMaxVal());
    fpgTable->setValue(0);
    fpgOverall->setValue(0);
    connect(clsBak, &Backup::TableProgress, this, [this](qint16 v, qint32, qint32) { fpgTable->setValue(v); });
    connect(clsBak, &Backup::DBProgress, this, [this](qint16 v) { fpgOverall->setValue(v); });

    connect(cmdBrowse, &QPushButton::clicked, this, &frmRestore::cmdBrowse_Click);
    connect(cmdContinue, &QPushButton::clicked, this, &frmRestore::cmdContinue_Click);
    connect(CmdExit, &QPushButton::clicked, this, &frmRestore::CmdExit_Click);
    sbCentreForm(this);
}

int frmRestore::message(const QString& text) {
    return MsgBox::show(text, MsgBox::OkOnly | MsgBox::Information, kTitle, this);
}

bool frmRestore::eventFilter(QObject* watched, QEvent* event) {
    if (watched == txtSource && event->type() == QEvent::KeyRelease) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab || key->isAutoRepeat() ||
            (key->modifiers() & Qt::AltModifier))
            return QWidget::eventFilter(watched, event);
        if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter && key->key() != Qt::Key_Backspace)
            message(QStringLiteral("Please use the browse button to select the folder"));
        cmdBrowse->setFocus();
    }
    return QWidget::eventFilter(watched, event);
}

void frmRestore::cmdBrowse_Click() {
    if (blnRestoring) return;
    const QString name = QFileDialog::getOpenFileName(this, kTitle, DataSafety::dialogFolder(),
                                                      QStringLiteral("BackUp Files (*.tqh)"));
    if (!name.isEmpty()) txtSource->setText(name);
    if (txtSource->text().trimmed().isEmpty())
        txtSource->setFocus();
    else
        cmdContinue->setFocus();
}

void frmRestore::endRestoring() {
    fraRestore->hide();
    blnRestoring = false;
    cmdContinue->setEnabled(true);
    cmdBrowse->setEnabled(true);
    Screen::setMousePointer(Screen::vbDefault);
}

void frmRestore::cmdContinue_Click() {
    if (blnRestoring) return;
    if (!RightsHook::holdsMenu(DataSafety::kRestoreMenuId)) {
        message(RightsHook::kNoRightMessage);
        return;
    }
    const QString source = txtSource->text().trimmed();
    if (!DataSafety::isValidSource(source)) {
        message(QStringLiteral("Invalid file path"));
        return;
    }
    blnRestoring = true;
    cmdContinue->setEnabled(false);
    cmdBrowse->setEnabled(false);
    QFile::setPermissions(source, QFile::permissions(source) | QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    bool restored = false;
    try {
        fraRestore->show();
        restored = DataSafety::restoreFrom(*clsBak, source);
        fraRestore->hide();
        if (restored) {
            sbLoadNameCaches(gConn);
            message(QStringLiteral("Restore operation is over. Please Reload the Company."));
        }
        // Whatever came of it, the settings kept in memory follow the database.
        LoadCompanySettings(gConn);
    } catch (const std::exception& e) {
        endRestoring();
        message(errorText(e));
        return;
    }
    endRestoring();
    close();
}

void frmRestore::CmdExit_Click() {
    close();
    Screen::setMousePointer(Screen::vbDefault);
}

void frmRestore::closeEvent(QCloseEvent* event) {
    if (blnRestoring) {
        message(QStringLiteral("Cannot Exit When Restoring Data"));
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}
