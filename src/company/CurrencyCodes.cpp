#include "company/CurrencyCodes.h"

#include "company/TemplateScripts.h"
#include "core/db/CodeNamers.h"
#include "core/db/Connection.h"
#include "core/db/Recordset.h"
#include "core/db/TemplateDatabase.h"

#include <QRegularExpression>
#include <QSet>

#include <vector>

namespace {

const QString kTable = QStringLiteral("curcodes");
// The copies of companies pass over these two while they stand.
const QString kNew = TemplateDatabase::upgradeWorkingTables().at(0);
const QString kOld = TemplateDatabase::upgradeWorkingTables().at(1);

// The statement with its table name replaced by `name`.
QString renamed(const QString& statement, const QString& verb, const QString& name) {
    QString s = statement;
    const QRegularExpression head(QStringLiteral("^(\\s*%1\\s+)`?curcodes`?").arg(verb),
                                  QRegularExpression::CaseInsensitiveOption);
    s.replace(head, QStringLiteral("\\1`%1`").arg(name));
    return s;
}

// A code the list no longer offers stays while a document, posting, rate or
// the company names it (whatever of its columns the older table has), so no
// row is left naming a currency that is not there.
void keepNamedCodes(Connection& conn) {
    static const QStringList kColumns = {QStringLiteral("Code"),     QStringLiteral("ISO"),  QStringLiteral("Description"),
                                         QStringLiteral("Currency"), QStringLiteral("Cnge"), QStringLiteral("Symbol"),
                                         QStringLiteral("cngeUnits")};
    QStringList columns;
    for (Recordset rs = conn.openRecordset(QStringLiteral("SHOW COLUMNS FROM `curcodes`")); !rs.eof(); rs.moveNext())
        for (const QString& c : kColumns)
            if (c.compare(rs.value(0).toString(), Qt::CaseInsensitive) == 0) columns << Connection::quoteIdentifier(c);
    if (!columns.contains(QStringLiteral("`Code`"))) return;
    // An older company may not have every column that names a currency yet.
    QSet<QString> present;
    for (Recordset rs = conn.openRecordset(QStringLiteral("SELECT LOWER(TABLE_NAME), LOWER(COLUMN_NAME) FROM "
                                                          "information_schema.COLUMNS WHERE TABLE_SCHEMA = DATABASE()"));
         !rs.eof(); rs.moveNext())
        present.insert(rs.value(0).toString() + QLatin1Char('.') + rs.value(1).toString());
    std::vector<CodeNamer> namers;
    for (const CodeNamer& n : CodeNamers::kCurrencyNamers)
        if (present.contains(QString::fromLatin1(n.table).toLower() + QLatin1Char('.') + QString::fromLatin1(n.column).toLower()))
            namers.push_back(n);
    const QString list = columns.join(QStringLiteral(", "));
    conn.execute(QStringLiteral("INSERT INTO `%1` (%2) SELECT %2 FROM `curcodes` WHERE Code IS NOT NULL "
                                "AND Code NOT IN (SELECT Code FROM `%1` WHERE Code IS NOT NULL) AND %3")
                     .arg(kNew, list, CodeNamers::namedSql(namers, QStringLiteral("`curcodes`.`Code`"))));
}

}  // namespace

void rebuildCurrencyCodes(Connection& conn) {
    const QString create = TemplateScripts::createTable(kTable);
    const QStringList rows = TemplateScripts::seedInserts(QStringLiteral("50_company.sql"), kTable);

    conn.execute(QStringLiteral("DROP TABLE IF EXISTS `curcodes_new`, `curcodes_old`"));
    conn.execute(renamed(create, QStringLiteral("CREATE\\s+TABLE"), kNew));
    for (const QString& insert : rows) conn.execute(renamed(insert, QStringLiteral("INSERT\\s+INTO"), kNew));
    // UGS, the old Ugandan code, is not offered (UGX stands for Uganda).
    conn.execute(QStringLiteral("DELETE FROM `curcodes_new` WHERE Code = 'UGS'"));

    const bool present = !conn.openRecordset(QStringLiteral("SHOW TABLES LIKE 'curcodes'")).isEmpty();
    if (present) keepNamedCodes(conn);
    if (present)
        conn.execute(QStringLiteral("RENAME TABLE `curcodes` TO `curcodes_old`, `curcodes_new` TO `curcodes`"));
    else
        conn.execute(QStringLiteral("RENAME TABLE `curcodes_new` TO `curcodes`"));
    conn.execute(QStringLiteral("DROP TABLE IF EXISTS `curcodes_old`"));
}
