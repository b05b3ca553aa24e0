#pragma once

#include "libs/import/ImportRun.h"

#include <QDate>

// The import workers of the product tables: products, batches, and opening
// stock (a product, its batch and the batch's opening quantity per record,
// booked on one opening-stock voucher a day of the import's own).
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
// Each record's product, batch and opening quantity in its transaction. The
// quantity is the batch's line on the import's own opening-stock voucher of
// `today` in depot 1 (made with the day's first line, numbered and booked as
// every opening-stock voucher through stock/OpeningStockStore): a later
// import of that day sets the lines of the batches it names again, so only
// their change moves, and never touches a voucher saved in the window.
void importOpeningStock(ImportRun& run, const QDate& today);

// The mark of the opening-stock vouchers the import writes (their FVNo): a
// later import of the same day books onto such a voucher only.
inline const QString kImportMark = QStringLiteral("Excel import");

} // namespace StockImports
