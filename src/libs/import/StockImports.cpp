#include "libs/import/StockImports.h"

#include "core/books/CodeCounters.h"
#include "core/db/Connection.h"
#include "core/db/SaveTransaction.h"
#include "core/db/StrictStatements.h"
#include "core/db/VoucherCounter.h"
#include "core/numbers/Rounding.h"
#include "core/state/ProgramState.h"
#include "core/stock/BatchLists.h"
#include "core/stock/OpeningStockNumber.h"
#include "core/stock/StockMovements.h"
#include "libs/import/ImportLookups.h"
#include "libs/import/ImportText.h"

#include <QHash>
#include <QSet>

using namespace ImportText;
using namespace ImportLookups;

namespace StockImports {

namespace {

constexpr qint16 kDepot = 1;
const QString kTwoProducts = QStringLiteral("name and code belong to two different products");
const QString kNoCode = QStringLiteral("Product Code is empty");

const QString kRunningStock =
    QStringLiteral("the running stock follows the stock movements; import opening stock instead.");

// The product half of a record, gathered from its entries.
struct ProductPart {
    RowStatement row{QStringLiteral("product")};
    QString sheetCode; // cleaned; empty without a pcode entry
};

// Writes the product half of the records of one run. The product groups a
// committed record found or made are kept, so later records naming them
// read no group; a record's own finds count only once it commits.
class ProductWriter {
public:
    ProductWriter(ImportRun& run, bool codeFromSheet) : run_(run), codeFromSheet_(codeFromSheet) {}

    // A record's work begins (again, after a lost lock race).
    void begin() { pending_.clear(); }
    void committed() {
        for (auto it = pending_.cbegin(); it != pending_.cend(); ++it)
            groups_.insert(it.key(), it.value());
        if (!pendingCode_.isEmpty()) lastNewCode_ = pendingCode_;
        pending_.clear();
        pendingCode_.clear();
    }

    // Takes a product entry into the product half; a refusal reason, or empty.
    // `groupReason` is the reason of a group code no group has.
    QString entry(const TableColumns& columns, ProductPart& part, const MapEntry& e, const QVariant& cell,
                  const QString& groupReason) {
        if (e.key == QLatin1String("pcode")) {
            part.sheetCode = GiveCleanText(cut(cell, 15)).trimmed();
        } else if (e.key == QLatin1String("gpcode") || e.key == QLatin1String("gpname")) {
            const bool byCode = e.key == QLatin1String("gpcode");
            const QString text = cut(cell, byCode ? 8 : 50);
            const QString key =
                (byCode ? QStringLiteral("c:") : QStringLiteral("n:")) + GiveCleanText(text).toLower();
            QString group = groups_.value(key);
            if (group.isEmpty()) {
                group =
                    GiveGroupCode(run_.conn, byCode ? QStringLiteral("code") : QStringLiteral("name"), text);
                if (group.isEmpty()) return groupReason;
                pending_.insert(key, group);
            }
            part.row.add(QStringLiteral("gpcode"), group);
        } else {
            const bool cut50 = e.key == QLatin1String("pname") || e.key == QLatin1String("pdesc");
            ImportRun::addValue(part.row, columns, e, cell, cut50 ? cut(cell, 50) : cellText(cell));
        }
        return QString();
    }

    // Saves the product half: the product the record's name or code names is
    // updated in place, keeping its code; otherwise a new product is inserted
    // under the sheet's code, or the next free code of the "PCode" counter
    // when the map has no code column, with `stock` as its running stock when
    // given. `code` gets the product's code.
    std::optional<QString> save(ProductPart& part, QString& code, bool& isNew,
                                const std::optional<Quantity>& stock = std::nullopt) {
        Connection& conn = run_.conn;
        const bool byCodeToo = codeFromSheet_ && !part.sheetCode.isEmpty();
        QString byName, byCode;
        for (Recordset rs = conn.openRecordset(
                 QStringLiteral("SELECT pCode, pName = ? AS ByName, pCode = ? AS ByCode FROM product "
                                "WHERE pName = ? OR pCode = ?"),
                 {GiveCleanText(run_.rowName), part.sheetCode, GiveCleanText(run_.rowName),
                  byCodeToo ? QVariant(part.sheetCode) : QVariant()});
             !rs.eof(); rs.moveNext()) {
            if (rs.value(QStringLiteral("ByName")).toInt() != 0) byName = rs.text(QStringLiteral("pCode"));
            if (byCodeToo && rs.value(QStringLiteral("ByCode")).toInt() != 0)
                byCode = rs.text(QStringLiteral("pCode"));
        }
        if (!byName.isEmpty() && !byCode.isEmpty() && byName != byCode) return kTwoProducts;
        code = byName.isEmpty() ? byCode : byName;
        isNew = code.isEmpty();
        if (!isNew) {
            part.row.update(conn, {QStringLiteral("pCode")}, {code});
            return std::nullopt;
        }
        if (codeFromSheet_) {
            if (part.sheetCode.isEmpty()) return kNoCode;
            code = part.sheetCode;
        } else {
            const auto next = TakeNextFreeCode(conn, QStringLiteral("PCode"), QStringLiteral("product"),
                                               QStringLiteral("pCode"));
            if (!next) throw ImportError(QStringLiteral("The company has no product-code counter (PCode)."));
            code = *next;
        }
        pendingCode_ = code;
        part.row.add(QStringLiteral("pcode"), code);
        if (stock) part.row.add(QStringLiteral("stock"), stock->toSql());
        part.row.insert(conn);
        return std::nullopt;
    }

    // After the last record: the "PCode" counter holds the last new product's
    // code, as the product master leaves it after saving a new product.
    void finish() {
        if (lastNewCode_.isEmpty()) return;
        const Outcome out = saveInTransaction(run_.conn, [&] { sbSavePCode(run_.conn, lastNewCode_); });
        if (!out)
            run_.stopAt(-1, QStringLiteral("The product-code counter could not be stored: ") + out.message());
    }

private:
    ImportRun& run_;
    const bool codeFromSheet_;
    QHash<QString, QString> groups_, pending_;
    QString pendingCode_, lastNewCode_;
};

} // namespace

Quantity importedOpeningStock(Connection& conn, const QDate& day, const QString& productCode,
                              const QString& batchCode) {
    Recordset rs = conn.openRecordset(
        QStringLiteral(
            "SELECT i.OS, (SELECT COALESCE(SUM(d.Qty * CASE WHEN COALESCE(d.cf, 0) = 0 THEN 1 ELSE d.cf "
            "END), 0) FROM transactiondetail d JOIN transactionmaster m ON m.Code = d.Code "
            "WHERE m.TransType = 'OS' AND m.TransDate = ? AND COALESCE(m.dcode, ?) = ? AND d.PCode = ? "
            "AND d.BatchCode = ?) AS OnVouchers FROM inventory i WHERE i.InvDate = ? AND i.PCode = ? "
            "AND i.BatchCode = ? AND i.dcode = ? FOR UPDATE"),
        {day, int(gDefaultDepot), int(kDepot), productCode, batchCode, day, productCode, batchCode,
         int(kDepot)});
    if (rs.eof()) return Quantity();
    const Quantity os = rs.quantity(QStringLiteral("OS"));
    const Quantity imported = os - rs.quantity(QStringLiteral("OnVouchers"));
    if (imported.isNegative()) return Quantity();
    return imported > os ? os : imported;
}

// ---- products ---------------------------------------------------------------------

ImportTargets productTargets() {
    ImportTargets t;
    t.tables = {QStringLiteral("product")};
    t.pseudo = {QStringLiteral("gpname")};
    t.refused.insert(QStringLiteral("stock"), kRunningStock);
    return t;
}

void importProducts(ImportRun& run) {
    const TableColumns columns = TableColumns::of(run.conn, QStringLiteral("product"));
    ProductWriter writer(run, run.has(QStringLiteral("pcode")));
    const MapEntry* name = run.first(QStringLiteral("pname"));
    for (int r = 0; r < run.records() && !run.stopped(); ++r) {
        const bool saved = run.runRecord(r, [&]() -> std::optional<RowRefusal> {
            writer.begin();
            if (name) run.rowName = cut(run.cell(r, *name), 50);
            ProductPart part;
            for (const MapEntry& e : run.map) {
                const QString refusal =
                    writer.entry(columns, part, e, run.cell(r, e), QStringLiteral("group code not exists"));
                if (!refusal.isEmpty()) return RowRefusal{run.rowName, refusal, {}};
            }
            QString code;
            bool isNew = false;
            if (const auto refusal = writer.save(part, code, isNew))
                return RowRefusal{run.rowName, *refusal, {}};
            return std::nullopt;
        });
        if (saved) writer.committed();
    }
    writer.finish();
}

// ---- batches ----------------------------------------------------------------------

ImportTargets batchTargets() {
    ImportTargets t;
    t.tables = {QStringLiteral("productbatch")};
    t.pseudo = {QStringLiteral("pname")};
    t.refused.insert(QStringLiteral("stock"), kRunningStock);
    t.required << qMakePair(
        QStringList{QStringLiteral("pcode"), QStringLiteral("pname")},
        QStringLiteral("The batch import needs a column for the product's code (pcode) or name "
                       "(pname)."));
    return t;
}

void importBatches(ImportRun& run) {
    Connection& conn = run.conn;
    const TableColumns columns = TableColumns::of(conn, QStringLiteral("productbatch"));
    const MapEntry* name = run.first(QStringLiteral("batchcode"));
    const bool barcodeFromSheet = run.has(QStringLiteral("barcode"));
    QString product; // carries over to a record that names none
    for (int r = 0; r < run.records() && !run.stopped(); ++r) {
        QString rowProduct = product;
        const bool saved = run.runRecord(r, [&]() -> std::optional<RowRefusal> {
            rowProduct = product;
            if (name) run.rowName = cut(run.cell(r, *name), 50);
            RowStatement st(QStringLiteral("productbatch"));
            st.add(QStringLiteral("cf"), QStringLiteral("1"));
            st.add(QStringLiteral("status"), QStringLiteral("1"));
            st.add(QStringLiteral("packing"), QStringLiteral("Single"));
            QString batch;
            for (const MapEntry& e : run.map) {
                const QVariant& cell = run.cell(r, e);
                if (e.key == QLatin1String("pcode")) {
                    const QString code = cut(cell, 15);
                    rowProduct = GiveProductCode(conn, QStringLiteral("code"), code);
                    if (rowProduct.isEmpty())
                        return RowRefusal{
                            QStringLiteral("PCode: ") + code, QStringLiteral("Product Code not exists"),
                            QStringLiteral("Product code ") + code + QStringLiteral(" does not exists!")};
                    st.add(QStringLiteral("pcode"), rowProduct);
                } else if (e.key == QLatin1String("pname")) {
                    const QString pname = cut(cell, 50);
                    const QString code = GiveProductCode(conn, QStringLiteral("name"), pname);
                    if (code.isEmpty())
                        return RowRefusal{
                            QStringLiteral("PName: ") + pname, QStringLiteral("Product Name not exists"), {}};
                    rowProduct = code.left(15);
                    st.add(QStringLiteral("pcode"), rowProduct);
                } else if (e.key == QLatin1String("batchcode")) {
                    batch = GiveCleanText(cut(cell, 25)).trimmed();
                    st.add(e.target, batch);
                } else if (e.key == QLatin1String("expirydate")) {
                    const auto expiry = cellDate(cell);
                    if (!expiry)
                        return RowRefusal{run.rowName, QStringLiteral("Invalid Expiry Date format"), {}};
                    st.add(e.target, *expiry);
                } else if (e.key == QLatin1String("cf") || e.key == QLatin1String("status") ||
                           e.key == QLatin1String("packing")) {
                    const QString text = e.key == QLatin1String("packing") ? cut(cell, 25) : cellText(cell);
                    if (const auto v = ImportRun::columnValue(columns, e, cell, text))
                        st.replace(e.target, *v);
                } else {
                    ImportRun::addValue(st, columns, e, cell, cellText(cell));
                }
            }
            if (IsBatchFound(conn, batch, rowProduct))
                return RowRefusal{run.rowName, QStringLiteral("Batch already exists"),
                                  QStringLiteral("Batch ") + run.rowName +
                                      QStringLiteral(" already exists!")};
            if (!barcodeFromSheet) st.add(QStringLiteral("barcode"), nextBarcodeNumber(conn));
            st.insert(conn);
            return std::nullopt;
        });
        Q_UNUSED(saved);
        product = rowProduct;
    }
}

// ---- opening stock --------------------------------------------------------------------

namespace {

const QSet<QString> kProductTargets{
    QStringLiteral("pcode"),    QStringLiteral("pname"),     QStringLiteral("pdesc"),
    QStringLiteral("minlmt"),   QStringLiteral("maxlmt"),    QStringLiteral("shelfcode"),
    QStringLiteral("manfcode"), QStringLiteral("genericid"), QStringLiteral("purpose"),
    QStringLiteral("gpcode"),   QStringLiteral("gpname")};
const QSet<QString> kBatchTargets{
    QStringLiteral("batchcode"), QStringLiteral("expirydate"), QStringLiteral("purrate"),
    QStringLiteral("salesrate"), QStringLiteral("cf"),         QStringLiteral("status"),
    QStringLiteral("banned"),    QStringLiteral("packing"),    QStringLiteral("tax"),
    QStringLiteral("mrp"),       QStringLiteral("ptr"),        QStringLiteral("ast"),
    QStringLiteral("barcode")};

// Writes the day's import master: the import's own master of that day (told
// by its mark) takes the run's total; without one, a new master is numbered
// as every opening-stock voucher is.
void writeMaster(Connection& conn, const QDate& today, Money total) {
    const QVariant own = conn.scalar(
        QStringLiteral(
            "SELECT Code FROM transactionmaster WHERE TransType = 'OS' AND TransDate = ? AND FVNo = ? "
            "ORDER BY Code LIMIT 1 FOR UPDATE"),
        {today, kImportMark});
    if (!own.isNull()) {
        conn.execute(QStringLiteral("UPDATE transactionmaster SET Amt = ? WHERE Code = ?"),
                     {total.toSql(), own});
        return;
    }
    const int number = takeOpeningStockNumber(conn);
    const int code = takeTransactionCode(conn);
    executeStrict(
        conn,
        QStringLiteral("INSERT INTO transactionmaster (Code, TransType, VNo, TransDate, Amt, dcode, FVNo, "
                       "Remarks) VALUES (?, 'OS', ?, ?, ?, ?, ?, ?)"),
        {code, number, today, total.toSql(), int(kDepot), kImportMark,
         QStringLiteral("Opening stock imported from Excel")});
}

} // namespace

ImportTargets openingStockTargets() {
    ImportTargets t;
    for (const QString& k : kProductTargets)
        t.pseudo << k;
    for (const QString& k : kBatchTargets)
        t.pseudo << k;
    t.pseudo << QStringLiteral("ops");
    return t;
}

bool importOpeningStock(ImportRun& run, const QDate& today) {
    Connection& conn = run.conn;
    const TableColumns productColumns = TableColumns::of(conn, QStringLiteral("product"));
    const TableColumns batchColumns = TableColumns::of(conn, QStringLiteral("productbatch"));
    ProductWriter writer(run, run.has(QStringLiteral("pcode")));
    const bool barcodeFromSheet = run.has(QStringLiteral("barcode"));
    const MapEntry* name = run.first(QStringLiteral("pname"));
    Money total;
    for (int r = 0; r < run.records() && !run.stopped(); ++r) {
        Money amount;
        const bool saved = run.runRecord(r, [&]() -> std::optional<RowRefusal> {
            amount = Money();
            writer.begin();
            if (name) run.rowName = cut(run.cell(r, *name), 50);
            ProductPart part;
            RowStatement batchRow(QStringLiteral("productbatch"));
            QString batch;
            Quantity qty;
            Money rate;
            for (const MapEntry& e : run.map) {
                const QVariant& cell = run.cell(r, e);
                if (kProductTargets.contains(e.key)) {
                    const QString refusal =
                        writer.entry(productColumns, part, e, cell, QStringLiteral("Group Code not exists"));
                    if (!refusal.isEmpty()) return RowRefusal{run.rowName, refusal, {}};
                    if (e.key == QLatin1String("pcode")) batchRow.add(e.target, part.sheetCode);
                } else if (e.key == QLatin1String("ops")) {
                    qty = leadingQuantity(cellText(cell));
                } else if (e.key == QLatin1String("batchcode")) {
                    batch = GiveCleanText(cut(cell, 25)).trimmed();
                    if (batch.isEmpty())
                        return RowRefusal{run.rowName, QStringLiteral("Batch Code not exists"), {}};
                    batchRow.add(e.target, batch);
                } else if (e.key == QLatin1String("expirydate")) {
                    const auto expiry = cellDate(cell);
                    if (expiry)
                        batchRow.add(e.target, *expiry);
                    else
                        ImportRun::addValue(batchRow, batchColumns, e, cell, cellText(cell));
                } else {
                    if (e.key == QLatin1String("purrate")) rate = leadingAmount(cellText(cell));
                    ImportRun::addValue(batchRow, batchColumns, e, cell, cellText(cell));
                }
            }
            if (batch.isEmpty()) return RowRefusal{run.rowName, QStringLiteral("Batch Code not exists"), {}};
            // A new product and its new batch are written with their running
            // stock already the record's quantity, the one movement below.
            QString code;
            bool newProduct = false;
            if (const auto refusal = writer.save(part, code, newProduct, qty))
                return RowRefusal{run.rowName, *refusal, {}};
            // The batch row: the product's batch of that code updated in
            // place (keeping its bar code, stock and opening figures), or a
            // new batch with the next bar code.
            batchRow.replace(QStringLiteral("pcode"), code);
            const bool known =
                !newProduct && !conn.scalar(QStringLiteral("SELECT 1 FROM productbatch WHERE pcode = ? AND "
                                                           "batchcode = ? FOR UPDATE"),
                                            {code, batch})
                                    .isNull();
            Quantity booked;
            if (known) {
                batchRow.update(conn, {QStringLiteral("pcode"), QStringLiteral("batchcode")}, {code, batch});
                booked = importedOpeningStock(conn, today, code, batch);
            } else {
                if (!barcodeFromSheet) batchRow.add(QStringLiteral("barcode"), nextBarcodeNumber(conn));
                if (newProduct) batchRow.add(QStringLiteral("Stock"), qty.toSql());
                batchRow.insert(conn);
            }
            // The batch's opening stock of the import is the record's quantity:
            // only its change from what an earlier import of the day booked moves.
            const Quantity move = qty - booked;
            if (!move.isZero()) {
                addInventoryMovement(conn, today, code, batch, kDepot, InventoryColumn::OS, move);
                if (!newProduct)
                    ImportRun::require(
                        conn,
                        sbUpdateStock(conn, code, move.abs(),
                                      move.isNegative() ? QStringLiteral("-") : QStringLiteral("+"), batch));
            }
            amount = lineAmount(rate, qty);
            return std::nullopt;
        });
        if (!saved) continue;
        total += amount;
        writer.committed();
    }
    writer.finish();
    if (run.stopped()) return false;
    const Outcome out = saveInTransaction(conn, [&] { writeMaster(conn, today, total); });
    if (!out) {
        run.stopAt(-1, QStringLiteral("The opening-stock voucher of the day could not be written: ") +
                           out.message());
        return false;
    }
    return true;
}

} // namespace StockImports
