#pragma once

#include "shell/LineTaxDetails.h"

#include <QDate>
#include <QList>
#include <QMap>
#include <QString>

class Connection;

// The lines of a saved voucher as the sales details window shows them: the
// stored amounts of each line, each tax captioned with the rate of its slab
// valid on the voucher date.
struct SavedVoucherLines {
    bool found = false;                 // a voucher of that number and kind exists
    QList<QMap<int, QString>> rows;     // details-grid cells of rows 1, 2, ...
    QMap<int, QString> headings;        // tax columns whose heading a slab names
    DetailTotals totals;

    // Reads the voucher `billNo` of kind `kind` dated `date`; `side` 1 reads the
    // purchase slabs. One query for the lines and one for all their slabs.
    // Throws DbException.
    static SavedVoucherLines load(Connection& conn, const DetailSettings& settings, const QString& billNo,
                                  const QString& kind, const QDate& date, qint16 side);
};
