#include "CompanyFixtures.h"

#include "company/clsInsertMenu.h"

namespace {

class MenuRowsTest : public CompanyTest {
protected:
    static QStringList rowsFor(Connection& c, const QString& db, const QString& ids = "205, 206, 207, 210") {
        const QString d = Connection::quoteDatabaseName(db);
        QStringList rows;
        auto collect = [&](const QString& sql) {
            for (Recordset rs = c.openRecordset(sql); !rs.eof(); rs.moveNext()) {
                QStringList cells;
                for (int i = 0; i < rs.fieldCount(); ++i) cells << rs.value(i).toString();
                rows << cells.join('|');
            }
        };
        collect(QStringLiteral("SELECT 'M', Menuid, MenuName, ParentId, DefaultMenu FROM %1.menu_details "
                               "WHERE Menuid IN (%2) ORDER BY Menuid").arg(d, ids));
        collect(QStringLiteral("SELECT 'R', RolePrevid, Roleid, menuid, SubFunPrv FROM %1.roleprivileage "
                               "WHERE menuid IN (%2) ORDER BY menuid, Roleid").arg(d, ids));
        collect(QStringLiteral("SELECT 'E', Empprevid, Empid, menuid FROM %1.empprivileage "
                               "WHERE menuid IN (%2) ORDER BY menuid, Empid").arg(d, ids));
        return rows;
    }
    static void removeAll(Connection& c) {
        c.execute("DELETE FROM menu_details WHERE Menuid IN (205, 206, 207, 210)");
        c.execute("DELETE FROM roleprivileage WHERE menuid IN (205, 206, 207, 210)");
        c.execute("DELETE FROM empprivileage WHERE menuid IN (205, 206, 207, 210)");
    }
};

TEST_F(MenuRowsTest, AddsTheTemplatesRowsOnceWhereMissing) {
    ScratchDb db(conn(), scratchName("menu"));
    removeAll(db.conn());
    MessageLog messages;
    clsInsertMenu().sbInsertMenu(db.name());
    EXPECT_TRUE(messages.seen.isEmpty());
    // 205 to 207 with their fixed keys; 210, the Insurance Company window's rights
    // row, which older companies lack, as the template has it.
    const QStringList expected = {"M|205|Database Maint.Wizard|77|0", "M|206|POS|21|0", "M|207|Purchase Report|49|0",
                                  "R|194|R1|205|", "R|195|R1|206|", "R|196|R1|207|",
                                  "E|161|E0|205", "E|162|E0|206", "E|163|E0|207"};
    QStringList stored = rowsFor(conn(), db.name());
    const QStringList template210 = rowsFor(conn(), TemplateDatabase::name(), "210");
    ASSERT_EQ(template210.size(), 3);
    for (const QString& row : template210) EXPECT_TRUE(stored.removeOne(row)) << row.toStdString();
    EXPECT_EQ(stored, expected);
    // A company made from the template holds the rows 205 to 207 as an upgraded one does.
    EXPECT_EQ(rowsFor(conn(), TemplateDatabase::name(), "205, 206, 207"), expected);

    // Again: nothing more.
    const QStringList once = rowsFor(conn(), db.name());
    clsInsertMenu().sbInsertMenu(db.name());
    EXPECT_EQ(rowsFor(conn(), db.name()), once);
}

TEST_F(MenuRowsTest, EachRowIsTestedOnItsOwn) {
    ScratchDb db(conn(), scratchName("menu2"));
    Connection& c = db.conn();
    removeAll(c);
    // The menu row of 206 is there; another role already holds 207.
    c.execute("INSERT INTO menu_details VALUES (206, 'POS', 21, 0)");
    c.execute("INSERT INTO rolemain (Roleid, RoleName) VALUES ('R9', 'Counter')");
    c.execute("INSERT INTO roleprivileage VALUES (5, 'R9', 207, 'XS')");
    MessageLog messages;
    clsInsertMenu().sbInsertMenu(db.name());
    EXPECT_EQ(c.scalar("SELECT COUNT(*) FROM menu_details WHERE Menuid = 206").toInt(), 1);
    EXPECT_EQ(c.scalar("SELECT COUNT(*) FROM roleprivileage WHERE menuid = 206 AND Roleid = 'R1'").toInt(), 1);
    EXPECT_EQ(c.scalar("SELECT COUNT(*) FROM roleprivileage WHERE menuid = 207").toInt(), 1);
    EXPECT_EQ(c.scalar("SELECT Roleid FROM roleprivileage WHERE menuid = 207").toString(), "R9");
    EXPECT_EQ(c.scalar("SELECT COUNT(*) FROM empprivileage WHERE menuid = 207 AND Empid = 'E0'").toInt(), 1);
}

TEST_F(MenuRowsTest, AFailureIsShownAndStopsTheRest) {
    ScratchDb db(conn(), scratchName("menu3"));
    Connection& c = db.conn();
    removeAll(c);
    c.execute("DROP TABLE empprivileage");
    MessageLog messages;
    clsInsertMenu().sbInsertMenu(db.name());
    ASSERT_EQ(messages.seen.size(), 1);
    EXPECT_TRUE(messages.seen.first().text.contains("empprivileage", Qt::CaseInsensitive));
    EXPECT_EQ(messages.seen.first().icon, MsgBox::Information);
    EXPECT_EQ(c.scalar("SELECT COUNT(*) FROM roleprivileage WHERE menuid IN (205, 206, 207)").toInt(), 1);
    EXPECT_EQ(c.scalar("SELECT COUNT(*) FROM menu_details WHERE Menuid IN (205, 206, 207)").toInt(), 0);

    messages.clear();
    clsInsertMenu().sbInsertMenu("  ");
    EXPECT_EQ(messages.seen.size(), 1);
}

}  // namespace
