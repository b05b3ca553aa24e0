#pragma once

#include <QString>
#include <QStringList>

class Connection;

// The template company database "corvena23", from which every company is copied.
// Its schema and seed rows travel inside the program (db/schema, db/seed).
//
// Every company and year is one database, copied from the template database `corvena23`. The template's
// schema (`db/schema/*.sql`, one file per table) and its seed rows (`db/seed/*.sql`) are compiled into the
// program; `TemplateDatabase` installs the template on a server that lacks it and copies it table by table
// into a new company database. Every change to these databases survives the program being killed at any
// moment. The template is whole only once its database comment says so (written last); a template without
// it is dropped and installed again. New Company copies into a staging database (`corvena_new_<name>`,
// commented as unfinished, under a server lock named after the company) and moves all tables to the
// company's name in one `RENAME TABLE`; Open Company never lists an unfinished copy, and opening or
// listing companies clears (or completes) copies whose run is gone.
class TemplateDatabase {
public:
    static QString name() { return QStringLiteral("corvena23"); }

    // The script files in the order they run: every schema file, then every seed file.
    static QStringList scriptFiles();
    // Number of tables the schema creates.
    static int tableCount();

    static bool databaseExists(Connection& conn, const QString& database);

    // The comment of a database (empty when it has none or does not exist).
    static QString databaseComment(Connection& conn, const QString& database);

    // Creates `database` and runs every script in it; the mark that it is whole
    // (the database's comment, completeMark()) is written last. A failure drops
    // the half-made database again and rethrows.
    static void install(Connection& conn, const QString& database);

    // The database comment that only a finished install writes. A template
    // without it was cut off part-way (or made before the mark existed) and is
    // installed again.
    static QString completeMark() { return QStringLiteral("Corvena template, installed whole"); }
    static bool isComplete(Connection& conn, const QString& database);

    // Installs the template `database` when the server lacks it or holds one
    // without the complete mark (which is dropped first). Safe when several
    // programs or tests start at once: a server lock guards it.
    static void ensureInstalled(Connection& conn, const QString& database = name());

    // The tables the schema upgrade builds beside a table while it replaces it
    // (the currency codes are rebuilt on every upgrade and swapped in with one
    // RENAME). They stand only for a moment, never belong to a company, and a
    // copy made meanwhile passes over them.
    static QStringList upgradeWorkingTables() {
        return {QStringLiteral("curcodes_new"), QStringLiteral("curcodes_old")};
    }
    static bool isUpgradeWorkingTable(const QString& table) {
        return upgradeWorkingTables().contains(table, Qt::CaseInsensitive);
    }

    // Copies every table of `from` (structure with keys, and rows) into a new database `to`.
    // A failure drops `to` again and rethrows.
    static void copyDatabase(Connection& conn, const QString& from, const QString& to);

    static void dropDatabase(Connection& conn, const QString& database);
};
