#include "core/hooks/LookupList.h"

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
