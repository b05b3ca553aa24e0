#include "company/QuickBackup.h"

#include "company/DataSafety.h"
#include "core/db/DbError.h"
#include "core/db/ErrorText.h"
#include "core/hooks/MainWindowParts.h"
#include "core/hooks/RightsHook.h"
#include "core/hooks/ShellHooks.h"
#include "core/hooks/WindowRegistry.h"
#include "core/state/ProgramState.h"
#include "libs/backup/Backup.h"
#include "libs/backup/BackupArchive.h"
#include "platform/MsgBox.h"
#include "platform/PrivateFolder.h"
#include "platform/ProductName.h"
#include "platform/Screen.h"
#include "platform/Settings.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QLocale>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace QuickBackup {

namespace {

DbException failure(const QString& text) { return DbException(DbError{0, text, QString()}); }

// The login window gives way to the automatic backup.
void hideLoginWindow() {
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->objectName() != QLatin1String("frmLogin")) continue;
        for (const char* name : {"txtUsers", "txtPassword"})
            if (auto* box = w->findChild<QLineEdit*>(QLatin1String(name))) box->clear();
        w->hide();
    }
}

void offerSettings() {
    if (!RightsHook::holdsMenu(DataSafety::kStartupMenuId)) {
        MsgBox::show(QStringLiteral("File name not set for quick backup."), MsgBox::Information, kProductName);
        return;
    }
    if (MsgBox::show(QStringLiteral("File name not set for quick backup. Do you want to set?"),
                     MsgBox::YesNo | MsgBox::Information, kProductName) != MsgBox::Yes)
        return;
    Screen::setMousePointer(Screen::vbHourglass);
    if (QWidget* settings = WindowRegistry::window(QStringLiteral("frmStartup"))) {
        RightsHook::actUnder(settings, DataSafety::kStartupMenuId);
        settings->show();
        settings->raise();
        settings->activateWindow();
        if (QWidget* box = settings->findChild<QWidget*>(QStringLiteral("chkQuickBak"))) box->setFocus();
    }
    Screen::setMousePointer(Screen::vbDefault);
}

}  // namespace

QString quickBackupKey(const QString& companyName) { return QStringLiteral("QuickBak-") + companyName; }

QString autoBackupFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation) + QStringLiteral("/db/autobackup/");
}

QString sbAutoBackup(const QString& folder, const QString& database, const QDate& today) {
    // The file names name the companies: the folder is its owner's only.
    if (!makePrivateFolder(folder)) throw failure(QStringLiteral("Cannot create the folder \"%1\".").arg(folder));
    const QDir dir(folder);
    const QString current =
        QStringLiteral("N_") + database + QLatin1Char('_') + QLocale::c().toString(today, QStringLiteral("dd-MMM-yyyy")) +
        QStringLiteral(".TQH");
    if (dir.exists(current)) return QString();
    const QString name = QRegularExpression::escape(database);
    const QRegularExpression ours(
        QRegularExpression::anchoredPattern(QStringLiteral("([NO])_") + name +
                                            QStringLiteral("_\\d{2}-[A-Za-z]{3}-\\d{4}\\.TQH")),
        QRegularExpression::CaseInsensitiveOption);
    QStringList made;
    for (const QString& file : dir.entryList(QDir::Files, QDir::Name)) {
        const QRegularExpressionMatch m = ours.match(file);
        if (!m.hasMatch() || m.captured(1).toUpper() != QLatin1String("N")) continue;
        const QString older = QLatin1Char('O') + file.mid(1);
        if (dir.exists(older) && !QFile::remove(dir.filePath(older)))
            throw failure(QStringLiteral("Cannot replace \"%1\".").arg(dir.filePath(older)));
        if (!QFile::rename(dir.filePath(file), dir.filePath(older)))
            throw failure(QStringLiteral("Cannot move \"%1\".").arg(dir.filePath(file)));
        made << older.toLower();
    }
    // One older copy is kept: the one just made. Without a new one, the older
    // copies there are stay.
    if (!made.isEmpty()) {
        for (const QString& file : dir.entryList(QDir::Files, QDir::Name)) {
            const QRegularExpressionMatch m = ours.match(file);
            if (m.hasMatch() && m.captured(1).toUpper() == QLatin1String("O") && !made.contains(file.toLower()))
                QFile::remove(dir.filePath(file));
        }
    }
    return dir.filePath(current);
}

void QuickBackUp(bool Auto) {
    if (gBackupRunning) {
        MsgBox::show(QStringLiteral("Backup is already going on the background. Cannot backup again until it is finished!"),
                     MsgBox::Information, kProductName);
        return;
    }
    QCoreApplication::processEvents();
    QString target;
    if (Auto) {
        try {
            const QString database = gCompanyDb.isEmpty() ? gConn.databaseName() : gCompanyDb;
            if (!database.isEmpty()) target = sbAutoBackup(autoBackupFolder(), database, QDate::currentDate());
        } catch (const std::exception& e) {
            MsgBox::show(errorText(e), MsgBox::Information, MainWindowParts::caption());
            target.clear();
        }
        if (target.isEmpty()) {
            Screen::setMousePointer(Screen::vbDefault);
            return;
        }
        hideLoginWindow();
        ShellHooks::blnAutoBackup = true;
    } else {
        if (!RightsHook::holdsMenu(DataSafety::kQuickBackupMenuId)) {
            MsgBox::show(RightsHook::kNoRightMessage, MsgBox::Information, kProductName);
            return;
        }
        target = GetSetting(QStringLiteral("Startup"), quickBackupKey(gCompName));
        ShellHooks::blnAutoBackup = false;
    }
    if (target.trimmed().isEmpty()) {
        offerSettings();
        return;
    }
    const QString panel = ShellHooks::statusPanel(1);
    gBackupRunning = true;
    ShellHooks::setStatusPanel(1, QStringLiteral("Taking backup..."));
    try {
        QTemporaryDir temp;
        if (!temp.isValid()) throw failure(QStringLiteral("Cannot make a temporary folder."));
        const QString dump = temp.filePath(QFileInfo(target).fileName() + QStringLiteral(".BAK"));
        Backup backup;
        backup.setBackupFileName(dump);
        backup.setProgressMaxVal(1000);
        backup.setDBConnection(&gConn);
        backup.Arcbox();
        BackupArchive::write(dump, target);
    } catch (const std::exception& e) {
        ShellHooks::setStatusPanel(1, panel);
        gBackupRunning = false;
        Screen::setMousePointer(Screen::vbDefault);
        MsgBox::show(errorText(e), MsgBox::Information, MainWindowParts::caption());
        return;
    }
    ShellHooks::setStatusPanel(1, panel);
    gBackupRunning = false;
    Screen::setMousePointer(Screen::vbDefault);
}

}  // namespace QuickBackup
