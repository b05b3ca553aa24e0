#include "users/PasswordChange.h"

#include "core/db/Connection.h"
#include "core/state/ProgramState.h"
#include "core/db/SaveTransaction.h"
#include "users/PasswordHash.h"

QString PasswordChangeResult::message() const {
    switch (outcome) {
    case Changed: return QStringLiteral("Your Password Has Been Changed");
    case InvalidUser: return QStringLiteral("Please supply a valid userName");
    case EmptyPassword: return QStringLiteral("The Password fields cannot be left empty..Please Try Again");
    case WrongPassword: return QStringLiteral("The Password is not valid..Please Try Again");
    case Mismatch: return QStringLiteral("The Passwords You Typed Do not Match.Please try again..");
    case NotSaved:
        return errorText.isEmpty() ? saveFailedText() : saveFailedText() + QLatin1Char('\n') + errorText;
    }
    return QString();
}

PasswordChangeResult PasswordChange::change(Connection& conn, const QString& userName, const QString& oldPassword,
                                            const QString& newPassword, const QString& confirmation) {
    PasswordChangeResult r;
    const QString name = userName.trimmed();
    if (name.isEmpty() || gUserId.isEmpty() || name.compare(gUserId, Qt::CaseInsensitive) != 0) {
        r.outcome = PasswordChangeResult::InvalidUser;
        return r;
    }
    QString stored;
    try {
        Recordset rs = conn.openRecordset(
            QStringLiteral("SELECT Userpassword FROM User_Details WHERE userid = ? AND Empid = ?"), {gUserId, gEmpId});
        if (rs.eof()) {
            r.outcome = PasswordChangeResult::InvalidUser;
            return r;
        }
        stored = rs.text(QStringLiteral("Userpassword"));
    } catch (const DbException&) {
        r.outcome = PasswordChangeResult::InvalidUser;
        return r;
    }
    if (oldPassword.trimmed().isEmpty() || newPassword.trimmed().isEmpty()) {
        r.outcome = PasswordChangeResult::EmptyPassword;
        return r;
    }
    if (!fnCheckPassword(oldPassword, stored) && !matchesClearPassword(oldPassword, stored)) {
        r.outcome = PasswordChangeResult::WrongPassword;
        return r;
    }
    if (confirmation.trimmed() != newPassword.trimmed()) {
        r.outcome = PasswordChangeResult::Mismatch;
        return r;
    }

    const Outcome out = saveInTransaction(conn, [&] {
        r.newHash = fnHashPassword(newPassword);
        return conn.execute(QStringLiteral("UPDATE User_Details SET Userpassword = ? WHERE userid = ? AND Empid = ?"),
                            {r.newHash, gUserId, gEmpId}) == 1;
    });
    if (!out.ok()) {
        r.newHash.clear();
        r.outcome = PasswordChangeResult::NotSaved;
        // The plain failure needs no second line under "Data saving failed".
        if (out.message() != saveFailedText()) r.errorText = out.message();
        return r;
    }
    r.outcome = PasswordChangeResult::Changed;
    return r;
}
