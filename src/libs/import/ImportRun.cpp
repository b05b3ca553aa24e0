#include "libs/import/ImportRun.h"

#include "core/db/Connection.h"
#include "core/db/ErrorText.h"
#include "core/db/SaveTransaction.h"
#include "core/db/StrictStatements.h"
#include "libs/import/ImportText.h"

#include <QSet>

#include <algorithm>

TableColumns TableColumns::of(Connection& conn, const QString& table) {
    TableColumns t;
    static const QSet<QString> kTextTypes{QStringLiteral("char"),       QStringLiteral("varchar"),
                                          QStringLiteral("text"),       QStringLiteral("tinytext"),
                                          QStringLiteral("mediumtext"), QStringLiteral("longtext"),
                                          QStringLiteral("enum"),       QStringLiteral("set")};
    for (Recordset rs = conn.openRecordset(
             QStringLiteral("SELECT COLUMN_NAME, DATA_TYPE FROM information_schema.COLUMNS "
                            "WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = ?"),
             {table.toLower()});
         !rs.eof(); rs.moveNext())
        t.text_.insert(rs.value(0).toString().toLower(),
                       kTextTypes.contains(rs.value(1).toString().toLower()));
    if (t.text_.isEmpty())
        throw ImportError(QStringLiteral("The company database has no table %1.").arg(table));
    return t;
}

void RowStatement::add(const QString& column, const QVariant& value) {
    for (const QString& c : columns_)
        if (c.compare(column, Qt::CaseInsensitive) == 0)
            throw ImportError(
                QStringLiteral("The column map names the column %1 of %2 twice.").arg(column, table_));
    columns_ << column;
    values_ << value;
}

void RowStatement::replace(const QString& column, const QVariant& value) {
    for (int i = 0; i < columns_.size(); ++i)
        if (columns_[i].compare(column, Qt::CaseInsensitive) == 0) {
            values_[i] = value;
            return;
        }
    columns_ << column;
    values_ << value;
}

void RowStatement::insert(Connection& conn) const {
    QStringList quoted, marks;
    for (const QString& c : columns_) {
        quoted << Connection::quoteIdentifier(c);
        marks << QStringLiteral("?");
    }
    conn.execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                     .arg(Connection::quoteIdentifier(table_), quoted.join(QStringLiteral(", ")),
                          marks.join(QStringLiteral(", "))),
                 values_);
}

int RowStatement::update(Connection& conn, const QStringList& keyColumns, const QVariantList& keys) const {
    if (columns_.isEmpty()) return 0;
    QStringList sets, where;
    for (const QString& c : columns_)
        sets << Connection::quoteIdentifier(c) + QStringLiteral(" = ?");
    for (const QString& k : keyColumns)
        where << Connection::quoteIdentifier(k) + QStringLiteral(" = ?");
    return conn.execute(QStringLiteral("UPDATE %1 SET %2 WHERE %3")
                            .arg(Connection::quoteIdentifier(table_), sets.join(QStringLiteral(", ")),
                                 where.join(QStringLiteral(" AND "))),
                        values_ + keys);
}

ImportRun::ImportRun(Connection& c, const ImportSheet& s, QList<MapEntry> m, ImportLog& l)
    : conn(c), sheet(s), map(std::move(m)), log(l) {}

QList<MapEntry> ImportRun::resolve(Connection& conn, const ColumnMap& map, const ImportSheet& sheet,
                                   const ImportTargets& targets, const QString& what) {
    QSet<QString> known;
    for (const QString& t : targets.tables)
        for (const QString& k : TableColumns::of(conn, t).keys())
            known.insert(k);
    for (const QString& p : targets.pseudo)
        known.insert(p.toLower());
    QList<MapEntry> entries;
    if (map.size() < 2) throw ImportError(QStringLiteral("The column map names no sheet column."));
    for (int i = 1; i < map.size(); ++i) {
        const QStringList& row = map[i];
        MapEntry e;
        e.header = row.value(1);
        e.target = row.value(2).trimmed();
        e.key = e.target.toLower();
        if (e.target.isEmpty())
            throw ImportError(QStringLiteral("Entry %1 of the column map names no target.").arg(i));
        if (const auto why = targets.refused.constFind(e.key); why != targets.refused.cend())
            throw ImportError(QStringLiteral("The column map names %1: %2").arg(e.target, *why));
        if (!known.contains(e.key) || !Connection::isValidIdentifier(e.target))
            throw ImportError(
                QStringLiteral("The column map names \"%1\", which the %2 import does not write.")
                    .arg(e.target, what));
        e.column = sheet.fieldIndex(e.header);
        if (e.column < 0)
            throw ImportError(QStringLiteral("The sheet has no column \"%1\" (entry %2 of the column map).")
                                  .arg(e.header)
                                  .arg(i));
        e.kind = ImportText::GiveFieldKind(sheet.fieldTypes.value(e.column, ImportText::kTextField));
        entries << e;
    }
    for (const auto& [anyOf, text] : targets.required) {
        const bool named = std::any_of(entries.cbegin(), entries.cend(),
                                       [&](const MapEntry& e) { return anyOf.contains(e.key); });
        if (!named) throw ImportError(text);
    }
    return entries;
}

const MapEntry* ImportRun::first(const QString& key) const {
    for (const MapEntry& e : map)
        if (e.key == key) return &e;
    return nullptr;
}

const MapEntry* ImportRun::last(const QString& key) const {
    for (auto it = map.crbegin(); it != map.crend(); ++it)
        if (it->key == key) return &*it;
    return nullptr;
}

std::optional<QVariant> ImportRun::columnValue(const TableColumns& columns, const MapEntry& e,
                                               const QVariant& cell, const QString& text) {
    if (text.isEmpty() && !columns.holdsText(e.key)) return std::nullopt;
    return ImportText::valueForm(cell, text, e.kind);
}

void ImportRun::addValue(RowStatement& st, const TableColumns& columns, const MapEntry& e,
                         const QVariant& cell, const QString& text) {
    if (const auto v = columnValue(columns, e, cell, text)) st.add(e.target, *v);
}

void ImportRun::require(Connection& conn, const Outcome& out) {
    if (!out) failStatement(conn, out.message());
}

bool ImportRun::runRecord(int record, const std::function<std::optional<RowRefusal>()>& body) {
    std::optional<RowRefusal> refusal;
    const Outcome out = saveInTransaction(conn, [&]() -> bool {
        refusal.reset();
        refusal = body();
        return !refusal;
    });
    if (refusal) {
        log.failed(refusal->name, refusal->reason);
        if (!refusal->failure.isEmpty()) failure = {kFailureNumber, refusal->failure};
        return false;
    }
    if (!out) {
        stopAt(record, out.message());
        return false;
    }
    log.success(rowName);
    ++committed_;
    if (afterCommit) afterCommit();
    return true;
}

void ImportRun::stopAt(int record, const QString& reason) {
    if (record < 0) {
        stop_ = Outcome::failure(reason, kProductName);
        return;
    }
    log.failed(rowName, reason);
    const int sheetRow = record < sheet.rowNumbers.size() ? sheet.rowNumbers[record] : record + 2;
    QString text = QStringLiteral("The import stopped at row %1 of the sheet").arg(sheetRow);
    if (!rowName.isEmpty()) text += QStringLiteral(" (%1)").arg(rowName);
    text += QStringLiteral(": ") + reason + QLatin1Char('\n') +
            QStringLiteral("Nothing of that row was saved; the rows before it are.");
    stop_ = Outcome::failure(text, kProductName);
}
