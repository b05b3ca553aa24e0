#include "users/EmployeeRights.h"

#include "core/db/Connection.h"
#include "core/db/SaveTransaction.h"
#include "users/EmployeeStore.h"

#include <QSet>

QList<QPair<QString, QString>> EmployeeRights::employees(Connection& conn) {
    QList<QPair<QString, QString>> out;
    for (Recordset rs = conn.openRecordset(QStringLiteral("SELECT Empid, EmpName FROM Employee WHERE SM = 'S'")); !rs.eof();
         rs.moveNext())
        out.append({rs.value(0).toString(), rs.value(1).toString()});
    return out;
}

QList<MenuRight> EmployeeRights::rights(Connection& conn, const QString& empId) {
    QList<MenuRight> out;
    for (Recordset rs = conn.openRecordset(
             QStringLiteral("SELECT Empprevid, menuid FROM EmpPrivileage WHERE Empid = ? ORDER BY Empprevid"), {empId});
         !rs.eof(); rs.moveNext())
        out.append({rs.value(0).toInt(), rs.value(1).toInt(), QString()});
    return out;
}

Outcome EmployeeRights::apply(Connection& conn, const QString& empId, const QList<MenuRight>& rights) {
    const QString emp = empId.trimmed();
    return saveInTransaction(conn, [&] {
        EmployeeStore::lockShownEmployee(conn, emp);
        conn.execute(QStringLiteral("DELETE FROM EmpPrivileage WHERE Empid = ?"), {emp});
        QSet<int> menus;
        for (const MenuRight& right : rights) {
            if (menus.contains(right.menuId)) continue;
            menus.insert(right.menuId);
            conn.execute(QStringLiteral("INSERT INTO EmpPrivileage (Empprevid, Empid, menuid) VALUES (?, ?, ?)"),
                         {right.position, emp, right.menuId});
        }
    });
}
