#include "company/frmDataBackup.h"

#include "company/DataSafety.h"
#include "company/QuickBackup.h"
#include "core/db/ErrorText.h"
#include "core/hooks/RightsHook.h"
#include "core/state/ProgramState.h"
#include "platform/MsgBox.h"
#include "platform/ProductName.h"
#include "platform/Screen.h"

#include <QFileDialog>
#include <QFrame>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

frmDataBackup::frmDataBackup(QWidget* parent)
    : DataSafetyWindow(parent, {QStringLiteral("Backup"), QStringLiteral("Destination File:"), "txtDestination",
                                QStringLiteral("Click to get a Destination File Name (Alt+R)"),
                                QStringLiteral("Click to continue Back Up Process (Alt+C)"),
                                QStringLiteral("Close the form (Alt+L)"), "fraBackup",
                                QStringLiteral("Backing up Records"),
                                QStringLiteral("Backup operation will take few minutes. "),
                                QStringLiteral("Please Wait ......."), true,
                                QStringLiteral("Cannot Exit When Backing Up Data")}) {
    setObjectName(QStringLiteral("frmDataBackup"));
}

bool frmDataBackup::eventFilter(QObject* watched, QEvent* event) {
    if (watched == fileBox && event->type() == QEvent::KeyRelease) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Every key let go in the box, Tab into it among them, points to
        // Browse; an access key (Alt) belongs to its button.
        if (!key->isAutoRepeat() && !(key->modifiers() & Qt::AltModifier)) {
            message(QStringLiteral("Please use the browse button to select the folder"));
            cmdBrowse->setFocus();
        }
    }
    return QWidget::eventFilter(watched, event);
}

void frmDataBackup::cmdBrowse_Click() {
    if (running()) return;
    const QString name = QFileDialog::getSaveFileName(this, windowTitle(), DataSafety::dialogFolder(),
                                                      QStringLiteral("BackUp Files (*.tqh)"));
    if (!name.isEmpty()) fileBox->setText(name);
    if (!fileBox->text().isEmpty()) cmdContinue->setFocus();
}

void frmDataBackup::cmdContinue_Click() {
    if (running()) return;
    if (!RightsHook::holdsMenu(DataSafety::kBackupMenuId)) {
        message(RightsHook::kNoRightMessage);
        return;
    }
    // A quick or automatic backup on its way: one backup at a time.
    if (gBackupRunning) {
        MsgBox::show(QuickBackup::kAlreadyRunningText, MsgBox::Information, kProductName, this);
        return;
    }
    const QString destination = fileBox->text().trimmed();
    if (destination.isEmpty()) {
        message(QStringLiteral("Invalid destination file."));
        if (fileBox->isEnabled()) fileBox->setFocus();
        return;
    }
    Screen::setMousePointer(Screen::vbHourglass);
    setRunning(true);
    fraRun->repaint();
    gBackupRunning = true;
    try {
        DataSafety::writeBackup(*clsBak, destination);
    } catch (const std::exception& e) {
        gBackupRunning = false;
        setRunning(false);
        Screen::setMousePointer(Screen::vbDefault);
        message(errorText(e));
        return;
    }
    Screen::setMousePointer(Screen::vbDefault);
    gBackupRunning = false;
    setRunning(false);
    message(QStringLiteral("Backup completed"));
    close();
}
