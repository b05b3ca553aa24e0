#include "users/UserAccounts.h"

#include "core/db/Connection.h"
#include "core/numbers/Conversions.h"
#include "core/db/ErrorText.h"
#include "core/db/SaveTransaction.h"
#include "users/PasswordHash.h"

#include <QDateTime>

#include <exception>

std::optional<QString> UserAccounts::userOfEmployee(Connection& conn, const QString& empId) {
    Recordset rs = conn.openRecordset(QStringLiteral("SELECT userid FROM User_Details WHERE Empid = ? LIMIT 1"),
                                      {empId.trimmed()});
    if (rs.eof()) return std::nullopt;
    return rs.text(QStringLiteral("userid"));
}

bool UserAccounts::userIdTaken(Connection& conn, const QString& userId, const QString& empId) {
    return !conn.scalar(QStringLiteral("SELECT 1 FROM User_Details WHERE userid = ? AND Empid <> ? LIMIT 1"),
                        {userId.trimmed(), empId.trimmed()})
                .isNull();
}

UserAccounts::SaveResult UserAccounts::save(Connection& conn, const QString& empId, const QString& userId,
                                            const QString& password) {
    SaveResult r;
    const QString user = userId.trimmed();
    const QString emp = empId.trimmed();
    if (user.isEmpty() || emp.isEmpty() || normalisePassword(password).isEmpty()) {
        r.errorText = saveFailedText();
        return r;
    }
    try {
        if (userIdTaken(conn, user, emp)) {
            r.errorText = QStringLiteral("User exists with the same name. Enter another username");
            return r;
        }
        r.passHash = fnHashPassword(password);
    } catch (const std::exception& e) {
        r.passHash.clear();
        r.errorText = errorText(e);
        return r;
    }
    const Outcome out = saveInTransaction(conn, [&] {
        const QDateTime now = QDateTime::currentDateTime();
        conn.execute(QStringLiteral("DELETE FROM User_Details WHERE Empid = ?"), {emp});
        conn.execute(QStringLiteral("INSERT INTO User_Details (userid, Empid, LoginTime, Logindate, Userpassword) "
                                    "VALUES (?, ?, ?, ?, ?)"),
                     {user, emp, formatTime(now.time()).trimmed(), formatDate(now.date()), r.passHash});
    });
    if (!out.ok()) r.passHash.clear();
    r.ok = out.ok();
    r.errorText = out.message();
    return r;
}
