#pragma once

#include <QString>
#include <QStringList>

class Connection;

// The template company database "corvena23", from which every company is copied.
// Its schema and seed rows travel inside the program (db/schema, db/seed).
class TemplateDatabase {
public:
    static QString name() { return QStringLiteral("corvena23"); }

    // The script files in the order they run: every schema file, then every seed file.
    static QStringList scriptFiles();
    // Number of tables the schema creates.
    static int tableCount();

    static bool databaseExists(Connection& conn, const QString& database);

    // Creates `database` and runs every script in it. A failure drops the
    // half-made database again and rethrows.
    static void install(Connection& conn, const QString& database);

    // Installs the template when the server lacks it (or holds an incomplete one).
    // Safe when several programs or tests start at once: a server lock guards it.
    static void ensureInstalled(Connection& conn);

    // Copies every table of `from` (structure with keys, and rows) into a new database `to`.
    // A failure drops `to` again and rethrows.
    static void copyDatabase(Connection& conn, const QString& from, const QString& to);

    static void dropDatabase(Connection& conn, const QString& database);
};
