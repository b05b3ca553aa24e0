#pragma once

#include "core/db/CodeNamers.h"
#include "core/db/Outcome.h"

#include <QString>

#include <optional>

class Connection;

// The login user of an employee (one row of User_Details per employee).
namespace UserAccounts {

// The user id of the employee's login, or no value when it has none. Throws
// DbException when the query fails.
std::optional<QString> userOfEmployee(Connection& conn, const QString& empId);

// Does another employee's login carry this user id (compared as the server
// compares names: without regard to letter case)? A user id belongs to one
// employee only. Throws DbException when the query fails.
bool userIdTaken(Connection& conn, const QString& userId, const QString& empId);

// Every column that names a login by its user id: the documents saved under
// it (the user-wise registers list them by it). A login's user id does not
// change while anything of this list names it.
extern const CodeNamer kLoginNamers[1];

// A changed user id of a login that something names, `%1` what names it.
inline const QString kRenameRefusedText =
    QStringLiteral("The login name can't be changed: %1 name it. Nothing was saved.");

// Replaces the employee's login in one transaction: deletes its rows, inserts
// the user id (trimmed), the time and date of the save and the hash record of
// the password. A user id of another employee, an empty user id or an empty
// password (blanks count as empty) is refused; so is a new user id for a login
// that documents name (kRenameRefusedText; a change of letter case only is no
// new id), and an employee deleted at another desk since it was shown
// (EmployeeStore::lockShownEmployee). A failure rolls back, so the employee
// keeps the login it had. When saved, `passHash` (if given) receives the new
// hash record.
Outcome save(Connection& conn, const QString& empId, const QString& userId, const QString& password,
             QString* passHash = nullptr);

}  // namespace UserAccounts
