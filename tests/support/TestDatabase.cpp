#include "support/TestDatabase.h"

#include "support/SettledWindows.h"

#include "core/state/ProgramState.h"
#include "platform/Settings.h"
#include "support/BooksCheck.h"

#include "core/db/ConnectionString.h"
#include "core/db/TemplateDatabase.h"

#include <QCoreApplication>
#include <QRegularExpression>

Connection* CompanyDbTest::conn_ = nullptr;
QString CompanyDbTest::dbName_;

QString TestServer::server() {
    const QString s = QString::fromLocal8Bit(qgetenv("CORVENA_TEST_SERVER"));
    if (s.isEmpty()) {
        ADD_FAILURE() << "CORVENA_TEST_SERVER is not set: run the tests through scripts/test.sh";
    }
    return s;
}

QString TestServer::connectionString(const QString& database) {
    // Over TCP ("host:port") the server knows no operating-system user: the
    // login comes from CORVENA_TEST_USER and CORVENA_TEST_PASSWORD.
    const QString user = QString::fromLocal8Bit(qgetenv("CORVENA_TEST_USER"));
    const QString password = QString::fromLocal8Bit(qgetenv("CORVENA_TEST_PASSWORD"));
    return QStringLiteral("DRIVER=MySQL ODBC 3.51 Driver;UID=%1;password=%2;SERVER=%3;DATABASE=%4")
        .arg(ConnectionSettings::quoteValue(user), ConnectionSettings::quoteValue(password), server(), database);
}

void restartRunningCodes(Connection& conn) {
    conn.execute(QStringLiteral("UPDATE paramlist SET ParamValue = '0' "
                                "WHERE ParamName IN ('TransactionCode', 'PDCCode', 'ChqCode')"));
}

void CompanyDbTest::SetUpTestSuite() {
    const auto* suite = ::testing::UnitTest::GetInstance()->current_test_suite();
    QString base = QString::fromLatin1(suite ? suite->name() : "suite").toLower();
    base.replace(QRegularExpression(QStringLiteral("[^a-z0-9_]")), QStringLiteral("_"));
    dbName_ = QStringLiteral("t_%1_%2").arg(base.left(40)).arg(QCoreApplication::applicationPid());

    conn_ = new Connection;
    conn_->open(TestServer::connectionString());
    TemplateDatabase::ensureInstalled(*conn_);
    TemplateDatabase::dropDatabase(*conn_, dbName_);
    TemplateDatabase::copyDatabase(*conn_, TemplateDatabase::name(), dbName_);
    conn_->useDatabase(dbName_);
}

void CompanyDbTest::TearDownTestSuite() {
    if (!conn_) return;
    try {
        if (conn_->inTransaction()) conn_->RollbackTrans();
    } catch (const DbException& e) {
        ADD_FAILURE() << "closing the transaction on " << dbName_.toStdString() << ": " << e.what();
    }
    BooksCheck::expectAgreeing(*conn_, dbName_, "the suite");
    try {
        TemplateDatabase::dropDatabase(*conn_, dbName_);
    } catch (const DbException& e) {
        ADD_FAILURE() << "dropping " << dbName_.toStdString() << ": " << e.what();
    }
    delete conn_;
    conn_ = nullptr;
}

CompanyDbTest::CompanyDbTest() { BooksCheck::checkEveryRule(); }

CompanyDbTest::~CompanyDbTest() {
    // The case's windows are gone by now: a key one of them handed on (a Tab
    // through SendKeys, a zero timer) falls away here rather than moving the
    // focus in the window the next case opens.
    deliverQueuedEvents();
    if (conn_) BooksCheck::expectAgreeingAfterCase(*conn_, dbName_);
}

Connection& CompanyDbTest::conn() { return *conn_; }

QString CompanyDbTest::dbName() { return dbName_; }

void CompanyDbTest::openProgramConnection() {
    if (!gConn.isOpen() || gConn.databaseName() != conn().databaseName()) gConn.open(connectionString());
}

void ProgramCompanyDbTest::SetUpTestSuite() {
    CompanyDbTest::SetUpTestSuite();
    openProgramConnection();
}

void ProgramCompanyDbTest::TearDownTestSuite() {
    gConn.close();
    CompanyDbTest::TearDownTestSuite();
}

void ProgramCompanyDbTest::SetUp() {
    openProgramConnection();
    // The choices a window keeps per user when it closes (its "Print while
    // saving" box, section "Standard") are those of a first start again: an
    // earlier case's ticked box never prints a later case's save.
    DeleteSetting(QStringLiteral("Standard"));
}
