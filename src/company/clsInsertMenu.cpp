#include "company/clsInsertMenu.h"
#include "core/db/ErrorText.h"

#include "company/clsupgrad.h"
#include "core/state/ProgramState.h"
#include "core/db/ServerLock.h"
#include "platform/MsgBox.h"

#include <exception>

const QList<clsInsertMenu::MenuRow>& clsInsertMenu::rows() {
    static const QList<MenuRow> r = {
        {205, QStringLiteral("Database Maint.Wizard"), 77, 0, 194, 161},
        {206, QStringLiteral("POS"), 21, 0, 195, 162},
        {207, QStringLiteral("Purchase Report"), 49, 0, 196, 163},
        // The Insurance Company window's own rights row: its command carries menu id 0.
        {210, QStringLiteral("Insurance Company"), 2, 0, 171, 171},
    };
    return r;
}

QString clsInsertMenu::getConnectionString(const QString& database) {
    try {
        if (database.trimmed().isEmpty()) return QString();
        return fnConnectionString(database);
    } catch (...) {
        return QString();
    }
}

void clsInsertMenu::insertMissingRows(Connection& conn) {
    auto missing = [&](const char* sql, int menuId) { return conn.openRecordset(QLatin1String(sql), {menuId}).isEmpty(); };
    for (const MenuRow& r : rows()) {
        if (missing("SELECT menuid FROM RolePrivileage WHERE menuid = ?", r.menuId))
            conn.execute(QStringLiteral("INSERT INTO RolePrivileage (RolePrevid, Roleid, menuid, SubFunPrv) "
                                        "VALUES (?, 'R1', ?, '')"),
                         {r.rolePrevId, r.menuId});
        if (missing("SELECT menuid FROM EmpPrivileage WHERE menuid = ?", r.menuId))
            conn.execute(QStringLiteral("INSERT INTO EmpPrivileage (Empprevid, Empid, menuid) VALUES (?, 'E0', ?)"),
                         {r.empPrevId, r.menuId});
        if (missing("SELECT Menuid FROM menu_details WHERE Menuid = ?", r.menuId))
            conn.execute(QStringLiteral("INSERT INTO menu_details (Menuid, MenuName, ParentId, DefaultMenu) "
                                        "VALUES (?, ?, ?, ?)"),
                         {r.menuId, r.menuName, r.parentId, r.defaultMenu});
    }
}

void clsInsertMenu::sbInsertMenu(const QString& database) {
    try {
        if (conn_.isOpen()) conn_.close();
        const QString cs = getConnectionString(database);
        if (cs.isEmpty())
            throw DbException(DbError{0, QStringLiteral("No database is named to add the menu items to."), QString()});
        conn_.open(cs);
        conn_.useDatabase(database);
        // Under the upgrade's server lock of the database: two desks never add the same rows twice.
        ServerLock lock(conn_, clsupgrad::lockName(database), 120, clsupgrad::busyMessage());
        insertMissingRows(conn_);
        lock.release();
    } catch (const std::exception& e) {
        MsgBox::show(errorText(e), MsgBox::OkOnly | MsgBox::Information);
    }
}
