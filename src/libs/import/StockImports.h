#pragma once

#include "core/numbers/Money.h"
#include "libs/import/ImportRun.h"

#include <QDate>

// The import workers of the product tables: products, batches, and opening
// stock (a product, its batch and the batch's opening quantity per record,
// with one opening-stock voucher master a day for the import).
//
// A product the sheet names by its name or its code is updated in place: it
// keeps its code, its batches, its stock and every document naming it. A
// record whose name and code name two different products is refused.
namespace StockImports {

ImportTargets productTargets();
void importProducts(ImportRun& run);

ImportTargets batchTargets();
void importBatches(ImportRun& run);

ImportTargets openingStockTargets();
// `today` is the day the movements and the voucher master are dated. Returns
// whether the day's master was written (not after a stop).
bool importOpeningStock(ImportRun& run, const QDate& today);

// The mark of the opening-stock voucher masters the import writes (their
// FVNo): a later import of the same day replaces only such a master.
inline const QString kImportMark = QStringLiteral("Excel import");

// The quantity the import has booked on the batch's opening-stock row of
// `day` in depot 1: that row's OS less what the opening-stock vouchers of
// that day in depot 1 hold of the batch (every other writer of opening stock
// writes voucher lines), kept within 0 and the row's OS. Locks the row.
Quantity importedOpeningStock(Connection& conn, const QDate& day, const QString& productCode,
                              const QString& batchCode);

} // namespace StockImports
