#include "masters/PartyAccounts.h"

#include "core/db/Connection.h"
#include "core/hooks/LookupList.h"
#include "masters/LedgerStore.h"

namespace PartyAccounts {

bool ledgerInUse(Connection& conn, const QString& ledCode) {
    return LedgerStore::namedAnywhere(conn, ledCode, "distributor");
}

void cacheAdd(const QString& code, const QString& name) {
    if (AccountLookup* list = gLedgerCache()) list->AddItem(code, name);
}

void cacheUpdate(const QString& code, const QString& name) {
    if (AccountLookup* list = gLedgerCache()) list->UpdateItem(code, name);
}

void cacheDelete(const QString& code) {
    if (AccountLookup* list = gLedgerCache()) list->DeleteItem(code);
}

QString cacheName(const QString& code) {
    AccountLookup* list = gLedgerCache();
    return list ? list->GetName(code).toString() : QString();
}

}  // namespace PartyAccounts
