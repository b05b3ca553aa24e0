#include "users/LoginService.h"

#include "core/db/Connection.h"
#include "core/db/ErrorText.h"
#include "core/state/ProgramState.h"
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

namespace {

// A login refused because the company database lacks one of its tables.
LoginResult damaged(LoginResult r, const DbException& e) {
    r.outcome = LoginResult::CheckFailed;
    r.errorText = errorText(e);
    return r;
}

bool isMissingTable(const DbException& e) { return e.number() == kNoSuchTable; }

}  // namespace

QList<LoginUser> LoginService::loginUsers(Connection& conn) {
    QList<LoginUser> users;
    try {
        for (Recordset rs = conn.openRecordset(QStringLiteral("SELECT userid, Empid FROM User_Details")); !rs.eof();
             rs.moveNext())
            users.append({rs.text(QStringLiteral("userid")), rs.text(QStringLiteral("Empid"))});
    } catch (const std::exception&) {
        // The users read so far stay; the login check reports a damaged company.
    }
    return users;
}

LoginResult LoginService::check(Connection& conn, const QString& userId, const QString& typedPassword) {
    LoginResult r;
    r.userId = userId.trimmed();
    if (r.userId.isEmpty()) {
        // No user could be picked: a company without its user table says so.
        try {
            conn.scalar(QStringLiteral("SELECT 1 FROM User_Details LIMIT 1"));
        } catch (const DbException& e) {
            if (isMissingTable(e)) return damaged(r, e);
        }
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
    } catch (const DbException& e) {
        if (isMissingTable(e)) return damaged(r, e);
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
        r.errorText = errorText(e);
        return r;
    }

    // An inactive employee cannot log in; a check that fails refuses too.
    try {
        if (fnInactiveEmp(conn, r.userId)) {
            r.outcome = LoginResult::InactiveEmployee;
            return r;
        }
    } catch (const DbException& e) {
        r.outcome = LoginResult::CheckFailed;
        r.errorText = errorText(e);
        return r;
    }

    // The kind decides where the menus come from; a read that fails counts as no
    // row, unless the table itself is missing.
    try {
        conn.scalar(QStringLiteral("SELECT 1 FROM RoleUsers LIMIT 1"));
    } catch (const DbException& e) {
        if (isMissingTable(e)) return damaged(r, e);
    }
    r.empKind = fnGetEmpKind(conn, r.empId);
    if (r.empKind != QLatin1String("S")) {
        r.roleId = fnGetEmpRole(conn, r.empId);
        if (r.roleId == QLatin1String("NO")) {
            r.outcome = LoginResult::NoRole;
            return r;
        }
    }

    r.mustChangePassword = r.empId == QLatin1String("E0") && AdminPassword::isInitialPassword(typedPassword);
    r.outcome = LoginResult::LoggedIn;
    return r;
}

bool LoginService::fnInactiveEmp(Connection& conn, const QString& userId) {
    const QVariant active = conn.scalar(
        QStringLiteral("SELECT e.ActiveEmp FROM Employee e INNER JOIN User_Details u ON e.Empid = u.Empid "
                       "WHERE u.userid = ?"),
        {userId.trimmed()});
    return !active.isNull() && active.toInt() == 0;
}

QString LoginService::fnGetEmpKind(Connection& conn, const QString& empId) {
    try {
        return conn.scalar(QStringLiteral("SELECT SM FROM Employee WHERE Empid = ?"), {empId}).toString().trimmed();
    } catch (const DbException&) {
        return QString();  // a failing read counts as no row
    }
}

QString LoginService::fnGetEmpRole(Connection& conn, const QString& empId) {
    try {
        const QString role =
            conn.scalar(QStringLiteral("SELECT Roleid FROM RoleUsers WHERE Empid = ? ORDER BY Roleid LIMIT 1"), {empId})
                .toString()
                .trimmed();
        return role.isEmpty() ? QStringLiteral("NO") : role;
    } catch (const DbException&) {
        return QStringLiteral("NO");  // a failing read counts as no row
    }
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
