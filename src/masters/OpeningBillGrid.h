#pragma once

#include "core/numbers/Money.h"
#include "masters/LedgerStore.h"

#include <QDate>
#include <QList>
#include <QStringList>

class FlexGrid;

// The bill-wise opening grid flxBalance of frmAccounts: column 0 the row
// marker ("x" for an incomplete or invalid row), 1 the serial, 2 the date
// ("dd/MMM/yyyy"), 3 the bill number, 4 the voucher type, 5 the side ("Dr" or
// "Cr"), 6 the amount. A row is complete when date, number, type and side are
// filled and the amount is above 0; a complete row dated on or after the
// opening date is invalid.
namespace OpeningBillGrid {

// Sets every row's marker; answers the gross total of the complete rows (debit
// and credit rows added alike, invalid rows counted).
Money markRows(FlexGrid& grid, const QDate& openingDate);
// The net of the rows not marked "x": debits ("Dr" exactly) less the others.
Money calctotal(const FlexGrid& grid);
// The side the net shows: "Debit" above 0, else "Credit".
QString sideOf(Money net);
// The serial numbers of the rows marked "x", in row order.
QStringList markedSerials(const FlexGrid& grid);
// The rows not marked "x", as bills to store.
QList<LedgerStore::OpeningBill> completeRows(const FlexGrid& grid);
// Fills the grid's rows from the stored bills (serials 1, 2, ...), after the
// one row the grid holds; the markers are left to markRows.
void fill(FlexGrid& grid, const QList<LedgerStore::OpeningBill>& bills);

}  // namespace OpeningBillGrid
