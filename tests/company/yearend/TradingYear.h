#pragma once

// A year of trading saved through the document stores themselves, so the
// stock movements, running stock and ledger balances are what the saves write:
//
//   products P1 (group G1; batch B1, 10 a pack), P2 (G1; B2, singles), P3
//   (group G9, which does not exist; B3, singles); depots 1 and 2;
//   opening stock (P1 5 packs at 20, P2 30 at 1.50), purchases with free
//   goods, one cancelled, a return (the older form's: the party's voucher
//   number in FVNo), a material receipt with its invoice and
//   one without, a transfer to depot 2, sales (one with free goods, one
//   cancelled, one made from a delivery note), a sales return, a
//   point-of-sale bill, counter sales posted and one bill left waiting,
//   excess, shortage and damage, an internal issue and receipt, journals for
//   rent and interest, purchase and sales estimations, and a cheque record.
//
// Dates lie in the template's period, 1 Apr 2026 to 31 Mar 2027, but the
// waiting counter bill, which is saved today.

#include "core/db/Connection.h"

#include <QDate>

namespace TradingYear {

inline const QDate kFrom(2026, 4, 1);
inline const QDate kTo(2027, 3, 31);

// The masters and every document; each save must succeed (a failed one is
// reported as a test failure). Sets gDecimalPlaces 2 and gDefaultDepot 1 for
// the saves; the caller keeps them.
void build(Connection& conn);

// The non-zero Inventory rows, one text per row, in key order.
QStringList inventoryRows(Connection& conn);

}  // namespace TradingYear
