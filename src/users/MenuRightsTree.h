#pragma once

#include "users/MenuCatalogue.h"

#include <QHash>
#include <QList>
#include <QTreeWidget>

// The menu-rights tree `tv` of the roles and employee rights windows: one item
// with a check box per catalogue menu (key "A" + menu id), a ticked item being a
// right to that menu. Default items are red and every holder has them.
//
// Ticking follows expanding: expanding an item ticks it and its whole subtree,
// collapsing unticks them. The user ticking an item ticks and expands its
// subtree, unticking unticks and collapses it; either way every ancestor ends up
// ticked exactly when one of its children is. A default item the user unticks is
// ticked again by the next Space key-up or mouse-up in the tree.
//
// Each item may carry button letters (roles window): "X" + S, E, D, C, P, H.
class MenuRightsTree : public QTreeWidget {
    Q_OBJECT
public:
    explicit MenuRightsTree(QWidget* parent = nullptr);

    using Right = MenuRight;

    // Builds the items of the catalogue (positions 1..n in the catalogue's order).
    void sbBuildMenuTree(const QList<MenuNode>& nodes);
    // Expands every item that has children (which ticks them all), unticks every
    // item, then ticks the default items: a fully expanded tree with only the
    // default items ticked.
    void prepare();
    void sbExpandAllMenus();
    void sbUntickAllMenus();
    void sbMarkDefaultMenus();
    // Unticks every item and forgets every item's letters.
    void resetRights();

    int itemCount() const { return int(items_.size()); }
    QTreeWidgetItem* nodeAt(int position) const;  // 1-based; null outside
    QTreeWidgetItem* itemOfMenu(int menuId) const;
    int positionOf(const QTreeWidgetItem* item) const;
    int menuIdOf(const QTreeWidgetItem* item) const;
    bool isTicked(const QTreeWidgetItem* item) const;
    bool isDefault(const QTreeWidgetItem* item) const;
    QString letters(const QTreeWidgetItem* item) const;
    void setLetters(QTreeWidgetItem* item, const QString& letters);
    // Ticks or unticks the box only (no rule runs), as the program does.
    void setTicked(QTreeWidgetItem* item, bool ticked);
    // The menu ids of the ticked items, in position order.
    QList<int> tickedMenuIds() const;

    // The rights to store: one per ticked item in position order; with
    // `tickDefaults` the default items are ticked first.
    QList<Right> collectRights(bool tickDefaults);
    // Shows stored rights: every item unticked and without letters, then the
    // item of each stored menu id ticked with the stored letters. Rights are
    // found by menu id, so menus added to the catalogue never shift them.
    void loadRights(const QList<Right>& rights);

    int rememberedDefault() const { return rememberedDefault_; }

signals:
    // A mouse button went down over the tree (1 left, 2 right), at a point of the viewport.
    void MouseDown(int button, const QPoint& pos);
    // The user ticked or unticked an item.
    void NodeCheck(QTreeWidgetItem* item);

protected:
    void keyReleaseEvent(QKeyEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    void onExpanded(QTreeWidgetItem* item);
    void onCollapsed(QTreeWidgetItem* item);
    void onChanged(QTreeWidgetItem* item, int column);
    void tickRule(QTreeWidgetItem* item);
    void untickRule(QTreeWidgetItem* item);
    // Brings the ticks of the item's ancestors up to date, from its parent upwards.
    void sbRefreshAncestors(QTreeWidgetItem* item);
    // Ticks the parent when at least one of its children is ticked, else unticks it.
    void sbSetParentTick(QTreeWidgetItem* parent);
    void retickRememberedDefault();

    QList<QTreeWidgetItem*> items_;
    QHash<int, QTreeWidgetItem*> byMenu_;
    int programmatic_ = 0;
    int rememberedDefault_ = 0;
    bool untickedNow_ = false;
};
