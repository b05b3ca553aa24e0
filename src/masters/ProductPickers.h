#pragma once

#include <QList>
#include <QSet>
#include <QString>

#include <optional>

class Connection;

// What the product window's pickers and lists show, read headless: the
// distributors of a manufacturer, the suppliers of a product, and the tax slabs
// with the company's own tax names.
namespace ProductPickers {

struct Entry {
    QString code;
    QString text;
};

// The distributors linked to a manufacturer (manudist), by name. Each shows its
// name, then "-" and its city (line breaks as blanks) when it has one. A link
// to a distributor that is not stored gives no entry.
QList<Entry> distributorsOf(Connection& conn, const QString& manfCode);

// The distributors recorded as supplying the product.
QSet<QString> suppliersOf(Connection& conn, const QString& productCode);

// A slab as its picker lists it: "name - description", under its tax code
// (0..2 the three taxes, 3 discount, 4 surcharge, 5 abatement, 6 VAT, 7 cess).
struct Slab {
    int taxCode = -1;
    QString code;
    QString text;
};
// Every slab of a known tax code, in the server's order (one query).
QList<Slab> slabs(Connection& conn);

// The company's tax settings: its names of the three taxes (by code 0..2, as
// stored, an empty name included; none without a taxmaster row of the code)
// and the tax codes it switched off.
struct TaxNames {
    std::optional<QString> names[3];
    QSet<int> disabled;
};
TaxNames taxNames(Connection& conn);

}  // namespace ProductPickers
