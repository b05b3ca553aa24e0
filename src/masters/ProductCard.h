#pragma once

#include "core/hooks/LookupList.h"

#include "core/db/Outcome.h"
#include "core/numbers/Money.h"

#include <QString>
#include <QStringList>

class Connection;

// A product as the product card holds it: the codes of the chosen group,
// manufacturer, shelf and generic name (empty when none is chosen), the two
// stock levels and the selected suppliers' codes.
struct ProductCardEntry {
    QString code, name, group, manufacturer, shelf, generic;
    Quantity minLevel, maxLevel;
    QString description, usage;
    QStringList suppliers;
};

// What a save or delete of the product card reports: its outcome, and for a
// refusal the field the window puts the focus on.
struct ProductCardResult {
    enum Field { None, Code, Name, Group, Manufacturer, MinLevel, GroupCode, GroupName };
    Outcome outcome = Outcome::done();
    Field focus = None;
    bool ok() const { return outcome.ok(); }
};

// The saves and deletes of the product card (products and product groups). Each
// runs in one transaction; its checks compare by equality, never by a pattern.
namespace ProductCard {

inline const QString kTitle = QStringLiteral("Products and Product Groups");

// Checks and stores a product. A new one gets its row (stock 0), its supplier
// links, its two tax-slab rows (-1 in every slab and basis column) and the
// product-code counter; an edit updates the columns the card shows (stock and
// the rest kept) and replaces the supplier links. Optional codes left empty are
// stored as NULL. Codes starting with "0" are refused; names take up to 100
// characters. `manufacturerRequired`: the company's products carry a manufacturer.
ProductCardResult saveProduct(Connection& conn, const ProductCardEntry& entry, bool isNew, bool manufacturerRequired);
// Whether a batch or anything of ProductStore::kProductNamers names the product.
bool productReferenced(Connection& conn, const QString& code);
// Deletes a product with its supplier links and tax-slab rows, in one
// transaction, refused while productReferenced.
ProductCardResult deleteProduct(Connection& conn, const QString& code);

// Checks and stores a product group (the "GPCode" counter with a new one).
ProductCardResult saveGroup(Connection& conn, const QString& code, const QString& name, const QString& description,
                            bool isNew);
// Why the group cannot be deleted (ProductStore::kProductGroupNamers): "The
// Group can't be deleted !! \n Products present in this group." while products
// are filed under it, else what names it; empty when nothing does.
QString groupRefusal(Connection& conn, const QString& code);
// Deletes the group in one transaction, refused (groupRefusal) while anything names it.
ProductCardResult deleteGroup(Connection& conn, const QString& code);

// The look-up refresh after a commit lives in core, beside the ledger one.
using ::sbRefreshProductList;

}  // namespace ProductCard

class DataTable;

namespace ProductCard {

// The search options of the card, by index: 0 all groups, 1 group code (whole
// LIKE pattern), 2 group name beginning, 3 all products, 4 product code (whole
// pattern, trimmed), 5 product name beginning, 6 group name containing, 7
// generic code containing (its list carries the generic name after the group
// name). Products are listed only with an existing group.
enum SearchBy { AllGroups, GroupCode, GroupName, AllProducts, ProductCode, ProductName, UnderGroup, ByGeneric };
DataTable list(Connection& conn, int option, const QString& text);
// The suppliers linked to the manufacturer: code and "name , address" (an
// address's line breaks as blanks); links to a missing supplier are left out.
// Ordered by name, or (`byName` false) in the server's order.
DataTable suppliersOf(Connection& conn, const QString& manufacturer, bool byName = true);
// The codes of the product's suppliers.
QStringList productSuppliers(Connection& conn, const QString& code);

}  // namespace ProductCard
