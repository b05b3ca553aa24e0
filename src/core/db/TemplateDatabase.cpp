#include "core/db/TemplateDatabase.h"

#include "core/db/Connection.h"
#include "core/db/CrashPoint.h"
#include "core/db/ServerLock.h"
#include "core/db/SqlScript.h"

#include <QDir>
#include <QFile>

namespace {

QStringList resourceFiles(const QString& folder) {
    QDir dir(folder);
    QStringList names = dir.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name);
    for (QString& n : names) n = folder + QLatin1Char('/') + n;
    return names;
}

QString readText(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw DbException(DbError{0, QStringLiteral("Cannot read %1").arg(path), QString()});
    return QString::fromUtf8(f.readAll());
}

}  // namespace

QStringList TemplateDatabase::scriptFiles() {
    return resourceFiles(QStringLiteral(":/db/schema")) + resourceFiles(QStringLiteral(":/db/seed"));
}

int TemplateDatabase::tableCount() { return int(resourceFiles(QStringLiteral(":/db/schema")).size()); }

bool TemplateDatabase::databaseExists(Connection& conn, const QString& database) {
    return !conn.scalar(QStringLiteral("SELECT SCHEMA_NAME FROM information_schema.SCHEMATA WHERE SCHEMA_NAME = ?"),
                        {database})
                .isNull();
}

QString TemplateDatabase::databaseComment(Connection& conn, const QString& database) {
    return conn
        .scalar(QStringLiteral("SELECT SCHEMA_COMMENT FROM information_schema.SCHEMATA "
                               "WHERE SCHEMA_NAME = ?"),
                {database})
        .toString();
}

bool TemplateDatabase::isComplete(Connection& conn, const QString& database) {
    return databaseComment(conn, database) == completeMark();
}

void TemplateDatabase::dropDatabase(Connection& conn, const QString& database) {
    conn.execute(QStringLiteral("DROP DATABASE IF EXISTS ") + Connection::quoteDatabaseName(database));
}

void TemplateDatabase::install(Connection& conn, const QString& database) {
    const QString quoted = Connection::quoteDatabaseName(database);
    const QString previous = conn.databaseName();
    conn.execute(QStringLiteral("CREATE DATABASE ") + quoted +
                 QStringLiteral(" CHARACTER SET utf8mb4 COLLATE utf8mb4_general_ci"));
    try {
        conn.useDatabase(database);
        for (const QString& file : scriptFiles()) {
            for (const QString& stmt : splitSqlStatements(readText(file))) conn.execute(stmt);
            CrashPoint::reached("template-script");
        }
        // Last of all: until this comment stands, the database is no template.
        conn.execute(QStringLiteral("ALTER DATABASE ") + quoted + QStringLiteral(" COMMENT '") +
                     completeMark() + QLatin1Char('\''));
    } catch (...) {
        try {
            dropDatabase(conn, database);
        } catch (...) {
        }
        if (!previous.isEmpty()) conn.useDatabase(previous);
        throw;
    }
    if (!previous.isEmpty()) conn.useDatabase(previous);
}

void TemplateDatabase::ensureInstalled(Connection& conn, const QString& database) {
    const QString lockName = (QStringLiteral("corvena.template.") + database.toLower()).left(64);
    ServerLock lock(conn, lockName, 120, QStringLiteral("Timed out waiting for the server lock %1").arg(lockName));
    if (isComplete(conn, database)) return;
    // Missing, or left behind by an install that never finished: start again.
    dropDatabase(conn, database);
    install(conn, database);
}

void TemplateDatabase::copyDatabase(Connection& conn, const QString& from, const QString& to) {
    const QString src = Connection::quoteDatabaseName(from);
    const QString dst = Connection::quoteDatabaseName(to);
    Recordset tables = conn.openRecordset(
        QStringLiteral("SELECT TABLE_NAME FROM information_schema.TABLES WHERE TABLE_SCHEMA = ? "
                       "AND TABLE_TYPE = 'BASE TABLE' ORDER BY TABLE_NAME"),
        {from});
    conn.execute(QStringLiteral("CREATE DATABASE ") + dst +
                 QStringLiteral(" CHARACTER SET utf8mb4 COLLATE utf8mb4_general_ci"));
    try {
        for (; !tables.eof(); tables.moveNext()) {
            const QString name = tables.text(QStringLiteral("TABLE_NAME"));
            if (isUpgradeWorkingTable(name)) continue;
            const QString t = Connection::quoteIdentifier(name);
            conn.execute(QStringLiteral("CREATE TABLE ") + dst + '.' + t + QStringLiteral(" LIKE ") + src + '.' + t);
            conn.execute(QStringLiteral("INSERT INTO ") + dst + '.' + t + QStringLiteral(" SELECT * FROM ") + src +
                         '.' + t);
        }
    } catch (...) {
        try {
            dropDatabase(conn, to);
        } catch (...) {
        }
        throw;
    }
}
