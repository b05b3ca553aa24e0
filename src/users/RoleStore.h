#pragma once

#include "core/db/Outcome.h"
#include "users/MenuCatalogue.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <optional>

class Connection;

// Roles: RoleMain (name), RoleUsers (members), RolePrivileage (menu rights and
// button letters), and the role counter. Queries throw DbException unless said.
namespace RoleStore {

// The next role number (counter 'Roleid' + 1) as text; empty when the counter
// row is missing. The counter is not changed.
QString GiveNextRoleNo(Connection& conn);

// Every role: (role id, name), in table order.
QList<QPair<QString, QString>> roles(Connection& conn);
// The roles the search lists: every role but the built-in "R1".
QList<QPair<QString, QString>> searchRoles(Connection& conn);
// The employees a role may have as members: kind "M", not "E0". (Empid, EmpName).
QList<QPair<QString, QString>> memberCandidates(Connection& conn);

std::optional<QString> roleName(Connection& conn, const QString& roleId);
QStringList members(Connection& conn, const QString& roleId);
QList<MenuRight> rights(Connection& conn, const QString& roleId);

// Has the employee a login user? A failing query counts as yes.
bool HasUserAccount(Connection& conn, const QString& empId);
// Is the employee a member of a role other than `roleId`? A failing query counts as yes.
bool IsInOtherRole(Connection& conn, const QString& roleId, const QString& empId);

// Saves a role in one transaction: its members (the rows of "E0" are kept) and
// its rights are replaced, its name stored. A new role takes its id from the
// role counter inside the transaction (the counter row locked and set to the
// number used, skipping ids already taken); `roleId` is then only what the
// window showed. An edit of a role no longer stored (deleted since it was
// shown) is refused, and so is a member deleted at another desk since the
// window listed it (EmployeeStore::lockShownEmployee). A failure rolls back and
// is reported. When saved, `savedId`
// (if given) receives the id the role was saved under.
Outcome save(Connection& conn, const QString& roleId, bool isNew, const QString& name, const QStringList& memberIds,
             const QList<MenuRight>& rights, QString* savedId = nullptr);

}  // namespace RoleStore
