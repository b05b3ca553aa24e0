// Tax register timings on a year of 200,000 documents with 1,000,000 lines
// (the document count can be given as the first argument; five lines a
// document), of every kind the registers read (sales invoices, counter sales,
// purchase returns, purchase invoices, sales returns), 500 products with slab
// rows on both sides:
//   - the VAT register summary (both sides, every basis) against one
//     hand-written aggregate query per side giving the same figures: the
//     lines' sums and the VAT on free goods of the documents with such lines;
//   - the CESS register detail (both sides, cess on VAT) against one
//     hand-written query per side giving each document's figures.
// Needs a server: CORVENA_TEST_SERVER names its socket (or host[:port]), as for the tests.
// Target: each build within 1.3 times its queries.

#include "BenchFixture.h"
#include "core/db/Connection.h"
#include "core/db/Recordset.h"
#include "core/state/ProgramState.h"
#include "reports/TaxRegisters.h"

#include <benchmark/benchmark.h>

#include <QApplication>

#include <cstdio>
#include <cstdlib>

using BenchTiming::query;
using BenchTiming::report;

namespace {

int gDocuments = 200000;
// Rounds of each comparison: enough that two runs' ratios agree within 0.1.
constexpr int kRounds = 7;
BenchFixture::Company gCompany;
const QDate kFrom(2009, 4, 1), kTo(2010, 3, 31);

void setUpDatabase() {
    Connection* s = gCompany.open(QStringLiteral("taxregisters"),
                                  {"TransactionMaster", "TransactionDetail", "GeneralLedger", "productslab"});
    BenchFixture::Rows::parties(*s);
    BenchFixture::Rows::productsOfOneGroup(*s);
    s->execute(QStringLiteral("INSERT INTO productslab (pcode, vat, VatOn, purchase, CessOn) SELECT CONCAT('P', seq), "
                              "1, CAST(seq MOD 3 AS SIGNED) - 1, 0, seq MOD 5 FROM seq_1_to_500"));
    s->execute(QStringLiteral("INSERT INTO productslab (pcode, vat, VatOn, purchase, CessOn) SELECT CONCAT('P', seq), "
                              "1, CAST(seq MOD 3 AS SIGNED) - 1, 1, seq MOD 5 FROM seq_1_to_500"));
    // Kinds in turn; the party on the side each kind keeps it.
    s->execute(QStringLiteral(
                   "INSERT INTO TransactionMaster (Code, TransType, VNo, TransDate, LedCodeDr, LedCodeCr, Amt, CashDisc, "
                   "VatForFree, dcode, Cancelled) SELECT seq, ELT(1 + seq MOD 5, 'SI', 'CS', 'PR', 'PI', 'SR'), seq, "
                   "DATE_ADD('2009-04-01', INTERVAL seq MOD 365 DAY), "
                   "IF(seq MOD 5 IN (3, 4), IF(seq MOD 5 = 3, 'PA', 'SR'), CONCAT('L', 1 + seq MOD 1000)), "
                   "IF(seq MOD 5 IN (3, 4), CONCAT('L', 1 + seq MOD 1000), IF(seq MOD 5 = 2, 'PR', 'SA')), "
                   "100 + seq MOD 900, seq MOD 5, seq MOD 3, 1, IF(seq MOD 50 = 0, 1, 0) FROM seq_1_to_%1")
                   .arg(gDocuments));
    s->execute(QStringLiteral(
                   "INSERT INTO TransactionDetail (Code, SlNo, PCode, Qty, BatchCode, Rate, Discamt, tax, tax2, ast, vat, "
                   "vatamt, taxamt, CESSAMT) SELECT 1 + (seq - 1) DIV 5, 1 + (seq - 1) MOD 5, CONCAT('P', 1 + seq MOD 500), "
                   "1 + seq MOD 4, 'B1', 10 + seq MOD 90, seq MOD 3, seq MOD 4, 0, 0, IF(seq MOD 7 = 0, 0, 4), "
                   "1 + seq MOD 5, 1 + seq MOD 9, (seq MOD 10) / 10 FROM seq_1_to_%1")
                   .arg(gDocuments * 5));
    gCompany.ready({"TransactionMaster", "TransactionDetail", "productslab", "AccountLedger"});
}

TaxReportCriteria yearCriteria(qint16 mode) {
    TaxReportCriteria c;
    c.mode = mode;
    c.filters.from = kFrom;
    c.filters.to = kTo;
    return c;
}

const char* const kCollected = "'PR', 'SI', 'CS'";
const char* const kPaid = "'PI', 'SR'";

// A side of the VAT register by hand: the lines' sums (with the VAT of the
// documents whose vouchers book it on no VAT ledger), and the VAT on free
// goods of the documents that have such a line.
QString vatSideSql(const char* kinds, int slabSide) {
    const QString lines = QStringLiteral("FROM transactiondetail d JOIN transactionmaster m ON m.Code = d.Code "
                                         "WHERE m.TransType IN (%1) AND m.Cancelled = 0 AND m.TransDate BETWEEN ? AND ? "
                                         "AND d.vat <> 0 AND EXISTS (SELECT 1 FROM productslab s WHERE s.pcode = d.PCode "
                                         "AND s.purchase = %2)")
                              .arg(QLatin1String(kinds))
                              .arg(slabSide);
    return QStringLiteral("SELECT (SELECT CONCAT(COUNT(DISTINCT d.Code), '|', SUM(d.Qty * d.Rate), '|', SUM(d.Discamt), "
                          "'|', SUM(d.vatamt), '|', SUM(IF((SELECT MAX(g.LedCode IN ('VS', 'VP')) FROM GeneralLedger g "
                          "WHERE g.VType = m.TransType AND g.VNo = m.VNo) = 0, d.vatamt, 0))) ") +
           lines + QStringLiteral("), (SELECT SUM(x.VatForFree) FROM transactionmaster x WHERE x.Code IN (SELECT d.Code ") +
           lines + QStringLiteral("))");
}

// A side of the CESS register on VAT by hand: each document's figures of its
// counted lines (the VAT on their free units among them), with its party, its
// additional discount and, from one walk of its voucher's lines, its add/less
// and round-off as they changed its party's total, in the register's order.
QString cessSideSql(const char* kinds) {
    const QString partySide = QStringLiteral("IF(m.TransType IN ('PI', 'SR'), %1, %2)");
    const QString gain = partySide.arg(QStringLiteral("IFNULL(g.DbAmt, 0) - IFNULL(g.CrAmt, 0)"),
                                       QStringLiteral("IFNULL(g.CrAmt, 0) - IFNULL(g.DbAmt, 0)"));
    const QString party = partySide.arg(QStringLiteral("m.LedCodeCr"), QStringLiteral("m.LedCodeDr"));
    return QStringLiteral("SELECT m.Code, m.TransType, m.VNo, m.TransDate, p.LedName, m.Amt, m.AddDiscount, "
                          "SUM(IF(d.vatamt > 0, d.Qty * d.Rate, 0)), SUM(IF(d.vatamt > 0, d.Discamt, 0)), "
                          "SUM(IF(d.vatamt > 0, d.vatamt, 0)), SUM(IF(d.vatamt > 0, GREATEST(IFNULL(d.taxamt, 0) - "
                          "d.tax - d.tax2 - d.ast - d.vatamt - IFNULL(d.CESSAMT, 0), 0), 0)), "
                          "SUM(IF(d.vatamt > 0, ROUND(d.CESSAMT, 2), 0)), SUM(d.vatamt > 0), "
                          "(SELECT CONCAT(IFNULL(SUM(IF(g.blnAdjust <> 0 AND NOT (g.LedCode <=> %2) "
                          "AND gl.LedCode IS NOT NULL, %3, NULL)), ''), '|', IFNULL(SUM(IF(g.LedCode = 'RO', %3, "
                          "NULL)), '')) FROM GeneralLedger g LEFT JOIN accountledger gl ON gl.LedCode = g.LedCode "
                          "WHERE g.VType = m.TransType AND g.VNo = m.VNo) "
                          "FROM transactionmaster m JOIN transactiondetail d ON d.Code = m.Code "
                          "LEFT JOIN accountledger p ON p.LedCode = %2 WHERE m.TransType IN (%1) AND m.Cancelled = 0 "
                          "AND m.TransDate BETWEEN ? AND ? AND d.vat <> 0 AND EXISTS (SELECT 1 FROM productslab s "
                          "WHERE s.pcode = d.PCode AND s.purchase = 1 AND s.CessOn = 4) GROUP BY m.Code "
                          "ORDER BY m.TransDate, m.TransType, m.VNo")
        .arg(QLatin1String(kinds), party, gain);
}

}  // namespace

int main(int argc, char** argv) {
    BenchDatabase::preparePlatform();
    QApplication app(argc, argv);
    if (!BenchDatabase::prepareApplication()) return 2;
    gDocuments = BenchFixture::sizeArgument(argc, argv, gDocuments);
    setUpDatabase();
    const QVariantList period{kFrom, kTo};

    BenchFixture::compare(
        "VatSummary",
        {{"vat build",
          [] { return TaxRegisters::vatRegister(gConn, yearCriteria(TaxMode::VatReport)).rows.size(); }},
         {"vat query",
          [&] {
              return query(vatSideSql(kCollected, 0), period + period) +
                     query(vatSideSql(kPaid, 1), period + period);
          }}},
        kRounds);

    BenchFixture::compare("CessDetail", {{"cess build",
                                          [] {
                                              TaxReportCriteria c = yearCriteria(TaxMode::CessReport);
                                              c.summary = false;
                                              c.filters.basisColumn = ReportFilters::BasisColumn::CessOn;
                                              c.filters.basis = TaxBasis::Vat;
                                              return TaxRegisters::cessRegister(gConn, c).rows.size();
                                          }},
                                         {"cess query", [&] {
                                              return query(cessSideSql(kCollected), period) +
                                                     query(cessSideSql(kPaid), period);
                                          }}},
                          kRounds);

    BenchFixture::run(argc, argv);

    std::printf("\nTax registers on %d documents, %d lines\n", gDocuments, gDocuments * 5);
    report("VAT register summary", "vat build", "vat query", 1.3);
    report("CESS register detail", "cess build", "cess query", 1.3);
    gCompany.close();
    return 0;
}
