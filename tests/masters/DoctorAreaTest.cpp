#include "support/BooksCheck.h"
#include "PartyFixture.h"

#include "core/db/SaveTransaction.h"
#include "masters/MasterTable.h"
#include "masters/frmArea.h"
#include "masters/frmDoctors.h"
#include "core/controls/MultiLineBox.h"
#include "platform/MsgBox.h"

#include <QLabel>
#include <QTableWidget>

// Doctors and areas follow the master-window pattern; these cases cover where
// they differ from it.
class DoctorAreaTest : public PartyDbTest {
protected:
    void SetUp() override {
        PartyDbTest::SetUp();
        emptyTables({"Doctors", "area", "TransactionMaster", "TransactionDetail", "GeneralLedger"});
        BooksCheck::standRunningBalances(conn());
        conn().execute(QStringLiteral("UPDATE ParamList SET ParamValue = 'D7' WHERE ParamName = 'DoctCode' AND ParamType = 4"));
        conn().execute(QStringLiteral("UPDATE ParamList SET ParamValue = 'A02' WHERE ParamName = 'AreaCode' AND ParamType = 4"));
        conn().execute(QStringLiteral("INSERT INTO Doctors (DoctCode, DoctName, Address, Phone) VALUES "
                                      "('D1', 'Dr Rao', 'Main Rd', '111'), ('D2', 'Dr Sen', NULL, NULL), ('X9', 'Dr Kay', '', '')"));
        conn().execute(QStringLiteral("INSERT INTO area (AreaCode, AreaName) VALUES ('A01', 'North'), ('A02', 'South')"));
    }
};

TEST_F(DoctorAreaTest, DoctorWindowSavesDetailsAndAnEditMayRepeatAName) {
    frmDoctors* w = open(new frmDoctors, 6);
    EXPECT_EQ(text(w, "TxtCode"), QStringLiteral("D8"));
    EXPECT_EQ(child<QLabel>(w, "lblTotCount")->text(), QStringLiteral("Total 3 Doctors."));
    typeInto(w, "txtname", QStringLiteral(" Dr Iyer "));
    typeInto(w, "txtAddress", QStringLiteral("  Lake View "));
    typeInto(w, "txtPhone", QStringLiteral("99-1"));
    click(w, "CmdSave");
    EXPECT_EQ(value(QStringLiteral("SELECT CONCAT_WS('|', DoctName, Address, Phone) FROM Doctors WHERE DoctCode = 'D8'")).toString(),
              QStringLiteral("Dr Iyer|  Lake View |99-1"))
        << "a new doctor's address as typed";
    EXPECT_EQ(text(w, "TxtCode"), QStringLiteral("D9"));

    typeInto(w, "TxtCode", QStringLiteral("D10"));
    typeInto(w, "txtname", QStringLiteral("dr rao"));
    click(w, "CmdSave");
    EXPECT_EQ(messages, QStringList{QStringLiteral("Doctor Name already exists")});

    messages.clear();
    typeInto(w, "TxtCode", QStringLiteral("D2"));
    QTest::keyClick(child<QLineEdit>(w, "TxtCode"), Qt::Key_Tab);
    pump();
    ASSERT_EQ(text(w, "txtname"), QStringLiteral("Dr Sen"));
    click(w, "cmdedit");
    typeInto(w, "txtname", QStringLiteral("Dr Rao"));
    typeInto(w, "txtAddress", QStringLiteral("  Hill Rd "));
    click(w, "CmdSave");
    EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Doctors WHERE DoctName = 'Dr Rao'")), 2);
    EXPECT_EQ(value(QStringLiteral("SELECT Address FROM Doctors WHERE DoctCode = 'D2'")).toString(), QStringLiteral("Hill Rd"))
        << "a changed doctor's address trimmed";
}

// The address box is three lines high and holds 100 characters; Ctrl+Enter
// starts a line in it, Enter moves on as Tab does.
TEST_F(DoctorAreaTest, DoctorAddressTakesThreeLinesAndEnterMovesOn) {
    frmDoctors* w = open(new frmDoctors, 6);
    auto* address = child<MultiLineBox>(w, "txtAddress");
    ASSERT_NE(address, nullptr);
    EXPECT_EQ(address->maxLength(), 100);
    const int line = address->fontMetrics().lineSpacing();
    EXPECT_GE(address->height(), 3 * line);
    EXPECT_LT(address->height(), 4 * line);
    typeInto(w, "txtname", QStringLiteral("Dr Pai"));
    QTest::keyClick(child<QLineEdit>(w, "txtname"), Qt::Key_Return);
    pump();
    ASSERT_TRUE(address->hasFocus());
    QTest::keyClicks(address, "Lake View");
    QTest::keyClick(address, Qt::Key_Return, Qt::ControlModifier);
    QTest::keyClicks(address, "Kochi");
    QTest::keyClick(address, Qt::Key_Return);
    pump();
    EXPECT_TRUE(child<QLineEdit>(w, "txtPhone")->hasFocus());
    click(w, "CmdSave");
    EXPECT_EQ(value(QStringLiteral("SELECT Address FROM Doctors WHERE DoctCode = 'D8'")).toString(),
              QStringLiteral("Lake View\nKochi"));
}

// A doctor that a document names is kept; the refusal leaves it shown.
TEST_F(DoctorAreaTest, DoctorNamedByADocumentIsKept) {
    conn().execute(QStringLiteral("INSERT INTO TransactionMaster (Code, TransType, VNo, TransDate, DoctCode) "
                                  "VALUES (1, 'SI', 1, '2024-04-02', 'D1')"));
    conn().execute(QStringLiteral("INSERT INTO TransactionDetail (Code, SlNo, PCode, BatchCode, Qty) VALUES "
                                  "(1, 1, 'P1', 'B1', 1)"));
    BooksCheck::standPostings(conn());
    const MasterTable t = frmDoctors::doctorTable();
    EXPECT_TRUE(MasterRows::isReferenced(conn(), t, QStringLiteral("D1")));
    EXPECT_FALSE(MasterRows::isReferenced(conn(), t, QStringLiteral("D2")));
    frmDoctors* w = open(new frmDoctors, 6);
    typeInto(w, "TxtCode", QStringLiteral("D1"));
    QTest::keyClick(child<QLineEdit>(w, "TxtCode"), Qt::Key_Tab);
    pump();
    click(w, "CmdDelete");
    EXPECT_EQ(messages, QStringList{QStringLiteral("Can't Delete. Data is in use")});
    EXPECT_EQ(text(w, "txtname"), QStringLiteral("Dr Rao"));
    messages.clear();
    click(w, "CmdClear");
    typeInto(w, "TxtCode", QStringLiteral("D2"));
    QTest::keyClick(child<QLineEdit>(w, "TxtCode"), Qt::Key_Tab);
    pump();
    click(w, "CmdDelete");
    EXPECT_EQ(messages, QStringList{QStringLiteral("Do you want to delete the Doctror 'Dr Sen'")});
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Doctors WHERE DoctCode = 'D2'")), 0);
}

// The sales desks' doctors: "D" and the smallest number no doctor holds.
TEST_F(DoctorAreaTest, TypedDoctorsTakeTheSmallestFreeDCode) {
    const struct {
        const char* codes;
        const char* next;
    } cases[] = {{"", "D1"}, {"D1,D2,D4", "D3"}, {"D2,D3", "D1"}, {"D1,D01,DX,D2", "D3"}, {"D1,D2,D3", "D4"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.codes);
        emptyTables({"Doctors"});
        for (const QString& code : QString::fromLatin1(c.codes).split(QLatin1Char(','), Qt::SkipEmptyParts))
            conn().execute(QStringLiteral("INSERT INTO Doctors (DoctCode, DoctName) VALUES (?, ?)"), {code, code});
        EXPECT_EQ(DoctorRows::nextFreeCode(conn()), QString::fromLatin1(c.next));
    }
    QString code;
    ASSERT_TRUE(saveInTransaction(conn(), [&] { code = DoctorRows::addTypedDoctor(conn(), QStringLiteral(" Dr New ")); }).ok());
    EXPECT_EQ(code, QStringLiteral("D4"));
    EXPECT_EQ(value(QStringLiteral("SELECT DoctName FROM Doctors WHERE DoctCode = 'D4'")).toString(), QStringLiteral("Dr New"));
}

// Codes are searched whole for doctors and by their beginning for areas.
TEST_F(DoctorAreaTest, CodeSearchIsWholeForDoctorsAndAPrefixForAreas) {
    EXPECT_EQ(MasterRows::search(conn(), frmDoctors::doctorTable(), MasterRows::ByCode, QStringLiteral("D")).rowCount(), 0);
    EXPECT_EQ(MasterRows::search(conn(), frmDoctors::doctorTable(), MasterRows::ByCode, QStringLiteral("D1")).rowCount(), 1);
    EXPECT_EQ(MasterRows::search(conn(), frmArea::areaTable(), MasterRows::ByCode, QStringLiteral("A0")).rowCount(), 2);
    EXPECT_EQ(MasterRows::search(conn(), frmArea::areaTable(), MasterRows::ByName, QStringLiteral("so")).rowCount(), 1);
}

// An area keeps its code and name unique; an edit that keeps its own name is
// not refused for it, one that takes another area's name is.
TEST_F(DoctorAreaTest, AreaNamesStayUniqueAndAnAreaMayKeepItsOwnName) {
    frmArea* w = open(new frmArea, 133);
    EXPECT_EQ(text(w, "TxtCode"), QStringLiteral("A03"));
    EXPECT_EQ(child<QLineEdit>(w, "TxtCode")->maxLength(), 7);
    auto* grid = child<QTableWidget>(w, "dgArea");
    ASSERT_EQ(grid->rowCount(), 2);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(1, 1)).center());
    pump();
    ASSERT_EQ(text(w, "TxtCode"), QStringLiteral("A02"));
    click(w, "cmdedit");
    click(w, "CmdSave");
    EXPECT_TRUE(messages.isEmpty()) << "its own name: " << messages.join(QLatin1Char('|')).toStdString();
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(1, 1)).center());
    pump();
    click(w, "cmdedit");
    typeInto(w, "txtname", QStringLiteral("north"));
    click(w, "CmdSave");
    EXPECT_EQ(messages, QStringList{QStringLiteral("Area Name already exists")});
    messages.clear();
    click(w, "CmdClear");
    typeInto(w, "txtname", QStringLiteral("East"));
    click(w, "CmdSave");
    EXPECT_EQ(value(QStringLiteral("SELECT AreaName FROM area WHERE AreaCode = 'A03'")).toString(), QStringLiteral("East"));
    EXPECT_EQ(child<QLabel>(w, "lblTotCount")->text(), QStringLiteral("Total 3 Areas."));
    messages.clear();
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(0, 1)).center());
    pump();
    click(w, "CmdDelete");
    EXPECT_EQ(messages, QStringList{QStringLiteral("Do you want to delete the current record?")});
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM area")), 2);
}
