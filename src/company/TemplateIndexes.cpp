#include "company/TemplateIndexes.h"

#include "core/db/Connection.h"
#include "core/db/SqlScript.h"
#include "core/db/TemplateDatabase.h"

#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSet>

namespace {

struct TemplateIndex {
    QString name;
    QStringList columns;
};

// The plain indexes of each template table, by lower-case table name.
QHash<QString, QList<TemplateIndex>> templateIndexes() {
    static const QRegularExpression table(QStringLiteral("^\\s*CREATE\\s+TABLE\\s+`?([A-Za-z0-9_-]+)`?\\s*\\("),
                                          QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression key(QStringLiteral("^\\s*KEY\\s+`([A-Za-z0-9_]+)`\\s*\\(([^)]*)\\)"),
                                        QRegularExpression::CaseInsensitiveOption | QRegularExpression::MultilineOption);
    QHash<QString, QList<TemplateIndex>> out;
    for (const QString& file : TemplateDatabase::scriptFiles()) {
        if (!file.startsWith(QLatin1String(":/db/schema/"))) continue;
        QFile f(file);
        if (!f.open(QIODevice::ReadOnly)) continue;
        for (const QString& stmt : splitSqlStatements(QString::fromUtf8(f.readAll()))) {
            const QRegularExpressionMatch t = table.match(stmt);
            if (!t.hasMatch()) continue;
            QList<TemplateIndex>& indexes = out[t.captured(1).toLower()];
            for (auto it = key.globalMatch(stmt); it.hasNext();) {
                const QRegularExpressionMatch k = it.next();
                TemplateIndex index{k.captured(1), {}};
                for (QString c : k.captured(2).split(QLatin1Char(','))) index.columns << c.remove(QLatin1Char('`')).trimmed();
                indexes << index;
            }
        }
    }
    return out;
}

}  // namespace

QStringList addMissingIndexes(Connection& conn, const QString& database) {
    // The database's tables, their columns and their indexes, lower case.
    QHash<QString, QSet<QString>> columns;
    for (Recordset rs = conn.openRecordset(QStringLiteral("SELECT TABLE_NAME, COLUMN_NAME FROM information_schema.COLUMNS "
                                                          "WHERE TABLE_SCHEMA = ?"),
                                           {database});
         !rs.eof(); rs.moveNext())
        columns[rs.value(0).toString().toLower()].insert(rs.value(1).toString().toLower());
    QSet<QString> indexes;
    for (Recordset rs = conn.openRecordset(QStringLiteral("SELECT DISTINCT TABLE_NAME, INDEX_NAME FROM "
                                                          "information_schema.STATISTICS WHERE TABLE_SCHEMA = ?"),
                                           {database});
         !rs.eof(); rs.moveNext())
        indexes.insert(rs.value(0).toString().toLower() + QLatin1Char('.') + rs.value(1).toString().toLower());

    QStringList added;
    const QHash<QString, QList<TemplateIndex>> wanted = templateIndexes();
    QStringList tables = wanted.keys();
    tables.sort();
    for (const QString& table : tables) {
        const auto have = columns.constFind(table);
        if (have == columns.constEnd()) continue;
        QStringList clauses;
        for (const TemplateIndex& index : wanted.value(table)) {
            if (indexes.contains(table + QLatin1Char('.') + index.name.toLower())) continue;
            QStringList quoted;
            for (const QString& c : index.columns) {
                if (!have->contains(c.toLower())) {
                    quoted.clear();
                    break;
                }
                quoted << Connection::quoteIdentifier(c);
            }
            if (quoted.isEmpty()) continue;
            clauses << QStringLiteral("ADD KEY %1 (%2)").arg(Connection::quoteIdentifier(index.name),
                                                             quoted.join(QStringLiteral(", ")));
            added << table + QLatin1Char('.') + index.name;
        }
        if (!clauses.isEmpty())
            conn.execute(QStringLiteral("ALTER TABLE %1 %2").arg(Connection::quoteIdentifier(table),
                                                                 clauses.join(QStringLiteral(", "))));
    }
    return added;
}
