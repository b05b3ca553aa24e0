#include "sales/ReturnLimits.h"

#include "core/db/Connection.h"
#include "core/db/Recordset.h"
#include "core/stock/BatchRates.h"
#include "core/stock/SinglePack.h"
#include "core/stock/StockMovements.h"

#include <QHash>

#include <algorithm>

ReturnLimit ReturnLimits::GetReturnLimits(Connection& conn, qint64 invoiceNo, const QString& productCode,
                                          const QString& batchCode, std::optional<qint64> returnCode) {
    // Sold on the invoice, less taken back by the other uncancelled returns that
    // name it, in one statement.
    const QString product = productCode.trimmed();
    const QString batch = batchCode.trimmed();
    const QString productTest = product.isEmpty() ? QString() : QStringLiteral(" AND d.PCode = ?");
    QVariantList params{invoiceNo, batch};
    if (!product.isEmpty()) params << product;
    params << QString::number(invoiceNo) << (returnCode ? *returnCode : qint64(-1)) << batch;
    if (!product.isEmpty()) params << product;
    Recordset rs = conn.openRecordset(
        QStringLiteral("SELECT COALESCE(SUM(q), 0) AS Qty, COALESCE(SUM(f), 0) AS Free, COALESCE(SUM(s), 0) AS Sold"
                       " FROM (SELECT d.Qty AS q, COALESCE(d.FreeQty, 0) AS f, 1 AS s"
                       "  FROM transactionmaster m JOIN transactiondetail d ON d.Code = m.Code"
                       "  WHERE m.TransType = 'SI' AND m.VNo = ? AND m.Cancelled = 0 AND d.BatchCode = ?%1"
                       " UNION ALL"
                       " SELECT -d.Qty, -COALESCE(d.FreeQty, 0), 0"
                       "  FROM transactionmaster m JOIN transactiondetail d ON d.Code = m.Code"
                       "  WHERE m.TransType = 'SR' AND m.FVNo = ? AND m.Cancelled = 0 AND m.Code <> ?"
                       "   AND d.BatchCode = ?%1) t")
            .arg(productTest),
        params);
    ReturnLimit limit;
    if (rs.eof()) return limit;
    limit.dblRetQtyLimit = std::max(Quantity(), rs.quantity(QStringLiteral("Qty")));
    limit.dblRetFreeLimit = std::max(Quantity(), rs.quantity(QStringLiteral("Free")));
    limit.soldOnInvoice = rs.value(QStringLiteral("Sold")).toLongLong() > 0;
    return limit;
}

Quantity SalesQuantities::GetBatchQtyAbove(Connection& conn, const QList<SalesLine>& lines, const QString& code,
                                           const QString& batch, int row) {
    Quantity total;
    std::optional<qint16> cf;  // the batch's, read once
    for (int r = 1; r < row && r <= lines.size(); ++r) {
        const SalesLine& l = lines[r - 1];
        if (l.code.toUpper() != code.toUpper() || l.batch.toUpper() != batch.toUpper()) continue;
        Quantity qty = SalesLine::quantity(l.qty);
        if (!isSinglePack(l.pack)) {
            if (!cf) cf = GiveBatchCf(conn, code, batch);
            qty = qty * int(*cf);
        }
        total += qty + SalesLine::quantity(l.free);
    }
    return total;
}

namespace {

QList<std::pair<QString, QString>> batchesOf(const QList<SalesLine>& lines, const QList<int>& complete) {
    QList<std::pair<QString, QString>> batches;
    for (const int i : complete) batches.append({lines.at(i).code.trimmed(), lines.at(i).batch.trimmed()});
    return batches;
}

// The lines of `complete` short of stock, their batches' stock and cf given in that order.
QStringList shortOf(const QList<SalesLine>& lines, const QList<int>& complete,
                    const QList<std::pair<QString, QString>>& batches, const QList<Quantity>& stocks,
                    const QList<qint16>& cfs);

}  // namespace

QStringList SalesQuantities::shortProducts(Connection& conn, const QList<SalesLine>& lines, const QList<int>& complete,
                                           const QDate& date, const QString& voucherNo, const QString& transType,
                                           const QString& depot) {
    if (complete.isEmpty()) return {};
    const QList<std::pair<QString, QString>> batches = batchesOf(lines, complete);
    const QList<Quantity> stocks = computeCheckStocks(conn, batches, date, depot, voucherNo, transType);
    return shortOf(lines, complete, batches, stocks, GiveBatchCfs(conn, batches));
}

QStringList SalesQuantities::shortProducts(Connection& conn, const QList<SalesLine>& lines, const QList<int>& complete,
                                           const QDate& date, const QString& voucherNo, const QString& transType,
                                           const QString& depot, const BatchCf& cfOf) {
    if (complete.isEmpty()) return {};
    const QList<std::pair<QString, QString>> batches = batchesOf(lines, complete);
    const QList<Quantity> stocks = computeCheckStocks(conn, batches, date, depot, voucherNo, transType);
    QList<qint16> cfs;
    for (const auto& [code, batch] : batches) cfs << cfOf(code, batch);
    return shortOf(lines, complete, batches, stocks, cfs);
}

std::optional<CheckStocksPart> SalesQuantities::shortProductsPart(const QList<SalesLine>& lines,
                                                                  const QList<int>& complete, const QDate& date,
                                                                  const QString& voucherNo, const QString& transType,
                                                                  const QString& depot) {
    if (complete.isEmpty()) return std::nullopt;
    return checkStocksPart(batchesOf(lines, complete), date, depot, voucherNo, transType);
}

QStringList SalesQuantities::shortProducts(const QList<SalesLine>& lines, const QList<int>& complete,
                                           const QList<CheckStockRow>& rows, const BatchCf& cfOf) {
    if (complete.isEmpty()) return {};
    const QList<std::pair<QString, QString>> batches = batchesOf(lines, complete);
    QList<qint16> cfs;
    for (const auto& [code, batch] : batches) cfs << cfOf(code, batch);
    return shortOf(lines, complete, batches, checkStocksOf(batches, rows), cfs);
}

namespace {

QStringList shortOf(const QList<SalesLine>& lines, const QList<int>& complete,
                    const QList<std::pair<QString, QString>>& batches, const QList<Quantity>& stocks,
                    const QList<qint16>& cfs) {
    QStringList shortNames;
    // Each line's code and batch in capitals, made once for every line below
    // that looks back at it.
    QStringList codes, batchCodes;
    const int last = complete.isEmpty() ? 0 : *std::max_element(complete.cbegin(), complete.cend());
    codes.reserve(last);
    batchCodes.reserve(last);
    for (int r = 0; r < last; ++r) {
        codes << lines[r].code.toUpper();
        batchCodes << lines[r].batch.toUpper();
    }
    for (int k = 0; k < complete.size(); ++k) {
        const SalesLine& line = lines[complete[k]];
        const QString code = batches[k].first.toUpper();
        const QString batch = batches[k].second.toUpper();
        // What the lines above take from the same batch, at this batch's cf.
        Quantity above;
        for (int r = 0; r < complete[k]; ++r) {
            const SalesLine& l = lines[r];
            if (codes.at(r) != code || batchCodes.at(r) != batch) continue;
            const Quantity qty = SalesLine::quantity(l.qty);
            above += (isSinglePack(l.pack) ? qty : qty * int(cfs[k])) + SalesLine::quantity(l.free);
        }
        const int cf = lineCf(line.pack, [&] { return cfs[k]; });
        if (SalesLine::quantity(line.qty) * cf + above + SalesLine::quantity(line.free) > stocks[k])
            shortNames << line.product.toUpper();
    }
    return shortNames;
}

}  // namespace
