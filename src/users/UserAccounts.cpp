#include "users/UserAccounts.h"

#include "core/db/Connection.h"
#include "core/numbers/Conversions.h"
#include "core/db/SaveTransaction.h"
#include "users/EmployeeStore.h"
#include "users/PasswordHash.h"

#include <QDateTime>

#include <exception>

const CodeNamer UserAccounts::kLoginNamers[1] = {
    {"TransactionMaster", "UserId", "documents"},
};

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

Outcome UserAccounts::save(Connection& conn, const QString& empId, const QString& userId, const QString& password,
                           QString* passHash) {
    const QString user = userId.trimmed();
    const QString emp = empId.trimmed();
    if (user.isEmpty() || emp.isEmpty() || normalisePassword(password).isEmpty()) return Outcome::failure(saveFailedText());
    QString hash;
    try {
        if (userIdTaken(conn, user, emp))
            return Outcome::failure(QStringLiteral("User exists with the same name. Enter another username"));
        hash = fnHashPassword(password);
    } catch (const std::exception& e) {
        return Outcome::failure(e);
    }
    QString refused;
    const Outcome out = saveInTransaction(conn, [&] {
        refused.clear();
        EmployeeStore::lockShownEmployee(conn, emp);
        for (Recordset rs = conn.openRecordset(
                 QStringLiteral("SELECT userid FROM User_Details WHERE Empid = ? FOR UPDATE"), {emp});
             !rs.eof(); rs.moveNext()) {
            const QString old = rs.text(QStringLiteral("userid")).trimmed();
            if (QString::compare(old, user, Qt::CaseInsensitive) == 0) continue;
            const QStringList names = CodeNamers::namedBy(conn, kLoginNamers, old);
            if (!names.isEmpty()) {
                refused = kRenameRefusedText.arg(CodeNamers::joined(names));
                return false;
            }
        }
        const QDateTime now = QDateTime::currentDateTime();
        conn.execute(QStringLiteral("DELETE FROM User_Details WHERE Empid = ?"), {emp});
        conn.execute(QStringLiteral("INSERT INTO User_Details (userid, Empid, LoginTime, Logindate, Userpassword) "
                                    "VALUES (?, ?, ?, ?, ?)"),
                     {user, emp, formatTime(now.time()).trimmed(), formatDate(now.date()), hash});
        return true;
    });
    if (!refused.isEmpty()) return Outcome::failure(refused);
    if (out && passHash) *passHash = hash;
    return out;
}
