#pragma once

#include <QString>
#include <QStringList>

class Connection;

// The Excel export of one master: a workbook of one sheet whose first row
// holds the column names in bold and every later row one record. Ledgers,
// products, account groups and batches are written under friendly names (a
// ledger with its group's name, a product with its group's, a group with the
// group it lies under, "Accounts" for none); the other masters are written
// whole under their own column names. Numbers are number cells, dates date
// cells, everything else text.
namespace MasterWorkbook {

// The sheet's column names for a master key, in order (the header row).
// Throws DbException for a key that is none of the masters.
QStringList columns(Connection& conn, const QString& masterKey);

// Writes the master's workbook to `path`, as it is named (no extension is
// added), replacing a file there only once the whole workbook is written.
// Throws on failure (DbException, std::runtime_error), leaving no new file.
void write(Connection& conn, const QString& masterKey, const QString& path);

}  // namespace MasterWorkbook
