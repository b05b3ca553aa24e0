#pragma once

#include <QList>
#include <QString>

class Connection;

// The fields a master's Excel import may bind sheet columns to: for the
// twelve table masters, the columns of the master's table that the catalogue
// knows, in the table's own column order (as the server lists them), each
// under its caption and with the column's name as the server reports it as its
// target name (account groups: their lower-case names); accounts and products
// end with "Group Name", products then with "Manufacturer Name". Opening stock
// offers a fixed list and asks the server nothing.
namespace FieldCatalogue {

struct Field {
    QString caption;
    QString target;
};

struct Fields {
    // Appended to the mapping window's caption (" To Products"); empty when the
    // master is unknown or its table lists no columns.
    QString suffix;
    QList<Field> items;
};

// The master keys the catalogue knows (the masters lists' keys, "area",
// "depot" and "openingstock").
bool knows(const QString& masterKey);

// The catalogue of the master. Only a known key reaches the server (as the
// quoted table name of "show columns from"); the server's failure is thrown.
Fields fieldsFor(Connection& conn, const QString& masterKey);

}  // namespace FieldCatalogue
