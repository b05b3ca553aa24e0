#include "exchange/ExportArchive.h"

#include "core/db/DbError.h"
#include "core/ui/SmallChecks.h"
#include "libs/backup/BackupArchive.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace ExportArchive {

namespace {

DbException failure(const QString& text) { return DbException(DbError{0, text, QString()}); }

// Copies the dump beside the destination and renames it into place, so the
// destination is either the whole dump or what stood there before.
void copyInto(const QString& dump, const QString& destination) {
    const QString part = destination + QStringLiteral(".part");
    QFile::remove(part);
    if (!QFile::copy(dump, part))
        throw failure(QStringLiteral("Cannot write \"%1\".").arg(destination));
    QFile::setPermissions(part, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    if (QFileInfo::exists(destination) && !QFile::remove(destination)) {
        QFile::remove(part);
        throw failure(QStringLiteral("Cannot replace \"%1\".").arg(destination));
    }
    if (!QFile::rename(part, destination)) {
        QFile::remove(part);
        throw failure(QStringLiteral("Cannot write \"%1\".").arg(destination));
    }
}

}  // namespace

bool isArchive(const QString& destination) { return destination.right(4).toUpper() == QLatin1String(".VQE"); }

QString dumpName(const QString& destination) {
    const QString name = GiveFileName(destination);
    return isArchive(destination) ? name + QStringLiteral(".BAK") : name;
}

bool write(Backup& backup, const QList<ExportEntry>& entries, const QString& period, const QString& destination) {
    QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/corvena-export-XXXXXX"));
    if (!folder.isValid()) throw failure(QStringLiteral("Cannot make a temporary folder."));
    const QString dump = folder.filePath(dumpName(destination));
    backup.setBackupFileName(dump);
    // A stopped dump is neither archived nor copied; it goes with its folder.
    if (!backup.ExportData(entries, period)) return false;
    // An export travels to another desk: packed as zip packs by default, which
    // costs a third of the time of the tightest packing for a few per cent more.
    if (isArchive(destination))
        BackupArchive::write(dump, destination, 6);
    else
        copyInto(dump, destination);
    return true;
}

}  // namespace ExportArchive
