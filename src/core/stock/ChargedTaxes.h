#pragma once

#include "core/numbers/Money.h"

#include <QString>

#include <optional>

class Recordset;

// What a stored document line was charged, as its TransactionDetail row keeps
// it: the percents and amounts of taxes 1 to 3, the VAT and cess percents and
// amounts, the discount percent and amount and the whole tax; and what it was
// saved beside: the base units per unit it moved stock by and its batch's
// rates then. A recalled line shows, prints and saves again these figures, not
// what the masters say now.
struct ChargedTaxes {
    // The percents of taxes 1 to 3; none for a line saved before they were kept.
    std::optional<Money> taxPercent[3];
    Money tax[3];
    Money vatPercent, vatAmount;
    Money cessPercent, cessAmount;
    bool cessKept = false;  // whether the line keeps its cess (null in a line of a window that keeps none)
    Money discPercent, discount;
    Money total;  // taxamt
    // What the whole tax holds beside taxes 1 to 3, the VAT and the cess: the
    // VAT of the free goods (taxamt of a sales-window line keeps it there).
    Money freeVat() const { return total - tax[0] - tax[1] - tax[2] - vatAmount - cessAmount; }
    int cf = 1;   // base units per unit
    // The batch's sales rates 1 and 2 and the PTR of the line's unit (one
    // unit's for a "Single" line of a pack batch) when the line was saved; none
    // for a line that keeps none (saved before they were kept, or by a window
    // that keeps none).
    std::optional<Money> salesRate, salesRate2, ptr;

    // The figures of the current row of a result set that selected columns(alias).
    static ChargedTaxes fromRecord(const Recordset& rs);
    // The select list of those columns, each named by the table's alias:
    // "d.tax1per, d.tax2per, ...".
    static QString columns(const QString& alias);
};
