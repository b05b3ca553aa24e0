#include "core/db/Connection.h"
#include "core/db/TemplateDatabase.h"
#include "shell/MenuTree.h"
#include "shell/mdiOrbane.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QMap>
#include <QMenu>
#include <QMenuBar>
#include <QSet>

namespace {

struct TreeRow {
    QString name;
    QString caption;  // as shown
    int parentId = 0;
};

// The tree's items by menu id, each with the menu id of the item above it (0 for
// a top-level menu). Separators are left out.
QMap<int, QList<TreeRow>> treeById() {
    QMap<int, QList<TreeRow>> out;
    QList<int> idAt(4, 0);
    for (const MenuTree::Item& it : MenuTree::items()) {
        idAt[it.level] = it.menuId;
        if (QLatin1String(it.caption) == QLatin1String("-")) continue;
        out[it.menuId].append({QString::fromLatin1(it.name), MenuTree::shownCaption(QString::fromLatin1(it.caption)),
                               it.level == 0 ? 0 : idAt[it.level - 1]});
    }
    return out;
}

}  // namespace

TEST(MenuTree, CaptionsShowAccessKeysAndDoubledAmpersands) {
    const struct {
        const char* stored;
        const char* shown;
    } cases[] = {{"&File", "File"},
                 {"E&xit", "Exit"},
                 {"Trading and Profit && Loss", "Trading and Profit & Loss"},
                 {"Startup && Backup Settings", "Startup & Backup Settings"},
                 {"Toggle Tool&bar", "Toggle Toolbar"},
                 {"Delivery Note ", "Delivery Note "},
                 {"&&&Odd", "&Odd"}};
    for (const auto& c : cases)
        EXPECT_EQ(MenuTree::shownCaption(QString::fromLatin1(c.stored)), QString::fromLatin1(c.shown)) << c.stored;
}

// The built menu bar carries every item of the tree with its caption, menu id,
// shortcut and design visibility, under the right menu.
TEST(MenuTree, MainWindowCarriesTheWholeTree) {
    mdiOrbane w;
    const QList<MenuTree::Item>& items = MenuTree::items();
    int topLevel = 0;
    for (const MenuTree::Item& it : items) {
        QAction* a = MenuTree::action(&w, QString::fromLatin1(it.name), it.index);
        ASSERT_NE(a, nullptr) << it.name << " " << it.index;
        EXPECT_EQ(a->property("menuId").toInt(), it.menuId) << it.name;
        EXPECT_EQ(a->property("HelpContextID").toInt(), it.menuId) << it.name;
        if (QLatin1String(it.caption) == QLatin1String("-")) {
            EXPECT_TRUE(a->isSeparator()) << it.name;
        } else {
            EXPECT_EQ(a->text(), QString::fromLatin1(it.caption)) << it.name;
        }
        EXPECT_EQ(a->shortcut(), QKeySequence(QString::fromLatin1(it.shortcut))) << it.name;
        EXPECT_EQ(a->isVisible(), !it.hiddenAtDesign) << it.name;
        if (it.level == 0) {
            ++topLevel;
            EXPECT_TRUE(w.menuBar()->actions().contains(a)) << it.name;
        }
    }
    EXPECT_EQ(topLevel, 15);
    EXPECT_EQ(items.size(), 220);

    // A few places in the tree, and the menus named as their items.
    const struct {
        const char* item;
        const char* menu;
    } places[] = {{"mnuCashReceipt", "mnuCash"},          {"mnuSTReport", "mnuSalesTax"},
                  {"mnuMultiUser", "mnuSecurity"},        {"mnuRoles", "mnuAdmin"},
                  {"mnuuserwisepur999", "mnuReports"},    {"MnuLockwindow", "mnuWindow"},
                  {"mnuPurReport", "mnuPurchaseReportMain"}};
    for (const auto& p : places) {
        auto* menu = w.findChild<QMenu*>(QString::fromLatin1(p.menu));
        ASSERT_NE(menu, nullptr) << p.menu;
        EXPECT_TRUE(menu->actions().contains(MenuTree::action(&w, QString::fromLatin1(p.item)))) << p.item;
        EXPECT_EQ(menu->menuAction()->objectName(), QString::fromLatin1(p.menu));
    }
    // Control arrays: one name, told apart by index; the gaps do not exist.
    EXPECT_EQ(MenuTree::action(&w, QStringLiteral("pops"), 9)->text(), "Cancel");
    EXPECT_EQ(MenuTree::action(&w, QStringLiteral("pops"), 2), nullptr);
    EXPECT_EQ(MenuTree::action(&w, QStringLiteral("mnupopdesnd"), 8)->text(), "Desending");
    EXPECT_EQ(MenuTree::action(&w, QStringLiteral("popReport"), 2)->text(), "Both");
}

// The template's menu catalogue holds one row per grantable menu id of the tree,
// with the item's caption and the menu id of the menu above it.
TEST(MenuTree, TemplateMenuCatalogueMatchesTheTree) {
    Connection conn;
    conn.open(TestServer::connectionString());
    TemplateDatabase::ensureInstalled(conn);
    Recordset rs = conn.openRecordset(QStringLiteral("select Menuid, MenuName, ParentId from %1.menu_details order by Menuid")
                                          .arg(Connection::quoteDatabaseName(TemplateDatabase::name())));
    const QMap<int, QList<TreeRow>> tree = treeById();

    QSet<int> catalogue;
    for (; !rs.eof(); rs.moveNext()) {
        const int id = rs.value(QStringLiteral("Menuid")).toInt();
        const QString name = rs.text(QStringLiteral("MenuName"));
        const int parent = rs.value(QStringLiteral("ParentId")).toInt();
        // Rights rows of their own, on no menu item: 210, the Insurance Company
        // window's buttons (its command carries menu id 0).
        if (id == 210) {
            EXPECT_EQ(name, QStringLiteral("Insurance Company"));
            EXPECT_EQ(parent, 2);
            continue;
        }
        catalogue.insert(id);
        ASSERT_TRUE(tree.contains(id)) << "catalogue id " << id << " is on no menu item";
        const QList<TreeRow>& items = tree[id];
        // 205 is catalogued under the short name an upgraded company's row
        // carries; its item reads "Database Maintenance Wizard".
        if (id == 205) {
            EXPECT_EQ(name, QStringLiteral("Database Maint.Wizard"));
            ASSERT_EQ(items.size(), 1);
            EXPECT_EQ(items.first().caption, QStringLiteral("Database Maintenance Wizard"));
            EXPECT_EQ(items.first().parentId, parent);
            continue;
        }
        // One item matches caption and parent; items that share an id under one
        // menu are catalogued as one row naming them all.
        bool match = false;
        QStringList all;
        for (const TreeRow& r : items) {
            all << r.caption;
            match = match || (r.caption == name && r.parentId == parent);
        }
        if (!match && items.size() > 1) {
            bool sameParent = true;
            for (const TreeRow& r : items) sameParent = sameParent && r.parentId == parent;
            match = sameParent && all.join(QStringLiteral(" / ")) == name;
        }
        EXPECT_TRUE(match) << "id " << id << ": catalogue '" << name.toStdString() << "' under " << parent
                           << ", tree '" << all.join(QStringLiteral("', '")).toStdString() << "' under "
                           << items.first().parentId;
    }
    // Every grantable id of the tree is catalogued; 0 and 500 never are.
    for (auto it = tree.cbegin(); it != tree.cend(); ++it) {
        if (it.key() == 0 || it.key() == 500) {
            EXPECT_FALSE(catalogue.contains(it.key()));
            continue;
        }
        EXPECT_TRUE(catalogue.contains(it.key())) << "menu id " << it.key() << " (" << it->first().name.toStdString()
                                                  << ") is not catalogued";
    }
    EXPECT_EQ(catalogue.size(), 170);
}
