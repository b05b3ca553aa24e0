#include "company/TemplateScripts.h"

#include "core/db/DbError.h"
#include "core/db/SqlScript.h"

#include <QFile>
#include <QRegularExpression>

namespace {

QStringList statementsOf(const QString& resource) {
    QFile f(resource);
    if (!f.open(QIODevice::ReadOnly))
        throw DbException(DbError{0, QStringLiteral("The program holds no script %1.").arg(resource), QString()});
    return splitSqlStatements(QString::fromUtf8(f.readAll()));
}

}  // namespace

QString TemplateScripts::createTable(const QString& table) {
    const QString resource = QStringLiteral(":/db/schema/%1.sql").arg(table.toLower());
    const QRegularExpression head(QStringLiteral("^\\s*CREATE\\s+TABLE\\s+`?%1`?\\s*\\(")
                                      .arg(QRegularExpression::escape(table)),
                                  QRegularExpression::CaseInsensitiveOption);
    for (const QString& stmt : statementsOf(resource))
        if (head.match(stmt).hasMatch()) return stmt;
    throw DbException(DbError{0, QStringLiteral("%1 does not create the table %2.").arg(resource, table), QString()});
}

QStringList TemplateScripts::seedInserts(const QString& seedFile, const QString& table) {
    const QString resource = QStringLiteral(":/db/seed/%1").arg(seedFile);
    const QRegularExpression head(QStringLiteral("^\\s*INSERT\\s+INTO\\s+`?%1`?\\s*\\(")
                                      .arg(QRegularExpression::escape(table)),
                                  QRegularExpression::CaseInsensitiveOption);
    QStringList found;
    for (const QString& stmt : statementsOf(resource))
        if (head.match(stmt).hasMatch()) found << stmt;
    if (found.isEmpty())
        throw DbException(DbError{0, QStringLiteral("%1 does not fill the table %2.").arg(resource, table), QString()});
    return found;
}
