#pragma once

#include "core/numbers/Money.h"

#include <QList>
#include <QString>

// The add/less rows of a trading document (the Adjustments page of the sales
// and purchase windows): which of them the save posts, and what they add to
// the bill. One rule for every window that keeps such rows: a row counts in
// the Adjustments box and the grand total exactly when the save posts it,
// so a row the save leaves out (no amount, no account, a kind that is neither
// "Add" nor "Less", or the party's own ledger) counts nowhere and the
// document's figures stay those of what is stored and posted.
struct AddLessRow {
    QString addLess;  // "Add" or "Less"
    QString account;  // the ledger's name as the grid shows it
    Money amount;
};

namespace AddLessRows {

// True when the save posts the row: an amount other than 0, an account (blanks
// around left out) other than the party's own ledger (`partyName`, compared
// exactly, blanks around left out; empty compares with nothing), and a kind of "Add" or "Less".
bool posts(const AddLessRow& row, const QString& partyName);

// The rows the save posts, added up: "Add" rows add their amount, "Less" rows
// take it off; every other row counts nothing.
Money postedTotal(const QList<AddLessRow>& rows, const QString& partyName);

}  // namespace AddLessRows
