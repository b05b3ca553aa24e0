#include "libs/backup/Backup.h"

#include "core/db/Connection.h"
#include "core/db/DbError.h"
#include "core/db/RawRows.h"
#include "core/db/ServerLock.h"
#include "core/db/TemplateDatabase.h"
#include "core/db/UpgradeColumns.h"
#include "libs/backup/DumpFormat.h"
#include "libs/backup/ExportMerge.h"
#include "platform/MsgBox.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QStringDecoder>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <exception>
#include <functional>
#include <thread>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <unordered_set>
#include <vector>
#include <limits>
#include <optional>
#include <memory>

using namespace DumpFormat;

namespace {

DbException failure(const QString& text) { return DbException(DbError{0, text, QString()}); }

QString ticked(const QString& name) { return QLatin1Char('`') + name + QLatin1Char('`'); }

qint64 nowMs() {
    static QElapsedTimer clock;
    if (!clock.isValid()) clock.start();
    return clock.elapsed();
}

// The columns of a table in their order, each with the way its values are written.
struct TableColumns {
    QStringList names;
    QHash<QString, ValueKind> kinds;  // by lower-case name
    // Every column of a type whose server text the dump writes as it stands
    // (appendRawValue): texts, binaries, dates, date-times and plain numbers.
    bool raw = true;
    QHash<QString, QString> types;  // the server's data type, by lower-case name
    ValueKind kindOf(const QString& column) const { return kinds.value(column.toLower(), ValueKind::Plain); }
};

// Whether the dump may write a column's server text as it stands, from its
// DATA_TYPE and COLUMN_TYPE: a time, a bit field, a year or a ZEROFILL number
// comes out of the driver otherwise than the server writes it.
bool rawColumn(const QString& dataType, const QString& columnType) {
    static const QSet<QString> numbers{QStringLiteral("tinyint"), QStringLiteral("smallint"),
                                       QStringLiteral("mediumint"), QStringLiteral("int"),
                                       QStringLiteral("bigint"), QStringLiteral("decimal"),
                                       QStringLiteral("float"), QStringLiteral("double")};
    const QString t = dataType.trimmed().toLower();
    switch (kindOfType(t)) {
    case ValueKind::Text:
    case ValueKind::Binary:
    case ValueKind::Date:
    case ValueKind::DateTime: return true;
    case ValueKind::Time: return false;
    case ValueKind::Plain: return numbers.contains(t) && !columnType.contains(QLatin1String("zerofill"), Qt::CaseInsensitive);
    }
    return false;
}

TableColumns columnsOf(Connection& c, const QString& table) {
    TableColumns out;
    for (Recordset rs = c.openRecordset(QStringLiteral("SELECT COLUMN_NAME, DATA_TYPE, COLUMN_TYPE FROM "
                                                       "information_schema.COLUMNS "
                                                       "WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = ? "
                                                       "ORDER BY ORDINAL_POSITION"),
                                        {table});
         !rs.eof(); rs.moveNext()) {
        out.names << rs.value(0).toString();
        out.kinds.insert(rs.value(0).toString().toLower(), kindOfType(rs.value(1).toString()));
        out.types.insert(rs.value(0).toString().toLower(), rs.value(1).toString().trimmed().toLower());
        out.raw = out.raw && rawColumn(rs.value(1).toString(), rs.value(2).toString());
    }
    return out;
}

// The columns of a dump's select: dates come as the server's own text, so that
// a zero date stays a zero date and no date is parsed and formatted again; a
// float comes as a double, whose text the server does not cut short. Read
// `raw` (readRawRows), a date column comes as it stands and its text gets its
// time where it is written (appendRawValue); otherwise the server formats it.
QString selectList(const TableColumns& cols, bool raw) {
    const auto formatted = [&](const QString& name) {
        const ValueKind kind = cols.kindOf(name);
        return (kind == ValueKind::Date && !raw) || kind == ValueKind::DateTime ||
               cols.types.value(name.toLower()) == QLatin1String("float");
    };
    bool listed = false;
    for (const QString& name : cols.names) {
        if (!Connection::isValidIdentifier(name)) return QStringLiteral("*");
        listed = listed || formatted(name);
    }
    if (!listed) return QStringLiteral("*");
    QStringList parts;
    for (const QString& name : cols.names) {
        const QString q = Connection::quoteIdentifier(name);
        if (!formatted(name)) {
            parts << q;
            continue;
        }
        switch (cols.kindOf(name)) {
        case ValueKind::Date:
            parts << QStringLiteral("DATE_FORMAT(%1, '%Y-%m-%d 00:00:00') AS %1").arg(q);
            break;
        case ValueKind::DateTime:
            parts << QStringLiteral("DATE_FORMAT(%1, '%Y-%m-%d %H:%i:%s') AS %1").arg(q);
            break;
        default:
            parts << QStringLiteral("CAST(%1 AS DOUBLE) AS %1").arg(q);
        }
    }
    return parts.join(QLatin1Char(','));
}

bool tableExists(Connection& c, const QString& table) {
    return !c.scalar(QStringLiteral("SELECT TABLE_NAME FROM information_schema.TABLES "
                                    "WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = ?"),
                     {table})
                .isNull();
}

// How many threads a dump sets to work beside the one it runs on.
int helperThreads() { return std::clamp(int(std::thread::hardware_concurrency()) - 1, 1, 3); }

// How many parts inParts shares `count` rows out among.
int partsFor(int count) {
    constexpr int kRowsPerThread = 1024;
    return std::clamp(count / kRowsPerThread, 1, helperThreads());
}

// Runs encodeRange over [0, count) shared out in partsFor(count) parts, each
// on a thread of its own (writing only its own part); a failure on any reaches
// the caller.
void inParts(int count, const std::function<void(int part, int begin, int end)>& encodeRange) {
    const int threads = partsFor(count);
    if (threads == 1) {
        encodeRange(0, 0, count);
        return;
    }
    std::vector<std::exception_ptr> failures(threads);
    std::vector<std::thread> workers;
    workers.reserve(threads - 1);
    const auto part = [&](int t) {
        try {
            encodeRange(t, int(qint64(count) * t / threads), int(qint64(count) * (t + 1) / threads));
        } catch (...) {
            failures[t] = std::current_exception();
        }
    };
    for (int t = 1; t < threads; ++t) workers.emplace_back(part, t);
    part(0);
    for (std::thread& w : workers) w.join();
    for (const std::exception_ptr& f : failures)
        if (f) std::rethrow_exception(f);
}

// The statement lines of a batch of converted rows, in UTF-8 and each ended by
// CR LF, into `parts` (one run of rows each, in order).
void encodeRows(const QString& prefix, const QList<ValueKind>& kinds, const QVector<QVector<QVariant>>& rows,
                std::vector<QByteArray>& parts) {
    parts.resize(size_t(partsFor(int(rows.size()))));
    inParts(int(rows.size()), [&](int part, int begin, int end) {
        QByteArray& out = parts[size_t(part)];
        out.resize(0);
        QString statement;
        for (int i = begin; i < end; ++i) {
            const QVector<QVariant>& row = rows[i];
            statement.resize(0);
            statement += prefix;
            statement += QLatin1Char('(');
            for (int c = 0; c < row.size(); ++c) {
                if (c) statement += QLatin1Char(',');
                statement += encodeValue(row[c], kinds.at(c));
            }
            statement += QLatin1Char(')');
            out += statement.toUtf8();
            out += "\r\n";
        }
    });
}

// The statement lines of a batch of raw rows, as encodeRows, formatted
// straight into the parts' buffers, which keep their room from batch to batch.
void encodeRawRows(const QByteArray& prefix, const QList<ValueKind>& kinds, const RawBatch& batch,
                   std::vector<QByteArray>& parts) {
    const int columns = batch.columns;
    parts.resize(size_t(partsFor(batch.size())));
    inParts(batch.size(), [&](int part, int begin, int end) {
        qsizetype room = 0;
        for (int i = begin; i < end; ++i) {
            room += prefix.size() + 4 + columns;
            for (int c = 0; c < columns; ++c) room += rawValueRoom(batch.cell(i, c).size);
        }
        QByteArray& out = parts[size_t(part)];
        out.resize(room);
        char* p = out.data();
        for (int i = begin; i < end; ++i) {
            std::memcpy(p, prefix.constData(), size_t(prefix.size()));
            p += prefix.size();
            *p++ = '(';
            for (int c = 0; c < columns; ++c) {
                if (c) *p++ = ',';
                const RawBatch::Cell& v = batch.cell(i, c);
                p = writeRawValue(p, v.isNull() ? nullptr : batch.data(v), std::max<qsizetype>(0, v.size), kinds.at(c));
            }
            *p++ = ')';
            *p++ = '\r';
            *p++ = '\n';
        }
        out.resize(p - out.constData());
    });
}

// The rows of one table on their way to the file: while the connection's thread
// reads on, the batches it handed over are encoded and written, in order, on a
// thread of the writer's own (a few batches may wait for it, so that a slow
// moment of one side does not stop the other). Only the caller's thread emits
// progress; a failure on the other thread reaches the caller at the next batch
// or at finishPending(). `Batch` is the converted rows (a vector of rows) or a
// RawBatch; `Prefix` their statement head as the encoder takes it.
// `out` may be none where the lines are held.
template <class Batch, class Prefix>
class TableWriter {
public:
    using Encode = void (*)(const Prefix&, const QList<ValueKind>&, const Batch&, std::vector<QByteArray>&);
    // With `held`, the encoded lines are kept there, in order, instead of
    // being written.
    TableWriter(LineWriter* out, Prefix prefix, QList<ValueKind> kinds, Encode encode,
                std::vector<QByteArray>* held = nullptr)
        : out_(out), prefix_(std::move(prefix)), kinds_(std::move(kinds)), encode_(encode), held_(held) {}
    ~TableWriter() {
        {
            std::lock_guard lock(mutex_);
            stop_ = true;
            changed_.notify_all();
        }
        if (worker_.joinable()) worker_.join();
    }
    TableWriter(const TableWriter&) = delete;
    TableWriter& operator=(const TableWriter&) = delete;

    // Hands a batch over; returns how many rows were written since the call
    // before. The `last` batch of a table, with nothing else waiting, is
    // encoded on the caller's thread, which would only wait for it otherwise.
    int submit(Batch&& batch, bool last = false) {
        std::unique_lock lock(mutex_);
        rethrowFailure();
        if (last && queue_.empty() && !busy_) {
            lock.unlock();
            encodeAndPut(batch);
            return takeDone() + int(batch.size());
        }
        changed_.wait(lock, [&] { return int(queue_.size()) < kMaxWaiting || failure_; });
        rethrowFailure();
        queue_.push_back(std::move(batch));
        if (!worker_.joinable()) worker_ = std::thread([this] { run(); });
        changed_.notify_all();
        return takeDoneLocked();
    }
    // Waits for every batch handed over; returns how many rows were written
    // since the call before.
    int finishPending() {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return (queue_.empty() && !busy_) || failure_; });
        rethrowFailure();
        return takeDoneLocked();
    }

private:
    static constexpr int kMaxWaiting = 8;

    void run() {
        std::unique_lock lock(mutex_);
        for (;;) {
            changed_.wait(lock, [&] { return stop_ || !queue_.empty(); });
            if (stop_) return;
            Batch batch = std::move(queue_.front());
            queue_.pop_front();
            busy_ = true;
            lock.unlock();
            std::exception_ptr failed;
            try {
                encodeAndPut(batch);
            } catch (...) {
                failed = std::current_exception();
            }
            lock.lock();
            busy_ = false;
            done_ += int(batch.size());
            if (failed) {
                failure_ = failed;
                queue_.clear();
            }
            changed_.notify_all();
        }
    }
    // Only one thread at a time: the worker, or the caller when the worker has
    // nothing in hand.
    void encodeAndPut(const Batch& batch) {
        encode_(prefix_, kinds_, batch, parts_);
        if (held_)
            for (QByteArray& lines : parts_) held_->push_back(std::move(lines));
        else
            for (const QByteArray& lines : std::as_const(parts_)) out_->writeLines(lines);
    }
    void rethrowFailure() {
        if (failure_) std::rethrow_exception(std::exchange(failure_, nullptr));
    }
    int takeDoneLocked() { return std::exchange(done_, 0); }
    int takeDone() {
        std::lock_guard lock(mutex_);
        return takeDoneLocked();
    }

    LineWriter* const out_;
    const Prefix prefix_;
    const QList<ValueKind> kinds_;
    const Encode encode_;
    std::vector<QByteArray>* const held_;
    std::vector<QByteArray> parts_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<Batch> queue_;
    bool busy_ = false;
    bool stop_ = false;
    int done_ = 0;
    std::exception_ptr failure_;
    std::thread worker_;
};

using ConvertedWriter = TableWriter<QVector<QVector<QVariant>>, QString>;
using RawWriter = TableWriter<RawBatch, QByteArray>;

QString rowPrefix(const char* verb, const QString& table, const QStringList& names) {
    return QLatin1String(verb) + ticked(table) + QLatin1Char('(') + names.join(QLatin1Char(',')) +
           QStringLiteral(") values ");
}

QList<ValueKind> kindsFor(const QStringList& names, const TableColumns& cols) {
    QList<ValueKind> kinds;
    for (const QString& name : names) kinds << cols.kindOf(name);
    return kinds;
}

// Whether a table's rows are read as the server's text (readRawRows) with the
// select selectList gives them: every column of a raw kind, and date-times
// only where the select formats them (those of a "*" select would come as the
// driver's).
bool readsRaw(const TableColumns& cols) {
    if (!cols.raw || cols.names.isEmpty()) return false;
    const bool anyDateTime = std::any_of(cols.names.cbegin(), cols.names.cend(),
                                         [&](const QString& name) { return cols.kindOf(name) == ValueKind::DateTime; });
    return !(anyDateTime && selectList(cols, true) == QLatin1String("*"));
}

// Raw rows into the file as statements of `prefix`: encoded batch by batch
// while the batch before is written; `progress` gets how many rows each batch
// wrote. With `held`, the lines are kept there instead, and `progress` is
// called only once every row is read (the rows may still be coming from the
// connection until then; `out` may be none then). The written values of column
// `keyColumn` (-1 for none) go to `keys`.
void writeRawRows(RawRows& rows, LineWriter* out, const QByteArray& prefix, const QList<ValueKind>& kinds,
                  int keyColumn, QStringList* keys, const std::function<void(int written)>& progress,
                  std::vector<QByteArray>* held = nullptr) {
    constexpr int kBatch = 4096;
    RawWriter raw(out, prefix, kinds, encodeRawRows, held);
    int encoded = 0;
    const int columns = int(rows.columns().size());
    QByteArray key;
    for (;;) {
        RawBatch values;
        values.cells.reserve(size_t(kBatch) * size_t(columns));
        const qsizetype got = rows.next(kBatch, values);
        if (got == 0) break;
        if (keyColumn >= 0 && keys)
            for (int i = 0; i < int(got); ++i) {
                const RawBatch::Cell& v = values.cell(i, keyColumn);
                if (v.isNull()) continue;
                key.clear();
                appendRawValue(key, values.data(v), v.size, kinds.at(keyColumn));
                *keys << QString::fromUtf8(key);
            }
        const int written = raw.submit(std::move(values), got < kBatch);
        if (held) encoded += written;
        else progress(written);
    }
    if (held) progress(encoded + raw.finishPending());
    else progress(raw.finishPending());
}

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

// The place of the column named `keyColumn` among `names`; -1 for none.
int keyIndexOf(const QStringList& names, const QString& keyColumn) {
    if (!keyColumn.isEmpty())
        for (int i = 0; i < names.size(); ++i)
            if (names.at(i).trimmed().compare(keyColumn, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

// A table's rows read at once: their count and their statement lines, held
// in order.
struct HeldRows {
    int rows = 0;
    std::vector<QByteArray> lines;
};

// The select of a dump for the rows of `from` on `reader`, and whether it
// reads them as the server's text (readsRaw).
std::pair<QString, bool> selectFor(Connection& reader, const QString& from, const TableColumns& cols) {
    const bool raw = reader.readsRawRows() && readsRaw(cols);
    return {QStringLiteral("SELECT ") + selectList(cols, raw) + QStringLiteral(" FROM ") + from, raw};
}

// The rows of `sql` on `reader` as values, converted by the connection, as
// statements of `verb` on `table`: batches are encoded on another thread while
// the next ones are read, and written to `out` or, with `held`, kept there in
// order. `onStart` gets the row count before any row, `written` how many rows
// each batch wrote. The written values of the column named `keyColumn` (none
// when empty) go to `keys`.
void convertedRows(Connection& reader, const QString& sql, const QVariantList& params, const char* verb,
                   const QString& table, const TableColumns& cols, const QString& keyColumn, QStringList* keys,
                   LineWriter* out, std::vector<QByteArray>* held, const std::function<void(int rows)>& onStart,
                   const std::function<void(int written)>& written) {
    constexpr int kBatch = 4096;
    int keyCol = -1;
    QList<ValueKind> kinds;
    std::optional<ConvertedWriter> writer;
    QVector<QVector<QVariant>> batch;
    reader.streamRows(
        sql, params,
        [&](const QStringList& names, int rows) {
            onStart(rows);
            kinds = kindsFor(names, cols);
            keyCol = keyIndexOf(names, keyColumn);
            writer.emplace(out, rowPrefix(verb, table, names), kinds, encodeRows, held);
            batch.reserve(std::min(rows, kBatch));
        },
        [&](QVector<QVariant>&& row) {
            if (keyCol >= 0 && keys && !row.at(keyCol).isNull()) *keys << encodeValue(row.at(keyCol), kinds.at(keyCol));
            batch.append(std::move(row));
            if (batch.size() < kBatch) return;
            written(writer->submit(std::exchange(batch, {})));
            batch.reserve(kBatch);
        });
    if (writer) {
        if (!batch.isEmpty()) written(writer->submit(std::move(batch), true));
        written(writer->finishPending());
    }
}

// The rows of `from` (a table, with its bound condition) as statements of
// `verb` on `table`, read at once on `reader` (as the server's text where the
// table's columns allow, readsRaw, else as values), encoded on other threads
// while the next ones are read, and held. The written values of the column
// named `keyColumn` (none when empty) go to `keys`.
HeldRows readHeldRows(Connection& reader, const QString& from, const QVariantList& params, const char* verb,
                      const QString& table, const TableColumns& cols, const QString& keyColumn, QStringList* keys) {
    HeldRows held;
    const auto [sql, raw] = selectFor(reader, from, cols);
    if (raw) {
        RawRows rows = reader.readRawRows(sql, params, false);
        writeRawRows(rows, nullptr, rowPrefix(verb, table, rows.columns()).toUtf8(), kindsFor(rows.columns(), cols),
                     keyIndexOf(rows.columns(), keyColumn), keys, [&](int count) { held.rows = count; }, &held.lines);
        return held;
    }
    convertedRows(reader, sql, params, verb, table, cols, keyColumn, keys, nullptr, &held.lines,
                  [&](int rows) { held.rows = rows; }, [](int) {});
    return held;
}

// The rows of `from` (a table, with its bound condition) into the file as
// statements of `verb` on `table`, read on `reader`: as the server's text where the table's columns allow
// (readsRaw), else as values; either way batches are encoded and written on
// other threads while the next ones are read. `onStart` gets the row count
// before the rows go into the file, `progress` how many rows each batch wrote
// and the count. The written values of the column named `keyColumn` (none
// when empty) go to `keys`. Throws when the rows read are not the count asked
// first.
void writeTableRows(Connection& reader, LineWriter& out, const QString& from, const QVariantList& params,
                    const char* verb, const QString& table, const TableColumns& cols, const TableRead& read,
                    const std::function<void(int rows)>& onStart,
                    const std::function<void(int written, int rows)>& progress, const QString& keyColumn,
                    QStringList* keys) {
    int n = 0;
    const auto written = [&](int rows) { progress(rows, n); };
    const auto [sql, raw] = selectFor(reader, from, cols);
    if (raw && read.bytes <= read.wholeBytes) {
        HeldRows held = readHeldRows(reader, from, params, verb, table, cols, keyColumn, keys);
        n = held.rows;
        onStart(n);
        for (QByteArray& lines : held.lines) out.writeBlock(std::exchange(lines, {}));
        written(n);
        return;
    }
    if (raw) {
        const int counted =
            reader.scalar(QStringLiteral("SELECT COUNT(*) FROM (") + sql + QStringLiteral(") counted"), params).toInt();
        RawRows rows = reader.readRawRows(sql, params, false);
        int done = 0;
        n = counted;
        onStart(n);
        writeRawRows(rows, &out, rowPrefix(verb, table, rows.columns()).toUtf8(), kindsFor(rows.columns(), cols),
                     keyIndexOf(rows.columns(), keyColumn), keys, [&](int count) {
                         done += count;
                         written(count);
                     });
        if (done != n)
            throw failure(QStringLiteral("The table %1 gave %2 rows where its count was %3.").arg(table).arg(done).arg(n));
        return;
    }
    convertedRows(reader, sql, params, verb, table, cols, keyColumn, keys, &out, nullptr,
                  [&](int rows) {
                      n = rows;
                      onStart(n);
                  },
                  written);
}

// A table of a full dump.
struct DumpTable {
    QString name;
    QString quoted;
    TableColumns cols;
    TableRead read;
    // Read at once, on any of the dump's readers (its section held until its
    // turn); else taken as its rows come on the dump's own connection.
    bool atOnce() const { return read.bytes <= read.wholeBytes; }
};

// What a table read at once gives a dump after its "#,Table," line: its drop
// and creation lines, then its count and its rows.
struct TableSection {
    QByteArray head;
    HeldRows rows;
    qint64 bytes() const {
        qint64 n = head.size();
        for (const QByteArray& lines : rows.lines) n += lines.size();
        return n;
    }
};

QByteArray lineOf(const QString& text) { return text.toUtf8() + "\r\n"; }

// The server's creation statement of a table, as the dump writes it (no CR).
QString creationOf(Connection& reader, const QString& quoted) {
    return reader.openRecordset(QStringLiteral("SHOW CREATE TABLE ") + quoted).value(1).toString().remove(QLatin1Char('\r'));
}

TableSection readSection(Connection& reader, const DumpTable& table) {
    TableSection s;
    s.head = lineOf(QStringLiteral("drop table if exists ") + table.quoted) + lineOf(creationOf(reader, table.quoted));
    s.rows = readHeldRows(reader, table.quoted, {}, "insert into ", table.name, table.cols, QString(), nullptr);
    return s;
}

// Starts a snapshot of the company on `reader`: what it reads from here on is
// the company as it stands now, whatever is committed meanwhile.
void startSnapshot(Connection& reader) {
    reader.execute(QStringLiteral("SET TRANSACTION ISOLATION LEVEL REPEATABLE READ"));
    reader.execute(QStringLiteral("START TRANSACTION WITH CONSISTENT SNAPSHOT, READ ONLY"));
}

// Readers of a full dump's tables beside the dump's own connection, each on a
// thread and a connection of its own. Each opens its connection; once told
// (startSnapshots), starts its snapshot and then takes the tables read at
// once one after another in the dump's order, holding each one's section
// until the dump's thread takes it in its turn (no reader takes another
// table while finished sections of more than kHeldBytes wait, but for the
// one whose turn it is). A table no reader took when its turn comes is read
// by the caller, so the dump goes on whatever became of the readers; a
// reader's failure on a table reaches the caller at that table's turn.
class TableReaders {
public:
    TableReaders(ConnectionSettings settings, const std::vector<DumpTable>& tables, int readers)
        : settings_(std::move(settings)), tables_(tables), slots_(tables.size()) {
        for (int i = 0; i < readers; ++i) threads_.emplace_back([this] { run(); });
    }
    ~TableReaders() {
        {
            std::lock_guard lock(mutex_);
            stop_ = true;
            changed_.notify_all();
        }
        for (std::thread& t : threads_) t.join();
    }
    TableReaders(const TableReaders&) = delete;
    TableReaders& operator=(const TableReaders&) = delete;

    // Waits until every reader's connection opened or failed to; how many opened.
    int waitOpen() {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return settled_ == int(threads_.size()); });
        return open_;
    }
    // The open readers start their snapshots; waits until each has started
    // its own or failed to (that reader reads nothing then).
    void startSnapshots() {
        std::unique_lock lock(mutex_);
        go_ = true;
        changed_.notify_all();
        changed_.wait(lock, [&] { return started_ == open_; });
    }
    // Table `k`'s section, its turn come, once a reader read it, calling
    // `idle` now and then meanwhile; none when no reader took it (the caller
    // reads it then).
    std::optional<TableSection> take(size_t k, const std::function<void()>& idle) {
        std::unique_lock lock(mutex_);
        turn_ = k;
        changed_.notify_all();
        Slot& slot = slots_[k];
        if (slot.state == State::Pending) {
            slot.state = State::Caller;
            return std::nullopt;
        }
        while (!changed_.wait_for(lock, std::chrono::milliseconds(40), [&] { return slot.state == State::Done; })) {
            lock.unlock();
            idle();
            lock.lock();
        }
        TableSection section = std::move(slot.section);
        held_ -= section.bytes();
        changed_.notify_all();
        if (slot.failure) std::rethrow_exception(std::exchange(slot.failure, nullptr));
        return section;
    }

private:
    static constexpr qint64 kHeldBytes = qint64(256) << 20;
    enum class State { Pending, Reading, Done, Caller };
    struct Slot {
        State state = State::Pending;
        TableSection section;
        std::exception_ptr failure;
    };

    // The next table for a reader, in the dump's order; -1 when none is left.
    int nextLocked() {
        while (cursor_ < slots_.size() && (slots_[cursor_].state != State::Pending || !tables_[cursor_].atOnce()))
            ++cursor_;
        return cursor_ < slots_.size() ? int(cursor_) : -1;
    }

    void run() {
        Connection reader;
        bool opened = true;
        try {
            reader.open(settings_);
        } catch (...) {
            opened = false;
        }
        std::unique_lock lock(mutex_);
        ++settled_;
        if (opened) ++open_;
        changed_.notify_all();
        if (!opened) return;
        changed_.wait(lock, [&] { return go_ || stop_; });
        if (stop_) return;
        lock.unlock();
        bool snapshot = true;
        try {
            startSnapshot(reader);
        } catch (...) {
            snapshot = false;
        }
        lock.lock();
        ++started_;
        changed_.notify_all();
        if (!snapshot) return;
        for (;;) {
            int k = -1;
            changed_.wait(lock, [&] {
                if (stop_) return true;
                k = nextLocked();
                return k < 0 || held_ < kHeldBytes || size_t(k) == turn_;
            });
            if (stop_ || k < 0) break;
            Slot& slot = slots_[size_t(k)];
            slot.state = State::Reading;
            lock.unlock();
            TableSection section;
            std::exception_ptr failed;
            try {
                section = readSection(reader, tables_[size_t(k)]);
            } catch (...) {
                failed = std::current_exception();
            }
            lock.lock();
            held_ += section.bytes();
            slot.section = std::move(section);
            slot.failure = failed;
            slot.state = State::Done;
            changed_.notify_all();
            if (failed) break;
        }
        lock.unlock();
        try {
            reader.execute(QStringLiteral("COMMIT"));
        } catch (...) {
        }
    }

    const ConnectionSettings settings_;
    const std::vector<DumpTable>& tables_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<Slot> slots_;
    size_t cursor_ = 0;  // the tables before it are taken, or no reader's
    size_t turn_ = 0;    // the table the dump writes next
    qint64 held_ = 0;    // the bytes of the sections read, not yet taken
    int settled_ = 0;    // readers whose connection opened or failed to
    int open_ = 0;
    int started_ = 0;    // open readers past starting their snapshot
    bool go_ = false;
    bool stop_ = false;
    std::vector<std::thread> threads_;
};

// Holds every table of `tables` against writes (LOCK TABLES ... READ) on
// `holder`, waiting a second at most for the saves that write them to end;
// false when the server refused or the wait ran out.
bool holdAgainstWrites(Connection& holder, const std::vector<DumpTable>& tables) {
    QStringList names;
    for (const DumpTable& t : tables) names << t.quoted + QStringLiteral(" READ");
    try {
        holder.execute(QStringLiteral("LOCK TABLES ") + names.join(QStringLiteral(", ")) + QStringLiteral(" WAIT 1"));
        return true;
    } catch (const DbException&) {
        return false;
    }
}

void openForWriting(QFile& file) {
    if (file.fileName().isEmpty()) throw failure(QStringLiteral("No file name is set for the dump."));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw failure(QStringLiteral("Cannot create \"%1\": %2").arg(file.fileName(), file.errorString()));
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

void closeWritten(QFile& file, LineWriter& out) {
    out.flush();
    if (!file.flush())
        throw failure(QStringLiteral("Cannot write \"%1\": %2").arg(file.fileName(), file.errorString()));
    file.close();
}

QStringList headerFields(const QString& line) { return line.split(QLatin1Char(',')); }

// An export file's first line: "#,File,Export,<period>".
bool isExportHeader(const QStringList& f) {
    return f.size() >= 3 && f[0] == QLatin1String("#") && f[1] == QLatin1String("File") &&
           f[2] == QLatin1String("Export");
}

// A leading decimal number of a header field ("12" of "12 tables"); 0 when none.
qint64 leadingNumber(const QString& field) {
    qsizetype i = 0;
    while (i < field.size() && field[i] == QLatin1Char(' ')) ++i;
    const qsizetype start = i;
    if (i < field.size() && (field[i] == QLatin1Char('-') || field[i] == QLatin1Char('+'))) ++i;
    while (i < field.size() && field[i].isDigit()) ++i;
    bool ok = false;
    const qint64 n = field.mid(start, i - start).toLongLong(&ok);
    return ok ? n : 0;
}

qint16 toShort(qint64 n) {
    if (n > std::numeric_limits<qint16>::max() || n < std::numeric_limits<qint16>::min())
        throw failure(QStringLiteral("Overflow"));
    return qint16(n);
}

}  // namespace

Backup::Backup(QObject* parent) : QObject(parent) {}

void Backup::setImportTables(const QStringList& tables) {
    importTables_.clear();
    for (const QString& t : tables) importTables_.insert(t.toLower());
}

Connection& Backup::connection() const {
    if (!conn_) throw failure(QStringLiteral("Object variable not set: the backup has no connection."));
    return *conn_;
}

void Backup::yieldNow(bool force) {
    // The caller's window repaints and takes clicks; not after every single row,
    // which would cost more than the row itself.
    const qint64 now = nowMs();
    if (!force && now - lastYield_ < 40) return;
    lastYield_ = now;
    QCoreApplication::processEvents();
}

qint16 Backup::rounded(double value) const { return toShort(qint64(std::nearbyint(value))); }

void Backup::rowsWritten(int written, int rows, int& done, qint16 tables, qint16 overall, double max) {
    for (int i = 0; i < written; ++i) {
        ++done;
        const qint16 v = std::min(maxVal_, rounded(double(done) / std::max(rows, done) * max));
        emit TableProgress(v, std::max(rows, done), done);
        emit DBProgress(qint16(v / tables + overall));
    }
    yieldNow();
}

namespace {

QString scratchName(const QString& database, const char* suffix) {
    // Company names hold no '_', so these never meet another company's staging copy.
    QString base = database.toLower();
    const QString prefix = QStringLiteral("corvena_new_");
    if (prefix.size() + base.size() + 2 > 64)
        base = base.left(30) + QLatin1Char('_') +
               QString::fromLatin1(QCryptographicHash::hash(database.toUtf8(), QCryptographicHash::Md5).toHex().left(12));
    return prefix + base + QLatin1String(suffix);
}

}  // namespace

QString Backup::restoreScratchName(const QString& database) { return scratchName(database, "_r"); }
QString Backup::replacedScratchName(const QString& database) { return scratchName(database, "_o"); }

// ---------------------------------------------------------------- full dump

bool Backup::Arcbox() {
    Connection& c = connection();
    const QString database = c.databaseName();
    const double max = maxVal_;
    QFile file(fileName_);
    openForWriting(file);
    LineWriter out(file);
    if (c.inTransaction()) throw failure(QStringLiteral("A transaction is open on the company connection."));
    // The dump reads on connections of its own to the company: what runs on
    // the program's connection while the window repaints meets neither the
    // dump's snapshot nor a table whose rows are still coming.
    Connection d;
    d.open(c.settings());
    if (d.databaseName() != database) d.useDatabase(database);
    bool open = false;
    try {
        // The tables and their columns (what a snapshot does not hold).
        std::vector<DumpTable> tables;
        for (Recordset rs = d.openRecordset(QStringLiteral("SHOW FULL TABLES WHERE Table_type = 'BASE TABLE'"));
             !rs.eof(); rs.moveNext()) {
            DumpTable t;
            t.name = rs.value(0).toString();
            t.quoted = Connection::quoteIdentifier(t.name);
            tables.push_back(std::move(t));
        }
        // Every table's column types in one query.
        QHash<QString, TableColumns> columnTypes;
        for (Recordset rs = d.openRecordset(QStringLiteral("SELECT TABLE_NAME, COLUMN_NAME, DATA_TYPE, COLUMN_TYPE FROM "
                                                           "information_schema.COLUMNS WHERE TABLE_SCHEMA = DATABASE() "
                                                           "ORDER BY TABLE_NAME, ORDINAL_POSITION"));
             !rs.eof(); rs.moveNext()) {
            TableColumns& cols = columnTypes[rs.value(0).toString()];
            cols.names << rs.value(1).toString();
            cols.kinds.insert(rs.value(1).toString().toLower(), kindOfType(rs.value(2).toString()));
            cols.types.insert(rs.value(1).toString().toLower(), rs.value(2).toString().trimmed().toLower());
            cols.raw = cols.raw && rawColumn(rs.value(2).toString(), rs.value(3).toString());
        }
        // The server's estimate of every table's size: a large table's rows are
        // taken as they come rather than held whole.
        QHash<QString, std::pair<qint64, qint64>> sizes;  // bytes, rows
        for (Recordset rs = d.openRecordset(QStringLiteral("SELECT TABLE_NAME, DATA_LENGTH, TABLE_ROWS FROM "
                                                           "information_schema.TABLES WHERE TABLE_SCHEMA = DATABASE()"));
             !rs.eof(); rs.moveNext())
            sizes.insert(rs.value(0).toString(), {rs.value(1).toLongLong(), rs.value(2).toLongLong()});
        for (DumpTable& t : tables) {
            t.cols = columnTypes.value(t.name);
            const auto size = sizes.value(t.name);
            t.read = TableRead{size.first, size.second, wholeTableBytes_};
        }
        const qint16 total = toShort(qint64(tables.size()));

        // One moment of the whole company, read on the dump's connection and
        // on a few readers beside it (TableReaders): while one more connection
        // holds every table against writes, each starts its snapshot, so all
        // see the same saves. Where the tables cannot be held at once (a save
        // writing them for more than a second) or no reader opens, the dump's
        // connection reads every table alone in its own snapshot.
        ConnectionSettings settings = c.settings();
        settings.database = database;
        std::optional<TableReaders> readers;
        if (std::count_if(tables.cbegin(), tables.cend(), [](const DumpTable& t) { return t.atOnce(); }) > 1)
            readers.emplace(settings, tables, helperThreads());
        std::optional<Connection> holder;
        if (readers) {
            try {
                holder.emplace();
                holder->open(settings);
            } catch (const DbException&) {
                holder.reset();
            }
            if (!holder || readers->waitOpen() == 0 || !holdAgainstWrites(*holder, tables)) readers.reset();
        }
        open = true;
        startSnapshot(d);
        if (readers) {
            readers->startSnapshots();
            // Every snapshot is begun: the hold ends (with its connection,
            // should the server not answer).
            try {
                holder->execute(QStringLiteral("UNLOCK TABLES"));
            } catch (const DbException&) {
            }
        }
        holder.reset();

        out.write(QStringLiteral("#,TimeStamp,") + timeStamp(QDateTime::currentDateTime()));
        out.write(QStringLiteral("#,DataBase,") + database);
        out.write(QStringLiteral("#,Tables,") + QString::number(total));
        qint16 overall = 0;
        for (size_t k = 0; k < tables.size(); ++k) {
            const DumpTable& t = tables[k];
            out.write(QStringLiteral("#,Table,") + t.quoted);
            emit TableChange(total, toShort(qint64(k) + 1), t.quoted);
            int done = 0;
            const auto progress = [&](int written, int rows) { rowsWritten(written, rows, done, total, overall, max); };
            std::optional<TableSection> section;
            if (readers) section = readers->take(k, [this] { yieldNow(); });
            if (!section && t.atOnce()) section = readSection(d, t);
            if (section) {
                out.writeLines(section->head);
                out.write(QStringLiteral("#,Rows,") + QString::number(section->rows.rows));
                for (QByteArray& lines : section->rows.lines) out.writeBlock(std::exchange(lines, {}));
                progress(section->rows.rows, section->rows.rows);
            } else {
                // A table larger than wholeTableBytes_: its count ahead of its
                // rows, which go into the file as they come (TableRead).
                out.write(QStringLiteral("drop table if exists ") + t.quoted);
                out.write(creationOf(d, t.quoted));
                writeTableRows(d, out, t.quoted, {}, "insert into ", t.name, t.cols, t.read,
                               [&](int rows) { out.write(QStringLiteral("#,Rows,") + QString::number(rows)); },
                               progress, QString(), nullptr);
            }
            overall = rounded(double(k + 1) / total * max);
            emit DBProgress(overall);
            yieldNow(true);
        }
        readers.reset();
        open = false;
        d.execute(QStringLiteral("COMMIT"));
        closeWritten(file, out);
    } catch (...) {
        if (open) {
            try {
                d.execute(QStringLiteral("ROLLBACK"));
            } catch (...) {
            }
        }
        out.abandon();
        file.close();
        throw;
    }
    return true;
}

// ---------------------------------------------------------------- export

QString Backup::exportNotRestoredText() {
    return QStringLiteral("This file is an export of data, not a backup, and nothing was restored. Bring it in with "
                          "Import Data (Tools > Import, \"Corvena Export Format File\"), which adds its documents to the "
                          "company's own.");
}

bool Backup::isExportFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return false;
    LineReader reader(file, false);
    QString line;
    return reader.next(line) && isExportHeader(headerFields(line));
}

bool Backup::ExportData(const QList<ExportEntry>& entries, const QString& period) {
    Connection& c = connection();
    const QString database = c.databaseName();
    const double max = maxVal_;
    qint64 count = entries.size();
    for (const ExportEntry& e : entries) {
        Connection::quoteIdentifier(e.master);
        if (!e.detail.isEmpty()) {
            ++count;
            Connection::quoteIdentifier(e.detail);
            Connection::quoteIdentifier(e.detailKeyColumn.isEmpty() ? e.keyColumn : e.detailKeyColumn);
        }
    }
    const qint16 total = toShort(count);
    static const QSet<QString> ops{QStringLiteral("="), QStringLiteral("<>"), QStringLiteral("<"),
                                   QStringLiteral("<="), QStringLiteral(">"), QStringLiteral(">=")};

    // The rows are read on a connection of the export's own, all in one
    // snapshot of the company; the company connection stays free for whatever
    // the event loop runs meanwhile. A caller inside a transaction of its own,
    // whose rows only its connection sees, is read on that connection.
    std::unique_ptr<Connection> own;
    if (!c.inTransaction()) {
        try {
            ConnectionSettings settings = c.settings();
            settings.database = database;
            own = std::make_unique<Connection>();
            own->open(settings);
            own->execute(QStringLiteral("START TRANSACTION WITH CONSISTENT SNAPSHOT, READ ONLY"));
        } catch (const DbException&) {
            own.reset();
        }
    }
    Connection& reader = own ? *own : c;

    QFile file(fileName_);
    openForWriting(file);
    LineWriter out(file);
    const auto missing = [&](const QString& quoted) {
        if (MsgBox::show(QStringLiteral("Table ") + quoted + QStringLiteral(" not found. Do you want to continue?"),
                         MsgBox::YesNo | MsgBox::Exclamation, QStringLiteral("Export Data")) == MsgBox::Yes)
            return true;
        MsgBox::show(QStringLiteral("Export Operation Failed"), MsgBox::OkOnly | MsgBox::Critical,
                     QStringLiteral("Export Data"));
        return false;
    };
    try {
        QString periodText = period;
        periodText.remove(QLatin1Char('\r'));
        periodText.replace(QLatin1Char('\n'), QLatin1Char(' '));
        out.write(QStringLiteral("#,File,Export,") + periodText);
        out.write(QStringLiteral("#,TimeStamp,") + timeStamp(QDateTime::currentDateTime()));
        out.write(QStringLiteral("#,DataBase,") + database);
        out.write(QStringLiteral("#,Tables,") + QString::number(total));
        int k = 0;
        qint16 overall = 0;
        // The rows of `from` (a table and its bound condition) into the file as
        // statements of `verb`, read on `reader`. `onStart` writes what comes
        // before the rows once their count is known; the keys of `keyColumn`
        // are kept when named.
        const auto streamTable = [&](const QString& from, const QVariantList& params, const char* verb,
                                     const QString& table, const TableColumns& cols,
                                     const std::function<void(int rows)>& onStart, const QString& keyColumn,
                                     QStringList* keyText) {
            // A large table's rows are taken as they come, on the export's own
            // connection only: the caller's may serve the event loop meanwhile.
            TableRead read{0, 0, own ? wholeTableBytes_ : std::numeric_limits<qint64>::max()};
            Recordset size = c.openRecordset(QStringLiteral("SELECT DATA_LENGTH, TABLE_ROWS FROM information_schema.TABLES "
                                                            "WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = ?"),
                                             {table});
            if (!size.eof()) {
                read.bytes = size.value(0).toLongLong();
                read.rows = size.value(1).toLongLong();
            }
            int done = 0;
            writeTableRows(
                reader, out, from, params,
                verb, table, cols, read,
                [&](int rows) {
                    onStart(rows);
                    out.write(QStringLiteral("#,Rows,") + QString::number(rows));
                },
                [&](int written, int rows) { rowsWritten(written, rows, done, total, overall, max); }, keyColumn,
                keyText);
        };
        const auto finishTable = [&]() {
            ++k;
            overall = rounded(double(k) / total * max);
            emit DBProgress(overall);
            yieldNow(true);
        };
        for (const ExportEntry& e : entries) {
            const QString master = Connection::quoteIdentifier(e.master);
            out.write(QStringLiteral("#,Table,") + master);
            emit TableChange(total, toShort(k + 1), master);
            if (!tableExists(c, e.master)) {
                if (!missing(master)) {
                    closeWritten(file, out);
                    return false;
                }
                finishTable();
                continue;
            }
            const TableColumns cols = columnsOf(c, e.master);
            QStringList where;
            QVariantList params;
            for (const ExportCondition& cond : e.filter) {
                if (!cols.kinds.contains(cond.column.toLower()))
                    throw failure(QStringLiteral("The table %1 has no column %2.").arg(master, cond.column));
                if (!ops.contains(cond.op)) throw failure(QStringLiteral("Unknown comparison \"%1\".").arg(cond.op));
                where << Connection::quoteIdentifier(cond.column) + QLatin1Char(' ') + cond.op + QStringLiteral(" ?");
                params << cond.value;
            }
            const QString filter =
                where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND "));
            QStringList keyText;
            const QString keyColumn = e.detail.isEmpty() ? QString() : e.keyColumn.trimmed();
            streamTable(master + filter, params, "replace into ", e.master, cols, [](int) {}, keyColumn, &keyText);
            finishTable();
            if (e.detail.isEmpty()) continue;
            const QString detail = Connection::quoteIdentifier(e.detail);
            const QString key = e.detailKeyColumn.isEmpty() ? e.keyColumn : e.detailKeyColumn;
            out.write(QStringLiteral("#,Table,") + detail);
            emit TableChange(total, toShort(k + 1), detail);
            if (!tableExists(c, e.detail)) {
                if (!missing(detail)) {
                    closeWritten(file, out);
                    return false;
                }
                finishTable();
                continue;
            }
            const TableColumns detailCols = columnsOf(c, e.detail);
            if (!detailCols.kinds.contains(key.toLower()))
                throw failure(QStringLiteral("The table %1 has no column %2.").arg(detail, key));
            if (keyText.isEmpty()) {
                // No master row written, or none with a key: no detail row belongs.
                out.write(QStringLiteral("#,Rows,0"));
                finishTable();
                continue;
            }
            // The detail rows of the master rows just written, chosen on the
            // server by the same bound filter.
            streamTable(detail + QStringLiteral(" WHERE ") + Connection::quoteIdentifier(key) + QStringLiteral(" IN (SELECT ") +
                            Connection::quoteIdentifier(e.keyColumn.trimmed()) + QStringLiteral(" FROM ") + master +
                            filter + QLatin1Char(')'),
                        params, "insert into ", e.detail, detailCols,
                        [&](int rows) {
                            if (rows > 0)
                                out.write(QStringLiteral("delete from ") + detail + QStringLiteral(" where ") + key +
                                          QStringLiteral(" in (") + keyText.join(QLatin1Char(',')) + QLatin1Char(')'));
                        },
                        QString(), nullptr);
            finishTable();
        }
        closeWritten(file, out);
    } catch (...) {
        out.abandon();
        file.close();
        throw;
    }
    return true;
}

// ---------------------------------------------------------------- restore

namespace {

// The company's schema as far as a restore may touch it: its own tables and the
// template's (a backup may hold a table the company lacks), and the company's
// columns for a merge.
struct CompanySchema {
    QHash<QString, QString> companyTables;  // lower-case name -> name in the company
    QSet<QString> allowed;                  // lower-case names
    QHash<QString, QSet<QString>> columns;  // company table (lower) -> lower-case columns
    // The columns of each table as the company has it, or the template for a
    // table the company lacks: table (lower) -> names, in their order.
    QHash<QString, QStringList> tableColumns;
    // The company's tables with a primary or unique key (lower case).
    QSet<QString> keyed;
    // The company's indexes: table (lower) -> each index's name and its columns
    // (lower case) in their order.
    QHash<QString, QList<std::pair<QString, QStringList>>> indexes;
};

CompanySchema schemaOf(Connection& c, const QString& database) {
    CompanySchema s;
    QHash<QString, QStringList> templateColumns;
    for (Recordset rs = c.openRecordset(QStringLiteral("SELECT TABLE_SCHEMA, TABLE_NAME, COLUMN_NAME FROM "
                                                       "information_schema.COLUMNS WHERE TABLE_SCHEMA IN (?, ?) "
                                                       "ORDER BY TABLE_SCHEMA, TABLE_NAME, ORDINAL_POSITION"),
                                        {database, TemplateDatabase::name()});
         !rs.eof(); rs.moveNext()) {
        const QString table = rs.value(1).toString();
        const QString column = rs.value(2).toString();
        s.allowed.insert(table.toLower());
        if (rs.value(0).toString() == database) {
            s.companyTables.insert(table.toLower(), table);
            s.columns[table.toLower()].insert(column.toLower());
            s.tableColumns[table.toLower()] << column;
        } else {
            templateColumns[table.toLower()] << column;
        }
    }
    for (auto it = templateColumns.cbegin(); it != templateColumns.cend(); ++it)
        if (!s.tableColumns.contains(it.key())) s.tableColumns.insert(it.key(), it.value());
    for (Recordset rs = c.openRecordset(QStringLiteral("SELECT TABLE_NAME, INDEX_NAME, COLUMN_NAME, NON_UNIQUE FROM "
                                                       "information_schema.STATISTICS WHERE TABLE_SCHEMA = ? "
                                                       "ORDER BY TABLE_NAME, INDEX_NAME, SEQ_IN_INDEX"),
                                        {database});
         !rs.eof(); rs.moveNext()) {
        const QString table = rs.value(0).toString().toLower();
        if (rs.value(3).toInt() == 0) s.keyed.insert(table);
        QList<std::pair<QString, QStringList>>& list = s.indexes[table];
        if (list.isEmpty() || list.last().first != rs.value(1).toString())
            list.append({rs.value(1).toString(), QStringList()});
        list.last().second << rs.value(2).toString().toLower();
    }
    return s;
}

// A table a full restore creates takes the place of the company's: it must have
// the company's columns (the template's, for a table the company lacks) and no
// others, save those the schema upgrade adds (which a backup of an older version
// lacks, and a company not yet upgraded too). Empty when it does; else what the
// refusal says.
QString columnMismatch(const CompanySchema& schema, const QString& table, const QStringList& created) {
    const QStringList expected = schema.tableColumns.value(table.toLower());
    QSet<QString> have;
    for (const QString& col : created) have.insert(col.toLower());
    QSet<QString> want;
    QStringList missing;
    for (const QString& col : expected) {
        want.insert(col.toLower());
        if (!have.contains(col.toLower()) && !UpgradeColumns::added(table, col)) missing << col;
    }
    QStringList other;
    for (const QString& col : created)
        if (!want.contains(col.toLower()) && !UpgradeColumns::added(table, col)) other << col;
    if (missing.isEmpty() && other.isEmpty()) return QString();
    QStringList parts;
    if (!missing.isEmpty()) parts << QStringLiteral("lacking %1").arg(missing.join(QStringLiteral(", ")));
    if (!other.isEmpty()) parts << QStringLiteral("with %1, which the company's table does not have").arg(other.join(QStringLiteral(", ")));
    return QStringLiteral("a creation of the table `%1` with other columns than the company's (%2)")
        .arg(table, parts.join(QStringLiteral("; ")));
}

struct FilePlan {
    bool full = false;  // holds creation statements: runs into a scratch database
    bool isExport = false;
    QString period;
    QString timeStamp;
    QString database;
    QStringList created;
};

enum class Check { Ok, NotUtf8, NotForImport, Refused };

Check checkFile(QFile& file, bool utf8, bool import, const CompanySchema& schema, const QSet<QString>& importTables,
                FilePlan& plan, QString& why, qint64& lineNo) {
    StatementReader reader(file, utf8);
    qint64 lastLine = 0;
    bool first = true;
    qint64 tables = 0;
    QString section;
    QHash<QString, QSet<QString>> createdColumns;
    bool rowsOutside = false;
    // The table and columns of the rows last looked at, which were found good.
    Statement::Kind checkedKind = Statement::Kind::Drop;
    QString checkedTable;
    QStringList checkedColumns;
    const auto refuse = [&](const QString& text) {
        why = text;
        lineNo = lastLine;
        return Check::Refused;
    };
    while (const ReadLine* read = reader.next()) {
        const QString& line = read->text;
        lastLine = read->number;
        if (read->invalidUtf8) return Check::NotUtf8;
        if (first && import && !isExportHeader(headerFields(line))) return Check::NotForImport;
        if (line.startsWith(QLatin1Char('#'))) {
            const QStringList f = headerFields(line);
            const QString key = f.value(1);
            if (first && isExportHeader(f)) {
                plan.isExport = true;
                plan.period = f.value(3);
            } else if (key == QLatin1String("TimeStamp")) {
                if (plan.timeStamp.isNull()) plan.timeStamp = f.value(2);
            } else if (key == QLatin1String("DataBase")) {
                plan.database = f.value(2);
            } else if (key == QLatin1String("Tables")) {
                tables = leadingNumber(f.value(2));
                if (tables > std::numeric_limits<qint16>::max() || tables < 0)
                    return refuse(QStringLiteral("a number of tables out of range"));
            } else if (key == QLatin1String("Table")) {
                const QString quoted = f.value(2);
                if (tables <= 0) return refuse(QStringLiteral("a table before the number of tables"));
                if (quoted.size() < 3 || !quoted.startsWith(QLatin1Char('`')) || !quoted.endsWith(QLatin1Char('`')) ||
                    !Connection::isValidIdentifier(quoted.mid(1, quoted.size() - 2)))
                    return refuse(QStringLiteral("a table name that is not valid"));
                section = quoted.mid(1, quoted.size() - 2);
            } else if (key == QLatin1String("Rows")) {
                if (leadingNumber(f.value(2)) < 0) return refuse(QStringLiteral("a negative number of rows"));
            }
            first = false;
            continue;
        }
        first = false;
        if (!read->parsed) return refuse(read->why);
        const Statement& st = read->statement;
        const QString lower = st.table.toLower();
        if (!schema.allowed.contains(lower))
            return refuse(QStringLiteral("the table `%1`, which is not a table of the company").arg(st.table));
        if (import && !importTables.isEmpty() && !importTables.contains(lower))
            return refuse(QStringLiteral("the table `%1`, which an export file does not hold").arg(st.table));
        if (!section.isEmpty() && st.table.compare(section, Qt::CaseInsensitive) != 0)
            return refuse(QStringLiteral("a statement on `%1` in the part of `%2`").arg(st.table, section));
        switch (st.kind) {
        case Statement::Kind::Drop:
        case Statement::Kind::Create:
            if (import) return refuse(QStringLiteral("a drop or creation statement, which an import file does not hold"));
            if (st.kind == Statement::Kind::Create) {
                if (createdColumns.contains(lower)) return refuse(QStringLiteral("a second creation of `%1`").arg(st.table));
                const QString mismatch = columnMismatch(schema, st.table, st.createColumns);
                if (!mismatch.isEmpty()) return refuse(mismatch);
                plan.full = true;
                plan.created << st.table;
                checkedTable.clear();
                QSet<QString>& cols = createdColumns[lower];
                for (const QString& col : st.createColumns) cols.insert(col.toLower());
            }
            break;
        case Statement::Kind::Insert:
        case Statement::Kind::Replace:
        case Statement::Kind::Delete: {
            const auto created = createdColumns.constFind(lower);
            if (created == createdColumns.constEnd()) rowsOutside = true;
            // A run of rows names the same table and columns: they are
            // looked at once for it (until a creation changes what the
            // tables have).
            if (st.kind == checkedKind && st.table == checkedTable && st.columns == checkedColumns) break;
            const QSet<QString>& cols = created != createdColumns.constEnd() ? *created : schema.columns.value(lower);
            for (const QString& col : st.columns)
                if (!Connection::isValidIdentifier(col) || !cols.contains(col.toLower()))
                    return refuse(QStringLiteral("the column %1, which `%2` does not have").arg(col, st.table));
            checkedKind = st.kind;
            checkedTable = st.table;
            checkedColumns = st.columns;
            break;
        }
        }
    }
    if (first && import) return Check::NotForImport;
    if (plan.full && rowsOutside) {
        lineNo = reader.linesRead();
        why = QStringLiteral("rows for a table that the file does not create");
        return Check::Refused;
    }
    return Check::Ok;
}

// Consecutive rows for the same table and columns go to the server together,
// every value bound: one statement run for all their rows at once where the
// connection binds arrays (its values' bytes, a column of hexadecimal
// literals as binaries), else one statement of their values.
class RowBatch {
public:
    explicit RowBatch(Connection& c) : c_(c), bulk_(c.readsRawRows()) {}
    void add(const QString& head, int columns, const QVariantList& values) {
        if (head != head_ || rows_ >= kRows || values_.bytes.size() >= kBytes ||
            (!bulk_ && params_.size() + values.size() > 30000) || (bulk_ && !fitsKinds(values))) {
            flush();
            head_ = head;
            tuple_ = QLatin1Char('(') + QStringLiteral("?,").repeated(columns);
            tuple_.chop(1);
            tuple_ += QLatin1Char(')');
            values_.columns = columns;
            binary_.assign(size_t(columns), false);
            known_.assign(size_t(columns), false);
            fitsKinds(values);
        }
        if (bulk_) {
            for (const QVariant& v : values) {
                if (v.isNull()) {
                    values_.cells.push_back(RawBatch::Cell{});
                    continue;
                }
                const QByteArray bytes =
                    v.metaType().id() == QMetaType::QByteArray ? v.toByteArray() : v.toString().toUtf8();
                values_.cells.push_back(RawBatch::Cell{values_.bytes.size(), bytes.size()});
                values_.bytes += bytes;
            }
        } else {
            params_ += values;
        }
        ++rows_;
    }
    void flush() {
        if (rows_ == 0) return;
        rows_ = 0;
        if (bulk_) {
            RawBatch values = std::exchange(values_, RawBatch());
            values_.columns = values.columns;
            c_.executeBulk(head_ + tuple_, values, binary_);
            return;
        }
        QString sql = head_;
        const int rows = int(params_.size() / std::max<qsizetype>(1, values_.columns));
        sql.reserve(head_.size() + rows * (tuple_.size() + 1));
        for (int i = 0; i < rows; ++i) {
            if (i) sql += QLatin1Char(',');
            sql += tuple_;
        }
        const QVariantList params = std::exchange(params_, QVariantList());
        c_.execute(sql, params);
    }

private:
    static constexpr int kRows = 5000;
    static constexpr qsizetype kBytes = qsizetype(4) << 20;
    // Whether the row's values are of the kinds the batch binds its columns
    // as (a binary or a text; a null is either); the first value of a column
    // decides.
    bool fitsKinds(const QVariantList& values) {
        for (qsizetype i = 0; i < values.size() && size_t(i) < binary_.size(); ++i) {
            if (values[i].isNull()) continue;
            const bool isBinary = values[i].metaType().id() == QMetaType::QByteArray;
            if (!known_[size_t(i)]) {
                known_[size_t(i)] = true;
                binary_[size_t(i)] = isBinary;
            } else if (binary_[size_t(i)] != isBinary) {
                return false;
            }
        }
        return true;
    }

    Connection& c_;
    const bool bulk_;
    QString head_;
    QString tuple_;
    QVariantList params_;
    RawBatch values_;
    std::vector<bool> binary_, known_;
    int rows_ = 0;
};

// Rows replaced into a table without a primary or unique key, which no key
// tells apart: a row goes in unless a row equal in every column it names stands
// already (or came earlier in the file), so the same row merged twice is
// there once, as a replace leaves a keyed row. The rows this run put in are
// known here by a 128-bit digest of their statement's text; a table that held
// no row when the run first reached it holds only those, so the server is
// asked about the others only for a table that held rows.
class KeylessBatch {
public:
    KeylessBatch(Connection& c, const CompanySchema& schema) : c_(c), schema_(schema) {}
    // `table` as the statements name it, `plain` its bare name.
    // `line` is the row's statement as the file writes it: rows of the same text
    // are the same row.
    void add(const QString& table, const QString& plain, const QStringList& columns, const QVariantList& values,
             const QString& line) {
        if (table != table_ || columns != columns_ || rows_.size() >= 500) {
            flush();
            table_ = table;
            columns_ = columns;
            key_ = plain.toLower();
            columnsHash_ = qHash(columns.join(QLatin1Char(',')).toLower());
            hint_ = indexHint(plain, columns);
            if (!heldRows_.contains(key_))
                heldRows_.insert(key_,
                                 !c_.scalar(QStringLiteral("SELECT 1 FROM ") + table + QStringLiteral(" LIMIT 1")).isNull());
        }
        // A row is told by its columns and its values as written, whatever
        // case a statement names its table in.
        const qsizetype at = line.indexOf(QLatin1String(" values "), 0, Qt::CaseInsensitive);
        const QStringView view = at < 0 ? QStringView(line) : QStringView(line).mid(at);
        const Digest digest{qHash(view, size_t(0x9E3779B97F4A7C15ull) ^ columnsHash_),
                            qHash(view, size_t(0xC2B2AE3D27D4EB4Full) ^ columnsHash_)};
        if (!seen_[key_].insert(digest).second) return;
        rows_ << values;
    }
    // Rows of `plain` (its bare name) put in or deleted otherwise than here:
    // the digests no longer tell what it holds, so its later rows are asked
    // about.
    void changedElsewhere(const QString& plain) {
        const QString key = plain.toLower();
        seen_.remove(key);
        heldRows_.insert(key, true);
    }
    void flush() {
        if (rows_.isEmpty()) return;
        QStringList quoted, first, same;
        for (const QString& col : std::as_const(columns_)) {
            const QString q = Connection::quoteIdentifier(col);
            quoted << q;
            first << QStringLiteral("? AS ") + q;
            same << QStringLiteral("x.") + q + QStringLiteral(" <=> v.") + q;
        }
        QVariantList params;
        for (const QVariantList& row : std::as_const(rows_)) params += row;
        if (!heldRows_.value(key_)) {
            const QString tuple = QLatin1Char('(') + QStringLiteral("?,").repeated(columns_.size()).chopped(1) +
                                  QLatin1Char(')');
            c_.execute(QStringLiteral("INSERT INTO %1 (%2) VALUES ").arg(table_, quoted.join(QLatin1Char(','))) +
                           QStringList(rows_.size(), tuple).join(QLatin1Char(',')),
                       params);
        } else {
            const QString more =
                QStringLiteral(" UNION ALL SELECT ") + QStringLiteral("?,").repeated(columns_.size()).chopped(1);
            QString rows = QStringLiteral("SELECT ") + first.join(QLatin1Char(','));
            for (int i = 1; i < rows_.size(); ++i) rows += more;
            c_.execute(
                QStringLiteral("INSERT INTO %1 (%2) SELECT * FROM (%3) v WHERE NOT EXISTS (SELECT 1 FROM %1 x%5 WHERE %4)")
                    .arg(table_, quoted.join(QLatin1Char(',')), rows, same.join(QStringLiteral(" AND ")), hint_),
                params);
        }
        rows_.clear();
    }

private:
    struct Digest {
        size_t a, b;
        bool operator==(const Digest& o) const { return a == o.a && b == o.b; }
    };
    struct DigestHash {
        size_t operator()(const Digest& d) const { return d.a; }
    };

    // The look-up of each row goes by the index that names the most of the
    // compared columns (all of its columns among them). The table's statistics
    // do not follow the rows this transaction has added, so the server would
    // often go by a far worse one as the table fills.
    QString indexHint(const QString& plain, const QStringList& columns) const {
        QSet<QString> compared;
        for (const QString& col : columns) compared.insert(col.toLower());
        QString best;
        qsizetype width = 0;
        for (const auto& [name, cols] : schema_.indexes.value(plain.toLower())) {
            if (cols.size() <= width || !Connection::isValidIdentifier(name)) continue;
            if (std::all_of(cols.cbegin(), cols.cend(), [&](const QString& col) { return compared.contains(col); })) {
                best = name;
                width = cols.size();
            }
        }
        return best.isEmpty() ? QString() : QStringLiteral(" FORCE INDEX (") + Connection::quoteIdentifier(best) +
                                                QLatin1Char(')');
    }

    Connection& c_;
    const CompanySchema& schema_;
    QString table_;
    QStringList columns_;
    QString key_;  // the table's bare name in small letters
    size_t columnsHash_ = 0;
    QString hint_;
    QList<QVariantList> rows_;
    QHash<QString, bool> heldRows_;  // by table: it held rows when the run first reached it
    QHash<QString, std::unordered_set<Digest, DigestHash>> seen_;
};

void dropQuietly(Connection& c, const QString& database) {
    try {
        TemplateDatabase::dropDatabase(c, database);
    } catch (const DbException&) {
    }
}

}  // namespace

bool Backup::RestoreDB(bool Import) {
    mergeReport_.clear();
    Connection& c = connection();
    const QString database = c.databaseName();
    const QString title = Import ? QStringLiteral("Import Data") : QStringLiteral("Restore");
    const double max = maxVal_;

    QFile file(fileName_);
    if (fileName_.isEmpty() || !file.open(QIODevice::ReadOnly))
        throw failure(QStringLiteral("Cannot open \"%1\": %2").arg(fileName_, file.errorString()));

    // Every line is read and checked before anything runs.
    const CompanySchema schema = schemaOf(c, database);
    FilePlan plan;
    QString why;
    qint64 badLine = 0;
    bool utf8 = true;
    Check check = checkFile(file, true, Import, schema, importTables_, plan, why, badLine);
    if (check == Check::NotUtf8) {
        utf8 = false;
        file.seek(0);
        plan = FilePlan();
        check = checkFile(file, false, Import, schema, importTables_, plan, why, badLine);
    }
    if (check == Check::NotForImport) {
        MsgBox::show(QStringLiteral("This file is not valid for Import Operation"), MsgBox::OkOnly | MsgBox::Critical,
                     QStringLiteral("Import Data"));
        return false;
    }
    if (check == Check::Refused)
        throw failure(QStringLiteral("The file \"%1\" cannot be run, and nothing was changed: line %2 holds %3.")
                          .arg(fileName_)
                          .arg(badLine)
                          .arg(why));
    // A restore would run an export's rows over the company's own by their keys.
    if (!Import && plan.isExport) throw failure(exportNotRestoredText());

    const auto cancelled = [&]() {
        MsgBox::show(Import ? QStringLiteral("Import Operation Cancelled.") : QStringLiteral("Restore Cancelled."),
                     MsgBox::OkOnly | MsgBox::Exclamation, title);
        return false;
    };
    if (!plan.timeStamp.isNull()) {
        const QString text = Import ? QStringLiteral("Data Exported on: ") + plan.timeStamp + QStringLiteral("\r\n") +
                                          QStringLiteral("Period: ") + plan.period + QStringLiteral("\r\n") +
                                          QStringLiteral("Are you sure to Continue?")
                                    : QStringLiteral("Backup Created on ") + plan.timeStamp + QStringLiteral(". ") +
                                          QStringLiteral("Are you sure to Continue?");
        if (MsgBox::show(text, MsgBox::YesNo | MsgBox::Information, title) != MsgBox::Yes) return cancelled();
    }
    if (!Import && plan.full && !plan.database.isEmpty() && plan.database.compare(database, Qt::CaseInsensitive) != 0) {
        const QString text = QStringLiteral("This backup was taken of the company database \"%1\". Restoring it "
                                            "replaces the data of the company \"%2\". Are you sure to Continue?")
                                 .arg(plan.database, database);
        if (MsgBox::show(text, MsgBox::YesNo | MsgBox::Exclamation | MsgBox::DefaultButton2, title) != MsgBox::Yes)
            return cancelled();
    }

    std::optional<ServerLock> lock;
    const QString scratch = restoreScratchName(database);
    const QString replaced = replacedScratchName(database);
    const QString target = plan.full ? scratch : database;
    const QString targetQuoted = Connection::quoteDatabaseName(target);
    // An import merged into the company runs its rows into staging tables first.
    const bool staging = Import && mergeIntoCompany_ && !plan.full;
    QSet<QString> staged;
    const auto tableIn = [&](const QString& table) {
        if (staging) {
            const QString lower = table.toLower();
            if (!staged.contains(lower)) {
                if (!c.inTransaction()) c.BeginTrans();
                ExportMerge::stage(c, lower);
                staged.insert(lower);
            }
            return ExportMerge::stagedName(lower);
        }
        // Rows of a merge go to the company's own spelling of the table.
        const QString name = plan.full ? table : schema.companyTables.value(table.toLower(), table);
        return targetQuoted + QLatin1Char('.') + Connection::quoteIdentifier(name);
    };
    if (plan.full) {
        lock.emplace(c, QStringLiteral("corvena.restore.") + database.toLower(), 0,
                     QStringLiteral("The company \"%1\" is being restored at another desk.").arg(database));
        dropQuietly(c, scratch);
        dropQuietly(c, replaced);
    }

    RowBatch batch(c);
    KeylessBatch keyless(c, schema);
    qint32 tableTotal = 1;
    try {
        if (plan.full)
            c.execute(QStringLiteral("CREATE DATABASE ") + targetQuoted +
                      QStringLiteral(" CHARACTER SET utf8mb4 COLLATE utf8mb4_general_ci"));
        else
            c.BeginTrans();

        file.seek(0);
        StatementReader reader(file, utf8);
        qint16 total = 0;
        int current = -1;
        qint32 done = 0;
        qint16 overall = 0;
        bool first = true;
        QString headTable, headTarget, head;
        QStringList headColumns;
        Statement::Kind headKind = Statement::Kind::Drop;
        while (const ReadLine* read = reader.next()) {
            const QString& line = read->text;
            if (first && Import) {
                first = false;
                continue;
            }
            first = false;
            if (line.startsWith(QLatin1Char('#'))) {
                const QStringList f = headerFields(line);
                const QString key = f.value(1);
                if (key == QLatin1String("Tables")) {
                    total = toShort(leadingNumber(f.value(2)));
                } else if (key == QLatin1String("Table")) {
                    ++current;
                    emit TableChange(total, toShort(current), f.value(2));
                    overall = rounded(double(current) / total * max);
                    emit DBProgress(overall);
                    yieldNow(true);
                } else if (key == QLatin1String("Rows")) {
                    const qint64 n = leadingNumber(f.value(2)) + 2;
                    if (n > std::numeric_limits<qint32>::max()) throw failure(QStringLiteral("Overflow"));
                    tableTotal = qint32(n);
                    done = 0;
                }
                continue;
            }
            if (!read->parsed)  // the file changed since it was checked
                throw failure(QStringLiteral("Line %1 of \"%2\" holds %3.").arg(read->number).arg(fileName_, read->why));
            const Statement& st = read->statement;
            switch (st.kind) {
            case Statement::Kind::Drop:
            case Statement::Kind::Create:
                batch.flush();
                keyless.flush();
                if (c.inTransaction()) c.CommitTrans();
                if (st.kind == Statement::Kind::Drop)
                    c.execute(QStringLiteral("DROP TABLE IF EXISTS ") + tableIn(st.table));
                else
                    c.execute(QStringLiteral("CREATE TABLE ") + tableIn(st.table) + QLatin1Char(' ') + st.createBody);
                break;
            case Statement::Kind::Insert:
            case Statement::Kind::Replace: {
                if (!c.inTransaction()) c.BeginTrans();
                // Consecutive rows name the same table and columns: their
                // statement's head is made once.
                if (st.table != headTable || st.columns != headColumns || st.kind != headKind) {
                    headTable = st.table;
                    headColumns = st.columns;
                    headKind = st.kind;
                    headTarget = tableIn(st.table);
                    QStringList cols;
                    for (const QString& col : st.columns) cols << Connection::quoteIdentifier(col);
                    head = (st.kind == Statement::Kind::Insert ? QStringLiteral("INSERT INTO ")
                                                               : QStringLiteral("REPLACE INTO ")) +
                           headTarget + QStringLiteral(" (") + cols.join(QLatin1Char(',')) + QStringLiteral(") VALUES ");
                }
                if (st.kind == Statement::Kind::Replace && !plan.full && !schema.keyed.contains(st.table.toLower())) {
                    batch.flush();
                    keyless.add(headTarget, st.table, st.columns, st.values, line);
                    break;
                }
                keyless.flush();
                if (!schema.keyed.contains(st.table.toLower())) keyless.changedElsewhere(st.table);
                batch.add(head, int(st.columns.size()), st.values);
                break;
            }
            case Statement::Kind::Delete: {
                batch.flush();
                keyless.flush();
                keyless.changedElsewhere(st.table);
                if (!c.inTransaction()) c.BeginTrans();
                const QString marks = QStringLiteral("?,").repeated(st.values.size()).chopped(1);
                c.execute(QStringLiteral("DELETE FROM ") + tableIn(st.table) + QStringLiteral(" WHERE ") +
                              Connection::quoteIdentifier(st.columns.value(0)) + QStringLiteral(" IN (") + marks +
                              QLatin1Char(')'),
                          st.values);
                break;
            }
            }
            ++done;
            if (done > tableTotal) done = 0;
            const qint16 v = std::min(maxVal_, rounded(double(done) / tableTotal * max));
            emit TableProgress(v, tableTotal, done);
            emit DBProgress(qint16((total > 0 ? v / total : 0) + overall));
            yieldNow();
        }
        batch.flush();
        keyless.flush();
        if (staging) {
            if (!c.inTransaction()) c.BeginTrans();
            mergeReport_ = ExportMerge::merge(c, {plan.database, plan.timeStamp, plan.period}, staged);
            ExportMerge::dropStaging(c);
        }
        if (c.inTransaction()) c.CommitTrans();
        file.close();

        if (plan.full) {
            // Every statement has run: the restored tables take the company's
            // tables' places in one statement, which the server does whole or not at all.
            const QString companyQuoted = Connection::quoteDatabaseName(database);
            const QString replacedQuoted = Connection::quoteDatabaseName(replaced);
            c.execute(QStringLiteral("CREATE DATABASE ") + replacedQuoted);
            QStringList moves;
            for (const QString& table : plan.created) {
                const QString existing = schema.companyTables.value(table.toLower());
                const QString inCompany =
                    companyQuoted + QLatin1Char('.') + Connection::quoteIdentifier(existing.isEmpty() ? table : existing);
                if (!existing.isEmpty())
                    moves << inCompany + QStringLiteral(" TO ") + replacedQuoted + QLatin1Char('.') +
                                 Connection::quoteIdentifier(existing);
                moves << tableIn(table) + QStringLiteral(" TO ") + inCompany;
            }
            if (!moves.isEmpty()) c.execute(QStringLiteral("RENAME TABLE ") + moves.join(QStringLiteral(", ")));
            dropQuietly(c, replaced);
            dropQuietly(c, scratch);
        }
    } catch (...) {
        if (c.inTransaction()) {
            try {
                c.RollbackTrans();
            } catch (...) {
            }
        }
        if (staging) {
            try {
                ExportMerge::dropStaging(c);
            } catch (...) {
            }
        }
        file.close();
        if (plan.full) {
            dropQuietly(c, scratch);
            dropQuietly(c, replaced);
        }
        throw;
    }
    emit TableProgress(maxVal_, tableTotal, tableTotal);
    emit DBProgress(maxVal_);
    return true;
}
