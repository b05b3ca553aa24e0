#include "AccountAnalysisFixture.h"

#include "HandBook.h"

#include "core/db/Connection.h"
#include "support/BooksCheck.h"

// The chart: 900 "Admin Costs" under Expenses (36), 901 "Office" under 900,
// 902 "Travel" under 901, 903 "Empty Group" under 900 without ledgers.
// Ledgers L1 "Rent" (900), L2 "Stationery" (901), L3 "Taxi" (902); the cash
// ledger CA pays them.
//
// Ledger lines (each voucher balanced against CA):
//   JV 1 01/Apr/2009 L1 Dr 300      JV 2 30/Jun/2009 L2 Dr 500
//   JV 3 10/May/2009 L3 Dr 700, L3 Cr 100
//   PP 1 10/May/2009 L1 Dr 999 (an estimation)
//   JV 4 01/Jul/2009 L1 Dr 50
// Budgets: 1 "ALPHA" 01/Apr/2009 to 30/Jun/2009 with group lines 900 1000,
// 901 1100, 903 10 and ledger lines L2 400, L3 900; 2 "BETA" 01/Jul/2009 to
// 30/Sep/2009 with group line 900 20 and ledger line L1 100; 3 "GAMMA"
// without lines.
namespace {

using HandBook::post;

void run(Connection& conn, const char* sql) { conn.execute(QString::fromLatin1(sql)); }

} // namespace

void AccountAnalysisFixture::SetUpTestSuite() {
    ProgramCompanyDbTest::SetUpTestSuite();
    Connection& k = conn();
    HandBook::emptyDocuments(k);
    run(k, "INSERT INTO AccountHead (HeadCode, HeadName, UnderHead, BuiltIn) VALUES (900, 'Admin Costs', 36, 0), "
           "(901, 'Office', 900, 0), (902, 'Travel', 901, 0), (903, 'Empty Group', 900, 0)");
    run(k, "INSERT INTO AccountLedger (LedCode, LedName, HeadCode, FLAG) VALUES ('L1', 'Rent', 900, 0), "
           "('L2', 'Stationery', 901, 0), ('L3', 'Taxi', 902, 0)");
    post(k, "JV", 1, "2009-04-01", 1, "L1", "300", nullptr);
    post(k, "JV", 1, "2009-04-01", 2, "CA", nullptr, "300");
    post(k, "JV", 2, "2009-06-30", 1, "L2", "500", nullptr);
    post(k, "JV", 2, "2009-06-30", 2, "CA", nullptr, "500");
    post(k, "JV", 3, "2009-05-10", 1, "L3", "700", nullptr);
    post(k, "JV", 3, "2009-05-10", 2, "L3", nullptr, "100");
    post(k, "JV", 3, "2009-05-10", 3, "CA", nullptr, "600");
    post(k, "PP", 1, "2009-05-10", 1, "L1", "999", nullptr);
    post(k, "PP", 1, "2009-05-10", 2, "CA", nullptr, "999");
    post(k, "JV", 4, "2009-07-01", 1, "L1", "50", nullptr);
    post(k, "JV", 4, "2009-07-01", 2, "CA", nullptr, "50");
    HandBook::balancesFromLines(k);
    run(k, "INSERT INTO BudgetMaster (BCode, BName, StDate, EdDate) VALUES (1, 'ALPHA', '2009-04-01', '2009-06-30'), "
           "(2, 'BETA', '2009-07-01', '2009-09-30'), (3, 'GAMMA', '2009-10-01', '2009-12-31')");
    run(k, "INSERT INTO BudgetDet (BCode, SlNo, LedCode, HeadCode, Amount) VALUES (1, 1, NULL, 900, 1000), "
           "(1, 2, 'L2', NULL, 400), (1, 3, NULL, 901, 1100), (1, 4, 'L3', NULL, 900), (1, 5, NULL, 903, 10), "
           "(2, 1, NULL, 900, 20), (2, 2, 'L1', NULL, 100)");
}

void AccountAnalysisFixture::SetUp() {
    ReportWindowFixture::SetUp();
    BooksCheck::leaveUnchecked("an estimation's ledger lines stood without its bill",
                               BooksCheck::DocumentLines | BooksCheck::DocumentPostings);
    gPeriodFrom = QDate(2009, 4, 1);
    gPeriodTo = QDate(2010, 3, 31);
    gDecimalPlaces = 2;
    gCompName = QStringLiteral("Corvena Test");
    gCompAddress = QStringLiteral("Main Road");
}
