// Register timings on a year of 200,000 sales vouchers (invoices and counter
// sales) with 1,000,000 lines and four ledger lines each (an add/less pair and
// a round-off among them), and 200,000 purchase invoices with 1,000,000 lines
// (the voucher count can be given as the first argument; five lines each):
//   - the sales summary register (one row per voucher with its line sums,
//     adjustment, round-off and bill amount, and the totals row) against one
//     hand-written aggregate query giving the same figures;
//   - the purchase detail register (each invoice with its lines, totals and
//     the grand total) against the bare query returning its lines.
// Needs a server: CORVENA_TEST_SERVER names its socket (or host[:port]), as for the tests.
// Target: each build within 1.3 times its query.

#include "BenchFixture.h"
#include "core/db/Connection.h"
#include "core/db/Recordset.h"
#include "core/state/ProgramState.h"
#include "reports/GeneralRegisters.h"

#include <benchmark/benchmark.h>

#include <QApplication>

#include <cstdio>
#include <cstdlib>

namespace {

int gVouchers = 200000;
BenchFixture::Company gCompany;
const QDate kFrom(2009, 4, 1), kTo(2010, 3, 31);

void setUpDatabase() {
    Connection* s = gCompany.open(QStringLiteral("registers"),
                                  {"TransactionMaster", "TransactionDetail", "GeneralLedger"});
    BenchFixture::Rows::parties(*s);
    BenchFixture::Rows::productsOfOneGroup(*s);
    // Sales: codes 1..n, one invoice in ten a counter sale (numbered apart);
    // purchases: codes n+1..2n.
    s->execute(QStringLiteral("INSERT INTO TransactionMaster (Code, TransType, VNo, TransDate, dcode, "
                              "LedCodeDr, LedCodeCr, Amt, "
                              "CashDisc, AddDiscount, tottax, VatForFree, PName) "
                              "SELECT seq, IF(seq MOD 10 = 0, 'CS', 'SI'), seq, DATE_ADD('2009-04-01', "
                              "INTERVAL seq MOD 365 DAY), 1, "
                              "CONCAT('L', 1 + seq MOD 1000), 'SA', 100 + seq MOD 997 + 0.37, seq MOD 3, seq "
                              "MOD 7, seq MOD 11, 0, "
                              "'Walk In' FROM seq_1_to_%1")
                   .arg(gVouchers));
    s->execute(QStringLiteral("INSERT INTO TransactionMaster (Code, TransType, VNo, TransDate, dcode, "
                              "LedCodeDr, LedCodeCr, Amt, "
                              "AddDiscount, Supplier) SELECT %1 + seq, 'PI', seq, DATE_ADD('2009-04-01', "
                              "INTERVAL seq MOD 365 DAY), "
                              "1, 'PA', CONCAT('L', 1 + seq MOD 1000), 200 + seq MOD 991 + 0.5, seq MOD 5, "
                              "NULL FROM seq_1_to_%1")
                   .arg(gVouchers));
    s->execute(
        QStringLiteral(
            "INSERT INTO TransactionDetail (Code, SlNo, PCode, Qty, FreeQty, BatchCode, Rate, Discamt, tax, "
            "tax2, "
            "ast, vatamt, CESSAMT, grsamt, cf, Bonus) "
            "SELECT 1 + (seq - 1) DIV 5, 1 + (seq - 1) MOD 5, CONCAT('P', 1 + seq MOD 500), 1 + seq MOD 4, "
            "seq MOD 2, CONCAT('B', seq MOD 50), 10 + seq MOD 90, seq MOD 3, 0.5, 0.25, 0, 1.2, 0.1, "
            "20 + seq MOD 80, 1 + seq MOD 3 * 4, seq MOD 10 FROM seq_1_to_%1")
            .arg(gVouchers * 10));
    s->execute(QStringLiteral(
        "INSERT INTO GeneralLedger (VDate, SlNo, VType, VNo, LedCode, DbAmt, CrAmt, blnAdjust) "
        "SELECT m.TransDate, k.seq, m.TransType, m.VNo, "
        "ELT(k.seq, m.LedCodeDr, 'SA', 'AD', 'RO'), IF(k.seq = 1, m.Amt, IF(k.seq = 3, 2, NULL)), "
        "IF(k.seq = 2, m.Amt - 1.6, IF(k.seq = 4, 0.4, NULL)), IF(k.seq = 3, 1, 0) "
        "FROM TransactionMaster m JOIN seq_1_to_4 k WHERE m.TransType IN ('SI', 'CS')"));
    s->execute(QStringLiteral(
        "INSERT INTO GeneralLedger (VDate, SlNo, VType, VNo, LedCode, DbAmt, CrAmt, blnAdjust) "
        "SELECT m.TransDate, k.seq, m.TransType, m.VNo, ELT(k.seq, m.LedCodeCr, 'PA', 'AD'), "
        "IF(k.seq = 2, m.Amt - 3, IF(k.seq = 3, 3, NULL)), IF(k.seq = 1, m.Amt, NULL), IF(k.seq = 3, 1, 0) "
        "FROM TransactionMaster m JOIN seq_1_to_3 k WHERE m.TransType = 'PI'"));
    gCompany.ready({"TransactionMaster", "TransactionDetail", "GeneralLedger"});
}

GeneralRegister::Criteria criteria(bool sales, int option, bool summary) {
    const auto choice = GeneralRegister::choose(sales, option, summary, QStringLiteral("of the year"));
    GeneralRegister::Criteria c;
    c.from = kFrom;
    c.to = kTo;
    c.heading = choice.heading;
    c.kinds = choice.kinds;
    c.salesSide = sales;
    c.option = option;
    c.company.roundOff = true;
    return c;
}

// The figures of the sales summary, by hand: every voucher's line sums, its
// own add/less lines (not the party's) and round-off.
const char* const kSalesFigures =
    "SELECT m.Code, CONCAT(m.TransType, ' - ', m.VNo), m.TransType, m.TransDate, d.dname, dr.LedName, "
    "cr.LedName, "
    "m.PName, m.Amt, m.CashDisc, m.AddDiscount, m.VatForFree, SUM(td.Qty * td.cf), "
    "SUM(IF(td.cf >= 1, td.Qty * td.Rate, 0)), SUM(td.Discamt), SUM(ROUND(td.tax, 2)), SUM(td.tax2), "
    "SUM(td.ast), "
    "SUM(td.vatamt), SUM(ROUND(td.CESSAMT, 2)), SUM(ROUND(td.grsamt, 2)), MAX(g.adj), MAX(g.ro) "
    "FROM TransactionMaster m JOIN depot d ON d.dcode = m.dcode "
    "JOIN AccountLedger dr ON dr.LedCode = m.LedCodeDr JOIN AccountLedger cr ON cr.LedCode = m.LedCodeCr "
    "JOIN TransactionDetail td ON td.Code = m.Code "
    "LEFT JOIN (SELECT x.Code, SUM(IF(y.blnAdjust <> 0 AND y.LedCode <> x.LedCodeDr, "
    "IFNULL(y.CrAmt, 0) - IFNULL(y.DbAmt, 0), NULL)) adj, SUM(IF(y.LedCode = 'RO', IFNULL(y.CrAmt, 0) - "
    "IFNULL(y.DbAmt, 0), NULL)) ro FROM GeneralLedger y STRAIGHT_JOIN TransactionMaster x ON x.TransType = "
    "y.VType "
    "AND x.VNo = y.VNo WHERE (y.blnAdjust <> 0 OR y.LedCode = 'RO') AND x.TransType IN ('SI', 'CS') "
    "AND x.Cancelled = 0 AND x.TransDate BETWEEN ? AND ? GROUP BY x.Code) g ON g.Code = m.Code "
    "WHERE m.TransType IN ('SI', 'CS') AND m.Cancelled = 0 AND m.TransDate BETWEEN ? AND ? "
    "GROUP BY m.Code ORDER BY m.TransDate, m.VNo";

// The purchase detail's lines, bare, in the register's order; the products'
// names read once into the statement's own table rather than looked up a line
// at a time.
const char* const kPurchaseLines =
    "SELECT td.Code, td.SlNo, p.PName, td.BatchCode, td.Qty, td.FreeQty, td.Rate, td.cf, td.Discamt, td.tax, "
    "td.tax2, td.ast, td.vatamt, td.CESSAMT, td.grsamt, td.Bonus FROM TransactionMaster m "
    "JOIN TransactionDetail td ON td.Code = m.Code "
    "JOIN (SELECT DISTINCT PCode, PName FROM Product) p ON p.PCode = td.PCode "
    "WHERE m.TransType = 'PI' AND m.Cancelled = 0 AND m.TransDate BETWEEN ? AND ? "
    "ORDER BY m.TransDate, m.VNo, m.Code, td.SlNo";

} // namespace

int main(int argc, char** argv) {
    BenchDatabase::preparePlatform();
    QApplication app(argc, argv);
    if (!BenchDatabase::prepareApplication()) return 2;
    gVouchers = BenchFixture::sizeArgument(argc, argv, gVouchers);
    setUpDatabase();

    const QVariantList period{kFrom, kTo};
    BenchFixture::compare(
        "SalesSummary",
        {{"summary build",
          [] { return GeneralRegister::issueSummary(gConn, criteria(true, 0, true)).rows.size(); }},
         {"summary query",
          [&] { return BenchTiming::query(QString::fromLatin1(kSalesFigures), period + period); }}},
        3);
    BenchFixture::compare(
        "PurchaseDetail",
        {{"detail build",
          [] { return GeneralRegister::receiptsDetail(gConn, criteria(false, 0, false)).rows.size(); }},
         {"detail query", [&] { return BenchTiming::query(QString::fromLatin1(kPurchaseLines), period); }}});
    BenchFixture::run(argc, argv);

    std::printf("\nRegisters on %d vouchers a side, %d lines each\n", gVouchers, gVouchers * 5);
    BenchTiming::report("sales summary", "summary build", "summary query", 1.3);
    BenchTiming::report("purchase detail", "detail build", "detail query", 1.3);
    gCompany.close();
    return 0;
}
