#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class Connection;

// The rows of the two account list reports, read from the chart of accounts
// (AccountHead, AccountLedger) on the connection given. Each row is the text of
// one report line, its cells joined by "|". Group lists are read with one query
// of the chart; a head's tree is handed to the server as bound values.
namespace AccountLists {

// The group tree walk: the start group (when its name is not empty) at depth
// 0, then depth first each group before its children, brothers by name. A row
// is "serial|" + depth x indent spaces + the name. With builtInOnly the walk
// follows built-in groups only below the start group. `serial` ends as the
// walk's serial number: 1 + the groups visited (the start group included).
// A walk whose groups cannot be read keeps the rows built so far (the start
// group's) and names the failure ("number-description").
struct Walk {
    QStringList rows;
    int serial = 0;
    QString failure;
};
Walk walkGroups(Connection& conn, int startCode, const QString& startName, bool builtInOnly, int indent);

// The user-created groups of the start group's tree (the start code 0: every
// group), by name: "serial|" + name + 25 spaces + "|" + the parent's name
// (empty when no group has the parent's code).
QStringList userGroups(Connection& conn, int startCode);

// The ledgers of the head's tree, by name: code, name, address, pin code,
// phone, mobile, city, contact person, e-mail and fax. The tree comes from
// clsAccount::GiveAccountsCodes: a walk that fails is shown there and the
// head's own ledgers are listed.
QStringList ledgersUnder(Connection& conn, int headCode);

// Every ledger filed under an existing group, by group name then ledger name:
// before each group's first ledger an empty row and a bold heading row
// "Group Name|" + the group's name + "|||||||"; the ledger rows carry code,
// name, group name, address, pin code, phone, mobile, city, contact person,
// e-mail and fax.
struct Line {
    QString text;
    bool bold = false;
};
QList<Line> allLedgers(Connection& conn);

} // namespace AccountLists
