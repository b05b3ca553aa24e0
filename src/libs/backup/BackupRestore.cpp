#include "libs/backup/Backup.h"

#include "core/books/PercentColumns.h"
#include "core/db/Connection.h"
#include "core/db/RawRows.h"
#include "core/db/ServerLock.h"
#include "core/db/TemplateDatabase.h"
#include "core/db/UpgradeColumns.h"
#include "libs/backup/BackupParts.h"
#include "libs/backup/DumpFormat.h"
#include "libs/backup/ExportMerge.h"
#include "platform/MsgBox.h"

#include <QFile>
#include <QHash>
#include <QSet>

#include <algorithm>
#include <limits>
#include <optional>
#include <unordered_set>
#include <vector>

// The restore of a full dump and the import of an export file: every line
// checked before anything runs, then the statements run in batches.

using namespace BackupParts;
using namespace DumpFormat;

namespace {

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
    PercentColumns percents(QString(), {});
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
            if (st.kind != checkedKind || st.table != checkedTable || st.columns != checkedColumns) {
                const QSet<QString>& cols = created != createdColumns.constEnd() ? *created : schema.columns.value(lower);
                for (const QString& col : st.columns)
                    if (!Connection::isValidIdentifier(col) || !cols.contains(col.toLower()))
                        return refuse(QStringLiteral("the column %1, which `%2` does not have").arg(col, st.table));
                checkedKind = st.kind;
                checkedTable = st.table;
                checkedColumns = st.columns;
                percents = PercentColumns(lower, st.kind == Statement::Kind::Delete ? QStringList() : st.columns);
            }
            // A row brought in holds its per cents within the bounds the windows keep.
            if (import && !percents.isEmpty())
                if (const auto past = percents.refusal([&st](int i) { return st.values.value(i).toString(); }))
                    return refuse(QStringLiteral("a figure outside its bounds: ") + *past);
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
        throw failure(QStringLiteral("Cannot open %1: %2").arg(shownName(), file.errorString()));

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
        throw failure(QStringLiteral("The file %1 cannot be run, and nothing was changed: line %2 holds %3.")
                          .arg(shownName())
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
                throw failure(QStringLiteral("Line %1 of %2 holds %3.").arg(read->number).arg(shownName(), read->why));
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
