#pragma once

#include "core/stock/ChemComb.h"

#include <QChar>
#include <QList>
#include <QString>
#include <QStringList>

class Connection;

// The searches of the search-combination window: the products of one generic
// name, or the products whose chemical combination holds every chosen chemical.
namespace ProductSearch {

struct Item {
    QString id;    // GenericID
    QString name;  // GenericName
};

// The generic names (chemical false) or the chemicals (true), in the server's order.
QList<Item> items(Connection& conn, bool chemical);

// Rows of code, name and stock. Throw DbException.
QList<QStringList> byGenericName(Connection& conn, const QString& genericId);
// Every chosen identifier must stand in chemcomb as a whole identifier: at the
// start or right after a separator, and followed by a separator. No identifiers:
// every product.
QList<QStringList> byChemicals(Connection& conn, const QStringList& genericIds);

}  // namespace ProductSearch
