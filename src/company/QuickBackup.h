#pragma once

#include <QDate>
#include <QString>

// The quick backup (F12, to the file set for the company in the start-up
// settings) and the automatic backup at the first login of a day. Installed as
// ShellHooks::QuickBackUp by registerCompanyWindows.
namespace QuickBackup {

// Why a backup is refused while another runs.
inline const QString kAlreadyRunningText =
    QStringLiteral("Backup is already going on the background. Cannot backup again until it is finished!");

// Starts the quick backup (Auto false) or the automatic one (Auto true) and
// returns: the backup runs on a thread of its own (company/BackupJob.h: its own
// connections, one moment of the company, bounded memory) while the clerk
// works on, the login goes on to its end, and the status bar says "Taking
// backup..." beside a bar of its progress. Until it has ended gBackupRunning
// is true, so that a second backup and the program's end are refused. It
// reports to the user itself: a backup is silent only once its archive is
// written and read back; any failure is told when it ends.
void QuickBackUp(bool Auto);

// Lets the event loop run until the backup under way has ended and been told,
// `ms` at most; true when none runs then.
bool waitForBackup(int ms);
// Tells the backup under way to stop (its archive is not written; the target
// is left as it was) and waits for its end as waitForBackup.
bool stopBackup(int ms);

// The user-settings key of a company's quick-backup file.
QString quickBackupKey(const QString& companyName);

// The folder of the automatic backups (per-user data folder, "db/autobackup/").
QString autoBackupFolder();

// Today's automatic backup of `database` in `folder`: empty when it was taken
// already today. Otherwise every current copy whose name begins "N_" +
// database and ends ".TQH" (company shop's, and shop2's too) becomes an older
// copy ("O_..."); when one was this company's own ("N_" + database + "_" + a
// date + ".TQH"), its older copies made before are removed (another company's
// never). The path of today's copy is returned. Throws
// DbException when a folder cannot be made or a file cannot be moved.
QString sbAutoBackup(const QString& folder, const QString& database, const QDate& today);

}  // namespace QuickBackup
