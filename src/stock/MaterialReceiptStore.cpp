#include "stock/MaterialReceiptStore.h"

#include "core/books/BillBounds.h"
#include "core/numbers/Rounding.h"
#include "core/stock/ClosingStock.h"
#include "stock/StockVoucherStore.h"

#include "core/books/StoredVoucherStamp.h"
#include "core/db/Connection.h"
#include "core/db/Recordset.h"
#include "core/db/SaveLocks.h"
#include "core/db/SaveTransaction.h"
#include "core/db/StrictStatements.h"
#include "core/db/VoucherCounter.h"
#include "core/state/ProgramState.h"
#include "core/stock/BatchLists.h"
#include "core/stock/ExpiryMonths.h"
#include "core/stock/StockMovements.h"

#include <QSet>
#include <algorithm>

const QString MaterialReceiptStore::kTransType = QStringLiteral("MR");

namespace {

const QString kCaption = QStringLiteral("Material Receipt");

}  // namespace

Money MaterialReceiptLine::amount() const { return lineAmount(rate, qty); }

Money MaterialReceipt::total() const { return documentTotal(lines); }

// Purchase invoices draw receipts in through their FVNo. Only they count: a
// receipt's own FVNo is the supplier's free-text reference, which may happen
// to equal another receipt's number.
QString MaterialReceiptStore::drawingInvoice(int number) const {
    const QVariant v = conn_.scalar(
        QStringLiteral("SELECT FVNo FROM transactionmaster WHERE TransType = 'PI' AND Cancelled <> 1 "
                       "AND TRIM(FVNo) = ? LIMIT 1"),
        {QString::number(number)});
    return v.isNull() ? QString() : v.toString().trimmed();
}

void MaterialReceiptStore::undoStored(int code, const QDate& date, qint16 depot, QStringList* codes) {
    takeBackStoredLines(conn_, code, true, [&](const QString& p, const QString& b, Quantity q) {
        moveLineStock(conn_, Movement::TakeBack, date, p, b, depot, InventoryColumn::Purchase, q, QStringLiteral("-"));
    }, codes);
}

Outcome MaterialReceiptStore::save(const MaterialReceipt& receipt, bool isNew, int* savedNumber,
                                   const StoredMaterialReceipt* recalled) {
    if (receipt.lines.isEmpty())
        return Outcome::failure(QStringLiteral("No valid entries.The Invoice can't be saved."), kCaption);
    if (const auto refused = BillBounds::discount(QStringLiteral("Cash Disc"), receipt.cashDisc, receipt.total()))
        return BillBounds::refusedSave(*refused, kCaption);
    const StockVoucherSave how{
        .transType = kTransType, .caption = kCaption, .failedText = QStringLiteral("Data saving failed...")};
    // Counters before batches, as every save takes them.
    return saveStockVoucher(
        conn_, how, isNew, receipt.number, recalled ? &recalled->stamp : nullptr, lineBatches(receipt.lines), 0,
        [&](const SaveTurn& turn) {
            // The new batches, inside the receipt's own transaction.
            QSet<QPair<QString, QString>> made;
            for (const MaterialReceiptLine& l : receipt.lines) {
                const QString p = l.productCode.trimmed();
                const QString b = l.batchCode.trimmed();
                if (made.contains({p.toUpper(), b.toUpper()})) continue;
                made.insert({p.toUpper(), b.toUpper()});
                const bool known = !conn_
                                        .scalar(QStringLiteral("SELECT 1 FROM productbatch WHERE pcode = ? AND batchcode = ? "
                                                               "FOR UPDATE"),
                                                {p, b})
                                        .isNull();
                if (known) continue;
                if (!l.expiry.isValid())
                    failStatement(conn_, QStringLiteral("No expiry month for the new batch %1 of product %2: enter its "
                                                        "expiry month.")
                                             .arg(b, p));
                // The batch keeps the receipt's rate as its purchase rate: the grid
                // fills a line's rate from it when its quantity is entered again, so
                // a batch left at 0 would price an edited line of this receipt at 0.
                executeStrict(conn_,
                              QStringLiteral("INSERT INTO productbatch (pcode, batchcode, expirydate, cf, purrate, status, "
                                             "barcode) VALUES (?, ?, ?, ?, ?, 1, ?)"),
                              {p, b, lastDayOfMonth(l.expiry), l.cf, l.rate.toSql(), nextBarcodeNumber(conn_)});
            }

            if (turn.stored) undoStored(turn.code, turn.stored->date, turn.stored->depot, nullptr);
        },
        [&](const SaveTurn& turn) {
            const int code = turn.code, number = turn.number;
            for (const MaterialReceiptLine& l : receipt.lines) {
                const QString p = l.productCode.trimmed();
                const QString b = l.batchCode.trimmed();
                moveLineStock(conn_, Movement::Save, receipt.date, p, b, receipt.depot, InventoryColumn::Purchase,
                              l.baseQty(), QStringLiteral("+"));
            }
            executeStrict(conn_,
                          QStringLiteral("INSERT INTO transactionmaster (Code, TransType, VNo, TransDate, LedCodeCr, "
                                         "LedCodeDr, Amt, CashDisc, Remarks, dcode, FVNo, ExRate, CurrencyCode) "
                                         "VALUES (?, ?, ?, ?, ?, '', ?, ?, ?, ?, ?, ?, ?)"),
                          {code, kTransType, number, receipt.date, receipt.supplierLedger, receipt.total().toSql(),
                           receipt.cashDisc.toSql(), receipt.remarks, receipt.depot, receipt.refNo,
                           receipt.exRate.toSql(), receipt.currencyCode});
            writeItemLines(conn_, code, receipt.lines, "cf",
                           [](const MaterialReceiptLine& l) { return QVariantList{l.cf}; });
        },
        savedNumber);
}

std::optional<StoredMaterialReceipt> MaterialReceiptStore::recall(int number) const {
    Recordset m = conn_.openRecordset(
        QStringLiteral("SELECT Code, VNo, TransDate, LedCodeCr, Amt, CashDisc, Remarks, dcode, FVNo, ExRate, "
                       "CurrencyCode FROM transactionmaster WHERE VNo = ? AND TransType = ? ORDER BY Code LIMIT 1"),
        {number, kTransType});
    if (m.eof()) return std::nullopt;
    StoredMaterialReceipt s;
    s.code = m.value(QStringLiteral("Code")).toInt();
    MaterialReceipt& r = s.receipt;
    r.number = m.value(QStringLiteral("VNo")).toInt();
    r.date = m.value(QStringLiteral("TransDate")).toDate();
    r.supplierLedger = m.value(QStringLiteral("LedCodeCr")).isNull() ? QString() : m.text(QStringLiteral("LedCodeCr"));
    r.cashDisc = m.money(QStringLiteral("CashDisc"));
    r.remarks = m.text(QStringLiteral("Remarks"));
    r.depot = storedDepot(m.value(QStringLiteral("dcode")));
    r.refNo = m.text(QStringLiteral("FVNo"));
    r.exRate = m.money(QStringLiteral("ExRate"));
    r.currencyCode = m.text(QStringLiteral("CurrencyCode"));
    s.amount = m.money(QStringLiteral("Amt"));
    s.stamp = storedVoucherStamp(conn_, kTransType, number);
    readStoredItemLines(conn_, s.code, "d.cf", s.lines, [](const Recordset& d, StoredMaterialReceiptLine& l) {
        l.line.cf = storedWholePackFactor(d.value(QStringLiteral("cf")));
        l.line.expiry = l.expiry;
    });
    for (const StoredMaterialReceiptLine& l : s.lines) r.lines << l.line;
    return s;
}

Outcome MaterialReceiptStore::remove(int number, QStringList* productCodes, const StoredMaterialReceipt* recalled) {
    const StockVoucherDeletion how{.transType = kTransType,
                                   .caption = kCaption,
                                   .drawnText = QStringLiteral("Transaction already made against the MR:")};
    return deleteStockVoucher(
        conn_, how, number, recalled ? &recalled->stamp : nullptr, [&] { return drawingInvoice(number); },
        [&](const LockedVoucher& v, QStringList* codes) {
            undoStored(v.code, v.date, v.depot, codes);
            executeStrict(conn_, QStringLiteral("DELETE FROM generalledger WHERE VNo = ? AND VType = ?"),
                          {number, kTransType});
        },
        productCodes);
}
