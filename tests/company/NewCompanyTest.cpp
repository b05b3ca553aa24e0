#include "CompanyFixtures.h"
#include "FakeMainWindow.h"

#include "company/FinancialPeriod.h"
#include "company/NewCompany.h"
#include "company/frmNewCompany.h"
#include "core/numbers/Conversions.h"
#include "platform/BCombo.h"
#include "support/ModalWindows.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

using NewCompany::NameCheck;

TEST(NewCompanyName, Checks) {
    const std::pair<QString, NameCheck> cases[] = {
        {"", NameCheck::Empty},
        {"   ", NameCheck::Empty},
        {"corvena23", NameCheck::Invalid},
        {" CORVENA23 ", NameCheck::Invalid},
        {"Medi_Shop", NameCheck::Invalid},
        {"Medi's", NameCheck::Invalid},
        {"Shop`; DROP", NameCheck::Invalid},
        {QString::fromUtf8("Caf\u00e9"), NameCheck::Invalid},
        {"  Good Name-2024 ", NameCheck::Ok},
        {QString(25, 'a'), NameCheck::Ok},
        {QString(26, 'a'), NameCheck::Invalid},
    };
    for (const auto& [name, expected] : cases) EXPECT_EQ(NewCompany::checkName(name), expected) << name.toStdString();
}

class NewCompanyTest : public CompanyTest {
protected:
    static int count(Connection& c, const QString& db, const char* table) {
        return c.scalar(QStringLiteral("SELECT COUNT(*) FROM %1.%2").arg(Connection::quoteDatabaseName(db), table)).toInt();
    }
    static QString engine(Connection& c, const QString& db, const char* table) {
        return c.scalar("SELECT ENGINE FROM information_schema.TABLES WHERE TABLE_SCHEMA = ? AND TABLE_NAME = ?",
                        {db, QString::fromLatin1(table)})
            .toString();
    }
    // A template with a catalogue and tables of other engines.
    static void addCatalogue(Connection& c) {
        c.execute("INSERT INTO productgroup (GpCode, GpName) VALUES ('G1', 'Tablets')");
        c.execute("INSERT INTO product (pCode, pName, GpCode) VALUES ('1', 'Paracetamol', 'G1')");
        c.execute("INSERT INTO genericnames (GenericID, GenericName) VALUES ('N1', 'Paracetamol')");
        c.execute("INSERT INTO manufacturer (ManfCode, ManfName) VALUES ('M1', 'Maker')");
        c.execute("INSERT INTO pharmachology (GenericId) VALUES ('N1')");
        c.execute("UPDATE ParamList SET ParamValue = '1' WHERE ParamName = 'PCode'");
        c.execute("CREATE TABLE oldstore (id INT) ENGINE=MyISAM");
        c.execute("INSERT INTO oldstore VALUES (1), (2)");
        c.execute("CREATE TABLE ariastore (id INT) ENGINE=Aria");
    }
};

TEST_F(NewCompanyTest, CopiesEveryTableWithOrWithoutTheCatalogue) {
    ScratchDb source(conn(), scratchName("src"));
    addCatalogue(source.conn());
    const int tables = conn().scalar("SELECT COUNT(*) FROM information_schema.TABLES WHERE TABLE_SCHEMA = ?",
                                     {source.name()}).toInt();
    for (const bool catalogue : {false, true}) {
        SCOPED_TRACE(catalogue ? "with catalogue" : "without catalogue");
        ScratchDb created(conn(), scratchName("new co"), QString());  // dropped at the end
        int began = 0, copied = 0;
        QStringList texts;
        NewCompany::Progress progress;
        progress.begin = [&](int n) { began = n; };
        progress.text = [&](const QString& t) { texts << t; };
        progress.copied = [&](int done, const QString&) { copied = done; };
        Connection server;
        server.open(TestServer::connectionString());
        NewCompany::createCompanyDatabase(server, source.name(), created.name(), catalogue, progress);
        EXPECT_EQ(began, tables);
        EXPECT_EQ(copied, tables);
        EXPECT_TRUE(texts.contains("Creating Company..."));
        EXPECT_TRUE(texts.contains("Creating pharmacology"));
        EXPECT_EQ(texts.contains("Clearing Database"), !catalogue);
        EXPECT_EQ(conn().scalar("SELECT COUNT(*) FROM information_schema.TABLES WHERE TABLE_SCHEMA = ?",
                                {created.name()}).toInt(),
                  tables);
        for (const char* t : {"product", "productgroup", "genericnames", "manufacturer", "pharmachology"})
            EXPECT_EQ(count(conn(), created.name(), t), catalogue ? 1 : 0) << t;
        EXPECT_EQ(conn().scalar(QStringLiteral("SELECT ParamValue FROM %1.ParamList WHERE ParamName = 'PCode'")
                                    .arg(Connection::quoteDatabaseName(created.name())))
                      .toString(),
                  catalogue ? "1" : "0");
        EXPECT_EQ(count(conn(), created.name(), "rptdetails"), count(conn(), source.name(), "rptdetails"));
        EXPECT_EQ(count(conn(), created.name(), "oldstore"), 2);
        EXPECT_EQ(engine(conn(), created.name(), "oldstore"), "InnoDB");
        EXPECT_EQ(engine(conn(), created.name(), "ariastore"), "Aria");
    }
}

TEST_F(NewCompanyTest, ACopyThatFailsPartWayLeavesNoDatabase) {
    ScratchDb source(conn(), scratchName("badsrc"));
    source.conn().execute("CREATE TABLE `zz bad table` (id INT)");  // a name the program never quotes
    const QString name = scratchName("half");
    Connection server;
    server.open(TestServer::connectionString());
    EXPECT_THROW(NewCompany::createCompanyDatabase(server, source.name(), name, false), DbException);
    EXPECT_FALSE(TemplateDatabase::databaseExists(conn(), name));

    // A database of that name made meanwhile by another desk is not dropped.
    ScratchDb other(conn(), name, QString());
    conn().execute("CREATE DATABASE " + Connection::quoteDatabaseName(name));
    EXPECT_THROW(NewCompany::createCompanyDatabase(server, source.name(), name, false), DbException);
    EXPECT_TRUE(TemplateDatabase::databaseExists(conn(), name));
}

TEST_F(NewCompanyTest, TheWindowRefusesBadNames) {
    ScratchDb taken(conn(), "h13taken");
    // Another desk is creating "h13busy" right now.
    OtherDesk otherDesk(NewCompany::lockName("h13busy"));
    ASSERT_TRUE(otherDesk.held());
    MessageLog messages;
    QPointer<frmNewCompany> w = new frmNewCompany;
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    auto* name = w->findChild<QLineEdit*>("txtPath");
    auto* ok = w->findChild<QPushButton*>("cmdOk");

    QTest::mouseClick(ok, Qt::LeftButton);
    EXPECT_EQ(messages.texts(), QStringList{"Please Enter a Company name"});

    struct Case {
        QString typed;
        QString message;
        QString title;
    } cases[] = {{"Corvena23", "Invalid company name. Give new name.", "New Company"},
                 {"h13taken", "Database with the same name already exists. Give new name.", "Corvena 2.3"},
                 {"h13busy", NewCompany::nameStateMessage(NewCompany::NameState::BeingMade, "h13busy"),
                  "Corvena 2.3"}};
    for (const Case& c : cases) {
        name->clear();
        QTest::keyClicks(name, c.typed);
        messages.clear();
        QTest::mouseClick(ok, Qt::LeftButton);
        EXPECT_EQ(messages.texts(), QStringList{c.message});
        EXPECT_EQ(messages.seen.value(0).title, c.title);
        EXPECT_TRUE(ok->isEnabled());
    }
    // A pasted name with an underscore.
    name->setText("my_company");
    messages.clear();
    QTest::mouseClick(ok, Qt::LeftButton);
    EXPECT_EQ(messages.texts(), QStringList{"Invalid company name. Give new name."});

    // Typed characters outside letters, digits, "-" and blanks are dropped; 25 at most.
    name->clear();
    QTest::keyClicks(name, "A_b!c-1 2'3\\4");
    EXPECT_EQ(name->text(), "Abc-1 234");
    name->clear();
    QTest::keyClicks(name, QString(30, 'x'));
    EXPECT_EQ(name->text().size(), 25);

    QTest::keyClick(name, Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w.isNull());
}

// A copy that fails (another desk made a database of that name between OK and
// the copy): OK waits for the name to be edited, Cancel stays disabled, Esc
// still closes the window.
TEST_F(NewCompanyTest, AFailedCopyLeavesOkForAnEditedNameAndCancelDisabled) {
    FakeMainWindow main;
    const QString name = QStringLiteral("h13clash%1").arg(QCoreApplication::applicationPid() % 100000);
    ScratchDb cleanup(conn(), name, QString());
    MessageLog messages;
    QPointer<frmNewCompany> w = new frmNewCompany;
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    auto* box = w->findChild<QLineEdit*>("txtPath");
    auto* ok = w->findChild<QPushButton*>("cmdOk");
    auto* cancel = w->findChild<QPushButton*>("cmdCancel");
    QTest::keyClicks(box, name);
    QTest::mouseClick(ok, Qt::LeftButton);
    ASSERT_TRUE(messages.seen.isEmpty()) << messages.texts().join(" | ").toStdString();
    ASSERT_FALSE(ok->isEnabled());
    conn().execute("CREATE DATABASE " + Connection::quoteDatabaseName(name));
    QTRY_VERIFY_WITH_TIMEOUT(!messages.seen.isEmpty(), 20000);
    EXPECT_EQ(w->findChild<QLabel*>("lblNew")->text(), QString());
    EXPECT_FALSE(ok->isEnabled());
    EXPECT_FALSE(cancel->isEnabled());
    EXPECT_TRUE(box->hasFocus());
    EXPECT_EQ(box->selectedText(), name);
    QTest::keyClick(box, Qt::Key_End);
    QTest::keyClicks(box, "b");
    EXPECT_TRUE(ok->isEnabled());
    EXPECT_FALSE(cancel->isEnabled());
    QTest::keyClick(box, Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w.isNull());
}

TEST_F(NewCompanyTest, CreatesOpensAndLeadsThroughDetailsAndPeriodToTheLogin) {
    FakeMainWindow main;
    addCatalogue(conn());  // the suite's database is the template here
    int logins = 0;
    WindowRegistry::registerWindow("frmLogin", [&logins] {
        auto* w = new QWidget;
        w->setObjectName("frmLogin");
        w->setAttribute(Qt::WA_DeleteOnClose);
        QTimer::singleShot(0, w, [w, &logins] {
            ++logins;
            w->close();
        });
        return w;
    });
    const QString name = QStringLiteral("h13 New Co %1").arg(QCoreApplication::applicationPid() % 100000);
    ScratchDb cleanup(conn(), name, QString());
    MessageLog messages;

    whenShown("frmCompany", [](QWidget* w) {
        w->findChild<QLineEdit*>("txtCompName")->setText("Fresh Pharmacy");
        auto* currency = w->findChild<BCombo*>("bcCurrency");
        currency->setListIndex(currency->ItemTextIndex("INR"));
        QTest::mouseClick(w->findChild<QPushButton*>("cmdclose"), Qt::LeftButton);
        whenShown("frmPeriod", [](QWidget* p) {
            QTest::mouseClick(p->findChild<QPushButton*>("CmdSave"), Qt::LeftButton);
        });
    });

    auto* w = new frmNewCompany;
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    auto* box = w->findChild<QLineEdit*>("txtPath");
    QTest::keyClicks(box, "  " + name + " ");
    QTest::mouseClick(w->findChild<QPushButton*>("cmdOk"), Qt::LeftButton);
    EXPECT_TRUE(frmNewCompany::blnnewcomp);
    QTRY_COMPARE_WITH_TIMEOUT(logins, 1, 20000);

    EXPECT_TRUE(messages.contains(
        "Company has been created.\r\nYou can now proceed to set the company information and other settings."));
    EXPECT_EQ(gCompanyDb, name);
    EXPECT_TRUE(gConn.isOpen());
    EXPECT_EQ(count(gConn, name, "product"), 0);
    EXPECT_EQ(gConn.scalar("SELECT CompName FROM company").toString(), "Fresh Pharmacy");
    EXPECT_EQ(gConn.scalar("SELECT LocalCurrency FROM company").toString(), "INR");
    const auto p = FinancialPeriod::defaultPeriod(QDate::currentDate());
    EXPECT_EQ(gPeriodFrom, p.from);
    EXPECT_EQ(main.panel(1), "Corvena - Fresh Pharmacy");
    EXPECT_EQ(main.panel(3), QStringLiteral("Period: %1 -%2").arg(formatDate(p.from), formatDate(p.to)));
    EXPECT_FALSE(main.item("mnuSalesInvoice")->isVisible());  // locked until the login grants it
    WindowRegistry::unregisterWindow("frmLogin");
    gConn.close();
}

}  // namespace
