#include "libs/backup/BackupTableRows.h"

#include "core/db/Connection.h"
#include "core/db/RawRows.h"
#include "libs/backup/BackupParts.h"

#include <algorithm>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <exception>
#include <mutex>
#include <optional>
#include <thread>

using namespace DumpFormat;
using BackupParts::failure;

namespace BackupTableRows {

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

namespace {

QString ticked(const QString& name) { return QLatin1Char('`') + name + QLatin1Char('`'); }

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

}  // namespace

int helperThreads() { return std::clamp(int(std::thread::hardware_concurrency()) - 1, 1, 3); }

namespace {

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

// The column names in backticks too: a column named like a word of the
// server's SQL (`code`.`MaxValue`) is then a name wherever the file is run.
QString rowPrefix(const char* verb, const QString& table, const QStringList& names) {
    QStringList ticks;
    ticks.reserve(names.size());
    for (const QString& name : names) ticks << ticked(name);
    return QLatin1String(verb) + ticked(table) + QLatin1Char('(') + ticks.join(QLatin1Char(',')) +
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

// The place of the column named `keyColumn` among `names`; -1 for none.
int keyIndexOf(const QStringList& names, const QString& keyColumn) {
    if (!keyColumn.isEmpty())
        for (int i = 0; i < names.size(); ++i)
            if (names.at(i).trimmed().compare(keyColumn, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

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

}  // namespace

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

}  // namespace BackupTableRows
