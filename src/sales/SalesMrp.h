#pragma once

#include "core/db/Outcome.h"
#include "core/numbers/Money.h"
#include "sales/SalesLine.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

class Connection;

// The MRP column of a sales line, refreshed from its batch, and the payment total.
class SalesMrp {
public:
    // Writes the batch's MRP into the line's MRP cell ("0.00"): the MRP of one
    // single unit (mrp / cf) when the packing, trimmed and in any letter case, is
    // "SINGLE", the pack's MRP otherwise; a null MRP counts as 0. A code and batch
    // that productbatch does not know leave the cell as it was. A failure (a cf
    // of 0 where it divides, a failed query) leaves the cell too and is returned.
    static Outcome FillRowMRP(Connection& conn, SalesLine& line);
    // The same with the MRP of one single unit, whatever the packing.
    static Outcome FillRowSingleMRP(Connection& conn, SalesLine& line);
    // The same refresh from the batch's MRP and cf as read beforehand (its
    // productbatch row found); alwaysSingle asks for the MRP of one single unit.
    static Outcome fillFrom(SalesLine& line, const QVariant& mrp, const QVariant& cf, bool alwaysSingle);
    // The MRP of one single unit of a pack of `cf` units: the pack's MRP / cf,
    // rounded once to `decimals` places (0 to 4), halves away from zero. A cf
    // of 0 throws ConversionError.
    static Money unitMrp(Money packMrp, Money cf, int decimals);

private:
    static Outcome fill(Connection& conn, SalesLine& line, bool alwaysSingle);
};

// One row of the payment grid: the texts of columns 0 (marker) to 8 (amount).
struct PayRow {
    QStringList cells;
    QString cell(int column) const { return cells.value(column); }
};

class SalesPayments {
public:
    // The sum of the amounts (column 8) of the rows not marked "x", not rounded.
    static Money GetPayTotal(const QList<PayRow>& rows);

    // The save's check of the payment grid. blnAnyComplete tells whether a row is
    // complete (not marked "x"); the numbers of marked rows that hold any entry in
    // columns 2 to 8 are appended to strRows, each followed by a comma. True when
    // no row is complete, otherwise when the complete rows together do not pay
    // more than the grand total.
    static bool VerifyPayGrid(const QList<PayRow>& rows, Money grandTotal, QString& strRows, bool& blnAnyComplete);

    // What the save shows when VerifyPayGrid refuses.
    static QString payOverBillMessage();
};
