#include "users/LoginService.h"

#include "core/Connection.h"
#include "core/ProgramState.h"
#include "users/AdminPassword.h"
#include "users/PasswordHash.h"
#include "users/UsersState.h"

#include <exception>

QString LoginResult::message() const {
    switch (outcome) {
    case LoggedIn: return QString();
    case NoSuchUser: return QStringLiteral("Invalid username or password");
    case EmptyPassword: return QStringLiteral("Password cannot be left empty..");
    case WrongPassword: return QStringLiteral("Invalid username or password..");
    case InactiveEmployee: return QStringLiteral("Inactive Employee.");
    case NoRole:
        return QStringLiteral("No role is assigned for  ") + userId + QStringLiteral(" Please Contact Your Administrator.. ");
    case CheckFailed: return errorText;
    }
    return errorText;
}

LoginResult LoginService::check(Connection& conn, const QString& userId, const QString& typedPassword) {
    LoginResult r;
    r.userId = userId.trimmed();
    if (r.userId.isEmpty()) {
        r.outcome = LoginResult::NoSuchUser;
        return r;
    }
    if (typedPassword.isEmpty()) {
        r.outcome = LoginResult::EmptyPassword;
        return r;
    }

    // The user's current row and password.
    QString stored;
    try {
        Recordset rs = conn.openRecordset(
            QStringLiteral("SELECT userid, Empid, Userpassword FROM User_Details WHERE userid = ?"), {r.userId});
        if (rs.eof()) {
            r.outcome = LoginResult::WrongPassword;
            return r;
        }
        r.userId = rs.text(QStringLiteral("userid")).trimmed();
        r.empId = rs.text(QStringLiteral("Empid")).trimmed();
        stored = rs.text(QStringLiteral("Userpassword"));
    } catch (const DbException&) {
        r.outcome = LoginResult::WrongPassword;
        return r;
    }
    try {
        if (fnCheckPassword(typedPassword, stored)) {
            r.passHash = stored;
        } else if (matchesClearPassword(typedPassword, stored)) {
            // A password kept in clear: it is replaced by its hash record now.
            r.passHash = fnHashPassword(typedPassword);
            try {
                conn.execute(QStringLiteral("UPDATE User_Details SET Userpassword = ? WHERE userid = ? AND Userpassword = ?"),
                             {r.passHash, r.userId, stored});
            } catch (const DbException&) {
                // The record stays as it was; the next login tries again.
            }
        } else {
            r.outcome = LoginResult::WrongPassword;
            return r;
        }
    } catch (const std::exception& e) {
        r.outcome = LoginResult::CheckFailed;
        r.errorText = QString::fromUtf8(e.what());
        return r;
    }

    // An inactive employee cannot log in; a check that fails refuses too.
    try {
        const QVariant active = conn.scalar(
            QStringLiteral("SELECT e.ActiveEmp FROM Employee e INNER JOIN User_Details u ON e.Empid = u.Empid "
                           "WHERE u.userid = ?"),
            {r.userId});
        if (!active.isNull() && active.toInt() == 0) {
            r.outcome = LoginResult::InactiveEmployee;
            return r;
        }
    } catch (const DbException& e) {
        r.outcome = LoginResult::CheckFailed;
        r.errorText = e.description();
        return r;
    }

    // The kind decides where the menus come from; a failing read counts as no row.
    try {
        r.empKind = conn.scalar(QStringLiteral("SELECT SM FROM Employee WHERE Empid = ?"), {r.empId}).toString().trimmed();
    } catch (const DbException&) {
        r.empKind.clear();
    }
    if (r.empKind != QLatin1String("S")) {
        try {
            r.roleId = conn.scalar(QStringLiteral("SELECT Roleid FROM RoleUsers WHERE Empid = ? ORDER BY Roleid LIMIT 1"),
                                   {r.empId})
                           .toString()
                           .trimmed();
        } catch (const DbException&) {
            r.roleId.clear();
        }
        if (r.roleId.isEmpty()) {
            r.outcome = LoginResult::NoRole;
            return r;
        }
    }

    r.mustChangePassword = r.empId == QLatin1String("E0") && AdminPassword::isInitialPassword(typedPassword);
    r.outcome = LoginResult::LoggedIn;
    return r;
}

void LoginService::applyLogin(const LoginResult& result) {
    gUserId = result.userId.trimmed();
    gUserPassHash = result.passHash;
    gEmpId = result.empId;
    gRoleId = result.roleId;
}

void LoginService::clearLogin() {
    gUserId.clear();
    gEmpId.clear();
    gRoleId.clear();
    gUserPassHash.clear();
}
