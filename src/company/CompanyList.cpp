#include "company/CompanyList.h"

#include "company/NewCompany.h"
#include "core/db/Connection.h"
#include "core/numbers/Conversions.h"
#include "core/db/TemplateDatabase.h"

#include <QSet>

namespace {

QString displayDate(const QVariant& value) {
    const QString text = value.toString().trimmed();
    const auto d = parseDate(text);
    return d ? formatDate(*d) : text;
}

}  // namespace

QStringList CompanyList::companyDatabases(Connection& conn, Rule rule) {
    // One query finds every database that holds a settings table.
    QSet<QString> withSettings;
    for (Recordset rs = conn.openRecordset(QStringLiteral(
             "SELECT TABLE_SCHEMA FROM information_schema.TABLES WHERE LOWER(TABLE_NAME) = 'paramlist'"));
         !rs.eof(); rs.moveNext())
        withSettings.insert(rs.value(0).toString().toLower());
    // A company copy that is not finished is no company, whatever tables it holds already.
    for (Recordset rs = conn.openRecordset(
             QStringLiteral("SELECT SCHEMA_NAME FROM information_schema.SCHEMATA WHERE SCHEMA_COMMENT = ?"),
             {NewCompany::unfinishedMark()});
         !rs.eof(); rs.moveNext())
        withSettings.remove(rs.value(0).toString().toLower());

    QStringList names;
    for (Recordset rs = conn.openRecordset(QStringLiteral("SHOW DATABASES")); !rs.eof(); rs.moveNext()) {
        const QString name = rs.value(0).toString().trimmed();
        if (name.toLower() == TemplateDatabase::name()) continue;
        if (rule == Rule::ServerEnter &&
            (name.startsWith(QLatin1String("corvena"), Qt::CaseInsensitive) || name.contains(QLatin1Char('_'))))
            continue;
        if (!withSettings.contains(name.toLower())) continue;
        names << name;
    }
    return names;
}

CompanyList::Summary CompanyList::summary(Connection& conn, const QString& database) {
    const QString db = Connection::quoteDatabaseName(database);
    Recordset rs = conn.openRecordset(
        QStringLiteral("SELECT p.ParamValue, p.ParamName, c.CompName FROM %1.ParamList p, %1.company c "
                       "WHERE p.ParamType = 6 AND p.ParamName IN ('periodfrom', 'periodto')")
            .arg(db));
    Summary s;
    if (rs.eof()) return s;
    s.companyName = rs.text(QStringLiteral("CompName")).trimmed();
    for (; !rs.eof(); rs.moveNext()) {
        const QString value = displayDate(rs.value(QStringLiteral("ParamValue")));
        if (rs.text(QStringLiteral("ParamName")).trimmed().toLower() == QLatin1String("periodfrom"))
            s.period = value + QStringLiteral(" - ") + s.period;
        else
            s.period = s.period + value;
    }
    return s;
}
