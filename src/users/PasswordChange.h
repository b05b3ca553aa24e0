#pragma once

#include <QString>

class Connection;

// The password change of the logged-in user, without the window.
struct PasswordChangeResult {
    enum Outcome {
        Changed,
        InvalidUser,      // the name is not the logged-in user's login
        EmptyPassword,    // the old or the new password is empty (blanks count as empty)
        WrongPassword,    // the old password does not match the stored record
        Mismatch,         // the confirmation differs from the new password
        NotSaved,         // nothing was updated, or the update failed
    };
    Outcome outcome = NotSaved;
    QString newHash;     // the new record, when changed
    QString errorText;   // why the update failed, when known

    bool ok() const { return outcome == Changed; }
    QString message() const;
};

namespace PasswordChange {

// Changes the password of the logged-in user (gUserId, gEmpId): `userName` must
// name that login; the old password is checked against the stored record; the
// new password (blanks around it do not count) must not be empty and must equal
// the confirmation (both without surrounding blanks). The row is updated in a
// transaction of its own; an update that changes no row is a failure.
PasswordChangeResult change(Connection& conn, const QString& userName, const QString& oldPassword,
                            const QString& newPassword, const QString& confirmation);

}  // namespace PasswordChange
