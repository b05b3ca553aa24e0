#pragma once

#include "core/stock/StockMovements.h"

#include <QList>
#include <QString>

#include <optional>
#include <utility>

class Connection;

// Step 4 of the save's lock order (core/db/SaveLocks.h) taken by the writes
// themselves, for a save whose stock rows are only its own lines' batches: the
// running stock of the lines' products, then of their batches, moved by
// `sign` ("+" in, "-" out) relative to the stored values, one update a table
// that locks the rows it moves in key order, as lockStockRows would. Every
// line's batch is checked on the way: the first change naming no ProductBatch
// row is given back (nothing else is promised then: the save refuses and rolls
// back). When the lines' codes do not name one row each (a product row
// missing, or two spellings the server holds equal), what was moved is moved
// back and the save takes the long way: lockStockRows, then sbUpdateStocks,
// which adds up the lines of one row on the server. Any other sign only locks
// and checks. A refused update or a warning fails the save (failStatement).
std::optional<std::pair<QString, QString>> lockAndMoveRunningStock(Connection& conn, const QList<StockChange>& changes,
                                                                   const QString& sign);
