// A backup (".tqh") or export (".vqe") archive: its one entry taken out as
// Restore takes it (any name) and as Import Data takes an export's (the
// archive's own name with ".BAK"), then the dump read to its end.
#include "FuzzSupport.h"

#include "libs/backup/BackupArchive.h"

#include "core/db/DbError.h"

#include <QFile>

namespace {

void readDump(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) std::abort();
    DumpFormat::StatementReader reader(file, true);
    while (reader.next()) {
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fuzz::InputFile input(data, size, QStringLiteral("input.vqe"));
    try {
        const auto dump = BackupArchive::extract(input.path());
        readDump(dump->path());
    } catch (const DbException&) {
    }
    try {
        const auto dump = BackupArchive::extractEntry(input.path(), BackupArchive::entryName(input.path()));
        readDump(dump->path());
    } catch (const DbException&) {
    }
    return 0;
}
