#pragma once

#include "core/numbers/Money.h"
#include "core/stock/ChargedTaxes.h"

#include <QString>

class Recordset;

// What every recalled document line reads alike from its transactiondetail
// row: its place, product and batch (with the product's name), packing,
// quantities, rate, discount, MRP, tax, amount, the amounts of taxes 1 and 3
// and every tax figure it was charged. A store's own line derives from it and
// reads the rest of its columns itself.
struct StoredDocumentLine {
    int slNo = 0;
    QString productCode, productName, batchCode, packing;
    Quantity qty, freeQty;
    Money rate, discount, mrp, tax, amount;
    Money tax1, tax3;  // tax and ast: the amounts of taxes 1 and 3
    ChargedTaxes charged;

    // Reads the current row of `d`, which selected SlNo, PCode, pName,
    // BatchCode, Packing, Qty, FreeQty, Rate, mrp, grsamt and
    // ChargedTaxes::columns (Discamt, taxamt, tax and ast among them).
    void read(const Recordset& d);
};
