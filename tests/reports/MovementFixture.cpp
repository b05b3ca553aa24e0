#include "MovementFixture.h"

#include "HandBook.h"
#include "support/BooksCheck.h"

#include "core/db/Connection.h"

// Products P1 "Aspirin" (group G1 "Tablets", maker M1 "Cipla", batch BA, 10s) and
// P2 "Bandage" (G2 "Dressings", M2 "Sun", batch BB, Roll).
//
// P3 "Cotton" (G2, no maker, batch BC, 1s). Batch purchase rates per pack: BA
// 20, BA2 22 (P1, 10s), BB 8, BC 4. Customers C1 "Ravi Medicals" and C2
// "Kumar Stores" (Sundry Debtors).
//
// Areas A1 "North" and A2 "South".
//
// Sales (Code, type number, date, customer, area; lines as packs x rate,
// free in base units):
//   1  SI 1 05/May C1 A1: P1 BA 2 x 30 free 5; P1 BA2 1 x 30 free 10; P2 BB 3 x 12 free missing, discount 1
//   2  SI 2 06/May C2 A2: P2 BB 4 x 12 free 2; P2 BB 1 x 12 free 1; P3 BC 1 x 6 free 1
//   3  SI 3 07/May C1 A1 cancelled: P1 BA 1 x 30 free 5
//   4  SR 1 08/May C1: P1 BA 1 x 30 free 5
//   5  SI 4 10/Jun C1: P2 BB 1 x 12 free 1
//   6  SI 5 07/May C1 A2: P2 BB 2 x 12.5
//   7  SI 6 07/May cash bill (CA) A1: P1 BA 1 x 30
//   8  CS 1 08/May counter sale: P2 BB 2 x 12
//
// Purchases: PI 1 (Code 30) 02/Apr P1 BA 10 x 18, P2 BB 20 x 8; PI 2 (31)
// 03/Apr P1 BA 10 x 22; PI 3 (32) 04/Apr cancelled P1 BA 5 x 100. BA2 and BC
// were never bought on an invoice.
//
// Stock transfers (Code, number, date, from FVNo, to dcode, Amt, cash
// discount, remarks; lines):
//   50  ST 1 10/May "1" -> 2 150.00, "first"; P1 3 x 50 (cf 10)
//   51  ST 1 12/May "2" -> 3  40.00, disc 2; P2 2 x 20, PX 1 x 99 (no product row)
//   52  ST 2 15/May cancelled, "1" -> 2 70.00; P2 1 x 70
//   53  ST 3 20/May no FVNo -> 2 90.00; P2 1 x 100
//   54  ST 4 21/May "1" -> 9 (no depot row) 10.00; P2 1 x 10
//   55  ST 5 05/Jun "1" -> 2 20.00; P2 1 x 20
namespace {

using HandBook::text;

void run(Connection& conn, const char* sql) { conn.execute(QString::fromLatin1(sql)); }

struct Doc {
    int code;
    const char* type;
    int vno;
    const char* date;
    const char* amt;
    const char* cashDisc = "0";
    int depot = 1;
    const char* fvno = nullptr;
    int cancelled = 0;
    const char* remarks = nullptr;
    const char* party = nullptr;
    const char* area = nullptr;
    int refNo = 0;
};

void doc(Connection& conn, const Doc& d) {
    conn.execute(QStringLiteral("INSERT INTO TransactionMaster (Code, TransType, VNo, TransDate, LedCodeDr, Amt, CashDisc, "
                                "dcode, FVNo, Cancelled, Remarks, AreaCode, RefNo) "
                                "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                 {d.code, text(d.type), d.vno, QDate::fromString(QString::fromLatin1(d.date), Qt::ISODate), text(d.party),
                  text(d.amt), text(d.cashDisc), d.depot, text(d.fvno), d.cancelled, text(d.remarks), text(d.area),
                  d.refNo});
}

void line(Connection& conn, int code, int slNo, const char* product, const char* batch, const char* qty, int cf,
          const char* rate, const char* free = "0", const char* disc = "0") {
    conn.execute(QStringLiteral("INSERT INTO TransactionDetail (Code, SlNo, PCode, Qty, FreeQty, BatchCode, Rate, grsamt, cf, "
                                "Discamt) VALUES (?, ?, ?, ?, ?, ?, ?, ? * ?, ?, ?)"),
                 {code, slNo, text(product), text(qty), text(free), text(batch), text(rate), text(qty), text(rate), cf,
                  text(disc)});
}

} // namespace

void MovementFixture::SetUpTestSuite() {
    ProgramCompanyDbTest::SetUpTestSuite();
    Connection& k = conn();
    HandBook::emptyDocuments(k);
    // Files kept from before numbers were unique per document type may hold
    // two documents of one number; this book stands such a pair.
    run(k, "ALTER TABLE TransactionMaster DROP INDEX uq_transactionmaster_type_vno");
    run(k, "INSERT INTO depot (DCode, DName, LedCode) VALUES (2, 'Branch', 'Depot'), (3, 'Store', 'Depot')");
    run(k, "INSERT INTO manufacturer (ManfCode, ManfName) VALUES ('M1', 'Cipla'), ('M2', 'Sun')");
    run(k, "INSERT INTO productgroup (GpCode, GpName) VALUES ('G1', 'Tablets'), ('G2', 'Dressings')");
    run(k, "INSERT INTO Product (pCode, pName, GpCode, manfcode) VALUES ('P1', 'Aspirin', 'G1', 'M1'), "
           "('P2', 'Bandage', 'G2', 'M2'), ('P3', 'Cotton', 'G2', NULL)");
    run(k, "INSERT INTO ProductBatch (pcode, batchcode, expirydate, cf, Packing, PurRate) VALUES "
           "('P1', 'BA', '2011-12-31', 10, '10s', 20), ('P1', 'BA2', '2011-12-31', 10, '10s', 22), "
           "('P2', 'BB', '2012-06-30', 1, 'Roll', 8), ('P3', 'BC', '2012-06-30', 1, '1s', 4)");
    run(k, "INSERT INTO area (AreaCode, AreaName) VALUES ('A1', 'North'), ('A2', 'South')");
    run(k, "INSERT INTO AccountLedger (LedCode, LedName, HeadCode, FLAG) VALUES ('C1', 'Ravi Medicals', 9, 0), "
           "('C2', 'Kumar Stores', 9, 0)");
    // The sales documents stand without their stock movements.

    Doc si1{1, "SI", 1, "2009-05-05", "102"};
    si1.party = "C1";
    si1.area = "A1";
    doc(k, si1);
    line(k, 1, 1, "P1", "BA", "2", 10, "30", "5");
    line(k, 1, 2, "P1", "BA2", "1", 10, "30", "10");
    line(k, 1, 3, "P2", "BB", "3", 1, "12", nullptr, "1");
    Doc si2{2, "SI", 2, "2009-05-06", "66"};
    si2.party = "C2";
    si2.area = "A2";
    doc(k, si2);
    line(k, 2, 1, "P2", "BB", "4", 1, "12", "2");
    line(k, 2, 2, "P2", "BB", "1", 1, "12", "1");
    line(k, 2, 3, "P3", "BC", "1", 1, "6", "1");
    Doc si3{3, "SI", 3, "2009-05-07", "30"};
    si3.party = "C1";
    si3.cancelled = 1;
    si3.area = "A1";
    doc(k, si3);
    line(k, 3, 1, "P1", "BA", "1", 10, "30", "5");
    Doc sr1{4, "SR", 1, "2009-05-08", "30"};
    sr1.party = "C1";
    doc(k, sr1);
    line(k, 4, 1, "P1", "BA", "1", 10, "30", "5");
    Doc si4{5, "SI", 4, "2009-06-10", "12"};
    si4.party = "C1";
    doc(k, si4);
    line(k, 5, 1, "P2", "BB", "1", 1, "12", "1");
    Doc si5{6, "SI", 5, "2009-05-07", "25"};
    si5.party = "C1";
    si5.area = "A2";
    doc(k, si5);
    line(k, 6, 1, "P2", "BB", "2", 1, "12.5");
    Doc cash{7, "SI", 6, "2009-05-07", "30"};
    cash.party = "CA";
    cash.area = "A1";
    doc(k, cash);
    line(k, 7, 1, "P1", "BA", "1", 10, "30");
    doc(k, {8, "CS", 1, "2009-05-08", "24"});
    line(k, 8, 1, "P2", "BB", "2", 1, "12");

    doc(k, {30, "PI", 1, "2009-04-02", "340"});
    line(k, 30, 1, "P1", "BA", "10", 10, "18");
    line(k, 30, 2, "P2", "BB", "20", 1, "8");
    doc(k, {31, "PI", 2, "2009-04-03", "220"});
    line(k, 31, 1, "P1", "BA", "10", 10, "22");
    doc(k, {32, "PI", 3, "2009-04-04", "500", "0", 1, nullptr, 1});
    line(k, 32, 1, "P1", "BA", "5", 10, "100");

    doc(k, {50, "ST", 1, "2009-05-10", "150", "0", 2, "1", 0, "first"});
    line(k, 50, 1, "P1", "BA", "3", 10, "50");
    doc(k, {51, "ST", 1, "2009-05-12", "40", "2", 3, "2"});
    line(k, 51, 1, "P2", "BB", "2", 1, "20");
    line(k, 51, 2, "PX", "BX", "1", 1, "99");
    doc(k, {52, "ST", 2, "2009-05-15", "70", "0", 2, "1", 1});
    line(k, 52, 1, "P2", "BB", "1", 1, "70");
    doc(k, {53, "ST", 3, "2009-05-20", "90", "0", 2});
    line(k, 53, 1, "P2", "BB", "1", 1, "100");
    doc(k, {54, "ST", 4, "2009-05-21", "10", "0", 9, "1"});
    line(k, 54, 1, "P2", "BB", "1", 1, "10");
    doc(k, {55, "ST", 5, "2009-06-05", "20", "0", 2, "1"});
    line(k, 55, 1, "P2", "BB", "1", 1, "20");
    BooksCheck::standPostings(k);
    // A report's books: documents with the figures the reports read, no save's.
    BooksCheck::standDocumentsByHand(k);
}

void MovementFixture::SetUp() {
    ReportWindowFixture::SetUp();
    gPeriodFrom = QDate(2009, 4, 1);
    gPeriodTo = QDate(2010, 3, 31);
    gDecimalPlaces = 2;
    gRoundOff = false;
    gCompName = QStringLiteral("Corvena Pharma");
    gCompAddress = QStringLiteral("1 Main Road");
}
