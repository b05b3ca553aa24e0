#include "company/frmRestore.h"

#include "company/DataSafety.h"
#include "core/db/ErrorText.h"
#include "core/hooks/RightsHook.h"
#include "core/state/CompanySettings.h"
#include "core/state/ProgramState.h"
#include "core/stock/BatchLists.h"
#include "platform/Screen.h"

#include <QFile>
#include <QFileDialog>
#include <QFrame>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

frmRestore::frmRestore(QWidget* parent)
    : DataSafetyWindow(parent, {QStringLiteral("Restore"), QStringLiteral("Backup File"), "txtSource",
                                QStringLiteral("Click to get Source File Name (Alt+R)"),
                                QStringLiteral("Click to continue Restore Process (Alt+C)"),
                                QStringLiteral("Click to close form (Alt+L)"), "fraRestore",
                                QStringLiteral("Restoring Records"), QStringLiteral("Please Wait ......."),
                                QStringLiteral("Restore operation will take few minutes. "), false,
                                QStringLiteral("Cannot Exit When Restoring Data")}) {
    setObjectName(QStringLiteral("frmRestore"));
}

bool frmRestore::eventFilter(QObject* watched, QEvent* event) {
    if (watched == fileBox && event->type() == QEvent::KeyRelease) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Tab into the box counts as a key in it; an access key (Alt) belongs
        // to its button.
        if (key->isAutoRepeat() || (key->modifiers() & Qt::AltModifier))
            return QWidget::eventFilter(watched, event);
        if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter && key->key() != Qt::Key_Backspace)
            message(QStringLiteral("Please use the browse button to select the folder"));
        cmdBrowse->setFocus();
    }
    return QWidget::eventFilter(watched, event);
}

void frmRestore::cmdBrowse_Click() {
    if (running()) return;
    const QString name = QFileDialog::getOpenFileName(this, windowTitle(), DataSafety::dialogFolder(),
                                                      QStringLiteral("BackUp Files (*.tqh)"));
    if (!name.isEmpty()) fileBox->setText(name);
    if (fileBox->text().trimmed().isEmpty())
        fileBox->setFocus();
    else
        cmdContinue->setFocus();
}

void frmRestore::endRestoring() {
    setRunning(false);
    Screen::setMousePointer(Screen::vbDefault);
}

void frmRestore::cmdContinue_Click() {
    if (running()) return;
    if (!RightsHook::holdsMenu(DataSafety::kRestoreMenuId)) {
        message(RightsHook::kNoRightMessage);
        return;
    }
    const QString source = fileBox->text().trimmed();
    if (!DataSafety::isValidSource(source)) {
        message(QStringLiteral("Invalid file path"));
        return;
    }
    setRunning(true);
    QFile::setPermissions(source, QFile::permissions(source) | QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    bool restored = false;
    try {
        restored = DataSafety::restoreFrom(*clsBak, source);
        fraRun->hide();
        if (restored) {
            sbLoadNameCaches(gConn);
            message(QStringLiteral("Restore operation is over. Please Reload the Company."));
        }
        // Whatever came of it, the settings kept in memory follow the database
        // (a tax it does not enable keeps the name it had).
        LoadCompanySettingsAfterRestore(gConn);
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
