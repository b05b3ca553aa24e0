#include "core/db/VoucherCounter.h"

#include "core/db/Connection.h"
#include "core/db/StrictStatements.h"

#include <algorithm>
#include <functional>

namespace {

const QString kTransactionCode = QStringLiteral("TransactionCode");
const QString kChequeRecordCode = QStringLiteral("PDCCode");
const QString kChequeCode = QStringLiteral("ChqCode");

// Locks the counter row `name` and gives its value. A missing row is made first
// with the value `seed` reads (the largest number in use): a desk that meets the
// row another desk has just made waits for that desk's save to end and then reads
// the number it left.
qint64 lockCounter(Connection& conn, const QString& name, int type, const std::function<qint64()>& seed) {
    const QString lockRow = QStringLiteral("SELECT ParamValue FROM paramlist WHERE ParamName = ? FOR UPDATE");
    const Recordset rs = conn.openRecordset(lockRow, {name});
    if (!rs.eof()) return leadingWholeNumber(rs.value(0));
    executeStrict(conn,
                  QStringLiteral("INSERT INTO paramlist (ParamName, ParamType, ParamValue) VALUES (?, ?, ?) "
                                 "ON DUPLICATE KEY UPDATE ParamName = ParamName"),
                  {name, type, QString::number(seed())});
    return leadingWholeNumber(conn.scalar(lockRow, {name}));
}

void storeCounter(Connection& conn, const QString& name, qint64 value) {
    executeStrict(conn, QStringLiteral("UPDATE paramlist SET ParamValue = ? WHERE ParamName = ?"),
                  {QString::number(value), name});
}

// A counter row holding a plain number (as the program writes it) is advanced
// by one statement that locks the row and answers the new value with its
// reply (LAST_INSERT_ID of the update), set to the larger of the value plus 1
// and `floor` plus 1. False, nothing changed, for a missing row or a value of
// another form, which the caller takes the long way.
bool advancePlainCounter(Connection& conn, const QString& name, qint64 floor, qint64& number) {
    const int matched = conn.execute(
        QStringLiteral("UPDATE paramlist SET ParamValue = LAST_INSERT_ID(GREATEST(CAST(ParamValue AS UNSIGNED), ?) + 1) "
                       "WHERE ParamName = ? AND ParamValue REGEXP '^[0-9]{1,9}$'"),
        {floor, name});
    if (matched != 1) return false;
    number = conn.lastInsertId().toLongLong();
    return true;
}

void checkInRange(Connection& conn, const QString& name, qint64 number) {
    if (number <= 0 || number > 2147483647) failStatement(conn, QStringLiteral("No number could be given for ") + name);
}

// The counter's next number: the first one from the counter plus 1 that
// `firstFree` finds unused. The counter is then left past the run of numbers
// in use that follows the one taken (saved past it by another program, a
// restore or a merge), so the number it offers next is free too.
qint64 takeNext(Connection& conn, const QString& name, int type, const std::function<qint64()>& seed,
                const std::function<qint64(qint64)>& firstFree) {
    qint64 number = 0;
    const bool plain = advancePlainCounter(conn, name, 0, number);
    if (!plain) number = lockCounter(conn, name, type, seed) + 1;
    const qint64 advanced = number;
    number = firstFree(number);
    checkInRange(conn, name, number);
    const qint64 counter = firstFree(number + 1) - 1;
    checkInRange(conn, name, counter);
    if (!plain || counter != advanced) storeCounter(conn, name, counter);
    return number;
}

// The smallest number from `from` on that no row of `table` of the kind
// (`typeColumn` = `type`) holds in VNo, in one statement: `from` when it is
// free, else the number after the first used one from `from` whose next is free.
qint64 firstFreeNumber(Connection& conn, const QString& table, const QString& typeColumn, const QString& type,
                       qint64 from) {
    const QString t = Connection::quoteIdentifier(table);
    const QString k = Connection::quoteIdentifier(typeColumn);
    const QString sql =
        QStringLiteral("SELECT IF(NOT EXISTS (SELECT 1 FROM %1 WHERE %2 = ? AND VNo = ?), ?, "
                       "(SELECT MIN(a.VNo) + 1 FROM %1 a WHERE a.%2 = ? AND a.VNo >= ? AND NOT EXISTS "
                       "(SELECT 1 FROM %1 b WHERE b.%2 = a.%2 AND b.VNo = a.VNo + 1)))")
            .arg(t, k);
    return conn.scalar(sql, {type, from, from, type, from}).toLongLong();
}

qint64 largest(Connection& conn, const QString& sql, const QVariantList& params = {}) {
    return conn.scalar(sql, params).toLongLong();
}

// The next of the program's own running codes (a key no user sets): the counter
// plus 1, or the largest key stored plus 1 when that is more, so a code never
// meets a row that came in past the counter (a restore, an import, an older
// program). `largestSql` reads an indexed column without locking it: the locked
// counter row is the turn, and no gap of the table is locked. (Its snapshot may
// predate rows other desks saved since; those took their codes from the counter,
// which this desk reads as it stands.)
qint64 takeCode(Connection& conn, const QString& name, const QString& largestSql) {
    const qint64 stored = largest(conn, largestSql);
    qint64 number = 0;
    if (!advancePlainCounter(conn, name, stored, number)) {
        const qint64 counter = lockCounter(conn, name, kRunningCodeType, [] { return qint64(0); });
        number = std::max(counter, stored) + 1;
        checkInRange(conn, name, number);
        storeCounter(conn, name, number);
    }
    checkInRange(conn, name, number);
    return number;
}

}  // namespace

int lockCounters(Connection& conn, const QStringList& names) {
    QVariantList params;
    QStringList marks;
    for (const QString& n : names) {
        if (n.trimmed().isEmpty() || params.contains(n.trimmed())) continue;
        params << n.trimmed();
        marks << QStringLiteral("?");
    }
    if (params.isEmpty()) return 0;
    return conn
        .openRecordset(QStringLiteral("SELECT ParamName FROM paramlist FORCE INDEX (PRIMARY) WHERE ParamName IN (") +
                           marks.join(QStringLiteral(", ")) + QStringLiteral(") ORDER BY ParamName FOR UPDATE"),
                       params)
        .recordCount();
}

int takeCounterNumber(Connection& conn, const QString& transType) {
    return int(takeNext(
        conn, transType, 3,
        [&] {
            return largest(conn, QStringLiteral("SELECT COALESCE(MAX(VNo), 0) FROM transactionmaster WHERE TransType = ?"),
                           {transType});
        },
        [&](qint64 from) { return firstFreeNumber(conn, QStringLiteral("transactionmaster"), QStringLiteral("TransType"),
                                                  transType, from); }));
}

int takeLedgerVoucherNumber(Connection& conn, const QString& vtype) {
    return int(takeNext(
        conn, vtype, 3,
        [&] {
            return largest(conn, QStringLiteral("SELECT COALESCE(MAX(VNo), 0) FROM GeneralLedger WHERE VType = ?"),
                           {vtype});
        },
        [&](qint64 from) {
            return firstFreeNumber(conn, QStringLiteral("GeneralLedger"), QStringLiteral("VType"), vtype, from);
        }));
}

int lastCounterNumber(Connection& conn, const QString& transType, OwedRows owed) {
    return leadingWholeNumber(
        scalarRead(conn, QStringLiteral("SELECT ParamValue FROM paramlist WHERE ParamName = ?"), {transType}, owed));
}

bool voucherNumberStands(Connection& conn, int number, const QString& transType) {
    return !conn.scalar(QStringLiteral("SELECT Code FROM transactionmaster WHERE VNo = ? AND TransType = ? LIMIT 1"),
                        {number, transType})
                .isNull();
}

int takeTransactionCode(Connection& conn) {
    return int(takeCode(conn, kTransactionCode, QStringLiteral("SELECT COALESCE(MAX(Code), 0) FROM transactionmaster")));
}

int takeChequeRecordCode(Connection& conn) {
    return int(takeCode(conn, kChequeRecordCode, QStringLiteral("SELECT COALESCE(MAX(PDCCode), 0) FROM PDCheques")));
}

qint64 takeChequeCode(Connection& conn) {
    return takeCode(conn, kChequeCode, QStringLiteral("SELECT COALESCE(MAX(ChqCode), 0) FROM PDChequeDetail"));
}

namespace {

// The locking statement of lockCountersReading, and its values (the names
// given, repeats and blanks left out, and `left out` too). The LIMIT keeps the
// key order when the statement is a part of a UNION, where the server drops an
// ORDER BY that has none.
QString countersLockSql(const QStringList& names, QVariantList& params, const QString& leftOut = QString()) {
    QStringList marks;
    for (const QString& n : names) {
        const QString name = n.trimmed();
        if (name.isEmpty() || params.contains(name) || name.compare(leftOut, Qt::CaseInsensitive) == 0) continue;
        params << name;
        marks << QStringLiteral("?");
    }
    if (marks.isEmpty()) return QString();
    return QStringLiteral("SELECT ParamName, ParamValue FROM paramlist FORCE INDEX (PRIMARY) WHERE ParamName IN (") +
           marks.join(QStringLiteral(", ")) + QStringLiteral(") ORDER BY ParamName LIMIT ") +
           QString::number(marks.size()) + QStringLiteral(" FOR UPDATE");
}

QHash<QString, QString> lockedValues(Connection& conn, const QString& sql, const QVariantList& params) {
    QHash<QString, QString> values;
    if (sql.isEmpty()) return values;
    Recordset rs = conn.openRecordset(sql, params);
    for (; !rs.eof(); rs.moveNext()) values.insert(rs.text(QStringLiteral("ParamName")).trimmed().toUpper(),
                                                   rs.value(1).isNull() ? QString() : rs.value(1).toString());
    return values;
}

}  // namespace

QHash<QString, QString> lockCountersReading(Connection& conn, const QStringList& names) {
    QVariantList params;
    const QString sql = countersLockSql(names, params);
    return lockedValues(conn, sql, params);
}

QHash<QString, QString> lockTurnAndCountersReading(Connection& conn, const QString& type, const QStringList& names) {
    QVariantList params{type.trimmed()};
    const QString others = countersLockSql(names, params, type.trimmed());
    // The parts of a UNION run one after the other: the turn is taken first.
    const QString turn = QStringLiteral(
        "SELECT ParamName, ParamValue FROM paramlist FORCE INDEX (PRIMARY) WHERE ParamName = ? FOR UPDATE");
    return lockedValues(conn,
                        others.isEmpty() ? turn
                                         : QStringLiteral("(") + turn + QStringLiteral(") UNION ALL (") + others +
                                               QStringLiteral(")"),
                        params);
}

namespace {

QString counterOf(CounterTakes::Kind kind, const QString& type) {
    switch (kind) {
    case CounterTakes::Kind::TransactionCode: return kTransactionCode;
    case CounterTakes::Kind::ChequeRecordCode: return kChequeRecordCode;
    case CounterTakes::Kind::ChequeCode: return kChequeCode;
    default: return type.trimmed();
    }
}

// A counter value advancePlainCounter takes in one statement: 1 to 9 digits.
bool plainNumber(const QString& value) {
    if (value.isEmpty() || value.size() > 9) return false;
    return std::all_of(value.cbegin(), value.cend(),
                       [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); });
}

qint64 takeOne(Connection& conn, CounterTakes::Kind kind, const QString& counter) {
    switch (kind) {
    case CounterTakes::Kind::VoucherNumber: return takeCounterNumber(conn, counter);
    case CounterTakes::Kind::LedgerVoucherNumber: return takeLedgerVoucherNumber(conn, counter);
    case CounterTakes::Kind::TransactionCode: return takeTransactionCode(conn);
    case CounterTakes::Kind::ChequeRecordCode: return takeChequeRecordCode(conn);
    case CounterTakes::Kind::ChequeCode: return takeChequeCode(conn);
    }
    return 0;
}

}  // namespace

CounterTakes::Asked* CounterTakes::find(Kind kind, const QString& counter) {
    for (Asked& a : asked_)
        if (a.kind == kind && a.counter.compare(counter, Qt::CaseInsensitive) == 0) return &a;
    return nullptr;
}

void CounterTakes::ask(Kind kind, int count, const QString& type) {
    if (count <= 0) return;
    const QString counter = counterOf(kind, type);
    if (Asked* a = find(kind, counter)) a->count += count;
    else asked_.append(Asked{kind, counter, count, {}});
}

void CounterTakes::withdraw(Kind kind, const QString& type) {
    if (Asked* a = find(kind, counterOf(kind, type))) a->count = 0;
}

QStringList CounterTakes::counters() const {
    QStringList names;
    for (const Asked& a : asked_) names << a.counter;
    return names;
}

std::optional<qint64> CounterTakes::plainNext(const QHash<QString, QString>& locked, const QString& counter) {
    const auto it = locked.constFind(counter.trimmed().toUpper());
    if (it == locked.constEnd() || !plainNumber(*it)) return std::nullopt;
    return it->toLongLong() + 1;
}

QStringList CounterTakes::figureColumns(QVariantList& params) const {
    // What take needs of each counter's table: the largest number of its kind
    // (any above the counter sends it the long way) or code stored. Each is an
    // indexed read of one end of an index, whatever the counter holds.
    QStringList columns;
    for (const Asked& a : asked_) {
        switch (a.kind) {
        case Kind::VoucherNumber:
            columns << QStringLiteral("(SELECT COALESCE(MAX(VNo), 0) FROM transactionmaster WHERE TransType = ?)");
            params << a.counter;
            break;
        case Kind::LedgerVoucherNumber:
            columns << QStringLiteral("(SELECT COALESCE(MAX(VNo), 0) FROM GeneralLedger WHERE VType = ?)");
            params << a.counter;
            break;
        case Kind::TransactionCode:
            columns << QStringLiteral("(SELECT COALESCE(MAX(Code), 0) FROM transactionmaster)");
            break;
        case Kind::ChequeRecordCode:
            columns << QStringLiteral("(SELECT COALESCE(MAX(PDCCode), 0) FROM PDCheques)");
            break;
        case Kind::ChequeCode:
            columns << QStringLiteral("(SELECT COALESCE(MAX(ChqCode), 0) FROM PDChequeDetail)");
            break;
        }
    }
    return columns;
}

QString CounterTakes::figuresSql(QVariantList& params, const QStringList& alsoRead, const QVariantList& alsoParams) const {
    const QStringList columns = figureColumns(params) + alsoRead;
    params << alsoParams;
    if (columns.isEmpty()) return QString();
    QStringList texts;
    for (const QString& c : columns) texts << QStringLiteral("CAST(") + c + QStringLiteral(" AS CHAR)");
    return QStringLiteral("CONCAT_WS(',', ") + texts.join(QStringLiteral(", ")) + QStringLiteral(")");
}

void CounterTakes::take(Connection& conn, const QHash<QString, QString>& locked, const QStringList& alsoRead,
                        const QVariantList& alsoParams, QVariantList* alsoValues) {
    QVariantList params;
    const QStringList columns = figureColumns(params) + alsoRead;
    QVariantList figures;
    if (!columns.isEmpty()) {
        const Recordset rs = conn.openRecordset(QStringLiteral("SELECT ") + columns.join(QStringLiteral(", ")),
                                                params + alsoParams);
        for (qsizetype i = 0; i < columns.size(); ++i) figures << rs.value(int(i));
    }
    if (alsoValues) *alsoValues = figures.mid(asked_.size());
    takeFigures(conn, locked, figures);
}

void CounterTakes::take(Connection& conn, const QHash<QString, QString>& locked, const QString& figures,
                        QVariantList* alsoValues) {
    QVariantList values;
    for (const QString& f : figures.split(QLatin1Char(','))) values << f;
    if (alsoValues) *alsoValues = values.mid(asked_.size());
    takeFigures(conn, locked, values);
}

void CounterTakes::takeFigures(Connection& conn, const QHash<QString, QString>& locked, const QVariantList& figures) {
    QStringList cases, marks;
    QVariantList set, names;
    for (qsizetype i = 0; i < asked_.size(); ++i) {
        Asked& a = asked_[i];
        a.numbers.clear();
        if (a.count == 0) continue;
        const auto it = locked.constFind(a.counter.toUpper());
        const bool number = a.kind == Kind::VoucherNumber || a.kind == Kind::LedgerVoucherNumber;
        const qint64 value = it == locked.constEnd() || !plainNumber(*it) ? -1 : it->toLongLong();
        const qint64 read = figures.value(i).toLongLong();
        // A missing counter, other text, or a number in use above the counter:
        // taken the long way, passing over the numbers in use one at a time.
        if (value < 0 || (number && read > value)) {
            for (int n = 0; n < a.count; ++n) a.numbers << takeOne(conn, a.kind, a.counter);
            continue;
        }
        const qint64 from = number ? value : std::max(value, read);
        for (int n = 1; n <= a.count; ++n) a.numbers << from + n;
        checkInRange(conn, a.counter, a.numbers.last());
        cases << QStringLiteral("WHEN ? THEN ?");
        set << a.counter << QString::number(a.numbers.last());
        marks << QStringLiteral("?");
        names << a.counter;
    }
    if (names.isEmpty()) return;
    // Sent: the save makes its next statement while the server moves them.
    // Each row named is held by this save's lock, read by it as a plain
    // number and set to a larger one, so each is met and changed.
    conn.send(QStringLiteral("UPDATE paramlist SET ParamValue = CASE ParamName ") + cases.join(QLatin1Char(' ')) +
                  QStringLiteral(" END WHERE ParamName IN (") + marks.join(QStringLiteral(", ")) + QStringLiteral(")"),
              set + names, [&conn] { failOnWarnings(conn, QStringLiteral("paramlist")); });
}

qint64 CounterTakes::next(Kind kind, const QString& type) {
    Asked* a = find(kind, counterOf(kind, type));
    if (!a || a->numbers.isEmpty()) throw DbException(DbError{0, QStringLiteral("No number was taken for ") +
                                                                     counterOf(kind, type), QString()});
    return a->numbers.takeFirst();
}

QString largestTransactionCodeSql() { return QStringLiteral("SELECT COALESCE(MAX(Code), 0) FROM transactionmaster"); }

int takeTransactionCodeAbove(Connection& conn, qint64 largestStored) {
    qint64 number = 0;
    if (!advancePlainCounter(conn, kTransactionCode, largestStored, number)) {
        const qint64 counter = lockCounter(conn, kTransactionCode, kRunningCodeType, [] { return qint64(0); });
        number = std::max(counter, largestStored) + 1;
        checkInRange(conn, kTransactionCode, number);
        storeCounter(conn, kTransactionCode, number);
    }
    checkInRange(conn, kTransactionCode, number);
    return int(number);
}
