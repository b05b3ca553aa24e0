#pragma once

#include "libs/import/ImportRun.h"

#include <QDate>

// The import workers of the product tables: products, batches, and opening
// stock (a product, its batch and the batch's opening quantity per record,
// booked on one opening-stock voucher a day of the import's own).
//
// Every character of a cell is stored as it stands. A product the sheet names
// by its name or its code that was stored before the import is updated in
// place only when the user chose to update existing rows (it keeps its code,
// its batches, its stock and every document naming it); otherwise a product
// record naming it is refused, and an opening-stock record books its batch
// under it and leaves the product as it stands. A record whose name and code
// name two different products is refused, and so is a product record whose
// code or name an earlier record of the sheet took. A manufacturer, shelf or
// generic name a record names by code (a manufacturer also by name) must be
// one of the company's; a product record mapped to a manufacturer must name
// one. After the records, the "PCode" counter moves past the new codes that
// follow its form (CodeCounters raiseCounterPast).
namespace StockImports {

ImportTargets productTargets();
// The product records go in groups of kProductGroup, each one transaction
// (ImportRun::runRecords): its new products written together at its end,
// taken for new without a look-up of their own until the product table's
// keys tell of a stored one (the group then runs again, its records looking
// first).
void importProducts(ImportRun& run);
inline constexpr int kProductGroup = 4000;

ImportTargets batchTargets();
// Batches of stored products; a record's opening quantity (ops), when the map
// has one, is booked as the opening-stock import books it, on the import's
// own voucher of `today`. The records go in groups of kBatchGroup, each one
// transaction (ImportRun::runRecords): the group's products and stored
// batches read in one query, its new batches, their voucher lines and stock
// movements sent a thousand at a time while its later records are worked,
// the products' stock and the voucher's amount moved at its end.
void importBatches(ImportRun& run, const QDate& today);
inline constexpr int kBatchGroup = 8000;

ImportTargets openingStockTargets();
// Each record's product, batch and opening quantity. The records go in
// groups of kOpeningStockGroup, each one transaction (ImportRun::runRecords):
// the products their names and codes name read for the group in one query,
// its new products, their new batches and their voucher lines (with the
// stock they move) written together at its end. The
// quantity is the batch's line on the import's own opening-stock voucher of
// `today` in depot 1 (made with the day's first line, numbered and booked as
// every opening-stock voucher through stock/OpeningStockStore): a later
// import of that day sets the lines of the batches it names again, so only
// their change moves, and never touches a voucher saved in the window.
void importOpeningStock(ImportRun& run, const QDate& today);
inline constexpr int kOpeningStockGroup = 1000;

// The mark of the opening-stock vouchers the import writes (their FVNo): a
// later import of the same day books onto such a voucher only.
inline const QString kImportMark = QStringLiteral("Excel import");

} // namespace StockImports
