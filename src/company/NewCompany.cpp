#include "company/NewCompany.h"

#include "core/db/Connection.h"
#include "core/db/CrashPoint.h"
#include "core/db/ServerLock.h"
#include "core/hooks/RightsHook.h"
#include "core/db/TemplateDatabase.h"
#include "core/db/Transaction.h"
#include "core/ui/SmallChecks.h"

#include <QSet>

#include <optional>

namespace {

const QString kStagingPrefix = QStringLiteral("corvena_new_");

DbException failure(const QString& text) { return DbException(DbError{0, text, QString()}); }

bool isUnfinished(Connection& conn, const QString& database) {
    return TemplateDatabase::databaseComment(conn, database) == NewCompany::unfinishedMark();
}

QStringList tableNames(Connection& conn, const QString& database) {
    QStringList names;
    for (Recordset rs = conn.openRecordset(QStringLiteral("SELECT TABLE_NAME FROM information_schema.TABLES "
                                                          "WHERE TABLE_SCHEMA = ? ORDER BY TABLE_NAME"),
                                           {database});
         !rs.eof(); rs.moveNext())
        names << rs.value(0).toString();
    return names;
}

void createUnfinished(Connection& conn, const QString& database) {
    conn.execute(QStringLiteral("CREATE DATABASE ") + Connection::quoteDatabaseName(database) +
                 QStringLiteral(" CHARACTER SET utf8mb4 COLLATE utf8mb4_general_ci COMMENT '") +
                 NewCompany::unfinishedMark() + QLatin1Char('\''));
}

void dropQuietly(Connection& conn, const QString& database) {
    try {
        TemplateDatabase::dropDatabase(conn, database);
    } catch (const DbException&) {
        // What is left carries the unfinished mark and is cleared at the next start.
    }
}

// Moves the whole copy from `staging` to `name` (created, marked unfinished,
// when `createTarget`): every table in one RENAME, which the server carries out
// whole or not at all; then the mark comes off and the empty staging database
// goes.
void finishCopy(Connection& conn, const QString& staging, const QString& name, bool createTarget) {
    if (createTarget) {
        createUnfinished(conn, name);
        CrashPoint::reached("company-created");
    }
    const QString dst = Connection::quoteDatabaseName(name);
    QStringList moves;
    if (!staging.isEmpty()) {
        const QString src = Connection::quoteDatabaseName(staging);
        for (const QString& table : tableNames(conn, staging)) {
            const QString t = Connection::quoteIdentifier(table);
            moves << src + QLatin1Char('.') + t + QStringLiteral(" TO ") + dst + QLatin1Char('.') + t;
        }
    }
    if (!moves.isEmpty()) {
        conn.execute(QStringLiteral("RENAME TABLE ") + moves.join(QStringLiteral(", ")));
        CrashPoint::reached("company-renamed");
    }
    conn.execute(QStringLiteral("ALTER DATABASE ") + dst + QStringLiteral(" COMMENT ''"));
    CrashPoint::reached("company-marked");
    if (!staging.isEmpty() && TemplateDatabase::databaseExists(conn, staging)) dropQuietly(conn, staging);
}

// Clears what a run that is gone left of company `name`; the caller holds the
// company's lock. A company database still marked unfinished was created only
// once its copy was whole, so it is completed; a staging copy alone is dropped.
// Returns true when the company was completed.
bool recover(Connection& conn, const QString& name) {
    const QString staging = NewCompany::stagingName(name);
    const bool stagingOurs = isUnfinished(conn, staging);
    if (isUnfinished(conn, name)) {
        if (!tableNames(conn, name).isEmpty() || (stagingOurs && !tableNames(conn, staging).isEmpty())) {
            finishCopy(conn, stagingOurs ? staging : QString(), name, false);
            return true;
        }
        TemplateDatabase::dropDatabase(conn, name);
    }
    if (stagingOurs) TemplateDatabase::dropDatabase(conn, staging);
    return false;
}

}  // namespace

NewCompany::NameCheck NewCompany::checkName(const QString& typed) {
    const QString name = typed.trimmed();
    if (name.isEmpty()) return NameCheck::Empty;
    if (name.toLower() == TemplateDatabase::name()) return NameCheck::Invalid;
    if (name.size() > 25 || !ChkPassword(name) || !Connection::isValidDatabaseName(name)) return NameCheck::Invalid;
    return NameCheck::Ok;
}

QString NewCompany::unfinishedMark() { return QStringLiteral("Corvena company copy, not finished"); }

QString NewCompany::stagingName(const QString& name) { return kStagingPrefix + name.toLower(); }

QString NewCompany::lockName(const QString& name) {
    return QStringLiteral("corvena.newcompany.") + name.toLower();
}

QString NewCompany::nameStateMessage(NameState state, const QString& name) {
    switch (state) {
    case NameState::Free: break;
    case NameState::Taken:
        return QStringLiteral("Database with the same name already exists. Give new name.");
    case NameState::BeingMade:
        return QStringLiteral("The company \"%1\" is being created at another desk. "
                              "Give new name or try again later.")
            .arg(name);
    case NameState::Blocked:
        return QStringLiteral("The database \"%1\" on the server, which Corvena did not make, "
                              "blocks the name \"%2\". Give new name.")
            .arg(stagingName(name), name);
    }
    return QString();
}

NewCompany::NameState NewCompany::nameState(Connection& server, const QString& name) {
    std::optional<ServerLock> lock;
    try {
        lock.emplace(server, lockName(name), 0, nameStateMessage(NameState::BeingMade, name));
    } catch (const DbException&) {
        if (!server.scalar(QStringLiteral("SELECT IS_USED_LOCK(?)"), {lockName(name)}).isNull())
            return NameState::BeingMade;
        throw;
    }
    recover(server, name);
    if (TemplateDatabase::databaseExists(server, name)) return NameState::Taken;
    if (TemplateDatabase::databaseExists(server, stagingName(name))) return NameState::Blocked;
    return NameState::Free;
}

QStringList NewCompany::removeUnfinished(Connection& server) {
    QStringList names;
    QSet<QString> seen;
    for (Recordset rs = server.openRecordset(
             QStringLiteral("SELECT SCHEMA_NAME FROM information_schema.SCHEMATA WHERE SCHEMA_COMMENT = ?"),
             {unfinishedMark()});
         !rs.eof(); rs.moveNext()) {
        QString name = rs.value(0).toString();
        if (name.startsWith(kStagingPrefix, Qt::CaseInsensitive)) name = name.mid(kStagingPrefix.size());
        if (!seen.contains(name.toLower())) {
            seen.insert(name.toLower());
            names << name;
        }
    }
    QStringList completed;
    for (const QString& name : names) {
        try {
            ServerLock lock(server, lockName(name), 0, QString());
            if (recover(server, name)) completed << name;
        } catch (const DbException&) {
            // Being made at another desk right now, or not to be cleared from here: left alone.
        }
    }
    return completed;
}

NewCompany::StagedCompany::StagedCompany(Connection& conn, const QString& name)
    : conn_(conn), name_(name), staging_(stagingName(name)) {
    Connection::quoteDatabaseName(name);  // refuses a name no database may carry before anything is made
    Connection::quoteDatabaseName(staging_);
    lock_ = std::make_unique<ServerLock>(conn, lockName(name), 0, nameStateMessage(NameState::BeingMade, name));
    recover(conn, name);
    if (TemplateDatabase::databaseExists(conn, name)) throw failure(nameStateMessage(NameState::Taken, name));
    if (TemplateDatabase::databaseExists(conn, staging_)) throw failure(nameStateMessage(NameState::Blocked, name));
    createUnfinished(conn, staging_);
}

NewCompany::StagedCompany::~StagedCompany() {
    if (finished_) return;
    // Everything marked unfinished under this company's lock is this run's own.
    Transaction::discardLeftover(conn_);
    try {
        if (isUnfinished(conn_, name_)) TemplateDatabase::dropDatabase(conn_, name_);
        TemplateDatabase::dropDatabase(conn_, staging_);
    } catch (...) {
        // What is left carries the unfinished mark and is cleared at the next start.
    }
}

QStringList NewCompany::StagedCompany::tablesOf(Connection& conn, const QString& source) {
    QStringList names;
    for (Recordset rs = conn.openRecordset(QStringLiteral("SHOW TABLE STATUS FROM ") +
                                           Connection::quoteDatabaseName(source));
         !rs.eof(); rs.moveNext()) {
        if (rs.value(QStringLiteral("Engine")).isNull()) continue;  // a view
        const QString name = rs.text(QStringLiteral("Name"));
        // An upgrade at another desk may be swapping a rebuilt table in just now.
        if (TemplateDatabase::isUpgradeWorkingTable(name)) continue;
        names << name;
    }
    return names;
}

void NewCompany::StagedCompany::createTable(const QString& source, const QString& table, const QString& as) {
    const QString t = Connection::quoteIdentifier(table);
    Recordset def = conn_.openRecordset(QStringLiteral("SHOW CREATE TABLE ") + Connection::quoteDatabaseName(source) +
                                        QLatin1Char('.') + t);
    QString create = def.value(1).toString();
    // "CREATE TABLE `name` (...": the table is made in the staging database.
    const QString head = QStringLiteral("CREATE TABLE ") + t;
    if (!create.startsWith(head, Qt::CaseInsensitive))
        throw failure(QStringLiteral("The definition of table %1 could not be read.").arg(table));
    create.replace(0, head.size(),
                   QStringLiteral("CREATE TABLE ") + Connection::quoteDatabaseName(staging_) + QLatin1Char('.') +
                       Connection::quoteIdentifier(as.isEmpty() ? table : as));
    create.replace(QStringLiteral("ENGINE=MyISAM"), QStringLiteral("ENGINE=InnoDB"));
    conn_.execute(create);
}

void NewCompany::StagedCompany::copyRows(const QString& source, const QString& table, const QString& into) {
    conn_.execute(QStringLiteral("INSERT INTO ") + Connection::quoteDatabaseName(staging_) + QLatin1Char('.') +
                  Connection::quoteIdentifier(into.isEmpty() ? table : into) + QStringLiteral(" SELECT * FROM ") +
                  Connection::quoteDatabaseName(source) + QLatin1Char('.') + Connection::quoteIdentifier(table));
}

void NewCompany::StagedCompany::finish() {
    finishCopy(conn_, staging_, name_, true);
    finished_ = true;
}

void NewCompany::createCompanyDatabase(Connection& conn, const QString& source, const QString& name,
                                       bool importCatalogue, const Progress& progress) {
    Connection::quoteDatabaseName(source);
    StagedCompany staged(conn, name);
    const QString dst = Connection::quoteDatabaseName(staged.staging());
    const QStringList tables = StagedCompany::tablesOf(conn, source);
    if (progress.begin) progress.begin(int(tables.size()));
    if (!tables.isEmpty() && progress.text) progress.text(QStringLiteral("Creating Company..."));
    int done = 0;
    for (const QString& table : tables) {
        if (table.compare(QLatin1String("pharmachology"), Qt::CaseInsensitive) == 0 && progress.text)
            progress.text(QStringLiteral("Creating pharmacology"));
        staged.createTable(source, table);
        staged.copyRows(source, table);
        CrashPoint::reached("company-table");
        if (progress.copied) progress.copied(++done, table);
    }
    if (progress.text) progress.text(QString());

    if (!importCatalogue) {
        if (progress.text) progress.text(QStringLiteral("Clearing Database"));
        for (const char* table : {"product", "productgroup", "genericnames", "manufacturer", "pharmachology"})
            conn.execute(QStringLiteral("DELETE FROM ") + dst + QLatin1Char('.') +
                         Connection::quoteIdentifier(QString::fromLatin1(table)));
        conn.execute(QStringLiteral("UPDATE ") + dst +
                     QStringLiteral(".ParamList SET ParamValue = '0' WHERE ParamName = 'PCode' AND ParamType = 4"));
    }
    // The administrator's login takes this installation's initial password.
    RightsHook::applyAdminPassword(conn, staged.staging());
    CrashPoint::reached("company-copied");
    staged.finish();
}
