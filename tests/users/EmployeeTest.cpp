#include "UsersFixture.h"

#include "platform/DatePicker.h"
#include "platform/FlexGrid.h"
#include "users/EmployeeStore.h"
#include "users/UsersState.h"
#include "users/frmEmployee.h"
#include "support/HeldEscTimer.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

class EmployeeTest : public UsersDbTest {
protected:
    void SetUp() override {
        UsersDbTest::SetUp();
        loginAs(QStringLiteral("Admin"), QStringLiteral("admin"));
    }

    static EmployeeRecord sample(const QString& name = QStringLiteral("Asha")) {
        EmployeeRecord e;
        e.name = name;
        e.dept = QStringLiteral("Counter");
        e.sm = QStringLiteral("M");
        e.dateJoin = QDate::currentDate().addDays(-10);
        e.passportExpDate = QDate(2030, 1, 1);
        return e;
    }

    frmEmployee* openWindow() {
        auto* w = track(new frmEmployee);
        showActive(w);
        return w;
    }
};

TEST(EmployeeChecks, RefuseInOrder) {
    const QDate today(2024, 5, 10);
    const auto rec = [&](const char* name, const char* dept, bool contract, QDate join, QDate end) {
        EmployeeRecord e;
        e.name = QString::fromLatin1(name);
        e.dept = QString::fromLatin1(dept);
        e.contract = contract;
        e.dateJoin = join;
        e.contractEndDate = end;
        return e;
    };
    const struct {
        EmployeeRecord e;
        EmployeeCheck check;
    } cases[] = {
        {rec("  ", "Sales", false, today, today), EmployeeCheck::NameEmpty},
        {rec("Asha", " ", false, today, today), EmployeeCheck::DeptEmpty},
        {rec("Asha", "Sales", true, today, today), EmployeeCheck::Ok},  // equal dates pass
        {rec("Asha", "Sales", true, today, today.addDays(-1)), EmployeeCheck::ContractBeforeJoin},
        {rec("Asha", "Sales", false, today, today.addDays(-1)), EmployeeCheck::Ok},  // not on contract
        {rec("Asha", "Sales", false, today.addDays(1), today), EmployeeCheck::JoinInFuture},
        {rec("Asha", "Sales", true, today.addDays(2), today.addDays(1)), EmployeeCheck::ContractBeforeJoin},
    };
    for (const auto& c : cases) EXPECT_EQ(int(checkEmployee(c.e, today)), int(c.check)) << c.e.name.toStdString();
    EXPECT_EQ(employeeCheckMessage(EmployeeCheck::NameEmpty), QStringLiteral("Please Enter Valid Data.."));
}

TEST_F(EmployeeTest, NewEmployeesTakeTheirIdFromTheCounterWhenSaved) {
    conn().execute(QStringLiteral("UPDATE `code` SET `MaxValue` = 41 WHERE cid = 'Empid'"));
    EXPECT_EQ(EmployeeStore::GiveNextEmpId(gConn), QStringLiteral("E42"));
    QString savedId;
    const Outcome first = EmployeeStore::save(gConn, sample(), true, &savedId);
    ASSERT_TRUE(first.ok()) << first.message().toStdString();
    EXPECT_EQ(savedId, QStringLiteral("E42"));
    EXPECT_EQ(value(QStringLiteral("SELECT `MaxValue` FROM `code` WHERE cid = 'Empid'")).toInt(), 42);
    EXPECT_EQ(EmployeeStore::GiveNextEmpId(gConn), QStringLiteral("E43"));

    // Another desk saved E43 without moving the counter: the next save skips it.
    addEmployee(QStringLiteral("E43"), QStringLiteral("Other desk"));
    ASSERT_TRUE(EmployeeStore::save(gConn, sample(QStringLiteral("Binu")), true, &savedId).ok());
    EXPECT_EQ(savedId, QStringLiteral("E44"));
    EXPECT_EQ(value(QStringLiteral("SELECT EmpName FROM Employee WHERE Empid = 'E44'")).toString(), QStringLiteral("Binu"));
    EXPECT_EQ(value(QStringLiteral("SELECT SM FROM Employee WHERE Empid = 'E44'")).toString(), QStringLiteral("M"));
    EXPECT_TRUE(value(QStringLiteral("SELECT ContractEndDate FROM Employee WHERE Empid = 'E44'")).isNull());

    // Without the counter nothing is saved, and the failure says so.
    conn().execute(QStringLiteral("DELETE FROM `code` WHERE cid = 'Empid'"));
    EXPECT_EQ(EmployeeStore::GiveNextEmpId(gConn), QString());
    savedId.clear();
    const Outcome none = EmployeeStore::save(gConn, sample(QStringLiteral("Chitra")), true, &savedId);
    EXPECT_FALSE(none.ok());
    EXPECT_FALSE(none.message().isEmpty());
    EXPECT_EQ(savedId, QString());  // no id for what was not saved
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Employee WHERE EmpName = 'Chitra'")), 0);
    conn().execute(QStringLiteral("INSERT INTO `code` (cid, `MaxValue`) VALUES ('Empid', 0)"));
}

TEST_F(EmployeeTest, UpdatesKeepBlanksOnlyWhereTheyAlwaysDid) {
    EmployeeRecord e = sample(QStringLiteral("  Dev  "));
    ASSERT_TRUE(EmployeeStore::save(gConn, e, true, &e.empId).ok());
    e.nationality = QStringLiteral(" Indian ");
    e.city = QStringLiteral(" Kochi ");
    e.contract = true;
    e.contractEndDate = QDate(2031, 3, 31);
    ASSERT_TRUE(EmployeeStore::save(gConn, e, false).ok());
    Recordset rs = conn().openRecordset(QStringLiteral("SELECT * FROM Employee WHERE Empid = ?"), {e.empId});
    EXPECT_EQ(rs.text(QStringLiteral("EmpName")), QStringLiteral("Dev"));
    EXPECT_EQ(rs.text(QStringLiteral("City")), QStringLiteral("Kochi"));
    EXPECT_EQ(rs.text(QStringLiteral("Nationality")), QStringLiteral(" Indian "));
    EXPECT_EQ(rs.value(QStringLiteral("ContractEndDate")).toDate(), QDate(2031, 3, 31));

    // An employee that is gone cannot be updated, and the failure is reported.
    e.empId = QStringLiteral("E999");
    const Outcome gone = EmployeeStore::save(gConn, e, false);
    EXPECT_FALSE(gone.ok());
    EXPECT_EQ(gone.message(), QStringLiteral("The employee no longer exists."));
}

TEST_F(EmployeeTest, TheWindowSavesWhatIsTypedAndClearsForTheNext) {
    conn().execute(QStringLiteral("UPDATE `code` SET `MaxValue` = 6 WHERE cid = 'Empid'"));
    frmEmployee* w = openWindow();
    EXPECT_EQ(w->txtEmpid->text(), QStringLiteral("E7"));
    EXPECT_FALSE(w->cmdSearch->isEnabled());  // only the built-in administrator so far

    w->txtEmpName->setFocus();
    QTest::keyClicks(w->txtEmpName, QStringLiteral("Ravi 'K'"));
    QTest::keyClick(w->txtEmpName, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), w->txtDepartment);
    QTest::keyClicks(w->txtDepartment, QStringLiteral("Stores"));
    w->txtClientAddress->setFocus();
    QTest::keyClicks(w->txtClientAddress, QStringLiteral("12 Main Road"));
    QTest::keyClick(w->txtClientAddress, Qt::Key_Return);  // moves on without a line break
    QCoreApplication::processEvents();
    EXPECT_EQ(w->txtClientAddress->toPlainText(), QStringLiteral("12 Main Road"));
    QTest::mouseClick(w->CmdSave, Qt::LeftButton);

    EXPECT_TRUE(messages.isEmpty()) << texts().join(QLatin1Char('|')).toStdString();
    Recordset rs = conn().openRecordset(QStringLiteral("SELECT * FROM Employee WHERE Empid = 'E7'"));
    ASSERT_FALSE(rs.eof());
    EXPECT_EQ(rs.text(QStringLiteral("EmpName")), QStringLiteral("Ravi K"));
    EXPECT_EQ(rs.text(QStringLiteral("Address")), QStringLiteral("12 Main Road"));
    EXPECT_EQ(rs.value(QStringLiteral("ActiveEmp")).toInt(), 1);
    EXPECT_EQ(gCurEmpId, QStringLiteral("E7"));
    EXPECT_EQ(w->txtEmpid->text(), QStringLiteral("E8"));
    EXPECT_TRUE(w->txtEmpName->text().isEmpty());
    EXPECT_TRUE(w->cmdSearch->isEnabled());

    // A refused save keeps the window as it is.
    QTest::keyClicks(w->txtEmpName, QStringLiteral("Sunil"));
    w->dtpDateJoin->setValue(QDate::currentDate().addDays(1));
    QTest::mouseClick(w->CmdSave, Qt::LeftButton);
    EXPECT_EQ(texts(), QStringList{QStringLiteral("Please Enter Valid Data..")});
    EXPECT_EQ(messages.at(0).title, QStringLiteral("Employee Information"));
}

TEST_F(EmployeeTest, OneEscClearsTheFieldsAndASecondClosesTheWindow) {
    frmEmployee* w = openWindow();
    QPointer<frmEmployee> guard(w);
    w->txtEmpName->setFocus();
    QTest::keyClicks(w->txtEmpName, QStringLiteral("Half typed"));
    HeldEscTimer heldEsc;  // the second Esc comes within the second however slow the machine
    QTest::keyClick(w->txtEmpName, Qt::Key_Escape);
    QCoreApplication::processEvents();  // the Clear button answers Alt+C
    EXPECT_TRUE(w->txtEmpName->text().isEmpty());
    EXPECT_TRUE(gEscPressed);
    QTest::keyClick(w->txtEmpName, Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(guard.isNull());
    gEscPressed = false;
}

TEST_F(EmployeeTest, AFailedSaveReportsItAndKeepsWhatWasTyped) {
    frmEmployee* w = openWindow();
    QTest::keyClicks(w->txtEmpName, QStringLiteral("Meera"));
    QTest::keyClicks(w->txtDepartment, QStringLiteral("Billing"));
    conn().execute(QStringLiteral("DELETE FROM `code` WHERE cid = 'Empid'"));
    QTest::mouseClick(w->CmdSave, Qt::LeftButton);
    conn().execute(QStringLiteral("INSERT INTO `code` (cid, `MaxValue`) VALUES ('Empid', 0)"));
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages.at(0).text, QStringLiteral("The employee counter is missing."));
    EXPECT_EQ(w->txtEmpName->text(), QStringLiteral("Meera"));
    EXPECT_EQ(w->txtDepartment->text(), QStringLiteral("Billing"));
    EXPECT_TRUE(w->CmdSave->isEnabled());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Employee WHERE EmpName = 'Meera'")), 0);
}

TEST_F(EmployeeTest, BrowsingShowsEachEmployeeWithoutLeftovers) {
    addEmployee(QStringLiteral("E1"), QStringLiteral("One"));
    addEmployee(QStringLiteral("E2"), QStringLiteral("Two"));
    addEmployee(QStringLiteral("E10"), QStringLiteral("Ten"));
    conn().execute(QStringLiteral("UPDATE Employee SET Email = 'one@example.com', DateJoin = '2020-02-02' WHERE Empid = 'E1'"));
    FakeMainWindow main;
    frmEmployee* w = openWindow();

    // The list stands on its last employee (text order: E1, E10, E2).
    QTest::mouseClick(w->UpDown1Down, Qt::LeftButton);
    EXPECT_EQ(w->txtEmpid->text(), QStringLiteral("E2"));
    EXPECT_EQ(main.panel(3), QStringLiteral("MODE : EDIT"));
    EXPECT_FALSE(w->blnNewEmployee);
    QTest::mouseClick(w->UpDown1Down, Qt::LeftButton);
    EXPECT_EQ(w->txtEmpid->text(), QStringLiteral("E10"));
    QTest::mouseClick(w->UpDown1Down, Qt::LeftButton);
    EXPECT_EQ(w->txtEmpid->text(), QStringLiteral("E1"));
    EXPECT_EQ(w->txtEmail->text(), QStringLiteral("one@example.com"));
    EXPECT_EQ(w->dtpDateJoin->Value(), QDate(2020, 2, 2));
    EXPECT_TRUE(w->dtpDateJoin->isEnabled());
    QTest::mouseClick(w->UpDown1Down, Qt::LeftButton);  // wraps to the last
    EXPECT_EQ(w->txtEmpid->text(), QStringLiteral("E2"));
    // E2 has no e-mail and no joining date: nothing of E1 stays behind.
    EXPECT_TRUE(w->txtEmail->text().isEmpty());
    EXPECT_FALSE(w->dtpDateJoin->isEnabled());
    EXPECT_EQ(w->dtpDateJoin->Value(), QDate::currentDate());

    // Saving the shown employee updates it; a missing date stays missing.
    w->txtEmpName->setText(QStringLiteral("Two Updated"));
    QTest::mouseClick(w->CmdSave, Qt::LeftButton);
    EXPECT_EQ(value(QStringLiteral("SELECT EmpName FROM Employee WHERE Empid = 'E2'")).toString(), QStringLiteral("Two Updated"));
    EXPECT_TRUE(value(QStringLiteral("SELECT DateJoin FROM Employee WHERE Empid = 'E2'")).isNull());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Employee")), 4);
}

TEST_F(EmployeeTest, SearchTakesARowIntoTheFields) {
    addEmployee(QStringLiteral("E1"), QStringLiteral("One"));
    addEmployee(QStringLiteral("E2"), QStringLiteral("Two"));
    conn().execute(QStringLiteral("UPDATE Employee SET ContractEndDate = '2030-06-30', SalesMan = 1 WHERE Empid = 'E2'"));
    const QList<QStringList> rows = EmployeeStore::searchRows(gConn);
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows.at(1).size(), 19);
    EXPECT_EQ(rows.at(1).at(16), QStringLiteral("2030-06-30"));
    EXPECT_EQ(rows.at(1).at(18), QStringLiteral("Yes"));
    EXPECT_EQ(rows.at(0).at(13), QString());

    FakeMainWindow main;
    frmEmployee* w = openWindow();
    w->Activate();
    ASSERT_TRUE(w->cmdSearch->isEnabled());
    QTest::mouseClick(w->cmdSearch, Qt::LeftButton);
    EXPECT_TRUE(w->fraEmpSearch->isVisible());
    EXPECT_EQ(w->cmdSearch->text(), QStringLiteral("&Back"));
    EXPECT_EQ(main.panel(3), QStringLiteral("MODE : SEARCH"));
    EXPECT_FALSE(w->CmdSave->isEnabled());
    EXPECT_EQ(w->Dgrid->ColWidth(0), 0);

    // Down to the second row, Enter takes it.
    QTest::keyClick(w->Dgrid, Qt::Key_Down);
    QTest::keyClick(w->Dgrid, Qt::Key_Return);
    EXPECT_FALSE(w->fraEmpSearch->isVisible());
    EXPECT_EQ(w->txtEmpid->text(), QStringLiteral("E2"));
    EXPECT_TRUE(w->chkContractEmp->isChecked());
    EXPECT_EQ(w->dtpContractEndDate->Value(), QDate(2030, 6, 30));
    EXPECT_TRUE(w->ChkSalesMan->isChecked());
    EXPECT_EQ(gCurEmpId, QStringLiteral("E2"));
    EXPECT_EQ(main.panel(3), QStringLiteral("MODE : EDIT"));
}

// Enter in the remarks keeps its line break and moves on to Save; a key on
// Contract Employee goes to the end date while it is enabled; Active Employee
// keeps what the last save left, since only loading ticks it.
TEST_F(EmployeeTest, TheKeysOfTheFieldsAndWhatAClearKeeps) {
    frmEmployee* w = openWindow();
    EXPECT_TRUE(w->chkActiveEmp->isChecked());
    w->txtClientRemarks->setFocus();
    QTest::keyClicks(w->txtClientRemarks, QStringLiteral("first"));
    QTest::keyClick(w->txtClientRemarks, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(w->txtClientRemarks->toPlainText(), QStringLiteral("first\n"));
    EXPECT_EQ(QApplication::focusWidget(), w->CmdSave);

    EXPECT_FALSE(w->dtpContractEndDate->isEnabled());
    QTest::mouseClick(w->chkContractEmp, Qt::LeftButton);
    EXPECT_TRUE(w->dtpContractEndDate->isEnabled());
    w->chkContractEmp->setFocus();
    QTest::keyClick(w->chkContractEmp, Qt::Key_A);
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), w->dtpContractEndDate);
    EXPECT_TRUE(w->chkContractEmp->isChecked());

    w->txtEmpName->setText(QStringLiteral("Left Early"));
    w->txtDepartment->setText(QStringLiteral("Stores"));
    QTest::mouseClick(w->chkActiveEmp, Qt::LeftButton);
    QTest::mouseClick(w->CmdSave, Qt::LeftButton);
    ASSERT_TRUE(messages.isEmpty()) << texts().join(QLatin1Char('|')).toStdString();
    Recordset rs = conn().openRecordset(QStringLiteral("SELECT ActiveEmp, Remarks, ContractEndDate FROM Employee "
                                                       "WHERE EmpName = 'Left Early'"));
    ASSERT_FALSE(rs.eof());
    EXPECT_EQ(rs.value(QStringLiteral("ActiveEmp")).toInt(), 0);
    EXPECT_EQ(rs.text(QStringLiteral("Remarks")), QStringLiteral("first"));
    EXPECT_EQ(rs.value(QStringLiteral("ContractEndDate")).toDate(), QDate::currentDate());
    // Cleared for the next employee: the contract goes, the inactive tick stays.
    EXPECT_FALSE(w->chkContractEmp->isChecked());
    EXPECT_FALSE(w->dtpContractEndDate->isEnabled());
    EXPECT_FALSE(w->chkActiveEmp->isChecked());
}

// Esc in the search list goes back to what was shown before the search, in its
// mode; the search stays pending, so the next Search takes its first row at once.
TEST_F(EmployeeTest, EscInTheSearchReturnsToTheEmployeeShownBefore) {
    addEmployee(QStringLiteral("E1"), QStringLiteral("One"));
    addEmployee(QStringLiteral("E2"), QStringLiteral("Two"));
    FakeMainWindow main;
    frmEmployee* w = openWindow();
    w->Activate();
    QTest::mouseClick(w->UpDown1Down, Qt::LeftButton);
    ASSERT_EQ(w->txtEmpid->text(), QStringLiteral("E2"));
    QTest::mouseClick(w->cmdSearch, Qt::LeftButton);
    ASSERT_EQ(main.panel(3), QStringLiteral("MODE : SEARCH"));
    QTest::keyClick(w->Dgrid, Qt::Key_Down);

    // As a hand presses it: the Alt+C the press sends finds Clear disabled.
    QTest::keyPress(w->Dgrid, Qt::Key_Escape);
    QCoreApplication::processEvents();
    QTest::keyRelease(w->Dgrid, Qt::Key_Escape);
    QCoreApplication::processEvents();
    gEscPressed = false;
    EXPECT_FALSE(w->fraEmpSearch->isVisible());
    EXPECT_EQ(w->txtEmpid->text(), QStringLiteral("E2"));
    EXPECT_EQ(w->txtEmpName->text(), QStringLiteral("Two"));
    EXPECT_FALSE(w->blnNewEmployee);
    EXPECT_EQ(main.panel(3), QStringLiteral("MODE : EDIT"));
    EXPECT_EQ(w->cmdSearch->text(), QStringLiteral("&Back"));
    EXPECT_TRUE(w->CmdClear->isEnabled());

    QTest::mouseClick(w->cmdSearch, Qt::LeftButton);
    EXPECT_FALSE(w->fraEmpSearch->isVisible());
    EXPECT_EQ(w->txtEmpid->text(), w->Dgrid->TextMatrix(1, 0));
    EXPECT_EQ(main.panel(3), QStringLiteral("MODE : EDIT"));
    QTest::mouseClick(w->cmdSearch, Qt::LeftButton);  // now it opens as usual
    EXPECT_TRUE(w->fraEmpSearch->isVisible());
}
