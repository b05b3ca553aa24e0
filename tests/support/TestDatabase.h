#pragma once

#include "core/db/Connection.h"

#include <gtest/gtest.h>

#include <QString>

// Where the tests find their database server: the socket path (or host[:port]) in
// CORVENA_TEST_SERVER, as scripts/test.sh sets it for its private server; over
// TCP with the login CORVENA_TEST_USER / CORVENA_TEST_PASSWORD.
namespace TestServer {
QString server();
// Connection-string text for a database on the test server (empty database: none).
QString connectionString(const QString& database = QString());
}  // namespace TestServer

// Sets the counters of the program's own running codes (transactionmaster Code,
// cheque-record and cheque codes) back to 0, so the next codes run on from the
// largest stored, as in a fresh company: for fixtures that empty those tables
// and check the codes a save takes.
void restartRunningCodes(Connection& conn);

// A fresh company database per test suite, copied from the template database and
// dropped after the suite. Tests reach it through conn(). After every case,
// once its fixture has torn down, and after the suite, the books check
// (support/BooksCheck.h) runs on it.
class CompanyDbTest : public ::testing::Test {
public:
    CompanyDbTest();
    ~CompanyDbTest() override;
    static void SetUpTestSuite();
    static void TearDownTestSuite();

protected:
    static Connection& conn();
    static QString dbName();
    static QString connectionString() { return TestServer::connectionString(dbName()); }
    // Points the program's company connection gConn at this suite's database,
    // unless it is open on it already (a suite before may have left it on its own,
    // since dropped, database).
    static void openProgramConnection();

private:
    static Connection* conn_;
    static QString dbName_;
};

// A company database per suite that is also the program's company connection
// gConn, as windows and the procedures without a connection argument use it:
// opened before the suite, opened again before a case that closed it, closed
// after the suite. Each case begins with none of the per-user choices a window
// keeps in section "Standard" (its print-while-saving box).
class ProgramCompanyDbTest : public CompanyDbTest {
public:
    static void SetUpTestSuite();
    static void TearDownTestSuite();

protected:
    void SetUp() override;
};
