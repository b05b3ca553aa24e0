#pragma once

#include <QString>
#include <QStringList>

class Connection;

// Every plain index (KEY, not UNIQUE or PRIMARY) that the template's tables
// define and `database` lacks is added to it, as the template defines it, one
// ALTER TABLE per table: a company made before an index joined the template
// gets it once. An index whose columns the table does not have is left out, and
// tables the database does not have are passed over; a second run changes
// nothing. `database` must be the connection's current database. Throws
// DbException when a statement fails. Returns the indexes added, as "table.index".
QStringList addMissingIndexes(Connection& conn, const QString& database);
