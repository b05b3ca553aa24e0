#pragma once

#include <QList>
#include <QString>

class Connection;

// The checks of a login, in the order the login window makes them, without the
// window: the tests and the window call the same code.
struct LoginResult {
    enum Outcome {
        LoggedIn,
        NoSuchUser,        // no entry of the user list matches the typed name
        EmptyPassword,     // the password field is empty
        WrongPassword,     // no such row any more, or the password does not match
        InactiveEmployee,  // the user's employee is marked inactive
        NoRole,            // an employee whose menus come through a role has none
        CheckFailed,       // a check could not be made; errorText says why
    };
    Outcome outcome = CheckFailed;
    QString userId;    // as stored, trimmed
    QString empId;
    QString empKind;   // SM of the employee ("S": menus granted to the employee)
    QString roleId;    // empty for an employee of kind "S"; "NO" for one without a role (NoRole)
    QString passHash;  // the user's hash record (a new one when a clear password was replaced)
    bool mustChangePassword = false;  // the built-in administrator still has the initial password
    QString errorText;

    bool ok() const { return outcome == LoggedIn; }
    // The message the login window shows for a refusal ("" for LoggedIn).
    QString message() const;
};

// One entry of the login window's user list.
struct LoginUser {
    QString userId;
    QString empId;
};

namespace LoginService {

// The users the login window lists, as stored (a failing read gives the users
// read so far; check() then tells a damaged company).
QList<LoginUser> loginUsers(Connection& conn);

// Checks a login: `userId` is the user id of the list entry the typed name
// selected (empty when none), `typedPassword` the password field exactly as
// typed. The user's row is read afresh. A password kept in clear by an older
// version is accepted once and replaced by its hash record. Every failure of a
// check refuses the login; nothing here sets the login values. A company whose
// user, employee or role table is missing is refused as damaged (CheckFailed,
// naming the table), never as a wrong password.
LoginResult check(Connection& conn, const QString& userId, const QString& typedPassword);

// Is the employee of the user id inactive? True only when the employee's row
// exists and its ActiveEmp is 0. Throws DbException when the query fails (the
// login then refuses: an error never lets an inactive employee in).
bool fnInactiveEmp(Connection& conn, const QString& userId);
// The employee's kind (SM of Employee, trimmed); empty when the employee has no
// row or the query fails.
QString fnGetEmpKind(Connection& conn, const QString& empId);
// The role of the employee's first RoleUsers row; "NO" when there is none or
// the query fails.
QString fnGetEmpRole(Connection& conn, const QString& empId);

// Sets gUserId, gEmpId, gRoleId and gUserPassHash from a successful check, or
// from one refused for want of a role (the login window has set them by then).
void applyLogin(const LoginResult& result);
// Clears them: nobody is logged in.
void clearLogin();

}  // namespace LoginService
