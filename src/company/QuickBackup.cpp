#include "company/QuickBackup.h"

#include "company/BackupJob.h"
#include "company/DataSafety.h"
#include "core/db/DbError.h"
#include "core/db/ErrorText.h"
#include "core/hooks/MainWindowParts.h"
#include "core/hooks/RightsHook.h"
#include "core/hooks/ShellHooks.h"
#include "core/hooks/WindowRegistry.h"
#include "core/state/ProgramState.h"
#include "libs/backup/Backup.h"
#include "platform/MsgBox.h"
#include "platform/PrivateFolder.h"
#include "platform/ProductName.h"
#include "platform/Screen.h"
#include "platform/Settings.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QLocale>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTimer>

#include <algorithm>
#include <memory>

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

// The backup under way, from its start until its end is shown: the status
// bar follows its progress, and at its end the panel gets its text back,
// gBackupRunning turns false and a failure is told (after that, so that the
// clerk may back up again or leave at once). It belongs to the application:
// when the program ends while it runs (the main window refuses to close, so
// only the process's own end does this), the backup is stopped and waited for,
// within BackupJob's bound, and no archive is left under the target's name.
class RunningBackup : public QObject {
public:
    static inline RunningBackup* current = nullptr;

    RunningBackup(std::unique_ptr<BackupJob> job, QString panel)
        : QObject(QCoreApplication::instance()), job_(std::move(job)), panel_(std::move(panel)) {
        current = this;
        timer_.setInterval(100);
        connect(&timer_, &QTimer::timeout, this, [this] { poll(); });
        timer_.start();
        connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, this, [this] { end(false); });
    }
    ~RunningBackup() override {
        if (current == this) current = nullptr;
    }

    void stop() {
        if (job_) job_->stop();
    }
    // Waits up to `ms` for the backup's end, then shows where it is.
    void waitAndPoll(qint64 ms) {
        if (job_) job_->wait(int(ms));
        poll();
    }

private:
    void poll() {
        if (current != this || !job_) return;
        ShellHooks::setStatusProgress(job_->progress());
        if (job_->finished()) end(true);
    }
    void end(bool tell) {
        if (current != this) return;
        current = nullptr;
        timer_.stop();
        const QString failed = job_->finished() ? job_->failure() : Backup::stoppedText();
        // Ended, or (the program ending) stopped and waited for within its bound.
        job_.reset();
        ShellHooks::setStatusProgress(-1);
        ShellHooks::setStatusPanel(1, panel_);
        gBackupRunning = false;
        Screen::setMousePointer(Screen::vbDefault);
        deleteLater();
        if (tell && !failed.isEmpty()) MsgBox::show(failed, MsgBox::Information, MainWindowParts::caption());
    }

    std::unique_ptr<BackupJob> job_;
    const QString panel_;
    QTimer timer_;
};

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
    // Every current copy whose name begins "N_" and the database name becomes
    // an older copy ("O_..."): a company whose database name the other's
    // begins with (shop, shop2) turns the other's current copy too, which
    // that company's next login then takes again.
    const QString begins = QStringLiteral("N_") + database;
    QStringList made;
    bool madeOwn = false;
    for (const QString& file : dir.entryList(QDir::Files, QDir::Name)) {
        if (!file.startsWith(begins, Qt::CaseInsensitive) || !file.endsWith(QLatin1String(".TQH"), Qt::CaseInsensitive))
            continue;
        const QString older = QLatin1Char('O') + file.mid(1);
        if (dir.exists(older) && !QFile::remove(dir.filePath(older)))
            throw failure(QStringLiteral("Cannot replace \"%1\".").arg(dir.filePath(older)));
        if (!QFile::rename(dir.filePath(file), dir.filePath(older)))
            throw failure(QStringLiteral("Cannot move \"%1\".").arg(dir.filePath(file)));
        made << older.toLower();
        if (ours.match(file).hasMatch()) madeOwn = true;
    }
    // One older copy of the company is kept: the one just made. Without a new
    // one of its own, the older copies there are stay.
    if (madeOwn) {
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
        MsgBox::show(kAlreadyRunningText, MsgBox::Information, kProductName);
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
    ShellHooks::setStatusProgress(0);
    try {
        new RunningBackup(std::make_unique<BackupJob>(gConn.settings(), gConn.databaseName(), target), panel);
    } catch (const std::exception& e) {
        ShellHooks::setStatusProgress(-1);
        ShellHooks::setStatusPanel(1, panel);
        gBackupRunning = false;
        Screen::setMousePointer(Screen::vbDefault);
        MsgBox::show(errorText(e), MsgBox::Information, MainWindowParts::caption());
    }
}

bool waitForBackup(int ms) {
    QElapsedTimer clock;
    clock.start();
    while (RunningBackup::current && clock.elapsed() < ms) {
        RunningBackup::current->waitAndPoll(std::min<qint64>(50, std::max<qint64>(0, ms - clock.elapsed())));
        QCoreApplication::processEvents();
    }
    return !RunningBackup::current;
}

bool stopBackup(int ms) {
    if (RunningBackup::current) RunningBackup::current->stop();
    return waitForBackup(ms);
}

}  // namespace QuickBackup
