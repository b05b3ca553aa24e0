#include "core/db/Connection.h"
#include "core/state/InstallSettings.h"
#include "core/state/ProgramState.h"
#include "support/Restore.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <sys/stat.h>

namespace {

// A private login file and server name for one test.
class InstallFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        file = dir.filePath("sub/database-login");
        InstallSettings::setPathOverride(file);
    }
    static int modeOf(const QString& path) {
        struct stat st {};
        if (::stat(QFile::encodeName(path).constData(), &st) != 0) return -1;
        return int(st.st_mode & 0777);
    }
    Restore<QString> keepServer{gServerName};
    OnExit keepLoginFile{[] { InstallSettings::setPathOverride(QString()); }};
    QTemporaryDir dir;
    QString file;
};

}  // namespace

using ProgramStateInstall = InstallFixture;

TEST_F(ProgramStateInstall, ConnectionStringNeedsServerAndDatabase) {
    struct Case {
        const char* server;
        const char* database;
        const char* expected;
    } cases[] = {
        {"", "shop", ""},
        {"   ", "shop", ""},
        {"db1", "", ""},
        {"db1", "  ", ""},
        {"db1", "shop", "DRIVER=MySQL ODBC 3.51 Driver;UID=;password=;SERVER=db1;DATABASE=shop"},
        {" db1 ", "my shop", "DRIVER=MySQL ODBC 3.51 Driver;UID=;password=;SERVER= db1 ;DATABASE=my shop"},
    };
    for (const auto& c : cases) {
        gServerName = QString::fromLatin1(c.server);
        EXPECT_EQ(fnConnectionString(QString::fromLatin1(c.database)), QString::fromLatin1(c.expected))
            << c.server << "/" << c.database;
    }
}

TEST_F(ProgramStateInstall, LoginIsKeptPrivatelyAndUsedInTheConnectionString) {
    EXPECT_TRUE(InstallSettings::load().user.isEmpty());  // no file: the OS user, no password
    ASSERT_TRUE(InstallSettings::save({"shop user", "p=ss%wo\nrd"}));
    EXPECT_EQ(modeOf(file), 0600);
    const auto back = InstallSettings::load();
    EXPECT_EQ(back.user, "shop user");
    EXPECT_EQ(back.password, "p=ss%wo\nrd");
    gServerName = "db1";
    EXPECT_EQ(fnConnectionString("shop"),
              "DRIVER=MySQL ODBC 3.51 Driver;UID=shop user;password=p=ss%wo\nrd;SERVER=db1;DATABASE=shop");

    // A file someone made readable to others is made private again when read.
    ::chmod(QFile::encodeName(file).constData(), 0644);
    EXPECT_EQ(InstallSettings::load().user, "shop user");
    EXPECT_EQ(modeOf(file), 0600);
}

// The version text runs the revision on after the minor number, as the
// company's version rows and the upgrade compare it.
TEST(ProgramState, VersionTextRunsTheRevisionOn) {
    EXPECT_EQ(fnAppTitle(), "Corvena 2.3");
    EXPECT_EQ(fnAppVersion(), "2.31008");
}

TEST(ProgramState, ChequeStatesStartOverAsClearedOnly) {
    Restore keep(gChqStates);
    gChqStates = QStringList{"CLEARED", "BOUNCED"};
    sbInitChqStatus();
    EXPECT_EQ(gChqStates, QStringList{"CLEARED"});
    sbInitChqStatus();
    EXPECT_EQ(gChqStates, QStringList{"CLEARED"});
}

TEST(ProgramState, DecimalPlacesSettingFallsBackToThree) {
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {{"1", "1"}, {"2", "2"}, {"3", "3"}, {"0", "3"}, {"", "3"}, {"x", "3"},
                 {"4", "3"}, {"-1", "-1"}, {"2.5", "2.5"}, {" 2", " 2"}, {"3.5", "3"}};
    for (const auto& c : cases)
        EXPECT_EQ(GiveDecimalPlaces(QString::fromLatin1(c.in)), QString::fromLatin1(c.out)) << c.in;
}

TEST(ProgramState, CompanyConnectionOpensFromTheConnectionString) {
    Restore keepServer(gServerName);
    const bool wasOpen = gConn.isOpen();
    const ConnectionSettings before = gConn.settings();
    OnExit reopen([&] {
        InstallSettings::setPathOverride(QString());
        if (wasOpen) gConn.open(before);
    });
    InstallSettings::setPathOverride("/nonexistent/corvena-login");
    gServerName = TestServer::server();
    gConn.open(fnConnectionString("information_schema"));
    EXPECT_EQ(gConn.scalar("SELECT 1").toInt(), 1);
    gConn.close();
    EXPECT_FALSE(gConn.isOpen());
}
