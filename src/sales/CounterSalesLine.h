#pragma once

#include "core/numbers/Money.h"
#include "core/stock/BaseQuantity.h"
#include "core/stock/SinglePack.h"
#include "sales/BatchPricing.h"

#include <QDate>
#include <QList>
#include <QString>

// One line of a counter bill, of the waiting list or of a posted counter-sales
// voucher, as a row of the counter-sales grids holds it. Every figure is exact.
struct CounterSalesLine {
    int slNo = 0;            // countersales.SlNo of a waiting line; 0 for a line being typed
    QString productCode;
    QString productName;     // shown only
    QString manufacturer;    // shown only
    QString batchCode;
    QDate expiry;            // shown only
    QString packing;         // "Single" or the batch's packing text
    Quantity qty;
    Quantity freeQty;
    Quantity cf = Quantity(1);  // base units per unit of the chosen packing
    qint16 rateId = 0;       // position of the rate type in the rate-type list
    Money rate;
    Money tax1Per, tax2Per, tax3Per, vatPer, cessPer;
    Money disc;              // the "Disc" cell: the amount typed, or the discount slab's per cent
    Money mrp;
    Money tax1Amt, tax2Amt, tax3Amt, vatAmt, discAmt, cessAmt;
    // What of vatAmt the free units carry (charged only while VAT is charged on
    // free quantities): a posted line keeps it out of its vatamt, in its
    // taxamt, and its voucher's VatForFree sums it.
    Money freeVatAmt;
    Money amount;            // the line total
    qint16 category = 0;     // the product's category: 1 non-medicine, else medicine
    // A posted line read back keeps the percents it was charged at; false for
    // one posted before they were kept (its VAT percent is not known either).
    bool percentsKept = true;
    // A waiting line read back keeps the amount its bill was saved at (with
    // the taxes, the free units' VAT and the discount beside it); false for one
    // saved before they were kept.
    bool amountKept = true;

    // (quantity + free) x cf: what the line moves in base units.
    Quantity baseQty() const { return baseQuantity(qty, cf, freeQty, FreeQuantity::Packs); }
    bool isSingle() const { return isSinglePack(packing); }
    bool taxable() const { return tax1Per.isPositive() || vatPer.isPositive(); }
};

// What a bill or a post stores as its total: the positive amounts of the lines
// it keeps, so a row left out (marked, asked about at Save) counts nowhere.
inline Money keptLinesTotal(const QList<CounterSalesLine>& lines) {
    Money total;
    for (const CounterSalesLine& l : lines)
        if (l.amount.isPositive()) total += l.amount;
    return total;
}
