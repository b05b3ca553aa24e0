#pragma once

#include "core/db/ConnectionString.h"
#include "core/db/DbError.h"
#include "core/db/Recordset.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>
#include <vector>

// The one way the program talks to the database server.
//
// Values always travel as bound parameters ("?" placeholders); nothing typed by a
// user is ever pasted into SQL text. Names that must go into SQL text (database
// and table names) pass through quoteIdentifier()/quoteDatabaseName(), which
// refuse anything outside a strict pattern.
//
// Every failed statement is recorded in errors() until clearErrors(), and raised
// as a DbException. A save runs its statements, checks the list, then commits or
// rolls back.
//
// `Connection` is the only code that touches Qt SQL, and (for readRawRows,
// executeBulk and the sends) the MariaDB client library beside the driver.
// It opens from the program's connection-string text and offers
// `BeginTrans`/`CommitTrans`/`RollbackTrans`; a save runs in the guard of
// core/db/SaveTransaction.h, its locks in the order of core/db/SaveLocks.h.
//
// Statements sent. A save's write whose answer it does not read (its inserts,
// the ledger lines, the stock movements, the counters' update of
// CounterTakes, the products' and batches' updates of lockAndMoveLinesStock,
// the cheque records) may be sent (`send`, `sendStrict`, `sendBulk`,
// `sendStrictBatch`): the client library's non-blocking call sends it and
// comes back, so the save makes its next statement while the server runs it.
// Its answer is taken before anything else reaches the server (the next
// statement, the commit, a rollback), and its failure, or a warning failing
// it as `executeStrict` does, is raised and listed there, never at the send,
// so nothing sent after a failed statement runs (ConnectionTest.
// SentRowsAnswerAtTheNextCallAndAFailedOneKeepsNothing). A send binds its
// values before it takes the answer of the statement sent before it, so that
// only the request is made once that answer is in. `BeginTrans` is sent too.
// Outside a transaction a send runs as `execute`. A query may be sent as well
// (`sendQuery`), inside a transaction or outside it: the caller does its own
// work while the server runs it and takes the rows later from the handle it
// got (SentQuery). Its answer, too, is taken before anything else reaches the
// server, its rows kept for the handle, its failure listed then and raised
// where the rows are taken (ConnectionTest.ASentQuerysRowsAreTakenOnceAndNothingOvertakesIt).
//
// Statements with bound values. They do not go through Qt's driver (which
// prepares, resets, executes and closes one: three round trips and four
// sends) but through the client library's own statement on the driver's
// handle, kept prepared by its text (the 64 last run; closed with the
// connection, and after a text statement that creates, alters, drops,
// renames or truncates, or `USE`): a run again is one round trip. A kept
// query (a SELECT or WITH, also under a `SET STATEMENT ... FOR`) whose table
// another desk altered to other columns is run once more, prepared anew; a
// statement handing out its rows is never run again meanwhile (a reader
// inside them gets one of its own). statement_bench (bench/db) measures one
// statement both ways.
// - Each value is bound as Qt's driver binds it (`bindValues`: whole numbers,
//   flags, doubles, dates and times in binary, texts written straight to
//   UTF-8, bytes as a BLOB, a null string as empty text, a null value or an
//   invalid date as NULL), into buffers each thread keeps from run to run,
//   so a statement of many values allocates nothing to bind them
//   (ConnectionTest.EveryKindOfBoundValueReachesTheServerAsQtsDriverSendsIt).
//   Each value has its place there (a text or bytes a room of a power of two
//   bytes, its length beside it), and a kept statement run again with values
//   of the same kinds in the same places and rooms is not bound again: the
//   client library reads the values written there now. Another kind, a NULL
//   in place of a value, a text past its room or the statement bound to
//   arrays of rows meanwhile binds it anew
//   (ConnectionTest.AKeptStatementRunWithValuesOfChangingShapeStoresEachRunsOwn).
//
// - The first result's rows are converted from the client library's buffers
//   as they come (held until the last result only for a statement that
//   answers more, a procedure): whole numbers, dates, date-times and times of
//   whole seconds taken in binary; every other column (and a value only its
//   text reads as the program reads it: a zero date, a time past the day) as
//   its text (ConnectionTest.BoundRowsHoldEveryKindOfColumnAsItsValue).
// - The warning count of each statement is kept from the server's answer
//   (warningCount()), so checking it costs no question.
// - A failure the server sends inside an answer (in place of rows, as a bound
//   `INSERT ... RETURNING` or `CALL` gives them, which the driver leaves
//   unread; between rows; in a procedure's later result; in a further
//   statement of a text) is raised and listed like any other on every path
//   (execute, openRecordset, streamRows, readRawRows, executeBulk), one
//   routine recording it, so a deadlock there also ends the transaction. Raw
//   rows taken as they come that the reader leaves unread read the rest of
//   the answer when they are given up, and a failure there is listed (not
//   thrown, from a destructor), so the guard around the reading rolls back.
class RawRows;

struct RawBatch;

class Connection;

// The rows of a query sent (Connection::sendQuery), taken once (take()).
// Until they are taken here, whatever else reaches the connection first (a
// statement, a send, a commit, a rollback, a close) takes them first and
// keeps them for take(), so no statement overtakes the query; a failure of
// the query is listed in errors() when its answer comes in and raised at
// take(). Given up unread, its answer is read and dropped, and the
// connection goes on as before (a failure stays listed). Not to outlive its
// connection while its answer is out.
class SentQuery {
public:
    SentQuery() = default;
    SentQuery(SentQuery&&) noexcept = default;
    SentQuery& operator=(SentQuery&& other) noexcept;
    ~SentQuery();
    // The query's rows, its answer taken now when nothing took it before;
    // its failure raised (DbException). Once: the handle is empty after.
    Recordset take();
    // Whether a query is held whose rows are not taken yet.
    bool pending() const { return answer_ != nullptr; }

private:
    friend class Connection;
    struct Answer;
    void giveUp() noexcept;
    std::shared_ptr<Answer> answer_;
};

class Connection {
public:
    Connection();
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // Opens from the connection-string text; throws DbException on failure.
    void open(const QString& connectionString);
    void open(const ConnectionSettings& settings);
    void close();
    bool isOpen() const;
    const ConnectionSettings& settings() const { return settings_; }
    QString databaseName() const;

    // Runs one statement; returns the number of rows it matched (an UPDATE that
    // leaves a row as it was still counts it).
    int execute(const QString& sql, const QVariantList& params = {});
    // Runs one query and reads all its rows.
    Recordset openRecordset(const QString& sql, const QVariantList& params = {});
    // Runs one query and hands its rows to `onRow` one at a time as they are
    // converted, never holding them all (whole tables, as the full dump reads
    // them). `onStart` gets the column names and the row count first. An empty
    // callback means none (the rows are still read through). Errors as
    // openRecordset.
    void streamRows(const QString& sql, const QVariantList& params,
                    const std::function<void(const QStringList& columns, int rows)>& onStart,
                    const std::function<void(QVector<QVariant>&& row)>& onRow);
    // Runs one query (no parameters) for its rows as the server's own text,
    // unconverted (RawRows): read whole at once, or (`whole` false) taken from
    // the server as they are asked for, so a table of any size is never held;
    // then nothing else may run on the connection until they are read. Errors
    // as openRecordset. Only where readsRawRows() (the driver gives the client
    // library's handle). For a table whose columns are all texts, binaries,
    // dates or plain numbers: a dump writes each value as
    // DumpFormat::appendRawValue gives it, the same bytes the converted way
    // gives; other tables go through streamRows.
    RawRows readRawRows(const QString& sql, bool whole = true);
    bool readsRawRows() const { return client_ != nullptr; }
    // The same with bound values: a bound SET gives them to session variables,
    // which the query names in place of its "?" placeholders.
    RawRows readRawRows(const QString& sql, const QVariantList& params, bool whole = true);
    // Runs one statement of `values.columns` "?" placeholders once for each of
    // the rows of `values`, every row's values bound and handed to the server
    // in one round trip (the client library's array binding): a value's bytes
    // as text, or as a binary where `binary` says so for its column; a null
    // cell binds NULL. Gives the rows the statement touched. Errors as
    // execute. Only where readsRawRows().
    qint64 executeBulk(const QString& sql, const RawBatch& values, const std::vector<bool>& binary);
    // The same statement sent (as send sends one): its rows bound as
    // executeBulk binds them, handed to the server, and the call comes back
    // while the server runs it. Its answer is taken before anything else runs
    // on the connection: a failure is recorded and raised there, and nothing
    // sent after it runs; then `onAnswer` runs (warningCount() and
    // rowsTouched() are the statement's then). Outside a transaction it is
    // executeBulk, then `onAnswer`. Only where readsRawRows().
    void sendBulk(const QString& sql, RawBatch values, std::vector<bool> binary, std::function<void()> onAnswer = {});
    // The rows the last statement run or answered here touched (execute's
    // count, executeBulk's), for the `onAnswer` of a statement sent.
    qint64 rowsTouched() const { return rowsTouched_; }
    // Sends one statement with bound values (an INSERT, UPDATE or DELETE whose
    // answer the caller does not read) and returns while the server runs it,
    // so that the caller's own work goes on meanwhile. Its answer is taken
    // before anything else runs on the connection (the next statement, a
    // commit or rollback, takeAnswer()): a failure is recorded and raised
    // there, as execute would have raised it, and nothing sent after it runs;
    // then `onAnswer` runs, as the caller would have run it after execute
    // (warningCount() is the statement's then). Outside a transaction,
    // without the client library's handle, or without values, it is execute.
    void send(const QString& sql, const QVariantList& params, std::function<void()> onAnswer = {});
    // Takes the answer of a statement sent and not yet answered (none: nothing).
    void takeAnswer();
    // While one stands (in a transaction), the writes sent (send, sendBulk)
    // go to the server one behind another, none waiting for the answer of
    // the one before; all the answers are taken, in order, at the next call
    // of any other kind (a query, execute, the commit). The session runs
    // without autocommit from the first of them until the transaction ends
    // (autocommit is set again only after its COMMIT or ROLLBACK), so that
    // the statements behind one the server failed (a deadlock rolls the
    // whole transaction back) run in a transaction of their own: any failure
    // among them rolls that back too and is raised as the failed statement's
    // own, after which nothing more runs in the transaction. A statement not
    // kept prepared (preparing it is a question of its own) takes the answers
    // first. Outside a transaction, or without the client library's
    // non-blocking calls, sends are as ever.
    class SendsBehind {
    public:
        explicit SendsBehind(Connection& conn);
        ~SendsBehind();
        SendsBehind(const SendsBehind&) = delete;
        SendsBehind& operator=(const SendsBehind&) = delete;

    private:
        Connection& conn_;
        bool was_;
    };
    // Sends one query with bound values and returns while the server runs
    // it; its rows are taken later from the handle (SentQuery), so the
    // caller's own work goes on meanwhile. Inside a transaction or outside
    // it. Without the client library's handle or without values it runs at
    // once, its rows (or its failure) kept for take() alike. A query sent
    // first after BeginTrans travels with the BEGIN, both requests handed
    // to the server at once and their answers taken in order (a failed
    // BEGIN raised at the take, the query's rows dropped).
    SentQuery sendQuery(const QString& sql, const QVariantList& params);
    // A query (bound values) to run right after the open transaction's
    // commit, on this session, so that it reads what the commit wrote: its
    // request goes to the server with the COMMIT's, and the two answers
    // are taken in order, the commit's at CommitTrans, the query's rows
    // later as sendQuery's. A failed commit is raised at CommitTrans as
    // always, and the query's rows are dropped (take() raises the commit's
    // failure). A rollback instead, or no transaction open, leaves it to run
    // at take(). One at a time: a later one takes its place.
    SentQuery sendQueryAfterCommit(const QString& sql, const QVariantList& params);
    // The warnings the server reported with its answer to the last statement
    // run here (execute, openRecordset, streamRows, scalar): what SELECT
    // @@warning_count would read, without asking again.
    int warningCount() const { return warningCount_; }
    // First column of the first row, or a null QVariant when there is no row.
    QVariant scalar(const QString& sql, const QVariantList& params = {});
    // The AUTO_INCREMENT value of the last insert on this connection.
    QVariant lastInsertId() const { return lastInsertId_; }

    // Switches the connection's current database (name checked and quoted).
    void useDatabase(const QString& name);

    void BeginTrans();
    void CommitTrans();
    void RollbackTrans();
    bool inTransaction() const { return inTransaction_; }
    // True when the server ended the open transaction itself (a deadlock: it
    // rolled the transaction back). Until RollbackTrans() every statement is
    // refused without reaching the server, so no later statement of the failed
    // save runs on its own outside the transaction.
    bool transactionLost() const { return transactionLost_; }

    const QList<DbError>& errors() const { return errors_; }
    bool hasErrors() const { return !errors_.isEmpty(); }
    void clearErrors() { errors_.clear(); }
    // Records a failure that no statement raised (a joined save that gave up), so
    // that the transaction's owner rolls back.
    void recordError(const DbError& e) { errors_.append(e); }
    // Drops the errors recorded after the first `count` (for a look-up that answers
    // its own failure and must not leave it to fail the caller's save).
    void truncateErrors(int count) {
        if (count >= 0 && count < errors_.size()) errors_.resize(count);
    }

    // Table and column names: letters, digits, '_' and '-' (1 to 64 characters).
    static bool isValidIdentifier(const QString& name);
    // Database names: letters, digits, '_', '-' and inner blanks (1 to 64 characters).
    static bool isValidDatabaseName(const QString& name);
    // Backtick-quoted name; throws DbException when the name is not valid.
    static QString quoteIdentifier(const QString& name);
    static QString quoteDatabaseName(const QString& name);

    // The session sql_mode every connection runs with.
    static const char* sessionSqlMode();

    // The server's error numbers of a lost race for a lock: the transaction was
    // chosen as a deadlock's victim (and rolled back), or it waited too long.
    static constexpr int kDeadlock = 1213;
    static constexpr int kLockWaitTimeout = 1205;

private:
    friend class RawRows;
    friend class SentQuery;
    void failIfLost(const QString& sql);
    // Runs `sql` (bound to `params` when there are any) on the open, unlost
    // connection; a failure is recorded and raised.
    class QSqlQuery runChecked(const QString& sql, const QVariantList& params);
    // Records a failed statement and raises it; a deadlock inside a
    // transaction marks the transaction lost.
    [[noreturn]] void raise(DbError err);
    // The same for the client library's last error on `mysql`.
    [[noreturn]] void raiseClientError(void* mysql, const QString& sql);
    // Reads the results of `mysql` that follow the one taken (a procedure's
    // further results, its final status, further statements of the text),
    // raising the first failure among them.
    void readOtherResults(void* mysql, const QString& sql);
    // What a statement answered that the driver leaves unread: a statement
    // that was prepared without columns (INSERT ... RETURNING, CALL) and
    // answers with rows, or with an error in their place, when it runs. Its
    // results are read here, the first one's rows into `rows` when given, and
    // a failure among them raised; false when there was nothing of the kind.
    // For the text of a statement (`bound` false) the driver has taken the
    // first result; its other results are read.
    bool finishAnswer(const class QSqlQuery& q, const QString& sql, bool bound, DataTable* rows);
    bool takeStatementResults(const class QSqlQuery& q, const QString& sql, DataTable* rows);
    // Where the rows of a statement's first result go: their column names and
    // count first, then each row as it is converted.
    struct RowSink {
        std::function<void(const QStringList& columns, int rows)> start;
        std::function<void(QVector<QVariant>&& row)> row;
    };
    static RowSink intoTable(DataTable& table);
    // Every result of an executed client-library statement, as finishAnswer;
    // the first result's rows to `rows` when given. They go there as they are
    // converted when the statement answers nothing after them; otherwise
    // (a procedure) they are held until every result is read.
    void readStatementResults(void* stmt, const QString& sql, const RowSink* rows);
    void readStatementRows(void* stmt, const QString& sql, const RowSink& rows);

    // Bound statements run through the client library's own statements, kept
    // prepared by their text (at most kKeptStatements, the least recently run
    // closed first), so running one again is a single round trip: its values
    // bound straight from the QVariants (numbers and dates in binary, texts as
    // UTF-8), executed, its results read. Gives the rows the statement
    // touched; the first result's rows to `rows` when given.
    qint64 runBound(const QString& sql, const QVariantList& params, const RowSink* rows);
    // The end of a run the server answered, for runBound and takeAnswer: the
    // insert id, the statement's results (the first one's rows to `rows` when
    // given), the statement closed unless kept (and dropped when reading its
    // results fails), the warning count. Gives the rows it touched.
    qint64 finishRun(void* stmt, bool kept, const QString& sql, const RowSink* rows);
    struct Prepared {
        QString sql;
        void* stmt = nullptr;
        quint64 used = 0;   // when last run, to close the least recently run
        bool busy = false;  // its rows are being handed out
        // What was last bound to it for one row: where the client library
        // reads the values (three places) and each value's shape; empty when
        // it is to be bound anew (prepared, or bound to arrays of rows since).
        std::vector<quint64> bound;
    };
    static constexpr size_t kKeptStatements = 64;
    // The kept statement of `sql`, prepared now when there is none (or the one
    // kept is handing out its rows: then one of its own, `kept` false).
    void* statementFor(const QString& sql, bool& kept, bool& fresh);
    void dropStatement(void* stmt, bool kept);
    // The statement's failure (its own error, or `text` where given) raised
    // once the statement is dropped.
    [[noreturn]] void raiseStatementError(void* stmt, bool kept, const QString& sql, const QString& text = {});
    // Marks the kept statement `stmt` as handing out its rows (or done).
    void markBusy(void* stmt, bool busy);
    // What was last bound to `stmt` when it is a kept one (else none).
    std::vector<quint64>* boundOf(void* stmt, bool kept);
    // Closes every kept statement (on close, and after a statement that may
    // change what the kept ones read: a table created, altered or dropped, or
    // another database).
    void closeStatements();
    std::vector<Prepared> prepared_;
    struct Sent;
    struct BulkBinds;
    // Binds the rows of `values` to `stmt` as executeBulk binds them, into
    // `binds` (which must outlive the run's request); false when the client
    // library refuses.
    static bool bindBulk(void* stmt, const RawBatch& values, const std::vector<bool>& binary, BulkBinds& binds);
    std::unique_ptr<Sent> sent_;  // the statement sent whose answer is not taken yet
    // Statements sent behind sent_ (SendsBehind; the autocommit put back),
    // their answers unread, in the order they were sent.
    std::vector<std::unique_ptr<Sent>> behind_;
    bool sendsBehind_ = false;     // a SendsBehind stands
    bool autocommitOff_ = false;   // SET autocommit=0 sent in the open transaction
    // A request only (RequestOnly), its answer queued behind the others.
    void sendBehind(std::unique_ptr<Sent> sent);
    void sendTextBehind(const char* text);
    // Whether a statement of this text is kept prepared and free to run.
    bool keptFree(const QString& sql) const;
    void takeBehind();
    void takeFirstAnswer();  // takeAnswer's for ahead_ and sent_
    // The autocommit put back once the transaction has ended.
    void restoreAutocommit();
    std::unique_ptr<Sent> ahead_; // a BEGIN sent with it, whose answer comes first
    std::shared_ptr<SentQuery::Answer> afterCommit_;  // the query to send with the COMMIT
    // The commit when a query is to go with it: false where it cannot
    // (the commit is then made as Qt's driver makes it).
    bool commitWithQuery();
    bool nonBlocking_ = false;    // the client library's non-blocking calls are set up on the handle
    bool canSend();               // sets them up once; false where the library refuses
    // takeAnswer for a rollback or close: a failure is recorded, not raised.
    void dropAnswer() noexcept;
    // Until the server has answered the statement sent (its request made, the
    // execution's answer read; a query's rows are read after).
    void waitForAnswer(Sent& sent);
    quint64 runs_ = 0;
    DataTable readAll(class QSqlQuery& q, const QString& sql);
    [[noreturn]] void fail(int number, const QString& text, const QString& sql);
    [[noreturn]] void failNotOpen(const QString& sql);
    [[noreturn]] void recordAndThrow(const class QSqlError& e, const QString& sql);

    QString name_;
    ConnectionSettings settings_;
    QList<DbError> errors_;
    QVariant lastInsertId_;
    int warningCount_ = 0;
    qint64 rowsTouched_ = 0;
    void* client_ = nullptr;  // the driver's MYSQL handle while open
    // The client handle for `sql`, the connection open and its transaction not
    // lost; throws otherwise.
    void* clientFor(const QString& sql);
    void readWarningCount();
    bool inTransaction_ = false;
    bool transactionLost_ = false;
};
