#include "masters/ProductStore.h"

#include "masters/BatchStore.h"

#include "core/books/CodeCounters.h"
#include "core/db/Connection.h"
#include "core/db/RecalledRecord.h"
#include "core/db/ErrorText.h"
#include "core/db/Recordset.h"
#include "core/db/SaveTransaction.h"
#include "core/stock/BatchLists.h"
#include "core/stock/ChemComb.h"
#include "core/stock/StockMovements.h"
#include "platform/MsgBox.h"
#include "platform/ProductName.h"
#include "stock/OpeningStockStore.h"

#include <algorithm>

#include <QHash>
#include <QSet>

namespace {

const QString kCaption = QStringLiteral("Product & Batch");
constexpr int kDuplicateKey = 1062;

[[noreturn]] void fail(const QString& message) { throw DbException(DbError{0, message, QString()}); }

QVariant textOrNull(const QString& text) {
    const QString t = text.trimmed();
    return t.isEmpty() ? QVariant() : QVariant(t);  // an untyped QVariant binds as NULL
}

// A whole number from a level box: halves to the even neighbour.
QVariant wholeLevel(const QString& text) {
    const Quantity q = Quantity::fromLeadingNumber(text.trimmed());
    return QVariant(q.roundedHalfEven(0).toString(0));
}

QVariant level(const QString& text) { return Quantity::fromLeadingNumber(text.trimmed()).toSql(); }

// A stored batch as the save finds it before rewriting the product's batches.
struct StoredBatch {
    QString code;  // as stored
    std::optional<Barcode> barcode;
    Quantity stock;
};

QHash<QString, StoredBatch> storedBatches(Connection& conn, const QString& code) {
    QHash<QString, StoredBatch> out;
    for (auto rs = conn.openRecordset(QStringLiteral("SELECT batchcode, barcode, Stock, BarcodeDigits FROM productbatch "
                                                     "WHERE pcode = ? FOR UPDATE"),
                                      {code});
         !rs.eof(); rs.moveNext()) {
        StoredBatch b;
        b.code = rs.value(0).toString();
        b.barcode = storedBarcode(rs.value(1), rs.value(3));
        b.stock = Quantity::fromVariant(rs.value(2));
        out.insert(b.code.trimmed().toLower(), b);
    }
    return out;
}

// The stored batch each taken row stands for (its key in `stored`), empty for a
// batch new to the product: the batch the row was loaded from while it is still
// stored, else the stored batch of the row's name that no other row was loaded
// from. A row standing for a batch of another name renames that batch.
QStringList rowSources(const QList<BatchRow>& rows, const QHash<QString, StoredBatch>& stored) {
    QStringList sources;
    QSet<QString> claimed;
    for (const BatchRow& r : rows) {
        const QString from = r.storedBatch.trimmed().toLower();
        const bool loaded = !from.isEmpty() && stored.contains(from) && !claimed.contains(from);
        sources << (loaded ? from : QString());
        if (loaded) claimed.insert(from);
    }
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const QString name = rows.at(i).batchName.trimmed().toLower();
        if (!sources.at(i).isEmpty() || !stored.contains(name) || claimed.contains(name)) continue;
        sources[i] = name;
        claimed.insert(name);
    }
    return sources;
}

// The batch's opening stock as the product master gives it: the row's whole
// opening quantity and its rates per single unit.
BatchOpeningStock openingStockOf(const QString& p, const BatchRow& row, Quantity q) {
    const Quantity cf = Quantity::fromLeadingNumber(row.cf.trimmed());
    BatchOpeningStock o;
    o.productCode = p;
    o.batchCode = row.batchName.trimmed();
    o.qty = q;
    o.packRate = Money::fromLeadingNumber(row.purRate.trimmed());
    o.packSize = cf;
    o.purRate = OpeningStockStore::perSingleUnit(o.packRate, cf);
    o.salesRate = OpeningStockStore::perSingleUnit(Money::fromLeadingNumber(row.sr1.trimmed()), cf);
    o.mrp = OpeningStockStore::perSingleUnit(Money::fromLeadingNumber(row.mrp.trimmed()), cf);
    return o;
}

// The batch rows are written anew, each keeping its bar code and running
// stock; then the opening-stock store books each batch's opening quantity
// (moving stock, OPS, vouchers and postings by its change, nothing when it is
// unchanged), and the typed split of that quantity into singles and packs is
// kept.
void saveBatches(Connection& conn, const QString& p, const QList<BatchRow>& grid) {
    const QDate today = QDate::currentDate();
    QList<BatchRow> rows;
    for (const BatchRow& r : grid)
        if (r.complete && !r.batchName.trimmed().isEmpty()) rows << r;

    const QHash<QString, StoredBatch> stored = storedBatches(conn, p);
    const QStringList sources = rowSources(rows, stored);
    // A batch renamed or removed keeps its code while anything names it
    // (BatchStore::namedBy), each refusal in its own words.
    for (qsizetype i = 0; i < rows.size(); ++i) {
        if (sources.at(i).isEmpty() || sources.at(i) == rows.at(i).batchName.trimmed().toLower()) continue;
        const QStringList names = BatchStore::namedBy(conn, p, stored.value(sources.at(i)).code);
        if (!names.isEmpty()) fail(BatchStore::kRenameRefusedText.arg(CodeNamers::joined(names)));
    }
    QStringList dropped;
    for (auto it = stored.cbegin(); it != stored.cend(); ++it)
        if (!sources.contains(it.key())) dropped << it->code;
    std::sort(dropped.begin(), dropped.end());
    for (const QString& b : dropped)
        if (BatchStore::inUse(conn, p, b))
            fail(QStringLiteral("The batch %1 is used by stock movements or documents and cannot be removed.")
                     .arg(b.trimmed().toUpper()));

    // Each batch's bar code: the one typed into its cell (the maker's code on
    // the pack), else the one it has, else the next number, passing over the
    // program's own numbers typed. A code is digits and no other batch's.
    qint64 nextBarcode = nextBarcodeNumber(conn);
    QList<std::optional<Barcode>> barcodes;
    QList<Barcode> typed;
    QSet<qint64> typedOwn;
    for (const BatchRow& r : rows) {
        const ProductRules::BarcodeCell cell = ProductRules::barcodeCell(r.barcode);
        if (!cell.valid)
            fail(QStringLiteral("The bar code of batch %1 must be digits only, from 1 to 14 of them.")
                     .arg(r.batchName.trimmed()));
        if (cell.empty) continue;
        if (typed.contains(cell.code))
            fail(QStringLiteral("The bar code %1 is given to two batches.").arg(cell.code.text()));
        typed << cell.code;
        if (!cell.code.isMakers()) typedOwn.insert(cell.code.number);
    }
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const ProductRules::BarcodeCell cell = ProductRules::barcodeCell(rows.at(i).barcode);
        const auto old = sources.at(i).isEmpty() ? stored.cend() : stored.constFind(sources.at(i));
        if (!cell.empty) {
            barcodes << cell.code;
        } else if (old != stored.cend() && old->barcode) {
            barcodes << old->barcode;
        } else {
            while (typedOwn.contains(nextBarcode)) ++nextBarcode;
            barcodes << Barcode{nextBarcode++, 0};
        }
    }

    conn.execute(QStringLiteral("DELETE FROM productbatch WHERE pcode = ?"), {p});
    if (!typed.isEmpty()) {
        // One query for the codes typed that another product's batch carries.
        QStringList matches;
        QVariantList params;
        for (const Barcode& code : typed) {
            matches << barcodeMatchSql(QString());
            params << barcodeMatchParams(code);
        }
        auto taken = conn.openRecordset(
            QStringLiteral("SELECT barcode, BarcodeDigits, pcode, batchcode FROM productbatch WHERE %1 LIMIT 1")
                .arg(matches.join(QStringLiteral(" OR "))),
            params);
        if (!taken.eof()) {
            const std::optional<Barcode> held = storedBarcode(taken.value(0), taken.value(1));
            const auto mine = std::find(typed.cbegin(), typed.cend(), *held);
            fail(barcodeTakenText(mine != typed.cend() ? mine->text() : held->text(), taken.value(3).toString(),
                                  taken.value(2).toString()));
        }
    }
    QList<Quantity> quantities;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        BatchRow& r = rows[i];
        const QString b = r.batchName.trimmed();
        const auto expiry = ProductRules::expiryDate(r.expiry);
        if (!expiry) fail(QStringLiteral("The expiry month of batch %1 is not valid.").arg(b));
        ProductRules::fillDefaults(r);
        const Quantity cf = Quantity::fromLeadingNumber(r.cf.trimmed());
        if (cf <= Quantity(0) || cf.raw() % Quantity::Scale != 0)
            fail(QStringLiteral("The CF of batch %1 must be a whole number above 0.").arg(b));
        const Quantity q = ProductRules::openingQuantity(r);
        quantities << q;
        const auto old = sources.at(i).isEmpty() ? stored.cend() : stored.constFind(sources.at(i));
        const bool known = old != stored.cend();
        const std::optional<Barcode>& barcode = barcodes.at(i);
        const Quantity stock = known ? old->stock : Quantity();
        const int status = r.status.trimmed() == QStringLiteral("Existing") ? 1 : 0;
        conn.execute(QStringLiteral("INSERT INTO productbatch (pcode, batchcode, expirydate, purrate, MRP, salesrate, "
                                    "salesrate2, PTR, cf, Packing, OPS, OPP, Stock, status, barcode, BarcodeDigits) "
                                    "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                     {p, r.batchName, *expiry, Money::fromLeadingNumber(r.purRate.trimmed()).toSql(),
                      Money::fromLeadingNumber(r.mrp.trimmed()).toSql(),
                      Money::fromLeadingNumber(r.sr1.trimmed()).toSql(),
                      Money::fromLeadingNumber(r.sr2.trimmed()).toSql(),
                      Money::fromLeadingNumber(r.ptr.trimmed()).toSql(), int(cf.raw() / Quantity::Scale),
                      r.packing.trimmed(), Quantity::fromLeadingNumber(r.osSingles.trimmed()).toSql(),
                      Quantity::fromLeadingNumber(r.osPacks.trimmed()).toSql(), stock.toSql(), status,
                      barcode ? QVariant(barcode->number) : QVariant(), barcode ? barcode->digits : 0});
    }
    for (int i = 0; i < rows.size(); ++i) {
        if (!OpeningStockStore::setBatchOpeningStock(conn, openingStockOf(p, rows[i], quantities[i]), today))
            continue;
        conn.execute(QStringLiteral("UPDATE productbatch SET OPS = ?, OPP = ? WHERE pcode = ? AND batchcode = ?"),
                     {Quantity::fromLeadingNumber(rows[i].osSingles.trimmed()).toSql(),
                      Quantity::fromLeadingNumber(rows[i].osPacks.trimmed()).toSql(), p,
                      rows[i].batchName.trimmed()});
    }
}

void writeSlabs(Connection& conn, const QString& p, const ProductSlabs& s, int purchase) {
    conn.execute(QStringLiteral("INSERT INTO productslab (pcode, tax1, tax2, tax3, vat, discount, surcharge, abatment, "
                                "VatOn, purchase, Cess, CessOn) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                 {p, s.tax1, s.tax2, s.tax3, s.vat, s.discount, s.surcharge, s.abatment, s.vatOn, purchase, s.cess,
                  s.cessOn});
}

QString stockQuery() {
    return QStringLiteral(
        "SELECT COALESCE(SUM(OS + Purchase + SR + EX + IReceipt), 0) - "
        "COALESCE(SUM(Sales + PR + SH + DMG + IIssue), 0) FROM inventory WHERE PCode = ?");
}

// Failures of the delete path are told under "Can't Delete" with the error icon.
Outcome cantDelete(const std::function<Outcome()>& work) {
    try {
        return work();
    } catch (const std::exception& e) {
        return Outcome::failure(errorText(e), QStringLiteral("Can't Delete"), MsgBox::Critical);
    }
}

// The names of the trading documents by their type.
QString documentName(const QString& type, bool pos) {
    static const QHash<QString, QString> names{
        {QStringLiteral("SI"), QStringLiteral("Sales Invoice")},     {QStringLiteral("SR"), QStringLiteral("Sales Return")},
        {QStringLiteral("PS"), QStringLiteral("Sales Estimation")},  {QStringLiteral("DN"), QStringLiteral("Delivery Note")},
        {QStringLiteral("CS"), QStringLiteral("Counter Sales")},     {QStringLiteral("PI"), QStringLiteral("Purchase Invoice")},
        {QStringLiteral("PR"), QStringLiteral("Purchase Return")},   {QStringLiteral("PP"), QStringLiteral("Purchase Estimation")},
        {QStringLiteral("MR"), QStringLiteral("Material Receipt")},  {QStringLiteral("ST"), QStringLiteral("Stock Transfer")},
        {QStringLiteral("EX"), QStringLiteral("Excess")},            {QStringLiteral("SH"), QStringLiteral("Shortage")},
        {QStringLiteral("DG"), QStringLiteral("Damage")},            {QStringLiteral("IR"), QStringLiteral("Internal Receipt")},
        {QStringLiteral("II"), QStringLiteral("Internal Issue")},    {QStringLiteral("OS"), QStringLiteral("Opening Stock")}};
    if (pos) return QStringLiteral("POS Bill");
    return names.value(type.trimmed().toUpper(), QStringLiteral("document of type ") + type.trimmed());
}

// A product is in use while its balance over all dates and depots is above 0,
// and while any document line, stock movement, waiting or held bill, costing
// record or the voucher clipboard names it: a deleted product
// would leave saved documents naming a product that is not there (and a new
// product given its code would take their lines over). The first kind that
// names it is told, a document by its name and number.
Outcome productUsage(Connection& conn, const QString& code) {
    if (Quantity::fromVariant(conn.scalar(stockQuery(), {code})) > Quantity(0))
        return Outcome::failure(QStringLiteral("This product is in use."), kProductName);
    Recordset rs = conn.openRecordset(
        QStringLiteral(
            "(SELECT 1 AS k, m.TransType, m.POS, m.VNo FROM transactiondetail d LEFT JOIN transactionmaster m "
            "ON m.Code = d.Code WHERE d.PCode = ? ORDER BY m.TransDate, m.Code LIMIT 1) "
            "UNION ALL (SELECT 2, NULL, NULL, NULL FROM countersales WHERE PCode = ? LIMIT 1) "
            "UNION ALL (SELECT 3, NULL, NULL, Issue_Code FROM onhold_id WHERE PCode = ? LIMIT 1) "
            "UNION ALL (SELECT 4, NULL, NULL, wacCode FROM tblwacdetails WHERE PCode = ? LIMIT 1) "
            "UNION ALL (SELECT 4, NULL, NULL, wacCode FROM `tblwac-product` WHERE PCode = ? LIMIT 1) "
            "UNION ALL (SELECT 4, NULL, NULL, wacCode FROM `tblwac-hist-stock` WHERE PCode = ? LIMIT 1) "
            "UNION ALL (SELECT 5, NULL, NULL, NULL FROM inventory WHERE PCode = ? LIMIT 1) "
            "UNION ALL (SELECT 6, NULL, NULL, NULL FROM bufferdetails WHERE PCode = ? LIMIT 1) ORDER BY k LIMIT 1"),
        {code, code, code, code, code, code, code, code});
    QString where;
    switch (rs.eof() ? 0 : rs.value(0).toInt()) {
    case 1:
        where = rs.value(1).isNull() ? QStringLiteral("a document line whose document is missing names it")
                                     : QStringLiteral("%1 No. %2 names it")
                                           .arg(documentName(rs.text(QStringLiteral("TransType")), rs.value(2).toInt() != 0),
                                                rs.value(3).toString());
        break;
    case 2: where = QStringLiteral("a Counter Sales bill not yet posted names it"); break;
    case 3: where = QStringLiteral("the POS bill %1 on hold names it").arg(rs.value(3).toString()); break;
    case 4: where = QStringLiteral("the Weighted Average Costing document %1 names it").arg(rs.value(3).toString()); break;
    case 5: where = QStringLiteral("its stock movements name it"); break;
    case 6: where = QStringLiteral("the voucher clipboard names it"); break;
    }
    // Whatever else of the list names it.
    if (where.isEmpty())
        if (const QStringList names = CodeNamers::namedBy(conn, ProductStore::kProductNamers, code); !names.isEmpty())
            where = QStringLiteral("%1 name it").arg(CodeNamers::joined(names));
    if (where.isEmpty()) return Outcome::done();
    return Outcome::failure(QStringLiteral("This product cannot be deleted: %1.").arg(where), kProductName);
}

// A group is in use while any product is filed under it.
Outcome groupUsage(Connection& conn, const QString& code) {
    conn.scalar(QStringLiteral("SELECT GpCode FROM productgroup WHERE GpCode = ? FOR UPDATE"), {code});
    if (!CodeNamers::namedBy(conn, ProductStore::kProductGroupNamers, code).isEmpty())
        return Outcome::failure(QStringLiteral("Data is in Use. "), QStringLiteral("Can't Delete"));
    return Outcome::done();
}

// The usage test and, when it passes, the deletes, in one transaction.
Outcome deleteUnlessUsed(Connection& conn, const std::function<Outcome()>& usage,
                         const std::function<void()>& deletes) {
    return cantDelete([&] {
        Outcome result = Outcome::done();
        runInTransaction(conn, [&] {
            result = usage();
            if (result.ok()) deletes();
        });
        return result;
    });
}

Outcome runSave(Connection& conn, const std::function<void()>& work, const QString& title) {
    try {
        runInTransaction(conn, work);
        return Outcome::done();
    } catch (const std::exception& e) {
        return Outcome::failure(ProductStore::saveFailureText(e), title);
    }
}

}  // namespace

namespace ProductStore {

QString saveFailureText(const std::exception& e) {
    if (const auto* db = dynamic_cast<const DbException*>(&e)) {
        if (db->error().number == kDuplicateKey && db->error().description.contains(QStringLiteral("uq_product_name")))
            return QStringLiteral("Duplicate entry for product name");
    }
    return errorText(e);
}

QString incompleteRowsQuestion(const QList<int>& rows) {
    QStringList numbers;
    for (int r : rows) numbers << QString::number(r);
    return QStringLiteral("The row[s] ") + numbers.join(QLatin1Char(',')) + QStringLiteral(" can't be saved.") +
           QLatin1Char('\n') + QStringLiteral(" Do you want to continue?");
}

Outcome checkProduct(Connection& conn, const ProductRecord& p, bool manufacturerRequired, bool codeTyped,
                     const std::function<bool(const QString& question)>& ask, ProductField* field) {
    const auto refuse = [field](ProductField at, Outcome refusal) {
        if (field) *field = at;
        return refusal;
    };
    if (field) *field = ProductField::None;
    if (p.code.trimmed().isEmpty())
        return refuse(ProductField::Code, Outcome::failure(QStringLiteral("Please enter product code"), QStringLiteral("Product Code")));
    if (p.name.trimmed().isEmpty())
        return refuse(ProductField::Name, Outcome::failure(QStringLiteral("Please enter product name"), QStringLiteral("Product Name")));
    if (p.groupCode.trimmed().isEmpty())
        return refuse(ProductField::Group,
                      Outcome::failure(QStringLiteral("Please select a product group"), QStringLiteral("Product Group")));
    if (manufacturerRequired && p.manfCode.trimmed().isEmpty())
        return refuse(ProductField::Manufacturer,
                      Outcome::failure(QStringLiteral("Please select a Manufacuturer"), QStringLiteral("Manufacturer")));
    if (Quantity::fromLeadingNumber(p.maxLevel.trimmed()) < Quantity::fromLeadingNumber(p.minLevel.trimmed()))
        return refuse(ProductField::MinLevel,
                      Outcome::failure(QStringLiteral("Minimun Level cannot be greater than Maximum Level"), kCaption,
                                       MsgBox::Exclamation));
    if (!p.batches.isEmpty() && !p.batches.first().batchName.trimmed().isEmpty()) {
        const QList<int> incomplete = ProductRules::incompleteRows(p.batches);
        const bool anyComplete = std::any_of(p.batches.begin(), p.batches.end(), [](const BatchRow& r) { return r.complete; });
        if (!anyComplete)
            return Outcome::failure(QStringLiteral("No valid entries.The Product can't be saved."), kCaption);
        if (!incomplete.isEmpty() && ask && !ask(incompleteRowsQuestion(incomplete))) return Outcome::cancelled();
    }
    for (const BatchRow& r : p.batches)
        if (!ProductRules::packMatchesFactor(r.packing, r.cf))
            return Outcome::failure(QStringLiteral("cf and pack not correct"), kProductName);
    if (codeTyped &&
        !conn.scalar(QStringLiteral("SELECT 1 FROM product WHERE pCode = ?"), {p.code.trimmed()}).isNull())
        return refuse(ProductField::Code,
                      Outcome::failure(QStringLiteral("Product Code already exists. Please enter another Product Code")));
    return Outcome::done();
}

Outcome saveProduct(Connection& conn, const ProductRecord& p, bool edit) {
    const QString code = p.code.trimmed();
    return runSave(
        conn,
        [&] {
            const QVariantList common{p.name.trimmed(),
                                      p.groupCode.trimmed(),
                                      edit ? level(p.minLevel) : wholeLevel(p.minLevel),
                                      wholeLevel(p.reorderLevel),  // an int column
                                      edit ? level(p.maxLevel) : wholeLevel(p.maxLevel),
                                      p.description.trimmed(),
                                      textOrNull(p.shelfCode),
                                      textOrNull(p.manfCode),
                                      p.genericId.trimmed(),
                                      p.use.trimmed(),
                                      joinChemComb(p.chemicals),
                                      p.nonMedicine ? 1 : 0};
            if (edit) {
                QVariantList params = common;
                params << code;
                changeRecalled(
                    conn,
                    QStringLiteral("UPDATE product SET pName = ?, GpCode = ?, minLmt = ?, ReOrdLmt = ?, maxlmt = ?, "
                                   "pdesc = ?, shelfcode = ?, manfcode = ?, genericID = ?, purpose = ?, chemcomb = ?, "
                                   "Category = ? WHERE pCode = ?"),
                    params, QStringLiteral("The product %1 is no longer stored; nothing was saved.").arg(code));
            } else {
                sbSavePCode(conn, code);
                QVariantList params{code};
                params += common;
                conn.execute(QStringLiteral("INSERT INTO product (pCode, pName, GpCode, minLmt, ReOrdLmt, maxlmt, pdesc, "
                                            "shelfcode, manfcode, genericID, purpose, chemcomb, Category) "
                                            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                             params);
            }
            saveBatches(conn, code, p.batches);
            conn.execute(QStringLiteral("DELETE FROM productslab WHERE pcode = ?"), {code});
            writeSlabs(conn, code, p.sales, 0);
            writeSlabs(conn, code, p.purchase, 1);
            conn.execute(QStringLiteral("DELETE FROM productdistributor WHERE pcode = ?"), {code});
            for (const QString& d : p.distributors)
                conn.execute(QStringLiteral("INSERT INTO productdistributor (pcode, distcode) VALUES (?, ?)"),
                             {code, d.trimmed()});
        },
        kCaption);
}

Outcome saveGroup(Connection& conn, const ProductGroupRecord& g, bool edit) {
    const QString code = g.code.trimmed();
    const QString name = g.name.trimmed();
    if (code.isEmpty()) return Outcome::failure(QStringLiteral("Please enter group code"), kCaption);
    if (name.isEmpty()) return Outcome::failure(QStringLiteral("Please enter group name"), kCaption);
    return runSave(
        conn,
        [&] {
            if (edit) {
                changeRecalled(conn, QStringLiteral("UPDATE productgroup SET GpName = ?, GpDesc = ? WHERE GpCode = ?"),
                               {name, g.description.trimmed(), code},
                               QStringLiteral("The group %1 is no longer stored; nothing was saved.").arg(code));
                return;
            }
            if (!conn.scalar(QStringLiteral("SELECT 1 FROM productgroup WHERE GpCode = ?"), {code}).isNull())
                fail(QStringLiteral("Group Code already exists"));
            if (!conn.scalar(QStringLiteral("SELECT 1 FROM productgroup WHERE GpName = ?"), {name}).isNull())
                fail(QStringLiteral("Group Name already exists"));
            conn.execute(QStringLiteral("INSERT INTO productgroup (GpCode, GpName, GpDesc) VALUES (?, ?, ?)"),
                         {code, name, g.description.trimmed()});
            sbSetParam(conn, code, QStringLiteral("GPCode"));
        },
        kCaption);
}

const CodeNamer kProductGroupNamers[3] = {
    {"product", "GpCode", "products"},
    {"productgroup", "GpUnder", "groups under it"},
    {"discount", "ProdGroup", "insurance discounts"},
};

const CodeNamer kProductNamers[8] = {
    {"transactiondetail", "PCode", "document lines"},
    {"countersales", "PCode", "counter bills not yet posted"},
    {"onhold_id", "PCode", "bills on hold"},
    {"tblwacdetails", "PCode", "costing documents"},
    {"tblwac-product", "PCode", "costing documents"},
    {"tblwac-hist-stock", "PCode", "costing documents"},
    {"inventory", "PCode", "stock movements"},
    {"bufferdetails", "PCode", "the voucher clipboard"},
};

Outcome canDeleteProduct(Connection& conn, const QString& code) {
    return cantDelete([&] { return productUsage(conn, code.trimmed()); });
}

Outcome canDeleteGroup(Connection& conn, const QString& code) {
    return cantDelete([&] { return groupUsage(conn, code.trimmed()); });
}

Outcome deleteProduct(Connection& conn, const QString& rawCode) {
    const QString code = rawCode.trimmed();
    return deleteUnlessUsed(
        conn,
        [&] {
            conn.scalar(QStringLiteral("SELECT pCode FROM product WHERE pCode = ? FOR UPDATE"), {code});
            return productUsage(conn, code);
        },
        [&] {
            changeRecalled(conn, QStringLiteral("DELETE FROM product WHERE pcode = ?"), {code}, recalledGoneDeleteText());
            for (const char* table : {"productbatch", "productslab", "productdistributor"})
                conn.execute(QStringLiteral("DELETE FROM %1 WHERE pcode = ?").arg(QLatin1String(table)), {code});
        });
}

Outcome deleteGroup(Connection& conn, const QString& rawCode) {
    const QString code = rawCode.trimmed();
    return deleteUnlessUsed(
        conn, [&] { return groupUsage(conn, code); },
        [&] {
            changeRecalled(conn, QStringLiteral("DELETE FROM productgroup WHERE GpCode = ?"), {code},
                           recalledGoneDeleteText());
        });
}

}  // namespace ProductStore
