#include "libs/import/StockImports.h"

#include "core/books/CodeCounters.h"
#include "core/db/Connection.h"
#include "core/db/Recordset.h"
#include "core/db/SaveTransaction.h"
#include "core/db/VoucherCounter.h"
#include "core/stock/BatchLists.h"
#include "libs/import/ImportLookups.h"
#include "libs/import/ImportText.h"
#include "stock/OpeningStockStore.h"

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
    // when the map has no code column. `code` gets the product's code.
    std::optional<QString> save(ProductPart& part, QString& code, bool& isNew) {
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

const QString kImportRemarks = QStringLiteral("Opening stock imported from Excel");

// The import's own opening-stock voucher of the day (told by its mark), its
// row locked; 0 when there is none yet.
int dayVoucher(Connection& conn, const QDate& day) {
    const QVariant code = conn.scalar(
        QStringLiteral(
            "SELECT Code FROM transactionmaster WHERE TransType = ? AND TransDate = ? AND FVNo = ? "
            "ORDER BY Code LIMIT 1 FOR UPDATE"),
        {OpeningStockStore::kTransType, day, kImportMark});
    return code.isNull() ? 0 : code.toInt();
}

// The record's opening-stock line: its quantity in single units at the
// record's purchase rate (the batch's, as stored, when the record gives
// none), with the batch's sales rate, MRP and taxes.
OpeningStockLine recordLine(Connection& conn, const QString& product, const QString& batch, Quantity qty,
                            const std::optional<Money>& rate) {
    OpeningStockLine l;
    l.productCode = product;
    l.batchCode = batch;
    l.packing = QStringLiteral("Single");
    l.qty = qty;
    Recordset b = conn.openRecordset(
        QStringLiteral("SELECT COALESCE(purrate, 0) AS purrate, COALESCE(salesrate, 0) AS salesrate, "
                       "COALESCE(MRP, 0) AS MRP, COALESCE(tax, 0) AS tax, COALESCE(ast, 0) AS ast, "
                       "COALESCE(vat, 0) AS vat FROM productbatch WHERE pcode = ? AND batchcode = ?"),
        {product, batch});
    if (!b.eof()) {
        l.purRate = b.money(QStringLiteral("purrate"));
        l.salesRate = b.money(QStringLiteral("salesrate"));
        l.mrp = b.money(QStringLiteral("MRP"));
        l.tax = b.money(QStringLiteral("tax"));
        l.ast = b.money(QStringLiteral("ast"));
        l.vat = b.money(QStringLiteral("vat"));
    }
    if (rate) l.purRate = *rate;
    return l;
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

void importOpeningStock(ImportRun& run, const QDate& today) {
    Connection& conn = run.conn;
    const TableColumns productColumns = TableColumns::of(conn, QStringLiteral("product"));
    const TableColumns batchColumns = TableColumns::of(conn, QStringLiteral("productbatch"));
    ProductWriter writer(run, run.has(QStringLiteral("pcode")));
    const bool barcodeFromSheet = run.has(QStringLiteral("barcode"));
    const MapEntry* name = run.first(QStringLiteral("pname"));
    for (int r = 0; r < run.records() && !run.stopped(); ++r) {
        const bool saved = run.runRecord(r, [&]() -> std::optional<RowRefusal> {
            writer.begin();
            // The opening-stock type's turn, then the day's voucher, before
            // the record's counters and rows (the one lock order of saves).
            lockCounters(conn, {OpeningStockStore::kTransType});
            int voucher = dayVoucher(conn, today);
            if (name) run.rowName = cut(run.cell(r, *name), 50);
            ProductPart part;
            RowStatement batchRow(QStringLiteral("productbatch"));
            QString batch;
            Quantity qty;
            std::optional<Money> rate;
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
                    if (e.key == QLatin1String("purrate")) {
                        const QString text = cellText(cell);
                        rate = text.trimmed().isEmpty() ? std::nullopt : std::optional(leadingAmount(text));
                    }
                    ImportRun::addValue(batchRow, batchColumns, e, cell, cellText(cell));
                }
            }
            if (batch.isEmpty()) return RowRefusal{run.rowName, QStringLiteral("Batch Code not exists"), {}};
            QString code;
            bool newProduct = false;
            if (const auto refusal = writer.save(part, code, newProduct))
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
            if (known) {
                batchRow.update(conn, {QStringLiteral("pcode"), QStringLiteral("batchcode")}, {code, batch});
            } else {
                if (!barcodeFromSheet) batchRow.add(QStringLiteral("barcode"), nextBarcodeNumber(conn));
                batchRow.insert(conn);
            }
            // The batch's line on the day's voucher of the import holds the
            // record's quantity: the opening-stock store moves only its change
            // (stock, OPS, the voucher's amount and debit). The voucher is
            // made with the day's first line.
            if (voucher == 0) {
                if (qty.isZero()) return std::nullopt;
                const int number = OpeningStockStore::takeNumber(conn);
                voucher = takeTransactionCode(conn);
                OpeningStockStore::insertVoucherRows(conn, voucher, number, today, kDepot, Money(),
                                                     kImportRemarks, {}, kImportMark);
            }
            OpeningStockStore::setVoucherLine(conn, voucher, recordLine(conn, code, batch, qty, rate));
            return std::nullopt;
        });
        if (saved) writer.committed();
    }
    writer.finish();
}

} // namespace StockImports
