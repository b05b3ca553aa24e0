#include "support/BooksCheck.h"
#include "PartyFixture.h"

#include "core/hooks/RightsHook.h"
#include "core/hooks/ShellHooks.h"
#include "masters/DepotStore.h"
#include "masters/frmDepot.h"
#include "platform/MsgBox.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QRadioButton>
#include <QTableWidget>
#include <QTreeWidget>

// Depots with their ledgers in group 58, the grid and the tree.
class DepotTest : public PartyDbTest {
protected:
    void SetUp() override {
        PartyDbTest::SetUp();
        emptyTables({"Depot", "TransactionMaster", "GeneralLedger", "Inventory"});
        conn().execute(QStringLiteral("DELETE FROM AccountLedger WHERE HeadCode = 58 OR LedCode IN ('700', '701', '702', '703')"));
        conn().execute(QStringLiteral("UPDATE ParamList SET ParamValue = '1' WHERE ParamName = 'Depot' AND ParamType = 4"));
        conn().execute(QStringLiteral("INSERT INTO AccountLedger (LedCode, LedName, HeadCode) VALUES "
                                      "('Depot', 'Main Depot', 58), ('700', 'Store East', 58), ('701', 'Store West', 58)"));
        conn().execute(QStringLiteral("INSERT INTO Depot (DCode, DName, City, LedCode) VALUES "
                                      "(1, 'Main Depot', 'Pune', 'Depot'), (2, 'Store East', 'Pune', '700'), "
                                      "(7, 'Store West', 'Goa', '701')"));
    }
    static DepotEntry entry(const QString& name, const QString& ledCode) {
        DepotEntry e;
        e.name = name;
        e.city = QStringLiteral("Delhi");
        e.ledCode = ledCode;
        e.ledName = name;
        return e;
    }
    static QString ledger(const QString& code) {
        return value(QStringLiteral("SELECT CONCAT_WS('|', LedName, HeadCode) FROM AccountLedger WHERE LedCode = ?"), {code})
            .toString();
    }
};

TEST_F(DepotTest, NewDepotTakesTheNextCodeAndItsLedgerAnEditKeepsBothCodes) {
    int code = 0;
    ASSERT_TRUE(DepotRows::save(conn(), entry(QStringLiteral("Store North"), QStringLiteral("702")), true, 0, &code).ok());
    EXPECT_EQ(code, 8) << "gaps are not reused";
    EXPECT_EQ(value(QStringLiteral("SELECT CONCAT_WS('|', DName, City, LedCode) FROM Depot WHERE DCode = 8")).toString(),
              QStringLiteral("Store North|Delhi|702"));
    EXPECT_EQ(ledger(QStringLiteral("702")), QStringLiteral("Store North|58"));

    conn().execute(QStringLiteral("UPDATE AccountLedger SET HeadCode = 24 WHERE LedCode = '702'"));
    BooksCheck::standOpeningBalance(conn(), QStringLiteral("702"), QStringLiteral("12.5"));
    DepotEntry renamed = entry(QStringLiteral("Store North Hub"), QStringLiteral("702"));
    ASSERT_TRUE(DepotRows::save(conn(), renamed, false, 8).ok());
    EXPECT_EQ(value(QStringLiteral("SELECT DName FROM Depot WHERE DCode = 8")).toString(), QStringLiteral("Store North Hub"));
    EXPECT_EQ(ledger(QStringLiteral("702")), QStringLiteral("Store North Hub|58")) << "the ledger returns to group 58";
    EXPECT_EQ(value(QStringLiteral("SELECT Balance FROM AccountLedger WHERE LedCode = '702'")).toString(), QStringLiteral("12.5000"));
    EXPECT_EQ(ledgers->calls, (QStringList{QStringLiteral("add 702|Store North"), QStringLiteral("update 702|Store North Hub")}));
}

TEST_F(DepotTest, SaveRefusesTakenNamesAndCodes) {
    const struct {
        const char* what;
        const char* name;
        const char* ledName;
        const char* ledCode;
        bool isNew;
        int code;
        const char* message;
    } cases[] = {
        {"a depot's name, case and blanks aside", " store EAST ", "Other", "703", true, 0, "Depot Name already used."},
        {"a ledger's name", "Depot X", "Store West", "703", true, 0, "A Ledger with Store West  already exists..."},
        {"a ledger's code", "Depot X", "Depot X", "700", true, 0, "A Ledger with 700  already exists..."},
        {"an edit to another depot's name", "Store West", "Store East", "700", false, 2, "Depot Name already used."},
        {"an edit to another ledger's name", "Store East", "Main Depot", "700", false, 2,
         "A Ledger with Main Depot   already exists..."},
        {"an edit of a depot gone meanwhile", "Gone", "Gone", "703", false, 9, "Record not found"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        DepotEntry e = entry(QString::fromLatin1(c.name), QString::fromLatin1(c.ledCode));
        e.ledName = QString::fromLatin1(c.ledName);
        EXPECT_EQ(DepotRows::save(conn(), e, c.isNew, c.code).outcome.message(), QString::fromLatin1(c.message));
    }
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Depot")), 3);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM AccountLedger WHERE LedCode = '703'")), 0);
}

// The ledger and the depot are written together or not at all.
TEST_F(DepotTest, AFailurePartWayLeavesNeitherLedgerNorDepot) {
    failOn("Depot");
    EXPECT_FALSE(DepotRows::save(conn(), entry(QStringLiteral("Store North"), QStringLiteral("702")), true).ok());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM AccountLedger WHERE LedCode = '702'")), 0);
    dropTrigger();
    failOn("AccountLedger", "UPDATE");
    EXPECT_FALSE(DepotRows::save(conn(), entry(QStringLiteral("Store East 2"), QStringLiteral("700")), false, 2).ok());
    EXPECT_EQ(value(QStringLiteral("SELECT DName FROM Depot WHERE DCode = 2")).toString(), QStringLiteral("Store East"));
    dropTrigger();
    failOn("Depot", "DELETE");
    EXPECT_FALSE(DepotRows::remove(conn(), 7, QStringLiteral("701")).ok());
    EXPECT_EQ(ledger(QStringLiteral("701")), QStringLiteral("Store West|58")) << "the ledger stays with its depot";
    EXPECT_TRUE(ledgers->calls.isEmpty());
}

TEST_F(DepotTest, DeleteRefusesTheDefaultAndDepotsInUseAndKeepsDepotAndLedgerTogether) {
    struct Case {
        const char* what;
        const char* setup;
        int code;
        const char* ledCode;
        const char* message;
    };
    const Case cases[] = {
        {"gone", "", 9, "709", "Record not found"},
        {"the default depot", "", 1, "Depot", "You cannot delete the default Depot"},
        {"a document's depot", "INSERT INTO TransactionMaster (Code, TransType, VNo, TransDate, DCode) VALUES (1, 'SI', 1, '2024-04-02', 7)",
         7, "701", "Depot with reference cannot be deleted"},
        {"a transfer naming its ledger, cancelled or not",
         "INSERT INTO TransactionMaster (Code, TransType, VNo, TransDate, LedCodeDr, Cancelled) VALUES (1, 'TD', 1, '2024-04-02', '701', 1)",
         7, "701", "Depot with reference cannot be deleted"},
        {"a ledger line", "INSERT INTO GeneralLedger (VDate, SlNo, VType, VNo, LedCode) VALUES ('2024-04-02', 1, 'PS', 1, '701')",
         7, "701", "Depot with reference cannot be deleted"},
        {"a stock row", "INSERT INTO Inventory (InvDate, PCode, BatchCode, DCode) VALUES ('2024-04-02', 'P1', 'B1', 7)", 7, "701",
         "Depot with reference cannot be deleted"},
        {"its ledger a default ledger", "UPDATE ParamList SET ParamValue = '701' WHERE ParamName = 'Cash' AND ParamType = 4", 7,
         "701", "Data is in use...... So you can't Delete Now"},
    };
    const QString cash = value(QStringLiteral("SELECT ParamValue FROM ParamList WHERE ParamName = 'Cash' AND ParamType = 4")).toString();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (*c.setup) conn().execute(QString::fromLatin1(c.setup));
        EXPECT_EQ(DepotRows::remove(conn(), c.code, QString::fromLatin1(c.ledCode)).outcome.message(),
                  QString::fromLatin1(c.message));
        emptyTables({"TransactionMaster", "GeneralLedger", "Inventory"});
        conn().execute(QStringLiteral("UPDATE ParamList SET ParamValue = ? WHERE ParamName = 'Cash' AND ParamType = 4"), {cash});
    }
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Depot")), 3);
    EXPECT_EQ(ledger(QStringLiteral("701")), QStringLiteral("Store West|58"));

    const DepotResult done = DepotRows::remove(conn(), 7, QStringLiteral("701"));
    ASSERT_TRUE(done.ok());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM AccountLedger WHERE LedCode = '701'")), 0);
    EXPECT_EQ(ledgers->calls, QStringList{QStringLiteral("delete 701")});
    conn().execute(QStringLiteral("DELETE FROM AccountLedger WHERE LedCode = '700'"));
    EXPECT_EQ(DepotRows::remove(conn(), 2, QStringLiteral("700")).remark, QStringLiteral("deletion  cancelled..."));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Depot")), 1);
}

// In the window: the tree and its key map, a name typed in new mode, saving,
// picking in the tree and the grid, searching.
TEST_F(DepotTest, WindowEntersPicksAndSearchesDepots) {
    frmDepot* w = open(new frmDepot, frmDepot::kMenuId);
    EXPECT_EQ(child<QLabel>(w, "lblTotCount")->text(), QStringLiteral("Total 3 Depots."));
    auto* tree = child<QTreeWidget>(w, "treView");
    ASSERT_NE(w->node(QStringLiteral("D7")), nullptr);
    EXPECT_EQ(w->node(QStringLiteral("D7"))->text(0), QStringLiteral("Store West"));
    EXPECT_TRUE(tree->isVisible());

    // A name that exists shows that depot; a new one proposes its ledger.
    typeInto(w, "txtWDName", QStringLiteral("Store West"));
    QTest::keyClick(child<QLineEdit>(w, "txtWDName"), Qt::Key_Return);
    pump();
    EXPECT_EQ(text(w, "txtLedCode"), QStringLiteral("701"));
    EXPECT_FALSE(child<QGroupBox>(w, "fraDepot")->isEnabled());
    EXPECT_TRUE(child<QWidget>(w, "cmdedit")->isEnabled());
    click(w, "CmdClear");
    typeInto(w, "txtWDName", QStringLiteral("Store North"));
    QTest::keyClick(child<QLineEdit>(w, "txtWDName"), Qt::Key_Return);
    pump();
    const QString proposed = text(w, "txtLedCode");
    EXPECT_FALSE(proposed.isEmpty());
    EXPECT_EQ(text(w, "txtLedName"), QStringLiteral("Store North"));
    typeInto(w, "txtCity", QStringLiteral("Agra"));
    click(w, "CmdSave");
    EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(ledger(proposed), QStringLiteral("Store North|58"));
    ASSERT_NE(w->node(QStringLiteral("D8")), nullptr) << "the tree is rebuilt";

    // Picking a depot in the tree shows it; Edit and Save rename it.
    tree->setCurrentItem(w->node(QStringLiteral("D8")));
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(w->node(QStringLiteral("D8"))).center());
    pump();
    EXPECT_EQ(text(w, "txtCity"), QStringLiteral("Agra"));
    QTest::keyClick(tree, Qt::Key_Return);
    pump();
    EXPECT_TRUE(child<QGroupBox>(w, "fraDepot")->isEnabled()) << "Enter on a depot edits it";
    typeInto(w, "txtWDName", QStringLiteral("Store Agra"));
    click(w, "CmdSave");
    EXPECT_EQ(value(QStringLiteral("SELECT DName FROM Depot WHERE DCode = 8")).toString(), QStringLiteral("Store Agra"));
    EXPECT_EQ(ledger(proposed), QStringLiteral("Store Agra|58"));

    // A search by city lists the grid; none found falls back to every depot.
    auto* type = child<QComboBox>(w, "cbotype");
    type->setFocus();
    QTest::keyClick(type, Qt::Key_Down);
    QTest::keyClick(type, Qt::Key_Down);
    pump();
    ASSERT_EQ(type->currentIndex(), 2);
    typeInto(w, "txtSWith", QStringLiteral("pu"));
    click(w, "cmdSearch");
    auto* grid = child<QTableWidget>(w, "dgView");
    EXPECT_TRUE(grid->isVisible());
    EXPECT_EQ(grid->rowCount(), 2);
    EXPECT_TRUE(grid->isColumnHidden(0));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(1, 2)).center());
    pump();
    EXPECT_EQ(text(w, "txtWDName"), grid->item(1, 2)->text());
    typeInto(w, "txtSWith", QStringLiteral("zz"));
    click(w, "cmdSearch");
    EXPECT_EQ(messages, QStringList{QStringLiteral("No records")});
    EXPECT_EQ(type->currentIndex(), 0);
    EXPECT_EQ(grid->rowCount(), 4);
}

// An edit of a depot deleted at another desk since it was shown: the save is
// told so, and what was typed stays on screen to be saved again.
TEST_F(DepotTest, AnEditOfADepotGoneMeanwhileIsToldAndKept) {
    frmDepot* w = open(new frmDepot, frmDepot::kMenuId);
    typeInto(w, "txtWDName", QStringLiteral("Store West"));
    QTest::keyClick(child<QLineEdit>(w, "txtWDName"), Qt::Key_Return);
    pump();
    click(w, "cmdedit");
    typeInto(w, "txtCity", QStringLiteral("Panaji"));
    conn().execute(QStringLiteral("DELETE FROM Depot WHERE DCode = 7"));
    click(w, "CmdSave");
    EXPECT_EQ(messages, QStringList{QStringLiteral("Record not found")});
    EXPECT_EQ(text(w, "txtWDName"), QStringLiteral("Store West"));
    EXPECT_EQ(text(w, "txtCity"), QStringLiteral("Panaji"));
    EXPECT_TRUE(child<QGroupBox>(w, "fraDepot")->isEnabled());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Depot")), 2);
}

TEST_F(DepotTest, WindowButtonsCheckTheirRights) {
    frmDepot* w = open(new frmDepot, frmDepot::kMenuId);
    typeInto(w, "txtWDName", QStringLiteral("Store South"));
    QTest::keyClick(child<QLineEdit>(w, "txtWDName"), Qt::Key_Return);
    pump();
    loginWithoutRights();
    for (const char* button : {"CmdSave", "CmdClear"}) {
        messages.clear();
        click(w, button);
        EXPECT_EQ(messages, QStringList{RightsHook::kNoRightMessage}) << button;
    }
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Depot")), 3);
}

// The sort menu's statement holds for every column of the depot grid, and the
// re-read grid keeps its code columns hidden.
TEST_F(DepotTest, SortStateOfEachColumnReadsTheGridAgain) {
    frmDepot* w = open(new frmDepot, frmDepot::kMenuId);
    auto* grid = child<QTableWidget>(w, "dgView");
    QHeaderView* header = grid->horizontalHeader();
    for (int column = 0; column < grid->columnCount(); ++column) {
        SCOPED_TRACE(column);
        emit header->customContextMenuRequested(QPoint(header->sectionViewportPosition(column) + 2, 2));
        ASSERT_FALSE(ShellHooks::gSortColumn.isEmpty());
        ShellHooks::gSortGrid(conn().openRecordset(QStringLiteral("Select %1 from %2 order by %3 desc")
                                                       .arg(ShellHooks::gSortFields, ShellHooks::gSortFrom, ShellHooks::gSortColumn))
                                  .detach());
        ASSERT_EQ(grid->rowCount(), 3);
        EXPECT_TRUE(grid->isColumnHidden(0));
    }
    emit header->customContextMenuRequested(QPoint(header->sectionViewportPosition(2) + 2, 2));
    ShellHooks::gSortGrid(conn().openRecordset(QStringLiteral("Select %1 from %2 order by %3 desc")
                                                   .arg(ShellHooks::gSortFields, ShellHooks::gSortFrom, ShellHooks::gSortColumn))
                              .detach());
    EXPECT_EQ(grid->item(0, 2)->text(), QStringLiteral("Store West"));
}

// The option buttons switch between grid and tree, and Alt+T brings the tree
// back with the focus. (Alt+L stays the Close button's access key.)
TEST_F(DepotTest, ViewSwitchesShowGridOrTree) {
    frmDepot* w = open(new frmDepot, frmDepot::kMenuId);
    QApplication::setActiveWindow(w);
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    auto* grid = child<QTableWidget>(w, "dgView");
    auto* tree = child<QTreeWidget>(w, "treView");
    QTest::mouseClick(child<QRadioButton>(w, "optGrid"), Qt::LeftButton, {}, QPoint(4, 4));
    pump();
    EXPECT_TRUE(grid->isVisible());
    EXPECT_FALSE(tree->isVisible());
    child<QLineEdit>(w, "txtWDName")->setFocus();
    QTest::keyClick(child<QLineEdit>(w, "txtWDName"), Qt::Key_T, Qt::AltModifier);
    pump();
    EXPECT_TRUE(tree->isVisible());
    EXPECT_FALSE(grid->isVisible());
    EXPECT_TRUE(tree->hasFocus());
}

// A depot whose ledger row is gone shows its own ledger code with no name, and
// its delete never takes the ledger of the depot shown before it, whatever
// ledger code the window passes.
TEST_F(DepotTest, ADepotWithoutItsLedgerRowNeverTakesAnotherDepotsLedger) {
    conn().execute(QStringLiteral("UPDATE Depot SET LedCode = '709' WHERE DCode = 7"));
    frmDepot* w = open(new frmDepot, frmDepot::kMenuId);
    auto* tree = child<QTreeWidget>(w, "treView");
    for (const char* key : {"D2", "D7"}) {
        QTreeWidgetItem* item = w->node(QString::fromLatin1(key));
        ASSERT_NE(item, nullptr) << key;
        tree->setCurrentItem(item);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(item).center());
        pump();
    }
    ASSERT_EQ(text(w, "txtWDName"), QStringLiteral("Store West"));
    EXPECT_EQ(text(w, "txtLedCode"), QStringLiteral("709"));
    EXPECT_EQ(text(w, "txtLedName"), QString());
    click(w, "CmdDelete");
    EXPECT_EQ(messages, (QStringList{QStringLiteral("Do you want to delete the current depot 'Store West' ?"),
                                     QStringLiteral("deletion  cancelled...")}));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Depot WHERE DCode = 7")), 0);
    EXPECT_EQ(ledger(QStringLiteral("700")), QStringLiteral("Store East|58")) << "the other depot keeps its ledger";

    // The store reads the depot's ledger from its row.
    EXPECT_EQ(DepotRows::remove(conn(), 2, QStringLiteral("Depot")).outcome.message(), QString());
    EXPECT_EQ(ledger(QStringLiteral("Depot")), QStringLiteral("Main Depot|58"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM AccountLedger WHERE LedCode = '700'")), 0);
}

// A new depot's name is tested before its ledger fields: a name another depot
// bears (letter case and outer blanks aside) is refused first.
TEST_F(DepotTest, ANewDepotsTakenNameIsToldBeforeAnEmptyLedger) {
    frmDepot* w = open(new frmDepot, frmDepot::kMenuId);
    click(w, "CmdClear");
    typeInto(w, "txtWDName", QStringLiteral(" store EAST "));
    QTest::keyClick(child<QLineEdit>(w, "txtWDName"), Qt::Key_Tab);
    pump();
    ASSERT_TRUE(child<QLineEdit>(w, "txtLedCode")->isEnabled());
    child<QLineEdit>(w, "txtLedCode")->clear();
    click(w, "CmdSave");
    EXPECT_EQ(messages, QStringList{QStringLiteral("Depot Name already used.")});
    EXPECT_TRUE(child<QLineEdit>(w, "txtWDName")->hasFocus());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Depot")), 3);
}
