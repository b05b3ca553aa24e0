#include "MastersFixture.h"

#include "core/hooks/RightsHook.h"
#include "core/hooks/ShellHooks.h"
#include "core/hooks/WindowRegistry.h"
#include "core/db/Recordset.h"
#include "masters/frmManfacturer.h"
#include "core/state/ProgramState.h"
#include "masters/frmArea.h"
#include "masters/frmDoctors.h"
#include "masters/frmGeneric.h"
#include "masters/frmShelf.h"
#include "platform/MsgBox.h"
#include "support/HeldEscTimer.h"

#include <gtest/gtest.h>

#include <functional>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

// The master-window pattern, driven on the shelf window with real keys and
// clicks: modes, the search strip, the grid, Enter and Esc, and the rights.
class ShelfWindowTest : public MastersDbTest {
protected:
    void SetUp() override {
        MastersDbTest::SetUp();
        emptyTables({"product", "ShelfDetails", "GenericNames"});
        conn().execute(QStringLiteral("UPDATE ParamList SET ParamValue = 'S01' WHERE ParamName = 'ShelfCode' AND ParamType = 4"));
        conn().execute(QStringLiteral("INSERT INTO ShelfDetails (ShelfCode, ShelfDesc) VALUES "
                                      "('S01', 'Antibiotics'), ('B7', 'Baby care'), ('C2', 'Cold chain')"));
    }

    frmShelf* openShelf(int menuId = 7) { return open(new frmShelf, menuId); }
    template <typename T = QWidget>
    static T* child(QWidget* w, const char* name) {
        T* c = w->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(c, nullptr) << name;
        return c;
    }
    static void click(QWidget* w, const char* name) {
        QTest::mouseClick(child<QPushButton>(w, name), Qt::LeftButton);
        pump();
    }
    static void typeInto(QWidget* w, const char* name, const QString& text) {
        auto* box = child<QLineEdit>(w, name);
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, text);
    }
    static void clickRow(QWidget* w, int row) {
        auto* grid = child<QTableWidget>(w, "dgDoct");
        const QRect cell = grid->visualRect(grid->model()->index(row, 1));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
        pump();
    }
    static QStringList gridCodes(QWidget* w) {
        auto* grid = child<QTableWidget>(w, "dgDoct");
        QStringList out;
        for (int r = 0; r < grid->rowCount(); ++r) out << grid->item(r, 0)->text();
        return out;
    }
    // Which of code, name, Save, Edit, Delete are enabled.
    static QString mode(QWidget* w) {
        QString m;
        for (const char* n : {"TxtCode", "txtname", "CmdSave", "cmdedit", "CmdDelete"})
            m += child<QWidget>(w, n)->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
        return m;
    }
    static QString text(QWidget* w, const char* name) { return child<QLineEdit>(w, name)->text(); }
    static constexpr const char* kNew = "11100";
    static constexpr const char* kView = "00011";
    static constexpr const char* kEdit = "01100";
};

TEST_F(ShelfWindowTest, LoadsInNewModeWithTheListTheCountAndTheNextCode) {
    frmShelf* w = openShelf();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Shelf"));
    EXPECT_EQ(gridCodes(w), (QStringList{"S01", "B7", "C2"})) << "ordered by description";
    EXPECT_EQ(child<QLabel>(w, "lblTotCount")->text(), QStringLiteral("Total 3 Shelfs."));
    EXPECT_EQ(QString::fromLatin1(kNew), mode(w));
    EXPECT_EQ(text(w, "TxtCode"), QStringLiteral("S02"));
    EXPECT_FALSE(child<QWidget>(w, "txtSearch")->isEnabled());
}

// Typing a new shelf and pressing Enter moves code -> name -> Save, which saves
// it, lists it and proposes the code after it.
TEST_F(ShelfWindowTest, EnterWalksToSaveWhichStoresTrimmedValues) {
    frmShelf* w = openShelf();
    typeInto(w, "TxtCode", QStringLiteral(" S05 "));
    QTest::keyClick(child<QLineEdit>(w, "TxtCode"), Qt::Key_Return);
    pump();
    ASSERT_TRUE(child<QWidget>(w, "txtname")->hasFocus());
    QTest::keyClicks(child<QLineEdit>(w, "txtname"), QStringLiteral("  Dental  "));
    QTest::keyClick(child<QLineEdit>(w, "txtname"), Qt::Key_Return);
    pump();
    ASSERT_TRUE(child<QWidget>(w, "CmdSave")->hasFocus());
    QTest::keyClick(child<QWidget>(w, "CmdSave"), Qt::Key_Return);
    pump();
    EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(value(QStringLiteral("SELECT ShelfDesc FROM ShelfDetails WHERE ShelfCode = 'S05'")).toString(),
              QStringLiteral("Dental"));
    EXPECT_EQ(child<QLabel>(w, "lblTotCount")->text(), QStringLiteral("Total 4 Shelfs."));
    EXPECT_EQ(text(w, "TxtCode"), QStringLiteral("S06"));
    EXPECT_EQ(QString::fromLatin1(kNew), mode(w));
    EXPECT_TRUE(gridCodes(w).contains(QStringLiteral("S05")));
}

TEST_F(ShelfWindowTest, GridShowsARowEditRenamesItAndDeleteAsksAndRemovesIt) {
    frmShelf* w = openShelf();
    clickRow(w, 1);
    EXPECT_EQ(text(w, "TxtCode"), QStringLiteral("B7"));
    EXPECT_EQ(text(w, "txtname"), QStringLiteral("Baby care"));
    EXPECT_EQ(QString::fromLatin1(kView), mode(w));

    click(w, "cmdedit");
    EXPECT_EQ(QString::fromLatin1(kEdit), mode(w));
    typeInto(w, "txtname", QStringLiteral("Cold chain"));
    click(w, "CmdSave");
    EXPECT_EQ(messages, QStringList{QStringLiteral("Shelf Name Already Exists")});
    EXPECT_EQ(text(w, "txtname"), QStringLiteral("Cold chain")) << "a refused save keeps what was typed";
    EXPECT_EQ(QString::fromLatin1(kEdit), mode(w));
    typeInto(w, "txtname", QStringLiteral("Babies"));
    click(w, "CmdSave");
    EXPECT_EQ(value(QStringLiteral("SELECT ShelfDesc FROM ShelfDetails WHERE ShelfCode = 'B7'")).toString(),
              QStringLiteral("Babies"));
    EXPECT_EQ(QString::fromLatin1(kNew), mode(w));

    // Delete: refused for a shelf a product names; asked, then done, for another.
    conn().execute(QStringLiteral("INSERT INTO product (pCode, pName, GpCode, ShelfCode) VALUES ('P1', 'P1', '', 'C2')"));
    messages.clear();
    clickRow(w, gridCodes(w).indexOf(QStringLiteral("C2")));
    click(w, "CmdDelete");
    EXPECT_EQ(messages, QStringList{QStringLiteral("Shelf with reference can't delete")});
    messages.clear();
    clickRow(w, gridCodes(w).indexOf(QStringLiteral("B7")));
    answers = {MsgBox::No};
    click(w, "CmdDelete");
    EXPECT_EQ(messages, QStringList{QStringLiteral("Do you want to delete the Shelf 'Babies'")});
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ShelfDetails WHERE ShelfCode = 'B7'")), 1);
    click(w, "CmdDelete");
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ShelfDetails WHERE ShelfCode = 'B7'")), 0);
    EXPECT_EQ(QString::fromLatin1(kNew), mode(w));
    EXPECT_EQ(child<QLabel>(w, "lblTotCount")->text(), QStringLiteral("Total 2 Shelfs."));
}

TEST_F(ShelfWindowTest, TypingAnExistingCodeShowsItsRow) {
    frmShelf* w = openShelf();
    typeInto(w, "TxtCode", QStringLiteral("c2"));
    QTest::keyClick(child<QLineEdit>(w, "TxtCode"), Qt::Key_Tab);
    pump();
    EXPECT_EQ(text(w, "txtname"), QStringLiteral("Cold chain"));
    EXPECT_EQ(QString::fromLatin1(kView), mode(w));
}

TEST_F(ShelfWindowTest, SearchStripFiltersAndFallsBackToAllOnNoRecords) {
    frmShelf* w = openShelf();
    auto* option = child<QComboBox>(w, "cboSearch");
    option->setFocus();
    QTest::keyClick(option, Qt::Key_Down);  // "Shelf Code"
    pump();
    ASSERT_EQ(option->currentIndex(), 1);
    EXPECT_FALSE(child<QWidget>(w, "cmdSearch")->isEnabled()) << "no text yet";
    typeInto(w, "txtSearch", QStringLiteral("%"));
    EXPECT_TRUE(child<QWidget>(w, "cmdSearch")->isEnabled());
    click(w, "cmdSearch");
    EXPECT_EQ(gridCodes(w).size(), 3) << "a typed % is the whole pattern";

    option->setFocus();
    QTest::keyClick(option, Qt::Key_Down);  // "Shelf Desc"
    pump();
    typeInto(w, "txtSearch", QStringLiteral("c"));
    QTest::keyClick(child<QLineEdit>(w, "txtSearch"), Qt::Key_Return);  // Enter moves on to Search
    pump();
    click(w, "cmdSearch");
    EXPECT_EQ(gridCodes(w), QStringList{QStringLiteral("C2")});

    typeInto(w, "txtSearch", QStringLiteral("zz"));
    click(w, "cmdSearch");
    EXPECT_EQ(messages, QStringList{QStringLiteral("No records")});
    EXPECT_EQ(option->currentIndex(), 0);
    EXPECT_EQ(gridCodes(w).size(), 3);
    EXPECT_EQ(QString::fromLatin1(kNew), mode(w));
}

TEST_F(ShelfWindowTest, FirstEscClearsAndASecondClosesTheWindow) {
    QPointer<frmShelf> w = openShelf();
    clickRow(w, 0);
    ASSERT_EQ(QString::fromLatin1(kView), mode(w));
    HeldEscTimer heldEsc;  // the second Esc comes within the second however slow the machine
    QTest::keyClick(w->focusWidget() ? w->focusWidget() : w.data(), Qt::Key_Escape);
    pump();
    EXPECT_EQ(QString::fromLatin1(kNew), mode(w));
    EXPECT_EQ(text(w, "TxtCode"), QStringLiteral("S02"));
    QTest::keyClick(w->focusWidget() ? w->focusWidget() : w.data(), Qt::Key_Escape);
    pump();
    EXPECT_TRUE(w.isNull() || !w->isVisible());
}

// Each button refuses without its right, whoever opened the window, and stores
// nothing; a window that acts under no menu refuses even the administrator.
TEST_F(ShelfWindowTest, EveryButtonChecksItsRightWhenItRuns) {
    struct Case {
        const char* button;
        bool viewFirst;
    };
    const Case cases[] = {{"CmdSave", false}, {"cmdedit", true}, {"CmdDelete", true}, {"CmdClear", true}};
    for (bool noMenu : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.button) + (noMenu ? " under no menu" : " without rights"));
            gUserId = QStringLiteral("admin");
            gEmpId = QStringLiteral("E0");
            frmShelf* w = openShelf(noMenu ? -1 : 7);
            if (noMenu) RightsHook::actUnder(w, -1);
            if (c.viewFirst) clickRow(w, 0);
            else {
                typeInto(w, "TxtCode", QStringLiteral("N1"));
                typeInto(w, "txtname", QStringLiteral("New"));
            }
            const QString before = mode(w);
            if (!noMenu) loginWithoutRights();
            messages.clear();
            click(w, c.button);
            EXPECT_EQ(messages, QStringList{RightsHook::kNoRightMessage});
            EXPECT_EQ(mode(w), before);
            w->close();
        }
    }
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ShelfDetails")), 3);
}

// The generic-name window differs by its chemical check box, saved, shown,
// enabled with the name and unchecked by Clear.
TEST_F(ShelfWindowTest, GenericWindowKeepsTheChemicalFlag) {
    frmGeneric* w = open(new frmGeneric, 131);
    auto* chem = child<QCheckBox>(w, "chkchem");
    typeInto(w, "TxtCode", QStringLiteral("G9"));
    typeInto(w, "txtname", QStringLiteral("Zinc"));
    QTest::mouseClick(chem, Qt::LeftButton, {}, QPoint(5, chem->height() / 2));
    ASSERT_TRUE(chem->isChecked());
    click(w, "CmdSave");
    EXPECT_EQ(value(QStringLiteral("SELECT chemical FROM GenericNames WHERE GenericID = 'G9'")).toInt(), 1);
    EXPECT_FALSE(chem->isChecked());
    EXPECT_TRUE(chem->isEnabled());
    clickRow(w, 0);
    EXPECT_TRUE(chem->isChecked());
    EXPECT_FALSE(chem->isEnabled());
    EXPECT_EQ(child<QLabel>(w, "lblTotCount")->text(), QStringLiteral("Total 1 Generic Names."));
}

// A click on the grid hands the main window's sort menu its column, select list
// and table; a right-button release where no cell lies (the header, the blank
// below the rows) pops the menu up, and its re-read rows fill the grid.
TEST_F(ShelfWindowTest, GridRightClickPopsTheSortMenuOverTheClickedColumn) {
    QWidget main;
    auto* sortMenu = new QMenu(&main);
    sortMenu->setObjectName(QStringLiteral("mnupopsort"));
    sortMenu->addAction(QStringLiteral("Asending"));
    WindowRegistry::setMainWindow(&main);
    frmShelf* w = openShelf();
    auto* grid = child<QTableWidget>(w, "dgDoct");
    clickRow(w, 0);
    EXPECT_EQ(ShellHooks::gSortColumn, QStringLiteral("ShelfDesc"));
    EXPECT_EQ(ShellHooks::gSortFields, QStringLiteral("ShelfCode , ShelfDesc"));
    EXPECT_EQ(ShellHooks::gSortFrom, QStringLiteral("ShelfDetails"));

    const QPoint onCell = grid->visualRect(grid->model()->index(0, 1)).center();
    QTest::mouseClick(grid->viewport(), Qt::RightButton, {}, onCell);
    EXPECT_FALSE(sortMenu->isVisible()) << "over a cell the menu stays shut";
    QTest::mouseClick(grid->horizontalHeader()->viewport(), Qt::RightButton, {},
                      QPoint(grid->horizontalHeader()->sectionViewportPosition(0) + 5, 5));
    EXPECT_TRUE(sortMenu->isVisible());
    sortMenu->hide();
    QTest::mouseClick(grid->viewport(), Qt::RightButton, {}, QPoint(5, grid->viewport()->height() - 3));
    EXPECT_TRUE(sortMenu->isVisible()) << "below the rows";
    sortMenu->hide();

    // What Desending does with the state: the grid shows the rows in that order.
    const QString sql = QStringLiteral("Select ") + ShellHooks::gSortFields + QStringLiteral(" from ") +
                        ShellHooks::gSortFrom + QStringLiteral(" order by ") + ShellHooks::gSortColumn + QStringLiteral(" desc");
    ShellHooks::gSortGrid(conn().openRecordset(sql).detach());
    EXPECT_EQ(gridCodes(w), (QStringList{QStringLiteral("C2"), QStringLiteral("B7"), QStringLiteral("S01")}));
    EXPECT_EQ(grid->item(0, 1)->text(), QStringLiteral("Cold chain"));

    // The select list holds only the columns a grid shows; any shown column can be chosen.
    conn().execute(QStringLiteral("INSERT INTO GenericNames (GenericID, GenericName) VALUES ('G1', 'Paracetamol')"));
    auto* generic = open(new frmGeneric, 131);
    clickRow(generic, 0);
    EXPECT_EQ(ShellHooks::gSortFields, QStringLiteral("GenericID , GenericName"));
    conn().execute(QStringLiteral("INSERT INTO Manufacturer (ManfCode, ManfName, City) SELECT 'MZ', 'Zen', 'Pune' FROM DUAL "
                                  "WHERE NOT EXISTS (SELECT 1 FROM Manufacturer WHERE ManfCode = 'MZ')"));
    auto* maker = open(new frmManfacturer, 4);
    auto* makerGrid = child<QTableWidget>(maker, "dgMft");
    ASSERT_GT(makerGrid->rowCount(), 0);
    const QModelIndex city = makerGrid->model()->index(0, 3);
    makerGrid->scrollTo(city);
    QTest::mouseClick(makerGrid->viewport(), Qt::LeftButton, {}, makerGrid->visualRect(city).center());
    pump();
    EXPECT_EQ(ShellHooks::gSortColumn, QStringLiteral("City"));
    EXPECT_TRUE(ShellHooks::gSortFields.startsWith(QStringLiteral("ManfCode , ManfName , Address , City")))
        << ShellHooks::gSortFields.toStdString();
    WindowRegistry::setMainWindow(nullptr);
}

// Each master window keeps its own search strip and double-click: the Search
// tool tip and the label before the search text, whether Enter in the search
// text searches or moves on, and whether a double-click on a row goes on to Edit
// (its delete question is in DeleteAsksAndRefusesInEachWindowsOwnWay).
TEST_F(ShelfWindowTest, EachMasterWindowKeepsItsOwnSearchStripAndDoubleClick) {
    emptyTables({"Doctors", "area"});
    conn().execute(QStringLiteral("INSERT INTO GenericNames (GenericID, GenericName) VALUES ('G1', 'Paracetamol')"));
    conn().execute(QStringLiteral("INSERT INTO Doctors (DoctCode, DoctName) VALUES ('D1', 'Dr Rao')"));
    conn().execute(QStringLiteral("INSERT INTO area (AreaCode, AreaName) VALUES ('A1', 'North')"));
    conn().execute(QStringLiteral("INSERT INTO Manufacturer (ManfCode, ManfName) SELECT 'MZ', 'Zen' FROM DUAL "
                                  "WHERE NOT EXISTS (SELECT 1 FROM Manufacturer WHERE ManfCode = 'MZ')"));
    const QString alt = QStringLiteral("Search on selected criteria (ALT + R)");
    const struct {
        std::function<QWidget*()> make;
        int menuId;
        const char* grid;
        QString searchTip, searchFor;
        bool enterSearches, doubleClickEdits;
    } cases[] = {
        {[] { return new frmShelf; }, 7, "dgDoct", QStringLiteral("Search on selected criteria "),
         QStringLiteral("Search for "), false, true},
        {[] { return new frmGeneric; }, 131, "dgDoct", alt, QStringLiteral("Search for"), false, false},
        {[] { return new frmManfacturer; }, 4, "dgMft", alt, QStringLiteral("Search for"), true, true},
        {[] { return new frmDoctors; }, 6, "dgDoct", alt, QStringLiteral("Search for "), false, false},
        {[] { return new frmArea; }, 133, "dgArea", alt, QStringLiteral("Search for:"), true, true},
    };
    for (const auto& c : cases) {
        QWidget* w = open(c.make(), c.menuId);
        SCOPED_TRACE(w->objectName().toStdString());
        EXPECT_EQ(child<QPushButton>(w, "cmdSearch")->toolTip(), c.searchTip);
        EXPECT_EQ(child<QLabel>(w, "lblSearchFor")->text(), c.searchFor);

        // Enter in an empty "Code" search text.
        auto* choice = child<QComboBox>(w, "cboSearch");
        choice->setCurrentIndex(1);
        emit choice->activated(1);
        auto* search = child<QLineEdit>(w, "txtSearch");
        search->setFocus();
        messages.clear();
        QTest::keyClick(search, Qt::Key_Return);
        pump();
        EXPECT_EQ(messages.size(), c.enterSearches ? 1 : 0) << messages.join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(search->hasFocus(), c.enterSearches);
        choice->setCurrentIndex(0);
        emit choice->activated(0);
        pump();
        // Only the doctors' "All Doctors" leaves Search enabled.
        EXPECT_EQ(child<QPushButton>(w, "cmdSearch")->isEnabled(), w->objectName() == QLatin1String("frmDoctors"));

        auto* grid = child<QTableWidget>(w, c.grid);
        ASSERT_GT(grid->rowCount(), 0);
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(0, 1)).center());
        pump();
        ASSERT_FALSE(child<QLineEdit>(w, "txtname")->isEnabled()) << "a click shows the row";
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(0, 1)).center());
        pump();
        EXPECT_EQ(child<QLineEdit>(w, "txtname")->isEnabled(), c.doubleClickEdits);

        w->close();
        pump();
    }
}

// Where the generic-name window departs from the shelf's pattern: Clear leaves
// the focus in the name box; after a save the search runs again with its text
// emptied and, finding nothing, says nothing.
TEST_F(ShelfWindowTest, GenericWindowClearsToTheNameAndSearchesAgainEmptiedAfterASave) {
    conn().execute(QStringLiteral("INSERT INTO GenericNames (GenericID, GenericName, chemical) VALUES ('G1', 'Zinc', 0)"));
    frmGeneric* w = open(new frmGeneric, 131);
    EXPECT_TRUE(child<QWidget>(w, "txtname")->hasFocus());

    auto* option = child<QComboBox>(w, "cboSearch");
    option->setCurrentIndex(1);
    emit option->activated(1);
    typeInto(w, "txtSearch", QStringLiteral("G1"));
    click(w, "cmdSearch");
    click(w, "CmdClear");
    typeInto(w, "TxtCode", QStringLiteral("G2"));
    typeInto(w, "txtname", QStringLiteral("Iron"));
    option->setCurrentIndex(1);
    emit option->activated(1);
    messages.clear();
    click(w, "CmdSave");
    EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(option->currentIndex(), 0);
    EXPECT_EQ(gridCodes(w).size(), 2);
    EXPECT_TRUE(child<QWidget>(w, "txtname")->hasFocus());
}

// The delete's refusal of a row in use and its question, as each window asks
// them: the text, its title, its icon and the answer Enter gives.
TEST_F(ShelfWindowTest, DeleteAsksAndRefusesInEachWindowsOwnWay) {
    emptyTables({"ManuDist", "Manufacturer", "Doctors", "area"});
    conn().execute(QStringLiteral("INSERT INTO GenericNames (GenericID, GenericName, chemical) VALUES ('G1', 'Zinc', 0), "
                                  "('G2', 'Iron', 0)"));
    conn().execute(QStringLiteral("INSERT INTO Manufacturer (ManfCode, ManfName) VALUES ('M1', 'Medico'), ('M2', 'Nova')"));
    conn().execute(QStringLiteral("INSERT INTO Doctors (DoctCode, DoctName) VALUES ('D1', 'Dr Rao')"));
    conn().execute(QStringLiteral("INSERT INTO area (AreaCode, AreaName) VALUES ('A1', 'North')"));
    conn().execute(QStringLiteral("INSERT INTO product (pCode, pName, GpCode, ShelfCode, GenericID, ManfCode) VALUES "
                                  "('P1', 'Aspirin', 'G1', 'S01', 'G1', 'M1')"));
    QList<MsgBox::Request> asked;
    MsgBox::setHandler([&asked](const MsgBox::Request& r) {
        asked << r;
        return r.buttons == MsgBox::YesNo ? int(MsgBox::No) : int(MsgBox::Ok);
    });
    const auto shown = [](const MsgBox::Request& r) {
        return QStringLiteral("%1|%2|%3|%4").arg(r.text, r.title).arg(r.icon).arg(r.defaultButton);
    };
    // A window without a row in use here (usedCode null) is asked only the question.
    const struct {
        std::function<QWidget*()> make;
        int menuId;
        const char* usedCode;
        const char* freeCode;
        QString refusal, question;
    } cases[] = {
        {[] { return new frmShelf; }, 7, "S01", "B7", QStringLiteral("Shelf with reference can't delete|Shelf|64|0"),
         QStringLiteral("Do you want to delete the Shelf 'Baby care'|Shelf|32|0")},
        {[] { return new frmGeneric; }, 131, "G1", "G2", QStringLiteral("Can't Delete. Generic is in use|Delete|48|0"),
         QStringLiteral("Dou you want to Delete the Generic Name?|Corvena|32|256")},
        {[] { return new frmManfacturer; }, 4, "M1", "M2", QStringLiteral("Can't Delete. Data is in use.|Delete Fa|48|0"),
         QStringLiteral("Do you want to Delete the Manufacturer 'Nova' ?|Manufacturer|32|256")},
        {[] { return new frmDoctors; }, 6, nullptr, "D1", {},
         QStringLiteral("Do you want to delete the Doctror 'Dr Rao'|Doctors|32|256")},
        {[] { return new frmArea; }, 133, nullptr, "A1", {},
         QStringLiteral("Do you want to delete the current record?|Area|32|256")},
    };
    for (const auto& c : cases) {
        QWidget* w = open(c.make(), c.menuId);
        SCOPED_TRACE(w->objectName().toStdString());
        for (const char* code : {c.usedCode, c.freeCode}) {
            if (!code) continue;
            typeInto(w, "TxtCode", QString::fromLatin1(code));
            QTest::keyClick(child<QLineEdit>(w, "TxtCode"), Qt::Key_Return);
            pump();
            ASSERT_FALSE(child<QLineEdit>(w, "TxtCode")->isEnabled()) << code << " is shown";
            asked.clear();
            click(w, "CmdDelete");
            ASSERT_EQ(asked.size(), 1);
            EXPECT_EQ(shown(asked.first()), code == c.usedCode ? c.refusal : c.question);
            if (code == c.freeCode) {
                EXPECT_EQ(asked.first().buttons, MsgBox::YesNo);
            }
            click(w, "CmdClear");
        }
        w->close();
        pump();
    }
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM GenericNames")), 2) << "No was answered";
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Manufacturer")), 2);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Doctors")) + count(QStringLiteral("SELECT COUNT(*) FROM area")), 2);
}

// Enter in the manufacturer window's search text runs the search; one that
// finds nothing says so under the program's name and lists every manufacturer.
TEST_F(ShelfWindowTest, ManufacturerSearchRunsOnEnterAndTellsNoRecordsAsTheProgram) {
    emptyTables({"ManuDist", "Manufacturer"});
    conn().execute(QStringLiteral("INSERT INTO Manufacturer (ManfCode, ManfName) VALUES ('M1', 'Medico'), ('M2', 'Nova')"));
    QList<MsgBox::Request> asked;
    MsgBox::setHandler([&asked](const MsgBox::Request& r) {
        asked << r;
        return int(MsgBox::Ok);
    });
    QWidget* w = open(new frmManfacturer, 4);
    auto* option = child<QComboBox>(w, "cboSearch");
    auto* grid = child<QTableWidget>(w, "dgMft");
    option->setCurrentIndex(2);  // "Name"
    emit option->activated(2);
    typeInto(w, "txtSearch", QStringLiteral("nov"));
    QTest::keyClick(child<QLineEdit>(w, "txtSearch"), Qt::Key_Return);
    pump();
    EXPECT_TRUE(asked.isEmpty());
    ASSERT_EQ(grid->rowCount(), 1);
    EXPECT_EQ(grid->item(0, 0)->text(), QStringLiteral("M2"));
    // Coming back to the search text selects it: "zz" replaces "nov".
    auto* search = child<QLineEdit>(w, "txtSearch");
    search->setFocus(Qt::MouseFocusReason);
    pump();
    QTest::keyClicks(search, QStringLiteral("zz"));
    EXPECT_EQ(search->text(), QStringLiteral("zz"));
    QTest::keyClick(child<QLineEdit>(w, "txtSearch"), Qt::Key_Return);
    pump();
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked.first().text + QLatin1Char('|') + asked.first().title, QStringLiteral("No records|Corvena"));
    EXPECT_EQ(option->currentIndex(), 0);
    EXPECT_EQ(grid->rowCount(), 2);
}

// What each master window does when a typed code names a stored row, and when a
// search finds rows. Enter or Tab on the code shows the row and hands the focus
// to Edit, the next control that takes it (the generic-name and manufacturer
// windows give it Edit however the code box is left). A search that finds rows
// shows the first of them where the window enables Edit and Delete with it
// (manufacturers, doctors), enables Delete alone for shelves, and leaves both
// as they were for generic names and areas.
TEST_F(ShelfWindowTest, ATypedCodeFocusesEditAndAFoundSearchSetsTheButtonsAsEachWindowDoes) {
    emptyTables({"ManuDist", "Manufacturer", "Doctors", "area"});
    conn().execute(QStringLiteral("INSERT INTO GenericNames (GenericID, GenericName) VALUES ('G1', 'Paracetamol')"));
    conn().execute(QStringLiteral("INSERT INTO Manufacturer (ManfCode, ManfName) VALUES ('M01', 'Medico'), ('M02', 'Nova')"));
    conn().execute(QStringLiteral("INSERT INTO Doctors (DoctCode, DoctName) VALUES ('D1', 'Dr Rao')"));
    conn().execute(QStringLiteral("INSERT INTO area (AreaCode, AreaName) VALUES ('A1', 'North')"));
    const struct {
        std::function<QWidget*()> make;
        int menuId;
        const char* typed;    // an existing code, as a user may type it
        const char* name;     // its row's name
        const char* found;    // the start of a name the search finds
        const char* shown;    // the code the found search shows (none: no row shown)
        const char* afterSearch;  // mode() after the search
    } cases[] = {
        {[] { return new frmShelf; }, 7, " c2 ", "Cold chain", "Baby", nullptr, "11101"},
        {[] { return new frmGeneric; }, 131, " g1 ", "Paracetamol", "Para", nullptr, "11100"},
        {[] { return new frmManfacturer; }, 4, " m01 ", "Medico", "Nov", "M02", "00011"},
        {[] { return new frmDoctors; }, 6, " d1 ", "Dr Rao", "Dr", "D1", "00011"},
        {[] { return new frmArea; }, 133, " a1 ", "North", "Nor", nullptr, "11100"},
    };
    for (const auto& c : cases) {
        QWidget* w = open(c.make(), c.menuId);
        SCOPED_TRACE(w->objectName().toStdString());
        for (const Qt::Key leave : {Qt::Key_Tab, Qt::Key_Return}) {
            SCOPED_TRACE(leave == Qt::Key_Tab ? "Tab" : "Enter");
            if (leave == Qt::Key_Return) click(w, "CmdClear");
            typeInto(w, "TxtCode", QString::fromLatin1(c.typed));
            QTest::keyClick(child<QLineEdit>(w, "TxtCode"), leave);
            pump();
            EXPECT_EQ(text(w, "txtname"), QString::fromLatin1(c.name));
            EXPECT_EQ(QString::fromLatin1(kView), mode(w));
            QWidget* focus = QApplication::focusWidget();
            EXPECT_EQ(focus ? focus->objectName() : QString(), QStringLiteral("cmdedit"));
        }

        click(w, "CmdClear");
        auto* option = child<QComboBox>(w, "cboSearch");
        option->setCurrentIndex(2);  // by name
        emit option->activated(2);
        typeInto(w, "txtSearch", QString::fromLatin1(c.found));
        click(w, "cmdSearch");
        EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(QString::fromLatin1(c.afterSearch), mode(w));
        if (c.shown) {
            EXPECT_EQ(text(w, "TxtCode"), QString::fromLatin1(c.shown));
        }
        w->close();
        pump();
    }
}

// Search empties the code and name boxes in the shelf and area windows; the
// generic-name window keeps the row shown in them.
TEST_F(ShelfWindowTest, SearchEmptiesTheBoxesWhereTheWindowDoes) {
    emptyTables({"area"});
    conn().execute(QStringLiteral("INSERT INTO GenericNames (GenericID, GenericName) VALUES ('G1', 'Paracetamol')"));
    conn().execute(QStringLiteral("INSERT INTO area (AreaCode, AreaName) VALUES ('A1', 'North')"));
    const struct {
        std::function<QWidget*()> make;
        int menuId;
        const char* code;
        const char* name;
        bool empties;
    } cases[] = {
        {[] { return new frmShelf; }, 7, "C2", "Cold chain", true},
        {[] { return new frmGeneric; }, 131, "G1", "Paracetamol", false},
        {[] { return new frmArea; }, 133, "A1", "North", true},
    };
    for (const auto& c : cases) {
        QWidget* w = open(c.make(), c.menuId);
        SCOPED_TRACE(w->objectName().toStdString());
        typeInto(w, "TxtCode", QString::fromLatin1(c.code));
        QTest::keyClick(child<QLineEdit>(w, "TxtCode"), Qt::Key_Return);
        pump();
        ASSERT_EQ(text(w, "txtname"), QString::fromLatin1(c.name));
        auto* option = child<QComboBox>(w, "cboSearch");
        option->setCurrentIndex(2);  // by name
        emit option->activated(2);
        typeInto(w, "txtSearch", QString::fromLatin1(c.name).left(3));
        click(w, "cmdSearch");
        EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(text(w, "TxtCode"), c.empties ? QString() : QString::fromLatin1(c.code));
        EXPECT_EQ(text(w, "txtname"), c.empties ? QString() : QString::fromLatin1(c.name));
        w->close();
        pump();
    }
}
