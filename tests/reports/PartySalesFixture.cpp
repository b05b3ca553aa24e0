#include "PartySalesFixture.h"

#include "HandBook.h"

#include "core/db/Connection.h"

// The chart: insurance groups 611 "Star Health" and 613 "United Insurance"
// under 61, 612 "Star Health Senior" under 611; working companies (ledgers)
// 101 "Acme Works" (62, no insurer), 102 "Star Staff" (611), 103 "Senior
// Staff" (612), 104 "United Staff" (613), paired with their insurers in the
// Insurance table; parties C1 "Ravi Medicals" and C2 "Kumar Stores"; banks B1
// "City Bank" (a merchant account) and B2 "Town Bank"; salesmen E1 "Mani" and
// E2 "Bala" (E3 "Clerk" sells nothing); areas A1 "North" and A2 "South".
// Products P1 "Aspirin" (maker M1 "Cipla", batch BA, 10s) and P2 "Bandage"
// (no maker, batch BB, Roll).
//
// Sales invoices (number, date, party, company, Amt, company discount,
// company contribution, cash discount, salesman, area; lines):
//   SI 1 05/May C1 101 100.00 5 80 2, E1 A1; P1 2 x 25 (cf 10, 1 free), P2 1 x 50
//   SI 2 06/May C2 102 200.00, no company figures (as the sales window saves), E2 A2; P2 4 x 50
//   SI 3 06/May C1 103 304.00 0 304, additional discount 6 and a freight add line of 10, E1 A1; P1 1 x 300
//   SI 4 07/May C1 104 150.00, cancelled, E2 A2; P1 1 x 150
//   SI 5 07/May C2, no company, 120.00, E2 A1; P2 2 x 60
//   SI 6 02/Jun C1 101 80.00 0 40, E1 A1; P2 1 x 80
//   SI 7 08/May C2 104 90.50 1.50 45 0.50, E1 A2, a point-of-sale bill; P1 1 x 90.50
// Receipts sharing the invoices' numbers post to company ledgers: CR 1 to
// 102, CR 3 to 101.
// Card payments (Payments): SI 1 MasterCard 40 to B1 and 60 cash; SI 3 Amex
// 104 to B1 (both as the sales window writes them: "CC", "MC"/"AE"); SI 2
// Visa 150 to B2 in the older codes ("CR", "VI"); SI 5 an unknown card type
// 20 to B2; SI 4 (cancelled) Discover 150; a return's card row numbered 1.
// Delivery notes of C1: DN 1 10/May main depot, "urgent", P1 2 x 40 (cf 10)
// and P2 1 x 50, Amt 130, no cash discount; DN 2 11/May cancelled; DN 3
// 12/May at "Branch", FVNo "SI-9", cash discount 5, Amt 45, P2 1 x 45. DN 4
// 10/May is C2's.
namespace {

using HandBook::post;
using HandBook::text;

void run(Connection& conn, const char* sql) { conn.execute(QString::fromLatin1(sql)); }

struct Bill {
    int code;
    const char* type;
    int vno;
    const char* date;
    const char* party;
    const char* company;
    const char* amt;
    const char* compDisc;
    const char* contribution;
    const char* cashDisc;
    const char* addDisc;
    const char* salesman;
    const char* area;
    int depot = 1;
    int cancelled = 0;
    int pos = 0;
    const char* remarks = nullptr;
    const char* fvno = nullptr;
};

void bill(Connection& conn, const Bill& b) {
    conn.execute(QStringLiteral("INSERT INTO TransactionMaster (Code, TransType, VNo, TransDate, LedCodeDr, LedCodeCr, "
                                "CompanyLed, Amt, CompDisc, CompContribution, CashDisc, AddDiscount, Repcode, AreaCode, "
                                "dcode, Cancelled, POS, Remarks, FVNo) "
                                "VALUES (?, ?, ?, ?, ?, 'SA', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                 {b.code, text(b.type), b.vno, QDate::fromString(QString::fromLatin1(b.date), Qt::ISODate), text(b.party),
                  text(b.company), text(b.amt), text(b.compDisc), text(b.contribution), text(b.cashDisc),
                  text(b.addDisc), text(b.salesman), text(b.area), b.depot, b.cancelled, b.pos, text(b.remarks),
                  text(b.fvno)});
}

void line(Connection& conn, int code, int slNo, const char* product, const char* qty, int cf, const char* rate,
          const char* gross, const char* free = "0") {
    conn.execute(QStringLiteral("INSERT INTO TransactionDetail (Code, SlNo, PCode, Qty, FreeQty, BatchCode, Rate, grsamt, cf) "
                                "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                 {code, slNo, text(product), text(qty), text(free),
                  QString::fromLatin1(product) == QLatin1String("P1") ? QStringLiteral("BA") : QStringLiteral("BB"),
                  text(rate), text(gross), cf});
}

// A sale's two postings: the party's debit and the sales account's credit.
void postSale(Connection& conn, int vno, const char* date, const char* party, const char* amt) {
    post(conn, "SI", vno, date, 1, party, amt, nullptr);
    post(conn, "SI", vno, date, 2, "SA", nullptr, amt);
}

} // namespace

void PartySalesFixture::SetUpTestSuite() {
    ProgramCompanyDbTest::SetUpTestSuite();
    Connection& k = conn();
    HandBook::emptyDocuments(k);
    run(k, "INSERT INTO depot (DCode, DName, LedCode) VALUES (2, 'Branch', 'Depot')");
    run(k, "INSERT INTO AccountHead (HeadCode, HeadName, UnderHead, BuiltIn) VALUES (611, 'Star Health', 61, 0), "
           "(612, 'Star Health Senior', 611, 0), (613, 'United Insurance', 61, 0)");
    run(k, "INSERT INTO AccountLedger (LedCode, LedName, HeadCode, FLAG) VALUES ('C1', 'Ravi Medicals', 9, 0), "
           "('C2', 'Kumar Stores', 9, 0), ('101', 'Acme Works', 62, 0), ('102', 'Star Staff', 611, 0), "
           "('103', 'Senior Staff', 612, 0), ('104', 'United Staff', 613, 0), ('B1', 'City Bank', 10, 1), "
           "('B2', 'Town Bank', 10, 0), ('AD', 'Freight', 40, 0), ('LS', 'Rebate', 40, 0)");
    run(k, "INSERT INTO insurance (CompanyID, CompanyName, CompanyType, companyaddress, InsuranceID, AccountCode) VALUES "
           "(1, 'Star Health', 'Insurance', '', 0, '611'), (2, 'United Insurance', 'Insurance', '', 0, '613'), "
           "(3, 'Acme Works', 'Working', '', 0, '101'), (4, 'Star Staff', 'Working', '', 1, '102'), "
           "(5, 'Senior Staff', 'Working', '', 1, '103'), (6, 'United Staff', 'Working', '', 2, '104')");
    run(k, "INSERT INTO employee (Empid, EmpName, Dept, SalesMan) VALUES ('E1', 'Mani', 'Sales', 1), "
           "('E2', 'Bala', 'Sales', 1), ('E3', 'Clerk', 'Office', 0)");
    run(k, "INSERT INTO area (AreaCode, AreaName) VALUES ('A1', 'North'), ('A2', 'South')");
    run(k, "INSERT INTO manufacturer (ManfCode, ManfName) VALUES ('M1', 'Cipla')");
    run(k, "INSERT INTO productgroup (GpCode, GpName) VALUES ('G1', 'Tablets')");
    run(k, "INSERT INTO Product (pCode, pName, GpCode, manfcode) VALUES ('P1', 'Aspirin', 'G1', 'M1'), "
           "('P2', 'Bandage', 'G1', NULL)");
    run(k, "INSERT INTO ProductBatch (pcode, batchcode, expirydate, cf, Packing) VALUES "
           "('P1', 'BA', '2011-12-31', 10, '10s'), ('P2', 'BB', '2012-06-30', 1, 'Roll')");

    bill(k, {1, "SI", 1, "2009-05-05", "C1", "101", "100", "5", "80", "2", "0", "E1", "A1"});
    line(k, 1, 1, "P1", "2", 10, "25", "50", "1");
    line(k, 1, 2, "P2", "1", 1, "50", "50");
    postSale(k, 1, "2009-05-05", "C1", "100");
    bill(k, {2, "SI", 2, "2009-05-06", "C2", "102", "200", nullptr, nullptr, "0", "0", "E2", "A2"});
    line(k, 2, 1, "P2", "4", 1, "50", "200");
    postSale(k, 2, "2009-05-06", "C2", "200");
    bill(k, {3, "SI", 3, "2009-05-06", "C1", "103", "304", "0", "304", "0", "6", "E1", "A1"});
    line(k, 3, 1, "P1", "1", 10, "300", "300");
    post(k, "SI", 3, "2009-05-06", 1, "C1", "304", nullptr);
    post(k, "SI", 3, "2009-05-06", 2, "SA", nullptr, "300");
    post(k, "SI", 3, "2009-05-06", 3, "AD", nullptr, "10", 1);
    post(k, "SI", 3, "2009-05-06", 4, "LS", "6", nullptr);
    Bill cancelled{4, "SI", 4, "2009-05-07", "C1", "104", "150", "0", "0", "0", "0", "E2", "A2"};
    cancelled.cancelled = 1;
    bill(k, cancelled);
    line(k, 4, 1, "P1", "1", 10, "150", "150");
    bill(k, {5, "SI", 5, "2009-05-07", "C2", nullptr, "120", nullptr, nullptr, "0", "0", "E2", "A1"});
    line(k, 5, 1, "P2", "2", 1, "60", "120");
    postSale(k, 5, "2009-05-07", "C2", "120");
    bill(k, {6, "SI", 6, "2009-06-02", "C1", "101", "80", "0", "40", "0", "0", "E1", "A1"});
    line(k, 6, 1, "P2", "1", 1, "80", "80");
    postSale(k, 6, "2009-06-02", "C1", "80");
    Bill pos{7, "SI", 7, "2009-05-08", "C2", "104", "90.5", "1.5", "45", "0.5", "0", "E1", "A2"};
    pos.pos = 1;
    bill(k, pos);
    line(k, 7, 1, "P1", "1", 1, "90.5", "90.5");
    postSale(k, 7, "2009-05-08", "C2", "90.5");

    post(k, "CR", 1, "2009-05-09", 1, "CA", "50", nullptr);
    post(k, "CR", 1, "2009-05-09", 2, "102", nullptr, "50");
    post(k, "CR", 3, "2009-05-09", 1, "CA", "20", nullptr);
    post(k, "CR", 3, "2009-05-09", 2, "101", nullptr, "20");

    run(k, "INSERT INTO Payments (VNo, VType, Mode, CCNo, CardType, Bank, Amount) VALUES "
           "(1, 'SI', 'CC', '5500005555555559', 'MC', 'B1', 40), (1, 'SI', 'CA', NULL, NULL, 'CA', 60), "
           "(3, 'SI', 'CC', '378282246310005', 'AE', 'B1', 104), (2, 'SI', 'CR', '4111111111111111', 'VI', 'B2', 150), "
           "(5, 'SI', 'CC', '1234', 'ZZ', 'B2', 20), (4, 'SI', 'CC', '6011000990139424', 'DI', 'B1', 150), "
           "(1, 'SR', 'CC', '4000000000000002', 'VC', 'B1', 25)");

    Bill dn1{20, "DN", 1, "2009-05-10", "C1", nullptr, "130", nullptr, nullptr, nullptr, "0", nullptr, nullptr};
    dn1.remarks = "urgent";
    bill(k, dn1);
    line(k, 20, 1, "P1", "2", 10, "40", "80");
    line(k, 20, 2, "P2", "1", 1, "50", "50");
    Bill dn2{21, "DN", 2, "2009-05-11", "C1", nullptr, "60", nullptr, nullptr, "0", "0", nullptr, nullptr};
    dn2.cancelled = 1;
    bill(k, dn2);
    line(k, 21, 1, "P2", "1", 1, "60", "60");
    Bill dn3{22, "DN", 3, "2009-05-12", "C1", nullptr, "45", nullptr, nullptr, "5", "0", nullptr, nullptr, 2};
    dn3.fvno = "SI-9";
    bill(k, dn3);
    line(k, 22, 1, "P2", "1", 1, "45", "45");
    bill(k, {23, "DN", 4, "2009-05-10", "C2", nullptr, "70", nullptr, nullptr, "0", "0", nullptr, nullptr});
    line(k, 23, 1, "P2", "1", 1, "70", "70");

    HandBook::balancesFromLines(k);
    // A report's books: documents with the figures the reports read, no save's.
    BooksCheck::standDocumentsByHand(k);
}

void PartySalesFixture::SetUp() {
    ReportWindowFixture::SetUp();
    gPeriodFrom = QDate(2009, 4, 1);
    gPeriodTo = QDate(2010, 3, 31);
    gDecimalPlaces = 2;
    gRoundOff = false;
    gBlnManufacturer = true;
    gBlnDepot = true;
    gCompName = QStringLiteral("Corvena Pharma");
    gCompAddress = QStringLiteral("1 Main Road");
}
