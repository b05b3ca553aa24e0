#include "exchange/ExportArchive.h"

#include "core/db/DbError.h"
#include "core/db/ErrorText.h"
#include "core/ui/SmallChecks.h"
#include "libs/backup/BackupArchive.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryDir>

namespace ExportArchive {

namespace {

DbException failure(const QString& text) { return DbException(DbError{0, text, QString()}); }

// Copies the dump into a temporary file beside the destination, puts it on the
// disk and renames it over the destination in one step, so the destination is
// either the whole dump or what stood there before.
void copyInto(const QString& dump, const QString& destination) {
    const auto refused = [&] {
        const QString text = QFileInfo::exists(destination) ? QStringLiteral("Cannot replace \"%1\".")
                                                            : QStringLiteral("Cannot write \"%1\".");
        return failure(text.arg(destination));
    };
    QFile in(dump);
    if (!in.open(QIODevice::ReadOnly)) throw failure(QStringLiteral("Cannot write \"%1\".").arg(destination));
    QSaveFile out(destination);
    if (!out.open(QIODevice::WriteOnly)) throw refused();
    out.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    for (;;) {
        const QByteArray block = in.read(qint64(1) << 20);
        if (block.isEmpty()) {
            if (in.error() != QFileDevice::NoError) throw failure(QStringLiteral("Cannot write \"%1\".").arg(destination));
            break;
        }
        if (out.write(block) != block.size()) throw failure(QStringLiteral("Cannot write \"%1\".").arg(destination));
    }
    if (!out.commit()) throw refused();
}

}  // namespace

bool isArchive(const QString& destination) { return destination.right(4).toUpper() == QLatin1String(".VQE"); }

QString dumpName(const QString& destination) {
    const QString name = GiveFileName(destination);
    return isArchive(destination) ? name + QStringLiteral(".BAK") : name;
}

bool write(Backup& backup, const QList<ExportEntry>& entries, const QString& period, const QString& destination) {
    QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/corvena-export-XXXXXX"));
    if (!folder.isValid())
        throw DumpFailure(QStringLiteral("Cannot make a temporary folder in %1.").arg(QDir::tempPath()));
    const QString dump = folder.filePath(dumpName(destination));
    backup.setBackupFileName(dump);
    // A stopped dump is neither archived nor copied; it goes with its folder.
    try {
        if (!backup.ExportData(entries, period)) return false;
    } catch (const std::exception& e) {
        throw DumpFailure(errorText(e));
    }
    // An export travels to another desk: packed as zip packs by default, which
    // costs a third of the time of the tightest packing for a few per cent more.
    if (isArchive(destination))
        BackupArchive::write(dump, destination, 6);
    else
        copyInto(dump, destination);
    return true;
}

}  // namespace ExportArchive
