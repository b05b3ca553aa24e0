#pragma once

#include "core/numbers/Money.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <optional>

class Connection;

// The two in-memory look-up lists the program keeps for the open company: every
// product's code and name, and every ledger's code, name and balance. The core
// library holds one of each (gProductCache, gLedgerCache); the look-up library
// provides the classes (ClsProduct, ClsAccount) and registers how to make them.
// A null QVariant from GetSelectedCode/GetSelectedName means the user left with Esc.
//
// `LookupList`: the product and ledger look-up lists (`gProductCache()`, `gLedgerCache()`), made by the
// look-up library once it is registered. The two refreshes after a commit live beside the lists:
// `sbRefreshLedgerList` and `sbRefreshProductList` (`core/hooks/LookupList.h`; each code bound, one
// query); a save that reads its next document anyway owes its rows instead, read with that read
// (`core/hooks/OwedListRows.h`).
class ProductLookup {
public:
    virtual ~ProductLookup() = default;
    // The connection Loaditems reads through (the lists never hold a password).
    virtual void setConnection(Connection* conn) = 0;
    virtual void Loaditems(const QString& master, const QString& code, const QString& name) = 0;
    virtual void Show() = 0;
    // Shows the list holding only the products whose code or name contains
    // `text` (letter case ignored), the first of them highlighted; false, with
    // nothing shown, when no product does. GetSelectedCode/Name then tell the
    // pick as after Show. (A list without filtering shows every product.)
    virtual bool ShowMatching(const QString& text) {
        (void)text;
        Show();
        return true;
    }
    virtual void Hide() = 0;
    virtual void AddItem(const QString& strCode, const QString& strName, const QString& strShelf,
                         const QString& strGeneric, Quantity dblStock) = 0;
    virtual void DeleteItem(const QString& strCode) = 0;
    virtual void UpdateItem(const QString& strCode, const QString& strName, const QString& strShelf,
                            const QString& strGeneric, Quantity dblStock) = 0;
    virtual QVariant GetSelectedCode() = 0;
    virtual QVariant GetSelectedName() = 0;
    virtual QVariant GetCode(const QString& name) = 0;
    virtual QVariant GetName(const QString& code) = 0;
    // Left, top and width of the edited cell, in twips.
    virtual void MoveMe(int l, int t, int w) = 0;
};

class AccountLookup {
public:
    virtual ~AccountLookup() = default;
    virtual void setConnection(Connection* conn) = 0;
    virtual void Loaditems(const QString& master, const QString& code, const QString& name) = 0;
    virtual void Show() = 0;
    virtual void showBalance() = 0;
    virtual void Hide() = 0;
    virtual void AddItem(const QString& code, const QString& name) = 0;
    virtual void DeleteItem(const QString& code) = 0;
    virtual void UpdateItem(const QString& code, const QString& name) = 0;
    // As UpdateItem, with the ledger's stored balance the caller read already
    // (none: no ledger has that name), so the list reads nothing of its own.
    virtual void UpdateItemWithBalance(const QString& code, const QString& name, const std::optional<Money>& balance) {
        (void)balance;
        UpdateItem(code, name);
    }
    virtual QVariant GetSelectedCode() = 0;
    virtual QVariant GetSelectedName() = 0;
    virtual QVariant GetCode(const QString& name) = 0;
    virtual QVariant GetName(const QString& code) = 0;
    virtual void MoveMe(int l, int t, int w) = 0;
    virtual QString AccBalance(const QString& name) = 0;
};

// The program's two lists, created on first use through the registered makers.
// Until the look-up library registers its makers, both are null.
ProductLookup* gProductCache();
AccountLookup* gLedgerCache();

// Called once by the look-up library's owner (the program, or a test).
void registerLookupLists(std::function<ProductLookup*()> makeProduct, std::function<AccountLookup*()> makeAccount);

class Connection;

// Refreshes the ledger pick list (gLedgerCache) for the ledgers of a code text:
// one code, or several separated by "','". The codes are bound one by one; the
// ledgers found are read in one query, ordered by code, and each is updated in
// the list (or added, with addItems). Codes of no ledger are skipped; without a
// pick list nothing happens. Errors reach the caller.
void sbRefreshLedgerList(Connection& conn, const QString& codes, bool addItems = false);

// Brings the product look-up list (gProductCache) up to date for the products
// of the codes, once the save that changed them has committed: added when new,
// else updated with their name, shelf, generic name and stock. One query, each
// code bound; codes of no product are skipped; without a list nothing happens.
void sbRefreshProductList(Connection& conn, const QStringList& codes, bool isNew);
