#pragma once

#include "core/numbers/Money.h"

#include <QDate>
#include <QList>
#include <QString>

// A recalled item line: the line with the names shown beside it.
//
// A recall reads the shared master and line columns (`openStoredMaster`, `readStoredItemLines`) into a
// `StoredItemLine<Line>` per line (`stock/StoredItemLine.h`; the adjustment and the internal voucher keep
// the whole recalled voucher as a `StoredStockVoucher<Line>`), whose leading grid cells the windows take
// from `leadingCells` (`stock/StoredLineCells.h`); the adjustment and the opening stock hand their save a
// `StockVoucher<Line>` (the number, date, depot, remarks and lines).
template <class Line>
struct StoredItemLine {
    Line line;
    QString productName;   // empty when the product is gone
    QString manufacturer;  // empty when the product has none
    QDate expiry;          // null when the batch is gone
};

// A stock voucher as its window hands it to the save: the header every such
// voucher has and its lines.
template <class Line>
struct StockVoucher {
    int number = 0;
    QDate date;
    qint16 depot = 0;
    QString remarks;
    QList<Line> lines;
};

// A recalled stock voucher: the master row's columns every such voucher has
// (readStoredMaster), its item lines and its stamp as recalled
// (storedVoucherStamp).
template <class Line>
struct StoredStockVoucher {
    int code = 0;
    int number = 0;
    QDate date;
    qint16 depot = 0;
    QString remarks;
    Money amount;
    QList<StoredItemLine<Line>> lines;
    QString stamp;
};
