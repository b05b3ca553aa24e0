#pragma once

#include <QString>
#include <QStringList>

class Connection;
class Recordset;

// The rows of a query as one text, each row one line of its columns (a null
// stands apart from an empty text). The rows are sorted, so the order the
// server hands them in does not count. The stamps below are made of it.
//
// A re-save or delete of a stored voucher acts only on the voucher the window recalled: the store's recall
// keeps `storedVoucherStamp` (every column of the voucher's TransactionMaster, TransactionDetail and
// GeneralLedger rows, `core/books/StoredVoucherStamp.h`), the window keeps the recalled voucher from its
// ShowRecord until Clear, and the save or delete, inside its transaction (step 2 of the lock order),
// refuses with `recalledVoucherRefusal`'s text while the stored rows read otherwise (deleted at another
// desk, saved again there, or deleted and its number and Code taken by a new voucher). Every store that
// re-saves or deletes a recalled voucher works this way, none compares fields by hand. A voucher with rows
// in tables of its own names them as `alsoStored` selects, the same list for its recall and its save: the
// sales and purchase documents their Payments rows, the receipts their cheque record and its cheques
// (without the bank's word on them, which a rewrite keeps).
//
// Tests: the saved rows, a failure injected part-way (nothing is left behind), and the window keeping what
// was typed after a failed save.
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
