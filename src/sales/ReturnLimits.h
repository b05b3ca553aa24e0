#pragma once

#include "core/numbers/Money.h"
#include "sales/SalesLine.h"

#include <QList>
#include <QString>

#include <optional>

class Connection;

// How much of a batch a sales return may still take back from the invoice it
// refers to.
struct ReturnLimit {
    Quantity dblRetQtyLimit;
    Quantity dblRetFreeLimit;
    // Whether the invoice has a line of the batch at all.
    bool soldOnInvoice = false;
};

class ReturnLimits {
public:
    // The batch's quantity and free quantity over all lines of the uncancelled
    // sales invoice numbered invoiceNo (for productCode when it is not empty), less
    // what earlier uncancelled returns against that invoice (their FVNo) took back
    // of it, never below 0. An invoice or batch that cannot be found gives 0.
    // `returnCode` is the Code of the return being edited, whose own lines do not
    // count as earlier; none for a new return. Throws DbException.
    static ReturnLimit GetReturnLimits(Connection& conn, qint64 invoiceNo, const QString& productCode,
                                       const QString& batchCode, std::optional<qint64> returnCode = std::nullopt);

    // The message of an entered quantity over its limit.
    static QString overLimitMessage() { return QStringLiteral("Entered Quantity is Greater than Deliverd Quantity"); }
};

// The stock questions of the save.
class SalesQuantities {
public:
    // The quantity in base units that the lines above row `row` (1 = the first
    // line) already take from the batch: (Qty x cf + Free) for each line of the
    // same code and batch (any letter case), with cf 1 for a "SINGLE" packing and
    // otherwise the batch's cf (GiveBatchCf, which shows its own failure and gives 0).
    static Quantity GetBatchQtyAbove(Connection& conn, const QList<SalesLine>& lines, const QString& code,
                                     const QString& batch, int row);
};
