#pragma once

#include "core/db/Outcome.h"
#include "core/db/CodeNamers.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>

class Connection;

// The account groups (AccountHead) of the chart of accounts: reading, saving,
// deleting and moving groups, the rule of where new groups and ledgers may go,
// the rows the account tree is built from, and the built-in chart itself.
// Everything takes the connection and plain values; the window frmAccounts
// shows what comes back.
namespace AccountChart {

// The caption the chart's messages are titled with.
inline const QString kTitle = QStringLiteral("Account Head and Ledgers");

// One account group as stored.
struct Group {
    qint16 code = 0;
    QString name;
    qint16 under = 0;
    bool builtIn = false;
};

// The heads nothing may be created (or moved) directly under: the two roots,
// "Income" and "Expenses". Groups and ledgers go one level lower, so that the
// final accounts see every account.
bool isClosedHead(qint32 headCode);

// The group with that code; none when no row has it.
std::optional<Group> readGroup(Connection& conn, qint16 code);

// The code of the group and of every group below it, the group first, depth
// first (sub-groups in code order). One query.
QList<qint16> branch(Connection& conn, qint16 code);

// Saves the group page: a new group under `under` (its code the largest plus 1,
// read under a lock so two desks never take the same code), or the edit of
// group `code` (`keepParent`: a protected group, only its name changes). The
// name is refused when another group has it in any letter case; the parent is
// refused when it is a closed head, a missing group, or (edit) the group itself
// or a group below it. `savedCode` gets the group's code once stored.
Outcome saveGroup(Connection& conn, bool isEdit, qint16 code, const QString& name, qint16 under, bool keepParent,
                  qint16* savedCode = nullptr);

// Every column that can name an account group by its code: the groups and
// ledgers filed under it, the insurance company whose account it is, and the
// budgets' lines. A group's code never changes (an edit renames or moves it),
// so the delete reads this list, and the insurance company's delete the same
// list for its account head.
extern const CodeNamer kGroupNamers[4];

// Why the group cannot be deleted ("Group with reference cannot be deleted":
// anything of kGroupNamers names it), or an empty text when it can.
QString deleteRefusal(Connection& conn, qint16 code);
// Deletes the group when nothing refers to it (checked again under the same
// transaction); "deletion  cancelled..." when no row went.
Outcome deleteGroup(Connection& conn, qint16 code);

// The rows of the account tree: every group, ordered by name, and every
// ledger, ordered by group and name, each ledger handed over as it is read
// (the ledgers are never held together). Two queries.
struct TreeGroup {
    qint16 code;
    QString name;
    qint16 under;
};
struct TreeLedger {
    QString code;
    QString name;
    qint16 head;
};
QList<TreeGroup> treeGroups(Connection& conn);
void eachTreeLedger(Connection& conn, const std::function<void(const TreeLedger&)>& onLedger);

// Moves a cut group (kind 1) or ledger (kind 2) under the group `newParent`.
// Refused with "Account group can't be moved into itself." when the new parent
// is the group or lies below it, and with the creation rule's text when the new
// parent is a closed head; refused when the item or the parent no longer exists.
// One transaction.
Outcome moveItem(Connection& conn, int kind, const QString& code, qint16 newParent);

// The 55 heads every company starts with, in code order.
const QList<Group>& builtInChart();
// Writes the built-in heads again. The groups of the user's own go, except
// the fixed-code groups the masters file under (58, 59, 61, 62), every group
// that anything of kGroupNamers names (a ledger, an insurance company's head,
// a budget line) and the groups these are filed under; so nothing is left
// naming a group that is gone. One transaction.
Outcome sbCreateBuiltInAc(Connection& conn);

}  // namespace AccountChart
