#pragma once

#include <QList>
#include <QString>
#include <QVariantList>

class Connection;

// What the party masters (suppliers, depots, insurance and working companies)
// share about the ledgers and heads they own.
//
// A save that writes ledgers (the party masters: suppliers, depots, working companies,
// `masters/PartyAccounts`) tells the ledger list only after its transaction committed, so the list never
// names a ledger that was rolled back.
namespace PartyAccounts {

// Whether anything but the supplier's own row names the ledger
// (LedgerStore::namedAnywhere: ledger lines, an opening balance included,
// documents, cheques, budgets...). Server failures are thrown: a failed check
// never passes for "not in use".
bool ledgerInUse(Connection& conn, const QString& ledCode);

// The ledger look-up list (gLedgerCache) kept in step with a committed save;
// nothing happens while the program has no list.
void cacheAdd(const QString& code, const QString& name);
void cacheUpdate(const QString& code, const QString& name);
void cacheDelete(const QString& code);
// The name the list holds for the code; empty when none or no list.
QString cacheName(const QString& code);

}  // namespace PartyAccounts
