#include "CompanyFixtures.h"

#include "company/NewCompany.h"
#include "company/frmNewCompany.h"
#include "company/frmOpenCompany.h"
#include "platform/Settings.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace {

class OpenCompanyWindowTest : public CompanyTest {
protected:
    static QStringList entries(frmOpenCompany& w) {
        QStringList names;
        auto* list = w.findChild<QListWidget*>("lstCompanies");
        for (int i = 0; i < list->count(); ++i) names << list->item(i)->text();
        return names;
    }
    static QString label(frmOpenCompany& w, const char* name) { return w.findChild<QLabel*>(name)->text(); }
    static void select(frmOpenCompany& w, const QString& entry) {
        auto* list = w.findChild<QListWidget*>("lstCompanies");
        const auto found = list->findItems(entry, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1);
        list->setCurrentItem(found.first());
    }
    static QString plainName(const char* stem) {
        return QStringLiteral("%1%2").arg(QLatin1String(stem)).arg(QCoreApplication::applicationPid());
    }
};

TEST_F(OpenCompanyWindowTest, ListsTheCompaniesAndShowsTheChosenOnesDetails) {
    ScratchDb plain(conn(), plainName("h13co"));
    ScratchDb product(conn(), plainName("CorvenaCo"));
    plain.conn().execute("UPDATE company SET CompName = '  Plain Pharmacy '");
    plain.conn().execute("UPDATE ParamList SET ParamValue = '01/04/2025' WHERE ParamName = 'periodfrom'");
    gStartupCompany = plainName("H13CO") + " ";
    MessageLog messages;

    frmOpenCompany w;
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    const QStringList atLoad = entries(w);
    EXPECT_TRUE(atLoad.contains(dbName()));
    EXPECT_TRUE(atLoad.contains(plain.name()));
    EXPECT_TRUE(atLoad.contains(product.name(), Qt::CaseInsensitive));  // the server lists it in lower case
    for (const char* other : {"corvena23", "mysql", "information_schema", "performance_schema", "sys"})
        EXPECT_FALSE(atLoad.contains(other, Qt::CaseInsensitive)) << other;
    EXPECT_EQ(w.findChild<QLineEdit*>("txtServer")->text(), gServerName);

    // The start-up company is preselected, with its name and period.
    EXPECT_EQ(w.findChild<QListWidget*>("lstCompanies")->currentItem()->text(), plain.name());
    EXPECT_EQ(label(w, "lblCompanyName"), "Plain Pharmacy");
    EXPECT_EQ(label(w, "lblPeriod"), "01/Apr/2025 - 31/Mar/2027");
    select(w, dbName());
    EXPECT_EQ(label(w, "lblCompanyName"), "Default Company.");
    EXPECT_EQ(label(w, "lblPeriod"), "01/Apr/2026 - 31/Mar/2027");

    // Enter in the server box lists again without names of the product or with "_".
    auto* server = w.findChild<QLineEdit*>("txtServer");
    server->setFocus();
    QTest::keyClick(server, Qt::Key_Return);
    const QStringList afterEnter = entries(w);
    EXPECT_TRUE(afterEnter.contains(plain.name()));
    EXPECT_FALSE(afterEnter.contains(product.name(), Qt::CaseInsensitive));
    EXPECT_FALSE(afterEnter.contains(dbName()));

    // Another server name is refused.
    server->setText("otherhost");
    QTest::keyClick(server, Qt::Key_Return);
    EXPECT_EQ(messages.texts(), QStringList{"cannot connect to server"});
    EXPECT_EQ(messages.seen.first().title, "Open Company");
    EXPECT_TRUE(entries(w).isEmpty());
    EXPECT_TRUE(messages.seen.size() == 1);

    // "localhost" in any case lists the current server again; Open takes only the
    // exact word or the current server's name.
    ASSERT_NE(gServerName, "localhost");
    server->setText("LOCALHOST ");
    QTest::keyClick(server, Qt::Key_Return);
    EXPECT_TRUE(entries(w).contains(plain.name()));
    messages.clear();
    select(w, plain.name());
    QTest::mouseClick(w.findChild<QPushButton*>("CmdOpen"), Qt::LeftButton);
    EXPECT_EQ(messages.texts(), QStringList{"cannot connect to server"});
    EXPECT_TRUE(entries(w).isEmpty());
    EXPECT_TRUE(w.strSelectedComp.isEmpty());
    EXPECT_TRUE(server->hasFocus());
}

TEST_F(OpenCompanyWindowTest, OpenUpgradesAddsMenuRowsAndHandsTheNameBack) {
    ScratchDb db(conn(), scratchName("open"));
    db.setVersion("2.3.1005");
    db.conn().execute("DELETE FROM menu_details WHERE Menuid = 206");
    frmNewCompany::blnnewcomp = true;
    QTemporaryDir dir;
    IniFile::setPathOverride(dir.filePath("Corvena.ini"));
    MessageLog messages;

    frmOpenCompany w;
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    select(w, db.name());
    w.findChild<QCheckBox*>("chkDefault")->setChecked(true);
    auto* list = w.findChild<QListWidget*>("lstCompanies");
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_TRUE(messages.seen.isEmpty()) << messages.texts().join(';').toStdString();
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(w.strSelectedComp, db.name());
    EXPECT_EQ(gStartupCompany, db.name());
    EXPECT_FALSE(frmNewCompany::blnnewcomp);
    EXPECT_EQ(db.version(), "2.3.1008");
    EXPECT_EQ(db.conn().scalar("SELECT COUNT(*) FROM menu_details WHERE Menuid = 206").toInt(), 1);
    EXPECT_FALSE(w.findChild<QFrame*>("fraupgrd")->isVisible());
    EXPECT_EQ(IniFile::read("SERVER", "Name"), gServerName);
    IniFile::setPathOverride(QString());
}

TEST_F(OpenCompanyWindowTest, ACompanyWhoseUpgradeFailsIsNotHandedBack) {
    ScratchDb db(conn(), scratchName("older"));
    MessageLog messages;
    frmOpenCompany w;
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    struct Case {
        const char* version;
        QString message;
    } cases[] = {{"2.2", "Company was not created with last version of Corvena"},
                 {"9.9", "made by a newer Corvena"},
                 {"garbage", "cannot be read"}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.version);
        db.setVersion(k.version);
        select(w, db.name());
        messages.clear();
        QTest::mouseClick(w.findChild<QPushButton*>("CmdOpen"), Qt::LeftButton);
        ASSERT_EQ(messages.seen.size(), 2);
        EXPECT_TRUE(messages.seen[0].text.contains(k.message)) << messages.seen[0].text.toStdString();
        EXPECT_EQ(messages.seen[1].text, "Upgrading Failed");
        EXPECT_TRUE(w.isVisible());
        EXPECT_TRUE(w.strSelectedComp.isEmpty());
        EXPECT_EQ(db.version(), k.version);
        // The user's choice stays selected.
        EXPECT_EQ(w.findChild<QListWidget*>("lstCompanies")->currentItem()->text(), db.name());
    }

    // Esc, also from the server box, cancels.
    QTest::keyClick(w.findChild<QLineEdit*>("txtServer"), Qt::Key_Escape);
    EXPECT_FALSE(w.isVisible());
    EXPECT_TRUE(w.strSelectedComp.isEmpty());
}

TEST_F(OpenCompanyWindowTest, ACurrentCompanyWhoseCheckFailsStillOpens) {
    ScratchDb db(conn(), scratchName("chk"));
    db.conn().execute("DROP TABLE countersales");
    MessageLog messages;
    frmOpenCompany w;
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    select(w, db.name());
    QTest::mouseClick(w.findChild<QPushButton*>("CmdOpen"), Qt::LeftButton);
    ASSERT_EQ(messages.seen.size(), 1);  // the failure is reported...
    EXPECT_TRUE(messages.seen.first().text.contains("countersales", Qt::CaseInsensitive));
    EXPECT_EQ(w.strSelectedComp, db.name());  // ...and the company is handed back
    EXPECT_FALSE(w.isVisible());
}

TEST_F(OpenCompanyWindowTest, AnUnfinishedCompanyCopyIsNeverListedAndAStaleOneIsCleared) {
    const QString name = plainName("halfco");
    ScratchDb cleanName(conn(), name, QString());
    ScratchDb cleanStaging(conn(), NewCompany::stagingName(name), QString());
    // A copy cut off after its tables had moved, but before it was marked whole...
    const ChildRun run = runCrashChild("company-renamed:1", {"company", dbName(), name});
    ASSERT_TRUE(run.killed) << run.output.toStdString();
    // ...is not shown while another desk still holds it.
    auto otherDesk = std::make_unique<OtherDesk>(NewCompany::lockName(name));
    ASSERT_TRUE(otherDesk->held());
    MessageLog messages;
    {
        frmOpenCompany w;
        EXPECT_FALSE(entries(w).contains(name, Qt::CaseInsensitive));
        EXPECT_TRUE(entries(w).contains(dbName()));
    }
    // Once nobody is making it, the next load completes it: the rename had finished.
    otherDesk.reset();
    frmOpenCompany w;
    EXPECT_TRUE(entries(w).contains(name, Qt::CaseInsensitive));
    EXPECT_FALSE(TemplateDatabase::databaseExists(conn(), NewCompany::stagingName(name)));
    EXPECT_TRUE(messages.seen.isEmpty());
}

TEST_F(OpenCompanyWindowTest, AnEntryWithoutDetailsIsHandedBackWithoutUpgrade) {
    ScratchDb db(conn(), scratchName("nodet"));
    db.conn().execute("DROP TABLE company");
    db.setVersion("2.3.1005");
    MessageLog messages;
    frmOpenCompany w;
    w.show();
    select(w, db.name());
    EXPECT_TRUE(label(w, "lblCompanyName").isEmpty());
    EXPECT_TRUE(label(w, "lblPeriod").isEmpty());
    QTest::mouseClick(w.findChild<QPushButton*>("CmdOpen"), Qt::LeftButton);
    EXPECT_EQ(w.strSelectedComp, db.name());
    EXPECT_EQ(db.version(), "2.3.1005");
}

TEST_F(OpenCompanyWindowTest, SetAsDefaultNeedsAServerNameAndAnEmptyListOpensNothing) {
    gServerName.clear();
    MessageLog messages;
    frmOpenCompany w;  // no server: the list stays empty
    w.show();
    messages.clear();
    w.findChild<QCheckBox*>("chkDefault")->setChecked(true);
    QTest::mouseClick(w.findChild<QPushButton*>("CmdOpen"), Qt::LeftButton);
    EXPECT_EQ(messages.texts(), QStringList{"Enter The Server name"});
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.focusWidget(), w.findChild<QLineEdit*>("txtServer"));

    // Open on the empty list hands back no name; the menu rows have no
    // database to go to and say so.
    w.findChild<QCheckBox*>("chkDefault")->setChecked(false);
    messages.clear();
    QTest::mouseClick(w.findChild<QPushButton*>("CmdOpen"), Qt::LeftButton);
    EXPECT_EQ(messages.texts(), QStringList{"No database is named to add the menu items to."});
    EXPECT_TRUE(w.strSelectedComp.isEmpty());
    EXPECT_FALSE(w.isVisible());
}

}  // namespace
