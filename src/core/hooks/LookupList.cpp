#include "core/hooks/LookupList.h"

#include "core/db/Connection.h"
#include "core/db/Recordset.h"
#include "core/hooks/OwedListRows.h"

#include <memory>

namespace {
struct Lists {
    std::function<ProductLookup*()> makeProduct;
    std::function<AccountLookup*()> makeAccount;
    std::unique_ptr<ProductLookup> product;
    std::unique_ptr<AccountLookup> account;
};
Lists& lists() {
    static Lists l;
    return l;
}
}  // namespace

void registerLookupLists(std::function<ProductLookup*()> makeProduct, std::function<AccountLookup*()> makeAccount) {
    Lists& l = lists();
    l.makeProduct = std::move(makeProduct);
    l.makeAccount = std::move(makeAccount);
    l.product.reset();
    l.account.reset();
    // New lists are loaded whole before they are used.
    OwedListRows::forgetProducts();
    OwedListRows::forgetLedgers();
}

ProductLookup* gProductCache() {
    Lists& l = lists();
    if (!l.product && l.makeProduct) l.product.reset(l.makeProduct());
    return l.product.get();
}

AccountLookup* gLedgerCache() {
    Lists& l = lists();
    if (!l.account && l.makeAccount) l.account.reset(l.makeAccount());
    return l.account.get();
}

void sbRefreshLedgerList(Connection& conn, const QString& codes, bool addItems) {
    AccountLookup* list = gLedgerCache();
    if (!list) return;
    QVariantList bound;
    for (const QString& code : codes.split(QStringLiteral("','")))
        if (!code.isEmpty()) bound << code;
    if (bound.isEmpty()) return;
    QString marks;
    for (qsizetype i = 0; i < bound.size(); ++i) marks += i ? QStringLiteral(",?") : QStringLiteral("?");
    Recordset rs = conn.openRecordset(
        QStringLiteral("SELECT LedCode, LedName FROM AccountLedger WHERE LedCode IN (") + marks +
            QStringLiteral(") ORDER BY LedCode"),
        bound);
    for (; !rs.eof(); rs.moveNext()) {
        const QString code = rs.text(QStringLiteral("LedCode"));
        const QString name = rs.text(QStringLiteral("LedName"));
        if (addItems) list->AddItem(code, name);
        else list->UpdateItem(code, name);
    }
}

void sbRefreshProductList(Connection& conn, const QStringList& codes, bool isNew) {
    ProductLookup* list = gProductCache();
    if (!list || codes.isEmpty()) return;
    QStringList marks;
    QVariantList params;
    for (const QString& c : codes) {
        marks << QStringLiteral("?");
        params << c;
    }
    const Recordset rs = conn.openRecordset(
        QStringLiteral("SELECT p.pCode, p.pName, COALESCE(s.ShelfDesc, '') AS ShelfDesc, "
                       "COALESCE(g.GenericName, '') AS GenericName, p.stock FROM product p "
                       "LEFT JOIN ShelfDetails s ON s.ShelfCode = p.shelfcode "
                       "LEFT JOIN GenericNames g ON g.GenericID = p.genericID WHERE p.pCode IN (%1) ORDER BY p.pCode DESC")
            .arg(marks.join(QStringLiteral(", "))),
        params);
    for (Recordset r = rs; !r.eof(); r.moveNext()) {
        const QString code = r.text(QStringLiteral("pCode"));
        const QString name = r.text(QStringLiteral("pName"));
        const QString shelf = r.text(QStringLiteral("ShelfDesc"));
        const QString generic = r.text(QStringLiteral("GenericName"));
        const Quantity stock = r.quantity(QStringLiteral("stock"));
        if (isNew)
            list->AddItem(code, name, shelf, generic, stock);
        else
            list->UpdateItem(code, name, shelf, generic, stock);
    }
}
