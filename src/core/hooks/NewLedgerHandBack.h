#pragma once

#include "core/hooks/WindowRegistry.h"

#include <QMetaObject>
#include <QString>
#include <QWidget>

// The hand-back of a new party ledger. A document window that lets the user add
// a party (the sales window's new-party command, the purchase window's
// new-supplier command) implements this interface and opens the chart of
// accounts through NewLedgerHandBack::open. The chart of accounts ("frmAccounts")
// shows its ledger page with "Sundry Debtors" (a customer) or "Sundry
// Creditors" (a supplier) as the group. Once a ledger is stored there (its
// transaction committed), the window calls newLedgerStored with the ledger's
// code and name (the caller adds it to its party pick list and selects it),
// closes itself and then calls afterNewLedger (the caller moves its focus on).
// Nothing is handed back when no ledger is stored; closing the chart of
// accounts without a save forgets the caller.
//
// `NewLedgerHandBack`: a document window that lets the user add a party (the sales window's new-party
// command, the purchase window's new-supplier command) implements it and opens the chart of accounts
// (`masters/frmAccounts`) through `NewLedgerHandBack::open`; the chart hands the new ledger back once its
// save has committed, closes, and lets the caller move its focus on.
class NewLedgerHandBack {
public:
    virtual ~NewLedgerHandBack() = default;
    virtual void newLedgerStored(const QString& code, const QString& name) = 0;
    virtual void afterNewLedger() = 0;

    // Opens the chart of accounts for a new customer (supplier false) or a new
    // supplier for `caller`, a window implementing this interface, acting under
    // the caller's menu id. Null when the chart of accounts is not registered.
    static QWidget* open(QWidget* caller, bool supplier) {
        QWidget* accounts = WindowRegistry::window(QStringLiteral("frmAccounts"));
        if (!accounts) return nullptr;
        QMetaObject::invokeMethod(accounts, "startNewParty", Qt::DirectConnection, Q_ARG(QWidget*, caller),
                                  Q_ARG(bool, supplier));
        return accounts;
    }
};
