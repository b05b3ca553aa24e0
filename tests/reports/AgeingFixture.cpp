#include "AgeingFixture.h"

#include "HandBook.h"

#include "core/books/clsAccount.h"
#include "core/db/Connection.h"
#include "reports/DetailFile.h"
#include "reports/FrmReport.h"

// Today is Tuesday 31/Mar/2026. Ledgers: D1 "Asha Medicals" (Sundry Debtors),
// D2 "Bina Stores" (901 "Town Debtors", under 9), D3 "Zero Chemist" (9), D4
// "Counter Till" (1101 "Counter Cash", under Cash in hand), S1 "Cipla Supply"
// (Sundry Creditors), S2 "Medi Dist" (2401 "Local Suppliers", under 24), S3
// "Quiet Traders" (24, no lines); AD "Freight" (40), BK "City Bank" (Banks).
//
// Bills (Code: type number, date, party, Amt, due days):
//  1: SI 1, Sat 31/Jan/2026, D1, 1000, 30 (due 02/Mar). D1 Dr 1000, SA Cr 1000.
//     CR 1 15/Feb: D1 Cr 300, CA Dr 300, both tied to SI 1.
//     CN 1 20/Feb: D1 Cr 200 tied to SI 1, SR Dr 200.
//  2: SI 2, Sat 28/Mar/2026, D1, 150, 0. D1 Dr 150, SA Cr 150.
//  3: PS 1, 10/Mar/2026, D1, 75 (an estimation). D1 Dr 75, SA Cr 75.
//  4: SI 3, 10/Jan/2026, D2, 400, 15, cancelled; no postings.
//  5: SI 4, Wed 31/Dec/2025, D2, 600, 60 (due 01/Mar). D2 Dr 620, SA Cr 600,
//     AD Cr 20 (an add line, blnAdjust 1).
//     BR 1 20/Mar: D2 Cr 100, BK Dr 100, both tied to SI 4.
//  6: SI 5, 01/Feb/2026, D4 (a cash party), 90, 10. D4 Dr 90, SA Cr 90.
//  7: SI 6, 10/Feb/2026, D2, 150, 20 (due 02/Mar). D2 Dr 150, SA Cr 150.
//     JE 1 05/Mar: D1 Dr 40 (TVType "SI" with no number: tied to no bill), AD Cr 40.
//     D3: JP 1 01/Apr/2025 Dr 100 (opening); CR 2 25/Mar: D3 Cr 100, CA Dr 100 (untied).
//  8: PI 1, Sat 28/Feb/2026, S1, 800 (one line 8 x 100), 31 (due 31/Mar). PA Dr 800, S1 Cr 800.
//     CP 1 05/Mar: S1 Dr 300, CA Cr 300, both tied to PI 1.
//     DR 1 10/Mar: S1 Dr 100 tied to PI 1, PR Cr 100.
//  9: PI 2, Sun 01/Mar/2026, S1, 100, 7 (due 08/Mar). PA Dr 100, S1 Cr 100.
//     CP 2 15/Mar: S1 Dr 150, CA Cr 150, both tied to PI 2 (overpaid by 50).
//     CP 3 20/Mar: S1 Dr 20, CA Cr 20 (untied).
// 10: PP 1, 12/Mar/2026, S1, 60 (an estimation). PA Dr 60, S1 Cr 60.
// 11: PI 3, 31/Mar/2026, S2, 500, 0. PA Dr 500, S2 Cr 500.
// 12: PI 4, 02/Mar/2026, S2, 100, 5 (due 07/Mar). PA Dr 100, S2 Cr 100.
//
// Balances from 01/Apr/2025 to today, estimations left out: D1 690, D2 670,
// D3 0, S1 -330, S2 -600, S3 0.
namespace {

QVariant text(const char* s) { return s ? QVariant(QString::fromUtf8(s)) : QVariant(); }
QDate day(const char* iso) { return QDate::fromString(QString::fromLatin1(iso), Qt::ISODate); }

void bill(Connection& k, int code, const char* type, int vno, const char* date, const char* dr, const char* cr,
          const char* amt, QVariant dueDays, int cancelled = 0) {
    k.execute(QStringLiteral("INSERT INTO TransactionMaster (Code, TransType, VNo, TransDate, LedCodeDr, LedCodeCr, Amt, "
                             "CashDisc, DueDays, AddDiscount, Cancelled) VALUES (?, ?, ?, ?, ?, ?, ?, 0, ?, 0, ?)"),
              {code, text(type), vno, day(date), text(dr), text(cr), text(amt), dueDays, cancelled});
}

void detail(Connection& k, int code, const char* qty, const char* rate) {
    k.execute(QStringLiteral("INSERT INTO TransactionDetail (Code, SlNo, PCode, Qty, BatchCode, Rate, Discamt, taxamt, cf) "
                             "VALUES (?, 1, 'P1', ?, 'B1', ?, 0, 0, 1)"),
              {code, text(qty), text(rate)});
}

// One ledger line; tied to a bill when tvType is given.
void line(Connection& k, const char* type, int vno, const char* date, int slNo, const char* led, const char* db,
          const char* cr, const char* tvType = nullptr, int tvNo = 0, int adjust = 0) {
    k.execute(QStringLiteral("INSERT INTO GeneralLedger (VDate, SlNo, VType, VNo, LedCode, DbAmt, CrAmt, TVType, TVNo, "
                             "blnAdjust) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
              {day(date), slNo, text(type), vno, text(led), text(db), text(cr), text(tvType), tvNo, adjust});
}

}  // namespace

void AgeingFixture::SetUpTestSuite() {
    ProgramCompanyDbTest::SetUpTestSuite();
    Connection& k = conn();
    HandBook::emptyDocuments(k);
    k.execute(QStringLiteral("INSERT INTO AccountHead (HeadCode, HeadName, UnderHead, BuiltIn) VALUES "
                             "(901, 'Town Debtors', 9, 0), (1101, 'Counter Cash', 11, 0), "
                             "(2401, 'Local Suppliers', 24, 0)"));
    k.execute(QStringLiteral("INSERT INTO AccountLedger (LedCode, LedName, HeadCode, Balance, BuiltIn) VALUES "
                             "('D1', 'Asha Medicals', 9, 0, 0), ('D2', 'Bina Stores', 901, 0, 0), "
                             "('D3', 'Zero Chemist', 9, 0, 0), ('D4', 'Counter Till', 1101, 0, 0), "
                             "('S1', 'Cipla Supply', 24, 0, 0), ('S2', 'Medi Dist', 2401, 0, 0), "
                             "('S3', 'Quiet Traders', 24, 0, 0), ('AD', 'Freight', 40, 0, 0), "
                             "('BK', 'City Bank', 10, 0, 0)"));

    bill(k, 1, "SI", 1, "2026-01-31", "D1", "SA", "1000", 30);
    detail(k, 1, "10", "100");
    line(k, "SI", 1, "2026-01-31", 1, "D1", "1000", nullptr);
    line(k, "SI", 1, "2026-01-31", 2, "SA", nullptr, "1000");
    line(k, "CR", 1, "2026-02-15", 1, "D1", nullptr, "300", "SI", 1);
    line(k, "CR", 1, "2026-02-15", 2, "CA", "300", nullptr, "SI", 1);
    line(k, "CN", 1, "2026-02-20", 1, "D1", nullptr, "200", "SI", 1);
    line(k, "CN", 1, "2026-02-20", 2, "SR", "200", nullptr);

    bill(k, 2, "SI", 2, "2026-03-28", "D1", "SA", "150", 0);
    detail(k, 2, "1", "150");
    line(k, "SI", 2, "2026-03-28", 1, "D1", "150", nullptr);
    line(k, "SI", 2, "2026-03-28", 2, "SA", nullptr, "150");

    bill(k, 3, "PS", 1, "2026-03-10", "D1", "SA", "75", QVariant());
    detail(k, 3, "1", "75");
    line(k, "PS", 1, "2026-03-10", 1, "D1", "75", nullptr);
    line(k, "PS", 1, "2026-03-10", 2, "SA", nullptr, "75");

    bill(k, 4, "SI", 3, "2026-01-10", "D2", "SA", "400", 15, 1);
    detail(k, 4, "4", "100");

    bill(k, 5, "SI", 4, "2025-12-31", "D2", "SA", "600", 60);
    detail(k, 5, "6", "100");
    line(k, "SI", 4, "2025-12-31", 1, "D2", "620", nullptr);
    line(k, "SI", 4, "2025-12-31", 2, "SA", nullptr, "600");
    line(k, "SI", 4, "2025-12-31", 3, "AD", nullptr, "20", nullptr, 0, 1);
    line(k, "BR", 1, "2026-03-20", 1, "D2", nullptr, "100", "SI", 4);
    line(k, "BR", 1, "2026-03-20", 2, "BK", "100", nullptr, "SI", 4);

    bill(k, 6, "SI", 5, "2026-02-01", "D4", "SA", "90", 10);
    detail(k, 6, "1", "90");
    line(k, "SI", 5, "2026-02-01", 1, "D4", "90", nullptr);
    line(k, "SI", 5, "2026-02-01", 2, "SA", nullptr, "90");

    bill(k, 7, "SI", 6, "2026-02-10", "D2", "SA", "150", 20);
    detail(k, 7, "1", "150");
    line(k, "SI", 6, "2026-02-10", 1, "D2", "150", nullptr);
    line(k, "SI", 6, "2026-02-10", 2, "SA", nullptr, "150");

    line(k, "JE", 1, "2026-03-05", 1, "D1", "40", nullptr, "SI", 0);
    line(k, "JE", 1, "2026-03-05", 2, "AD", nullptr, "40");

    line(k, "JP", 1, "2025-04-01", 1, "D3", "100", nullptr);
    line(k, "CR", 2, "2026-03-25", 1, "D3", nullptr, "100");
    line(k, "CR", 2, "2026-03-25", 2, "CA", "100", nullptr);

    bill(k, 8, "PI", 1, "2026-02-28", "PA", "S1", "800", 31);
    detail(k, 8, "8", "100");
    line(k, "PI", 1, "2026-02-28", 1, "PA", "800", nullptr);
    line(k, "PI", 1, "2026-02-28", 2, "S1", nullptr, "800");
    line(k, "CP", 1, "2026-03-05", 1, "S1", "300", nullptr, "PI", 1);
    line(k, "CP", 1, "2026-03-05", 2, "CA", nullptr, "300", "PI", 1);
    line(k, "DR", 1, "2026-03-10", 1, "S1", "100", nullptr, "PI", 1);
    line(k, "DR", 1, "2026-03-10", 2, "PR", nullptr, "100");

    bill(k, 9, "PI", 2, "2026-03-01", "PA", "S1", "100", 7);
    detail(k, 9, "1", "100");
    line(k, "PI", 2, "2026-03-01", 1, "PA", "100", nullptr);
    line(k, "PI", 2, "2026-03-01", 2, "S1", nullptr, "100");
    line(k, "CP", 2, "2026-03-15", 1, "S1", "150", nullptr, "PI", 2);
    line(k, "CP", 2, "2026-03-15", 2, "CA", nullptr, "150", "PI", 2);
    line(k, "CP", 3, "2026-03-20", 1, "S1", "20", nullptr);
    line(k, "CP", 3, "2026-03-20", 2, "CA", nullptr, "20");

    bill(k, 10, "PP", 1, "2026-03-12", "PA", "S1", "60", QVariant());
    detail(k, 10, "1", "60");
    line(k, "PP", 1, "2026-03-12", 1, "PA", "60", nullptr);
    line(k, "PP", 1, "2026-03-12", 2, "S1", nullptr, "60");

    bill(k, 11, "PI", 3, "2026-03-31", "PA", "S2", "500", 0);
    detail(k, 11, "5", "100");
    line(k, "PI", 3, "2026-03-31", 1, "PA", "500", nullptr);
    line(k, "PI", 3, "2026-03-31", 2, "S2", nullptr, "500");

    bill(k, 12, "PI", 4, "2026-03-02", "PA", "S2", "100", 5);
    detail(k, 12, "1", "100");
    line(k, "PI", 4, "2026-03-02", 1, "PA", "100", nullptr);
    line(k, "PI", 4, "2026-03-02", 2, "S2", nullptr, "100");

    HandBook::balancesFromLines(k);
    // A report's books: documents with the figures the reports read, no save's.
    BooksCheck::standDocumentsByHand(k);
}

void AgeingFixture::SetUp() {
    ReportWindowFixture::SetUp();
    gPeriodFrom = QDate(2025, 4, 1);
    gPeriodTo = QDate(2026, 3, 31);
    gDecimalPlaces = 2;
    gRoundOff = false;
    gCompName = QStringLiteral("Corvena Pharma");
    gCompAddress = QStringLiteral("1 Main Road");
    clock_ = std::make_unique<Clock::Fixed>(today());
}

void AgeingFixture::TearDown() {
    ReportWindowFixture::TearDown();
    clock_.reset();
}

AgeingCriteria AgeingFixture::criteria(AgeingSide side, const QString& ledCode, bool group) {
    AgeingCriteria c;
    c.side = side;
    c.group = group;
    c.ledCode = ledCode;
    if (group) {
        c.heads = clsAccount(conn()).headTree(side == AgeingSide::Debtors ? 9 : 24);
        c.choiceText = side == AgeingSide::Debtors ? QStringLiteral("Sundry Debtors") : QStringLiteral("Sundry Creditors");
    } else {
        c.choiceText = clsAccount(conn()).GiveLedName(ledCode);
    }
    c.unit = AgeingPeriods::Unit::Days;
    c.unitText = QStringLiteral("Days");
    c.periodTexts = {QStringLiteral("15"), QStringLiteral("30"), QStringLiteral("45"), QStringLiteral("60")};
    c.bounds = {15, 30, 45, 60};
    c.greater = true;
    c.today = today();
    c.periodFrom = QDate(2025, 4, 1);
    return c;
}

QStringList AgeingFixture::texts(const QList<BookRow>& rows) {
    QStringList out;
    for (const BookRow& r : rows) out << r.text + (r.bold ? QStringLiteral(" [bold]") : QString());
    return out;
}

QStringList AgeingFixture::viewerRows() {
    const DetailFile& f = FrmReport::current().model().detailFile();
    QStringList rows;
    for (const QString& l : f.readLines(1, f.count())) {
        const DetailRecord rec = DetailRecord::parse(l);
        rows << rec.cells.join(QLatin1Char('|')) + (rec.bold ? QStringLiteral(" [bold]") : QString());
    }
    return rows;
}

QStringList AgeingFixture::stored(const AgeingReport& r) {
    const qsizetype columns = r.layout.widths.count(QLatin1Char('|')) + 1;
    QStringList out;
    for (const BookRow& row : r.rows) {
        QString cells = row.text;
        if (!cells.contains(QLatin1Char('|'))) cells = QStringList(columns, row.text).join(QLatin1Char('|'));
        for (qsizetype n = cells.count(QLatin1Char('|')) + 1; n < columns; ++n) cells += QLatin1Char('|');
        out << cells + (row.bold ? QStringLiteral(" [bold]") : QString());
    }
    return out;
}
