#pragma once

#include "core/hooks/OwedListRows.h"

#include <QString>

class Connection;

// What a stock voucher store answers of its type's numbers, on its connection:
// the last number given (the type's ParamList counter; 0 when the row is missing
// or holds no number), the number a new voucher is offered (one past it), and
// whether a voucher stands under a number.
//
// The stores answer their type's counter, next number and standing numbers through
// `stock/StockVoucherNumbers`. The opening stock keeps its own save, whose batches and rates it writes
// itself.
class StockVoucherNumbers {
public:
    int counter(OwedRows owed = OwedRows::Leave) const;
    // With `owed` Take, the look-up lists' rows owed ride with the read.
    int nextNumber(OwedRows owed = OwedRows::Leave) const { return counter(owed) + 1; }
    bool exists(int number) const;

protected:
    StockVoucherNumbers(Connection& conn, const QString& transType) : conn_(conn), numbersType_(transType) {}

    Connection& conn_;

private:
    QString numbersType_;
};
