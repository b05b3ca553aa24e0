#include "sales/OlderInvoiceStore.h"

#include "core/books/LedgerSql.h"
#include "core/books/clsAccount.h"
#include "core/db/Connection.h"
#include "core/db/Recordset.h"
#include "core/db/StrictStatements.h"
#include "core/stock/ClosingStock.h"
#include "core/stock/StockRows.h"
#include "sales/DeliveryNoteStore.h"

#include <algorithm>
#include <map>

const QString OlderInvoiceStore::kTransType = QStringLiteral("SI");
const QString OlderInvoiceStore::kEstimationType = QStringLiteral("PS");

namespace {

// A sale may take a batch not banned, of a status other than 0, not expired.
const QString kSaleable = QStringLiteral(
    "COALESCE(b.Banned, 0) = 0 AND COALESCE(b.status, 1) <> 0 AND b.expirydate >= ?");

QStringList heads(Connection& conn, qint16 head) {
    QStringList codes;
    for (const QString& c : clsAccount(conn).GiveAccounts(head).split(QLatin1Char(','), Qt::SkipEmptyParts))
        codes << c.trimmed();
    return codes;
}

QVariantList values(const QStringList& list) {
    QVariantList v;
    for (const QString& s : list) v << s;
    return v;
}

}  // namespace

int OlderInvoiceStore::nextNumber(OwedRows owed) const {
    const QVariant v =
        scalarRead(conn_, QStringLiteral("SELECT ParamValue FROM ParamList WHERE ParamName = ?"), {type_}, owed);
    return v.isNull() ? 1 : leadingWholeNumber(v) + 1;
}

std::optional<SalesSave::Stored> OlderInvoiceStore::recall(int number) const {
    return SalesSave(conn_).recall(type_, number);
}

Outcome OlderInvoiceStore::remove(int number, QStringList* codes, const SalesSave::Stored* recalled) {
    return SalesSave(conn_).cancel(type_, number, codes, recalled);
}

Outcome OlderInvoiceStore::save(const SalesDocument& doc, bool isNew, SalesSave::Result* result,
                                const SalesSave::Stored* recalled, bool keepsFreeGoods) {
    return SalesSave(conn_, SalesSaveSettings::current(keepsFreeGoods)).save(doc, isNew, result, recalled);
}

std::optional<OlderInvoiceStore::Source> OlderInvoiceStore::estimation(int number) const {
    const std::optional<SalesSave::Stored> e = SalesSave(conn_).recall(kEstimationType, number);
    if (!e || e->cancelledMark != 0) return std::nullopt;
    Source s;
    s.partyCode = e->partyCode;
    s.doctorCode = e->doctorCode;
    s.salesmanCode = e->salesmanCode;
    s.areaCode = e->areaCode;
    s.remarks = e->remarks;
    s.patientName = e->patientName;
    s.regNo = e->regNo;
    s.regYear = e->regYear;
    s.date = e->date;
    s.dueDays = e->dueDays;
    s.companyLedger = e->companyLedger;
    s.depot = qint16(e->depot.toInt());
    s.cashDiscount = e->billDiscount();
    s.stored = e->lines;
    s.adjustments = e->adjustments;
    s.currencyCode = e->currencyCode;
    s.exRate = e->exRate;
    s.salesAccount = e->salesAccount;
    return s;
}

std::optional<OlderInvoiceStore::Source> OlderInvoiceStore::challan(int number) const {
    Recordset m = conn_.openRecordset(
        QStringLiteral("SELECT Code, TransDate, LedCodeDr, LedCodeCr, DoctCode, Repcode, AreaCode, Remarks, PName, "
                       "RegNo, RegYear, DueDays, CompanyLed, CurrencyCode, ExRate, dcode, CashDisc FROM TransactionMaster "
                       "WHERE VNo = ? AND TransType = ? AND COALESCE(Cancelled, 0) = 0 ORDER BY Code LIMIT 1"),
        {number, DeliveryNoteStore::kTransType});
    if (m.eof()) return std::nullopt;
    Source s;
    s.partyCode = m.text(QStringLiteral("LedCodeDr")).trimmed();
    s.doctorCode = m.text(QStringLiteral("DoctCode")).trimmed();
    s.salesmanCode = m.text(QStringLiteral("Repcode")).trimmed();
    s.areaCode = m.text(QStringLiteral("AreaCode")).trimmed();
    s.remarks = m.text(QStringLiteral("Remarks"));
    s.patientName = m.text(QStringLiteral("PName"));
    s.regNo = m.text(QStringLiteral("RegNo"));
    s.regYear = m.value(QStringLiteral("RegYear")).toInt();
    s.date = m.value(QStringLiteral("TransDate")).toDate();
    s.dueDays = m.value(QStringLiteral("DueDays"));
    s.companyLedger = m.text(QStringLiteral("CompanyLed")).trimmed();
    s.currencyCode = m.text(QStringLiteral("CurrencyCode")).trimmed();
    if (!m.value(QStringLiteral("ExRate")).isNull()) s.exRate = m.money(QStringLiteral("ExRate"));
    s.depot = qint16(m.value(QStringLiteral("dcode")).toInt());
    s.cashDiscount = m.money(QStringLiteral("CashDisc"));
    s.salesAccount = m.text(QStringLiteral("LedCodeCr")).trimmed();
    Recordset d = conn_.openRecordset(
        QStringLiteral("SELECT PCode, BatchCode, Packing, Qty, FreeQty, cf, RateID, Rate, Discper, Discamt "
                       "FROM TransactionDetail WHERE Code = ? ORDER BY SlNo"),
        {m.value(QStringLiteral("Code"))});
    for (; !d.eof(); d.moveNext()) {
        SourceLine l;
        l.productCode = d.text(QStringLiteral("PCode")).trimmed();
        l.batchCode = d.text(QStringLiteral("BatchCode")).trimmed();
        l.packing = d.text(QStringLiteral("Packing")).trimmed();
        l.qty = d.quantity(QStringLiteral("Qty"));
        l.free = d.quantity(QStringLiteral("FreeQty"));
        l.cf = std::max(1, storedWholePackFactor(d.value(QStringLiteral("cf"))));
        const QVariant rateId = d.value(QStringLiteral("RateID"));
        l.rateId = rateId.isNull() ? -1 : rateId.toInt();
        l.rate = d.money(QStringLiteral("Rate"));
        l.discPercent = d.money(QStringLiteral("Discper"));
        l.discount = d.money(QStringLiteral("Discamt"));
        // A challan keeps no taxes: the lines take their batches' percents.
        const std::optional<Batch> b = batch(l.productCode, l.batchCode);
        l.taxPercent = b ? b->tax : Money();
        l.astPercent = b ? b->ast : Money();
        l.vatPercent = b ? b->vat : Money();
        if (l.packing.isEmpty() && b) l.packing = b->packing;
        s.lines << l;
    }
    return s;
}

bool OlderInvoiceStore::challanInvoiced(int number) const {
    return conn_
        .scalar(QStringLiteral("SELECT 1 FROM TransactionMaster WHERE RefNo = ? AND TransType = ? AND "
                               "COALESCE(Cancelled, 0) = 0 LIMIT 1"),
                {number, kTransType})
        .isValid();
}

QString OlderInvoiceStore::ledgerSetting(const QString& name) const {
    return conn_.scalar(QStringLiteral("SELECT ParamValue FROM ParamList WHERE ParamName = ? AND ParamType = 4"), {name})
        .toString()
        .trimmed();
}

QString OlderInvoiceStore::salesAccount() const { return ledgerSetting(QStringLiteral("Sales")); }

QString OlderInvoiceStore::ledgerName(const QString& code) const {
    return conn_.scalar(QStringLiteral("SELECT LedName FROM AccountLedger WHERE LedCode = ?"), {code.trimmed()})
        .toString();
}

std::optional<std::pair<QString, QString>> OlderInvoiceStore::licences(const QString& ledCode) const {
    Recordset rs = conn_.openRecordset(QStringLiteral("SELECT DLNO, DLNO2 FROM AccountLedger WHERE LedCode = ?"),
                                       {ledCode});
    if (rs.eof()) return std::nullopt;
    return std::pair{rs.text(QStringLiteral("DLNO")).trimmed(), rs.text(QStringLiteral("DLNO2")).trimmed()};
}

QList<OlderInvoiceStore::Party> OlderInvoiceStore::parties() const {
    QList<Party> list;
    const auto add = [&](const QStringList& headCodes, bool cash) {
        if (headCodes.isEmpty()) return;
        Recordset rs = conn_.openRecordset(
            QStringLiteral("SELECT LedCode, LedName FROM AccountLedger WHERE HeadCode IN (") +
                LedgerSql::placeholders(headCodes.size()) + QStringLiteral(") ORDER BY LedName"),
            values(headCodes));
        for (; !rs.eof(); rs.moveNext())
            list << Party{rs.text(QStringLiteral("LedCode")).trimmed(), rs.text(QStringLiteral("LedName")), cash};
    };
    add(heads(conn_, 9) + heads(conn_, 24), false);
    add(heads(conn_, 11), true);
    return list;
}

QList<std::pair<QString, QString>> OlderInvoiceStore::payLedgers(const QString& mode) const {
    const QString m = mode.trimmed();
    if (m != QLatin1String("CA") && m != QLatin1String("CQ") && m != QLatin1String("CC")) return {};
    const QStringList codes = heads(conn_, m == QLatin1String("CA") ? 11 : 10);
    QList<std::pair<QString, QString>> list;
    if (codes.isEmpty()) return list;
    Recordset rs = conn_.openRecordset(
        QStringLiteral("SELECT LedCode, LedName FROM AccountLedger WHERE HeadCode IN (") + LedgerSql::placeholders(codes.size()) +
            QStringLiteral(")") + (m == QLatin1String("CC") ? QStringLiteral(" AND FLAG = 1") : QString()) +
            QStringLiteral(" ORDER BY LedCode"),
        values(codes));
    for (; !rs.eof(); rs.moveNext())
        list.append({rs.text(QStringLiteral("LedCode")).trimmed(), rs.text(QStringLiteral("LedName"))});
    return list;
}

QString OlderInvoiceStore::defaultCash() const { return ledgerSetting(QStringLiteral("Cash")); }

QString OlderInvoiceStore::defaultBank() const { return ledgerSetting(QStringLiteral("Bank")); }

QList<OlderInvoiceStore::WorkingCompany> OlderInvoiceStore::companies() const {
    QList<WorkingCompany> list;
    Recordset rs = conn_.openRecordset(QStringLiteral(
        "SELECT AccountCode, CompanyName, CompanyID FROM Insurance WHERE CompanyType = 'Working' "
        "ORDER BY CompanyName, CompanyID"));
    for (; !rs.eof(); rs.moveNext())
        list.append({rs.text(QStringLiteral("AccountCode")).trimmed(), rs.text(QStringLiteral("CompanyName")),
                     rs.value(QStringLiteral("CompanyID")).toInt()});
    return list;
}

OlderInvoiceStore::Insurance OlderInvoiceStore::insuranceDiscount(const QString& productCode, qint32 companyId) const {
    // The company's own row for the group, else its insurer's.
    Recordset rs = conn_.openRecordset(
        QStringLiteral("SELECT d.CompContribution, d.Disc FROM Insurance c JOIN Product p ON p.pCode = ? "
                       "JOIN discount d ON d.ProdGroup = p.GpCode AND (d.CompanyID = c.CompanyID OR "
                       "d.CompanyID = c.InsuranceID) WHERE c.CompanyID = ? "
                       "ORDER BY d.CompanyID = c.CompanyID DESC, d.DiscID LIMIT 1"),
        {productCode.trimmed(), companyId});
    Insurance i;
    if (rs.eof()) return i;
    i.found = true;
    i.contribution = rs.money(QStringLiteral("CompContribution"));
    i.discount = rs.money(QStringLiteral("Disc"));
    return i;
}

Money OlderInvoiceStore::Batch::rateOf(const QString& key) const {
    const QString k = key.trimmed().toUpper();
    if (k == QLatin1String("DISPLAYRATE")) return displayRate;
    if (k == QLatin1String("MRP")) return mrp;
    if (k == QLatin1String("PTR")) return ptr;
    return salesRate;
}

namespace {

// The batch columns a line fills itself from, with `prefix` before each.
QString batchColumns(const QString& prefix) {
    QStringList out;
    for (const char* c : {"expirydate", "Packing", "cf", "salesrate", "displayrate", "MRP", "PTR", "tax", "ast", "vat"})
        out << prefix + QLatin1String(c);
    return out.join(QStringLiteral(", "));
}

// The batch's row from the current record of a read of batchColumns().
OlderInvoiceStore::Batch batchRow(const Recordset& rs) {
    OlderInvoiceStore::Batch b;
    b.expiry = rs.value(QStringLiteral("expirydate")).toDate();
    b.packing = rs.text(QStringLiteral("Packing")).trimmed();
    if (b.packing.isEmpty()) b.packing = QStringLiteral("Single");
    b.cf = rs.value(QStringLiteral("cf")).toInt();
    b.salesRate = rs.money(QStringLiteral("salesrate"));
    b.displayRate = rs.money(QStringLiteral("displayrate"));
    b.mrpStored = !rs.value(QStringLiteral("MRP")).isNull();
    b.ptrStored = !rs.value(QStringLiteral("PTR")).isNull();
    b.mrp = rs.money(QStringLiteral("MRP"));
    b.ptr = rs.money(QStringLiteral("PTR"));
    b.tax = rs.money(QStringLiteral("tax"));
    b.ast = rs.money(QStringLiteral("ast"));
    b.vat = rs.money(QStringLiteral("vat"));
    return b;
}

}  // namespace

std::optional<OlderInvoiceStore::Batch> OlderInvoiceStore::batch(const QString& productCode,
                                                                 const QString& batchCode) const {
    static const QString sql = QStringLiteral("SELECT ") + batchColumns(QString()) +
                               QStringLiteral(" FROM ProductBatch WHERE pcode = ? AND batchcode = ?");
    Recordset rs = conn_.openRecordset(sql, {productCode.trimmed(), batchCode.trimmed()});
    if (rs.eof()) return std::nullopt;
    return batchRow(rs);
}

int OlderInvoiceStore::stockedBatchCount(const QString& productCode, const QDate& date) const {
    return conn_
        .scalar(QStringLiteral("SELECT COUNT(*) FROM (SELECT b.batchcode FROM ProductBatch b JOIN Inventory i ON "
                               "i.PCode = b.pcode AND i.BatchCode = b.batchcode WHERE b.pcode = ? AND ") +
                    kSaleable + QStringLiteral(" GROUP BY b.batchcode HAVING SUM(") + StockRows::balanceTerm("i") +
                    QStringLiteral(") > 0) x"),
                {productCode.trimmed(), date})
        .toInt();
}

std::optional<Quantity> OlderInvoiceStore::batchStock(const QString& productCode, const QString& batchCode) const {
    Recordset rs = conn_.openRecordset(QStringLiteral("SELECT COUNT(*) AS n, COALESCE(SUM(") +
                                           StockRows::balanceTerm("i") +
                                           QStringLiteral("), 0) AS q FROM Inventory i WHERE i.PCode = ? AND "
                                                          "i.BatchCode = ?"),
                                       {productCode.trimmed(), batchCode.trimmed()});
    if (rs.value(QStringLiteral("n")).toInt() == 0) return std::nullopt;
    return rs.quantity(QStringLiteral("q"));
}

QList<OlderInvoiceFigures::BatchStock> OlderInvoiceStore::otherBatches(const QString& productCode,
                                                                        const QStringList& excluded,
                                                                        const QDate& date, qint16 depot) const {
    QVariantList params{depot, productCode.trimmed(), date};
    QString notIn;
    if (!excluded.isEmpty()) {
        notIn = QStringLiteral(" AND b.batchcode NOT IN (") + LedgerSql::placeholders(excluded.size()) + QStringLiteral(")");
        params << values(excluded);
    }
    Recordset rs = conn_.openRecordset(
        QStringLiteral("SELECT b.batchcode, COALESCE(SUM(") + StockRows::balanceTerm("i") +
            QStringLiteral("), 0) AS q FROM ProductBatch b LEFT JOIN Inventory i ON i.PCode = b.pcode AND "
                           "i.BatchCode = b.batchcode AND i.dcode = ? WHERE b.pcode = ? AND ") +
            kSaleable + notIn + QStringLiteral(" GROUP BY b.batchcode, b.expirydate ORDER BY b.expirydate, b.batchcode"),
        params);
    QList<OlderInvoiceFigures::BatchStock> list;
    for (; !rs.eof(); rs.moveNext())
        list.append({rs.text(QStringLiteral("batchcode")).trimmed(), rs.quantity(QStringLiteral("q"))});
    return list;
}

namespace {

// The product of a typed code with its manufacturer, after the columns.
const QString kTypedProductFrom = QStringLiteral(
    " FROM Product p LEFT JOIN Manufacturer m ON m.ManfCode = p.ManfCode WHERE p.pCode = ? LIMIT 1");
// A scanned bar code's batch, only one the batch list would offer (status 1,
// not banned, not expired), after the columns: the bar code's parameters
// (barcodeMatchParams), then the day.
const QString& scannedFrom() {
    static const QString from =
        QStringLiteral(" FROM ProductBatch b JOIN Product p ON p.pCode = b.pcode LEFT JOIN Manufacturer m ON "
                       "m.ManfCode = p.ManfCode WHERE ") +
        barcodeMatchSql(QStringLiteral("b.")) +
        QStringLiteral(" AND COALESCE(b.Banned, 0) = 0 AND b.status = 1 AND b.expirydate >= ? "
                       "ORDER BY b.expirydate LIMIT 1");
    return from;
}

ProductCodeName typedProductOf(const Recordset& rs) {
    return ProductCodeName{rs.text(QStringLiteral("pCode")), rs.text(QStringLiteral("pName")),
                           rs.text(QStringLiteral("ManfName"))};
}

OlderInvoiceStore::Scanned scannedOf(const Recordset& rs) {
    return OlderInvoiceStore::Scanned{rs.text(QStringLiteral("pcode")).trimmed(), rs.text(QStringLiteral("pName")),
                                      rs.text(QStringLiteral("batchcode")).trimmed(),
                                      rs.value(QStringLiteral("expirydate")).toDate(),
                                      rs.text(QStringLiteral("ManfName")), batchRow(rs)};
}

}  // namespace

std::optional<ProductCodeName> OlderInvoiceStore::typedProduct(const QString& code) const {
    static const QString sql = QStringLiteral("SELECT p.pCode, p.pName, m.ManfName") + kTypedProductFrom;
    Recordset rs = conn_.openRecordset(sql, {code});
    if (rs.eof()) return std::nullopt;
    return typedProductOf(rs);
}

std::optional<OlderInvoiceStore::Scanned> OlderInvoiceStore::scannedBatch(const QString& barcode,
                                                                          const QDate& date) const {
    static const QString sql =
        QStringLiteral("SELECT b.pcode, p.pName, b.batchcode, m.ManfName, ") + batchColumns(QStringLiteral("b.")) +
        scannedFrom();
    const std::optional<Barcode> code = barcodeOfDigits(barcode);
    if (!code) return std::nullopt;
    Recordset rs = conn_.openRecordset(sql, barcodeMatchParams(*code) << date);
    if (rs.eof()) return std::nullopt;
    return scannedOf(rs);
}

OlderInvoiceStore::TypedCode OlderInvoiceStore::typedCode(const QString& code, const QVariant& barcode,
                                                          const QDate& date, bool withStock,
                                                          std::optional<BatchListRule> list) const {
    // The product's row (part 0) beside the batch's (part 1), each as its own
    // read gives it; the batch's stock sums its movements, none without any;
    // each row with the batch list of its product when asked. The texts are
    // made once for each kind of read.
    const std::optional<Barcode> scannedCode =
        barcode.isNull() ? std::nullopt : barcodeOfDigits(barcode.toString());
    const bool scanning = scannedCode.has_value();
    const auto text = [&] {
        const auto listOf = [&](const char* product) {
            return list ? QStringLiteral(", ") +
                              batchCodesArraySql(QLatin1String(product), list->allBatches, list->withoutStock) +
                              QStringLiteral(" AS batches")
                        : QString();
        };
        QString sql = QStringLiteral("SELECT 0 AS part, p.pCode AS pcode, p.pName, m.ManfName, NULL AS batchcode, ") +
                      batchColumns(QStringLiteral("NULL AS ")) +
                      (withStock ? QStringLiteral(", NULL AS stock") : QString()) + listOf("p.pCode") +
                      kTypedProductFrom;
        if (!scanning) return sql;
        const QString stock = withStock ? QStringLiteral(", (SELECT SUM(") + StockRows::balanceTerm("i") +
                                              QStringLiteral(") FROM Inventory i WHERE i.PCode = b.pcode AND "
                                                             "i.BatchCode = b.batchcode) AS stock")
                                        : QString();
        return QLatin1Char('(') + sql +
               QStringLiteral(") UNION ALL (SELECT 1, b.pcode, p.pName, m.ManfName, b.batchcode, ") +
               batchColumns(QStringLiteral("b.")) + stock + listOf("b.pcode") + scannedFrom() + QLatin1Char(')');
    };
    // What a text depends on: the stock asked for, a bar code's batch beside
    // the product, and the batch list by its rule.
    struct Kind {
        bool withStock, scanning;
        std::optional<BatchListRule> list;
        auto operator<=>(const Kind&) const = default;
    };
    thread_local std::map<Kind, QString> texts;
    const Kind kind{withStock, scanning, list};
    auto at = texts.find(kind);
    if (at == texts.end()) at = texts.emplace(kind, text()).first;
    const QString& sql = at->second;
    // The list's day follows each part's columns, before its conditions.
    const bool listDated = list && !list->allBatches;
    QVariantList params;
    if (listDated) params << date;
    params << code;
    if (scanning) {
        if (listDated) params << date;
        params << barcodeMatchParams(*scannedCode) << date;
    }
    Recordset rs = conn_.openRecordset(sql, params);
    TypedCode found;
    for (; !rs.eof(); rs.moveNext()) {
        const bool product = rs.value(QStringLiteral("part")).toInt() == 0;
        if (product) {
            found.product = typedProductOf(rs);
        } else {
            found.scanned = scannedOf(rs);
            if (withStock && !rs.value(QStringLiteral("stock")).isNull())
                found.scannedStock = rs.quantity(QStringLiteral("stock"));
        }
        // The product's list stands for the text when it names both.
        if (list && (product || !found.product)) found.batches = batchCodesOfArray(rs.value(QStringLiteral("batches")));
    }
    return found;
}
