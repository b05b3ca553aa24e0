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
//
// Every look-up a save or window makes has an index in the template; an index added to a `db/schema` file
// reaches older companies through the upgrade (`company/TemplateIndexes`: each plain `KEY` of a template
// table the company lacks is added, on every run), so a new index needs no upgrade step of its own (the
// cheque code counter's `ix_pdchequedetail_chqcode` and the bounces' `ix_bouncedcheques_pdccode` came that
// way).
QStringList addMissingIndexes(Connection& conn, const QString& database);
