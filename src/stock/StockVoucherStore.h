#pragma once

#include "core/books/StoredVoucherStamp.h"
#include "core/db/Outcome.h"
#include "core/db/Recordset.h"
#include "core/db/Transaction.h"
#include "core/numbers/Money.h"
#include "stock/StoredItemLine.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class Connection;

// The skeleton the stock voucher stores (stock adjustment, internal voucher,
// stock transfer, material receipt, opening stock, delivery note) share: a
// save's turn on its voucher (the number, the code, the stored voucher locked
// and checked against the one recalled), the stored lines' stock taken back,
// a deletion's locks and the number given back, and the save's outcome. Each
// store keeps its own rows, postings and texts.
//
// The stock stores lock a stored voucher's master row and read its item lines through
// `stock/StockVoucherStore`; a deletion takes its locks after the type's counter row through
// `lockVoucherToDelete` there (the stored voucher, the recalled-voucher check, the stock rows).
//
// Beside the frame, the stores of these windows stand on one skeleton, `stock/StockVoucherStore`. What
// differs is a field of `StockVoucherSave`: the type, caption and failure text, the document the batch
// refusal names (none: not checked, the material receipt makes its batches), whether a voucher gone is
// refused in words, the transaction policy. A deletion is `deleteStockVoucher`, one transaction run afresh
// as a save is: the counter row, a document drawn on the voucher (refused with the store's `drawnText`),
// `lockVoucherToDelete`, the store's `takeBack` (its lines through `takeBackStoredLines`: each line's
// product, batch and base quantity to the store's own reversal, then its rows deleted; and its own rows)
// and the number given back (`giveBackNumber`); `StockVoucherDeletion` holds its words (the voucher not
// found, a failure in a "Failed" box or under the caption). A stored voucher's depot is `storedDepot`'s,
// the default depot for a row that names none, in its recall as in its take-back.

// The depot of a stored voucher's `dcode`: the default depot when the row
// names none. Its recall, its take-back and its deletion all book there.
qint16 storedDepot(const QVariant& dcode);

// The master row of a stored voucher, read inside the caller's transaction.
struct LockedVoucher {
    int code = 0;
    QDate date;
    qint16 depot = 0;  // the default depot when the row names none
    QVariant fvNo;     // the row's FVNo as stored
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

// A save's turn on its voucher, inside the save's transaction. A new voucher
// takes the type's next number and a transaction code; a re-save takes the
// type's counter row (the type's turn, before its stored rows), then locks
// the stored voucher of `number` and checks it is still the one recalled with
// `recalledStamp` (null: nothing recalled). The stock rows are the caller's
// next lock (lockTurnStockRows).
struct SaveTurn {
    int number = 0;
    int code = 0;
    std::optional<LockedVoucher> stored;  // a re-save's stored voucher; none when it is gone
    QString refusal;                      // why the recalled voucher may not be saved again
    // A new voucher, or a re-save of a stored voucher still as recalled.
    bool goesAhead(bool isNew) const { return isNew || (stored && refusal.isEmpty()); }
};
SaveTurn takeSaveTurn(Connection& conn, const QString& transType, bool isNew, int number,
                      const QString* recalledStamp);
// The stock rows of the lines' batches (and of a re-saved voucher's stored
// lines), as lockStockRows with `checked` lines: a line's batch not on file.
std::optional<std::pair<QString, QString>> lockTurnStockRows(Connection& conn, const SaveTurn& turn,
                                                             const QList<std::pair<QString, QString>>& lineBatches,
                                                             qsizetype checked = 0);

// The stored voucher `code`'s lines in their order, each with its product,
// batch and quantity (times its cf when `timesCf`, a missing cf counting 1),
// given to `takeBack`; their products into `codes` (when given, each once);
// then its master and detail rows deleted.
void takeBackStoredLines(Connection& conn, int code, bool timesCf,
                         const std::function<void(const QString& product, const QString& batch, Quantity qty)>& takeBack,
                         QStringList* codes);

// A deletion gives the number back to the type's counter while it was the last taken.
void giveBackNumber(Connection& conn, const QString& transType, int number);

// What a stock voucher's save does its own way.
struct StockVoucherSave {
    QString transType;
    QString caption;           // the title of its refusals and failure
    QString failedText;        // its failure, the reason beneath
    QString document = {};     // a line's batch not on file is refused naming it; empty: not checked
    bool goneRefused = false;  // a re-save of a voucher gone is refused with voucherGoneText
    Transaction::Policy policy = Transaction::Own;
};
// A stock voucher's save in one transaction, run afresh after a lost lock
// race: the turn on its voucher (takeSaveTurn), the stock rows of `batches`
// (lockTurnStockRows, the batches of the first `checked` lines checked), then
// `takeBack` (the stored voucher's work undone, and the save's own locks and
// rows that must come before the check), the check of the lines' batches,
// and `write` (the voucher's rows). The number taken into `savedNumber` when
// done.
Outcome saveStockVoucher(Connection& conn, const StockVoucherSave& how, bool isNew, int number,
                         const QString* recalledStamp, const QList<std::pair<QString, QString>>& batches,
                         qsizetype checked, const std::function<void(const SaveTurn&)>& takeBack,
                         const std::function<void(const SaveTurn&)>& write, int* savedNumber);

// What a stock voucher's deletion does its own way: the type, and the words
// of each way it ends without deleting.
struct StockVoucherDeletion {
    QString transType;
    QString caption;  // the title of its refusals
    // Its failure, the reason beneath: "Data Deletion failed..." in a plain
    // box titled "Failed", or under its caption as "Data Deletion failed".
    bool failsUnderCaption = false;
    QString notFoundText = QStringLiteral(" Record Not found");
    QString drawnText = {};                         // before the number of a document drawn on it
    Transaction::Policy policy = Transaction::Own;
};
// A stock voucher's deletion in one transaction, run afresh after a lost lock
// race: the type's counter row (the number may go back to it), the number of a
// document drawn on the voucher (`drawnOn`, when given; one found refuses the
// deletion), the voucher locked as lockVoucherToDelete, `takeBack` (its lines'
// stock and its own rows undone, the products into `codes`), and the number
// given back. The products into `productCodes` when deleted.
Outcome deleteStockVoucher(Connection& conn, const StockVoucherDeletion& how, int number,
                           const QString* recalledStamp, const std::function<QString()>& drawnOn,
                           const std::function<void(const LockedVoucher&, QStringList* codes)>& takeBack,
                           QStringList* productCodes);

// The voucher `code`'s detail rows, numbered from 1 in line order: each line's
// product and batch (trimmed), quantity and rate, then the caller's own columns
// `ownColumns` (a fixed list, e.g. "cf, Packing") with `own(line)`'s values.
void writeDetailRows(Connection& conn, int code, const char* ownColumns, qsizetype count,
                     const std::function<QVariantList(qsizetype line)>& row);
template <class Line, class Own>
void writeItemLines(Connection& conn, int code, const QList<Line>& lines, const char* ownColumns, Own own) {
    writeDetailRows(conn, code, ownColumns, lines.size(), [&](qsizetype i) {
        const Line& l = lines[i];
        return QVariantList{l.productCode.trimmed(), l.qty.toSql(), l.batchCode.trimmed(), l.rate.toSql()} + own(l);
    });
}

// The master row of the voucher of the type numbered `number` as a recall
// reads it (the first stored under the number): Code, VNo, TransDate, dcode,
// Remarks, Amt, then the caller's own columns (a fixed list, may be empty).
Recordset openStoredMaster(Connection& conn, int number, const QString& transType, const char* ownColumns = "");
// Those shared columns into a stored voucher's code, number, date, depot (0
// when the row names none), remarks and amount, its stamp beside them.
template <class Stored>
void readStoredMaster(Connection& conn, const Recordset& m, const QString& transType, Stored& v) {
    v.code = m.value(QStringLiteral("Code")).toInt();
    v.number = m.value(QStringLiteral("VNo")).toInt();
    v.date = m.value(QStringLiteral("TransDate")).toDate();
    v.depot = storedDepot(m.value(QStringLiteral("dcode")));
    v.remarks = m.text(QStringLiteral("Remarks"));
    v.amount = m.money(QStringLiteral("Amt"));
    v.stamp = storedVoucherStamp(conn, transType, v.number);
}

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

// The stored voucher `code`'s item lines (openStoredItemLines with
// `ownColumns`) into `lines`, each read by readStoredItem, then by `own` for the
// caller's columns.
template <class StoredLine, class ReadOwn>
void readStoredItemLines(Connection& conn, int code, const char* ownColumns, QList<StoredLine>& lines, ReadOwn own) {
    for (Recordset d = openStoredItemLines(conn, code, ownColumns); !d.eof(); d.moveNext()) {
        StoredLine l;
        readStoredItem(d, l);
        own(d, l);
        lines << l;
    }
}
