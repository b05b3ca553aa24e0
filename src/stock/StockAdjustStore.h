#pragma once

#include "stock/StockVoucherNumbers.h"
#include "core/db/Outcome.h"
#include "core/db/Transaction.h"
#include "core/numbers/Money.h"
#include "stock/StoredItemLine.h"
#include "stock/StockAdjustTypes.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class Connection;

// One line of a stock adjustment: a product batch and its quantity in base units
// (cf 1), the batch's rate per unit and the bonus per cent a stored line carries.
//
// Their save, recall and delete are `stock/StockAdjustStore`; its saves treat a warning the server leaves
// (the warning count that comes with each statement's answer, `Connection::warningCount`: a value cut or
// rounded to fit) as a failure and roll back (`executeStrict` and `failOnWarnings` in
// `core/db/StrictStatements.h`, which every voucher store with that rule uses; `executeStrictRows` runs
// one statement for many rows of bound values in one round trip, `Connection::executeBulk`, for INSERT ...
// VALUES and plain UPDATEs: the server answers a subquery of such a statement once for all its rows, so it
// reads nothing by one), and take the voucher number under a lock on the type's `ParamList` counter row
// (made when missing). The stock adjustments, transfers and internal vouchers refuse a line whose batch is
// not on file, nothing written, as the sales saves do (the stock lock's check, below under the lock
// order).
struct StockAdjustLine {
    QString productCode;
    QString batchCode;
    Quantity qty;
    Money rate;
    Money bonus;
};

// A voucher as the window hands it to the save and gets it back from a recall.
using StockAdjustVoucher = StockVoucher<StockAdjustLine>;

// The document a voucher is raised by as part of its own save (the older
// sales return's damage voucher): its master keeps that document's reference
// number and salesman; its amount is its lines' total, as any voucher's.
struct RaisingDocument {
    qint64 refNo = 0;
    QString salesman;
};

// What a recall finds: the voucher with the names shown beside its lines.
using StoredStockAdjustLine = StoredItemLine<StockAdjustLine>;
struct StoredStockAdjustment : StoredStockVoucher<StockAdjustLine> {};

// Saves, recalls and deletes the vouchers of one stock adjustment type on a
// connection. Every save and delete is one transaction: the master and detail
// rows, the type's Inventory column and the running stock of product and batch
// (sbUpdateStock) move together or not at all. A statement that fails, or that
// leaves a warning on the server (a value cut to fit, a truncated date), rolls
// the whole work back. Nothing here shows or asks anything.
class StockAdjustStore : public StockVoucherNumbers {
public:
    StockAdjustStore(Connection& conn, const StockAdjustType& type)
        : StockVoucherNumbers(conn, type.transType), type_(type) {}

    // Saves the voucher. New (isNew): the number is taken inside the transaction
    // from the counter, which is created when missing, locked, and moved past
    // numbers already standing; the number the voucher carries is only the one
    // the window showed. Otherwise the stored voucher of that number is undone
    // (its stock movements reversed, its rows deleted) and written again under
    // its Code and number, only while it is still the one recalled (else
    // recalledVoucherRefusal's text, nothing written); a line of a batch not on
    // file is refused too (batchNotOnFileText). Lines are saved in order,
    // numbered from 1; Amt is the sum of their amounts. savedNumber gets the
    // number the voucher took, only when saved. With JoinCaller the work runs
    // inside the caller's open transaction (a voucher another document raises
    // as part of its own save); its failure makes the caller's guard roll back.
    // With raisedBy the master names that document; without it a
    // new voucher's RefNo and Repcode keep their defaults and a re-save keeps
    // those the stored voucher had (the return that raised a damage voucher).
    Outcome save(const StockAdjustVoucher& voucher, bool isNew, int* savedNumber = nullptr,
                 const StoredStockAdjustment* recalled = nullptr, Transaction::Policy policy = Transaction::Own,
                 const RaisingDocument* raisedBy = nullptr);

    // The stored voucher of the number; none when there is no such voucher.
    // Throws DbException on a database failure.
    std::optional<StoredStockAdjustment> recall(int number) const;

    // Deletes the stored voucher of the number: its stock movements reversed, its
    // rows and any ledger rows of its number removed, and the counter stepped back
    // when it still stands at that number. productCodes gets the products of its
    // lines (for the look-up list), only when deleted. With `recalled`, only
    // while the stored voucher is still that one. JoinCaller as for save.
    Outcome remove(int number, QStringList* productCodes = nullptr, const StoredStockAdjustment* recalled = nullptr,
                   Transaction::Policy policy = Transaction::Own);

    // The stored voucher's product codes in the form the look-up list refresh
    // takes ("A1','B2").
    static QString codeList(const QStringList& codes);

private:
    void undoStored(int code, const QDate& date, qint16 depot, QStringList* codes);
    void exec(const QString& sql, const QVariantList& params);

    const StockAdjustType& type_;
};
