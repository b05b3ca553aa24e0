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

bool restoreFrom(Backup& backup, const QString& path) {
    const QString source = path.trimmed();
    if (source.right(4).toUpper() == QLatin1String(".TQH")) {
        const auto extracted = BackupArchive::extract(source);
        backup.setBackupFileName(extracted->path());
        return backup.RestoreDB(false);
    }
    backup.setBackupFileName(source);
    return backup.RestoreDB(false);
}

QString dialogFolder() { return GiveDbFolder(); }

}  // namespace DataSafety
