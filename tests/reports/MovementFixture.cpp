#include "MovementFixture.h"

#include "HandBook.h"

#include "core/db/Connection.h"

// Products P1 "Aspirin" (group G1 "Tablets", maker M1 "Cipla", batch BA, 10s) and
// P2 "Bandage" (G2 "Dressings", M2 "Sun", batch BB, Roll).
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
           "('P2', 'Bandage', 'G2', 'M2')");
    run(k, "INSERT INTO ProductBatch (pcode, batchcode, expirydate, cf, Packing) VALUES "
           "('P1', 'BA', '2011-12-31', 10, '10s'), ('P2', 'BB', '2012-06-30', 1, 'Roll')");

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
