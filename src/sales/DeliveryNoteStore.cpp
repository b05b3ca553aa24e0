#include "sales/DeliveryNoteStore.h"

#include "core/books/BillBounds.h"
#include "stock/StockVoucherStore.h"

#include "core/db/VoucherCounter.h"
#include "core/numbers/Rounding.h"

#include "core/books/LedgerSql.h"
#include "core/books/StoredVoucherStamp.h"
#include "core/books/clsAccount.h"
#include "core/db/Connection.h"
#include "core/db/Recordset.h"
#include "core/db/SaveLocks.h"
#include "core/db/SaveTransaction.h"
#include "core/db/StrictStatements.h"
#include "core/db/Transaction.h"
#include "core/state/ProgramState.h"
#include "core/stock/ClosingStock.h"
#include "core/stock/StockMovements.h"

#include <QHash>

const QString DeliveryNoteStore::kTransType = QStringLiteral("DN");

namespace {

const QString kCaption = QStringLiteral("Delivery Note");

QString batchKey(const QString& p, const QString& b) { return p.trimmed() + QLatin1Char('\x1f') + b.trimmed(); }

}  // namespace

Money DeliveryNoteLine::amount() const { return lineAmount(rate, qty); }

Money DeliveryNote::total() const { return documentTotal(lines); }

QStringList deliveryRateTypes(bool distributor) {
    return {QStringLiteral("SalesRate 1"), QStringLiteral("SalesRate 2"), QStringLiteral("MRP"),
            distributor ? QStringLiteral("PTS") : QStringLiteral("PTR")};
}

QString deliveryRateColumn(int rateId) {
    static const QStringList columns{QStringLiteral("SalesRate"), QStringLiteral("SalesRate2"), QStringLiteral("MRP"),
                                     QStringLiteral("PTR")};
    return columns.value(rateId, columns.first());
}

int deliveryRateId(const QString& text, bool distributor) {
    const int i = deliveryRateTypes(distributor).indexOf(text);
    return i < 0 ? 0 : i;
}

StockVerdict negativeStockVerdict(int mode, const QStringList& productNames) {
    if (productNames.isEmpty()) return {};
    const QString names = productNames.join(QLatin1Char(','));
    if (mode == 1)
        return {StockVerdict::Ask, QStringLiteral("There are Negative Stock for products ") + names +
                                       QStringLiteral(" . Continue?")};
    if (mode == 2)
        return {StockVerdict::Refuse,
                QStringLiteral("The Invoice will not be saved due to Negative Stock of ") + names};
    return {};
}

bool DeliveryNoteStore::hasDepotIssueAccount() const {
    return !conn_
                .scalar(QStringLiteral("SELECT ParamValue FROM paramlist WHERE ParamName = 'DepotIssue' AND ParamType = 4"))
                .isNull();
}

QList<DeliveryNoteStore::Party> DeliveryNoteStore::parties() const {
    QList<Party> out;
    clsAccount accounts(conn_);
    for (const qint16 root : {qint16(11), qint16(9)}) {
        const QList<qint16> heads = accounts.headTree(root);
        if (heads.isEmpty()) continue;
        QVariantList params;
        const QString marks = LedgerSql::codeMarks(heads, params);
        Recordset rs = conn_.openRecordset(QStringLiteral("SELECT LedCode, LedName FROM AccountLedger WHERE HeadCode IN (%1) "
                                                          "ORDER BY LedName, LedCode")
                                               .arg(marks),
                                           params);
        for (; !rs.eof(); rs.moveNext())
            out << Party{rs.text(QStringLiteral("LedCode")).trimmed(), rs.text(QStringLiteral("LedName"))};
    }
    return out;
}

QStringList DeliveryNoteStore::shortOfStock(const DeliveryNote& note, bool isNew) const {
    // What the note takes from each batch, and, on a re-save, what the stored
    // note took already (it is given back inside the save).
    QHash<QString, Quantity> wanted;
    QStringList order;
    QHash<QString, QString> names;
    for (const DeliveryNoteLine& l : note.lines) {
        const QString k = batchKey(l.productCode, l.batchCode);
        if (!wanted.contains(k)) {
            order << k;
            names.insert(k, l.productName.isEmpty() ? l.productCode.trimmed() : l.productName);
        }
        wanted[k] += l.baseQty();
    }
    // The stock is counted on or before the note's date, so the stored issue is
    // part of it only when the stored note is not dated later.
    QHash<QString, Quantity> stored;
    if (!isNew) {
        Recordset rs = conn_.openRecordset(
            QStringLiteral("SELECT d.PCode, d.BatchCode, SUM(%1) "
                           "AS q FROM transactionmaster m JOIN transactiondetail d ON d.Code = m.Code "
                           "WHERE m.VNo = ? AND m.TransType = ? AND m.TransDate <= ? GROUP BY d.PCode, d.BatchCode")
                .arg(lineBaseQuantitySql(QStringLiteral("d"))),
            {note.number, kTransType, note.date});
        for (; !rs.eof(); rs.moveNext())
            stored.insert(batchKey(rs.text(QStringLiteral("PCode")), rs.text(QStringLiteral("BatchCode"))),
                          rs.quantity(QStringLiteral("q")));
    }
    QStringList shortNames;
    for (const QString& k : order) {
        const QString p = k.section(QLatin1Char('\x1f'), 0, 0);
        const QString b = k.section(QLatin1Char('\x1f'), 1);
        const Quantity have =
            computeCheckStock(conn_, p, b, note.date, QString::number(note.number), kTransType, QString()) +
            stored.value(k);
        if (have < wanted.value(k) && !shortNames.contains(names.value(k))) shortNames << names.value(k);
    }
    return shortNames;
}

void DeliveryNoteStore::exec(const QString& sql, const QVariantList& params) {
    executeStrict(conn_, sql, params);
}

void DeliveryNoteStore::takeBack(int code, const QDate& date, qint16 depot, QStringList* codes) {
    // The issue's movement row must be there to give back.
    takeBackStoredStock(conn_, code, date, depot, InventoryColumn::Sales, QStringLiteral("+"), MissingMovement::Refused,
                        codes);
    exec(QStringLiteral("DELETE FROM transactionmaster WHERE Code = ?"), {code});
    exec(QStringLiteral("DELETE FROM transactiondetail WHERE Code = ?"), {code});
}

Outcome DeliveryNoteStore::save(const DeliveryNote& note, bool isNew, int* savedNumber,
                                const StoredDeliveryNote* recalled) {
    if (note.lines.isEmpty())
        return Outcome::failure(QStringLiteral("No valid entries.The Invoice can't be saved."), kCaption);
    const Money total = note.total();
    if (const auto refused = BillBounds::discount(QStringLiteral("Cash Disc"), note.cashDisc, total))
        return BillBounds::refusedSave(*refused, kCaption);
    if (total - note.cashDisc < Money())
        return Outcome::failure(QStringLiteral("Net Total can not be less than zero"), kCaption);
    // Goods leave only from a batch on file.
    const StockVoucherSave how{.transType = kTransType,
                               .caption = kCaption,
                               .failedText = saveFailedText(),
                               .document = QStringLiteral("delivery note")};
    return saveStockVoucher(
        conn_, how, isNew, note.number, recalled ? &recalled->stamp : nullptr, lineBatches(note.lines),
        note.lines.size(),
        [&](const SaveTurn& turn) {
            if (turn.stored) takeBack(turn.code, turn.stored->date, turn.stored->depot, nullptr);
        },
        [&](const SaveTurn& turn) {
            const int code = turn.code, number = turn.number;
            for (const DeliveryNoteLine& l : note.lines) {
                const QString p = l.productCode.trimmed();
                const QString b = l.batchCode.trimmed();
                moveLineStock(conn_, Movement::Save, note.date, p, b, note.depot, InventoryColumn::Sales, l.baseQty(),
                              QStringLiteral("-"));
            }
            exec(QStringLiteral("INSERT INTO transactionmaster (Code, TransType, VNo, TransDate, LedCodeDr, LedCodeCr, "
                                "Amt, CashDisc, Remarks, dcode, FVNo, ExRate, CurrencyCode) "
                                "VALUES (?, ?, ?, ?, ?, '', ?, ?, ?, ?, ?, ?, ?)"),
                 {code, kTransType, number, note.date, note.partyCode.trimmed(), total.toSql(), note.cashDisc.toSql(),
                  note.remarks, note.depot, note.refNo, note.exRate.toSql(), note.currencyCode});
            writeItemLines(conn_, code, note.lines, "RateID, cf",
                           [](const DeliveryNoteLine& l) { return QVariantList{l.rateId, l.cf}; });
        },
        savedNumber);
}

std::optional<StoredDeliveryNote> DeliveryNoteStore::recall(int number) const {
    Recordset m = conn_.openRecordset(
        QStringLiteral("SELECT Code, VNo, TransDate, dcode, LedCodeDr, Amt, CashDisc, Remarks, FVNo, ExRate, "
                       "CurrencyCode, Repcode FROM transactionmaster WHERE VNo = ? AND TransType = ? ORDER BY Code LIMIT 1"),
        {number, kTransType});
    if (m.eof()) return std::nullopt;
    StoredDeliveryNote v;
    v.code = m.value(QStringLiteral("Code")).toInt();
    v.number = m.value(QStringLiteral("VNo")).toInt();
    v.date = m.value(QStringLiteral("TransDate")).toDate();
    v.depot = storedDepot(m.value(QStringLiteral("dcode")));
    v.partyCode = m.text(QStringLiteral("LedCodeDr")).trimmed();
    v.amount = m.money(QStringLiteral("Amt"));
    v.cashDisc = m.money(QStringLiteral("CashDisc"));
    v.remarks = m.text(QStringLiteral("Remarks"));
    v.refNo = m.text(QStringLiteral("FVNo"));
    v.exRate = m.value(QStringLiteral("ExRate")).isNull() ? Money::fromUnits(1) : m.money(QStringLiteral("ExRate"));
    v.currencyCode = m.text(QStringLiteral("CurrencyCode"));
    if (!m.value(QStringLiteral("Repcode")).isNull()) v.salesmanCode = m.text(QStringLiteral("Repcode"));
    v.stamp = storedVoucherStamp(conn_, kTransType, number);
    // Expiry and manufacturer by joins in the same query; product names come
    // from the look-up list.
    Recordset d = conn_.openRecordset(
        QStringLiteral("SELECT d.PCode, d.BatchCode, d.Qty, COALESCE(d.cf, 1) AS cf, COALESCE(d.RateID, 0) AS RateID, "
                       "d.Rate, b.expirydate, mf.ManfName FROM transactiondetail d "
                       "LEFT JOIN productbatch b ON b.pcode = d.PCode AND b.batchcode = d.BatchCode "
                       "LEFT JOIN product p ON p.pCode = d.PCode "
                       "LEFT JOIN manufacturer mf ON mf.ManfCode = p.ManfCode "
                       "WHERE d.Code = ? ORDER BY d.SlNo"),
        {v.code});
    for (; !d.eof(); d.moveNext()) {
        StoredDeliveryNoteLine l;
        l.line.productCode = d.text(QStringLiteral("PCode"));
        l.line.batchCode = d.text(QStringLiteral("BatchCode"));
        l.line.qty = d.quantity(QStringLiteral("Qty"));
        l.line.cf = d.value(QStringLiteral("cf")).toInt();
        const int rateId = d.value(QStringLiteral("RateID")).toInt();
        l.line.rateId = rateId >= 0 && rateId <= 3 ? rateId : 0;
        l.line.rate = d.money(QStringLiteral("Rate"));
        l.expiry = d.value(QStringLiteral("expirydate")).toDate();
        l.manufacturer = d.text(QStringLiteral("ManfName"));
        v.lines << l;
    }
    return v;
}

std::optional<int> DeliveryNoteStore::referredBy(int number) const {
    const QVariant v = conn_.scalar(
        QStringLiteral("SELECT RefNo FROM transactionmaster WHERE TransType IN ('SI', 'DN') AND RefNo = ? "
                       "AND COALESCE(Cancelled, 0) <> 1 LIMIT 1"),
        {number});
    if (v.isNull()) return std::nullopt;
    return v.toInt();
}

Outcome DeliveryNoteStore::remove(int number, QStringList* productCodes, const StoredDeliveryNote* recalled) {
    const StockVoucherDeletion how{.transType = kTransType,
                                   .caption = kCaption,
                                   .failsUnderCaption = true,
                                   .drawnText = QStringLiteral("Transaction already made against the DN:")};
    return deleteStockVoucher(
        conn_, how, number, recalled ? &recalled->stamp : nullptr,
        [&] {
            const auto r = referredBy(number);
            return r ? QString::number(*r) : QString();
        },
        [&](const LockedVoucher& v, QStringList* codes) { takeBack(v.code, v.date, v.depot, codes); }, productCodes);
}
