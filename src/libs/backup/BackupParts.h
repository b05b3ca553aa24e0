#pragma once

#include "core/db/DbError.h"
#include "libs/backup/DumpFormat.h"

#include <QFile>
#include <QString>
#include <QStringList>

#include <limits>

// What the backup's files share (Backup.cpp the full dump, BackupExport.cpp,
// BackupRestore.cpp, BackupTableRows.cpp): a failure as the caller gets it,
// the dump file opened and closed, its header lines read, and counts checked
// to the progress signals' width.
namespace BackupParts {

inline DbException failure(const QString& text) { return DbException(DbError{0, text, QString()}); }

// The file created (its bytes for its owner alone) for a dump or an export.
inline void openForWriting(QFile& file) {
    if (file.fileName().isEmpty()) throw failure(QStringLiteral("No file name is set for the dump."));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw failure(QStringLiteral("Cannot create \"%1\": %2").arg(file.fileName(), file.errorString()));
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

inline void closeWritten(QFile& file, DumpFormat::LineWriter& out) {
    out.flush();
    if (!file.flush())
        throw failure(QStringLiteral("Cannot write \"%1\": %2").arg(file.fileName(), file.errorString()));
    file.close();
}

inline QStringList headerFields(const QString& line) { return line.split(QLatin1Char(',')); }

// An export file's first line: "#,File,Export,<period>".
inline bool isExportHeader(const QStringList& f) {
    return f.size() >= 3 && f[0] == QLatin1String("#") && f[1] == QLatin1String("File") &&
           f[2] == QLatin1String("Export");
}

inline qint16 toShort(qint64 n) {
    if (n > std::numeric_limits<qint16>::max() || n < std::numeric_limits<qint16>::min())
        throw failure(QStringLiteral("Overflow"));
    return qint16(n);
}

}  // namespace BackupParts
