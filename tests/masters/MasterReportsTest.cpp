#include "support/SettledWindows.h"
#include "PartyFixture.h"

#include "core/hooks/RightsHook.h"
#include "core/hooks/ShellHooks.h"
#include "core/hooks/WindowRegistry.h"
#include "masters/MastersWindows.h"
#include "masters/MasterListReports.h"
#include "masters/frmRptEmployee.h"
#include "masters/frmRptGenMaster.h"
#include "platform/BCombo.h"
#include "reports/DetailFile.h"
#include "reports/FrmReport.h"
#include "reports/ReportCells.h"

#include <QApplication>
#include <QCheckBox>
#include <QRadioButton>

// The master list reports and the employee report: their rows, and the
// windows that build them in the report viewer.
class MasterReportsTest : public PartyDbTest {
protected:
    void SetUp() override {
        PartyDbTest::SetUp();
        emptyTables({"Doctors", "area", "user_details"});
        conn().execute(QStringLiteral("DELETE FROM Employee WHERE Empid <> 'E0'"));
        conn().execute(QStringLiteral("INSERT INTO Doctors (DoctCode, DoctName, Address, Phone) VALUES "
                                      "('D1', 'Rao|Sen', NULL, '1'), ('D2', 'Roy', 'Hill', NULL), ('D3', 'O''Hara', '', '')"));
    }
    void TearDown() override {
        deleteTopLevels([](QWidget* w) { return qobject_cast<FrmReport*>(w) != nullptr; });
        PartyDbTest::TearDown();
    }
    static int reportWindows() {
        int n = 0;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<FrmReport*>(w)) ++n;
        return n;
    }
};

TEST_F(MasterReportsTest, EachKindListsItsColumnsAndBindsTheNamePattern) {
    const MasterListReports::Kind* man = MasterListReports::kindOf(QStringLiteral("MAN"));
    ASSERT_NE(man, nullptr);
    EXPECT_EQ(MasterListReports::captions(*man), QStringLiteral("Manf Code|Manf Name|Address|City|State|Postal Code|Phone|Email|Mobile|Fax"));
    EXPECT_EQ(MasterListReports::widths(*man), QStringLiteral("1000|1500|1500|1500|1500|1500|1500|1500|1500|1500"));
    EXPECT_EQ(MasterListReports::alignments(*man), QStringLiteral("1|1|1|1|1|7|7|7|7|7"));
    EXPECT_EQ(MasterListReports::kindOf(QStringLiteral("man")), nullptr) << "codes compare case-sensitively";
    for (const char* code : {"DIS", "DOC", "SHE", "DEP", "ARE", "GEN"}) {
        const MasterListReports::Kind* k = MasterListReports::kindOf(QString::fromLatin1(code));
        ASSERT_NE(k, nullptr) << code;
        EXPECT_NO_THROW(MasterListReports::detailLines(conn(), *k, QStringLiteral("%"))) << code << ": every column exists";
    }

    const MasterListReports::Kind& doc = *MasterListReports::kindOf(QStringLiteral("DOC"));
    QStringList all = MasterListReports::detailLines(conn(), doc, QStringLiteral("%"));
    all.sort();
    // The "|" of the name "Rao|Sen" stays inside the name's cell.
    EXPECT_EQ(all, (QStringList{ReportCells::join({"D1", "Rao|Sen", "", "1"}), "D2|Roy|Hill|", "D3|O'Hara||"}));
    EXPECT_EQ(DetailRecord::parse(all[0]).cells, (QStringList{"D1", "Rao|Sen", "", "1"}));
    EXPECT_EQ(MasterListReports::detailLines(conn(), doc, QStringLiteral("O'%")), QStringList{"D3|O'Hara||"});
    EXPECT_EQ(MasterListReports::detailLines(conn(), doc, QStringLiteral("R_y%")), QStringList{"D2|Roy|Hill|"});
}

TEST_F(MasterReportsTest, WindowAsksForTheNameShowsTheReportAndRefreshes) {
    auto* w = open(new frmRptGenMaster, 155);
    w->setProperty("MasterType", QStringLiteral("DOC"));
    w->setWindowTitle(QStringLiteral("Doctor"));
    EXPECT_EQ(child<QRadioButton>(w, "optAll")->toolTip(), QStringLiteral("Select to show all doctors "));
    QTest::mouseClick(child<QRadioButton>(w, "optLike"), Qt::LeftButton);
    click(w, "cmdOk");
    EXPECT_EQ(messages, QStringList{QStringLiteral("Enter the Doctor name")});
    w->setProperty("MasterType", QStringLiteral("GEN"));
    w->setWindowTitle(QStringLiteral("Generic Name"));
    click(w, "cmdOk");
    EXPECT_EQ(messages.last(), QStringLiteral("Enter the Generic Name"));
    EXPECT_EQ(reportWindows(), 0);

    w->setProperty("MasterType", QStringLiteral("DOC"));
    typeInto(w, "txtCriteria", QStringLiteral(" r "));
    click(w, "cmdOk");
    ASSERT_EQ(reportWindows(), 1);
    EXPECT_EQ(FrmReport::current().DetCnt(), 2);
    conn().execute(QStringLiteral("INSERT INTO Doctors (DoctCode, DoctName) VALUES ('D4', 'Rai')"));
    w->cmdshow_Click();  // the viewer's Refresh
    EXPECT_EQ(FrmReport::current().DetCnt(), 3);

    loginWithoutRights();
    const int before = reportWindows();
    messages.clear();
    click(w, "cmdOk");
    EXPECT_EQ(messages, QStringList{RightsHook::kNoRightMessage});
    EXPECT_EQ(reportWindows(), before);
}

TEST_F(MasterReportsTest, EmployeeReportListsEachLoginAndOffersNoBuiltInEmployee) {
    conn().execute(QStringLiteral("INSERT INTO Employee (Empid, EmpName, Dept, SalesMan, ActiveEmp, DateJoin) VALUES "
                                  "('E5', 'Asha', 'Sales', 1, 1, '2023-03-05'), ('E6', 'Bilal', 'Store', 0, 0, NULL)"));
    conn().execute(QStringLiteral("INSERT INTO user_details (userid, Empid, Userpassword) VALUES ('asha', 'E5', 'x'), ('asha2', 'E5', 'y')"));
    EXPECT_EQ(MasterListReports::employeeNames(conn()), (QStringList{"Asha", "Bilal"}));
    QStringList one = MasterListReports::employeeLines(conn(), false, QStringLiteral(" Asha "));
    one.sort();
    ASSERT_EQ(one.size(), 2) << "one line per login";
    EXPECT_EQ(one[0], QStringLiteral("E5|Asha|Sales|||||||M|Yes||||||05/Mar/2023||Yes|asha"));
    const QStringList all = MasterListReports::employeeLines(conn(), true, QString());
    EXPECT_EQ(all.size(), 4) << "E0 included in the whole list";
    EXPECT_TRUE(all.contains(QStringLiteral("E6|Bilal|Store|||||||M|No||||||||No|")));
    EXPECT_EQ(MasterListReports::employeeHeader(true, QString(), QDate(2024, 3, 5)),
              QStringLiteral("All Employees Report On05/Mar/2024"));

    auto* w = open(new frmRptEmployee, 174);
    auto* all_ = child<QCheckBox>(w, "ChkShowAll");
    EXPECT_TRUE(all_->isChecked());
    EXPECT_FALSE(child<BCombo>(w, "BCEmployee")->isEnabled());
    QTest::mouseClick(all_, Qt::LeftButton, {}, QPoint(5, all_->height() / 2));
    EXPECT_TRUE(child<BCombo>(w, "BCEmployee")->isEnabled());
    click(w, "cmdShow");
    EXPECT_EQ(messages, QStringList{QStringLiteral("Select an employee.")});
    child<BCombo>(w, "BCEmployee")->setListIndex(1);
    click(w, "cmdShow");
    ASSERT_EQ(reportWindows(), 1);
    EXPECT_EQ(FrmReport::current().DetCnt(), 1);
}

// The Initialise and Reports > Master commands find their windows: a command
// whose window is not registered stays disabled. The master lists open one
// window per command.
TEST_F(MasterReportsTest, PartyWindowsAreRegisteredForTheirCommands) {
    registerMastersWindows();
    for (const char* name : {"frmDistributor", "frmDoctors", "frmArea", "frmDepot", "frmInsurance", "frmRptEmployee"})
        EXPECT_TRUE(WindowRegistry::isRegistered(QString::fromLatin1(name))) << name;
    EXPECT_TRUE(ShellHooks::isMultiInstanceWindow(QStringLiteral("frmRptGenMaster")));
}
