// A dump file (a backup's or an export's, as Restore and Import Data read it
// once it is out of its archive): the first line told apart, then every line
// read and parsed, first as UTF-8 and, when a line is not, as Windows-1252.
#include "FuzzSupport.h"

#include "libs/backup/Backup.h"
#include "libs/backup/DumpFormat.h"

#include "core/db/DbError.h"

#include <QFile>

namespace {

// False when a line was not valid UTF-8.
bool readAll(QFile& file, bool utf8) {
    DumpFormat::StatementReader reader(file, utf8);
    while (const DumpFormat::ReadLine* line = reader.next()) {
        if (line->invalidUtf8) return false;
        if (line->parsed && line->statement.kind != DumpFormat::Statement::Kind::Create &&
            line->statement.kind != DumpFormat::Statement::Kind::Drop &&
            line->statement.kind != DumpFormat::Statement::Kind::Delete &&
            line->statement.values.size() != line->statement.columns.size())
            std::abort();  // a row's values go to the server one per column
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fuzz::InputFile input(data, size, QStringLiteral("input.BAK"));
    (void)Backup::isExportFile(input.path());
    QFile file(input.path());
    if (!file.open(QIODevice::ReadOnly)) std::abort();
    try {
        if (!readAll(file, true)) {
            file.seek(0);
            readAll(file, false);
        }
    } catch (const DbException&) {
    }
    return 0;
}
