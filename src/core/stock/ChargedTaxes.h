#pragma once

#include "core/numbers/Money.h"

#include <QString>

#include <optional>

class Recordset;

// What a stored document line was charged, as its TransactionDetail row keeps
// it: the percents and amounts of taxes 1 to 3, the VAT and cess percents and
// amounts, the discount percent and amount and the whole tax. A recalled line
// shows, prints and saves again these figures, not what the masters say now.
struct ChargedTaxes {
    // The percents of taxes 1 to 3; none for a line saved before they were kept.
    std::optional<Money> taxPercent[3];
    Money tax[3];
    Money vatPercent, vatAmount;
    Money cessPercent, cessAmount;
    Money discPercent, discount;
    Money total;  // taxamt

    // The figures of the current row of a result set that selected columns(alias).
    static ChargedTaxes fromRecord(const Recordset& rs);
    // The select list of those columns, each named by the table's alias:
    // "d.tax1per, d.tax2per, ...".
    static QString columns(const QString& alias);
};
