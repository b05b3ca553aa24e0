#include "MastersFixture.h"

#include "masters/LedgerStore.h"
#include "masters/MasterTable.h"
#include "masters/frmManfacturer.h"
#include "masters/frmNewMfr.h"
#include "core/hooks/RightsHook.h"
#include "core/state/ProgramState.h"
#include "platform/BCombo.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

// Manufacturers differ from the pattern by their upper-cased codes, their
// contact fields and their supplier links, written with the row in one save.
class ManufacturerTest : public MastersDbTest {
protected:
    void SetUp() override {
        MastersDbTest::SetUp();
        emptyTables({"product", "ManuDist", "Manufacturer", "Distributor"});
        conn().execute(QStringLiteral("DROP TRIGGER IF EXISTS t_link_fails"));
        conn().execute(QStringLiteral("UPDATE ParamList SET ParamValue = 'M01' WHERE ParamName = 'ManfCode' AND ParamType = 4"));
        conn().execute(QStringLiteral("INSERT INTO Distributor (DistCode, DistName, LedCode) VALUES "
                                      "('D1', 'Apex Pharma', 'L1'), ('D2', 'Blue Line', 'L2'), ('D3', 'Cura Trade', 'L3')"));
        conn().execute(QStringLiteral("INSERT INTO Manufacturer (ManfCode, ManfName, City) VALUES ('M01', 'Medico', 'Oslo')"));
        conn().execute(QStringLiteral("INSERT INTO ManuDist (ManfCode, DistCode) VALUES ('M01', 'D1'), ('M01', 'D2')"));
    }
    void TearDown() override {
        conn().execute(QStringLiteral("DROP TRIGGER IF EXISTS t_link_fails"));
        MastersDbTest::TearDown();
    }
    static QString linksOf(const QString& code) {
        return value(QStringLiteral("SELECT GROUP_CONCAT(DistCode ORDER BY DistCode) FROM ManuDist WHERE ManfCode = ?"),
                     {code})
            .toString();
    }
    static MasterEntry entry(const QString& code, const QString& name, const QStringList& links) {
        QVariantList extra;
        for (int i = 0; i < 8; ++i) extra << QString();
        return {code, name, extra, links};
    }
};

TEST_F(ManufacturerTest, MailRuleNamesTheFirstRuleBroken) {
    const struct {
        const char* text;
        int rule;
    } cases[] = {{"", 0},           {"  ", 0},        {"ann@mail.com", 0}, {"1ann@mail.com", 1}, {"ann@mail.", 2},
                 {"ann.mail.com", 3}, {"a@b@mail.com", 4}, {"ann@.mail.com", 5}, {"ann.@mail.com", 6},
                 {"an.n@mailcom", 7}, {"ann@m.com", 0},    {"ann@mail..com", 8}};
    for (const auto& c : cases) EXPECT_EQ(LedgerStore::fnCheckMail(QString::fromLatin1(c.text)), c.rule) << c.text;
    EXPECT_EQ(LedgerStore::mailMessage(3), QStringLiteral(" '@' is Needed"));
}

TEST_F(ManufacturerTest, SaveReplacesTheLinksAndDeleteRemovesThem) {
    const MasterTable t = frmManfacturer::manufacturerTable();
    ASSERT_TRUE(MasterRows::save(conn(), t, entry(QStringLiteral("M01"), QStringLiteral("Medico"), {QStringLiteral("D3")}), false).ok());
    EXPECT_EQ(linksOf(QStringLiteral("M01")), QStringLiteral("D3"));
    EXPECT_EQ(value(QStringLiteral("SELECT City FROM Manufacturer WHERE ManfCode = 'M01'")).toString(), QString())
        << "every field is written as typed";
    ASSERT_TRUE(MasterRows::save(conn(), t, entry(QStringLiteral("M01"), QStringLiteral("Medico"), {}), false).ok());
    EXPECT_EQ(linksOf(QStringLiteral("M01")), QString()) << "an empty list removes every link";

    ASSERT_TRUE(MasterRows::save(conn(), t, entry(QStringLiteral("M02"), QStringLiteral("Nova"),
                                                  {QStringLiteral("D1"), QStringLiteral("D2")}), true).ok());
    EXPECT_EQ(linksOf(QStringLiteral("M02")), QStringLiteral("D1,D2"));
    EXPECT_EQ(MasterRows::save(conn(), t, entry(QStringLiteral("m9"), QStringLiteral("NOVA"), {}), true).outcome.message(),
              QStringLiteral("Manufacturer already exists"));
    EXPECT_EQ(MasterRows::save(conn(), t, entry(QStringLiteral("M01"), QStringLiteral("nova"), {}), false).outcome.message(),
              QStringLiteral("Manufacturer name already exists"));

    conn().execute(QStringLiteral("INSERT INTO product (pCode, pName, GpCode, ManfCode) VALUES ('P1', 'P1', '', 'M01')"));
    EXPECT_EQ(MasterRows::remove(conn(), t, QStringLiteral("M01")).outcome.message(),
              QStringLiteral("Can't Delete. Data is in use."));
    ASSERT_TRUE(MasterRows::remove(conn(), t, QStringLiteral("M02")).ok());
    EXPECT_EQ(linksOf(QStringLiteral("M02")), QString());
}

// A link that fails part-way leaves the row and its old links as they were.
TEST_F(ManufacturerTest, AFailedLinkKeepsTheOldLinks) {
    conn().execute(QStringLiteral("CREATE TRIGGER t_link_fails BEFORE INSERT ON ManuDist FOR EACH ROW "
                                  "BEGIN IF NEW.DistCode = 'D3' THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'link refused'; "
                                  "END IF; END"));
    const MasterResult r = MasterRows::save(
        conn(), frmManfacturer::manufacturerTable(),
        entry(QStringLiteral("M01"), QStringLiteral("Medico Two"), {QStringLiteral("D2"), QStringLiteral("D3")}), false);
    EXPECT_FALSE(r.ok());
    EXPECT_TRUE(r.outcome.message().contains(QStringLiteral("link refused")));
    EXPECT_EQ(linksOf(QStringLiteral("M01")), QStringLiteral("D1,D2"));
    EXPECT_EQ(value(QStringLiteral("SELECT ManfName FROM Manufacturer WHERE ManfCode = 'M01'")).toString(),
              QStringLiteral("Medico"));
    EXPECT_EQ(value(QStringLiteral("SELECT City FROM Manufacturer WHERE ManfCode = 'M01'")).toString(),
              QStringLiteral("Oslo"));
}

TEST_F(ManufacturerTest, SearchesByCityAndBySupplierName) {
    const MasterTable t = frmManfacturer::manufacturerTable();
    EXPECT_EQ(MasterRows::search(conn(), t, 4, QStringLiteral("os")).rowCount(), 1);
    EXPECT_EQ(MasterRows::search(conn(), t, 6, QStringLiteral("line")).rowCount(), 1);
    EXPECT_EQ(MasterRows::search(conn(), t, 6, QStringLiteral("cura")).rowCount(), 0);
    EXPECT_EQ(MasterRows::search(conn(), t, 1, QStringLiteral("m0")).rowCount(), 0) << "a part of a code finds nothing";
}

// In the window: a lower-case code is upper-cased, Enter in the supplier pick
// list links one supplier after another, skipping one already linked.
TEST_F(ManufacturerTest, WindowLinksSuppliersFromThePickListAndSavesThem) {
    frmManfacturer* w = open(new frmManfacturer, 4);
    auto* code = w->findChild<QLineEdit*>(QStringLiteral("TxtCode"));
    ASSERT_EQ(code->text(), QStringLiteral("M02"));
    code->setFocus();
    code->selectAll();
    QTest::keyClicks(code, QStringLiteral(" m7 "));
    QTest::keyClick(code, Qt::Key_Return);
    pump();
    EXPECT_EQ(code->text(), QStringLiteral("M7"));
    QTest::keyClicks(w->findChild<QLineEdit*>(QStringLiteral("txtname")), QStringLiteral("Zeta Labs"));
    auto* dist = w->findChild<BCombo*>(QStringLiteral("bcDist"));
    ASSERT_EQ(dist->ListCount(), 3);
    dist->setListIndex(1);  // Blue Line
    for (int i = 0; i < 3; ++i) {
        QTest::keyClick(dist->lineEdit(), Qt::Key_Return);
        pump();
    }
    auto* names = w->findChild<QListWidget*>(QStringLiteral("lstDist"));
    ASSERT_EQ(names->count(), 3);
    EXPECT_EQ(names->item(0)->text(), QStringLiteral("Blue Line"));
    EXPECT_EQ(names->item(2)->text(), QStringLiteral("Apex Pharma")) << "after the last supplier, the first";
    EXPECT_EQ(dist->ListIndex(), 1);
    QTest::keyClick(dist->lineEdit(), Qt::Key_Return);  // Blue Line again: nothing added, the list moves on
    pump();
    EXPECT_EQ(names->count(), 3);
    EXPECT_EQ(dist->ListIndex(), 2);
    names->setCurrentRow(2);
    QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("CmdRemove")), Qt::LeftButton);
    EXPECT_EQ(names->count(), 2);
    EXPECT_EQ(names->currentRow(), 1);
    QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("CmdSave")), Qt::LeftButton);
    pump();
    EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(linksOf(QStringLiteral("M7")), QStringLiteral("D2,D3"));
    EXPECT_EQ(names->count(), 0);

    // Showing the stored manufacturer lists its suppliers.
    auto* grid = w->findChild<QTableWidget*>(QStringLiteral("dgMft"));
    ASSERT_EQ(grid->item(0, 0)->text(), QStringLiteral("M01"));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(0, 1)).center());
    pump();
    EXPECT_EQ(names->count(), 2);
    EXPECT_EQ(w->findChild<QLineEdit*>(QStringLiteral("txtCity"))->text(), QStringLiteral("Oslo"));
    EXPECT_FALSE(w->findChild<QLineEdit*>(QStringLiteral("txtCity"))->isEnabled());
}

// The quick window stores the code as typed (the manufacturer window trims and
// upper-cases it), refuses a stored code or name in any case, and moves the
// shared counter; Esc empties both boxes.
TEST_F(ManufacturerTest, QuickWindowAddsCodeAndNameOnly) {
    frmNewMfr* w = open(new frmNewMfr, 75);
    auto* code = w->findChild<QLineEdit*>(QStringLiteral("TxtCode"));
    auto* name = w->findChild<QLineEdit*>(QStringLiteral("txtname"));
    auto* save = w->findChild<QPushButton*>(QStringLiteral("CmdSave"));
    EXPECT_EQ(code->text(), QStringLiteral("M02"));
    code->setFocus();
    QTest::keyClick(code, Qt::Key_Escape);
    pump();
    EXPECT_EQ(code->text(), QString());
    gEscPressed = false;

    const struct {
        const char* code;
        const char* name;
        const char* refusal;
    } refused[] = {{"m01", "Other", "Manufacturer already exists"},
                   {"X1", "MEDICO", "Manufacturer already exists"},
                   {"", "Other", "Please enter the Manufacturer Code"},
                   {"X1", "  ", "Please enter the Manufacturer name"}};
    for (const auto& c : refused) {
        messages.clear();
        code->setText(QString::fromLatin1(c.code));
        name->setText(QString::fromLatin1(c.name));
        QTest::mouseClick(save, Qt::LeftButton);
        EXPECT_EQ(messages, QStringList{QString::fromLatin1(c.refusal)}) << c.code;
    }
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Manufacturer")), 1);

    // A stored code typed with blanks around it is found all the same.
    messages.clear();
    code->setText(QStringLiteral(" m01 "));
    name->setText(QStringLiteral("Other"));
    QTest::mouseClick(save, Qt::LeftButton);
    EXPECT_EQ(messages, QStringList{QStringLiteral("Manufacturer already exists")});

    // The code is stored as typed, neither trimmed nor upper-cased; the name trimmed.
    code->setText(QStringLiteral(" x1"));
    name->setText(QStringLiteral(" Xeno "));
    messages.clear();
    QTest::mouseClick(save, Qt::LeftButton);
    EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(value(QStringLiteral("SELECT ManfCode FROM Manufacturer WHERE ManfName = 'Xeno'")).toString(), QStringLiteral(" x1"));
    EXPECT_TRUE(value(QStringLiteral("SELECT City FROM Manufacturer WHERE ManfName = 'Xeno'")).isNull());
    EXPECT_EQ(value(QStringLiteral("SELECT ParamValue FROM ParamList WHERE ParamName = 'ManfCode' AND ParamType = 4")).toString(),
              QStringLiteral(" x1"));
}

TEST_F(ManufacturerTest, QuickWindowRefusesWithoutTheSaveRight) {
    frmNewMfr* w = open(new frmNewMfr, 75);
    loginWithoutRights();
    w->findChild<QLineEdit*>(QStringLiteral("TxtCode"))->setText(QStringLiteral("Q1"));
    w->findChild<QLineEdit*>(QStringLiteral("txtname"))->setText(QStringLiteral("Quiet"));
    QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("CmdSave")), Qt::LeftButton);
    EXPECT_EQ(messages, QStringList{RightsHook::kNoRightMessage});
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Manufacturer WHERE ManfCode = 'Q1'")), 0);
}
