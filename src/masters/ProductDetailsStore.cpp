#include "masters/ProductDetailsStore.h"

#include "core/books/CodeCounters.h"
#include "core/db/Connection.h"
#include "core/db/RecalledRecord.h"
#include "core/db/Recordset.h"
#include "core/db/SaveTransaction.h"
#include "masters/SaveRefusal.h"
#include "platform/MsgBox.h"

namespace {

ProductDetailsResult refused(const QString& text, const QString& title, ProductDetailsResult::Field focus) {
    return refusedResult<ProductDetailsResult>(text, title, focus);
}

QVariant codeOrNull(const QString& code) { return code.isEmpty() ? QVariant() : QVariant(code); }

}  // namespace

namespace ProductDetails {

std::optional<StoredProductDetails> find(Connection& conn, const QString& code) {
    Recordset rs = conn.openRecordset(
        QStringLiteral("SELECT p.pName, p.GpCode, p.manfcode, COALESCE(s.ShelfDesc, '') AS ShelfDesc, "
                       "COALESCE(g.GenericName, '') AS GenericName FROM product p "
                       "LEFT JOIN ShelfDetails s ON s.ShelfCode = p.shelfcode "
                       "LEFT JOIN GenericNames g ON g.GenericID = p.genericID WHERE p.pCode = ? LIMIT 1"),
        {code});
    if (rs.eof()) return std::nullopt;
    StoredProductDetails d;
    d.name = rs.text(QStringLiteral("pName"));
    d.group = rs.text(QStringLiteral("GpCode"));
    d.manufacturer = rs.text(QStringLiteral("manfcode"));
    d.shelf = rs.text(QStringLiteral("ShelfDesc"));
    d.generic = rs.text(QStringLiteral("GenericName"));
    return d;
}

ProductDetailsResult save(Connection& conn, const ProductDetailsEntry& in, bool edit, bool manufacturers,
                          bool autoCode) {
    const QString code = in.code.trimmed();
    const QString name = in.name.trimmed();
    const QString nameTitle = QStringLiteral("Product Name");
    if (code.isEmpty()) return refused(QStringLiteral("Please enter a  Product Code"), nameTitle, ProductDetailsResult::Code);
    if (name.isEmpty()) return refused(QStringLiteral("Please enter a  Product Name"), nameTitle, ProductDetailsResult::Name);
    if (in.group.isEmpty())
        return refused(QStringLiteral("Please select a Product group"), QStringLiteral("Product Group"),
                       ProductDetailsResult::Group);
    if (manufacturers && in.manufacturer.isEmpty())
        return refused(QStringLiteral("Please select a Manufacturer"), QStringLiteral("Manufacturer"),
                       ProductDetailsResult::Manufacturer);
    const QString manf = manufacturers ? in.manufacturer : QString();

    bool nameTaken = false;
    QString saved;
    const Outcome out = saveInTransaction(conn, [&] {
        nameTaken = false;
        saved = code;
        if (edit) {
            // Without manufacturers the window shows none: the stored one stays.
            const QString gone = QStringLiteral("The product %1 is no longer stored; nothing was saved.").arg(code);
            if (manufacturers)
                changeRecalled(conn, QStringLiteral("UPDATE product SET pName = ?, GpCode = ?, manfcode = ? WHERE pCode = ?"),
                               {name, in.group, codeOrNull(manf), code}, gone);
            else
                changeRecalled(conn, QStringLiteral("UPDATE product SET pName = ?, GpCode = ? WHERE pCode = ?"),
                               {name, in.group, code}, gone);
            return true;
        }
        // Names compare without regard to case (the column's collation), on their unique key.
        if (!conn.scalar(QStringLiteral("SELECT 1 FROM product WHERE pName = ? LIMIT 1"), {name})
                 .isNull()) {
            nameTaken = true;
            return false;
        }
        std::optional<QString> next;
        if (autoCode) next = TakeNextFreeCode(conn, QStringLiteral("PCode"), QStringLiteral("product"), QStringLiteral("pCode"));
        if (next) {
            saved = *next;
        } else {
            sbSavePCode(conn, code);
        }
        conn.execute(QStringLiteral("INSERT INTO product (pCode, pName, GpCode, manfcode) VALUES (?, ?, ?, ?)"),
                     {saved, name, in.group, codeOrNull(manf)});
        return true;
    });
    if (nameTaken)
        return refused(QStringLiteral("Product Name already exists"), kCaption, ProductDetailsResult::Name);
    ProductDetailsResult r;
    if (!out.ok()) {
        r.outcome = Outcome::failure(out.message(), QStringLiteral("Save Failed"), MsgBox::Critical);
        return r;
    }
    r.savedCode = saved;
    return r;
}

}  // namespace ProductDetails
