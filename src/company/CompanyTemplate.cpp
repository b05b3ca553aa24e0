#include "company/CompanyTemplate.h"

#include "core/db/Connection.h"
#include "core/state/ProgramState.h"
#include "core/db/TemplateDatabase.h"

namespace {

QString& templateNameRef() {
    static QString name = TemplateDatabase::name();
    return name;
}

}  // namespace

QString companyTemplateName() { return templateNameRef(); }

void setCompanyTemplateName(const QString& name) {
    templateNameRef() = name.isEmpty() ? TemplateDatabase::name() : name;
}

void openCompanyTemplate(Connection& conn) {
    const QString name = companyTemplateName();
    const QString text = fnConnectionString(name);
    if (text.isEmpty())
        throw DbException(DbError{0, QStringLiteral("No database server is configured."), QString()});
    ConnectionSettings settings = ConnectionSettings::parse(text);
    if (name != TemplateDatabase::name()) {
        conn.open(settings);
        return;
    }
    settings.database.clear();
    conn.open(settings);
    TemplateDatabase::ensureInstalled(conn);
    conn.useDatabase(name);
}
