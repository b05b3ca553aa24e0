#pragma once

#include "core/numbers/Money.h"

#include <QString>
#include <QStringList>

#include <optional>

class Connection;

// What a sales line needs of one batch: its four per-pack rates, its packing
// and how many base units a pack holds, and what follows from them for the
// line's unit ("Single" or the pack) and rate type. Shared by every sales entry
// window; the windows only place the answers into their cells.
//
// The sales entry windows meet in a few plain classes of `sales/`, which the older sales forms, the
// counter sales and the point of sale take too: `BatchPricing` (a batch's rates by rate type and unit,
// `GetBatchRate`, the units a batch offers, a rate re-expressed for another unit, the MRP cell),
// `LineFigures` (what a line's cells mean: quantities, a discount typed as an amount or a percentage, the
// provisional line amount), `EntryRows` (what a payment line still lacks, `paymentMissing`, and so when it
// is complete: the save's question names it row by row) and `SalesDocument`, the document as plain values
// that the window hands to its save (`frmnewsales::document()`).
namespace BatchPricing {

// The rate types of the rate box, in the order the box lists them; the item
// data of each row is its number 1 to 4.
struct RateType {
    int code;
    QString caption;
    const char* column;  // the productbatch column holding the per-pack rate
};
const QList<RateType>& rateTypes();
// The productbatch column of a rate type given as text ("1" to "4"); empty for any other text.
QString rateColumn(const QString& rateType);

// A per-pack figure of a batch (a rate or the MRP) for a line's unit: per base
// unit (figure / cf) for "Single", else per pack; rounded once to two
// decimals, halves away from zero. A cf of 0 or below divides nothing.
Money perUnit(Money packFigure, int cf, const QString& unit);

struct BatchRates {
    Money salesRate;
    Money salesRate2;
    Money mrp;
    Money ptr;
    // Base units per pack. A batch stored with 0 counts as 1, so nothing is divided by 0.
    int cf = 1;
    QString packing;  // "Single" when the batch has none
    Money rateOf(int rateType) const;
};

// The batch's row (product and batch codes as given); none when there is no such batch.
// Throws DbException.
std::optional<BatchRates> readBatch(Connection& conn, const QString& productCode, const QString& batchCode);

// The rate of a batch for a rate type ("1" SalesRate, "2" SalesRate2, "3" MRP,
// "4" PTR) and unit: per base unit (rate / cf) for "Single", else per pack,
// rounded to two decimals with halves away from zero. 0 when there is no such
// batch or the rate type is unknown. Throws DbException.
Money GetBatchRate(Connection& conn, const QString& rateType, const QString& productCode, const QString& batchCode,
                   const QString& unit);

// The units a batch offers: its packing first, then "Single" unless a pack holds one unit.
QStringList unitsOf(const BatchRates& batch);

// The rate box's text re-expressed for the unit now chosen: the text in "0.00"
// form is matched, in the order SalesRate, SalesRate2, MRP, PTR, against each
// rate per pack and per base unit; the first match gives its rate per base unit
// for "Single" and per pack for any other unit. A number that matches nothing
// stays, in "0.00" form; a text that is not a number stays as it is; an empty
// unit leaves the text unchanged.
QString unitRateText(const QString& rateText, const QString& unit, const BatchRates& batch);

}  // namespace BatchPricing
