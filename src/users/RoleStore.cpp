#include "users/RoleStore.h"

#include "core/books/CodeCounters.h"
#include "core/db/Connection.h"
#include "core/db/RecalledRecord.h"
#include "core/db/SaveTransaction.h"
#include "users/EmployeeStore.h"

#include <QSet>

namespace {

QList<QPair<QString, QString>> pairs(Connection& conn, const QString& sql) {
    QList<QPair<QString, QString>> out;
    for (Recordset rs = conn.openRecordset(sql); !rs.eof(); rs.moveNext())
        out.append({rs.value(0).toString(), rs.value(1).toString()});
    return out;
}

}  // namespace

QString RoleStore::GiveNextRoleNo(Connection& conn) {
    const QVariant max = conn.scalar(QStringLiteral("SELECT `MaxValue` FROM `code` WHERE cid = 'Roleid'"));
    return max.isNull() ? QString() : QString::number(max.toLongLong() + 1);
}

QList<QPair<QString, QString>> RoleStore::roles(Connection& conn) {
    return pairs(conn, QStringLiteral("SELECT Roleid, RoleName FROM RoleMain"));
}

QList<QPair<QString, QString>> RoleStore::searchRoles(Connection& conn) {
    return pairs(conn, QStringLiteral("SELECT Roleid, RoleName FROM RoleMain WHERE Roleid <> 'R1'"));
}

QList<QPair<QString, QString>> RoleStore::memberCandidates(Connection& conn) {
    return pairs(conn, QStringLiteral("SELECT Empid, EmpName FROM Employee WHERE Empid <> 'E0' AND SM = 'M'"));
}

std::optional<QString> RoleStore::roleName(Connection& conn, const QString& roleId) {
    Recordset rs = conn.openRecordset(QStringLiteral("SELECT RoleName FROM RoleMain WHERE Roleid = ?"), {roleId});
    if (rs.eof()) return std::nullopt;
    return rs.text(QStringLiteral("RoleName"));
}

QStringList RoleStore::members(Connection& conn, const QString& roleId) {
    QStringList ids;
    for (Recordset rs = conn.openRecordset(QStringLiteral("SELECT Empid FROM RoleUsers WHERE Roleid = ?"), {roleId});
         !rs.eof(); rs.moveNext())
        ids << rs.text(QStringLiteral("Empid")).trimmed();
    return ids;
}

QList<MenuRight> RoleStore::rights(Connection& conn, const QString& roleId) {
    QList<MenuRight> out;
    for (Recordset rs = conn.openRecordset(
             QStringLiteral("SELECT RolePrevid, menuid, SubFunPrv FROM RolePrivileage WHERE Roleid = ? ORDER BY RolePrevid"),
             {roleId});
         !rs.eof(); rs.moveNext())
        out.append({rs.value(0).toInt(), rs.value(1).toInt(), rs.text(QStringLiteral("SubFunPrv"))});
    return out;
}

bool RoleStore::HasUserAccount(Connection& conn, const QString& empId) {
    try {
        return !conn.scalar(QStringLiteral("SELECT 1 FROM User_Details WHERE Empid = ? LIMIT 1"), {empId}).isNull();
    } catch (const DbException&) {
        return true;
    }
}

bool RoleStore::IsInOtherRole(Connection& conn, const QString& roleId, const QString& empId) {
    try {
        return !conn.scalar(QStringLiteral("SELECT 1 FROM RoleUsers WHERE Empid = ? AND Roleid <> ? LIMIT 1"),
                            {empId, roleId})
                    .isNull();
    } catch (const DbException&) {
        return true;
    }
}

Outcome RoleStore::save(Connection& conn, const QString& roleId, bool isNew, const QString& name,
                        const QStringList& memberIds, const QList<MenuRight>& rights, QString* savedId) {
    QString role = roleId.trimmed();
    const Outcome out = saveInTransaction(conn, [&] {
        if (isNew) {
            const auto id = TakeNextId(conn, QStringLiteral("Roleid"), QStringLiteral("R"), QStringLiteral("RoleMain"),
                                       QStringLiteral("Roleid"));
            if (!id) throw DbException({0, QStringLiteral("The role counter is missing."), QString()});
            role = *id;
        }
        conn.execute(QStringLiteral("DELETE FROM RoleUsers WHERE Roleid = ? AND Empid <> 'E0'"), {role});
        conn.execute(QStringLiteral("DELETE FROM RolePrivileage WHERE Roleid = ?"), {role});
        const QString dropMain = QStringLiteral("DELETE FROM RoleMain WHERE Roleid = ?");
        if (isNew) conn.execute(dropMain, {role});
        else changeRecalled(conn, dropMain, {role}, recalledGoneText());  // an edit: the role must still be there
        conn.execute(QStringLiteral("INSERT INTO RoleMain (Roleid, RoleName) VALUES (?, ?)"), {role, name.trimmed()});
        QSet<QString> done;
        for (const QString& id : memberIds) {
            const QString emp = id.trimmed();
            if (emp.isEmpty() || emp == QLatin1String("E0") || done.contains(emp.toUpper())) continue;
            done.insert(emp.toUpper());
            EmployeeStore::lockShownEmployee(conn, emp);
            conn.execute(QStringLiteral("INSERT INTO RoleUsers (Roleid, Empid) VALUES (?, ?)"), {role, emp});
        }
        QSet<int> menus;
        for (const MenuRight& right : rights) {
            if (menus.contains(right.menuId)) continue;
            menus.insert(right.menuId);
            conn.execute(QStringLiteral("INSERT INTO RolePrivileage (RolePrevid, Roleid, menuid, SubFunPrv) VALUES (?, ?, ?, ?)"),
                         {right.position, role, right.menuId, right.letters.trimmed()});
        }
    });
    if (out && savedId) *savedId = role;
    return out;
}
