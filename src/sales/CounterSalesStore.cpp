#include "sales/CounterSalesStore.h"

#include "core/books/BillBounds.h"
#include "core/books/LedgerBalances.h"
#include "core/books/LedgerLines.h"
#include "core/books/LedgerSql.h"
#include "core/db/Connection.h"
#include "core/db/Recordset.h"
#include "core/db/SaveLocks.h"
#include "core/db/SaveTransaction.h"
#include "core/db/StrictStatements.h"
#include "core/db/VoucherCounter.h"
#include "core/state/ProgramState.h"
#include "core/stock/ClosingStock.h"
#include "core/stock/LockedStock.h"
#include "core/stock/StockMovements.h"

#include <QHash>
#include <QSet>

#include <algorithm>

const QString CounterSalesStore::kTransType = QStringLiteral("CS");
const QString CounterSalesStore::kSalesLedger = QStringLiteral("SA");
const QString CounterSalesStore::kCashLedger = QStringLiteral("CA");

namespace {

const QString kExact = QStringLiteral("CAST(? AS DECIMAL(18,4))");
const QString kCaption = QStringLiteral("Counter Sales");

// A line's whole tax (its taxamt): taxes 1 to 3, VAT and cess.
Money lineTotalTax(const CounterSalesLine& l) { return l.tax1Amt + l.tax2Amt + l.tax3Amt + l.vatAmt + l.cessAmt; }

QString batchKey(const QString& product, const QString& batch) {
    return product.trimmed().toUpper() + QLatin1Char('|') + batch.trimmed().toUpper();
}

}  // namespace

int CounterSalesStore::nextNumber(OwedRows owed) const {
    return leadingWholeNumber(scalarRead(conn_, QStringLiteral("SELECT ParamValue FROM paramlist WHERE ParamName = ?"),
                                         {kTransType}, owed)) +
           1;
}

int CounterSalesStore::GiveMaxSlNo() const {
    return conn_.scalar(QStringLiteral("SELECT COALESCE(MAX(SlNo), 0) FROM countersales")).toInt();
}

void CounterSalesStore::moveStock(const CounterSalesLine& line, const QDate& date, qint16 depot) {
    const QString p = line.productCode.trimmed();
    const QString b = line.batchCode.trimmed();
    moveLineStock(conn_, Movement::Save, date, p, b, depot, InventoryColumn::Sales, line.baseQty(), QStringLiteral("-"));
}

std::optional<QString> counterBillRefusal(const QList<CounterSalesLine>& lines, Money billTotal) {
    // A line's discount is an amount: what the line takes off is at most its value.
    for (int i = 0; i < lines.size(); ++i)
        if (const auto past = BillBounds::discount(QStringLiteral("Disc"), lines[i].discAmt,
                                                   BillBounds::lineValue(lines[i].rate, lines[i].qty)))
            return *past + QStringLiteral(" (row %1)").arg(i + 1);
    return BillBounds::total(QStringLiteral("Total Amount"), billTotal);
}

Outcome CounterSalesStore::saveBill(const QList<CounterSalesLine>& lines, const QDate& date, qint16 depot,
                                    Money billTotal) {
    if (lines.isEmpty()) return Outcome::failure(QStringLiteral("No valid entries.The Invoice can't be saved."));
    if (const auto refused = counterBillRefusal(lines, billTotal)) return BillBounds::refusedSave(*refused, kCaption);
    OutcomeRefusal refuse{kCaption};
    const Outcome out = refuse.inTransaction(conn_, [&]() -> bool {
        // Bills number their waiting lines one desk at a time: each holds the
        // counter-sales counter row to its commit (first, as every save takes its
        // counters), so the largest line number is read without locking the
        // table's end. Then the batches.
        lockCounters(conn_, {kTransType});
        const int base = conn_.scalar(QStringLiteral("SELECT COALESCE(MAX(SlNo), 0) FROM countersales")).toInt();
        // Goods leave only from a batch on file: the batches are locked by
        // taking the lines' stock off them.
        QList<StockChange> changes;
        for (const CounterSalesLine& l : lines)
            changes << StockChange{l.productCode.trimmed(), l.batchCode.trimmed(), l.baseQty()};
        if (const auto missing =
                lockAndMoveLinesStock(conn_, date, depot, InventoryColumn::Sales, changes, QStringLiteral("-")))
            return refuse(batchNotOnFileText(*missing, QStringLiteral("bill")));
        QList<QVariantList> rows;
        for (const CounterSalesLine& l : lines)
            rows << QVariantList{base + int(rows.size()) + 1, l.productCode.trimmed(), l.batchCode.trimmed(),
                                 l.cf.toSql(), l.packing.isEmpty() ? QStringLiteral(" ") : l.packing, l.qty.toSql(),
                                 l.freeQty.toSql(), l.tax1Per.toSql(), l.tax2Per.toSql(), l.vatPer.toSql(), l.rateId,
                                 l.rate.toSql(), l.disc.toSql(), billTotal.toSql(), l.mrp.toSql(), l.tax1Amt.toSql(),
                                 l.tax2Amt.toSql(), l.vatAmt.toSql(), l.tax3Per.toSql(), l.tax3Amt.toSql(),
                                 l.discAmt.toSql(), l.cessPer.toSql(), l.cessAmt.toSql(), date, l.amount.toSql(),
                                 l.freeVatAmt.toSql()};
        executeStrictRows(conn_,
                          QStringLiteral("INSERT INTO countersales (SlNo, PCode, BatchCode, CF, Packing, Qty, FreeQty, "
                                         "ST, AST, vat, RateID, Rate, Discount, Total, mrp, TAXAMT, ASTAMT, vatamt, "
                                         "Tax3, Tax3Amt, DiscAmt, Cess, CessAmt, InvDate, LineAmt, FreeVat) VALUES (?, "
                                         "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                          rows);
        return true;
    });
    return refuse.orSaved(out.ok() ? out : failedWithReason(out, saveFailedText()));
}

namespace {

// The columns of a line shared by the waiting list and a posted voucher's
// detail, read from a joined row.
void readNames(const Recordset& rs, CounterSalesLine& l) {
    l.productName = rs.text(QStringLiteral("pName"));
    l.manufacturer = rs.text(QStringLiteral("ManfName"));
    l.expiry = rs.value(QStringLiteral("expirydate")).toDate();
    l.category = qint16(rs.value(QStringLiteral("Category")).toInt());
}

}  // namespace

QList<CounterSalesLine> CounterSalesStore::pendingLines() const {
    Recordset rs = conn_.openRecordset(QStringLiteral(
        "SELECT c.*, p.pName, p.Category, m.ManfName, b.expirydate FROM countersales c "
        "LEFT JOIN product p ON p.pCode = c.PCode "
        "LEFT JOIN manufacturer m ON m.ManfCode = p.manfcode "
        "LEFT JOIN productbatch b ON b.pcode = c.PCode AND b.batchcode = c.BatchCode ORDER BY c.SlNo"));
    QList<CounterSalesLine> lines;
    lines.reserve(rs.recordCount());
    for (; !rs.eof(); rs.moveNext()) {
        CounterSalesLine l;
        l.slNo = rs.value(QStringLiteral("SlNo")).toInt();
        l.productCode = rs.text(QStringLiteral("PCode"));
        l.batchCode = rs.text(QStringLiteral("BatchCode"));
        l.cf = rs.quantity(QStringLiteral("CF"));
        l.packing = rs.text(QStringLiteral("Packing")).trimmed();
        l.qty = rs.quantity(QStringLiteral("Qty"));
        l.freeQty = rs.quantity(QStringLiteral("FreeQty"));
        l.tax1Per = rs.money(QStringLiteral("ST"));
        l.tax2Per = rs.money(QStringLiteral("AST"));
        l.vatPer = rs.money(QStringLiteral("vat"));
        l.rateId = qint16(rs.value(QStringLiteral("RateID")).toInt());
        l.rate = rs.money(QStringLiteral("Rate"));
        l.disc = rs.money(QStringLiteral("Discount"));
        l.mrp = rs.money(QStringLiteral("mrp"));
        l.tax1Amt = rs.money(QStringLiteral("TAXAMT"));
        l.tax2Amt = rs.money(QStringLiteral("ASTAMT"));
        l.vatAmt = rs.money(QStringLiteral("vatamt"));
        l.tax3Per = rs.money(QStringLiteral("Tax3"));
        l.tax3Amt = rs.money(QStringLiteral("Tax3Amt"));
        l.discAmt = rs.money(QStringLiteral("DiscAmt"));
        l.cessPer = rs.money(QStringLiteral("Cess"));
        l.cessAmt = rs.money(QStringLiteral("CessAmt"));
        // A line saved before its amount, or the VAT of its free units, was kept is priced again.
        l.amountKept =
            !rs.value(QStringLiteral("LineAmt")).isNull() && !rs.value(QStringLiteral("FreeVat")).isNull();
        if (l.amountKept) {
            l.amount = rs.money(QStringLiteral("LineAmt"));
            l.freeVatAmt = rs.money(QStringLiteral("FreeVat"));
        }
        readNames(rs, l);
        lines << l;
    }
    return lines;
}

void CounterSalesStore::writeVoucher(int code, int number, const CounterPost& post, const QVariantList& stockDates) {
    // Ledger lines: added to a line of the same date, type, number and ledger
    // when there is one.
    LedgerLines lines({QStringLiteral("Narration")});
    const auto ledgerLine = [&](int slNo, const QString& led, const QString& particulars, bool credit) {
        const QString column = credit ? QStringLiteral("CrAmt") : QStringLiteral("DbAmt");
        const int changed = conn_.execute(
            QStringLiteral("UPDATE generalledger SET %1 = IFNULL(%1, 0) + %2 WHERE VDate = ? AND VType = ? AND "
                           "VNo = ? AND LedCode = ?")
                .arg(column, kExact),
            {post.total.toSql(), post.date, kTransType, number, led});
        failOnWarnings(conn_, QStringLiteral("GeneralLedger"));
        if (changed == 0)
            lines.add({slNo, post.date, kTransType, number, led, particulars, post.total, !credit, {QStringLiteral("")}});
        else
            lines.moveBalance(led, credit ? -post.total : post.total);
    };
    ledgerLine(1, kSalesLedger, post.cashLedgerName, true);
    ledgerLine(2, kCashLedger, post.salesLedgerName, false);
    // The discount line stands at 0 and moves no balance.
    if (post.discountLine)
        lines.add({3, post.date, kTransType, number, QStringLiteral("DS"), kCashLedger, Money(), true,
                   {QStringLiteral("")}, false});
    lines.write(conn_);

    // The master keeps the taxes its lines charged (each line's whole tax,
    // taxamt), as every sales document's does, so the registers reading it
    // show the bill's tax and its value before tax; and the VAT its lines'
    // free units carry (VatForFree), as their bills charged it.
    Money totalTax, freeVat;
    for (const CounterSalesLine& l : post.lines) {
        totalTax += lineTotalTax(l);
        freeVat += l.freeVatAmt;
    }
    executeStrict(conn_,
                  QStringLiteral("INSERT INTO transactionmaster (Code, VNo, TransType, TransDate, DoctCode, PName, Amt, "
                                 "Cancelled, UserId, dcode, LedCodeCr, LedCodeDr, tottax, VatForFree) "
                                 "VALUES (?, ?, ?, ?, '', '', ?, 0, ?, ?, ?, ?, ?, ?)"),
                  {code, number, kTransType, post.date, post.total.toSql(), post.userId, post.depot, kSalesLedger,
                   kCashLedger, totalTax.toSql(), freeVat.toSql()});
    const QString row =
        QStringLiteral("(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    int slNo = 0;
    for (int from = 0; from < post.lines.size(); from += kDetailRowsPerStatement) {
        const int n = std::min<int>(kDetailRowsPerStatement, post.lines.size() - from);
        QStringList rows;
        QVariantList params;
        for (int i = from; i < from + n; ++i) {
            const CounterSalesLine& l = post.lines[i];
            rows << row;
            // The free goods typed in the line's unit are kept in base units, as on every line;
            // the VAT their units carry is in the line's whole tax (taxamt), beside its vatamt.
            params << code << ++slNo << l.productCode.trimmed() << l.cf.toSql() << l.packing << l.qty.toSql()
                   << (l.freeQty * l.cf).toSql() << l.batchCode.trimmed() << l.tax1Amt.toSql() << l.rateId << l.rate.toSql()
                   << l.tax3Amt.toSql() << l.vatPer.toSql()
                   << lineTotalTax(l).toSql() << (l.vatAmt - l.freeVatAmt).toSql()
                   << l.tax2Amt.toSql() << l.disc.toSql() << l.discAmt.toSql() << l.mrp.toSql() << l.amount.toSql()
                   << l.cessPer.toSql() << l.cessAmt.toSql() << stockDates.at(i) << l.tax1Per.toSql()
                   << l.tax2Per.toSql() << l.tax3Per.toSql();
        }
        // vat is the VAT percent, as on every document line (the amount is vatamt).
        executeStrict(conn_,
                      QStringLiteral("INSERT INTO transactiondetail (Code, SlNo, PCode, cf, Packing, Qty, FreeQty, "
                                     "BatchCode, tax, RateID, Rate, SalesRate, ast, vat, taxamt, vatamt, tax2, "
                                     "Discper, Discamt, mrp, grsamt, CESS, CESSAMT, InvDate, tax1per, tax2per, "
                                     "tax3per) VALUES ") +
                          rows.join(QStringLiteral(", ")),
                      params);
    }
}

Outcome CounterSalesStore::post(const CounterPost& post, int* savedNumber) {
    if (post.lines.isEmpty()) return Outcome::failure(QStringLiteral("No valid entries.The Invoice can't be saved."));
    QVariantList slNos;
    for (const CounterSalesLine& l : post.lines) slNos << l.slNo;
    int number = 0;
    const Outcome out = saveInTransaction(conn_, [&] {
        // The waiting rows this post takes stay locked until it ends; rows
        // another desk posted meanwhile are no longer there to take.
        Recordset waiting = conn_.openRecordset(
            QStringLiteral("SELECT SlNo, InvDate FROM countersales WHERE SlNo IN (%1) FOR UPDATE")
                .arg(LedgerSql::placeholders(slNos.size())),
            slNos);
        if (waiting.recordCount() != slNos.size())
            failStatement(conn_, QStringLiteral("The waiting bills were changed at another desk; load them again."));
        // The post moves no stock: each line's stock stays on its bill's date,
        // which the voucher's line keeps for a re-post or cancel to take it
        // back from (null for a bill saved before bills kept their date).
        QHash<int, QVariant> billDates;
        for (; !waiting.eof(); waiting.moveNext())
            billDates.insert(waiting.value(QStringLiteral("SlNo")).toInt(), waiting.value(QStringLiteral("InvDate")));
        QVariantList stockDates;
        const QVariant unknown(QMetaType::fromType<QDate>());
        for (const CounterSalesLine& l : post.lines) stockDates << billDates.value(l.slNo, unknown);
        number = takeCounterNumber(conn_, kTransType);
        const int code = takeTransactionCode(conn_);
        lockLedgerRows(conn_, {kSalesLedger, kCashLedger});
        writeVoucher(code, number, post, stockDates);
        executeStrict(conn_, QStringLiteral("DELETE FROM countersales WHERE SlNo IN (%1)").arg(LedgerSql::placeholders(slNos.size())),
                      slNos);
    });
    if (!out.ok()) return failedWithReason(out, saveFailedText());
    if (savedNumber) *savedNumber = number;
    return out;
}

void CounterSalesStore::reverseLedger(int number) {
    removeLedgerLines(conn_, kTransType, number);
}

void CounterSalesStore::reverseStock(int code, const QDate& date, qint16 depot, QStringList* codes) {
    // Each line's stock comes back from the day it left on: a line posted
    // from a counter bill keeps its bill's date, which may be before the
    // voucher's; a line without one moved on the voucher's date.
    Recordset d = conn_.openRecordset(
        QStringLiteral("SELECT d.PCode, d.BatchCode, %1 AS q, IFNULL(d.InvDate, ?) AS InvDate "
                       "FROM transactiondetail d WHERE d.Code = ? ORDER BY d.SlNo")
            .arg(lineBaseQuantitySql(QStringLiteral("d"))),
        {date, code});
    for (; !d.eof(); d.moveNext()) {
        const QString p = d.text(QStringLiteral("PCode")).trimmed();
        const QString b = d.text(QStringLiteral("BatchCode")).trimmed();
        const Quantity base = d.quantity(QStringLiteral("q"));
        moveLineStock(conn_, Movement::TakeBack, d.value(QStringLiteral("InvDate")).toDate(), p, b, depot,
                      InventoryColumn::Sales, base, QStringLiteral("+"));
        if (codes && !codes->contains(p)) codes->append(p);
    }
}

Outcome CounterSalesStore::repost(int number, const CounterPost& post) {
    if (post.lines.isEmpty()) return Outcome::failure(QStringLiteral("No valid entries.The Invoice can't be saved."));
    OutcomeRefusal refuse{kCaption};
    const Outcome out = refuse.inTransaction(conn_, [&]() -> bool {
        Recordset m = conn_.openRecordset(
            QStringLiteral("SELECT Code, TransDate, dcode, Cancelled FROM transactionmaster WHERE VNo = ? AND "
                           "TransType = ? FOR UPDATE"),
            {number, kTransType});
        if (m.eof() || m.value(QStringLiteral("Cancelled")).toInt() != 0)
            return refuse(Outcome::failure(QStringLiteral(" Record Not found")));
        const int code = m.value(QStringLiteral("Code")).toInt();
        const QVariant d = m.value(QStringLiteral("dcode"));
        // The batches, then the ledgers, in the order every save locks them.
        // Goods leave only from a batch on file.
        if (const auto absent =
                lockStockRows(conn_, lineBatches(post.lines) + storedDocumentBatches(conn_, code), post.lines.size()))
            return refuse(batchNotOnFileText(*absent, QStringLiteral("invoice")));
        lockLedgerRows(conn_, voucherLedgerCodes(conn_, kTransType, number) + QStringList{kSalesLedger, kCashLedger});
        reverseLedger(number);
        reverseStock(code, m.value(QStringLiteral("TransDate")).toDate(), d.isNull() ? post.depot : qint16(d.toInt()),
                     nullptr);
        executeStrict(conn_, QStringLiteral("DELETE FROM transactiondetail WHERE Code = ?"), {code});
        executeStrict(conn_, QStringLiteral("DELETE FROM transactionmaster WHERE Code = ?"), {code});
        for (const CounterSalesLine& l : post.lines) moveStock(l, post.date, post.depot);
        writeVoucher(code, number, post, QVariantList(post.lines.size(), post.date));
        return true;
    });
    return refuse.orSaved(out.ok() ? out : failedWithReason(out, saveFailedText()));
}

Outcome CounterSalesStore::cancel(int number, QStringList* productCodes) {
    QStringList codes;
    OutcomeRefusal refuse;
    const Outcome out = refuse.inTransaction(conn_, [&] {
        codes.clear();
        Recordset m = conn_.openRecordset(
            QStringLiteral("SELECT Code, TransDate, dcode, Cancelled FROM transactionmaster WHERE VNo = ? AND "
                           "TransType = ? FOR UPDATE"),
            {number, kTransType});
        if (m.eof()) return refuse(QStringLiteral(" Record Not found"));
        if (m.value(QStringLiteral("Cancelled")).toInt() != 0)
            return refuse(QStringLiteral("The voucher is already cancelled."));
        // The batches, then the ledgers, in the order every save locks them.
        lockStockRows(conn_, storedDocumentBatches(conn_, m.value(QStringLiteral("Code")).toInt()));
        lockLedgerRows(conn_, voucherLedgerCodes(conn_, kTransType, number));
        const QVariant d = m.value(QStringLiteral("dcode"));
        reverseStock(m.value(QStringLiteral("Code")).toInt(), m.value(QStringLiteral("TransDate")).toDate(),
                     d.isNull() ? gDefaultDepot : qint16(d.toInt()), &codes);
        executeStrict(conn_, QStringLiteral("UPDATE transactionmaster SET Cancelled = 1 WHERE VNo = ? AND TransType = ?"),
                      {number, kTransType});
        reverseLedger(number);
        return true;
    });
    if (!out.ok()) return refuse.orSaved(failedWithReason(out, QStringLiteral("Data Deletion failed")));
    if (productCodes) *productCodes = codes;
    return out;
}

std::optional<CounterVoucher> CounterSalesStore::recall(int number) const {
    Recordset m = conn_.openRecordset(
        QStringLiteral("SELECT Code, VNo, TransDate, dcode, Cancelled, Amt FROM transactionmaster WHERE VNo = ? AND "
                       "TransType = ?"),
        {number, kTransType});
    if (m.eof()) return std::nullopt;
    CounterVoucher v;
    v.code = m.value(QStringLiteral("Code")).toInt();
    v.number = m.value(QStringLiteral("VNo")).toInt();
    v.date = m.value(QStringLiteral("TransDate")).toDate();
    v.depot = qint16(m.value(QStringLiteral("dcode")).toInt());
    v.cancelled = m.value(QStringLiteral("Cancelled")).toInt() != 0;
    v.amount = m.money(QStringLiteral("Amt"));
    Recordset d = conn_.openRecordset(
        QStringLiteral("SELECT d.*, p.pName, p.Category, mf.ManfName, b.expirydate FROM transactiondetail d "
                       "LEFT JOIN product p ON p.pCode = d.PCode "
                       "LEFT JOIN manufacturer mf ON mf.ManfCode = p.manfcode "
                       "LEFT JOIN productbatch b ON b.pcode = d.PCode AND b.batchcode = d.BatchCode "
                       "WHERE d.Code = ? ORDER BY d.SlNo"),
        {v.code});
    for (; !d.eof(); d.moveNext()) {
        CounterSalesLine l;
        l.productCode = d.text(QStringLiteral("PCode"));
        l.batchCode = d.text(QStringLiteral("BatchCode"));
        l.cf = storedPackFactor(d.value(QStringLiteral("cf")));
        l.packing = d.text(QStringLiteral("Packing")).trimmed();
        l.qty = d.quantity(QStringLiteral("Qty"));
        // The free goods stored in base units show in the line's unit.
        l.freeQty = l.cf.isPositive() ? d.quantity(QStringLiteral("FreeQty")) / l.cf : d.quantity(QStringLiteral("FreeQty"));
        l.rateId = qint16(d.value(QStringLiteral("RateID")).toInt());
        l.rate = d.money(QStringLiteral("Rate"));
        l.tax1Amt = d.money(QStringLiteral("tax"));
        l.tax2Amt = d.money(QStringLiteral("tax2"));
        l.tax3Amt = d.money(QStringLiteral("ast"));
        // The line's VAT as its bill showed it: its vatamt and the VAT of its
        // free units, which its whole tax holds beyond its parts.
        l.vatAmt = d.money(QStringLiteral("vatamt"));
        l.cessAmt = d.money(QStringLiteral("CESSAMT"));
        l.freeVatAmt = std::max(Money(), d.money(QStringLiteral("taxamt")) - l.tax1Amt - l.tax2Amt - l.tax3Amt -
                                             l.vatAmt - l.cessAmt);
        l.vatAmt += l.freeVatAmt;
        l.disc = d.money(QStringLiteral("Discper"));
        l.discAmt = d.money(QStringLiteral("Discamt"));
        l.mrp = d.money(QStringLiteral("mrp"));
        l.amount = d.money(QStringLiteral("grsamt"));
        l.cessPer = d.money(QStringLiteral("CESS"));
        l.cessAmt = d.money(QStringLiteral("CESSAMT"));
        // A line posted before the percents were kept held the VAT amount in vat.
        l.percentsKept = !d.value(QStringLiteral("tax1per")).isNull();
        if (l.percentsKept) {
            l.tax1Per = d.money(QStringLiteral("tax1per"));
            l.tax2Per = d.money(QStringLiteral("tax2per"));
            l.tax3Per = d.money(QStringLiteral("tax3per"));
            l.vatPer = d.money(QStringLiteral("vat"));
        }
        readNames(d, l);
        v.lines << l;
    }
    return v;
}

QHash<QString, Quantity> CounterSalesStore::stocksOf(const QList<CounterSalesLine>& lines, const QDate& date,
                                                    qint16 depot) const {
    QStringList keys;
    QSet<QString> seen;
    QList<std::pair<QString, QString>> batches;
    for (const CounterSalesLine& l : lines) {
        const QString key = batchKey(l.productCode, l.batchCode);
        if (seen.contains(key)) continue;
        seen.insert(key);
        keys << key;
        batches << std::pair{l.productCode.trimmed(), l.batchCode.trimmed()};
    }
    const QList<Quantity> figures = computeCheckStocks(conn_, batches, date, QString::number(depot));
    QHash<QString, Quantity> stock;
    for (qsizetype i = 0; i < keys.size(); ++i) stock.insert(keys.at(i), figures.at(i));
    return stock;
}

QStringList CounterSalesStore::billShortages(const QList<CounterSalesLine>& lines, const QDate& date,
                                             qint16 depot) const {
    const QHash<QString, Quantity> stock = stocksOf(lines, date, depot);
    QHash<QString, Quantity> need;
    QStringList shortNames;
    for (const CounterSalesLine& l : lines) {
        const QString key = batchKey(l.productCode, l.batchCode);
        need[key] += l.baseQty();
        if (need[key] > stock.value(key)) shortNames << l.productName.toUpper();
    }
    return shortNames;
}

QStringList CounterSalesStore::postShortages(const QList<CounterSalesLine>& lines, const QDate& date, qint16 depot,
                                             int repostNumber) const {
    QHash<QString, Quantity> stock = stocksOf(lines, date, depot);
    QHash<QString, Quantity> need;
    QHash<QString, QString> names;
    QStringList order;
    for (const CounterSalesLine& l : lines) {
        const QString key = batchKey(l.productCode, l.batchCode);
        if (!names.contains(key)) {
            order << key;
            names.insert(key, l.productName.toUpper());
        }
        // A first post's lines moved their stock when their bills were saved.
        if (repostNumber > 0) need[key] += l.baseQty();
    }
    if (repostNumber > 0) {
        Recordset old = conn_.openRecordset(
            QStringLiteral("SELECT d.PCode, d.BatchCode, SUM(%1) AS q "
                           "FROM transactiondetail d JOIN transactionmaster m ON m.Code = d.Code "
                           "WHERE m.VNo = ? AND m.TransType = ? AND m.Cancelled = 0 GROUP BY d.PCode, d.BatchCode")
                .arg(lineBaseQuantitySql(QStringLiteral("d"))),
            {repostNumber, kTransType});
        for (; !old.eof(); old.moveNext()) {
            const QString key = batchKey(old.text(QStringLiteral("PCode")), old.text(QStringLiteral("BatchCode")));
            if (stock.contains(key)) stock[key] += old.quantity(QStringLiteral("q"));
        }
    }
    QStringList shortNames;
    for (const QString& key : order)
        if (need.value(key) > stock.value(key)) shortNames << names.value(key);
    return shortNames;
}
