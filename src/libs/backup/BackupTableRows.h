#pragma once

#include "libs/backup/DumpFormat.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <functional>
#include <vector>

class Connection;

// A table's rows written into a dump or export file as statement lines: read
// on a connection (as the server's text where the table's columns allow, else
// as values), encoded on a few threads while the next rows are read, and
// written in order or held whole. The full dump and the export share it.
namespace BackupTableRows {

// The columns of a table in their order, each with the way its values are written.
struct TableColumns {
    QStringList names;
    QHash<QString, DumpFormat::ValueKind> kinds;  // by lower-case name
    // Every column of a type whose server text the dump writes as it stands
    // (appendRawValue): texts, binaries, dates, date-times and plain numbers.
    bool raw = true;
    QHash<QString, QString> types;  // the server's data type, by lower-case name
    DumpFormat::ValueKind kindOf(const QString& column) const {
        return kinds.value(column.toLower(), DumpFormat::ValueKind::Plain);
    }
};

// Whether the dump may write a column's server text as it stands, from its
// DATA_TYPE and COLUMN_TYPE: a time, a bit field, a year or a ZEROFILL number
// comes out of the driver otherwise than the server writes it.
bool rawColumn(const QString& dataType, const QString& columnType);

// The columns of `table` in the connection's current database.
TableColumns columnsOf(Connection& c, const QString& table);

// How many threads a dump sets to work beside the one it runs on.
int helperThreads();

// How a table is read: the server's estimate of its size, and the largest a
// table may be to be held whole. One of up to that size is read and encoded
// at once, its lines held until its last row gave the count they follow; a
// larger one's rows go into the file as they come, never held whole, their
// count asked first (the reader stands in one snapshot, so the count is that
// of the rows it then reads).
struct TableRead {
    qint64 bytes = 0;
    qint64 rows = 0;
    qint64 wholeBytes = 0;
};

// A table's rows read at once: their count and their statement lines, held
// in order.
struct HeldRows {
    int rows = 0;
    std::vector<QByteArray> lines;
};

// The rows of `from` (a table, with its bound condition) as statements of
// `verb` on `table`, read at once on `reader` (as the server's text where the
// table's columns allow, else as values), encoded on other threads while the
// next ones are read, and held. The written values of the column named
// `keyColumn` (none when empty) go to `keys`.
HeldRows readHeldRows(Connection& reader, const QString& from, const QVariantList& params, const char* verb,
                      const QString& table, const TableColumns& cols, const QString& keyColumn, QStringList* keys);

// The rows of `from` (a table, with its bound condition) into the file as
// statements of `verb` on `table`, read on `reader`: as the server's text where the table's columns allow
// (readsRaw), else as values; either way batches are encoded and written on
// other threads while the next ones are read. `onStart` gets the row count
// before the rows go into the file, `progress` how many rows each batch wrote
// and the count. The written values of the column named `keyColumn` (none
// when empty) go to `keys`. Throws when the rows read are not the count asked
// first.
void writeTableRows(Connection& reader, DumpFormat::LineWriter& out, const QString& from, const QVariantList& params,
                    const char* verb, const QString& table, const TableColumns& cols, const TableRead& read,
                    const std::function<void(int rows)>& onStart,
                    const std::function<void(int written, int rows)>& progress, const QString& keyColumn,
                    QStringList* keys);

}  // namespace BackupTableRows
