#pragma once

#include "core/db/Outcome.h"
#include "core/numbers/Money.h"
#include "libs/import/ImportLog.h"
#include "libs/import/ImportSheet.h"

#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <array>
#include <deque>
#include <exception>
#include <functional>
#include <optional>

class Connection;

// The column map of an import: row 0 empty, then one row per mapped sheet
// column, each { "", sheet column header, target name }. Targets are compared
// in lower case and written as the map spells them, in map order.
//
// What a run keeps, whatever the worker (the details stand beside each
// member below):
// - The column map is checked before the first record (resolve): every
//   target a column of the worker's tables or one of its own (ImportTargets),
//   named once, every header a field of the sheet. Refusals name the sheet's
//   column and the field's caption as the mapping window showed it
//   (DependProcessers::setCaptions, from FieldCatalogue).
// - Every good row is taken and every refused one listed: a record is saved
//   in one transaction with all its writes (runRecord), or in groups under a
//   savepoint a record (runRecords); a refused record (a key taken, a group
//   or product not found, a cell that does not fit its column: columnValue,
//   codeText, figure) goes back alone and is logged and listed (ToldRows,
//   the first thousand held for the closing box); a record the server
//   refuses otherwise stops the import there, naming its sheet row.
// - A code is never cut (codeText); a name the worker cuts to its rule's
//   length is taken with a note (noteCut, counted by cutCells()). A record
//   whose name finds a stored product while its code names none is noted,
//   naming its row and the code not taken.
//
// - Values are bound (dates as dates); every character of a cell is stored
//   as it stands, look-ups comparing it as it stands (letter case aside). An
//   empty cell of a column holding no text leaves the column's default, or
//   its stored value on an update.
// - A product stored before the import is updated in place (its code,
//   batches, stock and documents stay) only under "Update existing products"
//   (DependProcessers::setUpdateExisting); a name and a code of two products,
//   or a key an earlier record of the sheet took (RunKeys), refuse the record.
// - A product's manufacturer (by code, or by name through "Manufacturer
//   Name"), shelf and generic name must be the company's, each text asked
//   once per run; a mapped manufacturer left blank refuses the record.
// - Progress is asked between transactions and as the records are read; a
//   cancel stops there (cancelledAt()), the committed records standing whole;
//   committed records count as new or updated (added(), updated()).
//
// The product import's groups (StockImports::kProductGroup, 4000 records a
// transaction, savepoints on request, its new products written together at
// the group's end, RowStatement::insertTogether, or while the group takes
// its products for new without looking, sent some at a time as its later
// records are worked, their answer taken before any other statement of the
// group: a stored key met so is the group's, never a later record's) read the products stored
// before the group that its records name in one query at the first record's
// look-up (the server comparing as the product columns' collation,
// TableColumns::compared). A record whose name or code an earlier record of
// its group names too, every record after one that updated a stored product,
// and every record of a sheet whose name column holds no texts look up on
// their own; a group whose writes meet a stored product's key runs again
// looking first (LookFirst), and so does the next group, until one that
// looked found none stored.
using ColumnMap = QList<QStringList>;

// One entry of the column map, resolved against the sheet before the first row.
struct MapEntry {
    QString header;  // the sheet column's header
    QString target;  // the target as the map spells it
    QString key;     // the target in lower case
    int column = -1; // the sheet column
    QChar kind;      // the kind of the sheet column's field (ImportText)
    QString caption; // the field's caption, as the user chose it (the target where it has none)
};

// Whether a map entry's key (lower case) is `name`: told by its length first,
// as a record's work compares each of its keys with many names.
template <size_t N>
inline bool keyIs(const QString& key, const char (&name)[N]) {
    if (key.size() != qsizetype(N - 1)) return false;
    // Unit by unit, as a QString equals a Latin-1 text.
    const QChar* units = key.constData();
    for (size_t i = 0; i + 1 < N; ++i)
        if (units[i].unicode() != char16_t(static_cast<unsigned char>(name[i]))) return false;
    return true;
}

// Whether two column names are one but for letter case, as QString's
// case-insensitive comparison says. Names of ASCII letters (every column's)
// are compared here, a character at a time until they differ; any other
// through Qt's comparison.
bool sameColumn(QStringView a, QStringView b);

// The columns of a table as the server lists them, by lower-cased name, with
// the kind of value each holds and the characters a text column holds.
class TableColumns {
public:
    enum class Kind { Text, Integer, Decimal, Date, Other };
    static TableColumns of(Connection& conn, const QString& table);
    bool has(const QString& key) const { return find(key) != nullptr; }
    bool holdsText(const QString& key) const { return kind(key) == Kind::Text; }
    Kind kind(const QString& key) const { return column(key).kind; }
    // The characters a text column holds; 0 when it sets no bound.
    int maxLength(const QString& key) const { return column(key).length; }
    // The values a column of whole numbers holds, by its type.
    std::pair<qint64, qint64> wholeRange(const QString& key) const {
        const Column& c = column(key);
        return {c.least, c.most};
    }
    // The largest figure (either way) a column of decimals holds, and its
    // decimals: the column's own bound, within what an amount holds
    // (Money::columnMax()).
    std::pair<Money, int> decimalRange(const QString& key) const {
        const Column& c = column(key);
        return {c.largest, c.scale};
    }
    QStringList keys() const { return columns_.keys(); }
    // The SQL that gives `expression` the character set and collation of a
    // text column, so that it compares as the column's values compare
    // ("CONVERT(e USING utf8mb4) COLLATE utf8mb4_general_ci"); the expression
    // as it stands for a column that names none.
    QString compared(const QString& key, const QString& expression) const;
    // A text column's collation (lower case as the server names it); empty for none.
    QString collation(const QString& key) const { return column(key).collation.toLower(); }
    // A text column's character set (lower case); empty for none.
    QString charset(const QString& key) const { return column(key).charset.toLower(); }

private:
    struct Column {
        Kind kind = Kind::Text;
        QString charset, collation; // a text column's
        int length = 0;
        qint64 least = 0, most = 0; // whole numbers
        Money largest;              // decimals
        int scale = 4;
    };
    // The column of that name in any case (a map's keys are lower case already).
    // A run asks for its map's keys once a cell or more: the keys looked up
    // lately are kept with what they found, and a key of the same text (its
    // storage shared, else compared) finds it without hashing again.
    const Column* find(const QString& key) const {
        for (const Recent& r : recent_.kept)
            if (r.key.size() == key.size() && !r.key.isNull() &&
                (r.key.isSharedWith(key) || QStringView(r.key) == QStringView(key)))
                return r.column;
        auto it = columns_.constFind(key);
        if (it == columns_.cend()) it = columns_.constFind(key.toLower());
        const Column* found = it == columns_.cend() ? nullptr : &*it;
        // The oldest one makes room.
        recent_.kept[recent_.next++ % recent_.kept.size()] = Recent{key, found};
        return found;
    }
    const Column& column(const QString& key) const {
        static const Column kNone;
        const Column* c = find(key);
        return c ? *c : kNone;
    }
    QHash<QString, Column> columns_;
    struct Recent {
        QString key;
        const Column* column = nullptr;
    };
    // The keys looked up lately; a copy (or a move) starts with none, its columns' storage being its own.
    struct RecentKeys {
        RecentKeys() = default;
        RecentKeys(const RecentKeys&) {}
        RecentKeys& operator=(const RecentKeys&) {
            kept = {};
            next = 0;
            return *this;
        }
        std::array<Recent, 16> kept;
        size_t next = 0;
    };
    mutable RecentKeys recent_;
};

// What an import worker writes: the tables whose columns a map may target, the
// further targets it understands, and the columns it refuses with a reason.
struct ImportTargets {
    QStringList tables;
    QStringList pseudo;
    QHash<QString, QString> refused; // lower-cased target -> why
    // Targets the map must name: one of each list, else the text refuses the import.
    QList<QPair<QStringList, QString>> required;
    // Targets that write one column: the map may name one of each list only.
    QList<QStringList> exclusive;
};

// One row statement: an insert or an update of the columns in the order
// added, every value bound. A column named twice is refused (ImportError).
class RowStatement {
public:
    explicit RowStatement(QString table) : table_(std::move(table)) {
        // Room for the columns of a record's row, which grows a column at a time.
        columns_.reserve(kColumnsHeld);
        values_.reserve(kColumnsHeld);
    }
    void add(const QString& column, const QVariant& value);
    // Sets the column's value, in its place when it is there already.
    void replace(const QString& column, const QVariant& value);
    bool isEmpty() const { return columns_.isEmpty(); }
    // The value the statement writes into the column (named in any letter
    // case); none when it names no such column.
    std::optional<QVariant> value(const QString& column) const;
    // Hands each column the statement writes, with its value, to `f`, in order.
    template <class F>
    void forEachValue(F&& f) const {
        for (qsizetype i = 0; i < columns_.size(); ++i) f(columns_[i], values_[i]);
    }
    void insert(Connection& conn) const;
    // Inserts the rows, those of the same table and columns that follow one
    // another together (a thousand a statement, bound in one round trip where
    // the connection binds arrays), as insert() inserts each. With `sendLast`
    // the last statement is sent (Connection::sendBulk): its answer is taken
    // with the next statement or the commit, the caller's work going on
    // meanwhile.
    static void insertTogether(Connection& conn, const QList<RowStatement>& rows, bool sendLast = false);
    // Updates the row whose key columns hold the key values; answers the rows matched.
    int update(Connection& conn, const QStringList& keyColumns, const QVariantList& keys) const;

private:
    static constexpr qsizetype kColumnsHeld = 16;
    QString table_;
    QStringList columns_;
    QVariantList values_;
};

// A row the worker refuses: the name its log line carries and the reason.
// A refusal may also leave the import's failure record for its caller.
struct RowRefusal {
    QString name;
    QString reason;
    QString failure; // the failure record's description; empty: none
};

// A refusal found while a record's cells are read (a text where a number
// must stand, a text too long for its column): thrown inside the record's
// work, which is then rolled back and refused as a RowRefusal is.
struct RowRefused {
    RowRefusal refusal;
};

// A refused row as the import tells it: its row on the sheet, its name and why.
struct RefusedRow {
    int sheetRow = 0;
    QString name;
    QString reason;
};

// The rows a run tells of (refused ones, or ones taken with a note): every one
// counted, the first kKept of them held with their reasons (the log holds
// them all), so a sheet of bad rows is told in bounded memory.
class ToldRows {
public:
    static constexpr int kKept = 1000;
    void add(RefusedRow row) {
        if (rows_.size() < kKept) rows_ << std::move(row);
        ++count_;
    }
    void add(const QList<RefusedRow>& rows) {
        for (const RefusedRow& r : rows) add(r);
    }
    // Goes back to the first `count` rows told.
    void truncate(int count) {
        count_ = count;
        if (rows_.size() > count) rows_.resize(count);
    }
    int count() const { return count_; }
    bool isEmpty() const { return count_ == 0; }
    const QList<RefusedRow>& rows() const { return rows_; }

private:
    QList<RefusedRow> rows_;
    int count_ = 0;
};

// Gives a run its sheet's records in sheet order, one a call: the record's
// sheet row and its cells (as wide as the sheet's fields); false after the
// last. SheetRecords::next reads them from the workbook.
using RecordSource = std::function<bool(int& sheetRow, QVariantList& cells)>;

// The failure record an import leaves for its caller: a number (0: none) and
// a description. A later failure replaces an earlier one.
struct ImportFailureRecord {
    int number = 0;
    QString description;
};

// Thrown by a record's work (runRecords) that must find what the group's
// earlier records left to write written first: its work is rolled back, the
// group's writes flushed, and the record run again.
struct FlushFirst {};

// Thrown by a group's writes (RecordWork::flush) that met rows its records
// took for new without looking (a stored row's key): nothing of the group
// stands, and it runs again, its records looking first (RecordWork::carefully).
struct LookFirst {};

// The keys (codes, names, a product's batch codes) the records of a run
// took, by kind, with the sheet row of the record that took each first: a
// temporary table of the run's connection, written inside the records'
// transactions (a record rolled back takes its keys back) and compared as the
// company's texts compare (letter case, accents and trailing blanks aside).
// So a record repeating a key of an earlier row is told by that row, in a
// memory that does not grow with the sheet.
class RunKeys {
public:
    explicit RunKeys(Connection& conn);
    ~RunKeys();
    RunKeys(const RunKeys&) = delete;
    RunKeys& operator=(const RunKeys&) = delete;
    // The running record took the key (the first record's row stays).
    void took(const QString& kind, const QString& key, int sheetRow);
    // The sheet row of the record that took the key first; none when no record of the run did.
    std::optional<int> rowOf(const QString& kind, const QString& key);
    // The key of a product's batch.
    static QString batchKey(const QString& product, const QString& batch) {
        return product.trimmed() + QLatin1Char('\n') + batch.trimmed();
    }
    static inline const QString kTable = QStringLiteral("import_run_keys");

private:
    Connection& conn_;
};

// The work of a run whose records go in groups (runRecords).
struct RecordWork {
    // One record's work, as runRecord's body; it may throw FlushFirst.
    std::function<std::optional<RowRefusal>(int record)> body;
    // The record's work stands in its group: the worker keeps what the record
    // found or left to write (the group's commit makes it the run's).
    std::function<void(int record)> kept;
    // The group of the records from `first` to before `end` begins, inside
    // its transaction (again when the group runs again).
    std::function<void(int first, int end)> begins;
    // Writes what the group's kept records left to write: before a record
    // that asked for it (FlushFirst), and as the last work of the group's
    // transaction, before it commits.
    std::function<void()> flush;
    // The same as the group's last work, where the last statement may be
    // answered only at the commit (sent, Connection::sendBulk), so the
    // group's log lines are laid out while the server writes; flush where
    // not given.
    std::function<void()> flushLast;
    // The worker's state as a group begins; calling what it gives goes back
    // there (a group run again).
    std::function<std::function<void()>()> checkpoint;
    // A record's savepoint is set when its work first writes (the work calls
    // ImportRun::beforeWrite() before each statement that writes), not before
    // every record: for work whose records mostly leave their rows to the
    // group's flush. A record refused before it wrote has nothing to undo.
    bool savepointsOnRequest = false;
    // The group's writes threw LookFirst: called before it runs again.
    std::function<void()> carefully;
};

// One run of an import worker over the sheet: the connection, the sheet's
// shape, the resolved map, the log and what carries from row to row. The
// records come from the source as the run reaches them: the running record,
// or the running group's records, are held, none before them; the next
// group's are read as the running group's records are worked (a record for
// each, before its commit), so the server does not wait for their reading
// after it.
class ImportRun {
public:
    ImportRun(Connection& conn, const SheetShape& sheet, QList<MapEntry> map, ImportLog& log, RecordSource source);

    Connection& conn;
    const SheetShape& sheet;
    const QList<MapEntry> map;
    ImportLog& log;
    // The row's name as its log lines carry it; it carries over to a row that
    // has no entry giving it.
    QString rowName;

    // Resolves the map against the sheet's fields and the worker's targets:
    // an empty target, a header the sheet lacks, or a target the worker does
    // not write refuses the whole import (ImportError), before any row. Each
    // entry takes its field's caption from `captions` (by lower-cased target),
    // which the messages name it by.
    static QList<MapEntry> resolve(Connection& conn, const ColumnMap& map, const SheetShape& sheet,
                                   const ImportTargets& targets, const QString& what,
                                   const QHash<QString, QString>& captions = {});

    int records() const { return sheet.records; }
    // A cell of a record the run holds (the running record, or one of the
    // running group); reaching past them reads the records up to it.
    const QVariant& cell(int record, const MapEntry& e) const { return held(record).cells[e.column]; }
    // Whether the run holds the records from `first` to before `end` already
    // (the next group's, read ahead), so their cells are read without reading on.
    bool holds(int first, int end) const {
        return first >= heldFirst_ && end <= heldFirst_ + int(held_.size());
    }
    // The first (or last) entry of that lower-cased target, or none.
    const MapEntry* first(const QString& key) const;
    const MapEntry* last(const QString& key) const;
    bool has(const QString& key) const { return first(key) != nullptr; }

    // The value an entry writes into a column of `columns` (valueForm of the
    // cell's text, cut where the worker cuts it): none for an empty cell of a
    // column that holds no text, which then keeps its default (or, on an
    // update, its stored value). A cell that does not fit its column refuses
    // the record (RowRefused under rowName), naming the sheet's column and the
    // cell's text: a text that is no number in a column of numbers (a number
    // with decimals in one of whole numbers), a text that is no date in a
    // column of dates, a text longer than its column holds.
    std::optional<QVariant> columnValue(const TableColumns& columns, const MapEntry& e, const QVariant& cell,
                                        const QString& text) const;
    // Adds the entry's target and its columnValue to the statement, when it has one.
    void addValue(RowStatement& st, const TableColumns& columns, const MapEntry& e, const QVariant& cell,
                  const QString& text) const;
    // A code's text (a key the record is stored or looked up by: a product's,
    // a batch's, a group's, a master's code), whole and never cut: one longer
    // than the column `column` of `columns` holds (the entry's target where
    // none is named) refuses the record, naming the sheet's column, the
    // cell's text and the column's length. So a long code can never meet
    // another row's code by its first characters. The code comes trimmed:
    // blanks a shared string keeps around it are no part of it, and one as
    // long as its column with a blank beside it is taken.
    QString codeText(const TableColumns& columns, const MapEntry& e, const QVariant& cell,
                     const QString& column = QString()) const;
    // The reason a record is refused for a text longer than `most`
    // characters: the sheet's column, the cell's text (its start, when long)
    // and the field's caption.
    static QString tooLongText(const MapEntry& e, const QString& text, int most);
    // Notes the running record takes when the worker cut the cell's text
    // (`text`, what it kept) short of a part that is not blank: each cut cell
    // is counted (cutCells()) and named in the record's log line.
    void noteCut(const MapEntry& e, const QVariant& cell, const QString& text) const;
    // A note the running record's log line carries (and noted() lists).
    void note(const QString& text) const;
    // The reason a record is refused for a key an earlier record of the sheet
    // took: the sheet's column, the cell's text, the field's caption and the
    // row that took it first (Code "BS31" repeats the Product Code of row 2
    // of the sheet").
    static QString repeatText(const MapEntry& e, const QString& text, int firstRow);
    // The reason a record is refused for a cell that is no date in a column of dates.
    static QString notADate(const MapEntry& e, const QString& text);
    // What a refusal of a cell adds to name the field it fills (": Min Limit
    // takes a number"): nothing when the sheet's column bears its caption.
    static QString takes(const MapEntry& e, const QString& what);
    // Refuses the record under rowName (RowRefused) for that reason.
    [[noreturn]] void refuse(const QString& reason) const;
    // Refuses the record for a cell's number beyond what its target holds,
    // naming the sheet's column, the cell's text, the bound and the field's caption.
    [[noreturn]] void outOfRange(const MapEntry& e, const QString& text, const QString& bound, bool above) const;
    // The figure a cell's text gives a figure of the worker's own (an opening
    // quantity or balance): by the leading-number rule with digit-grouping
    // commas dropped (`leading`), else the text's one number; within
    // `largest` either way at `scale` decimals, else the record is refused
    // naming the bound; a text that is no number refuses it too.
    Money figure(const MapEntry& e, const QString& text, bool leading, Money largest = Money::columnMax(),
                 int scale = 4) const;
    // A posting's failure fails the record (the save's statements roll back).
    static void require(Connection& conn, const Outcome& out);

    // Runs one record's work in one transaction. The body returns (or throws
    // as RowRefused) a refusal (rolled back; logged "failed" with its name and
    // reason; counted and listed in refused()) or none (committed; logged
    // "success" under rowName; counted new, or updated when the body called
    // markUpdated()). Anything else that fails rolls the record back, is
    // logged with its reason and stops the import: stopped() then says so,
    // naming the sheet row. The body may run again after a lost lock race, so
    // it sets whatever it hands out afresh. Returns true when the record was
    // committed.
    bool runRecord(int record, const std::function<std::optional<RowRefusal>()>& body);
    // Runs every record in groups of `groupSize`, each group one transaction
    // and each record of it under a savepoint of its own. A refused record is
    // rolled back to its savepoint alone, logged and listed as runRecord
    // refuses one; the others of its group stay. A record that fails
    // otherwise is rolled back to its savepoint, the group's records before
    // it are committed, and the import stops at it as runRecord stops it. A
    // group whose flush or commit fails leaves nothing and runs again one
    // record a group, so the import stops at the record that fails, the ones
    // before it saved (a record failing there for a figure beyond what its
    // column holds is refused alone instead); a group that lost a lock race runs again from its
    // first record. Either way the worker's checkpoint is taken back first.
    // The log lines, the counts and afterCommit of a group's records follow
    // its commit, so a run broken off leaves what its log and counts say:
    // its committed groups.
    void runRecords(const RecordWork& work, int groupSize = kGroupSize);
    static constexpr int kGroupSize = 250;
    // The times a group runs again looking first (its writes met stored
    // keys) before the import stops at it rather than try again.
    static constexpr int kLookFirstRuns = 2;
    // The running record updates a row stored before the import (not a new one).
    void markUpdated() { updatedRow_ = true; }
    // The running record's work is about to write: in a group of records
    // whose savepoints are set on request, its savepoint is set now (once).
    void beforeWrite();
    // Whether the user chose that a record naming a stored row updates it
    // (else such a record is refused).
    bool updateExisting = false;
    // The records committed as new rows, those that updated stored rows, and
    // the refused ones in sheet order.
    int added() const { return committed_ - updated_; }
    int updated() const { return updated_; }
    const ToldRows& refused() const { return refused_; }
    // The records taken with a note (a text cut to the characters its
    // target keeps), with the note as their log lines give it.
    const ToldRows& noted() const { return noted_; }
    // The cells of the committed records whose texts were cut to what their
    // field keeps (noteCut).
    int cutCells() const { return cutCells_; }
    // The sheet row of a record.
    int sheetRow(int record) const;
    // Stops the import at the record with that reason (logged as a failed row);
    // a record below 0 stops it for a reason that is no row's.
    void stopAt(int record, const QString& reason);
    bool stopped() const { return stop_.has_value(); }
    const std::optional<Outcome>& stop() const { return stop_; }
    int committed() const { return committed_; }
    // Asked before each record (runRecord) or group (runRecords) with the
    // records done and the sheet's records: false cancels the import there,
    // which then stops as stopAt stops it, saying so (cancelledAt()). It is
    // asked again before each record of a group and each run of a group
    // again (with the records done before the group): false there takes the
    // group back whole and cancels the import at its first row, so a cancel
    // is heard within a record's work.
    std::function<bool(int done, int total)> proceed;
    // The sheet row a cancel stopped the import at; 0 when none.
    int cancelledAt() const { return cancelledAt_; }
    // Called after each committed record (for what the worker keeps between rows).
    std::function<void()> afterCommit;

    // The number of the failure record the import's refusals leave.
    static constexpr int kFailureNumber = 7624;
    ImportFailureRecord failure;

private:
    struct GroupRun;
    // Runs the records from `from` to before `to` in groups of `groupSize`.
    void runSpan(const RecordWork& work, int from, int to, int groupSize);
    // Runs the group's records from `first` to before `end`: committed (the
    // records before one that stopped the import among them), rolled back
    // after a lost lock race to run again, or lost whole (`lost` says why).
    // Cancelled: the caller's cancel was heard inside the group, which stands not.
    enum class GroupEnd { Committed, RunAgain, LookFirst, Lost, Cancelled };
    // `figure`: why a group lost to a figure beyond its column (figureFault).
    // `nextEnd`: the end of the group after it, whose records are read ahead
    // as its records are worked (readAhead).
    GroupEnd runGroup(const RecordWork& work, int first, int end, int nextEnd, bool lastAttempt, QString& lost,
                      std::optional<QString>& figure);

    // The reason a record is refused for an exception its work threw: a
    // figure beyond what the program or the server's column holds.
    static std::optional<QString> figureFault(const std::exception& e);
    static constexpr int kOutOfRange = 1264, kOutOfRangeUnsigned = 1690, kTooLong = 1406;

    // Whether the import goes on at the record (else it is cancelled there).
    bool goesOn(int record);
    // A statement without values or rows (a savepoint's), sent bare.
    void sendBare(const QString& sql);
    // Takes the running record's writes back to its savepoint, when it set one.
    void backToSavepoint();
    bool savepointOnRequest_ = false; // the running group's records set their savepoints on request
    bool savepointSet_ = false;       // the running record set its savepoint
    // The import is cancelled at that sheet row, saying so.
    void cancelAt(int sheetRow);

    // A record read from the source, with its sheet row.
    struct Held {
        int sheetRow = 0;
        QVariantList cells;
    };
    // The record, read from the source when the run has not reached it yet;
    // ImportError for one the run has let go, or past the sheet's end.
    const Held& held(int record) const;
    // Holds the records from `first` to before `end`, letting go of those
    // before `first`; false when they cannot be read, the import then
    // stopped (or cancelled) before them.
    bool hold(int first, int end);
    // Reads the records up to before `end` (of the next group) while the
    // running group's records are worked and its writes are out, holding
    // them beside the group's: one group ahead at most. A failure of the
    // reading (a workbook that cannot be read further, a cancel of its
    // reading) is kept, not thrown, and thrown where the import reaches the
    // record it stopped at (held): so the running group stands or falls as it
    // would have, and the next one stops at that row as its own reading would
    // have stopped it.
    void readAhead(int end);
    std::exception_ptr aheadFailure_;
    RecordSource source_;
    mutable std::deque<Held> held_; // records from heldFirst_ on
    mutable int heldFirst_ = 0;
    int lastSheetRow_ = 1;          // the sheet row of the last record let go (the header's at first)

    int cancelledAt_ = 0;
    mutable QStringList notes_; // the running record's
    mutable int cuts_ = 0;      // the running record's cut cells
    int cutCells_ = 0;
    ToldRows noted_;
    std::optional<Outcome> stop_;
    int committed_ = 0;
    int updated_ = 0;
    bool updatedRow_ = false;
    ToldRows refused_;
};
