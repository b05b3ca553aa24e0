#pragma once

#include <QDate>
#include <QString>

// The quick backup (F12, to the file set for the company in the start-up
// settings) and the automatic backup at the first login of a day. Installed as
// ShellHooks::QuickBackUp by registerCompanyWindows.
namespace QuickBackup {

// Runs the quick backup (Auto false) or the automatic one (Auto true); reports
// to the user itself. A backup is silent only once its archive is written and
// read back.
void QuickBackUp(bool Auto);

// The user-settings key of a company's quick-backup file.
QString quickBackupKey(const QString& companyName);

// The folder of the automatic backups (per-user data folder, "db/autobackup/").
QString autoBackupFolder();

// Today's automatic backup of `database` in `folder`: empty when it was taken
// already today. Otherwise this company's current copies ("N_" + database +
// "_" + a date + ".TQH", matched exactly, so company shop never touches shop2's
// files) become older copies ("O_..."), the older copies of this company made
// before are removed, and the path of today's copy is returned. Throws
// DbException when a folder cannot be made or a file cannot be moved.
QString sbAutoBackup(const QString& folder, const QString& database, const QDate& today);

}  // namespace QuickBackup
