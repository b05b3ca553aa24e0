#include "libs/backup/Backup.h"

#include "core/db/Connection.h"
#include "libs/backup/BackupParts.h"
#include "libs/backup/BackupTableRows.h"
#include "libs/backup/DumpFormat.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QThread>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <algorithm>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <exception>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

// The backup's shared plumbing (progress, the event loop, scratch names) and
// the full dump. The export is in BackupExport.cpp, the restore and import in
// BackupRestore.cpp, the rows of a table into the file in BackupTableRows.cpp.

using namespace BackupParts;
using namespace BackupTableRows;
using namespace DumpFormat;

namespace {

qint64 nowMs() {
    static QElapsedTimer clock;
    if (!clock.isValid()) clock.start();
    return clock.elapsed();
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
// table while finished sections of more than the held bytes wait, but for
// the one whose turn it is: 256 MB, or four tables of the dump's limit where
// that is less). A table no reader took when its turn comes is read
// by the caller, so the dump goes on whatever became of the readers; a
// reader's failure on a table reaches the caller at that table's turn.
class TableReaders {
public:
    // Finished sections wait up to `heldBytes` in all.
    TableReaders(ConnectionSettings settings, const std::vector<DumpTable>& tables, int readers, qint64 heldBytes)
        : settings_(std::move(settings)), tables_(tables), slots_(tables.size()), heldBytes_(heldBytes) {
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

    static qint64 heldBytesFor(qint64 wholeTableBytes) {
        return std::clamp(wholeTableBytes * 4, qint64(0), qint64(256) << 20);
    }

private:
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
                return k < 0 || held_ < heldBytes_ || size_t(k) == turn_;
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
    const qint64 heldBytes_;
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

QString Backup::stoppedText() { return QStringLiteral("The backup was stopped before it was finished."); }

void Backup::yieldNow(bool force) {
    if (stop_ && stop_->load(std::memory_order_relaxed)) throw failure(stoppedText());
    // The caller's window repaints and takes clicks; not after every single row,
    // which would cost more than the row itself.
    const qint64 now = nowMs();
    if (!force && now - lastYield_ < 40) return;
    lastYield_ = now;
    if (QCoreApplication::instance() && QThread::currentThread() == QCoreApplication::instance()->thread())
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

namespace {

// The room the dump's rows took, on its threads and its own, goes back to the
// system when the dump ends: the heap of a thread keeps what it freed otherwise,
// and a dump of a large company would leave the program holding hundreds of
// megabytes it no longer uses.
struct HeapGivenBack {
    HeapGivenBack() = default;
    HeapGivenBack(const HeapGivenBack&) = delete;
    HeapGivenBack& operator=(const HeapGivenBack&) = delete;
    ~HeapGivenBack() {
#if defined(__GLIBC__)
        malloc_trim(0);
#endif
    }
};

}  // namespace

bool Backup::Arcbox() {
    const HeapGivenBack givenBack;  // the last to go, after every reader and batch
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
            readers.emplace(settings, tables, helperThreads(), TableReaders::heldBytesFor(wholeTableBytes_));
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
