#pragma once

#include "core/db/Outcome.h"
#include "core/db/CodeNamers.h"
#include "masters/ProductRules.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class Connection;

// The slab choices of one side of a product: slab codes of slabmaster (-1 none),
// VatOn as the list position (0 MRP, 1 PTR, -1 none) and CessOn as stored
// (ProductRules::cessOnStored of the list position).
//
// The product master (`masters/ProductStore`, which links `corvena_stock` for it) books a batch's opening
// quantity through `setBatchOpeningStock`: a batch's own voucher (its one single-unit line at depot 1)
// takes the batch's rates per single unit; an unchanged quantity moves no stock; a rise goes onto the
// batch's single-unit line of the latest depot-1 voucher, else onto a new voucher dated today (its stock
// joining a purchase invoice's row of the batch at depot 1 when there is one); a fall comes off the
// batch's lines, latest voucher first (whole packs on a line kept in packs), a voucher left without lines
// deleted with its debit. Each voucher changed gets its amount and debit again. The product master keeps
// the typed split of the quantity into `OPS` and `OPP`. A product is deleted only while nothing names it
// (`ProductStore::canDeleteProduct`, checked again inside the delete's transaction): stock above 0 refuses
// it as before, and so does any document line (`transactiondetail`, a counter bill not yet posted, a POS
// bill on hold, a costing line) or stock movement, the words naming the first kind found; the delete then
// takes the product's batches, slabs and supplier links.
struct ProductSlabs {
    int tax1 = -1;
    int tax2 = -1;
    int tax3 = -1;
    int vat = -1;
    int discount = -1;
    int surcharge = -1;
    int abatment = -1;
    int vatOn = -1;
    int cess = -1;
    int cessOn = -1;
};

// A product as the product window enters it.
struct ProductRecord {
    QString code;
    QString name;
    QString groupCode;  // empty: none chosen
    QString minLevel;
    QString reorderLevel;
    QString maxLevel;
    QString description;
    QString shelfCode;  // empty: none (stored as NULL)
    QString manfCode;   // empty: none (stored as NULL)
    QString genericId;
    QString use;
    QStringList chemicals;  // GenericID codes in list order
    bool nonMedicine = false;
    QList<BatchRow> batches;  // the grid's data rows
    ProductSlabs sales;
    ProductSlabs purchase;
    QStringList distributors;  // ticked DistCodes in list order
};

struct ProductGroupRecord {
    QString code;
    QString name;
    QString description;
};

namespace ProductStore {

// The first fault of the product page, as the window shows it (its message and
// title), or done. `codeTyped` is true when the product code box is open for
// typing: the code is then checked against the stored products.
// `ask` is put the incompleteRowsQuestion when some rows cannot be saved; its
// false cancels (an empty `ask` goes on).
// The box a refusal of checkProduct concerns, for the window to give the focus.
enum class ProductField { None, Code, Name, Group, Manufacturer, MinLevel };
Outcome checkProduct(Connection& conn, const ProductRecord& p, bool manufacturerRequired, bool codeTyped,
                     const std::function<bool(const QString& question)>& ask = {}, ProductField* field = nullptr);

// "The row[s] 1,3 can't be saved.\n Do you want to continue?" for those rows.
QString incompleteRowsQuestion(const QList<int>& rows);

// Saves the product in one transaction: the product row (inserted, or updated
// when `edit`; an update that finds no row fails), its batches, both
// productslab rows and the productdistributor rows. Only complete grid rows are
// stored. A stored batch keeps its bar code and running stock. Each batch's
// opening quantity (OS(S) + CF x OS(P)) is booked through
// OpeningStockStore::setBatchOpeningStock, so only its change moves stock,
// "OS" vouchers and the OPSTK debit, and an unchanged one moves none of them; a batch's own
// voucher follows its rates.
// A row loaded from a stored batch stands for that batch (BatchRow::storedBatch):
// a new name there renames it, refused while anything names the batch
// (BatchStore::namedBy, BatchStore::kRenameRefusedText); a stored batch no row
// stands for is removed, refused while anything names it. A renamed batch keeps
// its bar code and running stock. Failures roll everything back.
Outcome saveProduct(Connection& conn, const ProductRecord& p, bool edit);

// Saves a product group; a new one is checked for a taken code and name and
// recorded as the "GPCode" counter's last code.
Outcome saveGroup(Connection& conn, const ProductGroupRecord& g, bool edit);

// A product is refused while its Inventory balance (all dates and depots) is
// above 0 ("This product is in use."), and while a document line (a saved
// document, a counter bill not yet posted, a POS bill on hold, a costing
// document) or a stock movement names it, the words naming the first kind
// found (a document by its name and number). A group while anything of
// kProductGroupNamers names it ("Data is in Use. ").
// Every column that can name a product group by its code: the products filed
// under it, the groups under it and the insurance companies' discounts by
// group. A group's code never changes (an edit keeps it), so both group
// deletes (here and ProductCard's) read this list.
extern const CodeNamer kProductGroupNamers[3];
// Every column that can name a product by its code, besides its own batches,
// slab rows and supplier links: document lines, counter bills not yet posted,
// POS bills on hold, the costing documents, stock movements and the voucher
// clipboard. A product's code never changes; both product deletes (here and
// ProductCard's) read this list.
extern const CodeNamer kProductNamers[8];
Outcome canDeleteProduct(Connection& conn, const QString& code);
Outcome canDeleteGroup(Connection& conn, const QString& code);

// Deletes the product with its batches, slab rows and supplier links in one
// transaction (checking its use again inside it).
Outcome deleteProduct(Connection& conn, const QString& code);
Outcome deleteGroup(Connection& conn, const QString& code);

// The message a failed product or group save shows: "Duplicate entry for
// product name" for a duplicate product name (server error 1062 on its key),
// else the failure's own text.
QString saveFailureText(const std::exception& e);

}  // namespace ProductStore
