#pragma once

#include "core/stock/StockMovements.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>
#include <utility>

class Connection;

// moveLinesStock for a save whose stock rows are only its own lines' batches,
// taking step 4 of the save's lock order (core/db/SaveLocks.h) by its writes:
// the running stock of the lines' products, then of their batches, moved by
// `sign` ("+" in, "-" out) relative to the stored values, a line's quantity at
// a time (lines of one batch add up on its row) in the keys' order (codes
// trimmed, any case), all the lines in one round trip a table
// (executeStrictRows; for plain codes, CodeKeys::plain, each product's and
// batch's lines added up here and each table moved by one update, both
// sent); then each line's quantity added to the `column` of its Inventory row
// of the date and depot (sent: Connection::sendBulk). Every line's batch is
// checked on the way: when some line met no batch, lockStockRows names the
// first such line and it is given back (the save refuses and rolls back what
// was written). A missing product row is not changed. Any other sign moves no
// running stock. A warning fails the save (failStatement), at the latest when
// the answers are taken, at the save's next statement.
std::optional<std::pair<QString, QString>> lockAndMoveLinesStock(Connection& conn, const QDate& date, qint16 depotCode,
                                                                 InventoryColumn column, const QList<StockChange>& changes,
                                                                 const QString& sign);
