#include "core/hooks/LookupList.h"

#include "core/db/Connection.h"
#include "core/db/Recordset.h"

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
