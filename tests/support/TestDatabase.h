#pragma once

#include "core/db/Connection.h"

#include <gtest/gtest.h>

#include <QString>

// Where the tests find their database server: the socket path (or host[:port]) in
// CORVENA_TEST_SERVER, as scripts/test.sh sets it for its private server; over
// TCP with the login CORVENA_TEST_USER / CORVENA_TEST_PASSWORD.
//
// `tests/<area>` mirrors `src/<area>`. `scripts/test.sh` starts a private MariaDB in a temporary folder
// and exports its socket as `CORVENA_TEST_SERVER`. A database test derives from `CompanyDbTest`
// (`tests/support`): before the suite it installs the template if needed and copies it into a fresh
// database named after the suite; after every case (once its fixture has torn down) and after the suite it
// checks the database's books and stock (`tests/support/BooksCheck.h`: every voucher balances but the
// one-sided "JP" and "OS", the estimations' lines left out; running ledger balances, batch and product
// stock and opening stock are the sums of their lines and movements; documents have their lines and, when
// live and of a posting kind, their postings; cancelled ones have none) and fails the case or the suite
// naming the rows, then drops the database. Fixtures build their rows through the saves, or stand hand
// rows that agree: `BooksCheck::standRunningBalances`, `standOpeningBalance(s)`, `standPostings`,
// `standOpeningStock` and `standRunningStock` give hand-made lines, balances, bills and stock what a save
// would have written beside them; rows stood by hand after a save in the same case move only what they
// name, by themselves (`standPostingsAlone`, `standVoucherBalances`, `removeVoucherLines`,
// `standMovedStock`), so the save's own drift stays in sight, and a routine that reads one side of a
// voucher gets the other sides and documents stood by `standOtherSides`, and a balance mover tested alone
// the lines of each posting it committed (`standPostingLines`: a journal entry against cash, whose side it
// moves, the mover moving the other); the masters tests stand another desk's postings of a ledger as a
// journal entry against cash (`MastersDbTest::standJournalEntry`). A case that needs a broken state on
// purpose (a header removed under its lines, a batch removed under its movements, a writer tested alone)
// names the rules it leaves unchecked and why with `BooksCheck::leaveUnchecked(why, rules)`, for that case
// alone; every case starts with every rule checked. A company database a case makes for itself (the
// company suites' `ScratchDb`) is held to the same check before it is dropped; a case that breaks it on
// purpose (another program's rows, a run killed half-way) names the rules and why on that database
// (`ScratchDb::leaveUnchecked`). A window fixture (`ProgramCompanyDbTest`) begins each case without the
// per-user print-while-saving boxes an earlier case left. Widget tests run on the offscreen platform and
// drive windows with real key and mouse events through `QTest`. One test program (`shell_screen_tests`)
// runs on an X server of its own (`xvfb-run`, the xcb platform) and reads the program's windows back from
// the screen, so what a user would see is checked, not only what a window draws for itself.
// `program_screen_tests` runs the real main window on an X server of its own (`tests/run-on-x-server.sh`:
// an Xvfb on a display it picks itself, stopped with the program) and types into it as a user does, keys
// and clicks sent through xdotool (`tests/support/XUser.h`, each wait bounded) to whatever holds the X
// server's focus: what depends on real focus and activation (a sales line priced as its batch is picked,
// each way a batch is picked) fails there while the offscreen tests pass. Its windows are opened from the
// menu by `OnScreenWindows` (`tests/program/screen/OnScreenWindows.h`); a window the program holds modally
// under a click (the ledger look-up) is worked by `WhileModal`, whose steps run in the modal window's own
// loop, since the code that sent the click waits under it.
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
