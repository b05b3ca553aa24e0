#include "masters/ProductCard.h"

#include "core/books/CodeCounters.h"
#include "core/db/Connection.h"
#include "core/db/RecalledRecord.h"
#include "core/db/DataTable.h"
#include "core/db/Recordset.h"
#include "core/db/SaveTransaction.h"
#include "core/hooks/LookupList.h"
#include "masters/ProductStore.h"
#include "masters/SaveRefusal.h"
#include "masters/StoreChecks.h"

namespace {

QVariant codeOrNull(const QString& code) { return code.trimmed().isEmpty() ? QVariant() : QVariant(code.trimmed()); }

using StoreChecks::exists;

ProductCardResult refused(const QString& message, ProductCardResult::Field focus) {
    return refusedResult<ProductCardResult>(message, ProductCard::kTitle, focus);
}

// Runs the work in one transaction; a refusal the work reports wins over the
// rollback's own message.
ProductCardResult inTransaction(Connection& conn, const std::function<ProductCardResult()>& work) {
    SaveRefusal<ProductCardResult> refusal{ProductCard::kTitle};
    Outcome out = refusal.inTransaction(conn, [&]() -> bool {
        refusal.result = work();
        return refusal.result.ok();
    });
    return refusal.orSaved(std::move(out));
}

}  // namespace

namespace ProductCard {

ProductCardResult saveProduct(Connection& conn, const ProductCardEntry& in, bool isNew, bool manufacturerRequired) {
    const QString code = in.code.trimmed();
    const QString name = in.name.trimmed();
    if (code.isEmpty()) return refused(QStringLiteral("Enter the Product code"), ProductCardResult::Code);
    if (in.code.startsWith(QLatin1Char('0')) || code.startsWith(QLatin1Char('0')))
        return refused(QStringLiteral("Product code cannot start with '0'"), ProductCardResult::Code);
    if (name.isEmpty()) return refused(QStringLiteral("Enter Product name"), ProductCardResult::Name);
    if (in.group.trimmed().isEmpty()) return refused(QStringLiteral("Select a Product Group"), ProductCardResult::Group);
    if (manufacturerRequired && in.manufacturer.trimmed().isEmpty())
        return refused(QStringLiteral("Select a Manufacturer"), ProductCardResult::Manufacturer);
    if (in.maxLevel < in.minLevel)
        return refused(QStringLiteral("Minimum Level cannot be greater than Maximum Level"), ProductCardResult::MinLevel);

    return inTransaction(conn, [&]() -> ProductCardResult {
        // A name another product has is refused, new or renamed: the key on
        // the name would refuse it in the server's words. A product gone since
        // it was shown is told so by its update below, whatever its name.
        const bool stands = isNew || exists(conn, QStringLiteral("SELECT 1 FROM product WHERE pCode = ?"), {code});
        if (stands && exists(conn, QStringLiteral("SELECT 1 FROM product WHERE pName = ? AND pCode <> ?"), {name, code}))
            return refused(QStringLiteral("Product Name already exists, Please enter another Name"),
                           ProductCardResult::Name);
        if (isNew) {
            if (exists(conn, QStringLiteral("SELECT 1 FROM product WHERE pCode = ?"), {code}))
                return refused(QStringLiteral("Product Code already exists, Please enter another code"),
                               ProductCardResult::Code);
        }
        const QVariantList values{name,
                                  in.group.trimmed(),
                                  codeOrNull(in.generic),
                                  in.minLevel.toSql(),
                                  in.maxLevel.toSql(),
                                  in.description.trimmed(),
                                  codeOrNull(in.shelf),
                                  codeOrNull(in.manufacturer),
                                  in.usage.trimmed(),
                                  code};
        if (isNew) {
            conn.execute(QStringLiteral("INSERT INTO product (pName, GpCode, genericID, minLmt, maxlmt, pdesc, shelfcode, "
                                        "manfcode, purpose, pCode, stock) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0)"),
                         values);
            conn.execute(QStringLiteral("INSERT INTO productslab (pcode, tax1, tax2, tax3, vat, discount, surcharge, "
                                        "abatment, VatOn, purchase, Cess, CessOn) VALUES "
                                        "(?, -1, -1, -1, -1, -1, -1, -1, -1, 0, -1, -1), "
                                        "(?, -1, -1, -1, -1, -1, -1, -1, -1, 1, -1, -1)"),
                         {code, code});
            sbSavePCode(conn, code);
        } else {
            // Another desk may have deleted the product since it was shown.
            changeRecalled(conn,
                           QStringLiteral("UPDATE product SET pName = ?, GpCode = ?, genericID = ?, minLmt = ?, "
                                          "maxlmt = ?, pdesc = ?, shelfcode = ?, manfcode = ?, purpose = ? "
                                          "WHERE pCode = ?"),
                           values, QStringLiteral("The product %1 is no longer stored; nothing was saved.").arg(code));
            conn.execute(QStringLiteral("DELETE FROM productdistributor WHERE pcode = ?"), {code});
        }
        QStringList rows;
        QVariantList params;
        QStringList taken;
        for (const QString& dist : in.suppliers) {
            if (dist.trimmed().isEmpty() || taken.contains(dist.trimmed())) continue;
            taken << dist.trimmed();
            rows << QStringLiteral("(?, ?)");
            params << code << dist.trimmed();
        }
        if (!rows.isEmpty())
            conn.execute(QStringLiteral("INSERT INTO productdistributor (pcode, distcode) VALUES %1")
                             .arg(rows.join(QStringLiteral(", "))),
                         params);
        return {};
    });
}

bool productReferenced(Connection& conn, const QString& code) {
    return exists(conn, QStringLiteral("SELECT 1 FROM ProductBatch WHERE PCode = ?"), {code}) ||
           !CodeNamers::namedBy(conn, ProductStore::kProductNamers, code).isEmpty();
}

ProductCardResult deleteProduct(Connection& conn, const QString& code) {
    return inTransaction(conn, [&]() -> ProductCardResult {
        if (productReferenced(conn, code))
            return refused(QStringLiteral("This product cannot be deleted; Reference exists...."), ProductCardResult::None);
        conn.execute(QStringLiteral("DELETE FROM productdistributor WHERE pcode = ?"), {code});
        conn.execute(QStringLiteral("DELETE FROM productslab WHERE pcode = ?"), {code});
        changeRecalled(conn, QStringLiteral("DELETE FROM product WHERE pCode = ?"), {code}, recalledGoneDeleteText());
        return {};
    });
}

ProductCardResult saveGroup(Connection& conn, const QString& codeIn, const QString& nameIn, const QString& description,
                            bool isNew) {
    const QString code = codeIn.trimmed();
    const QString name = nameIn.trimmed();
    if (code.isEmpty()) return refused(QStringLiteral("Group code cannot be blank"), ProductCardResult::GroupCode);
    if (name.isEmpty()) return refused(QStringLiteral("Group Name cannot be blank"), ProductCardResult::GroupName);
    return inTransaction(conn, [&]() -> ProductCardResult {
        if (exists(conn, QStringLiteral("SELECT 1 FROM productgroup WHERE UPPER(TRIM(GpName)) = UPPER(?) AND GpCode <> ?"),
                   {name, isNew ? QString() : code}))
            return refused(QStringLiteral("Group Name or Code Already Exists,Please Enter another Name"),
                           ProductCardResult::None);
        if (isNew && exists(conn, QStringLiteral("SELECT 1 FROM productgroup WHERE UPPER(TRIM(GpCode)) = UPPER(?)"),
                            {code}))
            return refused(QStringLiteral("Group Name or Code  Already Exists,Please Enter another Code"),
                           ProductCardResult::None);
        if (isNew) {
            conn.execute(QStringLiteral("INSERT INTO productgroup (GpCode, GpName, GpDesc) VALUES (?, ?, ?)"),
                         {code, name, description.trimmed()});
            sbSetParam(conn, codeIn, QStringLiteral("GPCode"));
        } else {
            changeRecalled(conn, QStringLiteral("UPDATE productgroup SET GpName = ?, GpDesc = ? WHERE GpCode = ?"),
                           {name, description.trimmed(), code},
                           QStringLiteral("The group %1 is no longer stored; nothing was saved.").arg(code));
        }
        return {};
    });
}

QString groupRefusal(Connection& conn, const QString& code) {
    const QStringList names = CodeNamers::namedBy(conn, ProductStore::kProductGroupNamers, code);
    if (names.isEmpty()) return QString();
    if (names.contains(QLatin1String("products")))
        return QStringLiteral("The Group can't be deleted !! \n Products present in this group.");
    return QStringLiteral("The Group can't be deleted: %1 name the group. Nothing was deleted.")
        .arg(CodeNamers::joined(names));
}

ProductCardResult deleteGroup(Connection& conn, const QString& code) {
    return inTransaction(conn, [&]() -> ProductCardResult {
        conn.scalar(QStringLiteral("SELECT GpCode FROM productgroup WHERE GpCode = ? FOR UPDATE"), {code});
        if (const QString why = groupRefusal(conn, code); !why.isEmpty())
            return refused(why, ProductCardResult::None);
        changeRecalled(conn, QStringLiteral("DELETE FROM productgroup WHERE GpCode = ?"), {code}, recalledGoneDeleteText());
        return {};
    });
}

}  // namespace ProductCard

namespace ProductCard {

DataTable list(Connection& conn, int option, const QString& text) {
    const QString groups = QStringLiteral("SELECT GpCode AS `Group Code`, GpName AS `Group Name`, "
                                          "COALESCE(GpDesc, '') AS `Group Description` FROM productgroup");
    // The product list; `afterGroup` adds columns after the group's name.
    const auto productList = [](const char* afterGroup) {
        return QStringLiteral("SELECT p.pCode AS `Product Code`, p.pName AS `Product Name`, g.GpName AS `Group Name`, %1"
                              "p.minLmt AS `Minimum Limit`, p.maxlmt AS `Maximum Limit`, p.pdesc AS `Product Description`, "
                              "p.shelfcode AS ShelfCode, p.manfcode AS ManfCode, p.purpose AS Purpose, p.genericID AS GenericId "
                              "FROM product p JOIN productgroup g ON g.GpCode = p.GpCode")
            .arg(QString::fromLatin1(afterGroup));
    };
    const QString products = productList("");
    switch (option) {
    case GroupCode: return conn.openRecordset(groups + QStringLiteral(" WHERE GpCode LIKE ?"), {text}).detach();
    case GroupName:
        return conn.openRecordset(groups + QStringLiteral(" WHERE GpName LIKE ? ORDER BY GpName"), {QString(text + QLatin1Char('%'))})
            .detach();
    case AllProducts: return conn.openRecordset(products + QStringLiteral(" ORDER BY p.pName")).detach();
    case ProductCode:
        return conn.openRecordset(products + QStringLiteral(" WHERE p.pCode LIKE ? ORDER BY p.pName"), {text.trimmed()}).detach();
    case ProductName:
        return conn.openRecordset(products + QStringLiteral(" WHERE p.pName LIKE ? ORDER BY p.pName"),
                                  {QString(text.trimmed() + QLatin1Char('%'))})
            .detach();
    case UnderGroup:
        return conn.openRecordset(products + QStringLiteral(" WHERE g.GpName LIKE ? ORDER BY g.GpName, p.pName"),
                                  {QString(QLatin1Char('%') + text + QLatin1Char('%'))})
            .detach();
    case ByGeneric:
        return conn.openRecordset(productList("n.GenericName AS GenericName, ") +
                                      QStringLiteral(" JOIN GenericNames n ON n.GenericID = p.genericID "
                                                     "WHERE p.genericID LIKE ? ORDER BY p.pName"),
                                  {QString(QLatin1Char('%') + text + QLatin1Char('%'))})
            .detach();
    default: return conn.openRecordset(groups + QStringLiteral(" ORDER BY GpName")).detach();
    }
}

DataTable suppliersOf(Connection& conn, const QString& manufacturer, bool byName) {
    QString sql = QStringLiteral("SELECT d.DistCode, CASE WHEN d.Address IS NULL THEN d.DistName ELSE "
                                 "CONCAT(d.DistName, ' , ', REPLACE(d.Address, '\\r\\n', ' ')) END AS Shown "
                                 "FROM ManuDist l JOIN Distributor d ON d.DistCode = l.DistCode WHERE l.ManfCode = ?");
    if (byName) sql += QStringLiteral(" ORDER BY d.DistName");
    return conn.openRecordset(sql, {manufacturer}).detach();
}

QStringList productSuppliers(Connection& conn, const QString& code) {
    QStringList out;
    for (Recordset r = conn.openRecordset(QStringLiteral("SELECT distcode FROM productdistributor WHERE pcode = ?"), {code});
         !r.eof(); r.moveNext())
        out << r.value(0).toString();
    return out;
}

}  // namespace ProductCard
