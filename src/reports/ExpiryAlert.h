#pragma once

#include "core/numbers/Money.h"

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

class Connection;

// The expiry alert's list and its print (frmExpiry): the batches that expire
// within the coming month, from today up to 29 days ahead, whatever their
// stock or status.
namespace ExpiryAlert {

inline constexpr int kDaysAhead = 29;

struct Row {
    QString product;  // the product's name
    QString batch;
    Quantity stock;   // the product's whole running stock, beside each of its batches
    int days = 0;     // days from today to the expiry date, 0 to 29
};

// The batches whose product exists, in key order (product code, batch code).
// Throws DbException when the query fails.
QList<Row> rows(Connection& conn, const QDate& today);

// The print file: a rule of 64 hyphens, the headings "SNo", "Product",
// "Batch", "Qty" and "Days" at columns 1, 6, 35, 50 and 60, the rule, one line
// per row (its five cells at those columns; a cell that would start past its
// column goes on a new line there), the rule; lines end with CR LF, in the
// single-byte code page the printers take.
QByteArray printFile(const QList<QStringList>& rows);

}  // namespace ExpiryAlert
