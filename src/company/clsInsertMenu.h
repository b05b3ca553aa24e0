#pragma once

#include "core/db/Connection.h"

#include <QList>
#include <QString>

// Adds the newer menu items (menu ids 205, 206, 207, and 210, the rights row of
// the Insurance Company window) to a database's menu
// catalogue and grants them to the built-in role R1 and administrator E0, each
// row only where it is missing. The rows are the template's own
// (db/seed/70_menus_rights.sql), so a database that gets them here matches a
// company made from the template.
class clsInsertMenu {
public:
    struct MenuRow {
        int menuId;
        QString menuName;
        int parentId;
        int defaultMenu;
        int rolePrevId;  // the item's place in the rights tree
        int empPrevId;
    };
    // The items, in the order they are added.
    static const QList<MenuRow>& rows();

    // Adds the missing rows to `database`. A failure shows its description
    // (information icon); rows added before it stay. Nothing reaches the caller.
    void sbInsertMenu(const QString& database);

    // The connection text for a database on the configured server; empty for a
    // blank name.
    static QString getConnectionString(const QString& database);

    // The work itself, on the connection's current database; throws on failure.
    static void insertMissingRows(Connection& conn);

private:
    Connection conn_;
};
