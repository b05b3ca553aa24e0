#include "CompanyFixtures.h"

#include "company/CompanyList.h"
#include "company/CompanyOpen.h"
#include "company/NewCompany.h"
#include "core/db/ServerLock.h"

#include <memory>

namespace {

int tableCount(Connection& c, const QString& db) {
    return c.scalar("SELECT COUNT(*) FROM information_schema.TABLES WHERE TABLE_SCHEMA = ?", {db}).toInt();
}

int rowCount(Connection& c, const QString& db, const char* table) {
    return c.scalar(QStringLiteral("SELECT COUNT(*) FROM %1.%2").arg(Connection::quoteDatabaseName(db), table))
        .toInt();
}

class CrashSafetyTest : public CompanyTest {};

// The template killed while it is installed: the next run finds it unmarked
// and installs it again, so it ends whole, with the logins, rights and reports
// every company takes from it.
TEST_F(CrashSafetyTest, ATemplateInstallKilledAnywhereIsInstalledAgainByTheNextRun) {
    const QString tmpl = scratchName("tplkill");
    ScratchDb cleanup(conn(), tmpl, QString());
    const int scripts = int(TemplateDatabase::scriptFiles().size());
    const int tables = TemplateDatabase::tableCount();
    for (const int point : {1, 30, tables, tables + 1, scripts}) {
        SCOPED_TRACE(point);
        TemplateDatabase::dropDatabase(conn(), tmpl);
        const ChildRun run = runCrashChild(QStringLiteral("template-script:%1").arg(point), {"template", tmpl});
        ASSERT_TRUE(run.killed) << run.output.toStdString();
        ASSERT_TRUE(TemplateDatabase::databaseExists(conn(), tmpl));
        EXPECT_FALSE(TemplateDatabase::isComplete(conn(), tmpl));

        TemplateDatabase::ensureInstalled(conn(), tmpl);
        EXPECT_TRUE(TemplateDatabase::isComplete(conn(), tmpl));
        EXPECT_EQ(tableCount(conn(), tmpl), TemplateDatabase::tableCount());
        for (const char* table :
             {"user_details", "roleprivileage", "rptmaster", "rptdetails", "menu_details"})
            EXPECT_GT(rowCount(conn(), tmpl, table), 0) << table;
    }
    // A whole template is left as it is.
    conn().execute(QStringLiteral("DELETE FROM %1.rptdetails WHERE rpt_id = 47")
                       .arg(Connection::quoteDatabaseName(tmpl)));
    const int reports = rowCount(conn(), tmpl, "rptdetails");
    const ChildRun again = runCrashChild(QString(), {"template", tmpl});
    EXPECT_EQ(again.exitCode, 0) << again.output.toStdString();
    EXPECT_EQ(rowCount(conn(), tmpl, "rptdetails"), reports);
}

// A template left by a run before the mark existed, cut off after its tables but
// before its rows: every table is there, so only the missing mark tells.
TEST_F(CrashSafetyTest, ATemplateWithAllItsTablesButNoMarkIsInstalledAgain) {
    const QString tmpl = scratchName("tplold");
    ScratchDb cleanup(conn(), tmpl, QString());
    TemplateDatabase::install(conn(), tmpl);
    const QString q = Connection::quoteDatabaseName(tmpl);
    conn().execute("ALTER DATABASE " + q + " COMMENT ''");
    for (const char* table : {"user_details", "roleprivileage", "rptmaster"})
        conn().execute(QStringLiteral("DELETE FROM %1.%2").arg(q, table));
    TemplateDatabase::ensureInstalled(conn(), tmpl);
    EXPECT_TRUE(TemplateDatabase::isComplete(conn(), tmpl));
    for (const char* table : {"user_details", "roleprivileage", "rptmaster"})
        EXPECT_GT(rowCount(conn(), tmpl, table), 0) << table;
}

class NewCompanyCrashTest : public CompanyTest {
protected:
    // A company name (no "_", as the window allows) no other test program uses.
    static QString companyName() {
        return QStringLiteral("killco%1").arg(QCoreApplication::applicationPid());
    }
    // The server ends a killed run's session, and frees its lock on the name, only
    // once it notices the closed socket. Any program that opens a company on this
    // server (another test program, in a parallel run) then finishes or clears
    // what the run left, as a desk started later does: the test takes the lock as
    // the killed run's session ends, and holds it while it looks, so that nothing
    // else changes the company meanwhile.
    static std::unique_ptr<ServerLock> holdAfterKilledRun(const QString& name) {
        return std::make_unique<ServerLock>(conn(), NewCompany::lockName(name), 10,
                                            QStringLiteral("the killed run still holds its lock on ") + name);
    }
    static bool markedUnfinished(const QString& name) {
        return TemplateDatabase::databaseComment(conn(), name) == NewCompany::unfinishedMark();
    }
    static bool listed(const QString& name) {
        return CompanyList::companyDatabases(conn(), CompanyList::Rule::AtLoad)
            .contains(name, Qt::CaseInsensitive);
    }
    // The company is on the server, listed, opens, and holds the template's
    // tables without its catalogue.
    void expectWhole(const QString& name) {
        EXPECT_TRUE(listed(name));
        EXPECT_EQ(tableCount(conn(), name), tableCount(conn(), dbName()));
        EXPECT_EQ(rowCount(conn(), name, "product"), 0);
        EXPECT_GT(rowCount(conn(), name, "user_details"), 0);
        MessageLog messages;
        EXPECT_TRUE(fnOpenCompany(name)) << messages.texts().join('\n').toStdString();
        closeCompany();
        EXPECT_FALSE(TemplateDatabase::databaseExists(conn(), NewCompany::stagingName(name)));
    }
};

TEST_F(NewCompanyCrashTest, ACopyKilledAnywhereEndsWholeOrGoneAndTheNameFree) {
    conn().execute("INSERT INTO product (pCode, pName, GpCode) VALUES ('K1', 'Catalogue row', 'G1')");
    const QString name = companyName();
    ScratchDb cleanName(conn(), name, QString());
    ScratchDb cleanStaging(conn(), NewCompany::stagingName(name), QString());
    struct Case {
        const char* point;
        bool completedAtNextStart;  // else gone, and the name free again
    } cases[] = {{"company-table:1", false},   {"company-table:20", false}, {"company-copied:1", false},
                 {"company-created:1", true},  {"company-renamed:1", true}, {"company-marked:1", true}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.point);
        TemplateDatabase::dropDatabase(conn(), name);
        const ChildRun run = runCrashChild(QString::fromLatin1(k.point), {"company", dbName(), name});
        ASSERT_TRUE(run.killed) << run.output.toStdString();
        std::unique_ptr<ServerLock> held = holdAfterKilledRun(name);
        // Finished: by the killed run itself, or by another program's start
        // before the lock came here (only ever a copy that was whole).
        const bool marked = markedUnfinished(name);
        const bool finished = TemplateDatabase::databaseExists(conn(), name) && !marked;
        if (QLatin1String(k.point) == QLatin1String("company-marked:1")) {
            EXPECT_TRUE(finished);
        }
        if (finished) {
            EXPECT_TRUE(k.completedAtNextStart);
        }
        // Never listed as a company before it is whole.
        EXPECT_EQ(listed(name), finished);

        // The next start, holding the lock already (a server lock is taken again by its own session).
        const QStringList completed = NewCompany::removeUnfinished(conn());
        EXPECT_EQ(completed.contains(name, Qt::CaseInsensitive), k.completedAtNextStart && marked);
        held.reset();
        if (k.completedAtNextStart) {
            expectWhole(name);
            EXPECT_EQ(NewCompany::nameState(conn(), name), NewCompany::NameState::Taken);
        } else {
            EXPECT_FALSE(listed(name));
            EXPECT_FALSE(TemplateDatabase::databaseExists(conn(), name));
            EXPECT_FALSE(TemplateDatabase::databaseExists(conn(), NewCompany::stagingName(name)));
            EXPECT_EQ(NewCompany::nameState(conn(), name), NewCompany::NameState::Free);
            NewCompany::createCompanyDatabase(conn(), dbName(), name, false);
            expectWhole(name);
        }
    }
}

// A year end killed anywhere: before the new company moves to its name nothing
// is listed and the name is free at the next start; once it moves, its
// carry-forward has committed and the next start completes it. The open
// company is never touched.
TEST_F(NewCompanyCrashTest, AYearEndKilledAnywhereLeavesNoHalfMadeCompany) {
    const QString name = companyName();
    ScratchDb cleanName(conn(), name, QString());
    ScratchDb cleanStaging(conn(), NewCompany::stagingName(name), QString());
    const auto checksum = [&] {
        return conn().scalar(QStringLiteral("SELECT SUM(CRC32(CONCAT_WS('|', ParamName, ParamValue))) FROM ParamList"))
                   .toString() +
               conn().scalar(QStringLiteral("SELECT COUNT(*) FROM information_schema.TABLES WHERE TABLE_SCHEMA = ?"),
                             {dbName()})
                   .toString();
    };
    const QString before = checksum();
    struct Case {
        const char* point;
        bool completedAtNextStart;
    } cases[] = {{"company-table:2", false},    {"company-table:40", false}, {"yearend-copied:1", false},
                 {"yearend-carried:1", false},  {"company-created:1", true}, {"company-renamed:1", true}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.point);
        TemplateDatabase::dropDatabase(conn(), name);
        const ChildRun run = runCrashChild(QString::fromLatin1(k.point), {"yearend", dbName(), name});
        ASSERT_TRUE(run.killed) << run.output.toStdString();
        std::unique_ptr<ServerLock> held = holdAfterKilledRun(name);
        // Finished before the lock came here only by another program's start, and only when whole.
        const bool finished = TemplateDatabase::databaseExists(conn(), name) && !markedUnfinished(name);
        if (finished) {
            EXPECT_TRUE(k.completedAtNextStart);
        }
        EXPECT_EQ(listed(name), finished);
        NewCompany::removeUnfinished(conn());
        held.reset();
        EXPECT_EQ(checksum(), before);
        EXPECT_FALSE(TemplateDatabase::databaseExists(conn(), NewCompany::stagingName(name)));
        if (!k.completedAtNextStart) {
            EXPECT_FALSE(TemplateDatabase::databaseExists(conn(), name));
            EXPECT_EQ(NewCompany::nameState(conn(), name), NewCompany::NameState::Free);
            continue;
        }
        EXPECT_TRUE(listed(name));
        EXPECT_EQ(tableCount(conn(), name), tableCount(conn(), dbName()));
        EXPECT_EQ(conn().scalar(QStringLiteral("SELECT ParamValue FROM %1.ParamList WHERE ParamName = 'periodfrom'")
                                    .arg(Connection::quoteDatabaseName(name)))
                      .toString(),
                  QStringLiteral("01/Apr/2027"));
    }
    // Not killed: the run ends whole.
    TemplateDatabase::dropDatabase(conn(), name);
    const ChildRun whole = runCrashChild(QString(), {"yearend", dbName(), name});
    EXPECT_EQ(whole.exitCode, 0) << whole.output.toStdString();
    EXPECT_TRUE(listed(name));
}

// Only copies the program marked as its own and that nobody is making now are
// cleared; a name held by either gets a message that says why.
TEST_F(NewCompanyCrashTest, OnlyItsOwnStaleCopiesAreClearedAndABlockedNameIsExplained) {
    const QString name = companyName();
    const QString staging = NewCompany::stagingName(name);
    ScratchDb cleanName(conn(), name, QString());
    ScratchDb cleanStaging(conn(), staging, QString());

    // Another desk is copying that company right now: it holds the name's lock
    // and its staging copy is marked unfinished.
    auto otherDesk = std::make_unique<OtherDesk>(NewCompany::lockName(name));
    ASSERT_TRUE(otherDesk->held());
    conn().execute("CREATE DATABASE " + Connection::quoteDatabaseName(staging) + " COMMENT '" +
                   NewCompany::unfinishedMark() + "'");
    conn().execute("CREATE TABLE " + Connection::quoteDatabaseName(staging) + ".paramlist (id INT)");
    EXPECT_TRUE(NewCompany::removeUnfinished(conn()).isEmpty());
    EXPECT_TRUE(TemplateDatabase::databaseExists(conn(), staging));
    EXPECT_EQ(NewCompany::nameState(conn(), name), NewCompany::NameState::BeingMade);
    EXPECT_THROW(NewCompany::createCompanyDatabase(conn(), dbName(), name, false), DbException);
    EXPECT_TRUE(NewCompany::nameStateMessage(NewCompany::NameState::BeingMade, name).contains("another desk"));
    otherDesk.reset();

    // Databases someone else made under those names are never touched.
    NewCompany::removeUnfinished(conn());
    ASSERT_FALSE(TemplateDatabase::databaseExists(conn(), staging));
    conn().execute("CREATE DATABASE " + Connection::quoteDatabaseName(staging));
    conn().execute("CREATE TABLE " + Connection::quoteDatabaseName(staging) + ".mine (id INT)");
    EXPECT_TRUE(NewCompany::removeUnfinished(conn()).isEmpty());
    EXPECT_EQ(NewCompany::nameState(conn(), name), NewCompany::NameState::Blocked);
    EXPECT_TRUE(NewCompany::nameStateMessage(NewCompany::NameState::Blocked, name).contains(staging));
    EXPECT_THROW(NewCompany::createCompanyDatabase(conn(), dbName(), name, false), DbException);
    EXPECT_EQ(tableCount(conn(), staging), 1);
    TemplateDatabase::dropDatabase(conn(), staging);

    conn().execute("CREATE DATABASE " + Connection::quoteDatabaseName(name));
    EXPECT_TRUE(NewCompany::removeUnfinished(conn()).isEmpty());
    EXPECT_TRUE(TemplateDatabase::databaseExists(conn(), name));
    EXPECT_EQ(NewCompany::nameState(conn(), name), NewCompany::NameState::Taken);
}

}  // namespace
