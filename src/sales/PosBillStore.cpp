#include "sales/PosBillStore.h"

#include "core/books/BillBounds.h"

#include "core/stock/BatchLists.h"

#include "sales/BatchPricing.h"
#include "sales/PosPricing.h"

#include "core/books/LedgerBalances.h"
#include "core/books/LedgerSql.h"
#include "core/books/LedgerLines.h"
#include "core/books/StoredVoucherStamp.h"
#include "core/books/VoucherChecks.h"
#include "core/db/Connection.h"
#include "core/db/Recordset.h"
#include "core/db/SaveLocks.h"
#include "core/db/SaveTransaction.h"
#include "core/db/StrictStatements.h"
#include "core/db/VoucherCounter.h"
#include "core/state/ProgramState.h"
#include "core/stock/LockedStock.h"
#include "core/stock/SinglePack.h"
#include "core/stock/StockMovements.h"
#include "sales/OlderInvoiceFigures.h"
#include "sales/PosHoldStore.h"

#include <QHash>
#include <QSet>

const QString PosBillStore::kTransType = QStringLiteral("SI");

namespace {

const QString kSalesLedger = QStringLiteral("SA");
// A bill's rows in tables of its own: its card payment.
const QStringList kAlsoStored{QStringLiteral("SELECT * FROM Payments WHERE VNo = ? AND VType = ?")};

// The bill's ledger lines: a line carries its debit or its credit, a zero
// amount neither.
LedgerLines billLines() {
    return LedgerLines({QStringLiteral("Narration"), QStringLiteral("ExRate"), QStringLiteral("CurrencyCode")}, true);
}

void postLine(LedgerLines& lines, int& slNo, const PosBill& b, int number, const QString& led,
              const QString& particulars, Money debit, Money credit, const QString& narration) {
    const bool isDebit = !debit.isZero();
    lines.add({++slNo, b.date, PosBillStore::kTransType, number, led, particulars, isDebit ? debit : credit, isDebit,
               {narration, 0, QStringLiteral("")}});
}

// The columns of a bill's detail row; the last three its batch's sales rates
// and the PTR of its unit as they stand, kept for its print.
const QString kDetailColumns = QStringLiteral(
    "(Code, CESS, CESSAMT, SlNo, Packing, tax, tax2, ast, vat, mrp, Discper, PCode, Qty, FreeQty, Rate, Discamt, "
    "astamt, vatamt, taxamt, grsamt, BatchCode, cf, tax1per, tax2per, tax3per, SalesRate, SalesRate2, PTR)");

// A line's values of those columns but the last three, in that order, each
// handed to `text` (a whole number or a text) or to `figure` (an amount or a
// quantity).
template <class Text, class Figure>
void eachDetailValue(int code, int slNo, const PosLine& l, Text text, Figure figure) {
    text(code);
    figure(l.cessPct);
    figure(l.cess);
    text(slNo);
    text(l.packing);
    for (const Money& tax : l.tax) figure(tax);
    figure(l.vatPct);
    figure(l.mrp);
    figure(l.tradePct);
    text(l.code.trimmed());
    figure(l.qty);
    text(0);
    figure(l.rate);
    figure(l.tradeDisc);
    figure(l.tax[2]);
    figure(l.vat);
    figure(l.totalTax);
    figure(l.netAmt);
    text(l.batch);
    text(l.cf);
    for (const Money& pct : l.taxPct) figure(pct);
}

// Those values bound in that order (the list made with room for the last three).
QVariantList detailValues(int code, int slNo, const PosLine& l) {
    QVariantList row;
    row.reserve(28);
    eachDetailValue(
        code, slNo, l, [&](const QVariant& v) { row << v; }, [&](auto f) { row << f.toSql(); });
    return row;
}

QString batchKey(const QString& product, const QString& batch) {
    const QStringView p = QStringView(product).trimmed(), b = QStringView(batch).trimmed();
    QString key;
    key.reserve(p.size() + 1 + b.size());
    key.append(p).append(QLatin1Char('\x1f')).append(b);
    return std::move(key).toUpper();
}

// The lines' batches' sales rates and the PTR of their units, read at once:
// each row's codes, then its sales rate, second sales rate, PTR and the unit's
// PTR.
QString batchRatesSql(const QList<PosLine>& lines, QVariantList& params) {
    QStringList pairs;
    for (const PosLine& l : lines) {
        pairs << QStringLiteral("(?, ?)");
        params << l.code.trimmed() << l.batch.trimmed();
    }
    return QStringLiteral("SELECT pcode, batchcode, salesrate, salesrate2, PTR, CASE WHEN cf > 1 THEN "
                          "ROUND(PTR / cf, 4) ELSE PTR END FROM productbatch WHERE (pcode, batchcode) IN (") +
           pairs.join(QStringLiteral(", ")) + QStringLiteral(")");
}

// Those rows by batchKey.
struct BatchRates {
    const DataTable& read;
    QHash<QString, int> rowOf;
    const QVector<QVariant>* find(const PosLine& l) const {
        const auto r = rowOf.constFind(batchKey(l.code, l.batch));
        return r == rowOf.constEnd() ? nullptr : &read.row(*r);
    }
};
BatchRates batchRates(const DataTable& read) {
    BatchRates rates{read, {}};
    rates.rowOf.reserve(read.rowCount());
    for (int r = 0; r < read.rowCount(); ++r) {
        const QVector<QVariant>& row = read.row(r);
        rates.rowOf.insert(batchKey(row.at(0).toString(), row.at(1).toString()), r);
    }
    return rates;
}

// The bill's detail rows, written in one round trip with their batches' rates
// as read; should a line's codes find no batch read as the client compares
// them (the server holds other spellings equal), every line reads its own
// batch in its own statement.
void writeDetails(Connection& conn, int code, const QList<PosLine>& lines, const BatchRates& rates) {
    // The rows' values written as their texts straight away, the three rates
    // last.
    RawBatch rows;
    rows.columns = 28;
    rows.cells.reserve(size_t(lines.size()) * 28);
    rows.bytes.reserve(lines.size() * 28 * 8);
    int written = 0;
    for (const PosLine& l : lines) {
        const QVector<QVariant>* r = rates.find(l);
        if (!r) break;
        const auto text = [&](const QVariant& v) { appendBatchValue(rows, v); };
        eachDetailValue(code, ++written, l, text, [&](auto f) { appendBatchValue(rows, f); });
        text(r->at(2));
        text(r->at(3));
        text(isSinglePack(l.packing) ? r->at(5) : r->at(4));
    }
    if (written == lines.size()) {
        executeStrictBatch(conn,
                           QStringLiteral("INSERT INTO transactiondetail ") + kDetailColumns +
                               QStringLiteral(" VALUES (") + LedgerSql::placeholders(28) + QStringLiteral(")"),
                           rows);
        return;
    }
    int slNo = 0;
    for (const PosLine& l : lines)
        executeStrict(conn,
                      QStringLiteral("INSERT INTO transactiondetail ") + kDetailColumns + QStringLiteral(" SELECT ") +
                          LedgerSql::placeholders(25) +
                          QStringLiteral(", b.salesrate, b.salesrate2, CASE WHEN ? AND b.cf > 1 THEN "
                                         "ROUND(b.PTR / b.cf, 4) ELSE b.PTR END FROM (SELECT 1) one LEFT JOIN "
                                         "productbatch b ON b.pcode = ? AND b.batchcode = ?"),
                      detailValues(code, ++slNo, l) + QVariantList{isSinglePack(l.packing),
                                                                   l.code.trimmed(), l.batch.trimmed()});
}

}  // namespace

std::optional<PosCodeHit> posProductByCode(Connection& conn, const QString& code) {
    Recordset rs = conn.openRecordset(
        QStringLiteral("SELECT p.PName, p.PCode, b.SalesRate, b.BatchCode FROM productbatch b "
                       "JOIN product p ON p.PCode = b.PCode WHERE b.PCode = ? LIMIT 1"),
        {code});
    if (!rs.eof())
        return PosCodeHit{rs.text(QStringLiteral("PName")), rs.text(QStringLiteral("PCode")),
                          rs.text(QStringLiteral("BatchCode")), rs.money(QStringLiteral("SalesRate"))};
    // No product's code: a bar code (all digits) names its batch.
    const std::optional<BarcodeBatch> b = batchOfBarcode(conn, code);
    if (!b || !b->product) return std::nullopt;
    const std::optional<BatchFigures> figures = batchFigures(conn, b->productCode, b->batchCode);
    return PosCodeHit{b->product->name, b->product->code, b->batchCode.trimmed(),
                      figures ? figures->salesRate : Money(), true};
}

QString PosBillStore::nextNumber() const {
    const QVariant v = conn_.scalar(QStringLiteral("SELECT ParamValue FROM paramlist WHERE ParamName = ?"), {kTransType});
    if (v.isNull()) return QString();
    return QString::number(leadingWholeNumber(v) + 1);
}

QList<int> PosBillStore::billNumbers() const {
    QList<int> out;
    Recordset rs = conn_.openRecordset(
        QStringLiteral("SELECT VNo FROM transactionmaster WHERE TransType = ? AND POS = 1 ORDER BY Code"), {kTransType});
    for (; !rs.eof(); rs.moveNext()) out << rs.value(0).toInt();
    return out;
}

QString PosBillStore::newDoctorCode(Connection& conn) {
    QSet<QString> taken;
    Recordset rs = conn.openRecordset(QStringLiteral("SELECT UPPER(DoctCode) FROM doctors WHERE DoctCode LIKE 'D%'"));
    for (; !rs.eof(); rs.moveNext()) taken.insert(rs.value(0).toString().trimmed());
    for (int n = 1;; ++n) {
        const QString code = QStringLiteral("D") + QString::number(n);
        if (!taken.contains(code)) return code;
    }
}

int PosBillStore::takeNumber(int typed, bool* typedStood) {
    if (typed <= 0) return takeCounterNumber(conn_, kTransType);
    // The counter row first, the type's turn, held to the end of the save; a
    // number typed above it raises it, one below leaves it (lowered, it would
    // offer numbers that stand).
    const QVariant last = conn_.scalar(
        QStringLiteral("SELECT ParamValue FROM paramlist WHERE ParamName = ? FOR UPDATE"), {kTransType});
    if (voucherNumberStands(conn_, typed, kTransType)) {
        *typedStood = true;
        return takeCounterNumber(conn_, kTransType);
    }
    if (!last.isNull() && typed > leadingWholeNumber(last))
        executeStrict(conn_, QStringLiteral("UPDATE paramlist SET ParamValue = ? WHERE ParamName = ?"),
                      {QString::number(typed), kTransType});
    return typed;
}

Outcome PosBillStore::save(const PosBill& b, PosSaved* saved) {
    if (b.lines.isEmpty()) return Outcome::failure(QStringLiteral("No valid entries.Invoice cannot be saved"), QStringLiteral("POS"));
    if (const auto refused = posBillRefusal(b.lines, b.billDiscount, b.roundOff))
        return BillBounds::refusedSave(*refused, QStringLiteral("POS"));
    const PosTotals t = posTotals(b.lines, b.billDiscount, b.roundOff);
    const Money discount = t.disc + b.billDiscount;
    const Money roundOff = t.roundOff(b.billDiscount);
    PosSaved out;
    OutcomeRefusal refuse{QStringLiteral("POS")};
    const Outcome o = refuse.inTransaction(conn_, [&]() -> bool {
        // A bill taken back from hold claims its held copy first: refused when
        // that copy is no longer on hold as it was taken back, before anything
        // is written or locked, as a hold takes its turn first too.
        // Each run starts afresh: the guard runs the save again after a lost lock race.
        out = PosSaved{};
        if (b.heldCode != 0) PosHoldStore::removeInCaller(conn_, b.heldCode, b.heldStamp);
        // The type's counter row (its turn) is locked by taking the number, the
        // "TransactionCode" row, after it in key order, by taking the code; a
        // bill the counter numbers takes both together.
        // What the stock step moves and the rates' read, made while the
        // server takes the numbers (as soon as they are asked).
        QList<StockChange> changes;
        QVariantList rateParams;
        QString ratesSql;
        const auto listChanges = [&] {
            for (const PosLine& l : b.lines) changes << StockChange{l.code.trimmed(), l.batch.trimmed(), l.baseQty()};
            ratesSql = batchRatesSql(b.lines, rateParams);
        };
        if (b.number > 0) {
            out.number = takeNumber(b.number, &out.typedNumberStood);
            out.code = takeTransactionCode(conn_);
            listChanges();
        } else {
            using Take = CounterTakes::Kind;
            CounterTakes takes;
            takes.ask(Take::VoucherNumber, 1, kTransType);
            takes.ask(Take::TransactionCode);
            // The figures the numbers are taken from are read by the locking
            // statement, once the counters are locked.
            QVariantList figureParams;
            const QString figuresSql = takes.figuresSql(figureParams);
            QHash<QString, QString> counters;
            QString figures;
            SentTurnLocks sent = sendTurnCountersAndStockReading(conn_, kTransType, takes.counters(), {}, 0, {},
                                                                 figuresSql, figureParams);
            listChanges();
            sent.take(counters, nullptr, &figures);
            takes.take(conn_, counters, figures);
            out.number = int(takes.next(Take::VoucherNumber, kTransType));
            out.code = int(takes.next(Take::TransactionCode));
        }
        // Then the batches, by the lines' stock movements, in the order every
        // save locks them; the ledgers last, by the balance update of the
        // ledger lines, the save's last locking statement and its first to
        // touch them.
        // Every line sells from a batch on file: a batch deleted meanwhile (or
        // never there) would leave movements and stock that no batch holds.
        if (const auto missing = lockAndMoveLinesStock(conn_, b.date, b.depot, InventoryColumn::Sales, changes, QStringLiteral("-")))
            return refuse(batchNotOnFileText(*missing, QStringLiteral("bill")));
        // The lines' batches' rates, their rows held already.
        const Recordset read = conn_.openRecordset(ratesSql, rateParams);
        const BatchRates rates = batchRates(read.table());
        out.doctorCode = b.doctorCode;
        if (out.doctorCode.isEmpty() && !b.newDoctorName.trimmed().isEmpty()) {
            out.doctorCode = newDoctorCode(conn_);
            executeStrict(conn_, QStringLiteral("INSERT INTO doctors (DoctCode, DoctName) VALUES (?, ?)"),
                          {out.doctorCode, b.newDoctorName});
        }
        // A duplicate Code or number (a writer that took it without the lock)
        // is met with the next code or number, at most five times.
        for (int retry = 0;; ++retry) {
            if (beforeMasterInsert) beforeMasterInsert(conn_, out.code, out.number);
            const int errorsBefore = int(conn_.errors().size());
            try {
                executeStrict(
                    conn_,
                    QStringLiteral("INSERT INTO transactionmaster (Code, VNo, TransType, dcode, TransDate, LedCodeDr, "
                                   "LedCodeCr, "
                                   "Amt, DueDays, Remarks, PName, ExRate, CurrencyCode, RegNo, RegYear, DoctCode, "
                                   "CashDisc, FVNo, UserId, Cancelled, AreaCode, RefNo, Repcode, CompanyLed, "
                                   "AddDiscount, tottax, VatForFree, POS) "
                                   "VALUES (?, ?, ?, ?, ?, ?, ?, ?, 0, ?, ?, 0, '', '0', 0, ?, ?, '0', ?, 0, '', 0, ?, "
                                   "'', ?, ?, 0, 1)"),
                    {out.code, out.number, kTransType, b.depot, b.date, b.partyCode, kSalesLedger, t.net.toSql(),
                     b.remarks, b.pName.trimmed(), out.doctorCode, t.disc.toSql(), gUserId, b.salesman.trimmed(),
                     b.billDiscount.toSql(), t.tax.toSql()});
                break;
            } catch (const DbException& e) {
                const QString what = e.error().description;
                const bool code = what.contains(QLatin1String("PRIMARY"));
                const bool number = what.contains(QLatin1String("uq_transactionmaster_type_vno"));
                if (e.error().number != 1062 || retry >= 5 || (!code && !number)) throw;
                conn_.truncateErrors(errorsBefore);
                if (code) out.code = takeTransactionCode(conn_);
                if (number) {
                    // Taken meanwhile at another desk.
                    out.typedNumberStood = out.typedNumberStood || out.number == b.number;
                    out.number = takeCounterNumber(conn_, kTransType);
                }
            }
        }
        const QString party = b.partyName.trimmed();
        int slNo = 0;
        LedgerLines lines = billLines();
        postLine(lines, slNo, b, out.number, kSalesLedger, party, Money(), t.gross, b.remarks);
        postLine(lines, slNo, b, out.number, b.partyCode, QStringLiteral("Sales Account"), t.grand, Money(), b.remarks);
        // Every amount that makes up the party's total has its line, whatever
        // the tax switches, so the voucher always balances.
        if (!discount.isZero())
            postLine(lines, slNo, b, out.number, QStringLiteral("DS"), party, discount, Money(),
                     QStringLiteral("Discount on Sales"));
        if (!roundOff.isZero())
            postLine(lines, slNo, b, out.number, QStringLiteral("RO"), party,
                     roundOff.isNegative() ? -roundOff : Money(), roundOff.isPositive() ? roundOff : Money(),
                     QStringLiteral("Round off"));
        const struct {
            const char* led;
            Money amount;
            const char* narration;
        } taxes[] = {{"VS", t.vat, "Vat for Sale"},
                     {"CES", t.cess, "Cess for Sale"},
                     {"T1S", t.taxN[0], "Tax1 for sale"},
                     {"T2S", t.taxN[1], "Tax2 for Sale"},
                     {"T3S", t.taxN[2], "Tax3 for Sale"}};
        for (const auto& x : taxes)
            if (!x.amount.isZero())
                postLine(lines, slNo, b, out.number, QString::fromLatin1(x.led), party, Money(), x.amount,
                         QString::fromLatin1(x.narration));
        lines.write(conn_);
        if (b.card)
            executeStrict(
                conn_,
                QStringLiteral("INSERT INTO Payments (VNo, VType, Mode, CCNo, CardType, Bank, ExpDate, "
                               "Verification, Amount, BRNo) VALUES (?, ?, 'CC', ?, ?, ?, ?, ?, ?, 0)"),
                {out.number, kTransType, OlderInvoiceFigures::lastFourDigits(b.card->number),
                 b.card->cardType.trimmed(), b.card->bank.trimmed(), b.card->expiry, b.card->verification,
                 b.card->amount.toSql()});
        writeDetails(conn_, out.code, b.lines, rates);
        return true;
    });
    if (!o)
        return refuse.orSaved(failedWithReason(o, QStringLiteral("Server failed to process concurrent requests\nTry again"),
                                               kProductName, MsgBox::Exclamation));
    if (saved) *saved = out;
    return o;
}

std::optional<StoredPosBill> PosBillStore::recall(int number) const {
    Recordset m = conn_.openRecordset(
        QStringLiteral("SELECT Code, POS, dcode, TransDate, LedCodeDr, Amt, Remarks, PName, DoctCode, AddDiscount "
                       "FROM transactionmaster WHERE VNo = ? AND TransType = ? LIMIT 1"),
        {number, kTransType});
    if (m.eof()) return std::nullopt;
    StoredPosBill s;
    s.code = m.value(QStringLiteral("Code")).toInt();
    s.pos = m.value(QStringLiteral("POS")).toInt() != 0;
    s.depot = m.value(QStringLiteral("dcode")).isNull() ? qint16(1) : qint16(m.value(QStringLiteral("dcode")).toInt());
    s.date = m.value(QStringLiteral("TransDate")).toDate();
    s.partyCode = m.text(QStringLiteral("LedCodeDr")).trimmed();
    s.amount = m.money(QStringLiteral("Amt"));
    s.remarks = m.text(QStringLiteral("Remarks"));
    s.pName = m.text(QStringLiteral("PName"));
    s.doctorCode = m.text(QStringLiteral("DoctCode")).trimmed();
    s.addDiscount = m.money(QStringLiteral("AddDiscount"));
    s.stamp = storedVoucherStamp(conn_, kTransType, number, kAlsoStored);
    Recordset pay = conn_.openRecordset(
        QStringLiteral(
            "SELECT CardType, CCNo, Bank, ExpDate, Verification, Amount FROM Payments WHERE VNo = ? "
            "AND VType = ? AND Mode = 'CC' LIMIT 1"),
        {number, kTransType});
    if (!pay.eof())
        s.card = PosCardPayment{
            pay.text(QStringLiteral("CardType")).trimmed(), pay.text(QStringLiteral("CCNo")),
            pay.text(QStringLiteral("Bank")).trimmed(),     pay.value(QStringLiteral("ExpDate")).toDate(),
            pay.text(QStringLiteral("Verification")),       pay.money(QStringLiteral("Amount"))};
    if (!s.pos) return s;
    // Names and expiry joined on the exact codes, in the same query.
    Recordset d = conn_.openRecordset(
        QStringLiteral("SELECT d.PCode, p.PName, d.BatchCode, d.Qty, d.Rate, d.Discper, d.Discamt, d.mrp, d.Packing, "
                       "COALESCE(d.cf, 1) AS cf, d.tax, d.tax2, d.astamt, d.vatamt, d.CESSAMT, d.vat, d.CESS, "
                       "d.tax1per, d.tax2per, d.tax3per, d.SalesRate, d.SalesRate2, d.PTR, b.pcode AS bp, b.expirydate "
                       "FROM transactiondetail d "
                       "LEFT JOIN product p ON p.PCode = d.PCode "
                       "LEFT JOIN productbatch b ON b.pcode = d.PCode AND b.batchcode = d.BatchCode "
                       "WHERE d.Code = ? ORDER BY d.SlNo"),
        {s.code});
    for (; !d.eof(); d.moveNext()) {
        PosLine l;
        l.code = d.text(QStringLiteral("PCode"));
        l.name = d.text(QStringLiteral("PName"));
        l.batch = d.text(QStringLiteral("BatchCode"));
        l.qty = d.quantity(QStringLiteral("Qty"));
        l.rate = d.money(QStringLiteral("Rate"));
        l.tradePct = d.money(QStringLiteral("Discper"));
        l.tradeDisc = d.money(QStringLiteral("Discamt"));
        l.totalDisc = l.tradeDisc;
        l.mrp = d.money(QStringLiteral("mrp"));
        l.packing = d.text(QStringLiteral("Packing"));
        l.cf = d.value(QStringLiteral("cf")).toInt();
        l.tax[0] = d.money(QStringLiteral("tax"));
        l.tax[1] = d.money(QStringLiteral("tax2"));
        l.tax[2] = d.money(QStringLiteral("astamt"));
        l.vat = d.money(QStringLiteral("vatamt"));
        l.cess = d.money(QStringLiteral("CESSAMT"));
        l.vatPct = d.money(QStringLiteral("vat"));
        l.cessPct = d.money(QStringLiteral("CESS"));
        // The percents of taxes 1 to 3 it was charged at; a line saved before
        // they were kept shows its slabs' on the bill's date.
        if (d.value(QStringLiteral("tax1per")).isNull()) {
            const PosPricingFacts facts = PosPricing::facts(conn_, l.code, l.batch, s.date);
            const Money vat = l.vatPct, cess = l.cessPct;
            setSlabPercents(l, facts, true, false);
            l.vatPct = vat;
            l.cessPct = cess;
        } else {
            l.taxPct[0] = d.money(QStringLiteral("tax1per"));
            l.taxPct[1] = d.money(QStringLiteral("tax2per"));
            l.taxPct[2] = d.money(QStringLiteral("tax3per"));
        }
        for (auto [column, kept] : {std::pair{"SalesRate", &PosLine::salesRate},
                                    std::pair{"SalesRate2", &PosLine::salesRate2}, std::pair{"PTR", &PosLine::ptr}}) {
            const QVariant v = d.value(QString::fromLatin1(column));
            if (!v.isNull()) l.*kept = Money::fromVariant(v);
        }
        l.totalTax = l.tax[0] + l.tax[1] + l.tax[2] + l.vat + l.cess;
        l.amount = (l.rate * l.qty).roundedHalfEven(2);
        l.netAmt = l.amount + l.totalTax - l.totalDisc;
        if (!d.value(QStringLiteral("bp")).isNull()) {
            const QDate e = d.value(QStringLiteral("expirydate")).toDate();
            l.expiry = e.isValid() ? e : QDate::currentDate();
        }
        s.lines << l;
    }
    return s;
}

Outcome PosBillStore::remove(int number, const StoredPosBill* recalled) {
    // Every way it ends undeleted is told with "Error while deleting record" beneath.
    OutcomeRefusal refuse;
    const Outcome o = refuse.inTransaction(conn_, [&]() -> bool {
        // The type's counter row first: its turn, before the bill's own rows,
        // as every save takes them. The bill's row is locked before anything
        // else is read in the transaction, so the comparison below reads the
        // bill as it stands.
        lockCounters(conn_, {kTransType});
        Recordset m = conn_.openRecordset(
            QStringLiteral("SELECT Code, TransDate, dcode FROM transactionmaster WHERE VNo = ? AND TransType = ? "
                           "AND POS = 1 LIMIT 1 FOR UPDATE"),
            {number, kTransType});
        if (m.eof()) return refuse(QStringLiteral("Record not found"));
        // Only the bill recalled is deleted, not one that took its number.
        if (!recalledVoucherRefusal(conn_, kTransType, number, recalled ? &recalled->stamp : nullptr, true,
                                    kAlsoStored)
                 .isEmpty())
            return refuse(voucherChangedDeleteText(number));
        const int code = m.value(QStringLiteral("Code")).toInt();
        const QDate date = m.value(QStringLiteral("TransDate")).toDate();
        const qint16 depot =
            m.value(QStringLiteral("dcode")).isNull() ? qint16(1) : qint16(m.value(QStringLiteral("dcode")).toInt());
        // The batches, then the ledgers, in the order every save locks them.
        lockStockRows(conn_, storedDocumentBatches(conn_, code));
        lockLedgerRows(conn_, voucherLedgerCodes(conn_, kTransType, number));
        removeLedgerLines(conn_, kTransType, number);
        Recordset d = conn_.openRecordset(
            QStringLiteral("SELECT PCode, BatchCode, Qty * COALESCE(cf, 1) AS q FROM transactiondetail WHERE Code = ? "
                           "ORDER BY SlNo"),
            {code});
        for (; !d.eof(); d.moveNext()) {
            const QString p = d.text(QStringLiteral("PCode")).trimmed();
            const QString batch = d.text(QStringLiteral("BatchCode")).trimmed();
            const Quantity q = d.quantity(QStringLiteral("q"));
            moveLineStock(conn_, Movement::TakeBack, date, p, batch, depot, InventoryColumn::Sales, q,
                          QStringLiteral("+"));
        }
        executeStrict(conn_, QStringLiteral("DELETE FROM transactionmaster WHERE Code = ?"), {code});
        executeStrict(conn_, QStringLiteral("DELETE FROM transactiondetail WHERE Code = ?"), {code});
        executeStrict(conn_, QStringLiteral("DELETE FROM Payments WHERE VNo = ? AND VType = ?"),
                      {number, kTransType});
        return true;
    });
    if (o) return o;
    const Outcome why = refuse.orSaved(o);
    return Outcome::failure((why.message().isEmpty() ? saveFailedText() : why.message()) +
                                QStringLiteral("\nError while deleting record"),
                            kProductName, MsgBox::Exclamation);
}
