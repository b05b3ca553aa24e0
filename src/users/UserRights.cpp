#include "users/UserRights.h"

#include "core/db/Connection.h"
#include "core/state/ProgramState.h"

namespace {

const QString kAdminEmp = QStringLiteral("E0");

}  // namespace

QString UserRights::lettersText(bool save, bool edit, bool del, bool clear, bool print, bool show) {
    QString t = QStringLiteral("X");
    if (save) t += QLatin1Char('S');
    if (edit) t += QLatin1Char('E');
    if (del) t += QLatin1Char('D');
    if (clear) t += QLatin1Char('C');
    if (print) t += QLatin1Char('P');
    if (show) t += QLatin1Char('H');
    return t;
}

bool UserRights::lettersGrant(const QString& letters, QChar letter) {
    static const QString kLetters = QStringLiteral("SEDCHP");
    return kLetters.contains(letter) && letters.contains(letter, Qt::CaseSensitive);
}

bool UserRights::isLoggedIn(const Connection& conn) {
    return conn.isOpen() && !gUserId.isEmpty() && !gEmpId.isEmpty();
}

bool UserRights::holdsMenu(Connection& conn, int menuId) {
    if (menuId == 500) return true;
    if (!isLoggedIn(conn)) return false;
    if (gEmpId == kAdminEmp || menuId == 0) return true;
    try {
        if (gRoleId.isEmpty())
            return !conn.scalar(QStringLiteral("SELECT 1 FROM EmpPrivileage WHERE Empid = ? AND menuid = ? LIMIT 1"),
                                {gEmpId, menuId})
                        .isNull();
        return !conn.scalar(QStringLiteral("SELECT 1 FROM RolePrivileage WHERE Roleid = ? AND menuid = ? LIMIT 1"),
                            {gRoleId, menuId})
                    .isNull();
    } catch (const DbException&) {
        return false;
    }
}

bool UserRights::holdsMenu(int menuId) { return holdsMenu(gConn, menuId); }

std::optional<QString> UserRights::buttonRestriction(Connection& conn, int menuId) {
    if (gEmpId == kAdminEmp || gRoleId.isEmpty()) return std::nullopt;
    const QVariant letters = conn.scalar(
        QStringLiteral("SELECT SubFunPrv FROM RolePrivileage WHERE Roleid = ? AND menuid = ? LIMIT 1"), {gRoleId, menuId});
    const QString text = letters.toString();
    if (text.isEmpty()) return std::nullopt;
    return text;
}

bool UserRights::holdsButton(Connection& conn, int menuId, QChar letter) {
    if (!holdsMenu(conn, menuId)) return false;
    try {
        const std::optional<QString> letters = buttonRestriction(conn, menuId);
        return !letters || lettersGrant(*letters, letter);
    } catch (const DbException&) {
        return false;
    }
}

bool UserRights::holdsButton(int menuId, QChar letter) { return holdsButton(gConn, menuId, letter); }
