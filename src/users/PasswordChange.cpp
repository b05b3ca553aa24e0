#include "users/PasswordChange.h"

#include "core/db/Connection.h"
#include "core/state/ProgramState.h"
#include "core/db/SaveTransaction.h"
#include "users/PasswordHash.h"

namespace {

// The checks in order; the stored record of the logged-in user is read on the way.
PasswordChange::Check checked(Connection& conn, const QString& userName, const QString& oldPassword,
                              const QString& newPassword, const QString& confirmation) {
    using Check = PasswordChange::Check;
    const QString name = userName.trimmed();
    if (name.isEmpty() || gUserId.isEmpty() || name.compare(gUserId, Qt::CaseInsensitive) != 0) return Check::InvalidUser;
    QString stored;
    try {
        Recordset rs = conn.openRecordset(
            QStringLiteral("SELECT Userpassword FROM User_Details WHERE userid = ? AND Empid = ?"), {gUserId, gEmpId});
        if (rs.eof()) return Check::InvalidUser;
        stored = rs.text(QStringLiteral("Userpassword"));
    } catch (const DbException&) {
        return Check::InvalidUser;
    }
    // Empty as typed: a password of blanks is not empty here, but no old password
    // matches it, and no trimmed confirmation matches it as a new one.
    if (oldPassword.isEmpty() || newPassword.isEmpty()) return Check::EmptyPassword;
    if (!fnCheckPassword(oldPassword, stored) && !matchesClearPassword(oldPassword, stored)) return Check::WrongPassword;
    // The confirmation without its surrounding blanks, the new password as typed.
    if (confirmation.trimmed() != newPassword) return Check::Mismatch;
    return Check::Ok;
}

}  // namespace

QString PasswordChange::checkMessage(Check check) {
    switch (check) {
    case Check::Ok: return QString();
    case Check::InvalidUser: return QStringLiteral("Please supply a valid userName");
    case Check::EmptyPassword: return QStringLiteral("The Password fields cannot be left empty..Please Try Again");
    case Check::WrongPassword: return QStringLiteral("The Password is not valid..Please Try Again");
    case Check::Mismatch: return QStringLiteral("The Passwords You Typed Do not Match.Please try again..");
    }
    return QString();
}

QString PasswordChange::changedMessage() { return QStringLiteral("Your Password Has Been Changed"); }

Outcome PasswordChange::change(Connection& conn, const QString& userName, const QString& oldPassword,
                               const QString& newPassword, const QString& confirmation, Check* refused,
                               QString* newHash) {
    const Check check = checked(conn, userName, oldPassword, newPassword, confirmation);
    if (refused) *refused = check;
    if (check != Check::Ok) return Outcome::failure(checkMessage(check));

    QString hash;
    const Outcome out = saveInTransaction(conn, [&] {
        hash = fnHashPassword(newPassword);
        return conn.execute(QStringLiteral("UPDATE User_Details SET Userpassword = ? WHERE userid = ? AND Empid = ?"),
                            {hash, gUserId, gEmpId}) == 1;
    });
    if (!out) {
        // The plain failure needs no second line under "Data saving failed".
        if (out.message() == saveFailedText()) return out;
        return Outcome::failure(saveFailedText() + QLatin1Char('\n') + out.message());
    }
    if (newHash) *newHash = hash;
    return out;
}
