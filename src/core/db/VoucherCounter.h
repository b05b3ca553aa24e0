#pragma once

#include <QString>

class Connection;

// Numbers a save takes for a new voucher. Both must run inside the save's
// transaction: the rows they read stay locked until it ends, so two desks saving
// at once never take the same number.

// The next number of the voucher type whose last given number is the paramlist
// counter `transType` (a type-3 row; made when the company lacks it, rather than
// numbering every voucher 1). Numbers at or above the counter that stand already
// in transactionmaster for the type (saved past the counter by an older program
// or by hand) are passed over. The counter is left at the number taken.
int takeCounterNumber(Connection& conn, const QString& transType);

// The counter's last given number as it stands (no lock; 0 without a counter):
// what a window shows as the next number less one.
int lastCounterNumber(Connection& conn, const QString& transType);

// True when a voucher of the type with that number stands in transactionmaster.
bool voucherNumberStands(Connection& conn, int number, const QString& transType);

// The next transactionmaster.Code (1 for an empty table).
int takeTransactionCode(Connection& conn);
