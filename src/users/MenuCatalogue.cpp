#include "users/MenuCatalogue.h"

#include "core/db/Connection.h"

#include <QHash>
#include <QSet>

#include <algorithm>

MenuCatalogue::Result MenuCatalogue::load(Connection& conn) {
    // One read of the whole table, grouped by parent id in table order.
    QHash<int, QList<MenuNode>> byParent;
    QList<int> parents;
    for (Recordset rs = conn.openRecordset(
             QStringLiteral("SELECT Menuid, MenuName, ParentId, DefaultMenu FROM Menu_Details"));
         !rs.eof(); rs.moveNext()) {
        MenuNode n;
        n.menuId = rs.value(QStringLiteral("Menuid")).toInt();
        n.name = rs.text(QStringLiteral("MenuName"));
        n.parentId = rs.value(QStringLiteral("ParentId")).toInt();
        n.isDefault = rs.text(QStringLiteral("DefaultMenu")).trimmed() == QLatin1String("1");
        if (!byParent.contains(n.parentId)) parents.append(n.parentId);
        byParent[n.parentId].append(n);
    }
    std::sort(parents.begin(), parents.end());

    Result result;
    QSet<int> added{0};  // the top level is always there
    // Parent ids in ascending order; a group whose parent item is not there yet
    // waits until it is.
    QList<int> pending = parents;
    bool progress = true;
    while (!pending.isEmpty() && progress) {
        progress = false;
        for (auto it = pending.begin(); it != pending.end();) {
            if (!added.contains(*it)) {
                ++it;
                continue;
            }
            for (const MenuNode& n : byParent.value(*it)) {
                if (added.contains(n.menuId) && n.menuId != 0) continue;  // a menu id appears once
                result.nodes.append(n);
                added.insert(n.menuId);
            }
            it = pending.erase(it);
            progress = true;
        }
    }
    for (int p : std::as_const(pending))
        for (const MenuNode& n : byParent.value(p))
            result.failures << QStringLiteral("Menu %1 (%2): no parent item %3").arg(n.menuId).arg(n.name).arg(p);
    return result;
}
