#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

class Connection;

// A ledger as the account windows' pick lists take it: its code and name as stored.
//
// The account windows' and stores' ledger lists under heads' trees (the receiving cash or bank accounts, a
// note's parties, the cheque windows' pickers) are one read, `treeLedgers` (`accounts/TreeLedgers.h`).
struct LedgerChoice {
    QString code;
    QString name;
};

// The ledgers filed under the heads' trees (each head and every group below
// it, clsAccount::GiveAccounts), in the server's order; none when the trees
// hold no group. The head codes are bound. Errors reach the caller.
QList<LedgerChoice> treeLedgers(Connection& conn, const QList<qint16>& roots);
