#include "SalesFixture.h"

#include "HandBook.h"

#include "core/db/Connection.h"
#include "reports/ReportCells.h"

// The bills (Code: type number, date, depot, parties, figures; lines; postings):
//  1: SI 1, 05/May/2009, depot 1 "Main Depot", C1 "Ravi Medicals" / SA, doctor D1, salesman E1, area A1,
//     due 30 days, Amt 1000, cash discount 10, additional discount 50, total tax 40, VAT for free 4,
//     remarks "first", RefNo 7.
//     Lines: P1 Aspirin 2 packs of 10 at 300, 5 free, discount 20, taxes 6/3/1, VAT 12, tax 22;
//            P2 Bandage 4 at 100, VAT 8, tax 8.
//     Postings: C1 Dr 1000 (flagged add/less: the party's own line never counts), SA Cr 984.60,
//               AD "Freight" Cr 20 (add), LS "Rebate" Dr 5 (less), RO Cr 0.40 (round-off, not flagged).
//  2: CS 1, 05/May/2009, depot 1, CA / SA, customer "Walk In", Amt 250; P1 1 pack of 10 at 250, tax 2,
//     VAT 5; postings CA Dr 250, SA Cr 243, AD Cr 7 flagged (a counter sale's: never an adjustment).
//  3: SI 2, 06/May/2009, depot 2 "Branch", C2 "Kumar Stores" (head 901, under Sundry Debtors), area A2,
//     customer "Mr Shah", Amt 100.49; P3 Syrup 1 at 100.49.
//  4: SI 3, 07/May/2009, depot 1, C1, Amt 500, cancelled; P1 1 at 500; no postings.
//  5: SI 4, 06/May/2009, depot 2, C1, doctor D2, Amt 100.50; P3 1 at 100.50; P2 free goods only
//     (0 packs, 2 free, VAT 1); P1 1 at 40 without a conversion factor (cf 0).
//  6: SR 1, 08/May/2009, depot 1, SR / C1, doctor D1, expired (damage voucher 3), Amt 200; P1 1 pack
//     of 10 at 200; postings C1 Cr 200, SR Dr 185, AD Dr 20 (add), LS Cr 5 (less).
//  7: SR 2, 09/May/2009, depot 1, SR / C1, Amt 50; P2 1 at 50.
//  8: SI 5, 02/Jun/2009, depot 1, C2, Amt 300; P2 3 at 100.
//  9: CS 2, 06/May/2009, depot 2, CA / SA, "Walk In", Amt 80; P2 2 at 40.
// Products: P1 "Aspirin" (manufacturer M1 "Cipla", group G1), P2 "Bandage" (M2 "Zydus", G2; distributor
// DI1 sells it; ManuDist links M2 and DI1), P3 "Syrup" (M1, G1).
namespace {

using HandBook::post;
using HandBook::text;

void run(Connection& conn, const char* sql, const QVariantList& values = {}) {
    conn.execute(QString::fromLatin1(sql), values);
}

struct Bill {
    int code;
    const char* type;
    int vno;
    const char* date;
    int depot;
    const char* dr;
    const char* cr;
    const char* amt;
    const char* pname = nullptr;
    const char* doctor = nullptr;
    const char* salesman = nullptr;
    const char* area = nullptr;
    int dueDays = 0;
    const char* cashDisc = "0";
    const char* addDisc = "0";
    const char* totTax = "0";
    const char* vatForFree = "0";
    const char* remarks = nullptr;
    int refNo = 0;
    int cancelled = 0;
    int dmgVNo = 0;
};

void bill(Connection& conn, const Bill& b) {
    conn.execute(QStringLiteral("INSERT INTO TransactionMaster (Code, TransType, VNo, TransDate, PName, DoctCode, LedCodeDr, "
                                "LedCodeCr, Amt, CashDisc, Remarks, Repcode, dcode, DueDays, AreaCode, AddDiscount, "
                                "tottax, VatForFree, Cancelled, DmgVNo, RefNo) "
                                "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                 {b.code, text(b.type), b.vno, QDate::fromString(QString::fromLatin1(b.date), Qt::ISODate),
                  text(b.pname), text(b.doctor), text(b.dr), text(b.cr), text(b.amt), text(b.cashDisc),
                  text(b.remarks), text(b.salesman), b.depot, b.dueDays ? QVariant(b.dueDays) : QVariant(),
                  text(b.area), text(b.addDisc), text(b.totTax), text(b.vatForFree), b.cancelled, b.dmgVNo, b.refNo});
}

struct Line {
    int code, slNo;
    const char* product;
    const char* qty;
    int cf;
    const char* rate;
    const char* free = "0";
    const char* disc = "0";
    const char* tax = "0";
    const char* tax2 = "0";
    const char* ast = "0";
    const char* vatAmt = "0";
    const char* taxAmt = "0";
};

void line(Connection& conn, const Line& l) {
    conn.execute(QStringLiteral("INSERT INTO TransactionDetail (Code, SlNo, PCode, Qty, FreeQty, BatchCode, Rate, Discamt, "
                                "tax, tax2, ast, vatamt, taxamt, cf) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                 {l.code, l.slNo, text(l.product), text(l.qty), text(l.free), QStringLiteral("B%1").arg(l.slNo),
                  text(l.rate), text(l.disc), text(l.tax), text(l.tax2), text(l.ast), text(l.vatAmt), text(l.taxAmt), l.cf});
}

} // namespace

void SalesFixture::SetUpTestSuite() {
    ProgramCompanyDbTest::SetUpTestSuite();
    Connection& k = conn();
    HandBook::emptyDocuments(k);
    run(k, "INSERT INTO depot (DCode, DName, LedCode) VALUES (2, 'Branch', 'Depot')");
    run(k, "INSERT INTO AccountHead (HeadCode, HeadName, UnderHead, BuiltIn) VALUES (901, 'Town Debtors', 9, 0)");
    run(k, "INSERT INTO AccountLedger (LedCode, LedName, HeadCode, Balance, BuiltIn) VALUES "
           "('C1', 'Ravi Medicals', 9, 0, 0), ('C2', 'Kumar Stores', 901, 0, 0), ('AD', 'Freight', 40, 0, 0), "
           "('LS', 'Rebate', 40, 0, 0)");
    run(k, "INSERT INTO Doctors (DoctCode, DoctName) VALUES ('D1', 'Dr Rao'), ('D2', 'Dr Iyer')");
    run(k, "INSERT INTO employee (Empid, EmpName, Dept, SalesMan) VALUES ('E1', 'Mani', 'Sales', 1)");
    run(k, "INSERT INTO area (AreaCode, AreaName) VALUES ('A1', 'North'), ('A2', 'South')");
    run(k, "INSERT INTO manufacturer (ManfCode, ManfName) VALUES ('M1', 'Cipla'), ('M2', 'Zydus')");
    run(k, "INSERT INTO Distributor (DistCode, DistName, LedCode) VALUES ('DI1', 'Medi Dist', 'C2')");
    run(k, "INSERT INTO productgroup (GpCode, GpName) VALUES ('G1', 'Tablets'), ('G2', 'Dressings')");
    run(k, "INSERT INTO Product (pCode, pName, GpCode, manfcode) VALUES ('P1', 'Aspirin', 'G1', 'M1'), "
           "('P2', 'Bandage', 'G2', 'M2'), ('P3', 'Syrup', 'G1', 'M1')");
    run(k, "INSERT INTO ProductDistributor (pcode, distcode) VALUES ('P2', 'DI1')");
    run(k, "INSERT INTO ManuDist (ManfCode, DistCode) VALUES ('M2', 'DI1')");

    Bill si1{1, "SI", 1, "2009-05-05", 1, "C1", "SA", "1000"};
    si1.doctor = "D1";
    si1.salesman = "E1";
    si1.area = "A1";
    si1.dueDays = 30;
    si1.cashDisc = "10";
    si1.addDisc = "50";
    si1.totTax = "40";
    si1.vatForFree = "4";
    si1.remarks = "first";
    si1.refNo = 7;
    bill(k, si1);
    line(k, {1, 1, "P1", "2", 10, "300", "5", "20", "6", "3", "1", "12", "22"});
    line(k, {1, 2, "P2", "4", 1, "100", "0", "0", "0", "0", "0", "8", "8"});
    post(k, "SI", 1, "2009-05-05", 1, "C1", "1000", nullptr, 1);
    post(k, "SI", 1, "2009-05-05", 2, "SA", nullptr, "984.60");
    post(k, "SI", 1, "2009-05-05", 3, "AD", nullptr, "20", 1);
    post(k, "SI", 1, "2009-05-05", 4, "LS", "5", nullptr, 1);
    post(k, "SI", 1, "2009-05-05", 5, "RO", nullptr, "0.40");

    Bill cs1{2, "CS", 1, "2009-05-05", 1, "CA", "SA", "250"};
    cs1.pname = "Walk In";
    bill(k, cs1);
    line(k, {2, 1, "P1", "1", 10, "250", "0", "0", "2", "0", "0", "5", "5"});
    post(k, "CS", 1, "2009-05-05", 1, "CA", "250", nullptr);
    post(k, "CS", 1, "2009-05-05", 2, "SA", nullptr, "243");
    post(k, "CS", 1, "2009-05-05", 3, "AD", nullptr, "7", 1);

    Bill si2{3, "SI", 2, "2009-05-06", 2, "C2", "SA", "100.49"};
    si2.area = "A2";
    si2.pname = "Mr Shah";
    bill(k, si2);
    line(k, {3, 1, "P3", "1", 1, "100.49"});
    post(k, "SI", 2, "2009-05-06", 1, "C2", "100.49", nullptr);
    post(k, "SI", 2, "2009-05-06", 2, "SA", nullptr, "100.49");

    Bill si3{4, "SI", 3, "2009-05-07", 1, "C1", "SA", "500"};
    si3.cancelled = 1;
    bill(k, si3);
    line(k, {4, 1, "P1", "1", 1, "500"});

    Bill si4{5, "SI", 4, "2009-05-06", 2, "C1", "SA", "100.50"};
    si4.doctor = "D2";
    bill(k, si4);
    line(k, {5, 1, "P3", "1", 1, "100.50"});
    line(k, {5, 2, "P2", "0", 1, "0", "2", "0", "0", "0", "0", "1", "1"});
    line(k, {5, 3, "P1", "1", 0, "40"});
    post(k, "SI", 4, "2009-05-06", 1, "C1", "100.50", nullptr);
    post(k, "SI", 4, "2009-05-06", 2, "SA", nullptr, "100.50");

    Bill sr1{6, "SR", 1, "2009-05-08", 1, "SR", "C1", "200"};
    sr1.doctor = "D1";
    sr1.dmgVNo = 3;
    bill(k, sr1);
    line(k, {6, 1, "P1", "1", 10, "200"});
    post(k, "SR", 1, "2009-05-08", 1, "C1", nullptr, "200");
    post(k, "SR", 1, "2009-05-08", 2, "SR", "185", nullptr);
    post(k, "SR", 1, "2009-05-08", 3, "AD", "20", nullptr, 1);
    post(k, "SR", 1, "2009-05-08", 4, "LS", nullptr, "5", 1);

    bill(k, {7, "SR", 2, "2009-05-09", 1, "SR", "C1", "50"});
    line(k, {7, 1, "P2", "1", 1, "50"});
    post(k, "SR", 2, "2009-05-09", 1, "C1", nullptr, "50");
    post(k, "SR", 2, "2009-05-09", 2, "SR", "50", nullptr);

    bill(k, {8, "SI", 5, "2009-06-02", 1, "C2", "SA", "300"});
    line(k, {8, 1, "P2", "3", 1, "100"});
    post(k, "SI", 5, "2009-06-02", 1, "C2", "300", nullptr);
    post(k, "SI", 5, "2009-06-02", 2, "SA", nullptr, "300");

    Bill cs2{9, "CS", 2, "2009-05-06", 2, "CA", "SA", "80"};
    cs2.pname = "Walk In";
    bill(k, cs2);
    line(k, {9, 1, "P2", "2", 1, "40"});
    post(k, "CS", 2, "2009-05-06", 1, "CA", "80", nullptr);
    post(k, "CS", 2, "2009-05-06", 2, "SA", nullptr, "80");

    // The running balances are the sums of the postings.
    HandBook::balancesFromLines(k);
    // A report's books: documents with the figures the reports read, no save's.
    BooksCheck::standDocumentsByHand(k);
}

void SalesFixture::SetUp() {
    ReportWindowFixture::SetUp();
    gPeriodFrom = QDate(2009, 4, 1);
    gPeriodTo = QDate(2010, 3, 31);
    gDecimalPlaces = 2;
    gBlnPatient = gTaxApplicable = gRoundOff = gCompDistributor = false;
    gBlnDepot = gBlnDoctor = gBlnArea = gBlnManufacturer = gBlnSalesman = true;
    gDefaultDepot = 1;
    gCompName = QStringLiteral("Corvena Pharma");
    gCompAddress = QStringLiteral("1 Main Road");
}

ReportFilters SalesFixture::mayFilters(QStringList kinds) {
    ReportFilters f;
    f.kinds = std::move(kinds);
    f.from = QDate(2009, 5, 1);
    f.to = QDate(2009, 5, 31);
    return f;
}

QStringList SalesFixture::cells(const QString& row) { return ReportCells::split(row); }
