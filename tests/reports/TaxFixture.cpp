#include "TaxFixture.h"

#include "HandBook.h"

#include "core/db/Connection.h"

// The documents (Code: type number, date, parties, header figures; lines as
// product qty x rate, discount, taxes 1-3, VAT rate and amount, tax amount,
// cess, MRP; postings):
//  1: SI 1, 05/May/2009, C1 "Ravi Medicals" / SA, Amt 383.50, cash discount 38, bill discount 5.
//     P1 10 x 10, taxes 1/0/0, VAT 4% 4, tax amount 1, MRP 12;
//     P2 2 x 100, discount 20, VAT 12.5% 22.5, cess 0.225, MRP 120;
//     P3 1 x 100, VAT 5% 5, MRP 110.
//     C1 Dr 383.50, SA Cr 373.50, AD "Freight" Cr 10 (add/less).
//  2: CS 1, 06/May/2009, CA / SA, Amt 135. P4 4 x 25, VAT 5% 5; P5 1 x 30 without VAT.
//  3: PI 1, 07/May/2009, PA / S1 "Medi Dist", Amt 624.25, cash discount 4, VAT for free 1.50.
//     P1 10 x 20, taxes 2/1/0.5, VAT 4% 8, tax amount 3.5, cess 0.40, MRP 25 (twice: two identical lines);
//     P2 5 x 40, discount 10, taxes 3/0/0, VAT 12.5% 23.75, tax amount 3, cess 0.333, MRP 50.
//     PA Dr 618.25, AD Dr 6 (add/less), S1 Cr 624.25.
//  4: SR 1, 08/May/2009, SR / C1, Amt 9.40, cash discount 1. P1 1 x 10, VAT 4% 0.4.
//  5: PR 1, 09/May/2009, S1 / PR, Amt 45.10. P2 1 x 40, taxes 0.5/0/0, VAT 12.5% 5, tax amount 0.5, cess 0.1.
//  6: SI 2, 10/May/2009, C1 / SA, Amt 80. P6 1 x 50 at VAT 6% with no VAT, tax, tax amount or cess
//     value (null); P5 1 x 30 with nothing but quantity and rate.
//  7: SI 3, 11/May/2009, cancelled. P1 1 x 10, VAT 4% 0.4.
//  8: SI 4, 02/Jun/2009, C1 / SA, Amt 114.50. P2 1 x 100, VAT 14.5% 14.5.
// Products and their slab rows (the same on both sides): P1 VAT slab 1 (4%), VAT on MRP, cess on VAT;
// P2 slab 2 (12.5%, 14.5% from 01/Jun/2009), on PTR, cess on tax 1; P3 slab 3 (5%), on the sales rate,
// cess on the amount; P4 slab 4 (5% as well), on MRP, no cess basis; P5 no slab rows; P6 no VAT slab
// (-1), on MRP, cess on tax 2. Slab 5 is a cess slab (1%), no VAT slab.
namespace {

// Inserts one row: the columns and their values (a null QVariant stores null).
void put(Connection& conn, const char* table, const QStringList& columns, const QVariantList& values) {
    QStringList marks;
    for (qsizetype i = 0; i < columns.size(); ++i) marks << QStringLiteral("?");
    conn.execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                     .arg(QLatin1String(table), columns.join(QLatin1Char(',')), marks.join(QLatin1Char(','))),
                 values);
}

QVariant d(const char* iso) { return QDate::fromString(QString::fromLatin1(iso), Qt::ISODate); }
QVariant n(const char* text) { return HandBook::text(text); }

void bill(Connection& conn, int code, const char* type, int vno, const char* date, const char* dr, const char* cr,
          const char* amt, const char* cashDisc = "0", const char* addDisc = "0", const char* vatForFree = "0",
          int cancelled = 0) {
    put(conn, "TransactionMaster",
        {"Code", "TransType", "VNo", "TransDate", "LedCodeDr", "LedCodeCr", "Amt", "CashDisc", "AddDiscount",
         "VatForFree", "Cancelled", "dcode"},
        {code, n(type), vno, d(date), n(dr), n(cr), n(amt), n(cashDisc), n(addDisc), n(vatForFree), cancelled, 1});
}

struct Line {
    int code, slNo;
    const char* product;
    const char* qty;
    const char* rate;
    const char* disc = "0";
    const char* tax = "0";
    const char* tax2 = "0";
    const char* ast = "0";
    const char* vat = "0";
    const char* vatAmt = "0";
    const char* taxAmt = "0";
    const char* cess = nullptr;
    const char* mrp = "0";
};

void line(Connection& conn, const Line& l) {
    put(conn, "TransactionDetail",
        {"Code", "SlNo", "PCode", "Qty", "BatchCode", "Rate", "Discamt", "tax", "tax2", "ast", "vat", "vatamt",
         "taxamt", "CESSAMT", "mrp"},
        {l.code, l.slNo, n(l.product), n(l.qty), QStringLiteral("B1"), n(l.rate), n(l.disc), n(l.tax), n(l.tax2),
         n(l.ast), n(l.vat), n(l.vatAmt), n(l.taxAmt), n(l.cess), n(l.mrp)});
}

using HandBook::post;

} // namespace

void TaxFixture::SetUpTestSuite() {
    ProgramCompanyDbTest::SetUpTestSuite();
    Connection& k = conn();
    HandBook::emptyDocuments(k);
    for (const char* t : {"productslab", "slabdet", "slabmaster"})
        k.execute(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
    k.execute(QStringLiteral("INSERT INTO AccountLedger (LedCode, LedName, HeadCode, DLNO, DLNO2, VATno) VALUES "
                             "('C1', 'Ravi Medicals', 9, 'DL-1', 'DL-2', 'TIN-1'), "
                             "('S1', 'Medi Dist', 24, 'DL-9', '', 'TIN-9'), ('AD', 'Freight', 40, '', '', '')"));
    k.execute(QStringLiteral("INSERT INTO productgroup (GpCode, GpName) VALUES ('G1', 'Medicines')"));
    k.execute(QStringLiteral("INSERT INTO Product (pCode, pName, GpCode) VALUES ('P1', 'Aspirin', 'G1'), "
                             "('P2', 'Bandage', 'G1'), ('P3', 'Syrup', 'G1'), ('P4', 'Gauze', 'G1'), "
                             "('P5', 'Cotton', 'G1'), ('P6', 'Lotion', 'G1')"));
    k.execute(QStringLiteral("INSERT INTO slabmaster (code, taxcode, name) VALUES (1, 6, 'V4'), (2, 6, 'V12'), "
                             "(3, 6, 'V5A'), (4, 6, 'V5B'), (5, 7, 'C1')"));
    k.execute(QStringLiteral("INSERT INTO slabdet (Code, SlNo, StartDate, EndDate, Rate) VALUES "
                             "(1, 1, '2009-04-01', '2010-03-31', 4), (2, 1, '2009-04-01', '2010-03-31', 12.5), "
                             "(2, 2, '2009-06-01', '2010-03-31', 14.5), (3, 1, '2009-04-01', '2010-03-31', 5), "
                             "(4, 1, '2009-04-01', '2010-03-31', 5), (5, 1, '2009-04-01', '2010-03-31', 1)"));
    for (int side : {0, 1})
        k.execute(QStringLiteral("INSERT INTO productslab (pcode, vat, VatOn, purchase, CessOn) VALUES "
                                 "('P1', 1, 0, ?, 4), ('P2', 2, 1, ?, 1), ('P3', 3, -1, ?, 0), ('P4', 4, 0, ?, NULL), "
                                 "('P6', -1, 0, ?, 2)"),
                  {side, side, side, side, side});

    bill(k, 1, "SI", 1, "2009-05-05", "C1", "SA", "383.50", "38", "5");
    line(k, {1, 1, "P1", "10", "10", "0", "1", "0", "0", "4", "4", "1", nullptr, "12"});
    line(k, {1, 2, "P2", "2", "100", "20", "0", "0", "0", "12.5", "22.5", "0", "0.225", "120"});
    line(k, {1, 3, "P3", "1", "100", "0", "0", "0", "0", "5", "5", "0", nullptr, "110"});
    post(k, "SI", 1, "2009-05-05", 1, "C1", "383.50", nullptr);
    post(k, "SI", 1, "2009-05-05", 2, "SA", nullptr, "373.50");
    post(k, "SI", 1, "2009-05-05", 3, "AD", nullptr, "10", 1);

    bill(k, 2, "CS", 1, "2009-05-06", "CA", "SA", "135");
    line(k, {2, 1, "P4", "4", "25", "0", "0", "0", "0", "5", "5"});
    line(k, {2, 2, "P5", "1", "30"});
    post(k, "CS", 1, "2009-05-06", 1, "CA", "135", nullptr);
    post(k, "CS", 1, "2009-05-06", 2, "SA", nullptr, "135");

    bill(k, 3, "PI", 1, "2009-05-07", "PA", "S1", "624.25", "4", "0", "1.50");
    for (int sl : {1, 2}) line(k, {3, sl, "P1", "10", "20", "0", "2", "1", "0.5", "4", "8", "3.5", "0.40", "25"});
    line(k, {3, 3, "P2", "5", "40", "10", "3", "0", "0", "12.5", "23.75", "3", "0.333", "50"});
    post(k, "PI", 1, "2009-05-07", 1, "PA", "618.25", nullptr);
    post(k, "PI", 1, "2009-05-07", 2, "AD", "6", nullptr, 1);
    post(k, "PI", 1, "2009-05-07", 3, "S1", nullptr, "624.25");

    bill(k, 4, "SR", 1, "2009-05-08", "SR", "C1", "9.40", "1");
    line(k, {4, 1, "P1", "1", "10", "0", "0", "0", "0", "4", "0.4"});
    post(k, "SR", 1, "2009-05-08", 1, "SR", "9.40", nullptr);
    post(k, "SR", 1, "2009-05-08", 2, "C1", nullptr, "9.40");

    bill(k, 5, "PR", 1, "2009-05-09", "S1", "PR", "45.10");
    line(k, {5, 1, "P2", "1", "40", "0", "0.5", "0", "0", "12.5", "5", "0.5", "0.1"});
    post(k, "PR", 1, "2009-05-09", 1, "S1", "45.10", nullptr);
    post(k, "PR", 1, "2009-05-09", 2, "PR", nullptr, "45.10");

    bill(k, 6, "SI", 2, "2009-05-10", "C1", "SA", "80");
    line(k, {6, 1, "P6", "1", "50", nullptr, nullptr, nullptr, nullptr, "6", nullptr, nullptr, nullptr, nullptr});
    line(k, {6, 2, "P5", "1", "30", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr});
    post(k, "SI", 2, "2009-05-10", 1, "C1", "80", nullptr);
    post(k, "SI", 2, "2009-05-10", 2, "SA", nullptr, "80");

    bill(k, 7, "SI", 3, "2009-05-11", "C1", "SA", "10.40", "0", "0", "0", 1);
    line(k, {7, 1, "P1", "1", "10", "0", "0", "0", "0", "4", "0.4"});

    bill(k, 8, "SI", 4, "2009-06-02", "C1", "SA", "114.50");
    line(k, {8, 1, "P2", "1", "100", "0", "0", "0", "0", "14.5", "14.5"});
    post(k, "SI", 4, "2009-06-02", 1, "C1", "114.50", nullptr);
    post(k, "SI", 4, "2009-06-02", 2, "SA", nullptr, "114.50");

    HandBook::balancesFromLines(k);
    // A report's books: documents with the figures the reports read, no save's.
    BooksCheck::standDocumentsByHand(k);
}

void TaxFixture::SetUp() {
    ReportWindowFixture::SetUp();
    gPeriodFrom = QDate(2009, 4, 1);
    gPeriodTo = QDate(2010, 3, 31);
    gDecimalPlaces = 2;
    gBlnDiscAfter = gBlnVatForFree = gBlnVatOnMrp = false;
    gCompName = QStringLiteral("Corvena Pharma");
    gCompAddress = QStringLiteral("1 Main Road");
    gTaxLabel1 = QStringLiteral("GST");
    gTaxLabel2 = QStringLiteral("Surcharge");
}

TaxReportCriteria TaxFixture::may(qint16 mode) {
    TaxReportCriteria c;
    c.mode = mode;
    c.filters.from = QDate(2009, 5, 1);
    c.filters.to = QDate(2009, 5, 31);
    c.taxLabel1 = QStringLiteral("GST");
    c.taxLabel2 = QStringLiteral("Surcharge");
    c.taxLabel3 = QStringLiteral("AST");
    return c;
}

QStringList TaxFixture::texts(const RegisterReport& r) {
    QStringList out;
    for (const BookRow& row : r.rows) out << row.text;
    return out;
}
