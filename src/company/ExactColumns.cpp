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

// The digits before the point of an exact type ("DECIMAL(18,4)": 14), or none.
std::optional<int> wholeDigits(const QString& definition) {
    static const QRegularExpression decimal(QStringLiteral("^DECIMAL\\s*\\(\\s*(\\d+)\\s*,\\s*(\\d+)\\s*\\)"),
                                            QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = decimal.match(definition);
    if (!m.hasMatch()) return std::nullopt;
    return m.captured(1).toInt() - m.captured(2).toInt();
}

// Refuses, before anything changes, a column holding a value its exact type cannot hold.
void requireValuesFit(Connection& conn, const QString& table, const QString& column, int digits) {
    const QString limit = QStringLiteral("1") + QString(digits, QLatin1Char('0'));
    const QVariant beyond = conn.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE ABS(%2) >= %3")
                                            .arg(Connection::quoteIdentifier(table), Connection::quoteIdentifier(column), limit));
    if (beyond.toLongLong() == 0) return;
    throw DbException(DbError{
        0,
        QStringLiteral("The column %1.%2 holds %3 amount(s) of %4 or more, beyond what its exact type holds. "
                       "Correct them, then open the company again.")
            .arg(table, column, beyond.toString(), limit),
        QString()});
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

    // Every value is checked before any table changes.
    QStringList changed;
    QList<QPair<QString, QStringList>> alterations;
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
            const auto digits = definition ? wholeDigits(*definition) : std::nullopt;
            if (!digits) continue;
            requireValuesFit(conn, it.key(), column, *digits);
            modifications << QStringLiteral("MODIFY COLUMN %1 %2").arg(Connection::quoteIdentifier(column), *definition);
            changed << it.key() + QLatin1Char('.') + column;
        }
        if (!modifications.isEmpty()) alterations.append({it.key(), modifications});
    }
    for (const auto& [table, modifications] : alterations)
        conn.execute(QStringLiteral("ALTER TABLE %1 %2")
                         .arg(Connection::quoteIdentifier(table), modifications.join(QStringLiteral(", "))));
    return changed;
}
