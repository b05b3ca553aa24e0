#include "core/db/Connection.h"

#include "core/db/RawRows.h"
#include "core/db/TextRows.h"

#include <QAtomicInt>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlDriver>
#include <QSqlRecord>
#include <QSqlResult>
#include <QDate>
#include <QDateTime>
#include <QTime>
#include <errmsg.h>
#include <mysql.h>
#include <poll.h>
#include <unistd.h>
#include <pwd.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <exception>
#include <memory>
#include <optional>

namespace {

QAtomicInt g_connectionCounter;

// While it stands, a request the client library makes is only sent: its
// answer is left unread, for the reads of Connection::waitForAnswer, so
// that the next request goes to the server beside it.
struct RequestOnly {
    explicit RequestOnly(void* mysql) : mysql(static_cast<MYSQL*>(mysql)) { set(1); }
    ~RequestOnly() { set(0); }
    RequestOnly(const RequestOnly&) = delete;
    RequestOnly& operator=(const RequestOnly&) = delete;
    void set(my_bool on) const { mysql_optionsv(mysql, MARIADB_OPT_SKIP_READ_RESPONSE, &on); }
    MYSQL* mysql;
};

QString osUserName() {
    if (const passwd* pw = getpwuid(geteuid())) return QString::fromLocal8Bit(pw->pw_name);
    return QString::fromLocal8Bit(qgetenv("USER"));
}

// Qt binds a null QString as SQL NULL; the program means empty text by it.
QVariant normaliseBindValue(const QVariant& v) {
    if (v.metaType().id() == QMetaType::QString && v.toString().isNull()) return QVariant(QStringLiteral(""));
    if (v.metaType().id() == QMetaType::QByteArray && v.toByteArray().isNull()) return QVariant(QByteArray(""));
    return v;
}

}  // namespace

const char* Connection::sessionSqlMode() {
    return "STRICT_TRANS_TABLES,ERROR_FOR_DIVISION_BY_ZERO,NO_ENGINE_SUBSTITUTION";
}

Connection::Connection()
    : name_(QStringLiteral("corvena-%1").arg(g_connectionCounter.fetchAndAddRelaxed(1))) {}

Connection::~Connection() { close(); }

void Connection::open(const QString& connectionString) { open(ConnectionSettings::parse(connectionString)); }

void Connection::open(const ConnectionSettings& s) {
    close();
    settings_ = s;
    if (!s.database.isEmpty() && !isValidDatabaseName(s.database))
        fail(0, QStringLiteral("Invalid database name: %1").arg(s.database), QString());

    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), name_);
    if (!db.isValid()) {
        QSqlDatabase::removeDatabase(name_);
        fail(0, QStringLiteral("The MariaDB driver for Qt (QMYSQL) is not installed."), QString());
    }
    // Rows affected counts the rows an UPDATE matched, not only those it changed, so
    // "update, and insert when no row was there" never inserts a twin of an unchanged row.
    QStringList options{QStringLiteral("CLIENT_FOUND_ROWS")};
    if (!s.socket.isEmpty()) {
        db.setHostName(QStringLiteral("localhost"));
        options << QStringLiteral("UNIX_SOCKET=") + s.socket;
    } else {
        db.setHostName(s.host.isEmpty() ? QStringLiteral("localhost") : s.host);
        if (s.port > 0) db.setPort(s.port);
    }
    db.setConnectOptions(options.join(QLatin1Char(';')));
    // Without a user name the server's own user for this OS account is meant (unix_socket).
    db.setUserName(s.user.isEmpty() ? osUserName() : s.user);
    db.setPassword(s.password);
    db.setDatabaseName(s.database);
    db.setNumericalPrecisionPolicy(QSql::HighPrecision);
    if (!db.open()) {
        const QSqlError e = db.lastError();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(name_);
        fail(e.nativeErrorCode().toInt(), e.text(), QString());
    }
    // The client library's own handle of Qt's driver (its metatype is named by
    // the structure, "st_mysql*", or by the typedef), for what the driver does
    // not pass on: the warning count of each answer and the dump's raw rows.
    const QVariant handle = db.driver()->handle();
    if (handle.isValid() &&
        (qstrcmp(handle.typeName(), "st_mysql*") == 0 || qstrcmp(handle.typeName(), "MYSQL*") == 0))
        client_ = *static_cast<MYSQL* const*>(handle.constData());
    db = QSqlDatabase();
    execute(QStringLiteral("SET SESSION sql_mode = ?"), {QString::fromLatin1(sessionSqlMode())});
}

void Connection::close() {
    if (!QSqlDatabase::contains(name_)) return;
    dropAnswer();
    nonBlocking_ = false;
    for (const Prepared& p : prepared_) mysql_stmt_close(static_cast<MYSQL_STMT*>(p.stmt));
    prepared_.clear();
    {
        QSqlDatabase db = QSqlDatabase::database(name_, false);
        if (db.isOpen()) {
            if (inTransaction_) db.rollback();
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(name_);
    client_ = nullptr;
    inTransaction_ = false;
    transactionLost_ = false;
    afterCommit_.reset();
    behind_.clear();
    autocommitOff_ = false;
}

bool Connection::isOpen() const {
    return QSqlDatabase::contains(name_) && QSqlDatabase::database(name_, false).isOpen();
}

QString Connection::databaseName() const {
    if (!isOpen()) return settings_.database;
    const QVariant v = const_cast<Connection*>(this)->scalar(QStringLiteral("SELECT DATABASE()"));
    return v.toString();
}

void Connection::fail(int number, const QString& text, const QString& sql) {
    throw DbException(DbError{number, text, sql});
}

void Connection::failNotOpen(const QString& sql) {
    DbError err{0, QStringLiteral("The connection is not open."), sql};
    errors_.append(err);
    throw DbException(err);
}

void Connection::raise(DbError err) {
    // A deadlock ends the transaction on the server: what follows would run
    // outside it, one statement at a time.
    if (inTransaction_ && err.number == kDeadlock) transactionLost_ = true;
    errors_.append(err);
    throw DbException(std::move(err));
}

void Connection::recordAndThrow(const QSqlError& e, const QString& sql) {
    raise(DbError{e.nativeErrorCode().toInt(), e.databaseText().isEmpty() ? e.text() : e.databaseText(), sql});
}

void Connection::raiseClientError(void* mysql, const QString& sql) {
    auto* m = static_cast<MYSQL*>(mysql);
    raise(DbError{int(mysql_errno(m)), QString::fromUtf8(mysql_error(m)), sql});
}

void Connection::readOtherResults(void* mysql, const QString& sql) {
    auto* m = static_cast<MYSQL*>(mysql);
    while (mysql_more_results(m)) {
        if (mysql_next_result(m) > 0) raiseClientError(m, sql);
        if (MYSQL_RES* res = mysql_store_result(m)) mysql_free_result(res);
        else if (mysql_errno(m) != 0) raiseClientError(m, sql);
    }
}

void Connection::failIfLost(const QString& sql) {
    if (!transactionLost_) return;
    DbError err{kDeadlock, QStringLiteral("The server rolled the transaction back (deadlock); nothing more runs in it."),
                sql};
    errors_.append(err);
    throw DbException(err);
}

void Connection::readWarningCount() {
    if (client_) {
        warningCount_ = int(mysql_warning_count(static_cast<MYSQL*>(client_)));
        return;
    }
    // A driver that gives no client handle: the count is asked of the server.
    QSqlQuery q(QSqlDatabase::database(name_, false));
    warningCount_ = q.exec(QStringLiteral("SELECT @@warning_count")) && q.next() ? q.value(0).toInt() : 0;
}

namespace {

void runQuery(QSqlQuery& q, const QString& sql, const QVariantList& params, bool& ok) {
    q.setForwardOnly(true);
    q.setNumericalPrecisionPolicy(QSql::HighPrecision);
    if (params.isEmpty()) {
        ok = q.exec(sql);
        return;
    }
    if (!q.prepare(sql)) {
        ok = false;
        return;
    }
    for (const QVariant& p : params) q.addBindValue(normaliseBindValue(p));
    ok = q.exec();
}

// The value of one column of a row the client library gave as text, as the
// driver's own reading gives it: whole numbers as numbers, decimals and
// floating-point numbers as their exact text, dates and times as such, binary
// bytes as bytes.
QVariant statementValue(const MYSQL_FIELD& f, const char* data, unsigned long size) {
    const qsizetype n = qsizetype(size);
    switch (f.type) {
    case MYSQL_TYPE_TINY:
    case MYSQL_TYPE_SHORT:
    case MYSQL_TYPE_LONG:
    case MYSQL_TYPE_INT24:
    case MYSQL_TYPE_LONGLONG:
    case MYSQL_TYPE_YEAR:
        if (f.flags & UNSIGNED_FLAG) {
            qulonglong v = 0;
            std::from_chars(data, data + n, v);
            return QVariant(v);
        } else {
            qlonglong v = 0;
            std::from_chars(data, data + n, v);
            return QVariant(v);
        }
    case MYSQL_TYPE_DATE: return TextRow::dateOf(QByteArrayView(data, n));
    case MYSQL_TYPE_DATETIME:
    case MYSQL_TYPE_TIMESTAMP:
        return QDateTime::fromString(QString::fromLatin1(data, n).replace(QLatin1Char(' '), QLatin1Char('T')),
                                     Qt::ISODateWithMs);
    case MYSQL_TYPE_TIME: return QTime::fromString(QString::fromLatin1(data, n), Qt::ISODateWithMs);
    case MYSQL_TYPE_DECIMAL:
    case MYSQL_TYPE_NEWDECIMAL:
    case MYSQL_TYPE_FLOAT:
    case MYSQL_TYPE_DOUBLE: return QString::fromLatin1(data, n);
    default: return f.charsetnr == 63 ? QVariant(QByteArray(data, n)) : QVariant(QString::fromUtf8(data, n));
    }
}

// The value of one bound placeholder as the client library takes it: a
// number, a date or time in place, or bytes (UTF-8 text, a binary) held in
// one buffer for all the values of a run; while binding, a text's own text.
union BoundScalar {
    int word;
    long long whole;
    double real;
    signed char flag;
    MYSQL_TIME time;
    const QString* text;
};

// `text` as UTF-8 at `out`, which has room for three bytes a UTF-16 unit;
// gives the end. A surrogate without its pair is written as Qt writes it.
// The text is read in place (utf16() would copy a literal's text to end it).
char* writeUtf8(const QString& text, char* out) {
    const char16_t* p = reinterpret_cast<const char16_t*>(text.constData());
    const qsizetype n = text.size();
    qsizetype i = 0;
    // Plain ASCII, the most of every text bound, is its own UTF-8.
    while (i < n && p[i] < 0x80) *out++ = char(p[i++]);
    for (; i < n; ++i) {
        const char32_t c = p[i];
        if (c < 0x80) {
            *out++ = char(c);
        } else if (c < 0x800) {
            *out++ = char(0xC0 | (c >> 6));
            *out++ = char(0x80 | (c & 0x3F));
        } else if (c >= 0xD800 && c < 0xE000) {
            if (c < 0xDC00 && i + 1 < n && p[i + 1] >= 0xDC00 && p[i + 1] < 0xE000) {
                const char32_t u = 0x10000 + ((c - 0xD800) << 10) + (char32_t(p[i + 1]) - 0xDC00);
                ++i;
                *out++ = char(0xF0 | (u >> 18));
                *out++ = char(0x80 | ((u >> 12) & 0x3F));
                *out++ = char(0x80 | ((u >> 6) & 0x3F));
                *out++ = char(0x80 | (u & 0x3F));
            } else {
                const QByteArray own = QString(QChar(c)).toUtf8();
                std::memcpy(out, own.constData(), size_t(own.size()));
                out += own.size();
            }
        } else {
            *out++ = char(0xE0 | (c >> 12));
            *out++ = char(0x80 | ((c >> 6) & 0x3F));
            *out++ = char(0x80 | (c & 0x3F));
        }
    }
    return out;
}

// What a run binds its values into, kept from run to run (one set a thread)
// so that binding a statement of many values allocates nothing; a run while
// they are out (inside another run's rows) binds into new ones. Each value
// has its place: a number, date or time its scalar, a text or bytes a room
// of `bytes` (its length in `lengths`), the rooms one after the other, each
// a power of two of at least 16 bytes that holds the value. `shape` tells,
// value by value, its type, sign and room, so that a statement bound before
// to the same places with values of the same shape is not bound again: its
// values are written where the client library reads them.
struct BindBuffers {
    size_t count = 0;  // the values placed; the vectors below never shrink
    std::vector<MYSQL_BIND> binds;
    std::vector<BoundScalar> scalars;
    std::vector<unsigned long> lengths;
    std::vector<quint64> shape;
    std::vector<QString> texts;
    std::vector<char> bytes;
};
thread_local std::unique_ptr<BindBuffers> t_bindBuffers;

// The thread's buffers for one run, given back when it ends.
struct LentBindBuffers {
    std::unique_ptr<BindBuffers> buffers{t_bindBuffers ? std::move(t_bindBuffers) : std::make_unique<BindBuffers>()};
    LentBindBuffers() = default;
    LentBindBuffers(const LentBindBuffers&) = delete;
    LentBindBuffers& operator=(const LentBindBuffers&) = delete;
    ~LentBindBuffers() { t_bindBuffers = std::move(buffers); }
};

// A value's shape: its type, its sign, and for a text or bytes the room it
// is written in.
constexpr quint64 shapeOf(enum_field_types type, bool isUnsigned, size_t room) {
    return quint64(room) << 16 | quint64(isUnsigned ? 1 : 0) << 8 | quint64(type);
}
constexpr enum_field_types typeOf(quint64 shape) { return enum_field_types(shape & 0xFF); }
constexpr size_t roomOf(quint64 shape) { return size_t(shape >> 16); }
size_t roomFor(size_t bytes) { return std::bit_ceil(std::max<size_t>(bytes, 16)); }

// Puts `params` in their places in `b` as Qt's driver binds them (a null
// value, an invalid date or time as NULL; whole numbers, flags, doubles,
// dates, times and date-times in binary; bytes as a BLOB; anything else as
// its text), and tells their shape. A text is written straight to UTF-8.
void placeValues(const QVariantList& params, BindBuffers& b) {
    const size_t count = size_t(params.size());
    b.count = count;
    // Grown only: filling them anew for each statement would write them all.
    if (b.scalars.size() < count) b.scalars.resize(count);
    if (b.lengths.size() < count) b.lengths.resize(count);
    if (b.shape.size() < count) b.shape.resize(count);
    b.texts.clear();
    size_t room = 0;
    // A value of another kind whose text is made here is marked by this type
    // until the texts are all made (`texts` may move them while it grows).
    constexpr enum_field_types kMadeText = MYSQL_TYPE_VAR_STRING;
    for (size_t i = 0; i < count; ++i) {
        const QVariant& v = params[qsizetype(i)];
        BoundScalar& x = b.scalars[i];
        quint64& shape = b.shape[i];
        const int type = v.metaType().id();
        if (type == QMetaType::QString) {
            x.text = static_cast<const QString*>(v.constData());
            const size_t r = roomFor(size_t(x.text->size()) * 3);
            shape = shapeOf(MYSQL_TYPE_STRING, false, r);
            room += r;
            continue;
        }
        if (type == QMetaType::QByteArray) {
            const size_t r = roomFor(size_t(static_cast<const QByteArray*>(v.constData())->size()));
            shape = shapeOf(MYSQL_TYPE_BLOB, false, r);
            room += r;
            continue;
        }
        if (!v.isValid() || v.isNull() ||
            (type == QMetaType::QDate && !static_cast<const QDate*>(v.constData())->isValid()) ||
            (type == QMetaType::QTime && !static_cast<const QTime*>(v.constData())->isValid()) ||
            (type == QMetaType::QDateTime && !static_cast<const QDateTime*>(v.constData())->isValid())) {
            shape = shapeOf(MYSQL_TYPE_NULL, false, 0);
            continue;
        }
        switch (type) {
        case QMetaType::Int:
        case QMetaType::UInt:
            shape = shapeOf(MYSQL_TYPE_LONG, type == QMetaType::UInt, 0);
            x.word = *static_cast<const int*>(v.constData());
            break;
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
            shape = shapeOf(MYSQL_TYPE_LONGLONG, type == QMetaType::ULongLong, 0);
            x.whole = *static_cast<const long long*>(v.constData());
            break;
        case QMetaType::Bool:
            shape = shapeOf(MYSQL_TYPE_TINY, false, 0);
            x.flag = *static_cast<const bool*>(v.constData()) ? 1 : 0;
            break;
        case QMetaType::Double:
            shape = shapeOf(MYSQL_TYPE_DOUBLE, false, 0);
            x.real = *static_cast<const double*>(v.constData());
            break;
        case QMetaType::QDate:
        case QMetaType::QTime:
        case QMetaType::QDateTime: {
            x.time = MYSQL_TIME{};
            const QDate d = type == QMetaType::QTime ? QDate() : v.toDate();
            const QTime t = type == QMetaType::QDate ? QTime() : v.toTime();
            if (d.isValid()) {
                int year = 0, month = 0, day = 0;
                d.getDate(&year, &month, &day);
                x.time.year = unsigned(year);
                x.time.month = unsigned(month);
                x.time.day = unsigned(day);
            }
            if (t.isValid()) {
                x.time.hour = unsigned(t.hour());
                x.time.minute = unsigned(t.minute());
                x.time.second = unsigned(t.second());
                x.time.second_part = unsigned(t.msec()) * 1000;
            }
            shape = shapeOf(type == QMetaType::QDate   ? MYSQL_TYPE_DATE
                            : type == QMetaType::QTime ? MYSQL_TYPE_TIME
                                                       : MYSQL_TYPE_DATETIME,
                            false, 0);
            x.time.time_type = type == QMetaType::QDate   ? MYSQL_TIMESTAMP_DATE
                               : type == QMetaType::QTime ? MYSQL_TIMESTAMP_TIME
                                                          : MYSQL_TIMESTAMP_DATETIME;
            break;
        }
        default: {
            // Its text made here, found again by its place in `texts`.
            x.whole = static_cast<long long>(b.texts.size());
            b.texts.push_back(v.toString());
            const size_t r = roomFor(size_t(b.texts.back().size()) * 3);
            shape = shapeOf(kMadeText, false, r);
            room += r;
            break;
        }
        }
    }
    if (b.bytes.size() < room) b.bytes.resize(room);
    char* at = b.bytes.data();
    for (size_t i = 0; i < count; ++i) {
        quint64& shape = b.shape[i];
        const enum_field_types type = typeOf(shape);
        if (type == MYSQL_TYPE_STRING || type == kMadeText) {
            const QString& text = type == kMadeText ? b.texts[size_t(b.scalars[i].whole)] : *b.scalars[i].text;
            b.lengths[i] = static_cast<unsigned long>(writeUtf8(text, at) - at);
            if (type == kMadeText) shape = shapeOf(MYSQL_TYPE_STRING, false, roomOf(shape));
            at += roomOf(shape);
        } else if (type == MYSQL_TYPE_BLOB) {
            const QByteArray& data = *static_cast<const QByteArray*>(params[qsizetype(i)].constData());
            if (!data.isEmpty()) std::memcpy(at, data.constData(), size_t(data.size()));
            b.lengths[i] = static_cast<unsigned long>(data.size());
            at += roomOf(shape);
        }
    }
}

// The binds of the values placed in `b`: each pointing at its place.
void makeBinds(BindBuffers& b) {
    const size_t count = b.count;
    b.binds.assign(count, MYSQL_BIND{});
    char* at = b.bytes.data();
    for (size_t i = 0; i < count; ++i) {
        MYSQL_BIND& bind = b.binds[i];
        const quint64 shape = b.shape[i];
        bind.buffer_type = typeOf(shape);
        bind.is_unsigned = (shape >> 8 & 1) != 0;
        switch (bind.buffer_type) {
        case MYSQL_TYPE_NULL:
            break;
        case MYSQL_TYPE_STRING:
        case MYSQL_TYPE_BLOB:
            bind.buffer = at;
            bind.buffer_length = static_cast<unsigned long>(roomOf(shape));
            bind.length = &b.lengths[i];
            at += roomOf(shape);
            break;
        case MYSQL_TYPE_DATE:
        case MYSQL_TYPE_TIME:
        case MYSQL_TYPE_DATETIME:
            bind.buffer = &b.scalars[i].time;
            bind.buffer_length = sizeof(MYSQL_TIME);
            break;
        default:
            bind.buffer = &b.scalars[i];
            break;
        }
    }
}

// True for a statement that only reads (SELECT, or WITH ... SELECT), also
// under a SET STATEMENT ... FOR that gives it its own server settings.
bool isQuery(const QString& sql) {
    qsizetype i = 0;
    while (i < sql.size() && sql[i].isSpace()) ++i;
    if (QStringView(sql).mid(i, 13).compare(QLatin1String("SET STATEMENT"), Qt::CaseInsensitive) == 0) {
        const qsizetype f = sql.indexOf(QLatin1String(" FOR "), i, Qt::CaseInsensitive);
        if (f < 0) return false;
        i = f + 5;
    }
    while (i < sql.size() && (sql[i].isSpace() || sql[i] == QLatin1Char('('))) ++i;
    const QStringView word = QStringView(sql).mid(i, 7);
    return word.startsWith(QLatin1String("SELECT"), Qt::CaseInsensitive) ||
           word.startsWith(QLatin1String("WITH"), Qt::CaseInsensitive);
}

// True for a statement after which a kept statement may read other columns
// or another table under its names.
bool changesWhatStatementsRead(const QString& sql) {
    qsizetype i = 0;
    while (i < sql.size() && sql[i].isSpace()) ++i;
    const QStringView word = QStringView(sql).mid(i, 9);
    for (const char* w : {"ALTER", "CREATE", "DROP", "RENAME", "TRUNCATE", "USE", "FLUSH"})
        if (word.startsWith(QLatin1String(w), Qt::CaseInsensitive)) return true;
    return false;
}

}  // namespace

Connection::RowSink Connection::intoTable(DataTable& table) {
    return RowSink{[&table](const QStringList& columns, int rows) {
                       table = DataTable(columns);
                       table.reserveRows(rows);
                   },
                   [&table](QVector<QVariant>&& row) { table.appendRow(std::move(row)); }};
}

namespace {

// How a column's values are taken from the client library: whole numbers
// into a 64-bit number, dates, date-times and times (of whole seconds) into
// their parts, anything else as its text. What the parts cannot hold as the
// text's reading would (a zero date, a time past the day or below zero) is
// taken as its text after all.
enum class CellKind : unsigned char { Text, Whole, Date, DateTime, Time };

CellKind cellKind(const MYSQL_FIELD& f) {
    switch (f.type) {
    case MYSQL_TYPE_TINY:
    case MYSQL_TYPE_SHORT:
    case MYSQL_TYPE_LONG:
    case MYSQL_TYPE_INT24:
    case MYSQL_TYPE_LONGLONG:
    case MYSQL_TYPE_YEAR: return CellKind::Whole;
    case MYSQL_TYPE_DATE: return CellKind::Date;
    case MYSQL_TYPE_DATETIME:
    case MYSQL_TYPE_TIMESTAMP: return f.decimals == 0 ? CellKind::DateTime : CellKind::Text;
    case MYSQL_TYPE_TIME: return f.decimals == 0 ? CellKind::Time : CellKind::Text;
    default: return CellKind::Text;
    }
}

// Where a cell taken in binary lands.
union CellValue {
    long long whole;
    MYSQL_TIME time;
};

// The time of day of `t`, when its text reads as one.
bool timeOfDay(const MYSQL_TIME& t, QTime& out) {
    if (t.neg || t.day != 0 || t.hour > 23 || t.minute > 59 || t.second > 59 || t.second_part != 0) return false;
    out = QTime(int(t.hour), int(t.minute), int(t.second));
    return true;
}

// The cell of a column taken in binary as statementValue reads its text;
// false where only the text reads it so.
bool binaryValue(CellKind kind, const MYSQL_FIELD& f, const CellValue& v, QVariant& out) {
    switch (kind) {
    case CellKind::Whole:
        out = f.flags & UNSIGNED_FLAG ? QVariant(qulonglong(v.whole)) : QVariant(qlonglong(v.whole));
        return true;
    case CellKind::Date: out = QDate(int(v.time.year), int(v.time.month), int(v.time.day)); return true;
    case CellKind::DateTime: {
        const QDate date(int(v.time.year), int(v.time.month), int(v.time.day));
        QTime time;
        if (!date.isValid() || !timeOfDay(v.time, time)) return false;
        out = QDateTime(date, time);
        return true;
    }
    case CellKind::Time: {
        QTime time;
        if (!timeOfDay(v.time, time)) return false;
        out = time;
        return true;
    }
    case CellKind::Text: break;
    }
    return false;
}

}  // namespace

void Connection::readStatementRows(void* statement, const QString& sql, const RowSink& sink) {
    auto* stmt = static_cast<MYSQL_STMT*>(statement);
    const auto failed = [&] {
        raise(DbError{int(mysql_stmt_errno(stmt)), QString::fromUtf8(mysql_stmt_error(stmt)), sql});
    };
    MYSQL_RES* meta = mysql_stmt_result_metadata(stmt);
    if (!meta) failed();
    const unsigned int n = mysql_num_fields(meta);
    const MYSQL_FIELD* fields = mysql_fetch_fields(meta);
    QStringList cols;
    cols.reserve(int(n));
    for (unsigned int i = 0; i < n; ++i) cols << QString::fromUtf8(fields[i].name, qsizetype(fields[i].name_length));
    // Whole numbers and dates are taken in binary, straight from the row the
    // server sent; every other column as text, into its room of one buffer,
    // as long as its longest value.
    std::vector<MYSQL_BIND> binds(n, MYSQL_BIND{});
    std::vector<unsigned long> lengths(n, 0);
    std::vector<my_bool> nulls(n, 0);
    std::vector<CellKind> kinds(n);
    std::vector<CellValue> values(n);
    size_t room = 0;
    for (unsigned int i = 0; i < n; ++i) {
        kinds[i] = cellKind(fields[i]);
        if (kinds[i] == CellKind::Text) room += std::max<unsigned long>(fields[i].max_length, 64) + 1;
    }
    const auto buffer = std::make_unique_for_overwrite<char[]>(std::max<size_t>(room, 1));
    char* at = buffer.get();
    for (unsigned int i = 0; i < n; ++i) {
        MYSQL_BIND& b = binds[i];
        b.length = &lengths[i];
        b.is_null = &nulls[i];
        switch (kinds[i]) {
        case CellKind::Whole:
            b.buffer_type = MYSQL_TYPE_LONGLONG;
            b.is_unsigned = (fields[i].flags & UNSIGNED_FLAG) != 0;
            b.buffer = &values[i].whole;
            b.buffer_length = sizeof(long long);
            break;
        case CellKind::Date:
        case CellKind::DateTime:
        case CellKind::Time:
            b.buffer_type = kinds[i] == CellKind::Date       ? MYSQL_TYPE_DATE
                            : kinds[i] == CellKind::DateTime ? MYSQL_TYPE_DATETIME
                                                             : MYSQL_TYPE_TIME;
            b.buffer = &values[i].time;
            b.buffer_length = sizeof(MYSQL_TIME);
            break;
        case CellKind::Text: {
            const unsigned long size = std::max<unsigned long>(fields[i].max_length, 64) + 1;
            b.buffer_type = MYSQL_TYPE_STRING;
            b.buffer = at;
            b.buffer_length = size;
            at += size;
            break;
        }
        }
    }
    if (n > 0 && mysql_stmt_bind_result(stmt, binds.data()) != 0) {
        mysql_free_result(meta);
        failed();
    }
    struct FreeMeta {
        MYSQL_RES* meta;
        ~FreeMeta() { mysql_free_result(meta); }
    } freeMeta{meta};
    // A cell's value read from its text, asked for again as text when it
    // was taken otherwise or is longer than its buffer.
    QByteArray whole;
    const auto fromText = [&](unsigned int i) {
        if (kinds[i] == CellKind::Text && lengths[i] < binds[i].buffer_length)
            return statementValue(fields[i], static_cast<const char*>(binds[i].buffer), lengths[i]);
        char small[64];
        MYSQL_BIND b{};
        unsigned long size = 0;
        b.buffer_type = MYSQL_TYPE_STRING;
        b.length = &size;
        b.buffer = small;
        b.buffer_length = sizeof small;
        if (kinds[i] == CellKind::Text) {
            whole.resize(qsizetype(lengths[i]));
            b.buffer = whole.data();
            b.buffer_length = lengths[i];
        }
        mysql_stmt_fetch_column(stmt, &b, i, 0);
        return statementValue(fields[i], static_cast<const char*>(b.buffer),
                              std::min(size, b.buffer_length));
    };
    if (sink.start) sink.start(cols, int(mysql_stmt_num_rows(stmt)));
    int rc = 0;
    while ((rc = mysql_stmt_fetch(stmt)) == 0 || rc == MYSQL_DATA_TRUNCATED) {
        if (!sink.row) continue;
        QVector<QVariant> row(static_cast<int>(n));
        for (unsigned int i = 0; i < n; ++i) {
            if (nulls[i]) continue;
            QVariant& cell = row[int(i)];
            if (kinds[i] == CellKind::Text || !binaryValue(kinds[i], fields[i], values[i], cell)) cell = fromText(i);
        }
        sink.row(std::move(row));
    }
    if (rc == 1) failed();
}

bool Connection::takeStatementResults(const QSqlQuery& q, const QString& sql, DataTable* rows) {
    const QSqlResult* result = q.result();
    const QVariant handle = result ? result->handle() : QVariant();
    if (!handle.isValid() ||
        (qstrcmp(handle.typeName(), "MYSQL_STMT*") != 0 && qstrcmp(handle.typeName(), "st_mysql_stmt*") != 0))
        return false;
    auto* stmt = *static_cast<MYSQL_STMT* const*>(handle.constData());
    if (!stmt || mysql_stmt_field_count(stmt) == 0) return false;
    if (rows) {
        const RowSink sink = intoTable(*rows);
        readStatementResults(stmt, sql, &sink);
    } else {
        readStatementResults(stmt, sql, nullptr);
    }
    return true;
}

void Connection::readStatementResults(void* statement, const QString& sql, const RowSink* rows) {
    auto* stmt = static_cast<MYSQL_STMT*>(statement);
    const auto failed = [&] {
        raise(DbError{int(mysql_stmt_errno(stmt)), QString::fromUtf8(mysql_stmt_error(stmt)), sql});
    };
    bool first = true;
    DataTable held;
    bool holding = false;
    for (;;) {
        if (mysql_stmt_field_count(stmt) > 0) {
            const my_bool updateMaxLength = 1;
            mysql_stmt_attr_set(stmt, STMT_ATTR_UPDATE_MAX_LENGTH, &updateMaxLength);
            if (mysql_stmt_store_result(stmt) != 0) failed();
            if (first && rows) {
                if (mysql_stmt_more_results(stmt)) {
                    // More follows (a procedure's results, which may fail):
                    // the rows are handed on only once all is read.
                    holding = true;
                    readStatementRows(stmt, sql, intoTable(held));
                } else {
                    try {
                        readStatementRows(stmt, sql, *rows);
                    } catch (...) {
                        mysql_stmt_free_result(stmt);
                        throw;
                    }
                }
            }
            mysql_stmt_free_result(stmt);
            first = false;
        }
        const int next = mysql_stmt_next_result(stmt);
        if (next > 0) failed();
        if (next < 0) break;
    }
    if (holding) {
        if (rows->start) rows->start(held.columns(), held.rowCount());
        if (rows->row)
            for (int r = 0; r < held.rowCount(); ++r) rows->row(QVector<QVariant>(held.row(r)));
    }
}

void* Connection::statementFor(const QString& sql, bool& kept, bool& fresh) {
    auto* mysql = static_cast<MYSQL*>(client_);
    // At most one statement of a text is kept; while it hands out rows, a
    // second one runs the text and is closed after it. Texts of another
    // length are passed over unread; the text kept from the same characters
    // (a statement text its maker keeps, run again) is found without reading
    // it; otherwise it is compared with each of its own length only, which
    // stops at the first character that differs and reads a text the same
    // all through several times faster than hashing it would.
    bool busyTwin = false;
    for (Prepared& p : prepared_) {
        if (p.sql.size() != sql.size()) continue;
        if (p.sql.constData() != sql.constData() && p.sql != sql) continue;
        if (p.busy) {
            busyTwin = true;
            break;
        }
        p.used = ++runs_;
        kept = true;
        fresh = false;
        return p.stmt;
    }
    MYSQL_STMT* stmt = mysql_stmt_init(mysql);
    if (!stmt) raiseClientError(mysql, sql);
    const QByteArray text = sql.toUtf8();
    int prepared = mysql_stmt_prepare(stmt, text.constData(), static_cast<unsigned long>(text.size()));
    if (prepared != 0 && mysql_stmt_errno(stmt) == 1461 && !prepared_.empty()) {
        // The server holds as many prepared statements as it allows: those
        // kept here make room.
        closeStatements();
        prepared = mysql_stmt_prepare(stmt, text.constData(), static_cast<unsigned long>(text.size()));
    }
    if (prepared != 0) {
        DbError err{int(mysql_stmt_errno(stmt)), QString::fromUtf8(mysql_stmt_error(stmt)), sql};
        mysql_stmt_close(stmt);
        raise(std::move(err));
    }
    fresh = true;
    kept = !busyTwin;
    if (!kept) return stmt;
    if (prepared_.size() >= kKeptStatements) {
        // The least recently run one that is not handing out rows makes room.
        auto oldest = prepared_.end();
        for (auto it = prepared_.begin(); it != prepared_.end(); ++it)
            if (!it->busy && (oldest == prepared_.end() || it->used < oldest->used)) oldest = it;
        if (oldest != prepared_.end()) {
            mysql_stmt_close(static_cast<MYSQL_STMT*>(oldest->stmt));
            prepared_.erase(oldest);
        }
    }
    prepared_.push_back(Prepared{sql, stmt, ++runs_, false, {}});
    return stmt;
}

void Connection::dropStatement(void* stmt, bool kept) {
    if (kept) {
        const auto it = std::find_if(prepared_.begin(), prepared_.end(), [&](const Prepared& p) { return p.stmt == stmt; });
        if (it != prepared_.end()) prepared_.erase(it);
    }
    mysql_stmt_close(static_cast<MYSQL_STMT*>(stmt));
}

void Connection::raiseStatementError(void* statement, bool kept, const QString& sql, const QString& text) {
    auto* stmt = static_cast<MYSQL_STMT*>(statement);
    DbError err{int(mysql_stmt_errno(stmt)), text.isEmpty() ? QString::fromUtf8(mysql_stmt_error(stmt)) : text, sql};
    dropStatement(stmt, kept);
    raise(std::move(err));
}

void Connection::closeStatements() {
    for (const Prepared& p : prepared_)
        if (!p.busy) mysql_stmt_close(static_cast<MYSQL_STMT*>(p.stmt));
    std::erase_if(prepared_, [](const Prepared& p) { return !p.busy; });
}

namespace {

// One row of values placed in `b` bound to `stmt` (the array size array
// binding set put back to one row) as Qt's driver binds them: only when they
// are as many as the placeholders, else the client library refuses the run.
// A kept statement (`bound`: what this connection last bound to it, empty
// when nothing is known) bound before to the same places, with values of
// the same shape, is not bound again: the client library reads the values
// placed there now. False when the client library refuses the binding.
bool bindOneRow(MYSQL_STMT* stmt, BindBuffers& b, std::vector<quint64>* bound) {
    const unsigned long placeholders = mysql_stmt_param_count(stmt);
    const size_t count = b.count;
    const quint64 places[3] = {quint64(quintptr(b.scalars.data())), quint64(quintptr(b.lengths.data())),
                               quint64(quintptr(b.bytes.data()))};
    if (bound && count > 0 && placeholders == count && bound->size() == count + 3 &&
        std::equal(places, places + 3, bound->begin()) && std::equal(b.shape.begin(), b.shape.begin() + qsizetype(count), bound->begin() + 3))
        return true;
    if (bound) bound->clear();
    const unsigned int single = 0;
    mysql_stmt_attr_set(stmt, STMT_ATTR_ARRAY_SIZE, &single);
    if (placeholders == 0 || placeholders != count) return true;
    makeBinds(b);
    if (mysql_stmt_bind_param(stmt, b.binds.data()) != 0) return false;
    if (bound) {
        bound->assign(places, places + 3);
        bound->insert(bound->end(), b.shape.begin(), b.shape.begin() + qsizetype(count));
    }
    return true;
}

} // namespace

qint64 Connection::runBound(const QString& sql, const QVariantList& params, const RowSink* rows) {
    takeAnswer();
    failIfLost(sql);
    const LentBindBuffers lent;
    placeValues(params, *lent.buffers);
    for (int attempt = 0;; ++attempt) {
        bool kept = false, fresh = false;
        auto* stmt = static_cast<MYSQL_STMT*>(statementFor(sql, kept, fresh));
        const auto failed = [&] { raiseStatementError(stmt, kept, sql); };
        if (!bindOneRow(stmt, *lent.buffers, boundOf(stmt, kept))) failed();
        if (mysql_stmt_execute(stmt) != 0) {
            const unsigned int number = mysql_stmt_errno(stmt);
            // A kept statement the server no longer knows, or one it could not
            // prepare again for a changed table: nothing of it ran; once more,
            // prepared anew.
            if (!fresh && attempt == 0 && (number == 1243 || number == 1615)) {
                dropStatement(stmt, kept);
                continue;
            }
            // A kept query whose table another desk altered answers with other
            // columns than it was prepared for: the client library refuses
            // the answer (closing the statement reads it through). A query is
            // run once more, prepared anew; anything else that answers with
            // rows is not run twice, and fails.
            if (!fresh && attempt == 0 && number == CR_NEW_STMT_METADATA && isQuery(sql)) {
                dropStatement(stmt, kept);
                continue;
            }
            failed();
        }
        return finishRun(stmt, kept, sql, rows);
    }
}

void Connection::markBusy(void* stmt, bool busy) {
    for (Prepared& p : prepared_)
        if (p.stmt == stmt) p.busy = busy;
}

std::vector<quint64>* Connection::boundOf(void* stmt, bool kept) {
    if (kept)
        for (Prepared& p : prepared_)
            if (p.stmt == stmt) return &p.bound;
    return nullptr;
}

qint64 Connection::finishRun(void* statement, bool kept, const QString& sql, const RowSink* rows) {
    auto* stmt = static_cast<MYSQL_STMT*>(statement);
    const qint64 touched = qint64(mysql_stmt_affected_rows(stmt));
    const quint64 id = mysql_stmt_insert_id(stmt);
    lastInsertId_ = id ? QVariant(id) : QVariant();
    // Kept, it is not run again until its rows are handed out (a reader
    // of them may run the same statement text: that gets one of its own).
    markBusy(stmt, true);
    try {
        readStatementResults(stmt, sql, rows);
    } catch (...) {
        markBusy(stmt, false);
        dropStatement(stmt, kept);
        throw;
    }
    markBusy(stmt, false);
    if (!kept) mysql_stmt_close(stmt);
    readWarningCount();
    rowsTouched_ = touched;
    return touched;
}

struct Connection::Sent {
    QString sql;
    QVariantList params;  // for a run again, prepared anew
    void* stmt = nullptr; // none: a text sent (BEGIN)
    bool kept = false, fresh = false;
    int waiting = 0; // what the client library waits for (MYSQL_WAIT_...), 0 once answered
    int result = 0;  // mysql_stmt_execute's result, once answered
    // Its request made with another's (RequestOnly), its answer read at the
    // take by the client library's own reads.
    bool unread = false;
    bool begin = false;  // the BEGIN of a transaction
    bool behind = false; // sent behind another (SendsBehind)
    std::function<void()> onAnswer;
    struct Bulk {
        RawBatch values;
        std::vector<bool> binary;
    };
    std::unique_ptr<Bulk> bulk;  // the rows of a statement of many rows (sendBulk)
    std::shared_ptr<SentQuery::Answer> query;  // where a query's rows go (sendQuery)
};

struct SentQuery::Answer {
    Connection* conn = nullptr;
    bool answered = false;
    // Not sent yet: a query to go with the commit (sendQueryAfterCommit).
    bool queued = false;
    QString sql;
    QVariantList params;
    Recordset rows;
    std::optional<DbError> failure;
};

SentQuery& SentQuery::operator=(SentQuery&& other) noexcept {
    if (this != &other) {
        giveUp();
        answer_ = std::move(other.answer_);
    }
    return *this;
}

SentQuery::~SentQuery() { giveUp(); }

void SentQuery::giveUp() noexcept {
    // A query still to go with the commit goes no more; one sent is the
    // answer the connection waits for: read and dropped.
    if (answer_ && answer_->queued) {
        if (answer_->conn->afterCommit_ == answer_) answer_->conn->afterCommit_.reset();
    } else if (answer_ && !answer_->answered) {
        answer_->conn->dropAnswer();
    }
    answer_.reset();
}

Recordset SentQuery::take() {
    if (!answer_)
        throw DbException(DbError{0, QStringLiteral("No query was sent, or its rows were taken."), QString()});
    const std::shared_ptr<Answer> answer = std::move(answer_);
    if (answer->queued) {
        // No commit took it along (a rollback came instead): it runs now.
        Connection& conn = *answer->conn;
        if (conn.afterCommit_ == answer) conn.afterCommit_.reset();
        answer->queued = false;
        return conn.sendQuery(answer->sql, answer->params).take();
    }
    if (!answer->answered) answer->conn->takeAnswer();
    if (answer->failure) throw DbException(*answer->failure);
    return std::move(answer->rows);
}

bool Connection::canSend() {
    // The client library's non-blocking calls, set up once on the open
    // handle: a call sends its request and comes back when it would wait.
    if (!nonBlocking_ && client_ &&
        mysql_options(static_cast<MYSQL*>(client_), MYSQL_OPT_NONBLOCK, nullptr) == 0)
        nonBlocking_ = true;
    return nonBlocking_;
}

void Connection::send(const QString& sql, const QVariantList& params, std::function<void()> onAnswer) {
    auto* mysql = static_cast<MYSQL*>(client_);
    const auto now = [&] {
        execute(sql, params);
        if (onAnswer) onAnswer();
    };
    // Outside a transaction nothing later is sure to take the answer (a
    // failure would go unseen): the statement runs as execute runs it.
    if (!mysql || params.isEmpty() || !inTransaction_) return now();
    // The values are made ready for the client library while the server
    // still runs the statement sent before (nothing reaches the server here):
    // the answer taken, only the request is left to make and send.
    const LentBindBuffers lent;
    placeValues(params, *lent.buffers);
    const bool behind = sendsBehind_ && !sent_ && !ahead_ && keptFree(sql);
    if (!behind) takeAnswer();
    failIfLost(sql);
    if (!canSend()) return now();
    auto sent = std::make_unique<Sent>();
    sent->sql = sql;
    sent->params = params;
    sent->onAnswer = std::move(onAnswer);
    {
        auto* stmt = static_cast<MYSQL_STMT*>(statementFor(sql, sent->kept, sent->fresh));
        sent->stmt = stmt;
        if (!bindOneRow(stmt, *lent.buffers, boundOf(stmt, sent->kept))) raiseStatementError(stmt, sent->kept, sql);
        if (sendsBehind_) {
            // Behind the answers not taken yet (all taken above when it is not
            // kept prepared: preparing it reads an answer of its own).
            sendBehind(std::move(sent));
            return;
        }
        // The request is made from the bound values and sent before the call
        // comes back: the buffers are free again.
        sent->waiting = mysql_stmt_execute_start(&sent->result, stmt);
    }
    markBusy(sent->stmt, true);
    // Kept even when the answer came back with the request: it is taken at
    // the next call, so that a failure always surfaces there, never at the send.
    sent_ = std::move(sent);
}

SentQuery Connection::sendQuery(const QString& sql, const QVariantList& params) {
    SentQuery handle;
    handle.answer_ = std::make_shared<SentQuery::Answer>();
    SentQuery::Answer& answer = *handle.answer_;
    answer.conn = this;
    // A BEGIN sent and not answered yet takes the query along: the server
    // has both requests at once. Otherwise the statement sent before is
    // answered first, its failure raised here as at any call; the query's
    // own failure waits for take().
    // (Only a statement kept prepared: preparing one is a question of its own.)
    const bool withBegin = sent_ && sent_->begin && sent_->unread && client_ && !params.isEmpty() && keptFree(sql);
    if (!withBegin) takeAnswer();
    if (!client_ || params.isEmpty() || !canSend()) {
        try {
            answer.rows = openRecordset(sql, params);
        } catch (const DbException& e) {
            answer.failure = e.error();
        }
        answer.answered = true;
        return handle;
    }
    try {
        failIfLost(sql);
        const LentBindBuffers lent;
        placeValues(params, *lent.buffers);
        auto sent = std::make_unique<Sent>();
        sent->sql = sql;
        sent->params = params;
        sent->query = handle.answer_;
        auto* stmt = static_cast<MYSQL_STMT*>(statementFor(sql, sent->kept, sent->fresh));
        sent->stmt = stmt;
        if (!bindOneRow(stmt, *lent.buffers, boundOf(stmt, sent->kept))) raiseStatementError(stmt, sent->kept, sql);
        if (withBegin) {
            const RequestOnly only(client_);
            sent->result = mysql_stmt_execute(stmt);
            sent->unread = sent->result == 0;
            ahead_ = std::move(sent_);
        } else {
            sent->waiting = mysql_stmt_execute_start(&sent->result, stmt);
        }
        markBusy(stmt, true);
        sent_ = std::move(sent);
    } catch (const DbException& e) {
        answer.failure = e.error();
        answer.answered = true;
    }
    return handle;
}

void Connection::takeAnswer() {
    if (behind_.empty()) return takeFirstAnswer();
    try {
        takeFirstAnswer();
    } catch (...) {
        takeBehind();
        throw;
    }
    takeBehind();
}

Connection::SendsBehind::SendsBehind(Connection& conn) : conn_(conn), was_(conn.sendsBehind_) {
    if (was_ || !conn.inTransaction_ || !conn.client_ || !conn.canSend()) return;
    conn.takeAnswer();
    conn.failIfLost(QString());
    // Off until the transaction ends: a statement behind a failed one then
    // runs in a transaction of its own, which the rollback ends.
    if (!conn.autocommitOff_) {
        conn.sendTextBehind("SET autocommit=0");
        conn.autocommitOff_ = true;
    }
    conn.sendsBehind_ = true;
}

Connection::SendsBehind::~SendsBehind() { conn_.sendsBehind_ = was_; }

bool Connection::keptFree(const QString& sql) const {
    return std::any_of(prepared_.cbegin(), prepared_.cend(),
                       [&](const Prepared& p) { return !p.busy && p.sql == sql; });
}

void Connection::sendBehind(std::unique_ptr<Sent> sent) {
    auto* stmt = static_cast<MYSQL_STMT*>(sent->stmt);
    {
        const RequestOnly only(client_);
        sent->result = stmt ? mysql_stmt_execute(stmt) : 0;
    }
    // A request the library could not make is answered already: its
    // failure is raised at the take, in its place.
    sent->unread = sent->result == 0;
    sent->behind = true;
    if (stmt) markBusy(stmt, true);
    behind_.push_back(std::move(sent));
}

void Connection::sendTextBehind(const char* text) {
    if (sent_ && !sent_->unread) takeAnswer();
    auto sent = std::make_unique<Sent>();
    sent->sql = QString::fromLatin1(text);
    {
        const RequestOnly only(client_);
        sent->result = mysql_real_query(static_cast<MYSQL*>(client_), text, static_cast<unsigned long>(std::strlen(text)));
    }
    sent->unread = sent->result == 0;
    sent->behind = true;
    behind_.push_back(std::move(sent));
}

void Connection::takeBehind() {
    // Every answer is read, in order, whatever came before: the first
    // failure is the one raised, the callbacks of those behind it not run.
    std::vector<std::unique_ptr<Sent>> queue = std::move(behind_);
    behind_.clear();
    std::exception_ptr failed;
    for (std::unique_ptr<Sent>& sent : queue) {
        if (failed) sent->onAnswer = nullptr;
        sent_ = std::move(sent);
        try {
            takeFirstAnswer();
        } catch (...) {
            if (!failed) failed = std::current_exception();
        }
    }
    if (!failed) return;
    if (inTransaction_ && client_) {
        // What ran behind the failed statement (after a deadlock: in a
        // transaction of its own) goes back with the rest, now; nothing more
        // runs in this transaction, and it is never committed.
        static const char kRollback[] = "ROLLBACK";
        auto* mysql = static_cast<MYSQL*>(client_);
        if (mysql_real_query(mysql, kRollback, sizeof kRollback - 1) == 0) {
            if (MYSQL_RES* res = mysql_store_result(mysql)) mysql_free_result(res);
        }
        transactionLost_ = true;
    }
    std::rethrow_exception(failed);
}

void Connection::restoreAutocommit() {
    if (!autocommitOff_) return;
    autocommitOff_ = false;
    if (client_) sendTextBehind("SET autocommit=1");
}

void Connection::takeFirstAnswer() {
    if (ahead_) {
        // The BEGIN that went with the statement sent: answered first.
        const std::unique_ptr<Sent> begin = std::move(ahead_);
        auto* mysql = static_cast<MYSQL*>(client_);
        waitForAnswer(*begin);
        if (begin->result != 0) {
            // The statement behind it (a query) ran outside any
            // transaction: its answer is read and dropped, its handle
            // given the BEGIN's failure.
            DbError err{int(mysql_errno(mysql)), QString::fromUtf8(mysql_error(mysql)), begin->sql};
            const std::shared_ptr<SentQuery::Answer> behind = sent_ ? sent_->query : nullptr;
            dropAnswer();
            if (behind) behind->failure = err;
            raise(std::move(err));
        }
        if (MYSQL_RES* res = mysql_store_result(mysql)) mysql_free_result(res);
    }
    if (!sent_) return;
    // Taken off first: what runs below (a run again, the caller's check of
    // the answer) runs as any statement does.
    const std::unique_ptr<Sent> sent = std::move(sent_);
    auto* mysql = static_cast<MYSQL*>(client_);
    auto* stmt = static_cast<MYSQL_STMT*>(sent->stmt);
    if (sent->query) {
        // A query's rows, or its failure (listed now), are kept for its handle.
        SentQuery::Answer& answer = *sent->query;
        answer.answered = true;
        try {
            DataTable rows;
            const RowSink sink = intoTable(rows);
            waitForAnswer(*sent);
            markBusy(stmt, false);
            if (sent->result != 0) {
                const unsigned int number = mysql_stmt_errno(stmt);
                DbError err{int(number), QString::fromUtf8(mysql_stmt_error(stmt)), sent->sql};
                dropStatement(stmt, sent->kept);
                // As runBound runs a kept query again: prepared anew.
                if (!sent->fresh && (number == 1243 || number == 1615 || number == CR_NEW_STMT_METADATA))
                    runBound(sent->sql, sent->params, &sink);
                else
                    raise(std::move(err));
            } else {
                finishRun(stmt, sent->kept, sent->sql, &sink);
            }
            answer.rows = Recordset(std::move(rows));
        } catch (const DbException& e) {
            answer.failure = e.error();
        }
        return;
    }
    waitForAnswer(*sent);
    if (!stmt) {
        if (sent->result != 0) raiseClientError(mysql, sent->sql);
        if (MYSQL_RES* res = mysql_store_result(mysql)) mysql_free_result(res);
        readOtherResults(mysql, sent->sql);
        return;
    }
    markBusy(stmt, false);
    if (sent->result != 0) {
        const unsigned int number = mysql_stmt_errno(stmt);
        DbError err{int(number), QString::fromUtf8(mysql_stmt_error(stmt)), sent->sql};
        dropStatement(stmt, sent->kept);
        // A kept statement the server no longer knows, or could not prepare
        // again for a changed table: nothing of it ran, and nothing ran after
        // it; it runs now, prepared anew.
        // (Not one sent behind others: they ran after it.)
        if (!sent->fresh && !sent->behind && (number == 1243 || number == 1615)) {
            if (sent->bulk) executeBulk(sent->sql, sent->bulk->values, sent->bulk->binary);
            else runBound(sent->sql, sent->params, nullptr);
            if (sent->onAnswer) sent->onAnswer();
            return;
        }
        raise(std::move(err));
    }
    finishRun(stmt, sent->kept, sent->sql, nullptr);
    if (sent->onAnswer) sent->onAnswer();
}

void Connection::waitForAnswer(Sent& sent) {
    auto* mysql = static_cast<MYSQL*>(client_);
    auto* stmt = static_cast<MYSQL_STMT*>(sent.stmt);
    if (sent.unread) {
        // Its request went with another's: its answer is read as the
        // client library's own calls read it once they have sent one.
        sent.unread = false;
        sent.result = stmt ? mysql->methods->db_read_execute_response(stmt) : int(mysql_read_query_result(mysql));
        sent.waiting = 0;
        return;
    }
    while (sent.waiting != 0) {
        pollfd p{mysql_get_socket(mysql), 0, 0};
        if (sent.waiting & MYSQL_WAIT_READ) p.events |= POLLIN;
        if (sent.waiting & MYSQL_WAIT_WRITE) p.events |= POLLOUT;
        if (sent.waiting & MYSQL_WAIT_EXCEPT) p.events |= POLLPRI;
        const int timeout = sent.waiting & MYSQL_WAIT_TIMEOUT ? int(mysql_get_timeout_value_ms(mysql)) : -1;
        const int ready = poll(&p, 1, timeout);
        if (ready < 0 && errno == EINTR) continue;
        int events = 0;
        if (ready == 0) events = MYSQL_WAIT_TIMEOUT;
        if (p.revents & (POLLIN | POLLERR | POLLHUP)) events |= MYSQL_WAIT_READ;
        if (p.revents & POLLOUT) events |= MYSQL_WAIT_WRITE;
        if (p.revents & POLLPRI) events |= MYSQL_WAIT_EXCEPT;
        sent.waiting = stmt ? mysql_stmt_execute_cont(&sent.result, stmt, events)
                            : mysql_real_query_cont(&sent.result, mysql, events);
    }
}

void Connection::dropAnswer() noexcept {
    try {
        takeAnswer();
    } catch (...) {
        // Recorded in the error list; the transaction goes back anyway.
    }
}

bool Connection::finishAnswer(const QSqlQuery& q, const QString& sql, bool bound, DataTable* rows) {
    if (bound) return takeStatementResults(q, sql, rows);
    // The driver has stored the first result; the others (a procedure's, or
    // those of further statements of the text) are read here.
    if (client_) readOtherResults(client_, sql);
    return false;
}

QSqlQuery Connection::runChecked(const QString& sql, const QVariantList& params) {
    if (!isOpen()) failNotOpen(sql);
    takeAnswer();
    failIfLost(sql);
    QSqlQuery q(QSqlDatabase::database(name_, false));
    bool ok = false;
    runQuery(q, sql, params, ok);
    if (!ok) recordAndThrow(q.lastError(), sql);
    if (params.isEmpty() && !prepared_.empty() && changesWhatStatementsRead(sql)) closeStatements();
    return q;
}

int Connection::execute(const QString& sql, const QVariantList& params) {
    if (client_ && !params.isEmpty()) return int(runBound(sql, params, nullptr));
    QSqlQuery q = runChecked(sql, params);
    finishAnswer(q, sql, !params.isEmpty(), nullptr);
    readWarningCount();
    lastInsertId_ = q.lastInsertId();
    rowsTouched_ = q.numRowsAffected();
    return int(rowsTouched_);
}

Recordset Connection::openRecordset(const QString& sql, const QVariantList& params) {
    DataTable table;
    if (client_ && !params.isEmpty()) {
        const RowSink sink = intoTable(table);
        runBound(sql, params, &sink);
        return Recordset(std::move(table));
    }
    QSqlQuery q = runChecked(sql, params);
    if (!finishAnswer(q, sql, !params.isEmpty(), &table)) table = readAll(q, sql);
    readWarningCount();
    return Recordset(std::move(table));
}

DataTable Connection::readAll(QSqlQuery& q, const QString& sql) {
    const QSqlRecord rec = q.record();
    QStringList cols;
    cols.reserve(rec.count());
    for (int i = 0; i < rec.count(); ++i) cols << rec.fieldName(i);
    DataTable table(cols);
    const int n = rec.count();
    while (q.next()) {
        QVector<QVariant> row(n);
        for (int i = 0; i < n; ++i) row[i] = q.value(i);
        table.appendRow(std::move(row));
    }
    if (q.lastError().isValid()) recordAndThrow(q.lastError(), sql);
    return table;
}

void Connection::streamRows(const QString& sql, const QVariantList& params,
                            const std::function<void(const QStringList& columns, int rows)>& onStart,
                            const std::function<void(QVector<QVariant>&& row)>& onRow) {
    if (client_ && !params.isEmpty()) {
        // The rows go to the callbacks as they are converted, or, when the
        // statement gave none, its callback hears of no columns and no rows.
        bool started = false;
        const RowSink sink{[&](const QStringList& columns, int rows) {
                               started = true;
                               if (onStart) onStart(columns, rows);
                           },
                           onRow};
        runBound(sql, params, &sink);
        if (!started && onStart) onStart({}, 0);
        return;
    }
    QSqlQuery q = runChecked(sql, params);
    DataTable taken;
    const bool tookRows = finishAnswer(q, sql, !params.isEmpty(), &taken);
    if (tookRows || q.size() < 0) {
        // Rows whose count is not told first (a driver that cannot, or a
        // statement's answer read above): read whole, never run again.
        if (!tookRows) taken = readAll(q, sql);
        readWarningCount();
        if (onStart) onStart(taken.columns(), taken.rowCount());
        if (onRow)
            for (int r = 0; r < taken.rowCount(); ++r) onRow(QVector<QVariant>(taken.row(r)));
        return;
    }
    const QSqlRecord rec = q.record();
    QStringList cols;
    cols.reserve(rec.count());
    for (int i = 0; i < rec.count(); ++i) cols << rec.fieldName(i);
    if (onStart) onStart(cols, q.size());
    const int n = rec.count();
    while (q.next()) {
        if (!onRow) continue;
        QVector<QVariant> row(n);
        for (int i = 0; i < n; ++i) row[i] = q.value(i);
        onRow(std::move(row));
    }
    if (q.lastError().isValid()) recordAndThrow(q.lastError(), sql);
    readWarningCount();
}

namespace {

// The statement with its "?" placeholders (those outside quotes and backquotes)
// named as the session variables @corvena_p1, @corvena_p2, ...; `count` gets
// how many there are.
QString namedPlaceholders(const QString& sql, int& count) {
    QString out;
    out.reserve(sql.size() + 16);
    QChar quote;
    count = 0;
    for (qsizetype i = 0; i < sql.size(); ++i) {
        const QChar c = sql[i];
        if (!quote.isNull()) {
            out += c;
            if (c == QLatin1Char('\\') && quote != QLatin1Char('`') && i + 1 < sql.size()) out += sql[++i];
            else if (c == quote) quote = QChar();
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('`')) {
            quote = c;
            out += c;
        } else if (c == QLatin1Char('?')) {
            out += QStringLiteral("@corvena_p%1").arg(++count);
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace

RawRows Connection::readRawRows(const QString& sql, const QVariantList& params, bool whole) {
    int count = 0;
    const QString named = namedPlaceholders(sql, count);
    if (count != params.size())
        fail(0, QStringLiteral("The statement has %1 placeholders for %2 values.").arg(count).arg(params.size()), sql);
    if (count > 0) {
        QStringList sets;
        for (int i = 1; i <= count; ++i) sets << QStringLiteral("@corvena_p%1 = ?").arg(i);
        execute(QStringLiteral("SET ") + sets.join(QStringLiteral(", ")), params);
    }
    return readRawRows(named, whole);
}

void* Connection::clientFor(const QString& sql) {
    // The handle is kept only while the connection is open.
    if (!client_ && !isOpen()) failNotOpen(sql);
    takeAnswer();
    failIfLost(sql);
    if (!client_) {
        DbError err{0, QStringLiteral("The connection's driver gives no MariaDB client handle."), sql};
        errors_.append(err);
        throw DbException(err);
    }
    return client_;
}

RawRows Connection::readRawRows(const QString& sql, bool whole) {
    auto* mysql = static_cast<MYSQL*>(clientFor(sql));
    const QByteArray text = sql.toUtf8();
    if (mysql_real_query(mysql, text.constData(), static_cast<unsigned long>(text.size())) != 0)
        raiseClientError(mysql, sql);
    MYSQL_RES* res = whole ? mysql_store_result(mysql) : mysql_use_result(mysql);
    if (!res) {
        if (mysql_errno(mysql) != 0) raiseClientError(mysql, sql);
        readOtherResults(mysql, sql);
        return RawRows();  // a statement that gives no rows
    }
    if (whole) {
        // The rows are all here: the statement's other results are read now.
        try {
            readOtherResults(mysql, sql);
        } catch (...) {
            mysql_free_result(res);
            throw;
        }
    }
    RawRows rows;
    rows.conn_ = this;
    rows.client_ = mysql;
    rows.result_ = res;
    rows.sql_ = sql;
    rows.size_ = whole ? qint64(mysql_num_rows(res)) : -1;
    const unsigned int n = mysql_num_fields(res);
    const MYSQL_FIELD* fields = mysql_fetch_fields(res);
    for (unsigned int i = 0; i < n; ++i) {
        rows.columns_ << QString::fromUtf8(fields[i].name, qsizetype(fields[i].name_length));
        rows.columnTypes_.push_back({int(fields[i].type), unsigned(fields[i].flags), unsigned(fields[i].charsetnr)});
    }
    warningCount_ = whole ? int(mysql_warning_count(mysql)) : 0;
    return rows;
}

// The arrays a run of many rows binds from: each placeholder bound to its
// column's values, lengths and null indicators, row after row.
struct Connection::BulkBinds {
    std::vector<MYSQL_BIND> binds;
    std::vector<const char*> data;
    std::vector<unsigned long> lengths;
    std::vector<char> indicators;
};

bool Connection::bindBulk(void* statement, const RawBatch& values, const std::vector<bool>& binary, BulkBinds& b) {
    auto* stmt = static_cast<MYSQL_STMT*>(statement);
    const int columns = values.columns;
    const unsigned int rows = static_cast<unsigned int>(values.size());
    b.binds.assign(static_cast<size_t>(columns), MYSQL_BIND{});
    b.data.resize(size_t(columns) * rows);
    b.lengths.resize(size_t(columns) * rows);
    b.indicators.resize(size_t(columns) * rows);
    static const char kEmpty = 0;
    for (int c = 0; c < columns; ++c) {
        const size_t at = size_t(c) * rows;
        for (unsigned int r = 0; r < rows; ++r) {
            const RawBatch::Cell& cell = values.cell(int(r), c);
            b.data[at + r] = cell.isNull() ? &kEmpty : values.data(cell);
            b.lengths[at + r] = cell.isNull() ? 0 : static_cast<unsigned long>(cell.size);
            b.indicators[at + r] = cell.isNull() ? STMT_INDICATOR_NULL : STMT_INDICATOR_NONE;
        }
        MYSQL_BIND& bind = b.binds[size_t(c)];
        bind.buffer_type = binary[size_t(c)] ? MYSQL_TYPE_BLOB : MYSQL_TYPE_STRING;
        bind.buffer = b.data.data() + at;
        bind.length = b.lengths.data() + at;
        bind.u.indicator = b.indicators.data() + at;
    }
    unsigned int size = rows;
    return mysql_stmt_attr_set(stmt, STMT_ATTR_ARRAY_SIZE, &size) == 0 && mysql_stmt_bind_param(stmt, b.binds.data()) == 0;
}

namespace {

// Why a statement of many rows cannot run as given: its placeholders are not
// as many as the values of a row (empty when they are).
QString bulkMismatch(void* stmt, const RawBatch& values, const std::vector<bool>& binary) {
    const unsigned long placeholders = mysql_stmt_param_count(static_cast<MYSQL_STMT*>(stmt));
    if (int(placeholders) == values.columns && binary.size() == size_t(values.columns)) return {};
    return QStringLiteral("The statement has %1 placeholders for %2 values a row.").arg(placeholders).arg(values.columns);
}

}  // namespace

qint64 Connection::executeBulk(const QString& sql, const RawBatch& values, const std::vector<bool>& binary) {
    clientFor(sql);
    bool kept = false, fresh = false;
    auto* stmt = static_cast<MYSQL_STMT*>(statementFor(sql, kept, fresh));
    const auto done = [&] {
        if (!kept) mysql_stmt_close(stmt);
    };
    if (const QString mismatch = bulkMismatch(stmt, values, binary); !mismatch.isEmpty())
        raiseStatementError(stmt, kept, sql, mismatch);
    if (values.size() == 0) {
        done();
        rowsTouched_ = 0;
        return 0;
    }
    // Bound to arrays of rows now: a run of one row binds it again.
    if (std::vector<quint64>* bound = boundOf(stmt, kept)) bound->clear();
    BulkBinds binds;
    if (!bindBulk(stmt, values, binary, binds) || mysql_stmt_execute(stmt) != 0) raiseStatementError(stmt, kept, sql);
    const qint64 touched = qint64(mysql_stmt_affected_rows(stmt));
    try {
        readStatementResults(stmt, sql, nullptr);
    } catch (...) {
        dropStatement(stmt, kept);
        throw;
    }
    readWarningCount();
    done();
    rowsTouched_ = touched;
    return touched;
}

void Connection::sendBulk(const QString& sql, RawBatch values, std::vector<bool> binary, std::function<void()> onAnswer) {
    const auto now = [&] {
        executeBulk(sql, values, binary);
        if (onAnswer) onAnswer();
    };
    // Outside a transaction (as send) and where nothing would be sent, it runs at once.
    if (!inTransaction_ || values.size() == 0) return now();
    const bool behind = sendsBehind_ && client_ && !sent_ && !ahead_ && keptFree(sql);
    if (behind) failIfLost(sql);
    else clientFor(sql);
    if (!canSend()) return now();
    auto sent = std::make_unique<Sent>();
    sent->sql = sql;
    sent->onAnswer = std::move(onAnswer);
    auto* stmt = static_cast<MYSQL_STMT*>(statementFor(sql, sent->kept, sent->fresh));
    sent->stmt = stmt;
    if (const QString mismatch = bulkMismatch(stmt, values, binary); !mismatch.isEmpty())
        raiseStatementError(stmt, sent->kept, sql, mismatch);
    if (std::vector<quint64>* bound = boundOf(stmt, sent->kept)) bound->clear();
    {
        BulkBinds binds;
        if (!bindBulk(stmt, values, binary, binds)) raiseStatementError(stmt, sent->kept, sql);
        if (sendsBehind_) {
            sendBehind(std::move(sent));
            return;
        }
        // The request is made from the bound rows and sent before the call
        // comes back: the arrays are free again.
        sent->waiting = mysql_stmt_execute_start(&sent->result, stmt);
    }
    // Kept for a run again, prepared anew.
    sent->bulk = std::make_unique<Sent::Bulk>(Sent::Bulk{std::move(values), std::move(binary)});
    markBusy(stmt, true);
    sent_ = std::move(sent);
}

QVariant Connection::scalar(const QString& sql, const QVariantList& params) {
    Recordset rs = openRecordset(sql, params);
    return rs.eof() ? QVariant() : rs.value(0);
}

void Connection::useDatabase(const QString& name) {
    execute(QStringLiteral("USE ") + quoteDatabaseName(name));
    settings_.database = name;
}

void Connection::BeginTrans() {
    if (!isOpen()) fail(0, QStringLiteral("The connection is not open."), QString());
    if (inTransaction_)
        fail(0, QStringLiteral("A transaction is already open on this connection; transactions do not nest."),
             QString());
    takeAnswer();
    if (client_ && canSend()) {
        // Sent as Qt's driver sends it: the save makes its first statement
        // meanwhile, and a failure is raised before that runs.
        // Its request only is made here: a query sent first goes with it
        // (sendQuery), any other statement takes its answer first.
        static const char kBegin[] = "BEGIN WORK";
        auto sent = std::make_unique<Sent>();
        sent->sql = QStringLiteral("BEGIN");
        sent->begin = true;
        {
            const RequestOnly only(client_);
            sent->result = mysql_real_query(static_cast<MYSQL*>(client_), kBegin, sizeof kBegin - 1);
        }
        sent->unread = sent->result == 0;
        sent_ = std::move(sent);
        if (!sent_->unread) takeAnswer();
        inTransaction_ = true;
        return;
    }
    QSqlDatabase db = QSqlDatabase::database(name_, false);
    if (!db.transaction()) recordAndThrow(db.lastError(), QStringLiteral("BEGIN"));
    inTransaction_ = true;
}

void Connection::CommitTrans() {
    if (!inTransaction_) fail(0, QStringLiteral("No transaction is open on this connection."), QString());
    QSqlDatabase db = QSqlDatabase::database(name_, false);
    if (sent_ || ahead_ || !behind_.empty()) {
        // A statement of the transaction that failed is never committed with the rest.
        try {
            takeAnswer();
        } catch (...) {
            inTransaction_ = false;
            transactionLost_ = false;
            if (db.rollback()) restoreAutocommit();
            throw;
        }
    }
    inTransaction_ = false;
    if (transactionLost_) {
        // Nothing of it stands on the server: never report it committed.
        transactionLost_ = false;
        if (db.rollback()) restoreAutocommit();
        DbError err{kDeadlock, QStringLiteral("The server rolled the transaction back (deadlock)."),
                    QStringLiteral("COMMIT")};
        errors_.append(err);
        throw DbException(err);
    }
    if (afterCommit_ && commitWithQuery()) return;
    if (!db.commit()) {
        if (db.rollback()) restoreAutocommit();
        recordAndThrow(db.lastError(), QStringLiteral("COMMIT"));
    }
    restoreAutocommit();
}

SentQuery Connection::sendQueryAfterCommit(const QString& sql, const QVariantList& params) {
    if (!inTransaction_) return sendQuery(sql, params);
    SentQuery handle;
    handle.answer_ = std::make_shared<SentQuery::Answer>();
    SentQuery::Answer& answer = *handle.answer_;
    answer.conn = this;
    answer.queued = true;
    answer.sql = sql;
    answer.params = params;
    afterCommit_ = handle.answer_;
    return handle;
}

bool Connection::commitWithQuery() {
    // Taken off the connection at once: whatever comes of the commit, no
    // later one takes it along.
    const std::shared_ptr<SentQuery::Answer> answer = std::move(afterCommit_);
    auto* mysql = static_cast<MYSQL*>(client_);
    if (!mysql || answer->params.isEmpty() || !canSend()) return false;
    auto sent = std::make_unique<Sent>();
    sent->sql = answer->sql;
    sent->params = answer->params;
    sent->query = answer;
    // The query is made ready (prepared when it is not kept, its values
    // bound) before the COMMIT's request is made, as nothing may reach the
    // server between the two. A query that cannot be made ready is left to
    // run at its take.
    const LentBindBuffers lent;
    try {
        placeValues(answer->params, *lent.buffers);
        auto* stmt = static_cast<MYSQL_STMT*>(statementFor(answer->sql, sent->kept, sent->fresh));
        sent->stmt = stmt;
        if (!bindOneRow(stmt, *lent.buffers, boundOf(stmt, sent->kept))) {
            dropStatement(stmt, sent->kept);
            return false;
        }
    } catch (const DbException&) {
        truncateErrors(int(errors_.size()) - 1);
        return false;
    }
    auto* stmt = static_cast<MYSQL_STMT*>(sent->stmt);
    static const char kCommit[] = "COMMIT";
    int committed = 0;
    {
        const RequestOnly only(client_);
        committed = mysql_real_query(mysql, kCommit, sizeof kCommit - 1);
        if (committed == 0) sent->result = mysql_stmt_execute(stmt);
    }
    const bool querySent = committed == 0 && sent->result == 0;
    sent->unread = querySent;
    if (committed == 0) {
        answer->queued = false;
        markBusy(stmt, true);
        sent_ = std::move(sent);
        // The commit's answer first; the query's stays for its handle.
        if (mysql_read_query_result(mysql) == 0) {
            if (MYSQL_RES* res = mysql_store_result(mysql)) mysql_free_result(res);
            // Behind the query: the commit stands.
            restoreAutocommit();
            return true;
        }
    }
    DbError err{int(mysql_errno(mysql)), QString::fromUtf8(mysql_error(mysql)), QStringLiteral("COMMIT")};
    if (committed == 0) {
        // A query read after a failed commit reads nothing the commit wrote.
        dropAnswer();
        answer->failure = err;
    }
    if (QSqlDatabase::database(name_, false).rollback()) restoreAutocommit();
    raise(std::move(err));
}

void Connection::RollbackTrans() {
    if (!inTransaction_) fail(0, QStringLiteral("No transaction is open on this connection."), QString());
    // A query to go with the commit runs at its take instead.
    afterCommit_.reset();
    dropAnswer();
    QSqlDatabase db = QSqlDatabase::database(name_, false);
    inTransaction_ = false;
    transactionLost_ = false;
    if (!db.rollback()) recordAndThrow(db.lastError(), QStringLiteral("ROLLBACK"));
    restoreAutocommit();
}

// The patterns must match the whole text: "$" alone also matches before a final
// line break, so anchoredPattern() pins both ends.
bool Connection::isValidIdentifier(const QString& name) {
    // [A-Za-z0-9_-]{1,64}, without a pattern match: bulk work checks names per row.
    if (name.isEmpty() || name.size() > 64) return false;
    return std::all_of(name.cbegin(), name.cend(), [](QChar c) {
        return (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || (c >= QLatin1Char('a') && c <= QLatin1Char('z')) ||
               (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('_') || c == QLatin1Char('-');
    });
}

bool Connection::isValidDatabaseName(const QString& name) {
    static const QRegularExpression re(QRegularExpression::anchoredPattern(
        QStringLiteral("[A-Za-z0-9_-](?:[A-Za-z0-9_ -]{0,62}[A-Za-z0-9_-])?")));
    return re.match(name).hasMatch();
}

QString Connection::quoteIdentifier(const QString& name) {
    if (!isValidIdentifier(name))
        throw DbException(DbError{0, QStringLiteral("Invalid table or column name: %1").arg(name), QString()});
    return QLatin1Char('`') + name + QLatin1Char('`');
}

QString Connection::quoteDatabaseName(const QString& name) {
    if (!isValidDatabaseName(name))
        throw DbException(DbError{0, QStringLiteral("Invalid database name: %1").arg(name), QString()});
    return QLatin1Char('`') + name + QLatin1Char('`');
}
