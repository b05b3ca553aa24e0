#pragma once

#include "core/db/Connection.h"

#include <QList>
#include <QString>

// Adds the newer menu items (menu ids 205, 206, 207, and 210, the rights row of
// the Insurance Company window) to a database's menu
// catalogue and grants them to the built-in role R1 and administrator E0, each
// row only where it is missing. Rows 205 to 207 carry their fixed keys
// (RolePrevid 194 to 196, Empprevid 161 to 163) and 205 is named
// "Database Maint.Wizard"; row 210 is the template's own
// (db/seed/70_menus_rights.sql). The rights trees read a stored right by its
// menu id, so the fixed keys tick the right items.
//
// Menu id 0 (held by every login) grants no right to change data: the Insurance Company window, whose
// command carries it, answers to a rights row of its own (menu id 210, "Insurance Company" under
// Initialise in the rights trees; older companies get the row, for R1 and E0, from `clsInsertMenu`). A
// test presses every button of every registered window as a show-only user and under no menu and compares
// the company's table checksums (`tests/shell/startup/ButtonRightsTest.cpp`).
class clsInsertMenu {
public:
    struct MenuRow {
        int menuId;
        QString menuName;
        int parentId;
        int defaultMenu;
        int rolePrevId;  // the keys of the role's and the administrator's rows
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
