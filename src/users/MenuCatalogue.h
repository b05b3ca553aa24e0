#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class Connection;

// The catalogue of grantable menus (Menu_Details) in the order the rights trees
// show it: the children of each parent id together, parent ids in ascending
// order starting with the top level (0), the children of one parent in table
// order. An item always comes after its parent, so a parent whose menu id is
// larger than its children's still gets them.
struct MenuNode {
    int menuId = 0;
    QString name;
    int parentId = 0;
    bool isDefault = false;  // every holder has it; shown in red
};

// One stored right of a role or an employee: the position of its item in the
// rights tree when it was saved (no other meaning), its menu id and, for a
// role, its button letters.
struct MenuRight {
    int position = 0;
    int menuId = 0;
    QString letters;
};

namespace MenuCatalogue {

struct Result {
    QList<MenuNode> nodes;  // position n (1-based) is nodes[n - 1]
    // Rows whose parent item does not exist: "Menu <id> (<name>): no parent item <parent id>".
    QStringList failures;
};

// Reads the catalogue. Throws DbException when the query fails.
Result load(Connection& conn);

}  // namespace MenuCatalogue
