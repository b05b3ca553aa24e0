#include "company/CurrencyCodes.h"

#include "company/TemplateScripts.h"
#include "core/db/Connection.h"
#include "core/db/TemplateDatabase.h"

#include <QRegularExpression>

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
    if (present)
        conn.execute(QStringLiteral("RENAME TABLE `curcodes` TO `curcodes_old`, `curcodes_new` TO `curcodes`"));
    else
        conn.execute(QStringLiteral("RENAME TABLE `curcodes_new` TO `curcodes`"));
    conn.execute(QStringLiteral("DROP TABLE IF EXISTS `curcodes_old`"));
}
