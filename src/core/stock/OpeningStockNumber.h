#pragma once

class Connection;

// The next opening-stock ("OS") voucher number: the largest stored plus 1 (1
// for none), read while the save holds the type's counter row of paramlist
// (made when missing) as its turn, so two desks saving at once take different
// numbers. Inside the save's transaction; the opening-stock window, the product
// master and the Excel import all number their vouchers through it.
int takeOpeningStockNumber(Connection& conn);
