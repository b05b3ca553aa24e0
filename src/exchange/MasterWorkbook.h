#pragma once

#include <QString>
#include <QStringList>

class Connection;

// The Excel export of one master: a workbook of one sheet whose first row
// holds the column names in bold and every later row one record. Ledgers,
// products, account groups and batches are written under friendly names (a
// ledger with its group's name, a product with its group's, a group with the
// group it lies under, "Accounts" for none), each header naming what its
// column holds ("Manufacturer_Code", not the maker's name); the other masters are written
// whole under their own column names. Numbers are number cells, dates date
// cells, everything else text.
//
// The Excel export of one master (`MasterWorkbook`) writes an .xlsx through `core/files/XlsxBook` (numbers
// and dates as number and date cells, the header bold, each header naming what its column holds;
// `MasterWorkbook::importField` tells the import field that takes a header's column back).
namespace MasterWorkbook {

// The sheet's column names for a master key, in order (the header row).
// Throws DbException for a key that is none of the masters.
QStringList columns(Connection& conn, const QString& masterKey);

// The field of the master's import (its target name, as the import field
// catalogue gives it, any letter case) that takes back the column the export
// writes under `header` (any letter case); empty for a header the export
// does not write. The masters written whole answer the header itself, their
// own column's name. Asks the server nothing.
QString importField(const QString& masterKey, const QString& header);

// Writes the master's workbook to `path`, as it is named (no extension is
// added), replacing a file there only once the whole workbook is written.
// Throws on failure (DbException, std::runtime_error), leaving no new file.
void write(Connection& conn, const QString& masterKey, const QString& path);

}  // namespace MasterWorkbook
