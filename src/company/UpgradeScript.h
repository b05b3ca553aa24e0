#pragma once

#include <QString>

class Connection;

// Schema versions of company databases: the ParamList row "version", a
// dotted list of numbers compared number by number ("2.3" < "2.3.999" <
// "2.3.1004" < "2.3.1008" < "2.4" < "10.0"; missing places count as 0).
namespace SchemaVersion {

// The oldest version that is upgraded, and the version the upgrade writes.
QString oldest();
QString current();

enum class Kind {
    Older,       // before "2.3" (an empty or missing version too): not upgraded
    Current,     // "2.3.1008"
    Upgradable,  // from "2.3" up to "2.3.1008"
    Newer,       // after "2.3.1008": made by a later program, never touched
    Unreadable,  // not a version at all ("garbage"): never touched
};
Kind classify(const QString& version);

// True when `version` is a readable version before `other` (also readable).
bool before(const QString& version, const QString& other);

}  // namespace SchemaVersion

// Runs the upgrade script on `database`, which must be the connection's current
// database; `version` is its version as read before the run (Current or
// Upgradable). Every step may run again and leaves the same result. A current
// database only has its tables and columns checked: the rows the users may have
// changed since (report columns, layouts) are rewritten only on the way up from
// a version that lacks them. Throws (DbException) at the first statement
// that fails; the version row is written last, so a failed run keeps the old one.
void runUpgradeScript(Connection& conn, const QString& database, const QString& version);
