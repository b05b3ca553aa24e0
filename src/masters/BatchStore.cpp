#include "masters/BatchStore.h"

#include "core/db/Connection.h"
#include "core/db/RecalledRecord.h"
#include "core/db/DataTable.h"
#include "core/db/Recordset.h"
#include "core/db/SaveLocks.h"
#include "core/db/SaveTransaction.h"
#include "core/db/StrictStatements.h"
#include "core/db/VoucherCounter.h"
#include "core/stock/BatchLists.h"
#include "core/stock/ExpiryMonths.h"
#include "core/stock/SinglePack.h"
#include "platform/MsgBox.h"
#include "stock/OpeningStockStore.h"

#include <QSet>

namespace {

const QString kSingle = QStringLiteral("Single");
constexpr qint16 kDepot = 1;

}  // namespace

int BatchEntry::wholeCf() const { return int(cf.roundedHalfEven(0).raw() / Quantity::Scale); }

QString BatchEntry::storedPacking() const {
    const QString p = packing.trimmed();
    return p.isEmpty() ? kSingle : p;
}

namespace BatchRules {

Check firstFault(const QString& productName, const BatchEntry& e) {
    if (productName.trimmed().isEmpty()) return {QStringLiteral("Select the Product Name"), Field::Product};
    if (e.batchCode.trimmed().isEmpty()) return {QStringLiteral("Please enter the Batch Code"), Field::Batch};
    if (e.cf.roundedHalfEven(0) > Quantity::fromUnits(32767))
        return {QStringLiteral("Conversion factor is invalid."), Field::Cf};
    if (!e.purRate.isPositive()) return {QStringLiteral("Invalid purchase rate."), Field::PurRate};
    if (!e.salesRate.isPositive()) return {QStringLiteral("Invalid sales rate."), Field::SalesRate};
    return {};
}

QList<Check> rateQuestions(const BatchEntry& e, bool distributor) {
    const QString tail = QStringLiteral(".Do you want to continue?");
    QList<Check> out;
    const auto ask = [&](bool holds, const char* text, Field f) {
        if (holds) out << Check{QString::fromLatin1(text) + tail, f};
    };
    ask(e.salesRate < e.purRate, "Purchase Rate is greater than Sales Rate1", Field::PurRate);
    ask(e.salesRate2 < e.purRate, "Purchase Rate is greater than Sales Rate2", Field::PurRate);
    ask(e.mrp < e.purRate, "Purchase Rate is greater than MRP", Field::PurRate);
    ask(e.mrp < e.salesRate, "Sales Rate1 is greater than MRP", Field::SalesRate);
    ask(e.mrp < e.salesRate2, "Sales Rate2 is greater than MRP", Field::SalesRate2);
    if (e.mrp < e.ptr)
        out << Check{(distributor ? QStringLiteral("PTS") : QStringLiteral("PTR")) +
                         QStringLiteral(" is greater than MRP") + tail,
                     Field::Ptr};
    return out;
}

Check packingFault(const BatchEntry& e) {
    const QString p = e.packing.trimmed();
    if (isSinglePack(p) && !e.editing)
        return {QStringLiteral("'Single' is a reserved keyword, try another name"), Field::Packing};
    if (e.cf > Quantity::fromUnits(1) && p.isEmpty()) return {QStringLiteral("Enter Packing"), Field::Packing};
    if (e.cf > Quantity::fromUnits(1) && isSinglePack(p))
        return {QStringLiteral("'Single' is a reserved keyword.It is meant for conversion factor 1 , try another name"),
                Field::Packing};
    if (!e.tax.isPositive() && e.ast.isPositive())
        return {QStringLiteral("AST can be applied only if Tax is present"), Field::Tax};
    return {};
}

QDate expiryMonthEnd(const QDate& anyDay) { return lastDayOfMonth(anyDay); }

TaxFields taxFields(Money tax, Money ast, Money vat) {
    TaxFields t;
    t.astToZero = !tax.isPositive();
    if (t.astToZero) ast = Money();
    t.vatEnabled = !ast.isPositive();
    t.astEnabled = !vat.isPositive();
    return t;
}

QString greaterSalesRate(Money salesRate, Money salesRate2) {
    return (salesRate2 < salesRate ? salesRate : salesRate2).toString();
}

std::pair<Quantity, Quantity> carryPacks(Quantity packs, Quantity singles, Quantity cf) {
    if (cf <= Quantity::fromUnits(1) || !singles.isPositive()) return {packs, singles};
    const qint64 s = singles.roundedHalfEven(0).raw() / Quantity::Scale;
    const qint64 f = cf.roundedHalfEven(0).raw() / Quantity::Scale;
    const Quantity whole = Quantity::fromUnits((singles / cf).raw() / Quantity::Scale);
    return {packs + whole, Quantity::fromUnits(s % f)};
}

std::pair<Quantity, Quantity> splitOpening(Quantity os, Quantity cf) {
    if (cf <= Quantity::fromUnits(1)) return {Quantity(), os};
    const qint64 o = os.roundedHalfEven(0).raw() / Quantity::Scale;
    const qint64 f = cf.roundedHalfEven(0).raw() / Quantity::Scale;
    const Quantity singles = Quantity::fromUnits(o % f);
    return {(os - singles) / cf, singles};
}

Quantity openingQuantity(const BatchEntry& e) {
    if (e.cf > Quantity::fromUnits(1)) return e.packs * e.cf + e.singles;
    return e.singles;
}

}  // namespace BatchRules

namespace BatchStore {

OpeningVoucherChoice ChkOSVoucher(Connection& conn, const QString& p, const QString& b) {
    OpeningVoucherChoice c;
    const QVariant code = conn.scalar(QStringLiteral("SELECT MAX(Code) FROM transactionmaster"));
    c.code = code.isNull() ? 1 : code.toInt() + 1;
    const QVariant number =
        conn.scalar(QStringLiteral("SELECT MAX(COALESCE(VNo, 0)) FROM transactionmaster WHERE TransType = 'OS'"));
    c.number = number.isNull() ? 1 : number.toInt() + 1;
    // The line amount is Rate / cf x (Qty x cf): a factor of 0 adds nothing.
    Recordset held = conn.openRecordset(
        QStringLiteral("SELECT d.Code, m.VNo, SUM(d.Rate / NULLIF(d.cf, 0) * (d.Qty * d.cf)) AS Held "
                       "FROM transactiondetail d JOIN transactionmaster m ON m.Code = d.Code "
                       "WHERE m.TransType = 'OS' AND m.dcode = ? AND d.PCode = ? AND d.BatchCode = ? "
                       "GROUP BY d.Code, m.VNo ORDER BY d.Code LIMIT 1"),
        {int(kDepot), p, b});
    if (!held.eof()) {
        c.found = true;
        c.code = held.value(0).toInt();
        c.number = held.value(1).toInt();
        c.heldAmount = held.value(2).isNull() ? Money() : held.money(QStringLiteral("Held"));
        return c;
    }
    Recordset latest = conn.openRecordset(
        QStringLiteral("SELECT m.Code, m.VNo, EXISTS (SELECT 1 FROM transactiondetail d WHERE d.Code = m.Code) "
                       "FROM transactionmaster m WHERE m.TransType = 'OS' AND m.dcode = ? ORDER BY m.Code DESC LIMIT 1"),
        {int(kDepot)});
    if (!latest.eof() && latest.value(2).toInt() != 0) {
        c.found = true;
        c.code = latest.value(0).toInt();
        c.number = latest.value(1).toInt();
    }
    return c;
}

bool ChkInventory(Connection& conn, const QString& p, const QString& b) {
    return !conn
                .scalar(QStringLiteral("SELECT 1 FROM inventory WHERE dcode = ? AND PCode = ? AND BatchCode = ? LIMIT 1"),
                        {int(kDepot), p, b})
                .isNull();
}

DataTable batches(Connection& conn, const QString& p) {
    return conn
        .openRecordset(QStringLiteral("SELECT batchcode, expirydate, purrate, salesrate, cf, "
                                      "CASE status WHEN 1 THEN 'Yes' WHEN 0 THEN 'No' ELSE '' END AS Status, ptr, mrp, "
                                      "packing, displayrate, banned, tax, ast, vat FROM productbatch WHERE pcode = ? "
                                      "ORDER BY batchcode"),
                       {p})
        .detach();
}

std::optional<Quantity> openingStock(Connection& conn, const QString& p, const QString& b) {
    Recordset rs = conn.openRecordset(
        QStringLiteral("SELECT SUM(COALESCE(OS, 0)) FROM inventory WHERE PCode = ? AND BatchCode = ? AND dcode = ? "
                       "HAVING COUNT(*) > 0"),
        {p, b, int(kDepot)});
    if (rs.eof()) return std::nullopt;
    return Quantity::fromVariant(rs.value(0));
}

const BatchNamer kBatchNamers[8] = {
    {"inventory", "BatchCode", "stock movements"},
    {"transactiondetail", "BatchCode", "document lines"},
    {"countersales", "BatchCode", "counter bills waiting"},
    {"onhold_id", "BatchId", "bills on hold"},
    {"bufferdetails", "BatchCode", "the voucher clipboard"},
    {"tblwacdetails", "BatchCode", "landed-cost details"},
    {"tblwac-hist-stock", "BatchCode", "landed-cost stock records"},
    {"tblwac-product", "BatchCode", "landed-cost batch records"},
};

QStringList namedBy(Connection& conn, const QString& p, const QString& b) {
    QStringList parts;
    QVariantList params;
    for (const BatchNamer& n : kBatchNamers) {
        parts << QStringLiteral("(SELECT ? AS words FROM %1 WHERE PCode = ? AND %2 = ? LIMIT 1)")
                     .arg(Connection::quoteIdentifier(QString::fromLatin1(n.table)),
                          Connection::quoteIdentifier(QString::fromLatin1(n.batchColumn)));
        params << QString::fromLatin1(n.words) << p.trimmed() << b.trimmed();
    }
    QStringList found;
    for (Recordset rs = conn.openRecordset(parts.join(QStringLiteral(" UNION ALL ")), params); !rs.eof(); rs.moveNext())
        found << rs.text(QStringLiteral("words"));
    return found;
}

bool inUse(Connection& conn, const QString& p, const QString& b) { return !namedBy(conn, p, b).isEmpty(); }

bool onDocumentLines(Connection& conn, const QString& b) {
    return !conn.scalar(QStringLiteral("SELECT 1 FROM transactiondetail WHERE BatchCode = ? LIMIT 1"), {b.trimmed()})
                .isNull();
}

namespace {

// Books the opening stock of a batch whose row is written (see save()).
void bookOpeningStock(Connection& conn, const BatchEntry& e, const QString& p, const QString& b, const QDate& today,
                      int newCode, int newNumber, const OpeningVoucherChoice& choice) {
    const Quantity one = Quantity::fromUnits(1);
    const Quantity cf = Quantity::fromUnits(e.wholeCf());
    const Quantity q = BatchRules::openingQuantity(e);

    const OpeningStockLine base = OpeningStockLine::ofBatch(p, b, e);
    QList<OpeningStockLine> lines;
    if (cf > one) {
        if (e.packs.isPositive()) {
            OpeningStockLine l = base;
            l.qty = e.packs;
            l.purRate = e.purRate;
            l.cf = cf;
            l.packing = e.storedPacking();
            lines << l;
        }
        if (e.singles.isPositive()) {
            OpeningStockLine l = base;
            l.qty = e.singles;
            l.priceSinglesByPack(e.purRate, cf);
            l.packing = kSingle;
            lines << l;
        }
    } else {
        OpeningStockLine l = base;
        l.qty = e.singles;
        l.purRate = e.purRate;
        l.cf = cf.isPositive() ? cf : one;
        l.packing = e.storedPacking();
        lines << l;
    }

    // The batch's lines leave every depot-1 voucher, so depot 1 holds the
    // batch's opening stock on one voucher only.
    QList<int> touched;
    for (Recordset rs = conn.openRecordset(
             QStringLiteral("SELECT d.Code FROM transactiondetail d JOIN transactionmaster m ON m.Code = d.Code "
                            "WHERE m.TransType = 'OS' AND m.dcode = ? AND d.PCode = ? AND d.BatchCode = ? "
                            "ORDER BY d.Code FOR UPDATE"),
             {int(kDepot), p, b});
         !rs.eof(); rs.moveNext())
        if (!touched.contains(rs.value(0).toInt())) touched << rs.value(0).toInt();
    for (int code : touched)
        executeStrict(conn, QStringLiteral("DELETE FROM transactiondetail WHERE Code = ? AND PCode = ? AND BatchCode = ?"),
                      {code, p, b});

    if (choice.found) {
        // After the voucher's other lines: line numbers are the voucher's key.
        const QVariant last =
            conn.scalar(QStringLiteral("SELECT MAX(SlNo) FROM transactiondetail WHERE Code = ?"), {choice.code});
        int slNo = last.isNull() ? 0 : last.toInt();
        QString select;
        QVariantList params;
        for (const OpeningStockLine& l : lines) {
            if (!select.isEmpty()) select += QStringLiteral(" UNION ALL ");
            select += QStringLiteral(
                "SELECT ? AS SlNo, ? AS PCode, CAST(? AS DECIMAL(18,4)) AS Qty, ? AS BatchCode, "
                "CAST(? AS DECIMAL(18,4)) AS Rate, CAST(? AS DECIMAL(18,4)) AS SalesRate, CAST(? AS DECIMAL(18,4)) AS tax, "
                "CAST(? AS DECIMAL(18,4)) AS ast, CAST(? AS DECIMAL(18,4)) AS vat, ? AS cf, ? AS Packing, "
                "CAST(? AS DECIMAL(18,4)) AS mrp");
            params << ++slNo << p << l.qty.toSql() << b << l.purRate.toSql() << l.salesRate.toSql() << l.tax.toSql()
                   << l.ast.toSql() << l.vat.toSql() << int(l.cf.raw() / Quantity::Scale) << l.packing << l.mrp.toSql();
        }
        OpeningStockStore::insertVoucherLines(conn, choice.code, select, params);
        if (!touched.contains(choice.code)) touched << choice.code;
        for (int code : touched) OpeningStockStore::restate(conn, code);
    } else {
        for (int code : touched) OpeningStockStore::restate(conn, code);
        Money amount;
        for (const OpeningStockLine& l : lines) amount += l.amount();
        OpeningStockStore::insertVoucherRows(conn, newCode, newNumber, today, kDepot, amount, QString(), lines);
        OpeningStockStore::postLedger(conn, newNumber, today, amount, QString());
    }

    // The depot-1 opening figure becomes q, all of it on the batch's earliest
    // stock row there (a new row of today when it has none), the day its one
    // line now keeps as its stock date: opening stock other rows held (of the
    // lines just taken off) joins that row, and the change moves it, its
    // running stock and its OPS.
    Quantity before;
    QVariant earliest;
    QList<std::pair<QDate, Quantity>> elsewhere;
    for (Recordset rs = conn.openRecordset(
             QStringLiteral("SELECT InvDate, COALESCE(OS, 0) AS OS FROM inventory WHERE PCode = ? AND BatchCode = ? "
                            "AND dcode = ? ORDER BY InvDate FOR UPDATE"),
             {p, b, int(kDepot)});
         !rs.eof(); rs.moveNext()) {
        const Quantity os = rs.quantity(QStringLiteral("OS"));
        if (earliest.isNull()) earliest = rs.value(0);
        else if (!os.isZero()) elsewhere << std::pair{rs.value(0).toDate(), os};
        before += os;
    }
    const QDate at = earliest.isNull() ? today : earliest.toDate();
    for (const auto& [day, os] : elsewhere) {
        OpeningStockStore::moveOpeningStock(conn, day, kDepot, p, b, -os);
        OpeningStockStore::moveOpeningStock(conn, at, kDepot, p, b, os);
    }
    OpeningStockStore::moveOpeningStock(conn, at, kDepot, p, b, q - before);
    executeStrict(conn,
                  QStringLiteral("UPDATE transactiondetail d JOIN transactionmaster m ON m.Code = d.Code SET "
                                 "d.InvDate = ? WHERE m.TransType = 'OS' AND m.dcode = ? AND d.PCode = ? AND "
                                 "d.BatchCode = ?"),
                  {at, int(kDepot), p, b});
}

}  // namespace

Outcome save(Connection& conn, const BatchEntry& e, const QDate& today) {
    const QString p = e.productCode.trimmed();
    const QString b = e.batchCode.trimmed();
    const bool booking = e.packs.isPositive() || e.singles.isPositive();
    if (p.isEmpty()) return Outcome::failure(QStringLiteral("Select the Product Name"), BatchRules::kCaption);
    bool taken = false;
    QString renameRefused;
    const Outcome out = saveInTransaction(conn, [&] {
        taken = false;
        renameRefused.clear();
        OpeningVoucherChoice choice;
        int newCode = 0, newNumber = 0;
        if (booking) {
            newNumber = OpeningStockStore::takeNumber(conn);  // the "OS" turn
            choice = ChkOSVoucher(conn, p, b);
            if (!choice.found) newCode = takeTransactionCode(conn);
        }
        const bool renamed = !e.isNew && e.oldBatch.trimmed() != b;
        QList<std::pair<QString, QString>> keys{{p, b}};
        if (renamed) keys.append({p, e.oldBatch.trimmed()});
        lockStockRows(conn, keys);
        if (renamed) {
            const QStringList names = namedBy(conn, p, e.oldBatch);
            if (!names.isEmpty()) {
                renameRefused = kRenameRefusedText.arg(names.join(QStringLiteral(", ")));
                return false;
            }
        }

        const QVariantList values{b,
                                  BatchRules::expiryMonthEnd(e.expiry),
                                  e.purRate.toSql(),
                                  e.wholeCf(),
                                  e.salesRate.toSql(),
                                  e.salesRate2.toSql(),
                                  e.existing ? 1 : 0,
                                  e.banned ? 1 : 0,
                                  e.tax.toSql(),
                                  e.ptr.toSql(),
                                  e.mrp.toSql(),
                                  e.storedPacking(),
                                  e.ast.toSql(),
                                  e.vat.toSql()};
        if (e.isNew) {
            if (!conn.scalar(QStringLiteral("SELECT 1 FROM productbatch WHERE pcode = ? AND batchcode = ? FOR UPDATE"),
                             {p, b})
                     .isNull()) {
                taken = true;
                return false;
            }
            QVariantList params = values;
            params << p << nextBarcodeNumber(conn);
            executeStrict(conn,
                          QStringLiteral("INSERT INTO productbatch (batchcode, expirydate, purrate, cf, salesrate, "
                                         "displayrate, status, Banned, tax, PTR, MRP, Packing, ast, vat, pcode, barcode, "
                                         "Stock, OPS) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, 0)"),
                          params);
        } else {
            QVariantList params = values;
            params << p << e.oldBatch.trimmed();
            changeRecalled(conn,
                           QStringLiteral("UPDATE productbatch SET batchcode = ?, expirydate = ?, purrate = ?, cf = ?, "
                                          "salesrate = ?, displayrate = ?, status = ?, Banned = ?, tax = ?, PTR = ?, "
                                          "MRP = ?, Packing = ?, ast = ?, vat = ? WHERE pcode = ? AND batchcode = ?"),
                           params,
                           QStringLiteral("The batch %1 is no longer stored; nothing was saved.").arg(e.oldBatch.trimmed()),
                           true);
        }
        if (booking) bookOpeningStock(conn, e, p, b, today, newCode, newNumber, choice);
        return true;
    });
    if (taken) return Outcome::failure(kCodeTakenText, BatchRules::kCaption);
    if (!renameRefused.isEmpty()) return Outcome::failure(renameRefused, BatchRules::kCaption, MsgBox::Exclamation);
    if (!out.ok()) return Outcome::failure(out.message(), BatchRules::kCaption, MsgBox::Critical);
    return out;
}

Outcome remove(Connection& conn, const QString& productCode, const QString& batchCode) {
    const QString p = productCode.trimmed();
    const QString b = batchCode.trimmed();
    bool used = false;
    const Outcome out = saveInTransaction(conn, [&] {
        lockStockRows(conn, {{p, b}});
        used = inUse(conn, p, b);
        if (used) return false;
        changeRecalled(conn, QStringLiteral("DELETE FROM productbatch WHERE batchcode = ? AND pcode = ?"), {b, p},
                       recalledGoneDeleteText(), true);
        return true;
    });
    if (used) return Outcome::failure(kInUseText, BatchRules::kCaption, MsgBox::Exclamation);
    if (!out.ok()) return Outcome::failure(out.message(), BatchRules::kCaption, MsgBox::Critical);
    return out;
}

}  // namespace BatchStore
