#include "support/BooksCheck.h"
#include "AccountAnalysisFixture.h"

#include "HandBook.h"

#include "core/db/Connection.h"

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
//
// Foreign currency lines (rate; each voucher balanced against X1 "Forex
// Suspense" in rupees), currencies USD "US Dollar", EUR "Euro", JPY "Yen":
//   USD CR 1 20/Mar/2009 CA Dr 500 at 50, C1 Cr 500 at 50 (opening 10)
//       BP 2 05/Apr BK Cr 50 at 50        CP 1 05/Apr CA Cr 100 at 50
//       CR 2 06/Apr CA Dr 70 at no rate
//       SI 1 07/Apr C1 Dr 1000 at 50 (a party)
//       SI 2 07/Apr CA Dr 250 at 50, CA Dr 50 at 50 an add/less line
//       SV 1 08/Apr C1 Dr 100 at 50      JV 9 08/Apr CA Dr 999 at 50
//       BP 1 09/Apr BK Cr 1400 at 50
//       CR 3 10/Apr CA Dr 100 at 3        CP 2 11/Apr CA Cr 100 at 3
//       CR 4 01/May CA Dr 500 at 50
//   EUR CR 5 01/Mar/2009 CA Dr 90 at 90 (only an opening)
//   JPY CR 6 05/Apr CA Dr 10 at 0 (no rate: no statement)
// BK "City Bank" is filed under Banks (10), C1 "Ravi Medicals" under Sundry
// Debtors (9).
//
// Cash movements of 910 "Clients" (under 9) and 911 "Clients North" (under
// 910): K1 "Kiran" (910), K2 "Kumar" (911); each voucher balanced (X1 in
// the opening journals and JE 11):
//   JP 1 01/Apr/2009 K1 Dr 1000          JP 3 01/Apr/2009 K2 Cr 250
//   CR 10 15/Jun K1 Cr 200, CA Dr 200 (before a July period)
//   CR 11 05/Jul K1 Cr 300 / CA           CP 10 06/Jul K1 Dr 50 / CA
//   BR 10 07/Jul K1 Cr 400 / BK           BP 10 08/Jul K1 Dr 80 / BK
//   JE 10 10/Jul K1 Dr 500, K1 Dr 100, CA Cr 400, BK Cr 200
//   JE 11 11/Jul K1 Dr 70, X1 Cr 70
//   PS 10 12/Jul K1 Dr 999, CA Cr 999 (an estimation)
//   JP 2 01/Aug K1 Dr 5                   CR 12 02/Aug K1 Cr 10 / CA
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
    run(k, "INSERT INTO AccountLedger (LedCode, LedName, HeadCode, FLAG) VALUES ('BK', 'City Bank', 10, 0), "
           "('C1', 'Ravi Medicals', 9, 0), ('X1', 'Forex Suspense', 9, 0)");
    run(k, "DELETE FROM CurCodes");
    run(k, "INSERT INTO CurCodes (Code, ISO, Description) VALUES ('USD', 'USD', 'US Dollar'), ('EUR', 'EUR', 'Euro'), "
           "('JPY', 'JPY', 'Yen')");
    const struct {
        const char* type;
        int vno;
        const char* date;
        const char* led;
        const char* db;
        const char* cr;
        const char* rate;
        const char* currency;
        int adjust;
    } foreign[] = {
        {"CR", 1, "2009-03-20", "CA", "500", nullptr, "50", "USD", 0},
        {"CR", 1, "2009-03-20", "C1", nullptr, "500", "50", "USD", 0},
        {"BP", 2, "2009-04-05", "BK", nullptr, "50", "50", "USD", 0},
        {"CP", 1, "2009-04-05", "CA", nullptr, "100", "50", "USD", 0},
        {"CR", 2, "2009-04-06", "CA", "70", nullptr, nullptr, "USD", 0},
        {"SI", 1, "2009-04-07", "C1", "1000", nullptr, "50", "USD", 0},
        {"SI", 2, "2009-04-07", "CA", "250", nullptr, "50", "USD", 0},
        {"SI", 2, "2009-04-07", "CA", "50", nullptr, "50", "USD", 1},
        {"SV", 1, "2009-04-08", "C1", "100", nullptr, "50", "USD", 0},
        {"JV", 9, "2009-04-08", "CA", "999", nullptr, "50", "USD", 0},
        {"BP", 1, "2009-04-09", "BK", nullptr, "1400", "50", "USD", 0},
        {"CR", 3, "2009-04-10", "CA", "100", nullptr, "3", "USD", 0},
        {"CP", 2, "2009-04-11", "CA", nullptr, "100", "3", "USD", 0},
        {"CR", 4, "2009-05-01", "CA", "500", nullptr, "50", "USD", 0},
        {"CR", 5, "2009-03-01", "CA", "90", nullptr, "90", "EUR", 0},
        {"CR", 6, "2009-04-05", "CA", "10", nullptr, "0", "JPY", 0},
    };
    int slNo = 10;
    for (const auto& f : foreign) {
        k.execute(QStringLiteral("INSERT INTO GeneralLedger (VDate, SlNo, VType, VNo, LedCode, DbAmt, CrAmt, TVType, TVNo, "
                                 "ExRate, CurrencyCode, blnAdjust) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                  {QDate::fromString(QString::fromLatin1(f.date), Qt::ISODate), ++slNo, HandBook::text(f.type), f.vno,
                   HandBook::text(f.led), HandBook::text(f.db), HandBook::text(f.cr), HandBook::text(f.type), f.vno,
                   HandBook::text(f.rate), HandBook::text(f.currency), f.adjust});
        // The rupee side, against the suspense ledger.
        post(k, f.type, f.vno, f.date, ++slNo, "X1", f.cr, f.db);
    }
    run(k, "INSERT INTO AccountHead (HeadCode, HeadName, UnderHead, BuiltIn) VALUES (910, 'Clients', 9, 0), "
           "(911, 'Clients North', 910, 0)");
    run(k, "INSERT INTO AccountLedger (LedCode, LedName, HeadCode, FLAG) VALUES ('K1', 'Kiran', 910, 0), "
           "('K2', 'Kumar', 911, 0)");
    const struct {
        const char* type;
        int vno;
        const char* date;
        const char* led;
        const char* db;
        const char* cr;
    } moves[] = {
        {"JP", 1, "2009-04-01", "K1", "1000", nullptr}, {"JP", 1, "2009-04-01", "X1", nullptr, "1000"},
        {"JP", 3, "2009-04-01", "K2", nullptr, "250"},  {"JP", 3, "2009-04-01", "X1", "250", nullptr},
        {"CR", 10, "2009-06-15", "K1", nullptr, "200"}, {"CR", 10, "2009-06-15", "CA", "200", nullptr},
        {"CR", 11, "2009-07-05", "K1", nullptr, "300"}, {"CR", 11, "2009-07-05", "CA", "300", nullptr},
        {"CP", 10, "2009-07-06", "K1", "50", nullptr},  {"CP", 10, "2009-07-06", "CA", nullptr, "50"},
        {"BR", 10, "2009-07-07", "K1", nullptr, "400"}, {"BR", 10, "2009-07-07", "BK", "400", nullptr},
        {"BP", 10, "2009-07-08", "K1", "80", nullptr},  {"BP", 10, "2009-07-08", "BK", nullptr, "80"},
        {"JE", 10, "2009-07-10", "K1", "500", nullptr}, {"JE", 10, "2009-07-10", "K1", "100", nullptr},
        {"JE", 10, "2009-07-10", "CA", nullptr, "400"}, {"JE", 10, "2009-07-10", "BK", nullptr, "200"},
        {"JE", 11, "2009-07-11", "K1", "70", nullptr},  {"JE", 11, "2009-07-11", "X1", nullptr, "70"},
        {"PS", 10, "2009-07-12", "K1", "999", nullptr}, {"PS", 10, "2009-07-12", "CA", nullptr, "999"},
        {"JP", 2, "2009-08-01", "K1", "5", nullptr},    {"JP", 2, "2009-08-01", "X1", nullptr, "5"},
        {"CR", 12, "2009-08-02", "K1", nullptr, "10"},  {"CR", 12, "2009-08-02", "CA", "10", nullptr},
    };
    int moveNo = 0;
    for (const auto& m : moves) post(k, m.type, m.vno, m.date, ++moveNo, m.led, m.db, m.cr);
    HandBook::balancesFromLines(k);
    // The bills, a line each.
    run(k, "INSERT INTO TransactionMaster (Code, TransType, VNo, TransDate, LedCodeDr) VALUES "
           "(1, 'PP', 1, '2009-05-10', 'L1'), (2, 'PS', 10, '2009-07-12', 'K1'), (3, 'SI', 1, '2009-04-07', 'C1'), "
           "(4, 'SI', 2, '2009-04-07', 'CA')");
    run(k, "INSERT INTO TransactionDetail (Code, SlNo, PCode, BatchCode, Qty) SELECT Code, 1, 'P1', 'B1', 1 "
           "FROM TransactionMaster");
    run(k, "INSERT INTO BudgetMaster (BCode, BName, StDate, EdDate) VALUES (1, 'ALPHA', '2009-04-01', '2009-06-30'), "
           "(2, 'BETA', '2009-07-01', '2009-09-30'), (3, 'GAMMA', '2009-10-01', '2009-12-31')");
    run(k, "INSERT INTO BudgetDet (BCode, SlNo, LedCode, HeadCode, Amount) VALUES (1, 1, NULL, 900, 1000), "
           "(1, 2, 'L2', NULL, 400), (1, 3, NULL, 901, 1100), (1, 4, 'L3', NULL, 900), (1, 5, NULL, 903, 10), "
           "(2, 1, NULL, 900, 20), (2, 2, 'L1', NULL, 100)");
}

void AccountAnalysisFixture::SetUp() {
    ReportWindowFixture::SetUp();
    gPeriodFrom = QDate(2009, 4, 1);
    gPeriodTo = QDate(2010, 3, 31);
    gDecimalPlaces = 2;
    gCompName = QStringLiteral("Corvena Test");
    gCompAddress = QStringLiteral("Main Road");
}
