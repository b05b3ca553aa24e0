#pragma once

#include <QString>
#include <QStringList>

class Connection;
class Recordset;

// The rows of a query as one text, each row one line of its columns (a null
// stands apart from an empty text). The rows are sorted, so the order the
// server hands them in does not count. The stamps below are made of it.
QString storedRowsText(Recordset rs);

// What is stored under a voucher's type and number, as one text: every column
// of its TransactionMaster rows, of their TransactionDetail rows and of its
// GeneralLedger rows, read without locking (for a recall). Two stamps are equal
// only while nothing of the voucher was written between the reads, so a window
// keeps the stamp of the voucher it recalled and a re-save or deletion goes
// ahead only while the stored one still gives it (a voucher deleted at another
// desk and followed by a new one under the same number, and the same Code,
// differs). Names of products or ledgers, kept in their own tables, are not
// part of it. Empty when nothing is stored. Throws DbException on a database
// failure.
// A store whose vouchers keep rows in tables of their own as well (payments,
// cheque records) names them in `alsoStored`: each a SELECT of those rows
// with the voucher's number and type bound, in that order, ending in its WHERE
// clause (the lock is added to it), written by the store itself.
QString storedVoucherStamp(Connection& conn, const QString& type, int number, const QStringList& alsoStored = {});

// Why a re-save, or with `deleting` a deletion, of the voucher recalled with
// `recalledStamp` may not go ahead; empty when the stored voucher is still that
// one. The voucher's rows are read as they stand and stay locked until the
// caller's transaction ends. A re-save of nothing recalled (null) is refused; a
// deletion of nothing recalled goes ahead. The texts are voucherGoneText /
// voucherChangedText / voucherChangedDeleteText.
QString recalledVoucherRefusal(Connection& conn, const QString& type, int number, const QString* recalledStamp,
                               bool deleting = false, const QStringList& alsoStored = {});
