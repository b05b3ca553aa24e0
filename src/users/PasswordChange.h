#pragma once

#include "core/db/Outcome.h"

#include <QString>

class Connection;

// The password change of the logged-in user, without the window.
namespace PasswordChange {

// The checks of a change, in the order they are made.
enum class Check {
    Ok,
    InvalidUser,    // the name is not the logged-in user's login
    EmptyPassword,  // the old or the new password is empty (blanks count as empty)
    WrongPassword,  // the old password does not match the stored record
    Mismatch,       // the confirmation differs from the new password
};
// The message of a refused check ("" for Ok).
QString checkMessage(Check check);

// The message the window shows once the password is changed.
QString changedMessage();

// Changes the password of the logged-in user (gUserId, gEmpId): `userName` must
// name that login; the old password is checked against the stored record; the
// new password (blanks around it do not count) must not be empty and must equal
// the confirmation (both without surrounding blanks). The row is updated in a
// transaction of its own; an update that changes no row is a failure ("Data
// saving failed", with the reason on a second line when there is one).
// `refused` (if given) receives the check that refused the change, Ok when all
// passed; `newHash` (if given) the new record once changed.
Outcome change(Connection& conn, const QString& userName, const QString& oldPassword, const QString& newPassword,
               const QString& confirmation, Check* refused = nullptr, QString* newHash = nullptr);

}  // namespace PasswordChange
