#include "stock/StockTransferStore.h"
#include "core/numbers/Rounding.h"
#include "core/stock/ClosingStock.h"
#include "stock/StockVoucherStore.h"

#include "core/books/StoredVoucherStamp.h"
#include "core/books/VoucherChecks.h"
#include "core/db/Connection.h"
#include "core/db/Recordset.h"
#include "core/db/SaveLocks.h"
#include "core/db/SaveTransaction.h"
#include "core/db/StrictStatements.h"
#include "core/db/VoucherCounter.h"
#include "core/state/ProgramState.h"
#include "core/stock/StockMovements.h"

#include <algorithm>

const QString StockTransferStore::kTransType = QStringLiteral("ST");

namespace {

const QString kCaption = QStringLiteral("Internal Stock Transfer");

qint16 depotOf(const QVariant& v) { return v.isNull() ? gDefaultDepot : qint16(leadingWholeNumber(v)); }


}  // namespace

Money StockTransferLine::amount() const { return lineAmount(rate, qty); }

Money StockTransferVoucher::total() const { return documentTotal(lines); }

QString StockTransferStore::depotLedger(qint16 depot) const {
    const QVariant v = conn_.scalar(QStringLiteral("SELECT LedCode FROM depot WHERE DCode = ?"), {depot});
    return v.isNull() ? QString() : v.toString().trimmed();
}

QList<ShortTransferLine> StockTransferStore::shortLines(const StockTransferVoucher& voucher) const {
    QList<ShortTransferLine> shortOnes;
    for (int i = 0; i < voucher.lines.size(); ++i) {
        const StockTransferLine& l = voucher.lines[i];
        const Quantity stock =
            computeCheckStock(conn_, l.productCode.trimmed(), l.batchCode.trimmed(), voucher.date,
                              QString::number(voucher.number), kTransType, QString::number(voucher.fromDepot));
        if (stock >= l.baseQty()) continue;
        ShortTransferLine s;
        s.index = i;
        s.stock = stock;
        if (stock.isPositive() && l.cf > 0) {
            // Whole units of the line's unit: the stock in base units over cf, cut down.
            const qint64 whole = stock.raw() / (Quantity(1).raw() * l.cf);
            s.coverable = Quantity(whole);
        }
        shortOnes << s;
    }
    return shortOnes;
}

void StockTransferStore::undoStored(int code, const QDate& date, qint16 fromDepot, qint16 toDepot,
                                    QStringList* codes) {
    takeBackStoredLines(conn_, code, true, [&](const QString& p, const QString& b, Quantity q) {
        reduceInventoryMovement(conn_, date, p, b, fromDepot, InventoryColumn::IIssue, q);
        failOnWarnings(conn_, QStringLiteral("Inventory"));
        reduceInventoryMovement(conn_, date, p, b, toDepot, InventoryColumn::IReceipt, q);
        failOnWarnings(conn_, QStringLiteral("Inventory"));
    }, codes);
}

Outcome StockTransferStore::save(const StockTransferVoucher& voucher, bool isNew, int* savedNumber,
                                 const StoredStockTransfer* recalled) {
    if (voucher.fromDepot == voucher.toDepot)
        return Outcome::failure(QStringLiteral("Source and Destination depots can not be the same "));
    if (voucher.lines.isEmpty())
        return Outcome::failure(QStringLiteral("No valid entries.The Invoice can't be saved."), kCaption);
    const StockVoucherSave how{.transType = kTransType,
                               .caption = kCaption,
                               .failedText = saveFailedText(),
                               .document = QStringLiteral("voucher"),
                               .goneRefused = true};
    return saveStockVoucher(
        conn_, how, isNew, voucher.number, recalled ? &recalled->stamp : nullptr, lineBatches(voucher.lines),
        voucher.lines.size(),
        [&](const SaveTurn& turn) {
            if (!turn.stored) return;
            executeStrict(conn_, QStringLiteral("DELETE FROM generalledger WHERE VType = ? AND VNo = ?"),
                          {kTransType, turn.number});
            undoStored(turn.code, turn.stored->date, depotOf(turn.stored->fvNo), turn.stored->depot, nullptr);
        },
        [&](const SaveTurn& turn) {
            const int code = turn.code, number = turn.number;
            for (const StockTransferLine& l : voucher.lines) {
                const QString p = l.productCode.trimmed();
                const QString b = l.batchCode.trimmed();
                addInventoryMovement(conn_, voucher.date, p, b, voucher.fromDepot, InventoryColumn::IIssue, l.baseQty());
                failOnWarnings(conn_, QStringLiteral("Inventory"));
                addInventoryMovement(conn_, voucher.date, p, b, voucher.toDepot, InventoryColumn::IReceipt, l.baseQty());
                failOnWarnings(conn_, QStringLiteral("Inventory"));
            }
            executeStrict(conn_,
                          QStringLiteral("INSERT INTO transactionmaster (Code, TransType, VNo, TransDate, LedCodeCr, "
                                         "LedCodeDr, Amt, CashDisc, Remarks, FVNo, dcode) "
                                         "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                          {code, kTransType, number, voucher.date, depotLedger(voucher.fromDepot),
                           depotLedger(voucher.toDepot), voucher.total().toSql(), voucher.cashDisc.toSql(),
                           voucher.remarks, QString::number(voucher.fromDepot), voucher.toDepot});
            writeItemLines(conn_, code, voucher.lines, "cf, Packing", [](const StockTransferLine& l) {
                return QVariantList{l.cf, l.packing.trimmed()};
            });
        },
        savedNumber);
}

std::optional<StoredStockTransfer> StockTransferStore::recall(int number) const {
    Recordset m = conn_.openRecordset(
        QStringLiteral("SELECT Code, VNo, TransDate, LedCodeCr, LedCodeDr, Amt, CashDisc, Remarks, FVNo, dcode "
                       "FROM transactionmaster WHERE VNo = ? AND TransType = ? ORDER BY Code LIMIT 1"),
        {number, kTransType});
    if (m.eof()) return std::nullopt;
    StoredStockTransfer t;
    t.code = m.value(QStringLiteral("Code")).toInt();
    t.voucher.number = m.value(QStringLiteral("VNo")).toInt();
    t.voucher.date = m.value(QStringLiteral("TransDate")).toDate();
    t.voucher.fromDepot = depotOf(m.value(QStringLiteral("FVNo")));
    t.voucher.toDepot = depotOf(m.value(QStringLiteral("dcode")));
    t.voucher.remarks = m.text(QStringLiteral("Remarks"));
    t.voucher.cashDisc = m.money(QStringLiteral("CashDisc"));
    t.fromLedger = m.text(QStringLiteral("LedCodeCr")).trimmed();
    t.toLedger = m.text(QStringLiteral("LedCodeDr")).trimmed();
    t.amount = m.money(QStringLiteral("Amt"));
    readStoredItemLines(conn_, t.code, "d.cf, d.Packing", t.lines, [](const Recordset& d, StoredStockTransferLine& l) {
        l.line.packing = d.text(QStringLiteral("Packing"));
        l.line.cf = storedWholePackFactor(d.value(QStringLiteral("cf")));
    });
    for (const StoredStockTransferLine& l : t.lines) t.voucher.lines << l.line;
    t.stamp = storedVoucherStamp(conn_, kTransType, number);
    return t;
}

Outcome StockTransferStore::remove(int number, QStringList* productCodes, const StoredStockTransfer* recalled) {
    const StockVoucherDeletion how{.transType = kTransType,
                                   .caption = kCaption,
                                   .notFoundText = QStringLiteral(" Record not found")};
    return deleteStockVoucher(
        conn_, how, number, recalled ? &recalled->stamp : nullptr, {},
        [&](const LockedVoucher& v, QStringList* codes) {
            undoStored(v.code, v.date, depotOf(v.fvNo), v.depot, codes);
        },
        productCodes);
}
