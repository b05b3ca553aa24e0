#include "UsersFixture.h"

#include "users/MenuCatalogue.h"
#include "users/MenuRightsTree.h"

#include <QTest>

// A small catalogue of its own (menu ids 900 and up) beside the template's.
class MenuRightsTreeTest : public UsersDbTest {
protected:
    void SetUp() override {
        UsersDbTest::SetUp();
        // "Mid" has a larger menu id than its children: they must still find it.
        conn().execute(QStringLiteral(
            "INSERT INTO Menu_Details VALUES (900, 'Top', 0, 0), (950, 'Mid', 900, 0), (920, 'Leaf 1', 950, 0), "
            "(921, 'Leaf 2', 950, 1), (930, 'Sibling', 900, 0)"));
        const MenuCatalogue::Result catalogue = MenuCatalogue::load(gConn);
        failures = catalogue.failures;
        QList<MenuNode> mine;
        for (const MenuNode& n : catalogue.nodes)
            if (n.menuId >= 900) mine.append(n);
        tree = track(new MenuRightsTree);
        tree->sbBuildMenuTree(mine);
        tree->prepare();
        showActive(tree);
    }

    QTreeWidgetItem* item(int menuId) const { return tree->itemOfMenu(menuId); }
    QList<int> ticked() const { return tree->tickedMenuIds(); }
    void space(int menuId) {
        tree->setCurrentItem(item(menuId));
        QTest::keyClick(tree, Qt::Key_Space);
    }

    MenuRightsTree* tree = nullptr;
    QStringList failures;
};

TEST_F(MenuRightsTreeTest, BuildsEveryItemUnderItsParentWithOnlyDefaultsTicked) {
    EXPECT_TRUE(failures.isEmpty()) << failures.join(QLatin1Char('|')).toStdString();
    ASSERT_EQ(tree->itemCount(), 5);
    EXPECT_EQ(item(920)->parent(), item(950));
    EXPECT_EQ(item(950)->parent(), item(900));
    EXPECT_TRUE(item(900)->isExpanded() && item(950)->isExpanded());
    EXPECT_EQ(ticked(), QList<int>{921});
    EXPECT_EQ(item(921)->foreground(0).color(), QColor(255, 0, 0));

    // The whole template catalogue builds without a failure, parents first.
    const MenuCatalogue::Result all = MenuCatalogue::load(gConn);
    EXPECT_TRUE(all.failures.isEmpty());
    EXPECT_GE(all.nodes.size(), 170);
}

TEST_F(MenuRightsTreeTest, TickingAnItemTicksItsSubtreeAndItsAncestorsFollowTheChildren) {
    space(920);  // a leaf: its parent and grandparent follow (Leaf 2 is a default item, ticked already)
    EXPECT_EQ(ticked(), (QList<int>{900, 950, 920, 921}));
    space(930);
    space(920);  // unticked again: Mid stays for Leaf 2, Top for both
    EXPECT_EQ(ticked(), (QList<int>{900, 930, 950, 921}));

    space(900);  // unticking the top unticks and collapses its whole subtree
    EXPECT_TRUE(ticked().isEmpty());
    EXPECT_FALSE(item(900)->isExpanded());
    space(900);  // ticking it ticks and expands the whole subtree
    EXPECT_EQ(ticked().size(), 5);
    EXPECT_TRUE(item(900)->isExpanded());
}

TEST_F(MenuRightsTreeTest, ADefaultItemUntickedIsTickedAgainByTheNextClick) {
    space(921);
    EXPECT_FALSE(tree->isTicked(item(921)));  // the key that unticked it does not tick it back
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, QPoint(tree->viewport()->width() - 2, tree->viewport()->height() - 2));
    EXPECT_TRUE(tree->isTicked(item(921)));
}

TEST_F(MenuRightsTreeTest, StoredRightsAreFoundByMenuIdNotByPosition) {
    tree->setLetters(item(920), QStringLiteral("XSEDCPH"));
    space(900);
    // A stored row whose position is stale (menus were added since) still ticks its menu.
    tree->loadRights({{99, 930, QStringLiteral("XH")}, {1, 12345, QString()}});
    EXPECT_EQ(ticked(), QList<int>{930});
    EXPECT_EQ(tree->letters(item(930)), QStringLiteral("XH"));
    EXPECT_TRUE(tree->letters(item(920)).isEmpty());  // no letters carried over

    const QList<MenuRight> rights = tree->collectRights(true);  // defaults ticked first, in position order
    ASSERT_EQ(rights.size(), 2);
    EXPECT_EQ(rights.at(0).menuId, 930);
    EXPECT_EQ(rights.at(0).letters, QStringLiteral("XH"));
    EXPECT_EQ(rights.at(1).menuId, 921);
    EXPECT_EQ(rights.at(1).position, tree->positionOf(item(921)));
    EXPECT_LT(rights.at(0).position, rights.at(1).position);
}
