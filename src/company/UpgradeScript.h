#pragma once

#include <QString>

class Connection;

// Schema versions of company databases: the ParamList row "version". Versions
// compare as text, character by character ("2.3" < "2.3.1004" < "2.3.1008").
namespace SchemaVersion {

// The oldest version that is upgraded, and the version the upgrade writes.
QString oldest();
QString current();

enum class Kind {
    Older,       // before "2.3" (an empty or missing version too): not upgraded
    Current,     // exactly "2.3.1008"
    Upgradable,  // any other
};
Kind classify(const QString& version);

}  // namespace SchemaVersion

// Runs the upgrade script on `database`, which must be the connection's current
// database; `version` is its version as read before the run. Every step may run
// again and leaves the same result. Throws (DbException) at the first statement
// that fails; the version row is written last, so a failed run keeps the old one.
void runUpgradeScript(Connection& conn, const QString& database, const QString& version);
