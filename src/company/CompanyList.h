#pragma once

#include <QString>
#include <QStringList>

class Connection;

// The company databases of a server and what the Open Company window shows of one.
namespace CompanyList {

enum class Rule {
    AtLoad,       // every company database but the template itself
    ServerEnter,  // also leaving out names that begin with "corvena" or hold "_"
};

// The company databases (those holding a ParamList table, and not an
// unfinished copy: NewCompany) in the order the server lists its databases,
// names trimmed. `conn` is any open connection to
// the server.
QStringList companyDatabases(Connection& conn, Rule rule);

struct Summary {
    QString companyName;  // CompName, trimmed
    QString period;       // "01/Apr/2008 - 31/Mar/2009"
};
// The company name and period of `database`, read in one query. Throws
// (DbException) when the database cannot be read.
Summary summary(Connection& conn, const QString& database);

}  // namespace CompanyList
