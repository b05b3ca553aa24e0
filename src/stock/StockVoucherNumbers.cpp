#include "stock/StockVoucherNumbers.h"

#include "core/db/VoucherCounter.h"

int StockVoucherNumbers::counter(OwedRows owed) const { return lastCounterNumber(conn_, numbersType_, owed); }

bool StockVoucherNumbers::exists(int number) const { return voucherNumberStands(conn_, number, numbersType_); }
