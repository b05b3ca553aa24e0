#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class Connection;

// The register of products that customers asked for (table ProductEnquiry).
namespace ProductEnquiryRegister {

struct Entry {
    QString name;
    QString remarks;
};

struct SaveResult {
    bool ok = false;
    QString error;       // why nothing was saved
    QStringList refused; // names refused because the product master holds them
    int saved = 0;
};

// Stores the entries with a name in one transaction, each numbered with the
// next serial (the largest SlNo + 1, 1 for an empty register). A name the
// product master holds is refused and the others still stored. Any failure
// stores nothing.
SaveResult save(Connection& conn, const QList<Entry>& entries);

struct DeleteResult {
    bool ok = false;
    QString error;
};
// Removes every register row whose name is one of `names`, in one transaction:
// a failure removes nothing.
DeleteResult remove(Connection& conn, const QStringList& names);

// The whole register in the order the server gives it. Throws DbException.
QList<Entry> readAll(Connection& conn);

}  // namespace ProductEnquiryRegister
