#include "users/MenuRightsTree.h"

#include <QKeyEvent>
#include <QMouseEvent>

namespace {

enum Role { MenuIdRole = Qt::UserRole, LettersRole, PositionRole, TickedRole, DefaultRole };

const QColor kDefaultColour(255, 0, 0);

}  // namespace

MenuRightsTree::MenuRightsTree(QWidget* parent) : QTreeWidget(parent) {
    setObjectName(QStringLiteral("tv"));
    setHeaderHidden(true);
    setColumnCount(1);
    connect(this, &QTreeWidget::itemExpanded, this, &MenuRightsTree::onExpanded);
    connect(this, &QTreeWidget::itemCollapsed, this, &MenuRightsTree::onCollapsed);
    connect(this, &QTreeWidget::itemChanged, this, &MenuRightsTree::onChanged);
}

void MenuRightsTree::sbBuildMenuTree(const QList<MenuNode>& nodes) {
    ++programmatic_;
    clear();
    items_.clear();
    byMenu_.clear();
    for (const MenuNode& n : nodes) {
        QTreeWidgetItem* parentItem = n.parentId == 0 ? nullptr : byMenu_.value(n.parentId);
        if (n.parentId != 0 && !parentItem) continue;  // the catalogue reports these
        auto* item = parentItem ? new QTreeWidgetItem(parentItem) : new QTreeWidgetItem(this);
        item->setText(0, n.name);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setCheckState(0, Qt::Unchecked);
        item->setData(0, MenuIdRole, n.menuId);
        item->setData(0, PositionRole, int(items_.size()) + 1);
        item->setData(0, TickedRole, false);
        item->setData(0, DefaultRole, n.isDefault);
        items_.append(item);
        if (!byMenu_.contains(n.menuId)) byMenu_.insert(n.menuId, item);
    }
    --programmatic_;
}

void MenuRightsTree::prepare() {
    sbExpandAllMenus();
    sbUntickAllMenus();
    sbMarkDefaultMenus();
}

void MenuRightsTree::sbExpandAllMenus() {
    const int count = itemCount();
    for (int p = 1; p <= count; ++p) {
        QTreeWidgetItem* item = items_.at(p - 1);
        if (item->childCount() > 0) {
            if (item->isExpanded()) onExpanded(item);
            else item->setExpanded(true);
        }
    }
}

void MenuRightsTree::sbUntickAllMenus() {
    for (QTreeWidgetItem* item : std::as_const(items_))
        if (isTicked(item)) setTicked(item, false);
}

void MenuRightsTree::sbMarkDefaultMenus() {
    for (QTreeWidgetItem* item : std::as_const(items_)) {
        if (!isDefault(item)) continue;
        item->setForeground(0, kDefaultColour);
        setTicked(item, true);
    }
}

void MenuRightsTree::resetRights() {
    for (QTreeWidgetItem* item : std::as_const(items_)) {
        setTicked(item, false);
        item->setData(0, LettersRole, QString());
    }
}

QTreeWidgetItem* MenuRightsTree::nodeAt(int position) const {
    return position >= 1 && position <= itemCount() ? items_.at(position - 1) : nullptr;
}

QTreeWidgetItem* MenuRightsTree::itemOfMenu(int menuId) const { return byMenu_.value(menuId); }

int MenuRightsTree::positionOf(const QTreeWidgetItem* item) const {
    return item ? item->data(0, PositionRole).toInt() : 0;
}

int MenuRightsTree::menuIdOf(const QTreeWidgetItem* item) const { return item ? item->data(0, MenuIdRole).toInt() : 0; }

bool MenuRightsTree::isTicked(const QTreeWidgetItem* item) const {
    return item && item->checkState(0) == Qt::Checked;
}

bool MenuRightsTree::isDefault(const QTreeWidgetItem* item) const { return item && item->data(0, DefaultRole).toBool(); }

QString MenuRightsTree::letters(const QTreeWidgetItem* item) const {
    return item ? item->data(0, LettersRole).toString() : QString();
}

void MenuRightsTree::setLetters(QTreeWidgetItem* item, const QString& letters) {
    if (!item) return;
    ++programmatic_;
    item->setData(0, LettersRole, letters);
    --programmatic_;
}

void MenuRightsTree::setTicked(QTreeWidgetItem* item, bool ticked) {
    if (!item) return;
    ++programmatic_;
    item->setCheckState(0, ticked ? Qt::Checked : Qt::Unchecked);
    item->setData(0, TickedRole, ticked);
    --programmatic_;
}

QList<int> MenuRightsTree::tickedMenuIds() const {
    QList<int> ids;
    for (QTreeWidgetItem* item : items_)
        if (isTicked(item)) ids.append(menuIdOf(item));
    return ids;
}

QList<MenuRightsTree::Right> MenuRightsTree::collectRights(bool tickDefaults) {
    QList<Right> rights;
    for (QTreeWidgetItem* item : std::as_const(items_)) {
        if (tickDefaults && isDefault(item)) setTicked(item, true);
        if (isTicked(item)) rights.append({positionOf(item), menuIdOf(item), letters(item).trimmed()});
    }
    return rights;
}

void MenuRightsTree::loadRights(const QList<Right>& rights) {
    resetRights();
    for (const Right& r : rights) {
        QTreeWidgetItem* item = itemOfMenu(r.menuId);
        if (!item) continue;
        setTicked(item, true);
        setLetters(item, r.letters);
    }
}

// ---- the rules ----------------------------------------------------------------------------

void MenuRightsTree::onExpanded(QTreeWidgetItem* item) {
    setTicked(item, true);
    for (int i = 0; i < item->childCount(); ++i) {
        QTreeWidgetItem* child = item->child(i);
        if (child->childCount() > 0) {
            if (child->isExpanded()) onExpanded(child);
            else child->setExpanded(true);
        }
        setTicked(child, true);
    }
}

void MenuRightsTree::onCollapsed(QTreeWidgetItem* item) {
    setTicked(item, false);
    for (int i = 0; i < item->childCount(); ++i) {
        QTreeWidgetItem* child = item->child(i);
        if (child->childCount() > 0) {
            if (!child->isExpanded()) onCollapsed(child);
            else child->setExpanded(false);
        }
        setTicked(child, false);
    }
}

void MenuRightsTree::onChanged(QTreeWidgetItem* item, int column) {
    if (programmatic_ > 0 || column != 0) return;
    const bool now = item->checkState(0) == Qt::Checked;
    if (now == item->data(0, TickedRole).toBool()) return;  // not a change of the box
    ++programmatic_;
    item->setData(0, TickedRole, now);
    --programmatic_;
    if (now)
        tickRule(item);
    else
        untickRule(item);
    emit NodeCheck(item);
}

void MenuRightsTree::tickRule(QTreeWidgetItem* item) {
    sbRefreshAncestors(item);
    if (item->childCount() == 0) return;
    if (item->isExpanded()) onExpanded(item);
    else item->setExpanded(true);
}

void MenuRightsTree::untickRule(QTreeWidgetItem* item) {
    if (isDefault(item)) {
        rememberedDefault_ = positionOf(item);
        untickedNow_ = true;
    }
    sbRefreshAncestors(item);
    if (item->isExpanded() && item->childCount() > 0) item->setExpanded(false);
    else onCollapsed(item);
}

void MenuRightsTree::sbRefreshAncestors(QTreeWidgetItem* item) {
    for (QTreeWidgetItem* parent = item->parent(); parent; parent = parent->parent()) sbSetParentTick(parent);
}

void MenuRightsTree::sbSetParentTick(QTreeWidgetItem* parent) {
    if (parent->childCount() == 0) return;
    bool any = false;
    for (int i = 0; i < parent->childCount() && !any; ++i) any = isTicked(parent->child(i));
    setTicked(parent, any);
}

void MenuRightsTree::retickRememberedDefault() {
    if (untickedNow_) {
        // The event that unticked it does not tick it again; the next one does.
        untickedNow_ = false;
        return;
    }
    if (QTreeWidgetItem* item = nodeAt(rememberedDefault_)) setTicked(item, true);
}

void MenuRightsTree::keyReleaseEvent(QKeyEvent* e) {
    QTreeWidget::keyReleaseEvent(e);
    if (e->key() == Qt::Key_Space && !e->isAutoRepeat()) retickRememberedDefault();
}

void MenuRightsTree::mousePressEvent(QMouseEvent* e) {
    const int button = e->button() == Qt::RightButton ? 2 : e->button() == Qt::MiddleButton ? 4 : 1;
    emit MouseDown(button, e->position().toPoint());
    QTreeWidget::mousePressEvent(e);
}

void MenuRightsTree::mouseReleaseEvent(QMouseEvent* e) {
    QTreeWidget::mouseReleaseEvent(e);
    retickRememberedDefault();
}
