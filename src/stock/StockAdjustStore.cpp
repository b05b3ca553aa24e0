#include "stock/StockAdjustStore.h"
#include "stock/StockVoucherStore.h"

#include "core/books/StoredVoucherStamp.h"
#include "core/db/VoucherCounter.h"

#include "core/db/Connection.h"
#include "core/db/Recordset.h"
#include "core/db/SaveLocks.h"
#include "core/db/SaveTransaction.h"
#include "core/db/StrictStatements.h"
#include "core/db/Transaction.h"
#include "core/state/ProgramState.h"

QString StockAdjustStore::codeList(const QStringList& codes) { return codes.join(QStringLiteral("','")); }

// A statement the server let through with a warning (a value cut or rounded to
// fit its column) counts as a failure: the save would otherwise store something
// other than what the window showed.
void StockAdjustStore::exec(const QString& sql, const QVariantList& params) {
    executeStrict(conn_, sql, params);
}

void StockAdjustStore::undoStored(int code, const QDate& date, qint16 depot, QStringList* codes) {
    takeBackStoredLines(conn_, code, false, [&](const QString& p, const QString& b, Quantity q) {
        moveLineStock(conn_, Movement::TakeBack, date, p, b, depot, type_.column, q, type_.undoSign);
    }, codes);
}

Outcome StockAdjustStore::save(const StockAdjustVoucher& voucher, bool isNew, int* savedNumber,
                               const StoredStockAdjustment* recalled, Transaction::Policy policy,
                               const RaisingDocument* raisedBy) {
    if (voucher.lines.isEmpty())
        return Outcome::failure(QStringLiteral("No valid entries.The Invoice can't be saved."), type_.caption);
    // The window says "Data saving failed" whatever stopped the save, with the reason beneath.
    std::optional<std::pair<QVariant, QVariant>> keptRaising;  // a re-save's stored RefNo and Repcode
    const StockVoucherSave how{.transType = type_.transType,
                               .caption = type_.caption,
                               .failedText = saveFailedText(),
                               .document = QStringLiteral("voucher"),
                               .policy = policy};
    return saveStockVoucher(
        conn_, how, isNew, voucher.number, recalled ? &recalled->stamp : nullptr, lineBatches(voucher.lines),
        voucher.lines.size(),
        [&](const SaveTurn& turn) {
            keptRaising.reset();
            if (!turn.stored) return;
            // A re-save keeps the document that raised the voucher and its salesman.
            const Recordset kept = conn_.openRecordset(
                QStringLiteral("SELECT RefNo, Repcode FROM transactionmaster WHERE Code = ?"), {turn.code});
            if (!kept.eof()) keptRaising = {kept.value(0), kept.value(1)};
            undoStored(turn.code, turn.stored->date, turn.stored->depot, nullptr);
        },
        [&](const SaveTurn& turn) {
            const int code = turn.code, number = turn.number;
            Money total;
            for (const StockAdjustLine& l : voucher.lines) {
                const QString p = l.productCode.trimmed();
                const QString b = l.batchCode.trimmed();
                moveLineStock(conn_, Movement::Save, voucher.date, p, b, voucher.depot, type_.column, l.qty,
                              type_.saveSign);
                total += type_.lineAmount(l.qty, l.rate, l.bonus);
            }
            // A new voucher no document raised leaves the reference and the
            // salesman at their defaults; a re-save writes them as they were.
            QVariantList values{code, type_.transType, number, voucher.date,
                                total.toSql(), voucher.remarks, voucher.depot};
            const bool reference = raisedBy || keptRaising;
            if (raisedBy) values << raisedBy->refNo << raisedBy->salesman;
            else if (keptRaising) values << keptRaising->first << keptRaising->second;
            exec(QStringLiteral("INSERT INTO transactionmaster (Code, TransType, VNo, TransDate, Amt, Remarks, dcode%1) "
                                "VALUES (?, ?, ?, ?, ?, ?, ?%2)")
                     .arg(reference ? QStringLiteral(", RefNo, Repcode") : QString(),
                          reference ? QStringLiteral(", ?, ?") : QString()),
                 values);
            writeItemLines(conn_, code, voucher.lines, "Bonus, cf",
                           [](const StockAdjustLine& l) { return QVariantList{l.bonus.toSql(), 1}; });
        },
        savedNumber);
}

std::optional<StoredStockAdjustment> StockAdjustStore::recall(int number) const {
    const Recordset m = openStoredMaster(conn_, number, type_.transType);
    if (m.eof()) return std::nullopt;
    StoredStockAdjustment v;
    readStoredMaster(conn_, m, type_.transType, v);
    readStoredItemLines(conn_, v.code, "COALESCE(d.Bonus, 0) AS Bonus", v.lines,
                        [](const Recordset& d, StoredStockAdjustLine& l) { l.line.bonus = d.money(QStringLiteral("Bonus")); });
    return v;
}

Outcome StockAdjustStore::remove(int number, QStringList* productCodes, const StoredStockAdjustment* recalled,
                                 Transaction::Policy policy) {
    const StockVoucherDeletion how{.transType = type_.transType,
                                   .caption = type_.caption,
                                   .policy = policy};
    return deleteStockVoucher(
        conn_, how, number, recalled ? &recalled->stamp : nullptr, {},
        [&](const LockedVoucher& v, QStringList* codes) {
            undoStored(v.code, v.date, v.depot, codes);
            exec(QStringLiteral("DELETE FROM generalledger WHERE VNo = ? AND VType = ?"), {number, type_.transType});
        },
        productCodes);
}
