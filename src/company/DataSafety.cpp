#include "company/DataSafety.h"

#include "core/db/DbError.h"
#include "libs/backup/Backup.h"
#include "libs/backup/BackupArchive.h"
#include "core/ui/SmallChecks.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

namespace DataSafety {

QString writeBackup(Backup& backup, const QString& destination) {
    const QString archive = BackupArchive::withExtension(destination);
    if (archive.trimmed().isEmpty()) throw DbException(DbError{0, QStringLiteral("Invalid destination file."), {}});
    QTemporaryDir temp;
    if (!temp.isValid()) throw DbException(DbError{0, QStringLiteral("Cannot make a temporary folder."), {}});
    const QString dump = temp.filePath(QFileInfo(archive).fileName() + QStringLiteral(".BAK"));
    backup.setBackupFileName(dump);
    // A large company's tables go into the file as their rows come, as in the
    // quick and automatic backups: the backup holds a few megabytes of rows
    // whatever the catalogue's size, beside the program's own lists.
    backup.setWholeTableBytes(Backup::kBoundedTableBytes);
    backup.Arcbox();
    BackupArchive::write(dump, archive);
    return archive;
}

bool isValidSource(const QString& path) {
    if (path.isEmpty() || path.endsWith(QLatin1Char('/')) || path.endsWith(QLatin1Char('\\'))) return false;
    const QFileInfo info(path);
    if (!info.exists()) return false;
    return info.fileName() != QLatin1String("COMPONENTS");
}

namespace {

bool restoreDump(Backup& backup, const QString& dump, const QString& shownName = QString()) {
    // A restore runs an export's rows over the company's own by their keys:
    // another company's invoice 1 would replace this one's and leave its lines
    // and postings behind. An export is merged by the import instead.
    if (Backup::isExportFile(dump)) throw DbException(DbError{0, Backup::exportNotRestoredText(), {}});
    backup.setBackupFileName(dump);
    backup.setShownName(shownName);
    return backup.RestoreDB(false);
}

}  // namespace

bool restoreFrom(Backup& backup, const QString& path) {
    const QString source = path.trimmed();
    // A backup archive is told by its name (".TQH" in any case); any other
    // file is read as the dump itself, and one that is not a dump (another
    // kind of archive among them) is refused before anything runs.
    if (source.right(4).toUpper() == QLatin1String(".TQH")) {
        const auto extracted = BackupArchive::extract(source);
        return restoreDump(backup, extracted->path(), extracted->shownName());
    }
    return restoreDump(backup, source);
}

QString dialogFolder() { return GiveDbFolder(); }

}  // namespace DataSafety
