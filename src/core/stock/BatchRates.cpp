#include "core/stock/BatchRates.h"

#include "core/db/Outcome.h"

#include "core/db/Connection.h"
#include "core/db/ItemColumns.h"
#include "core/numbers/Conversions.h"
#include "core/state/ProgramState.h"
#include "core/stock/LineTaxes.h"
#include "core/stock/TaxLookups.h"
#include "platform/FlexGrid.h"
#include "platform/MsgBox.h"
#include "platform/ProductName.h"

namespace {

void showError(const std::exception& e, const QString& title) {
    Outcome::failure(e, title, MsgBox::Information).show();
}

}  // namespace

// ---- VAT on free goods ------------------------------------------------------------

Money giveFreeQtyVat(Connection& conn, Quantity freeQuantity, const QString& productCode, const QString& batchCode,
                     qint16 side, Money vatPercent, qint16 lineCf) {
    try {
        const qint16 basis = GiveVatOn(conn, productCode, side);
        Recordset rs = conn.openRecordset(
            QStringLiteral("SELECT MRP, PTR, Salesrate, cf, purrate FROM productbatch WHERE pcode = ? AND batchcode = ?"),
            {productCode.trimmed(), batchCode.trimmed()});
        if (rs.eof()) return Money();
        const FreeVatPrices prices{rs.value(QStringLiteral("MRP")), rs.value(QStringLiteral("PTR")),
                                   rs.value(QStringLiteral("Salesrate")), rs.value(QStringLiteral("purrate")),
                                   rs.value(QStringLiteral("cf"))};
        return freeQtyVatFrom(basis, prices, freeQuantity, side, vatPercent, lineCf);
    } catch (const std::exception& e) {
        showError(e, fnAppTitle());
        return Money();
    }
}

Money freeQtyVatFrom(qint16 basis, const FreeVatPrices& prices, Quantity freeQuantity, qint16 side, Money vatPercent,
                     qint16 lineCf) {
    const bool purchase = side == 1;
    QVariant price;
    switch (basis) {
    case 0: price = prices.mrp; break;
    case 1: price = prices.ptr; break;
    case -1: price = purchase ? prices.purRate : prices.salesRate; break;
    default: return Money();
    }
    const Money p = Money::fromLeadingNumber(price.toString());
    if (price.isNull() || p.isZero()) return Money();
    if (prices.cf.isNull()) throw ConversionError(QStringLiteral("Invalid use of Null"));
    const qint16 cf = toInt16(Val(prices.cf));
    if (cf == 0) throw ConversionError(QStringLiteral("Division by zero"));
    // A purchase counts its free quantity in the line's unit, a sale in base units.
    return LineTaxes::freeQuantityVat(p.dividedHalfAway(Money(cf), 2), freeQuantity,
                                      purchase ? LineTaxes::FreeUnit::LineUnits : LineTaxes::FreeUnit::BaseUnits,
                                      lineCf, vatPercent);
}

Money GiveBatchRate(FlexGrid& grid, const QString& productCode, const QString& batchCode, qint16 side, qint16 row,
                    Money vatPercent, Money unused, qint16 lineCf) {
    return GiveBatchRate(gConn, grid, productCode, batchCode, side, row, vatPercent, unused, lineCf);
}

Money GiveBatchRate(Connection& conn, FlexGrid& grid, const QString& productCode, const QString& batchCode,
                    qint16 side, qint16 row, Money vatPercent, Money, qint16 lineCf) {
    Quantity freeQuantity;
    try {
        freeQuantity = Quantity::fromLeadingNumber(grid.TextMatrix(row, side == 1 ? 7 : 6));
    } catch (const std::exception& e) {
        showError(e, fnAppTitle());
        return Money();
    }
    return giveFreeQtyVat(conn, freeQuantity, productCode, batchCode, side, vatPercent, lineCf);
}

// ---- batch columns --------------------------------------------------------------

qint16 GiveBatchCf(const QString& productCode, const QString& batchCode) {
    return GiveBatchCf(gConn, productCode, batchCode);
}

qint16 GiveBatchCf(Connection& conn, const QString& productCode, const QString& batchCode) {
    try {
        Recordset rs = conn.openRecordset(QStringLiteral("SELECT cf FROM productbatch WHERE pcode = ? AND batchcode = ?"),
                                          {productCode.trimmed(), batchCode});
        if (rs.eof()) return 0;
        const QVariant cf = rs.value(0);
        return cf.isNull() ? qint16(1) : toInt16(Val(cf));
    } catch (const std::exception& e) {
        showError(e, fnAppTitle());
        return 0;
    }
}

QList<qint16> GiveBatchCfs(Connection& conn, const QList<std::pair<QString, QString>>& batches) {
    QList<qint16> cfs;
    cfs.reserve(batches.size());
    // No such batch reads NULL, an empty cf 1.
    selectPerItem(
        conn, batches.size(), 1,
        [&](qsizetype i, QVariantList& params) {
            params << batches.at(i).first.trimmed() << batches.at(i).second;
            return QStringLiteral("(SELECT COALESCE(cf, 1) FROM productbatch WHERE pcode = ? AND batchcode = ?)");
        },
        [&](const Recordset& rs, qsizetype, int first) {
            const QVariant cf = rs.value(first);
            cfs << (cf.isNull() ? qint16(0) : toInt16(Val(cf)));
        });
    return cfs;
}

QString GiveBatchPacking(const QString& productCode, const QString& batchCode) {
    return GiveBatchPacking(gConn, productCode, batchCode);
}

QString GiveBatchPacking(Connection& conn, const QString& productCode, const QString& batchCode) {
    try {
        const QVariant packing = conn.scalar(
            QStringLiteral("SELECT packing FROM productbatch WHERE pcode = ? AND batchcode = ?"),
            {productCode.trimmed(), batchCode});
        return packing.isNull() ? QString() : packing.toString();
    } catch (const std::exception& e) {
        showError(e, fnAppTitle());
        return QString();
    }
}

QVariant GiveBatchField(const QString& productCode, const QString& batchCode, const QString& column) {
    return GiveBatchField(gConn, productCode, batchCode, column);
}

QVariant GiveBatchField(Connection& conn, const QString& productCode, const QString& batchCode,
                        const QString& column) {
    Recordset rs = conn.openRecordset(QStringLiteral("SELECT %1 FROM productbatch WHERE pcode = ? AND batchcode = ?")
                                          .arg(Connection::quoteIdentifier(column)),
                                      {productCode.trimmed(), batchCode.trimmed()});
    if (rs.eof()) return QVariant(0);
    return rs.value(0);
}

// ---- last rate of a party ----------------------------------------------------------

Money GiveLastRate(const QString& docType, const QString& productCode, const QString& ledgerCode,
                    const QString& batchCode) {
    return GiveLastRate(gConn, docType, productCode, ledgerCode, batchCode);
}

Money GiveLastRate(Connection& conn, const QString& docType, const QString& productCode, const QString& ledgerCode,
                    const QString& batchCode) {
    QString party;
    if (docType == QLatin1String("SI"))
        party = QStringLiteral("m.LedCodeDr");
    else if (docType == QLatin1String("PI"))
        party = QStringLiteral("m.LedCodeCr");
    else
        return Money();
    QString sql = QStringLiteral("SELECT d.rate FROM Transactionmaster m JOIN transactionDetail d ON d.Code = m.Code "
                                 "WHERE %1 = ? AND d.PCode = ?")
                      .arg(party);
    QVariantList params{ledgerCode, productCode};
    if (!batchCode.trimmed().isEmpty()) {
        sql += QStringLiteral(" AND d.batchcode = ?");
        params << batchCode;
    }
    // The latest day first; on that day the most recently numbered document.
    sql += QStringLiteral(" ORDER BY m.transDate DESC, m.Code DESC, d.SlNo LIMIT 1");
    return Money::fromVariant(conn.scalar(sql, params));
}

// ---- product attributes -------------------------------------------------------------

qint16 GiveCategory(const QString& productCode) { return GiveCategory(gConn, productCode); }

qint16 GiveCategory(Connection& conn, const QString& productCode) {
    try {
        const QVariant category = conn.scalar(
            QStringLiteral("SELECT p.category FROM product p JOIN productbatch b ON b.pcode = p.pcode "
                           "WHERE p.pcode = ? LIMIT 1"),
            {productCode});
        return !category.isNull() && Val(category) == 1 ? 1 : 0;
    } catch (const std::exception& e) {
        showError(e, QString());  // the program's default title
        return 0;
    }
}

QString giveManufacturerName(Connection& conn, const QString& productCode) {
    const QVariant name = conn.scalar(QStringLiteral("SELECT m.ManfName FROM Product p "
                                                     "JOIN Manufacturer m ON m.ManfCode = p.ManfCode WHERE p.PCode = ?"),
                                      {productCode});
    return name.isNull() ? QString() : name.toString();
}

void GiveMfrName(const QString& productCode, FlexGrid& grid) { GiveMfrName(gConn, productCode, grid); }

void GiveMfrName(Connection& conn, const QString& productCode, FlexGrid& grid) {
    try {
        const QString name = giveManufacturerName(conn, productCode);
        grid.setTextMatrix(grid.Row(), 4, name);
    } catch (const std::exception& e) {
        showError(e, kProductName);
    }
}

QString GiveMfrCode(const QString& name) { return GiveMfrCode(gConn, name); }

QString GiveMfrCode(Connection& conn, const QString& name) {
    try {
        const QVariant code =
            conn.scalar(QStringLiteral("SELECT ManfCode FROM manufacturer WHERE manfname = ?"), {name.trimmed()});
        return code.isNull() ? QString() : code.toString();
    } catch (const std::exception& e) {
        showError(e, fnAppTitle());
        return QString();
    }
}
