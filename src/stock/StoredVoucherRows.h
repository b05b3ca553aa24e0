#pragma once

#include "core/db/Recordset.h"

#include <QDate>
#include <QString>

#include <optional>

class Connection;

// The rows the stock voucher stores read alike: a voucher's master row locked
// for its re-save or deletion, and its item lines as recalled.

// The master row of a stored voucher, read inside the caller's transaction.
struct LockedVoucher {
    int code = 0;
    QDate date;
    qint16 depot = 0;  // the default depot when the row names none
};
// The voucher of the type numbered `number`, its row locked until the
// transaction ends; none when there is no such voucher. With firstByCode the
// earliest stored of two under one number.
std::optional<LockedVoucher> lockStoredVoucher(Connection& conn, int number, const QString& transType,
                                               bool firstByCode = false);

// A voucher to delete, locked after the type's counter row: the stored
// voucher of the number, the check that it is still the one recalled with
// `recalledStamp` (null: nothing recalled, the deletion goes ahead), then the
// stock rows its lines moved (only when the deletion goes ahead).
struct VoucherToDelete {
    std::optional<LockedVoucher> stored;  // none when no voucher has the number
    QString refusal;                      // why the recalled voucher may not go; empty when it may
    bool goesAhead() const { return stored && refusal.isEmpty(); }
};
VoucherToDelete lockVoucherToDelete(Connection& conn, int number, const QString& transType,
                                    const QString* recalledStamp);

// The item lines of the stored voucher `code` in their order: d.PCode,
// d.BatchCode, d.Qty, d.Rate, then the caller's own columns (a fixed list),
// then the product's name p.pName, its manufacturer's m.ManfName and the
// batch's expiry b.expirydate (each null when that row is gone).
Recordset openStoredItemLines(Connection& conn, int code, const char* ownColumns);

// The columns every recalled item line shares, into a stored line with its
// line, productName, manufacturer and expiry.
template <class Stored>
void readStoredItem(const Recordset& d, Stored& l) {
    l.line.productCode = d.text(QStringLiteral("PCode"));
    l.line.batchCode = d.text(QStringLiteral("BatchCode"));
    l.line.qty = d.quantity(QStringLiteral("Qty"));
    l.line.rate = d.money(QStringLiteral("Rate"));
    l.productName = d.text(QStringLiteral("pName"));
    l.manufacturer = d.text(QStringLiteral("ManfName"));
    l.expiry = d.value(QStringLiteral("expirydate")).toDate();
}
