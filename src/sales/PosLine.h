#pragma once

#include "core/numbers/Money.h"
#include "core/stock/BaseQuantity.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

// One line of a point-of-sale bill as the window keeps it: what the entry line
// wrote and what the pricing worked out. The grid shows these values; the
// totals, the save and the hold read them from here, exactly.
//
// The window keeps its lines as `PosLine` values beside the grid `flxProd`, which only shows them (a code
// typed or scanned, `posProductByCode`: the product's first batch, else for a text of digits the batch
// whose bar code it is, the line taking its product's code); `priceLine` (`sales/PosPricing`) prices a
// line from the product's sale-side dated slabs with its tax total always the sum of the parts it posts,
// each at the company's decimals as the line shows it (a non-medicine's last part charged taking what the
// shown total holds beside the others, `SalesLineEngine::shownTaxes`, the sales window's rule too), and
// `posTotals` adds the bill up.
struct PosLine {
    QString code;
    QString name;
    QString batch;
    Quantity qty;
    QString qtyText;      // the grid's Qty text where it is not the quantity to two decimals (scans merged)
    Money rate;           // per the line's unit
    QString packing;      // the unit; "Single" (any case) is one base unit
    int cf = 1;           // base units per unit
    QDate expiry;         // null when unknown
    Money mrp;            // per the line's unit
    Money taxPct[3];      // slab percentages of taxes 1 to 3
    Money vatPct;
    Money cessPct;
    Money tradePct;       // discount slab percentage
    // Worked out by PosPricing.
    Money amount;         // qty x rate, two decimals
    Money tax[3];         // amounts of taxes 1 to 3
    Money vat;
    Money cess;
    Money totalTax;       // always the sum of tax[0..2], vat and cess
    Money tradeDisc;
    Money totalDisc;
    Money netAmt;         // amount + totalTax - totalDisc
    // A saved line's batch's sales rates 1 and 2 and PTR as they stood when it
    // was saved; none for a line not saved, or saved before they were kept.
    std::optional<Money> salesRate, salesRate2, ptr;

    Quantity baseQty() const { return baseQuantity(qty, cf); }
};

// The bill's totals from its lines and the bill discount.
struct PosTotals {
    Money gross, tax, disc, net, grand, vat, cess;
    Money taxN[3];
    Quantity qty;
    // The rounding of the grand total: grand + bill discount - net.
    Money roundOff(Money billDiscount) const { return grand + billDiscount - net; }
};

// gross = sum of amounts; net = gross + tax - disc; grand = net - bill discount,
// rounded to a whole number (halves to even) when the company rounds off.
PosTotals posTotals(const QList<PosLine>& lines, Money billDiscount, bool roundOff);

// Why a bill may not stand with its bill discount (BillBounds): a discount past
// the net total it is taken off ("Bill Discount"), or a grand total below 0
// ("Grand Total"); nothing when it stands. The box refuses it when left, the
// save again.
std::optional<QString> posBillRefusal(const QList<PosLine>& lines, Money billDiscount, bool roundOff);
