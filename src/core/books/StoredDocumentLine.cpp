#include "core/books/StoredDocumentLine.h"

#include "core/db/Recordset.h"

void StoredDocumentLine::read(const Recordset& d) {
    slNo = d.value(QStringLiteral("SlNo")).toInt();
    productCode = d.text(QStringLiteral("PCode"));
    productName = d.text(QStringLiteral("pName"));
    batchCode = d.text(QStringLiteral("BatchCode"));
    packing = d.text(QStringLiteral("Packing"));
    qty = d.quantity(QStringLiteral("Qty"));
    freeQty = d.quantity(QStringLiteral("FreeQty"));
    rate = d.money(QStringLiteral("Rate"));
    discount = d.money(QStringLiteral("Discamt"));
    mrp = d.money(QStringLiteral("mrp"));
    tax = d.money(QStringLiteral("taxamt"));
    amount = d.money(QStringLiteral("grsamt"));
    tax1 = d.money(QStringLiteral("tax"));
    tax3 = d.money(QStringLiteral("ast"));
    charged = ChargedTaxes::fromRecord(d);
}
