#include "RegisterFixture.h"

#include "HandBook.h"

#include "core/db/Connection.h"
#include "reports/BookRows.h"

// The documents beside the sales book (Code: type number, date, parties, figures; lines; postings).
// Every document is at depot 1 "Main Depot"; S1 "Zen Pharma" is a supplier.
//  101: PI 7, 10/May, PA / S1, supplier DI1 "Medi Dist", Amt 1234.50, additional discount 10;
//       P1 2 packs of 10 at 50, 1 free, discount 5, taxes 2/1/0.5, VAT 3, cess 0.25, net 100, bonus 10%;
//       P2 4 at 25, net 100, bonus 10%.
//       Postings: S1 Cr 1234.50, PA Dr 1215, AD Dr 30 and LS Cr 10 (add/less), RO Cr 0.50.
//  102: PR 3, 11/May, S1 / PR, Amt 100; P2 2 at 50, net 100. Postings: S1 Dr 100, PR Cr 95, AD Cr 5
//  (add/less). 103: PP 2, 13/May, PA / S1, supplier "NOPE" (no distributor), Amt 60; P3 1 at 60.
//       Postings: S1 Cr 60, PA Dr 60, AD Dr 4 (add/less).
//  104: MR 40000, 14/May, PA / S1, Amt 300, cash discount 10, reference "INV-77"; P1 2 packs of 10 at 30.
//       Postings: AD Dr 15 (add/less), S1 Cr 15.
//  105: MR 5, 14/May, cancelled, Amt 99; P2 1 at 99.
//  106: IR 3, 15/May, PA / S1, Amt 50; P3 1 at 50. Postings: PA Dr 50, S1 Cr 50.
//  107: II 1, 16/May, C2 / SA, Amt 30, cash discount 3; P2 1.5 at 20. Postings: C2 Dr 30, SA Cr 30.
//  108: II 2, 16/May, C2 / SA, Amt 45, additional discount 5; P2 1.5 at 30, discount 1.
//       Postings: C2 Dr 45, SA Cr 45.
//  109: DN 4, 17/May, C1 / SA, Amt 230, cash discount 5, reference "D-4"; P1 2 packs of 10 at 100, P2 3
//  at 10. 110: DN 5, 17/May, C1, cancelled, Amt 40; P2 4 at 10. 111: SH 2, 18/May, Amt 10, remarks "broken";
//  P2 2.5 at 4.   112: SH 3, 19/May, Amt 10; P2 2.5 at 4. 113: DG 1, 19/May, Amt 20; P1 1 pack of 10 at 2.
//  114: EX 1, 20/May, Amt 10; P3 2 at 5. 115: OS 1, 21/May, Amt 12; P2 3 at 4. Postings: OPSTK Dr 12. 116: CS
//  3, 07/May, CA / SA, Amt 99.60; P2 1 at 99.60. Postings: CA Dr 99.60, SA Cr 99.30, RO Cr 0.30.
namespace {

struct Doc {
    int code;
    const char* type;
    int vno;
    const char* date;
    const char* dr;
    const char* cr;
    const char* amt;
    const char* cashDisc = "0";
    const char* addDisc = "0";
    const char* remarks = nullptr;
    const char* fvno = nullptr;
    const char* supplier = nullptr;
    int cancelled = 0;
};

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
    const char* vat = "0";
    const char* cess = "0";
    const char* net = "0";
    const char* bonus = "0";
};

struct Posting {
    const char* type;
    int vno;
    const char* date;
    const char* led;
    const char* db;
    const char* cr;
    int adjust = 0;
};

using HandBook::text;

QVariant day(const char* s) {
    return QDate::fromString(QString::fromLatin1(s), Qt::ISODate);
}

} // namespace

void RegisterFixture::SetUpTestSuite() {
    SalesFixture::SetUpTestSuite();
    Connection& k = conn();
    k.execute(
        QStringLiteral("INSERT INTO AccountLedger (LedCode, LedName, HeadCode, Balance, BuiltIn) VALUES "
                       "('S1', 'Zen Pharma', 24, 0, 0)"));
    const Doc docs[] = {
        {101, "PI", 7, "2009-05-10", "PA", "S1", "1234.50", "0", "10", nullptr, nullptr, "DI1"},
        {102, "PR", 3, "2009-05-11", "S1", "PR", "100"},
        {103, "PP", 2, "2009-05-13", "PA", "S1", "60", "0", "0", nullptr, nullptr, "NOPE"},
        {104, "MR", 40000, "2009-05-14", "PA", "S1", "300", "10", "0", nullptr, "INV-77"},
        {105, "MR", 5, "2009-05-14", "PA", "S1", "99", "0", "0", nullptr, nullptr, nullptr, 1},
        {106, "IR", 3, "2009-05-15", "PA", "S1", "50"},
        {107, "II", 1, "2009-05-16", "C2", "SA", "30", "3"},
        {108, "II", 2, "2009-05-16", "C2", "SA", "45", "0", "5"},
        {109, "DN", 4, "2009-05-17", "C1", "SA", "230", "5", "0", nullptr, "D-4"},
        {110, "DN", 5, "2009-05-17", "C1", "SA", "40", "0", "0", nullptr, nullptr, nullptr, 1},
        {111, "SH", 2, "2009-05-18", nullptr, nullptr, "10", "0", "0", "broken"},
        {112, "SH", 3, "2009-05-19", nullptr, nullptr, "10"},
        {113, "DG", 1, "2009-05-19", nullptr, nullptr, "20"},
        {114, "EX", 1, "2009-05-20", nullptr, nullptr, "10"},
        {115, "OS", 1, "2009-05-21", nullptr, nullptr, "12"},
        {116, "CS", 3, "2009-05-07", "CA", "SA", "99.60"},
    };
    for (const Doc& d : docs)
        k.execute(QStringLiteral(
                      "INSERT INTO TransactionMaster (Code, TransType, VNo, TransDate, dcode, LedCodeDr, "
                      "LedCodeCr, Amt, CashDisc, AddDiscount, Remarks, FVNo, Supplier, Cancelled) "
                      "VALUES (?, ?, ?, ?, 1, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                  {d.code, text(d.type), d.vno, day(d.date), text(d.dr), text(d.cr), text(d.amt),
                   text(d.cashDisc), text(d.addDisc), text(d.remarks), text(d.fvno), text(d.supplier),
                   d.cancelled});
    const Line lines[] = {
        {101, 1, "P1", "2", 10, "50", "1", "5", "2", "1", "0.5", "3", "0.25", "100", "10"},
        {101, 2, "P2", "4", 1, "25", "0", "0", "0", "0", "0", "0", "0", "100", "10"},
        {102, 1, "P2", "2", 1, "50", "0", "0", "0", "0", "0", "0", "0", "100"},
        {103, 1, "P3", "1", 1, "60"},
        {104, 1, "P1", "2", 10, "30"},
        {105, 1, "P2", "1", 1, "99"},
        {106, 1, "P3", "1", 1, "50"},
        {107, 1, "P2", "1.5", 1, "20"},
        {108, 1, "P2", "1.5", 1, "30", "0", "1"},
        {109, 1, "P1", "2", 10, "100"},
        {109, 2, "P2", "3", 1, "10"},
        {110, 1, "P2", "4", 1, "10"},
        {111, 1, "P2", "2.5", 1, "4"},
        {112, 1, "P2", "2.5", 1, "4"},
        {113, 1, "P1", "1", 10, "2"},
        {114, 1, "P3", "2", 1, "5"},
        {115, 1, "P2", "3", 1, "4"},
        {116, 1, "P2", "1", 1, "99.60"},
    };
    for (const Line& l : lines)
        k.execute(
            QStringLiteral(
                "INSERT INTO TransactionDetail (Code, SlNo, PCode, Qty, cf, Rate, FreeQty, Discamt, tax, "
                "tax2, ast, vatamt, CESSAMT, grsamt, Bonus, BatchCode) "
                "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {l.code, l.slNo, text(l.product), text(l.qty), l.cf, text(l.rate), text(l.free), text(l.disc),
             text(l.tax), text(l.tax2), text(l.ast), text(l.vat), text(l.cess), text(l.net), text(l.bonus),
             QStringLiteral("B%1").arg(l.slNo)});
    const Posting postings[] = {
        {"PI", 7, "2009-05-10", "S1", nullptr, "1234.50"},
        {"PI", 7, "2009-05-10", "PA", "1215", nullptr},
        {"PI", 7, "2009-05-10", "AD", "30", nullptr, 1},
        {"PI", 7, "2009-05-10", "LS", nullptr, "10", 1},
        {"PI", 7, "2009-05-10", "RO", nullptr, "0.50"},
        {"PR", 3, "2009-05-11", "S1", "100", nullptr},
        {"PR", 3, "2009-05-11", "PR", nullptr, "95"},
        {"PR", 3, "2009-05-11", "AD", nullptr, "5", 1},
        {"PP", 2, "2009-05-13", "S1", nullptr, "60"},
        {"PP", 2, "2009-05-13", "PA", "60", nullptr},
        {"PP", 2, "2009-05-13", "AD", "4", nullptr, 1},
        {"MR", 40000, "2009-05-14", "AD", "15", nullptr, 1},
        {"MR", 40000, "2009-05-14", "S1", nullptr, "15"},
        {"IR", 3, "2009-05-15", "PA", "50", nullptr},
        {"IR", 3, "2009-05-15", "S1", nullptr, "50"},
        {"II", 1, "2009-05-16", "C2", "30", nullptr},
        {"II", 1, "2009-05-16", "SA", nullptr, "30"},
        {"II", 2, "2009-05-16", "C2", "45", nullptr},
        {"II", 2, "2009-05-16", "SA", nullptr, "45"},
        {"OS", 1, "2009-05-21", "OPSTK", "12", nullptr},
        {"CS", 3, "2009-05-07", "CA", "99.60", nullptr},
        {"CS", 3, "2009-05-07", "SA", nullptr, "99.30"},
        {"CS", 3, "2009-05-07", "RO", nullptr, "0.30"},
    };
    int slNo = 0;
    for (const Posting& p : postings)
        HandBook::post(k, p.type, p.vno, p.date, ++slNo, p.led, p.db, p.cr, p.adjust);
    HandBook::balancesFromLines(k);
    // A report's books: documents with the figures the reports read, no save's.
    BooksCheck::standDocumentsByHand(k);
}

GeneralRegister::Criteria RegisterFixture::may(bool salesSide, int option, bool summary,
                                               const GeneralRegister::Switches& s) {
    const GeneralRegister::Choice choice =
        GeneralRegister::choose(salesSide, option, summary, QStringLiteral("of May 2009"));
    GeneralRegister::Criteria c;
    c.from = QDate(2009, 5, 1);
    c.to = QDate(2009, 5, 31);
    c.heading = choice.heading;
    c.kinds = choice.kinds;
    c.salesSide = salesSide;
    c.option = option;
    c.company = s;
    return c;
}

GeneralRegister::Register RegisterFixture::run(bool salesSide, int option, bool summary,
                                               const GeneralRegister::Switches& s) {
    const GeneralRegister::Choice choice =
        GeneralRegister::choose(salesSide, option, summary, QStringLiteral("of May 2009"));
    return GeneralRegister::build(conn(), choice.kind, may(salesSide, option, summary, s));
}

QStringList RegisterFixture::texts(const QList<BookRow>& rows) {
    QStringList out;
    for (const BookRow& r : rows)
        out << r.text;
    return out;
}
