#pragma once

#include <QList>
#include <QString>

class QAction;
class QMenu;
class QMenuBar;
class QObject;

// The main window's menu tree: every item with its caption, control name, menu
// id (help-context number), shortcut and design visibility, in menu order.
//
// Items of the pop-up menus are members of control arrays: one control name
// shared by several items told apart by index (property "Index").
//
// The built menu bar: a top-level menu or sub-menu is a QMenu whose menuAction()
// carries the control name; every other item is a QAction carrying it. Both
// kinds of QAction have the dynamic properties "menuId" and "HelpContextID"
// (the menu id), "Index" for array members (-1 otherwise), and the caption as
// their text ("&" marks the access key, "&&" shows one "&").
namespace MenuTree {

struct Item {
    int level;             // 0 a top-level menu, 1 an item under it, 2 and 3 deeper
    const char* name;      // control name
    int index;             // index within a control array, -1 for none
    const char* caption;   // as stored; "-" is a separator line
    int menuId;
    const char* shortcut;  // QKeySequence text, or "" for none
    bool hiddenAtDesign;
};

// The whole tree in menu order, top-level menus included.
const QList<Item>& items();

// The item's caption as the menu shows it: "&" markers removed, "&&" shown as "&".
QString shownCaption(const QString& caption);

// Builds the tree into the menu bar; the menus and actions are children of `owner`.
void build(QMenuBar* bar, QObject* owner);

// The action of a control name (the first array member for an array name) in
// the owner's tree, or null.
QAction* action(QObject* owner, const QString& name, int index = -1);

}  // namespace MenuTree
