#pragma once

#include <QString>

class Backup;

// The work behind the backup and restore windows and the quick backup, apart
// from the windows so that tests drive it headless. Failures throw DbException
// with the reason; temporary dumps live in private folders and are removed
// whatever the outcome.
//
// The windows and the quick and automatic backups (`company/DataSafety`, `company/QuickBackup`) stand on
// these; the Restore window refuses an export file (its rows would replace the company's by key), plain or
// packed in a backup archive (".TQH"; any other file is read as the dump itself), and so does
// `RestoreDB(false)` itself (`Backup::exportNotRestoredText`, naming Import Data, which alone merges it).
namespace DataSafety {

// Menu ids whose right each action needs when it runs.
inline constexpr int kBackupMenuId = 97;
inline constexpr int kRestoreMenuId = 98;
inline constexpr int kQuickBackupMenuId = 148;
inline constexpr int kStartupMenuId = 149;

// Writes a full dump of the backup's connection and packs it into the archive
// `destination` (".tqh" appended when missing); the archive is read back before
// this returns. Returns the archive's path. The dump holds a bounded amount
// (Backup::kBoundedTableBytes), whatever the company's size.
QString writeBackup(Backup& backup, const QString& destination);

// Why a restore source is refused with "Invalid file path": it does not exist,
// ends in a folder separator, or is named "COMPONENTS".
bool isValidSource(const QString& path);

// Restores from an archive (".tqh", any case: its single entry is taken out into
// a private folder) or from a plain dump. The result of Backup::RestoreDB. An
// export file is refused before anything runs (DbException): its rows belong
// to the import's merge.
bool restoreFrom(Backup& backup, const QString& path);

// The folder the backup and restore dialogs start in (the per-user "db" folder).
QString dialogFolder();

}  // namespace DataSafety
