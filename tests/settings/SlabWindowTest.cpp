#include "SettingsFixture.h"

#include "core/hooks/RightsHook.h"
#include "core/hooks/ShellHooks.h"
#include "core/ui/BoxNote.h"
#include "core/state/ProgramState.h"
#include "platform/MsgBox.h"
#include "settings/TaxSlabStore.h"
#include "settings/frmslabs.h"
#include "core/controls/NumericText.h"
#include "platform/DatePicker.h"
#include "support/HeldEscTimer.h"
#include "support/Restore.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

class SlabWindowTest : public SettingsDbTest {
public:
    // The program's connection follows this suite's database and is closed after it.
    static void TearDownTestSuite() {
        gConn.close();
        SettingsDbTest::TearDownTestSuite();
    }

protected:
    void SetUp() override {
        boxes.answer = MsgBox::Yes;
        openProgramConnection();
        SettingsDbTest::SetUp();
        for (const char* t : {"slabdet", "slabmaster", "productslab"}) conn().execute(QStringLiteral("DELETE FROM %1").arg(t));
        conn().execute("UPDATE taxmaster SET isenabled = 1 WHERE taxcode = 6");
        vatName = conn().scalar("SELECT taxname FROM taxmaster WHERE taxcode = 6").toString().trimmed();
        gUserId = QStringLiteral("admin");
        gEmpId = QStringLiteral("E0");
        gPeriodFrom = QDate(2024, 4, 1);
        gPeriodTo = QDate(2025, 3, 31);
    }
    void TearDown() override {
        delete w;
        gConn.clearErrors();
        conn().execute(QStringLiteral("DROP TRIGGER IF EXISTS slabdet_refuse"));
        SettingsDbTest::TearDown();
    }
    frmslabs* open(bool withRights = true) {
        w = new frmslabs;
        if (withRights) RightsHook::actUnder(w, 201);
        w->show();
        QApplication::setActiveWindow(w);
        return w;
    }
    template <typename T>
    T* child(const char* name) { return w->findChild<T*>(QString::fromLatin1(name)); }
    void click(const char* button) { QTest::mouseClick(child<QPushButton>(button), Qt::LeftButton); }
    // Types into a cell of the rate grid through the editor floated over it, as
    // a user does; the date is set on the date editor, then Enter moves on.
    void typeCell(int row, int col, const QString& text) {
        auto* g = child<QTableWidget>("msfgdet");
        g->setFocus();
        g->setCurrentCell(row, col);
        if (col == 2) {
            auto* date = child<DatePicker>("dtpDate");
            ASSERT_TRUE(date->isVisible());
            date->setValue(QLocale::c().toDate(text, "dd/MMM/yyyy"));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            return;
        }
        auto* rate = child<NumericText>("TxtRate");
        ASSERT_TRUE(rate->isVisible());
        ASSERT_TRUE(rate->isAncestorOf(QApplication::focusWidget()));
        for (int i = 0; i < 8; ++i) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
        QTest::keyClicks(QApplication::focusWidget(), text);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    // Type, name and rows (date, rate) entered through the keyboard.
    void enterSlab(const QString& name, const QList<std::pair<QString, QString>>& rows) {
        auto* type = child<QComboBox>("cbotype");
        type->setFocus();
        type->setCurrentIndex(type->findText(vatName));
        QTest::keyClicks(child<QLineEdit>("txtname"), name);
        auto* g = child<QTableWidget>("msfgdet");
        for (int r = 0; r < rows.size(); ++r) {
            if (r > 0) {
                g->setCurrentCell(r - 1, 3);
                QTest::keyClick(g, Qt::Key_Return, Qt::ShiftModifier);
            }
            typeCell(r, 2, rows[r].first);
            typeCell(r, 3, rows[r].second);
        }
    }
    QString cell(int row, int col) {
        const auto* it = child<QTableWidget>("msfgdet")->item(row, col);
        return it ? it->text() : QString();
    }
    QPointer<frmslabs> w;
    QString vatName;
    BoxTexts boxes;
};

TEST_F(SlabWindowTest, EntersSavesShowsAndChangesASlab) {
    open();
    // The name takes one character (no apostrophe), upper-cased.
    enterSlab("'gx", {{"01/Apr/2024", "5"}, {"01/Oct/2024", "12.5"}, {"15/Mar/2025", "7"}});
    EXPECT_EQ(child<QLineEdit>("txtname")->text(), "G");
    EXPECT_EQ(cell(1, 3), "12.500");
    EXPECT_EQ(cell(2, 2), "15/Mar/2025");
    EXPECT_EQ(cell(2, 1), "3");
    click("CmdSave");
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join('|').toStdString();
    ASSERT_EQ(TaxSlabStore::list(conn()).rowCount(), 1);
    const int code = TaxSlabStore::list(conn()).value(0, 1).toInt();
    auto stored = TaxSlabStore::read(conn(), code);
    ASSERT_EQ(stored->periods.size(), 3);
    EXPECT_EQ(conn().scalar("SELECT name FROM slabmaster WHERE code = ?", {code}).toString(), "G");
    EXPECT_EQ(stored->periods[0].end, QDate(2024, 9, 30));
    EXPECT_EQ(stored->periods[2].end, QDate(2025, 3, 31));
    EXPECT_EQ(child<QLineEdit>("txtname")->text(), "");  // cleared after the save

    // Picking it shows it read-only; Edit lets a rate change under the same code.
    auto* list = child<QTableWidget>("dgsearch");
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0, 0)).center());
    EXPECT_EQ(w->currentCode(), code);
    EXPECT_FALSE(child<QPushButton>("CmdSave")->isEnabled());
    EXPECT_EQ(cell(1, 3), "12.500");
    click("cmdedit");
    typeCell(1, 3, "13");
    click("CmdSave");
    stored = TaxSlabStore::read(conn(), code);
    EXPECT_EQ(stored->periods[1].rate, Money(13));
    EXPECT_EQ(TaxSlabStore::list(conn()).rowCount(), 1);
}

TEST_F(SlabWindowTest, RowsOutOfOrderAreMarkedAndAFailedSaveKeepsWhatWasTyped) {
    open();
    enterSlab("B", {{"01/Jun/2024", "5"}, {"01/May/2024", "6"}});
    EXPECT_EQ(cell(1, 0), "x");
    boxes.answer = MsgBox::No;
    click("CmdSave");
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0], "Row[s] 2 cannot be saved.\n Do you want to continue?");
    EXPECT_EQ(TaxSlabStore::list(conn()).rowCount(), 0);

    // A statement failing inside the save: the message, and everything typed stays.
    conn().execute(QStringLiteral("CREATE TRIGGER slabdet_refuse BEFORE INSERT ON slabdet FOR EACH ROW "
                                  "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'refused'"));
    boxes.answer = MsgBox::Yes;
    boxes.clear();
    click("CmdSave");
    ASSERT_EQ(boxes.size(), 2);
    EXPECT_TRUE(boxes[1].contains("Data saving failed")) << boxes[1].toStdString();
    EXPECT_EQ(child<QLineEdit>("txtname")->text(), "B");
    EXPECT_EQ(cell(0, 2), "01/Jun/2024");
    EXPECT_EQ(cell(1, 2), "01/May/2024");
    EXPECT_EQ(TaxSlabStore::list(conn()).rowCount(), 0);
}

TEST_F(SlabWindowTest, DeleteIsRefusedWhileAProductNamesTheSlab) {
    TaxSlabStore::Slab s{0, 6, "C", QString(), {{QDate(2024, 4, 1), Money(5)}}};
    int code = 0;
    ASSERT_TRUE(TaxSlabStore::save(conn(), s, gPeriodFrom, gPeriodTo, &code).ok());
    conn().execute("INSERT INTO productslab (pcode, purchase, vat) VALUES ('P1', 0, ?)", {code});
    open();
    w->pickSlab(0);
    click("CmdDelete");
    ASSERT_EQ(boxes.size(), 2);
    EXPECT_TRUE(boxes[1].contains("1 product")) << boxes[1].toStdString();
    EXPECT_TRUE(TaxSlabStore::read(conn(), code));
    conn().execute("DELETE FROM productslab");
    boxes.clear();
    click("CmdDelete");
    EXPECT_FALSE(TaxSlabStore::read(conn(), code));
}

TEST_F(SlabWindowTest, EveryButtonChecksItsRightWhenPressed) {
    TaxSlabStore::Slab s{0, 6, "D", QString(), {{QDate(2024, 4, 1), Money(5)}}};
    int code = 0;
    ASSERT_TRUE(TaxSlabStore::save(conn(), s, gPeriodFrom, gPeriodTo, &code).ok());
    open(false);
    w->pickSlab(0);
    for (const char* button : {"cmdedit", "CmdDelete", "CmdClear"}) {
        child<QPushButton>(button)->setEnabled(true);
        boxes.clear();
        click(button);
        EXPECT_EQ(boxes, QStringList{RightsHook::kNoRightMessage}) << button;
    }
    EXPECT_TRUE(TaxSlabStore::read(conn(), code));
    child<QPushButton>("CmdSave")->setEnabled(true);
    boxes.clear();
    click("CmdSave");
    EXPECT_EQ(boxes, QStringList{RightsHook::kNoRightMessage});
}

// The window's keys go through the shared key handler: the first Esc clears
// what was typed, the second closes the window.
TEST_F(SlabWindowTest, EscClearsThenCloses) {
    Restore keep(gEscPressed);
    gEscPressed = false;
    open();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    auto* name = child<QLineEdit>("txtname");
    name->setFocus();
    QTest::keyClicks(name, "G");
    HeldEscTimer heldEsc;  // the second Esc comes within the second however slow the machine
    QTest::keyClick(name, Qt::Key_Escape);
    EXPECT_TRUE(QTest::qWaitFor([name] { return name->text().isEmpty(); }, 10'000)) << boxes.join("|").toStdString();
    ASSERT_FALSE(w.isNull());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_TRUE(QTest::qWaitFor([this] { return w.isNull() || !w->isVisible(); }, 10'000));
}

// The name box takes one character and says so when it refuses the second:
// what it shows is what is saved. A slab stored under a longer name (merged
// from another company) is shown whole, and a change of its rates keeps it.
TEST_F(SlabWindowTest, TheNameBoxSaysWhenItIsFull) {
    TaxSlabStore::Slab longer{0, 6, QStringLiteral("VAT12"), QString(), {{QDate(2024, 4, 1), Money(5)}}};
    ASSERT_TRUE(TaxSlabStore::save(conn(), longer, gPeriodFrom, gPeriodTo).ok());
    open();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    auto* name = child<QLineEdit>("txtname");
    name->setFocus();
    QTest::keyClicks(name, "v");
    EXPECT_EQ(name->text(), "V");
    EXPECT_EQ(BoxNote::shown(), nullptr) << "nothing said while it takes the text";
    QTest::keyClicks(name, "2");
    EXPECT_EQ(name->text(), "V");
    auto* note = qobject_cast<QLabel*>(BoxNote::shown());
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->text(), "Takes at most 1 character");
    BoxNote::hide();

    auto* list = child<QTableWidget>("dgsearch");
    ASSERT_EQ(list->rowCount(), 1);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0, 0)).center());
    EXPECT_EQ(name->text(), "VAT12");
    click("cmdedit");
    typeCell(0, 3, "6");
    click("CmdSave");
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join('|').toStdString();
    EXPECT_EQ(conn().scalar("SELECT GROUP_CONCAT(name) FROM slabmaster").toString(), "VAT12");
    click("CmdClear");
    name->setFocus();
    QTest::keyClicks(name, "ab");
    EXPECT_EQ(name->text(), "A") << "a new slab's name is one character again";
    BoxNote::hide();
}

// The keys of the two cell editors: moves, a new row from the last rate, a
// removed row, and a rate over 100 refused before the key acts.
TEST_F(SlabWindowTest, EditorKeysMoveAddAndRemoveRows) {
    open();
    enterSlab("K", {{"01/Apr/2024", "5"}, {"01/Jun/2024", "6"}});
    auto* g = child<QTableWidget>("msfgdet");
    auto* rate = child<NumericText>("TxtRate");
    auto* date = child<DatePicker>("dtpDate");
    auto key = [](Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
        QTest::keyClick(QApplication::focusWidget(), k, m);
    };
    auto at = [g] { return std::pair{g->currentRow(), g->currentColumn()}; };

    // Enter in the description goes to the date editor of the current row.
    g->setCurrentCell(1, 3);
    child<QLineEdit>("txtdescrpt")->setFocus();
    key(Qt::Key_Return);
    EXPECT_EQ(at(), std::pair(1, 2));
    EXPECT_TRUE(date->isAncestorOf(QApplication::focusWidget()) || QApplication::focusWidget() == date);

    g->setFocus();
    g->setCurrentCell(0, 3);
    ASSERT_TRUE(rate->isAncestorOf(QApplication::focusWidget()));
    key(Qt::Key_Right);
    EXPECT_EQ(at(), std::pair(0, 3));
    key(Qt::Key_Down);
    EXPECT_EQ(at(), std::pair(1, 3));
    key(Qt::Key_Up);
    EXPECT_EQ(at(), std::pair(0, 3));
    key(Qt::Key_Return);
    EXPECT_EQ(at(), std::pair(1, 2));
    EXPECT_TRUE(date->isVisible());
    EXPECT_FALSE(rate->isVisible());
    key(Qt::Key_Up, Qt::ShiftModifier);
    EXPECT_EQ(at(), std::pair(0, 2));
    key(Qt::Key_Return);
    EXPECT_EQ(at(), std::pair(0, 3));
    rate->setSelStart(0);
    key(Qt::Key_Left);
    EXPECT_EQ(at(), std::pair(0, 2));

    // A rate over 100 keeps the editor where it is.
    g->setCurrentCell(1, 3);
    for (int i = 0; i < 8; ++i) key(Qt::Key_Backspace);
    QTest::keyClicks(QApplication::focusWidget(), "150");
    key(Qt::Key_Return);
    EXPECT_EQ(boxes, QStringList({"Enter a Valid Rate"}));
    EXPECT_EQ(at(), std::pair(1, 3));
    for (int i = 0; i < 8; ++i) key(Qt::Key_Backspace);
    QTest::keyClicks(QApplication::focusWidget(), "7");
    key(Qt::Key_Return);  // the last row's rate: a new row
    EXPECT_EQ(g->rowCount(), 3);
    EXPECT_EQ(at(), std::pair(2, 2));
    EXPECT_EQ(cell(1, 3), "7.000");

    // Shift+Delete in the date editor removes the row; the rows stay numbered.
    g->setCurrentCell(0, 2);
    key(Qt::Key_Delete, Qt::ShiftModifier);
    EXPECT_EQ(g->rowCount(), 2);
    EXPECT_EQ(cell(0, 2), "01/Jun/2024");
    EXPECT_EQ(cell(0, 1), "1");
    EXPECT_EQ(cell(1, 1), "2");
}

// Picking a slab from the list by a column leaves the sort state the main
// window's sort menu reads: its query, ordered by that column, refills the list.
TEST_F(SlabWindowTest, PickingSetsTheSortStateOfTheList) {
    Restore keep(ShellHooks::gSortColumn, ShellHooks::gSortFields, ShellHooks::gSortFrom, ShellHooks::gSortGrid);
    for (const char* name : {"A", "C", "B"}) {
        TaxSlabStore::Slab s{0, 6, name, QString(), {{QDate(2024, 4, 1), Money(5)}}};
        ASSERT_TRUE(TaxSlabStore::save(conn(), s, gPeriodFrom, gPeriodTo).ok());
    }
    open();
    auto* list = child<QTableWidget>("dgsearch");
    ASSERT_EQ(list->rowCount(), 3);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0, 2)).center());
    EXPECT_EQ(ShellHooks::gSortColumn, "slabmaster.name");
    const QString sql = "Select " + ShellHooks::gSortFields + " from " + ShellHooks::gSortFrom + " order by " +
                        ShellHooks::gSortColumn + " desc";
    ASSERT_TRUE(ShellHooks::gSortGrid);
    ShellHooks::gSortGrid(gConn.openRecordset(sql).detach());
    QStringList names;
    for (int r = 0; r < list->rowCount(); ++r) names << list->item(r, 2)->text();
    EXPECT_EQ(names, QStringList({"C", "B", "A"}));
    EXPECT_TRUE(list->isColumnHidden(1));
}

// Tab from the date cell goes on to the Percentage cell, whose editor takes the
// very first key typed; a row the window added that holds nothing typed is
// passed over at the save without a question.
TEST_F(SlabWindowTest, TabIntoPercentageKeepsTheFirstKeyAndAnAddedEmptyRowIsNoUnsavedRow) {
    open();
    auto* type = child<QComboBox>("cbotype");
    type->setFocus();
    type->setCurrentIndex(type->findText(vatName));
    QTest::keyClicks(child<QLineEdit>("txtname"), "C");
    auto* g = child<QTableWidget>("msfgdet");
    g->setFocus();
    g->setCurrentCell(0, 2);
    auto* date = child<DatePicker>("dtpDate");
    ASSERT_TRUE(date->isVisible());
    QTest::keyClicks(date, "01/Jun/2024");
    QTest::keyClick(date, Qt::Key_Tab);
    QCoreApplication::processEvents();
    EXPECT_EQ(cell(0, 2), "01/Jun/2024");
    auto* rate = child<NumericText>("TxtRate");
    ASSERT_EQ(g->currentColumn(), 3);
    ASSERT_TRUE(rate->isAncestorOf(QApplication::focusWidget()));
    QTest::keyClicks(QApplication::focusWidget(), "7.5");
    EXPECT_EQ(rate->Text(), "7.5");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);  // the last cell: a new row 2
    ASSERT_EQ(g->rowCount(), 2);
    EXPECT_EQ(cell(0, 3), "7.500");
    click("CmdSave");
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join('|').toStdString();
    ASSERT_EQ(TaxSlabStore::list(conn()).rowCount(), 1);
    const auto stored = TaxSlabStore::read(conn(), TaxSlabStore::list(conn()).value(0, 1).toInt());
    ASSERT_EQ(stored->periods.size(), 1);
    EXPECT_EQ(stored->periods[0].rate, Money::parse("7.5").value_or(Money()));
}

// Save with no row filled, a rename onto another slab of the type, the same
// slab saved unchanged under Edit, Edit then Clear giving a new slab, and a
// search that finds nothing giving the whole list back.
TEST_F(SlabWindowTest, NamesAreCheckedAgainstOtherSlabsAndAMissedSearchListsAll) {
    for (const char* name : {"A", "B"}) {
        TaxSlabStore::Slab s{0, 6, name, QString(), {{QDate(2024, 4, 1), Money(5)}}};
        ASSERT_TRUE(TaxSlabStore::save(conn(), s, gPeriodFrom, gPeriodTo).ok());
    }
    open();
    enterSlab("C", {});
    click("CmdSave");
    EXPECT_EQ(boxes, QStringList{"No Valid Entries"});
    boxes.clear();

    auto* list = child<QTableWidget>("dgsearch");
    const auto pick = [&](const QString& name) {
        for (int r = 0; r < list->rowCount(); ++r)
            if (list->item(r, 2)->text() == name) {
                QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(r, 0)).center());
                return;
            }
        ADD_FAILURE() << "no slab " << name.toStdString();
    };
    const auto rename = [&](const QString& name) {
        auto* box = child<QLineEdit>("txtname");
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, name);
    };
    pick("A");
    const int a = w->currentCode();
    click("cmdedit");
    rename("B");
    click("CmdSave");
    EXPECT_EQ(boxes, QStringList{"Record already exist with same Slabtype and Slabname"});
    boxes.clear();
    rename("A");
    typeCell(0, 3, "7");
    click("CmdSave");
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join('|').toStdString();
    EXPECT_EQ(TaxSlabStore::read(conn(), a)->periods.value(0).rate, Money(7)) << "its own name under Edit passes";

    pick("A");
    click("cmdedit");
    click("CmdClear");
    enterSlab("C", {{"01/Apr/2024", "12.5"}});
    click("CmdSave");
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join('|').toStdString();
    EXPECT_EQ(TaxSlabStore::list(conn()).rowCount(), 3) << "Clear ends the edit: the save adds a slab";
    EXPECT_EQ(TaxSlabStore::read(conn(), a)->periods.value(0).rate, Money(7));

    auto* search = child<QComboBox>("cboSearch");
    search->setCurrentIndex(search->findText("Slab Name"));
    QTest::keyClicks(child<QLineEdit>("txtSearch"), "Z");
    QTest::keyClick(child<QLineEdit>("txtSearch"), Qt::Key_Return);
    EXPECT_EQ(boxes, QStringList{"No records"});
    EXPECT_EQ(list->rowCount(), 3) << "the whole list again";

    // The search text takes no apostrophe: "'b'" looks for names beginning with B.
    boxes.clear();
    search->setCurrentIndex(search->findText("Slab Name"));
    QTest::keyClicks(child<QLineEdit>("txtSearch"), "'b'");
    EXPECT_EQ(child<QLineEdit>("txtSearch")->text(), "b");
    QTest::keyClick(child<QLineEdit>("txtSearch"), Qt::Key_Return);
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join('|').toStdString();
    ASSERT_EQ(list->rowCount(), 1);
    EXPECT_EQ(list->item(0, 2)->text(), "B");
}

// A rate typed with more decimals than its cell shows is taken as the cell
// shows it, rounded at the third decimal, and saved so; past 100 it is refused.
TEST_F(SlabWindowTest, ARateOfMoreDecimalsIsTakenAsItsCellShowsIt) {
    open();
    const struct {
        const char* date;
        const char* typed;
        const char* shown;
    } rates[] = {{"01/Apr/2024", "12.3456", "12.346"},
                 {"01/May/2024", "0.0005", "0.001"},
                 {"01/Jun/2024", "7.12349", "7.123"},
                 {"01/Jul/2024", "99.9995", "100.000"}};
    QList<std::pair<QString, QString>> rows;
    for (const auto& r : rates) rows << std::pair<QString, QString>(r.date, r.typed);
    enterSlab("R", rows);
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join('|').toStdString();
    for (int i = 0; i < 4; ++i) EXPECT_EQ(cell(i, 3), rates[i].shown) << rates[i].typed;
    click("CmdSave");
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join('|').toStdString();
    ASSERT_EQ(TaxSlabStore::list(conn()).rowCount(), 1);
    const auto stored = TaxSlabStore::read(conn(), TaxSlabStore::list(conn()).value(0, 1).toInt());
    ASSERT_EQ(stored->periods.size(), 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(stored->periods[i].rate, *Money::parse(QLatin1String(rates[i].shown))) << rates[i].typed;

    // Past 100 by a thousandth is no rate: left by Tab the cell keeps its rate,
    // Enter is refused with a word.
    click("CmdClear");
    enterSlab("S", {{"01/Apr/2024", "12.3456"}});
    typeCell(0, 3, "100.001");
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join('|').toStdString();
    EXPECT_EQ(cell(0, 3), "12.346");
    auto* g = child<QTableWidget>("msfgdet");
    g->setFocus();
    g->setCurrentCell(0, 3);
    for (int i = 0; i < 8; ++i) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
    QTest::keyClicks(QApplication::focusWidget(), "100.001");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(boxes, QStringList{"Enter a Valid Rate"});
}

