#pragma once

#include <QString>
#include <QStringList>

class Connection;

// Money, rate and quantity columns that older company databases hold as binary
// floating point (DOUBLE or FLOAT) are given the exact type the template gives
// them (DECIMAL). For every such column of `database` whose template column is
// DECIMAL, the column takes the template's whole definition (type, null,
// default), one ALTER TABLE per table; stored values are kept, rounded to the
// column's decimals. A column that already has its template's type, and any
// column the template keeps in floating point or does not have, is left alone,
// so a second run changes nothing. Throws DbException when a statement fails
// (a stored value beyond the exact type's range, for one).
// Returns the columns changed, as "table.column".
//
// The company upgrade gives columns an older company still holds as DOUBLE or FLOAT their template type
// (`company/ExactColumns`), once.
QStringList convertToExactColumns(Connection& conn, const QString& database);
