#pragma once

#include "libs/backup/Backup.h"

#include <QList>
#include <QString>

#include <stdexcept>

// The export archive (".vqe"): a zip archive whose one member is the backup
// library's export dump, stored without folders under the archive's own file
// name followed by ".BAK". A destination not ending in ".vqe" (in any letter
// case) receives the plain dump.
namespace ExportArchive {

// A failure while the export list was read or the dump written, before
// anything went to the destination: told under the program's name, where a
// failure of the archive or the copy is told under the export window's.
class DumpFailure : public std::runtime_error {
public:
    explicit DumpFailure(const QString& reason) : std::runtime_error(reason.toStdString()), reason_(reason) {}
    const QString& reason() const { return reason_; }

private:
    QString reason_;
};

// Whether the destination is written as an archive.
bool isArchive(const QString& destination);

// The dump's file name while it is written: the destination's file name, and
// ".BAK" after it for an archive (so the archive's member is named so).
QString dumpName(const QString& destination);

// Has the backup write the export of `entries` for the period into a private
// temporary folder, then zips it into the destination (replacing a file there)
// or copies it there, and removes the dump whatever happens. False when the
// backup stopped at a missing table (its messages are shown): nothing is
// written at the destination then, and a file that stood there is left as it
// was. Failures throw (DumpFailure while the dump is written, DbException
// after, with the reason) and also leave the destination as it was: the file is made beside it and renamed over it once
// whole and on the disk.
bool write(Backup& backup, const QList<ExportEntry>& entries, const QString& period, const QString& destination);

}  // namespace ExportArchive
