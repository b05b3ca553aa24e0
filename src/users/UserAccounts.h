#pragma once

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

// Replaces the employee's login in one transaction: deletes its rows, inserts
// the user id (trimmed), the time and date of the save and the hash record of
// the password. A user id of another employee, an empty user id or an empty
// password (blanks count as empty) is refused. A failure rolls back, so the
// employee keeps the login it had. When saved, `passHash` (if given) receives
// the new hash record.
Outcome save(Connection& conn, const QString& empId, const QString& userId, const QString& password,
             QString* passHash = nullptr);

}  // namespace UserAccounts
