#include "PurchaseFixture.h"

#include "HandBook.h"

#include "core/db/Connection.h"

// The bills (Code: type number, date, depot, debit / credit ledger, figures; lines; postings):
//  1: PI 1, 05/May/2009, depot 1 "Main Depot", PA / S1 "Apex Pharma", due 30 days, Amt 1031.80 (its lines'
//  amounts), cash
//     discount 10, additional discount 50, total tax 40, MR 7, party's bill "INV-1", remarks "first",
//     RefNo 7. Lines: P1 Aspirin 2 packs of 10 at 300, 5 units free (stored in base units), discount 20,
//     taxes 6/3/1, VAT 12, cess 2, amount 622;
//            P2 Bandage 4 at 100.45, VAT 8, amount 409.80.
//     Postings: PA Dr 981.80, AD "Freight" Dr 50 (add), RO Dr 0.20, LS "Rebate" Cr 20 (less), S1 Cr 1012
//     (1031.80 less the additional discount 50 plus the adjustments 30, in whole units).
//  2: PI 2, 05/May/2009, depot 2 "Branch", PA / S2 "Beta Drugs" (head 902, under Sundry Creditors), Amt 200;
//     P3 Aspirin (a second product of that name) 2 at 100.
//  3: PI 3, 05/May/2009, depot 1, PA / S1, Amt 300; P2 3 at 100; an add/less line of both amounts (LS Dr 5,
//     Cr 5): it counts as a deduction of 5.
//  4: PI 4, 06/May/2009, depot 1, cash purchase PA / CA from supplier DI1 "Medi Dist", replacement
//     purchase, Amt 100.50; P1 1 pack of 10 at 100.50.
//  5: PI 5, 07/May/2009, depot 1, PA / S1, Amt 10; P2 1 at 10; less LS Cr 13.60 (the bill's total is -3.60).
//  6: PI 6, 08/May/2009, depot 1, PA / S1, Amt 500, cancelled; P1 1 at 500; no postings.
//  7: PR 1, 09/May/2009, depot 1, S1 / PR, due 15 days, Amt 200; P1 1 pack of 10 at 200; postings S1 Dr
//     230.40, PR Cr 200, AD Cr 50 (add), LS Dr 20 (less), RO Cr 0.40.
//  8: PR 2, 10/May/2009, depot 2, cash return CA / PR to supplier DI2 "Care Dist", Amt 50; P2 1 at 50.
//  9: PI 7, 02/Jun/2009, depot 1, PA / S2, Amt 300; P3 3 at 100.
namespace {

using HandBook::post;
using HandBook::text;

void run(Connection& conn, const char* sql) { conn.execute(QString::fromLatin1(sql)); }

struct Bill {
    int code;
    const char* type;
    int vno;
    const char* date;
    int depot;
    const char* dr;
    const char* cr;
    const char* amt;
    int dueDays = 0;
    const char* cashDisc = "0";
    const char* addDisc = "0";
    const char* totTax = "0";
    const char* mrNo = nullptr;
    const char* regNo = nullptr;
    const char* remarks = nullptr;
    int refNo = 0;
    const char* supplier = nullptr;
    int replacement = 0;
    int cancelled = 0;
};

void bill(Connection& conn, const Bill& b) {
    conn.execute(QStringLiteral("INSERT INTO TransactionMaster (Code, TransType, VNo, TransDate, LedCodeDr, LedCodeCr, Amt, "
                                "CashDisc, AddDiscount, tottax, dcode, DueDays, FVNo, RegNo, Remarks, RefNo, Supplier, "
                                "replacepurchase, Cancelled) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                 {b.code, text(b.type), b.vno, QDate::fromString(QString::fromLatin1(b.date), Qt::ISODate), text(b.dr),
                  text(b.cr), text(b.amt), text(b.cashDisc), text(b.addDisc), text(b.totTax), b.depot,
                  b.dueDays ? QVariant(b.dueDays) : QVariant(), text(b.mrNo), text(b.regNo), text(b.remarks), b.refNo,
                  text(b.supplier), b.replacement, b.cancelled});
}

struct Line {
    int code, slNo;
    const char* product;
    const char* qty;
    int cf;
    const char* rate;
    const char* amount;
    const char* free = "0";
    const char* disc = "0";
    const char* tax = "0";
    const char* tax2 = "0";
    const char* ast = "0";
    const char* vatAmt = "0";
    const char* cess = nullptr;
};

void line(Connection& conn, const Line& l) {
    conn.execute(QStringLiteral("INSERT INTO TransactionDetail (Code, SlNo, PCode, Qty, FreeQty, BatchCode, Rate, Discamt, "
                                "tax, tax2, ast, vatamt, CESSAMT, grsamt, cf) "
                                "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                 {l.code, l.slNo, text(l.product), text(l.qty), text(l.free), QStringLiteral("B%1").arg(l.code),
                  text(l.rate), text(l.disc), text(l.tax), text(l.tax2), text(l.ast), text(l.vatAmt), text(l.cess),
                  text(l.amount), l.cf});
}

} // namespace

void PurchaseFixture::SetUpTestSuite() {
    ProgramCompanyDbTest::SetUpTestSuite();
    Connection& k = conn();
    HandBook::emptyDocuments(k);
    run(k, "INSERT INTO depot (DCode, DName, LedCode) VALUES (2, 'Branch', 'Depot')");
    run(k, "INSERT INTO AccountHead (HeadCode, HeadName, UnderHead, BuiltIn) VALUES (902, 'Town Creditors', 24, 0)");
    run(k, "INSERT INTO AccountLedger (LedCode, LedName, HeadCode, Balance, BuiltIn) VALUES "
           "('S1', 'Apex Pharma', 24, 0, 0), ('S2', 'Beta Drugs', 902, 0, 0), ('AD', 'Freight', 40, 0, 0), "
           "('LS', 'Rebate', 40, 0, 0)");
    run(k, "INSERT INTO Distributor (DistCode, DistName, LedCode) VALUES ('DI1', 'Medi Dist', 'S1'), "
           "('DI2', 'Care Dist', 'S2')");
    run(k, "INSERT INTO productgroup (GpCode, GpName) VALUES ('G1', 'Tablets'), ('G2', 'Dressings')");
    // A company from before product names were kept unique may hold two products of one name.
    run(k, "ALTER TABLE Product DROP INDEX uq_product_name");
    run(k, "INSERT INTO Product (pCode, pName, GpCode) VALUES ('P1', 'Aspirin', 'G1'), ('P2', 'Bandage', 'G2'), "
           "('P3', 'Aspirin', 'G1')");

    Bill pi1{1, "PI", 1, "2009-05-05", 1, "PA", "S1", "1031.80"};
    pi1.dueDays = 30;
    pi1.cashDisc = "10";
    pi1.addDisc = "50";
    pi1.totTax = "40";
    pi1.mrNo = "7";
    pi1.regNo = "INV-1";
    pi1.remarks = "first";
    pi1.refNo = 7;
    bill(k, pi1);
    line(k, {1, 1, "P1", "2", 10, "300", "622", "5", "20", "6", "3", "1", "12", "2"});
    line(k, {1, 2, "P2", "4", 1, "100.45", "409.80", "0", "0", "0", "0", "0", "8"});
    post(k, "PI", 1, "2009-05-05", 1, "PA", "981.80", nullptr);
    post(k, "PI", 1, "2009-05-05", 2, "S1", nullptr, "1012");
    post(k, "PI", 1, "2009-05-05", 3, "RO", "0.20", nullptr);
    post(k, "PI", 1, "2009-05-05", 4, "AD", "50", nullptr, 1);
    post(k, "PI", 1, "2009-05-05", 5, "LS", nullptr, "20", 1);

    bill(k, {2, "PI", 2, "2009-05-05", 2, "PA", "S2", "200"});
    line(k, {2, 1, "P3", "2", 1, "100", "200"});
    post(k, "PI", 2, "2009-05-05", 1, "PA", "200", nullptr);
    post(k, "PI", 2, "2009-05-05", 2, "S2", nullptr, "200");

    bill(k, {3, "PI", 3, "2009-05-05", 1, "PA", "S1", "300"});
    line(k, {3, 1, "P2", "3", 1, "100", "300"});
    post(k, "PI", 3, "2009-05-05", 1, "PA", "300", nullptr);
    post(k, "PI", 3, "2009-05-05", 2, "S1", nullptr, "300");
    post(k, "PI", 3, "2009-05-05", 3, "LS", "5", "5", 1);

    Bill pi4{4, "PI", 4, "2009-05-06", 1, "PA", "CA", "100.50"};
    pi4.supplier = "DI1";
    pi4.replacement = 1;
    bill(k, pi4);
    line(k, {4, 1, "P1", "1", 10, "100.50", "100.50"});
    post(k, "PI", 4, "2009-05-06", 1, "PA", "100.50", nullptr);
    post(k, "PI", 4, "2009-05-06", 2, "CA", nullptr, "100.50");

    bill(k, {5, "PI", 5, "2009-05-07", 1, "PA", "S1", "10"});
    line(k, {5, 1, "P2", "1", 1, "10", "10"});
    post(k, "PI", 5, "2009-05-07", 1, "PA", "10", nullptr);
    post(k, "PI", 5, "2009-05-07", 2, "S1", "3.60", nullptr);
    post(k, "PI", 5, "2009-05-07", 3, "LS", nullptr, "13.60", 1);

    Bill pi6{6, "PI", 6, "2009-05-08", 1, "PA", "S1", "500"};
    pi6.cancelled = 1;
    bill(k, pi6);
    line(k, {6, 1, "P1", "1", 1, "500", "500"});

    Bill pr1{7, "PR", 1, "2009-05-09", 1, "S1", "PR", "200"};
    pr1.dueDays = 15;
    bill(k, pr1);
    line(k, {7, 1, "P1", "1", 10, "200", "200"});
    post(k, "PR", 1, "2009-05-09", 1, "S1", "230.40", nullptr);
    post(k, "PR", 1, "2009-05-09", 2, "PR", nullptr, "200");
    post(k, "PR", 1, "2009-05-09", 3, "RO", nullptr, "0.40");
    post(k, "PR", 1, "2009-05-09", 4, "AD", nullptr, "50", 1);
    post(k, "PR", 1, "2009-05-09", 5, "LS", "20", nullptr, 1);

    Bill pr2{8, "PR", 2, "2009-05-10", 2, "CA", "PR", "50"};
    pr2.supplier = "DI2";
    bill(k, pr2);
    line(k, {8, 1, "P2", "1", 1, "50", "50"});
    post(k, "PR", 2, "2009-05-10", 1, "CA", "50", nullptr);
    post(k, "PR", 2, "2009-05-10", 2, "PR", nullptr, "50");

    bill(k, {9, "PI", 7, "2009-06-02", 1, "PA", "S2", "300"});
    line(k, {9, 1, "P3", "3", 1, "100", "300"});
    post(k, "PI", 7, "2009-06-02", 1, "PA", "300", nullptr);
    post(k, "PI", 7, "2009-06-02", 2, "S2", nullptr, "300");

    // The running balances are the sums of the postings.
    HandBook::balancesFromLines(k);
    // A report's books: documents with the figures the reports read, no save's.
    BooksCheck::standDocumentsByHand(k);
}

void PurchaseFixture::SetUp() {
    ReportWindowFixture::SetUp();
    gPeriodFrom = QDate(2009, 4, 1);
    gPeriodTo = QDate(2010, 3, 31);
    gDecimalPlaces = 2;
    gTaxApplicable = gRoundOff = false;
    gBlnDepot = gBlnReplacementPur = true;
    gDefaultDepot = 1;
    gCompName = QStringLiteral("Corvena Pharma");
    gCompAddress = QStringLiteral("1 Main Road");
    gTaxLabel1 = QStringLiteral("CST");
    gTaxLabel2 = QStringLiteral("KST");
    gTaxInfo.Tax3Label = QStringLiteral("AST");
}

PurchaseReportCriteria PurchaseFixture::may(bool returns, PurchaseTab tab) {
    PurchaseReportCriteria c;
    c.returns = returns;
    c.tab = tab;
    c.filters.kinds = {c.type()};
    c.filters.from = QDate(2009, 5, 1);
    c.filters.to = QDate(2009, 5, 31);
    c.filters.partyOnCredit = !returns;
    c.heading = QStringLiteral("Heading");
    c.takeCompanySwitches();
    return c;
}

QStringList PurchaseFixture::texts(const RegisterReport& r) {
    QStringList out;
    for (const BookRow& row : r.rows) out << row.text;
    return out;
}
