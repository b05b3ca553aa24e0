#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

class Connection;

// A ledger as the account windows' pick lists take it: its code and name as stored.
struct LedgerChoice {
    QString code;
    QString name;
};

// The ledgers filed under the heads' trees (each head and every group below
// it, clsAccount::GiveAccounts), in the server's order; none when the trees
// hold no group. The head codes are bound. Errors reach the caller.
QList<LedgerChoice> treeLedgers(Connection& conn, const QList<qint16>& roots);
