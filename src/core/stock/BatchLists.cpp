#include "core/stock/BatchLists.h"

#include "core/hooks/OwedListRows.h"

#include "core/db/Connection.h"
#include "core/db/Recordset.h"
#include "core/db/Outcome.h"
#include "core/numbers/Conversions.h"
#include "core/hooks/LookupList.h"
#include "core/state/ProgramState.h"
#include "platform/BCombo.h"
#include "platform/MsgBox.h"
#include "platform/ProgramError.h"
#include "platform/ProductName.h"

#include <QComboBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLineEdit>

#include <algorithm>
#include <functional>

namespace {

void showError(const std::exception& e, int icon = MsgBox::Information) {
    Outcome::failure(e, kProductName, icon).show();
}

// A batch list filled with the batch codes read: emptied by `clear`, then
// given them by `fill`; a failure to read them leaves it empty and is shown.
void fillBatchList(const ReadBatchCodes& read, const std::function<void()>& clear,
                   const std::function<void(const QStringList&)>& fill) {
    clear();
    if (!read.failure) {
        fill(read.codes);
        return;
    }
    try {
        std::rethrow_exception(read.failure);
    } catch (const std::exception& e) {
        showError(e);
    }
}

}  // namespace

// ---- batch pick lists -----------------------------------------------------------

QString batchListConditions(const QString& alias, bool allBatches, bool withoutStock) {
    const QString a = alias + QLatin1Char('.');
    QString sql;
    if (!allBatches) sql += QStringLiteral(" AND %1status = 1 AND %1expirydate >= ?").arg(a);
    // The stock of each batch still listed, over its own movements only (a
    // batch without any has none).
    if (!withoutStock)
        sql += QStringLiteral(
                   " AND (SELECT SUM(OS + Purchase + SR + EX + IReceipt) - SUM(Sales + PR + SH + DMG + IIssue) FROM "
                   "Inventory i WHERE i.PCode = %1pcode AND i.BatchCode = %1batchcode) > 0")
                   .arg(a);
    return sql;
}

QString batchCodesArraySql(const QString& product, bool allBatches, bool withoutStock) {
    return QStringLiteral("(SELECT JSON_ARRAYAGG(l.batchcode ORDER BY l.expirydate, l.batchcode) FROM ProductBatch l "
                          "WHERE l.pcode = ") +
           product + batchListConditions(QStringLiteral("l"), allBatches, withoutStock) + QLatin1Char(')');
}

QStringList batchCodesOfArray(const QVariant& array) {
    QStringList codes;
    if (array.isNull()) return codes;
    for (const QJsonValue& v : QJsonDocument::fromJson(array.toString().toUtf8()).array()) codes << v.toString();
    return codes;
}

QStringList giveBatchCodes(Connection& conn, const QString& productCode, const QDate& docDate, bool allBatches,
                           bool withoutStock) {
    const QString sql = QStringLiteral("SELECT b.batchcode FROM ProductBatch b WHERE b.pcode = ?") +
                        batchListConditions(QStringLiteral("b"), allBatches, withoutStock) +
                        QStringLiteral(" ORDER BY b.expirydate, b.batchcode");
    QVariantList params{productCode};
    if (!allBatches) params << docDate;

    QStringList codes;
    for (Recordset rs = conn.openRecordset(sql, params); !rs.eof(); rs.moveNext()) codes << rs.value(0).toString();
    return codes;
}

ReadBatchCodes readBatchCodes(Connection& conn, const QString& productCode, const QDate& docDate, bool allBatches,
                              bool withoutStock) {
    try {
        return {giveBatchCodes(conn, productCode, docDate, allBatches, withoutStock), nullptr};
    } catch (const std::exception&) {
        return {QStringList(), std::current_exception()};
    }
}

void sbFillBatches(const QString& productCode, const QDate& docDate, BCombo& list, bool allBatches,
                   bool withoutStock) {
    sbFillBatches(gConn, productCode, docDate, list, allBatches, withoutStock);
}

void sbFillBatches(Connection& conn, const QString& productCode, const QDate& docDate, BCombo& list,
                   bool allBatches, bool withoutStock) {
    sbFillBatches(readBatchCodes(conn, productCode, docDate, allBatches, withoutStock), list);
}

void sbFillBatches(const ReadBatchCodes& read, BCombo& list) {
    fillBatchList(read, [&list] { list.Clear(); }, [&list](const QStringList& codes) {
        for (const QString& c : codes) list.AddItem(c);
    });
}

void sbFillBatches(const QString& productCode, const QDate& docDate, QComboBox& list, bool allBatches,
                   bool withoutStock) {
    sbFillBatches(gConn, productCode, docDate, list, allBatches, withoutStock);
}

void sbFillBatches(Connection& conn, const QString& productCode, const QDate& docDate, QComboBox& list,
                   bool allBatches, bool withoutStock) {
    fillBatchList(readBatchCodes(conn, productCode, docDate, allBatches, withoutStock), [&list] { list.clear(); },
                  [&list](const QStringList& codes) {
                      list.addItems(codes);
                      list.setCurrentIndex(-1);
                      if (list.isEditable()) list.setEditText(QString());
                  });
}

// ---- bar codes ------------------------------------------------------------------

QString GiveNextBarcode() { return GiveNextBarcode(gConn); }

QString Barcode::text() const {
    const QString n = QString::number(number);
    return digits > n.size() ? n.rightJustified(digits, QLatin1Char('0')) : n;
}

std::optional<Barcode> barcodeOfDigits(const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty() || t.size() > kLargestBarcodeDigits) return std::nullopt;
    for (const QChar c : t)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return std::nullopt;
    Barcode code{t.toLongLong(), 0};
    if (code.number <= 0) return std::nullopt;
    // A maker's code keeps the zeros it starts with; the program's own
    // numbers are printed with zeros it adds.
    if (t.size() >= kMakerBarcodeDigits && t.size() > QString::number(code.number).size()) code.digits = int(t.size());
    return code;
}

QString barcodeTakenText(const QString& code, const QString& batchCode, const QString& productCode) {
    return QStringLiteral("The bar code %1 is batch %2 of product %3 already.")
        .arg(code, batchCode.trimmed(), productCode.trimmed());
}

std::optional<Barcode> storedBarcode(const QVariant& number, const QVariant& digits) {
    if (number.isNull() || number.toLongLong() <= 0) return std::nullopt;
    return Barcode{number.toLongLong(), digits.toInt()};
}

QString barcodeMatchSql(const QString& alias) {
    // The number on its index, then the kind: a maker's code of eight digits
    // or more, or one of the program's own numbers.
    return QStringLiteral("(%1barcode = ? AND (%1barcode >= %2 OR (%1BarcodeDigits > 0) = ?))")
        .arg(alias)
        .arg(kFirstMakerBarcode);
}

QVariantList barcodeMatchParams(const Barcode& code) { return {code.number, code.isMakers() ? 1 : 0}; }

QString largestBarcodeSql() {
    // barcode is a number column, so MAX compares numbers ("1000" beats "999");
    // the makers' codes (above the program's own, or written with the zeros
    // they start with) are not counted. Read on (BarcodeDigits, barcode).
    return QStringLiteral("SELECT MAX(barcode) FROM productbatch WHERE BarcodeDigits = 0 AND barcode < ?");
}

qint64 nextBarcodeNumber(Connection& conn) {
    return barcodeNumberAfter(conn.scalar(largestBarcodeSql(), {kFirstMakerBarcode}));
}

qint64 barcodeNumberAfter(const QVariant& largest) {
    const qint64 next = std::max<qint64>(100, (largest.isNull() ? 0 : largest.toLongLong()) + 1);
    if (next >= kFirstMakerBarcode)
        throw ProgramError(QStringLiteral("The bar code numbers of new batches are used up (the last is %1).")
                               .arg(kFirstMakerBarcode - 1));
    return next;
}

QString GiveNextBarcode(Connection& conn) {
    try {
        return QString::number(nextBarcodeNumber(conn));
    } catch (const std::exception& e) {
        showError(e, MsgBox::Critical);
        return QString();
    }
}

// ---- product look-up list --------------------------------------------------------

QStringList splitProductCodeList(const QString& codes) { return codes.split(QStringLiteral("','")); }

QString productListInfoSql(const QString& lead, qsizetype codes) {
    QStringList marks(codes, QStringLiteral("?"));
    // A part of a larger statement keeps its order only under a LIMIT; the
    // codes are keys, so their number bounds the rows.
    return QStringLiteral("SELECT %1p.PCode, p.PName, IFNULL(s.ShelfDesc, '') AS ShelfDesc, "
                          "IFNULL(g.GenericName, '') AS GenericName, p.stock FROM Product p "
                          "LEFT JOIN ShelfDetails s ON s.ShelfCode = p.ShelfCode "
                          "LEFT JOIN GenericNames g ON g.GenericID = p.GenericID "
                          "WHERE p.PCode IN (%2) ORDER BY p.PCode DESC LIMIT %3")
        .arg(lead.isEmpty() ? QString() : lead + QStringLiteral(", "), marks.join(QStringLiteral(", ")))
        .arg(codes);
}

ProductListInfo productListInfoAt(const QVector<QVariant>& row, int first) {
    ProductListInfo p;
    p.code = row.at(first).toString();
    p.name = row.at(first + 1).toString();
    p.shelf = row.at(first + 2).toString();
    p.generic = row.at(first + 3).toString();
    p.stock = Quantity::fromVariant(row.at(first + 4));
    return p;
}

QList<ProductListInfo> giveProductListInfo(Connection& conn, const QString& codes) {
    const QStringList list = splitProductCodeList(codes);
    QList<ProductListInfo> result;
    if (list.isEmpty()) return result;
    const Recordset rs = conn.openRecordset(productListInfoSql(QString(), list.size()), QVariantList(list.cbegin(), list.cend()));
    const DataTable& t = rs.table();
    for (int r = 0; r < t.rowCount(); ++r) result << productListInfoAt(t.row(r), 0);
    return result;
}

void sbLoadProductInfo(const QString& codes, bool add) { sbLoadProductInfo(gConn, codes, add); }

void sbLoadProductInfo(Connection& conn, const QString& codes, bool add) {
    if (!gProductCache()) return;
    try {
        sbLoadProductInfo(giveProductListInfo(conn, codes), add);
    } catch (const std::exception& e) {
        showError(e);
    }
}

void sbLoadProductInfo(const QList<ProductListInfo>& products, bool add) {
    ProductLookup* cache = gProductCache();
    if (!cache) return;
    try {
        for (const ProductListInfo& p : products) {
            if (add)
                cache->AddItem(p.code, p.name, p.shelf, p.generic, p.stock);
            else
                cache->UpdateItem(p.code, p.name, p.shelf, p.generic, p.stock);
        }
    } catch (const std::exception& e) {
        showError(e);
    }
}

void sbLoadNameCaches() { sbLoadNameCaches(gConn); }

void sbLoadNameCaches(Connection& conn) {
    try {
        if (ProductLookup* products = gProductCache()) {
            products->setConnection(&conn);
            OwedListRows::forgetProducts();  // every row is read afresh
            products->Loaditems(QStringLiteral("Product"), QStringLiteral("PCode"), QStringLiteral("PName"));
        }
        if (AccountLookup* ledgers = gLedgerCache()) {
            ledgers->setConnection(&conn);
            OwedListRows::forgetLedgers();
            ledgers->Loaditems(QStringLiteral("Accountledger"), QStringLiteral("Ledcode"), QStringLiteral("Ledname"));
        }
    } catch (const std::exception& e) {
        showError(e);
    }
}

void sbAutoComplete(QLineEdit& box, qint16 left, qint16 top, qint16) {
    try {
        if (!box.text().trimmed().isEmpty()) return;
        const QString name = box.objectName().toLower();
        if (name == QLatin1String("txtproduct")) {
            ProductLookup* products = gProductCache();
            if (!products) return;
            products->MoveMe(left, top, 1000);
            products->Show();
            const QVariant picked = products->GetSelectedName();
            box.setText(picked.isNull() ? QString() : picked.toString());
        } else if (name == QLatin1String("txtledger")) {
            AccountLookup* ledgers = gLedgerCache();
            if (!ledgers) return;
            ledgers->MoveMe(left, top, 1700);
            ledgers->Show();
            const QVariant picked = ledgers->GetSelectedName();
            box.setText(picked.isNull() ? QString() : picked.toString());
        }
    } catch (const std::exception& e) {
        showError(e);
    }
}

std::optional<ProductCodeName> productOfCode(Connection& conn, const QString& code) {
    Recordset p = conn.openRecordset(QStringLiteral("SELECT pCode, pName FROM Product WHERE pCode = ?"), {code});
    if (p.eof()) return std::nullopt;
    return ProductCodeName{p.text(QStringLiteral("pCode")), p.text(QStringLiteral("pName"))};
}

QString masterProductCode(Connection& conn, const QString& typed) {
    const QString code = typed.trimmed();
    if (code.isEmpty()) return code;
    const std::optional<ProductCodeName> p = productOfCode(conn, code);
    return p ? p->code : code;
}

std::optional<BarcodeBatch> batchOfBarcode(Connection& conn, const Barcode& barcode,
                                           const std::optional<QDate>& notExpiredOn) {
    QVariantList params = barcodeMatchParams(barcode);
    if (notExpiredOn) params << *notExpiredOn;
    Recordset b = conn.openRecordset(QStringLiteral("SELECT pcode, batchcode, expirydate FROM ProductBatch WHERE ") +
                                         barcodeMatchSql(QString()) +
                                         (notExpiredOn ? QStringLiteral(" AND expirydate >= ?") : QString()) +
                                         QStringLiteral(" LIMIT 1"),
                                     params);
    if (b.eof()) return std::nullopt;
    BarcodeBatch batch{b.text(QStringLiteral("pcode")), b.text(QStringLiteral("batchcode")),
                       b.value(QStringLiteral("expirydate")).toDate(), std::nullopt};
    batch.product = productOfCode(conn, batch.productCode);
    return batch;
}

std::optional<BarcodeBatch> batchOfBarcode(Connection& conn, const QString& scanned,
                                           const std::optional<QDate>& notExpiredOn) {
    const std::optional<Barcode> code = barcodeOfDigits(scanned);
    if (!code) return std::nullopt;
    return batchOfBarcode(conn, *code, notExpiredOn);
}

CodeBoxFind findTypedCode(Connection& conn, const QString& text, const std::optional<QDate>& notExpiredOn,
                          CodeBoxRule rule) {
    CodeBoxFind found;
    if (rule == CodeBoxRule::ProductFirst || !text.trimmed().startsWith(QLatin1Char('0')))
        found.product = productOfCode(conn, text.trimmed());
    if (!found.product) found.batch = batchOfBarcode(conn, text, notExpiredOn);
    return found;
}

std::optional<BatchFigures> batchFigures(Connection& conn, const QString& productCode, const QString& batchCode) {
    Recordset rs = conn.openRecordset(QStringLiteral("SELECT ExpiryDate, PurRate, SalesRate, MRP, cf, Packing, tax, ast, vat "
                                                     "FROM ProductBatch WHERE PCode = ? AND BatchCode = ? LIMIT 1"),
                                      {productCode, batchCode});
    if (rs.eof()) return std::nullopt;
    auto percent = [&rs](const char* column) -> std::optional<Money> {
        const QVariant v = rs.value(QString::fromLatin1(column));
        if (v.isNull()) return std::nullopt;
        return Money::fromVariant(v);
    };
    return BatchFigures{rs.value(QStringLiteral("ExpiryDate")).toDate(),
                        rs.money(QStringLiteral("PurRate")),
                        rs.money(QStringLiteral("SalesRate")),
                        rs.money(QStringLiteral("MRP")),
                        rs.value(QStringLiteral("cf")).toInt(),
                        rs.text(QStringLiteral("Packing")),
                        percent("tax"),
                        percent("ast"),
                        percent("vat")};
}
