#include "company/ExactColumns.h"

#include "company/TemplateScripts.h"
#include "core/db/Connection.h"
#include "core/db/DbError.h"

#include <QMap>
#include <QRegularExpression>

#include <optional>

namespace {

// The definition of `column` in the template's CREATE TABLE text: what follows
// the column's name on its line, without the trailing comma and comment.
std::optional<QString> templateDefinition(const QString& createTable, const QString& column) {
    const QRegularExpression line(
        QStringLiteral("^\\s*`%1`\\s+(.*?)\\s*,?\\s*(?:--.*)?$").arg(QRegularExpression::escape(column)),
        QRegularExpression::MultilineOption | QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = line.match(createTable);
    if (!m.hasMatch()) return std::nullopt;
    return m.captured(1);
}

bool isExactType(const QString& definition) {
    return definition.startsWith(QLatin1String("DECIMAL"), Qt::CaseInsensitive);
}

}  // namespace

QStringList convertToExactColumns(Connection& conn, const QString& database) {
    // Floating-point columns of the database, by table, in column order.
    QMap<QString, QStringList> floating;
    Recordset rs = conn.openRecordset(
        QStringLiteral("SELECT TABLE_NAME, COLUMN_NAME FROM information_schema.COLUMNS "
                       "WHERE TABLE_SCHEMA = ? AND DATA_TYPE IN ('double', 'float') "
                       "ORDER BY TABLE_NAME, ORDINAL_POSITION"),
        {database});
    for (; !rs.eof(); rs.moveNext()) floating[rs.text(QStringLiteral("TABLE_NAME")).toLower()] << rs.text(QStringLiteral("COLUMN_NAME"));

    QStringList changed;
    for (auto it = floating.cbegin(); it != floating.cend(); ++it) {
        QString createTable;
        try {
            createTable = TemplateScripts::createTable(it.key());
        } catch (const DbException&) {
            continue;  // not a table of the template
        }
        QStringList modifications;
        for (const QString& column : it.value()) {
            const auto definition = templateDefinition(createTable, column);
            if (!definition || !isExactType(*definition)) continue;
            modifications << QStringLiteral("MODIFY COLUMN %1 %2").arg(Connection::quoteIdentifier(column), *definition);
            changed << it.key() + QLatin1Char('.') + column;
        }
        if (modifications.isEmpty()) continue;
        conn.execute(QStringLiteral("ALTER TABLE %1 %2")
                         .arg(Connection::quoteIdentifier(it.key()), modifications.join(QStringLiteral(", "))));
    }
    return changed;
}
