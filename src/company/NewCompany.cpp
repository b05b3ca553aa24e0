#include "company/NewCompany.h"

#include "core/db/Connection.h"
#include "core/hooks/RightsHook.h"
#include "core/ui/SmallChecks.h"
#include "core/db/TemplateDatabase.h"

NewCompany::NameCheck NewCompany::checkName(const QString& typed) {
    const QString name = typed.trimmed();
    if (name.isEmpty()) return NameCheck::Empty;
    if (name.toLower() == TemplateDatabase::name()) return NameCheck::Invalid;
    if (name.size() > 25 || !ChkPassword(name) || !Connection::isValidDatabaseName(name)) return NameCheck::Invalid;
    return NameCheck::Ok;
}

void NewCompany::createCompanyDatabase(Connection& conn, const QString& source, const QString& name,
                                       bool importCatalogue, const Progress& progress) {
    const QString src = Connection::quoteDatabaseName(source);
    const QString dst = Connection::quoteDatabaseName(name);
    conn.execute(QStringLiteral("CREATE DATABASE ") + dst +
                 QStringLiteral(" CHARACTER SET utf8mb4 COLLATE utf8mb4_general_ci"));
    try {
        Recordset tables = conn.openRecordset(QStringLiteral("SHOW TABLE STATUS FROM ") + src);
        if (progress.begin) progress.begin(tables.recordCount());
        if (!tables.eof() && progress.text) progress.text(QStringLiteral("Creating Company..."));
        int done = 0;
        for (; !tables.eof(); tables.moveNext()) {
            if (tables.value(QStringLiteral("Engine")).isNull()) continue;  // a view
            const QString table = tables.text(QStringLiteral("Name"));
            if (table.compare(QLatin1String("pharmachology"), Qt::CaseInsensitive) == 0 && progress.text)
                progress.text(QStringLiteral("Creating pharmacology"));
            const QString t = Connection::quoteIdentifier(table);
            Recordset def = conn.openRecordset(QStringLiteral("SHOW CREATE TABLE ") + src + QLatin1Char('.') + t);
            QString create = def.value(1).toString();
            create.replace(QStringLiteral("ENGINE=MyISAM"), QStringLiteral("ENGINE=InnoDB"));
            conn.useDatabase(name);
            conn.execute(create);
            conn.execute(QStringLiteral("INSERT INTO ") + dst + QLatin1Char('.') + t + QStringLiteral(" SELECT * FROM ") +
                         src + QLatin1Char('.') + t);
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
        RightsHook::applyAdminPassword(conn, name);
    } catch (...) {
        try {
            TemplateDatabase::dropDatabase(conn, name);
        } catch (...) {
        }
        throw;
    }
}
