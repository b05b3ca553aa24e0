// Sales save timings in a company holding 1,000,000 invoices (and as many cash
// receipt lines):
//   - the bare transaction (the floor): the rows a 20-line invoice paid by
//     cash, cheque and card writes (stock, master, lines, ledger lines with
//     their balances, receipts, cheque records, payment rows), written by hand
//     in one transaction with fixed numbers;
//   - SalesSave::save of the same invoice as a new document.
// Needs a server: CORVENA_TEST_SERVER names its socket (or host[:port]), as for the tests.
// Target: the save within 1.5 times the bare transaction.

#include "BenchDatabase.h"
#include "core/db/Connection.h"
#include "core/db/Transaction.h"
#include "core/state/ProgramState.h"
#include "sales/SalesSave.h"

#include <benchmark/benchmark.h>

#include <QApplication>

#include <chrono>
#include <cstdio>
#include <map>
#include <string>

namespace {

constexpr int kLines = 20;
constexpr int kStored = 1000000;
const QDate kDate(2026, 6, 15);

Connection* gBenchConn = nullptr;
QString gDb;
std::map<std::string, double> gMillis;

void setUpDatabase() {
    gBenchConn = BenchDatabase::open(QStringLiteral("salessave"), gDb);
    Connection& c = *gBenchConn;
    c.execute(QStringLiteral("INSERT INTO AccountLedger (LedCode, LedName, HeadCode, Balance) VALUES "
                             "('D1', 'Bench Party', 9, 0), ('BK1', 'Bench Bank', 10, 0)"));
    c.execute(QStringLiteral("INSERT INTO Product (pCode, pName, GpCode, stock) "
                             "SELECT CONCAT('S', LPAD(seq, 2, '0')), CONCAT('Product ', seq), 'G1', 100000 "
                             "FROM seq_1_to_%1").arg(kLines));
    c.execute(QStringLiteral("INSERT INTO ProductBatch (pcode, batchcode, MRP, salesrate, cf, Packing, Stock) "
                             "SELECT CONCAT('S', LPAD(seq, 2, '0')), 'B1', 112, 95, 10, '10''s', 100000 "
                             "FROM seq_1_to_%1").arg(kLines));
    c.execute(QStringLiteral("INSERT INTO TransactionMaster (Code, TransType, VNo, TransDate, LedCodeDr, LedCodeCr, Amt) "
                             "SELECT seq, 'SI', seq, '2026-01-01', 'D1', 'SA', 100 FROM seq_1_to_%1").arg(kStored));
    c.execute(QStringLiteral("INSERT INTO GeneralLedger (VDate, SlNo, VType, VNo, LedCode, DbAmt) "
                             "SELECT '2026-01-01', 1, 'CR', seq, 'CA', 100 FROM seq_1_to_%1").arg(kStored));
    c.execute(QStringLiteral("UPDATE ParamList SET ParamValue = ? WHERE ParamName IN ('SI', 'CR')"),
              {QString::number(kStored)});
}

SalesDocument invoice() {
    SalesDocument d;
    d.type = QStringLiteral("SI");
    d.date = kDate;
    d.partyCode = QStringLiteral("D1");
    d.partyName = QStringLiteral("Bench Party");
    d.depotCode = 1;
    for (int i = 1; i <= kLines; ++i) {
        SalesDocument::Line l;
        l.slNo = i;
        l.productCode = QStringLiteral("S%1").arg(i, 2, 10, QLatin1Char('0'));
        l.batchCode = QStringLiteral("B1");
        l.qty = Quantity(2);
        l.packing = QStringLiteral("10's");
        l.rate = Money(95);
        l.vatRate = Money(12);
        l.vatAmount = Money(24);
        l.tax = Money(24);
        l.amount = Money(214);
        d.lines << l;
    }
    d.grossTotal = Money(95 * 2 * kLines);
    d.totalTax = Money(24 * kLines);
    d.netTotal = Money(214 * kLines);
    d.grandTotal = d.netTotal;
    const Money third = Money(214 * kLines / 4);
    d.payments = {{QStringLiteral("Cash"), {}, {}, QStringLiteral("Cash"), {}, {}, third},
                  {QStringLiteral("Cheque"), QStringLiteral("77"), {}, QStringLiteral("Bench Bank"),
                   QStringLiteral("20/Jun/2026"), {}, third},
                  {QStringLiteral("Credit Card"), QStringLiteral("4111"), QStringLiteral("Visa"),
                   QStringLiteral("Bench Bank"), QStringLiteral("30/Nov/2029"), {}, third}};
    return d;
}

SalesSaveSettings settings() {
    SalesSaveSettings s;
    s.taxVat = true;
    s.roundOff = true;
    s.userId = QStringLiteral("admin");
    return s;
}

// The same rows as the save writes, by hand, with fixed numbers.
void bareTransaction(int n) {
    Connection& c = *gBenchConn;
    Transaction t(c);
    const int code = 2 * kStored + n;
    for (int i = 1; i <= kLines; ++i) {
        const QString p = QStringLiteral("S%1").arg(i, 2, 10, QLatin1Char('0'));
        c.execute(QStringLiteral("INSERT INTO Inventory (InvDate, PCode, BatchCode, dcode, Sales) VALUES (?, ?, 'B1', 1, 20) "
                                 "ON DUPLICATE KEY UPDATE Sales = Sales + 20"),
                  {kDate, p});
        c.execute(QStringLiteral("UPDATE Product SET stock = stock - 20 WHERE pCode = ?"), {p});
        c.execute(QStringLiteral("UPDATE ProductBatch SET Stock = Stock - 20 WHERE pcode = ? AND batchcode = 'B1'"), {p});
    }
    c.execute(QStringLiteral("INSERT INTO TransactionMaster (Code, TransType, VNo, TransDate, LedCodeDr, LedCodeCr, Amt) "
                             "VALUES (?, 'SI', ?, ?, 'D1', 'SA', 4280)"),
              {code, code, kDate});
    for (int i = 1; i <= kLines; ++i)
        c.execute(QStringLiteral("INSERT INTO TransactionDetail (Code, SlNo, PCode, Qty, BatchCode, Rate, cf, vat, vatamt) "
                                 "VALUES (?, ?, ?, 2, 'B1', 95, 10, 12, 24)"),
                  {code, i, QStringLiteral("S%1").arg(i, 2, 10, QLatin1Char('0'))});
    auto line = [&](const char* type, int vno, int sl, const char* led, bool debit) {
        c.execute(QStringLiteral("INSERT INTO GeneralLedger (VDate, SlNo, VType, VNo, LedCode, DbAmt, CrAmt) "
                                 "VALUES (?, ?, ?, ?, ?, ?, ?)"),
                  {kDate, sl, QLatin1String(type), vno, QLatin1String(led), debit ? QVariant(1070) : QVariant(),
                   debit ? QVariant() : QVariant(1070)});
        c.execute(QStringLiteral("UPDATE AccountLedger SET Balance = Balance + ? WHERE LedCode = ?"),
                  {debit ? 1070 : -1070, QLatin1String(led)});
    };
    line("CR", code, 1, "CA", true);
    line("CR", code, 2, "D1", false);
    for (int r = 0; r < 2; ++r) {
        line("BR", code + r, 1, "BK1", true);
        line("BR", code + r, 2, "D1", false);
        c.execute(QStringLiteral("INSERT INTO PDCheques (PDCCode, VNo, DateRcvd, TransType, BankAccount) "
                                 "VALUES (?, ?, ?, 'BR', 'BK1')"),
                  {2 * code + r, code + r, kDate});
        c.execute(QStringLiteral("INSERT INTO PDChequeDetail (PDCCode, SlNo, LedCode, Amount) VALUES (?, 1, 'D1', 1070)"),
                  {2 * code + r});
    }
    line("SI", code, 1, "D1", true);
    line("SI", code, 2, "SA", false);
    line("SI", code, 3, "VS", false);
    for (int r = 0; r < 3; ++r)
        c.execute(QStringLiteral("INSERT INTO Payments (VNo, VType, Mode, Amount, BRNo) VALUES (?, 'SI', 'CA', 1070, ?)"),
                  {code, code});
    t.commit();
}

void BM_Bare(benchmark::State& state) {
    int n = 0;
    double total = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        bareTransaction(++n);
        total += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    }
    if (state.iterations() > 0) gMillis["bare"] = total / double(state.iterations());
}

void BM_Save(benchmark::State& state) {
    SalesSave save(*gBenchConn, settings());
    const SalesDocument doc = invoice();
    double total = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        const Outcome out = save.save(doc, true);
        total += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        if (!out.ok()) state.SkipWithError(qPrintable(out.message()));
    }
    if (state.iterations() > 0) gMillis["save"] = total / double(state.iterations());
}

}  // namespace

int main(int argc, char** argv) {
    BenchDatabase::preparePlatform();
    QApplication app(argc, argv);
    if (!BenchDatabase::prepareApplication()) return 2;
    gDecimalPlaces = 2;
    gDefaultDepot = 1;
    setUpDatabase();

    benchmark::RegisterBenchmark("BareTransaction/20 lines", BM_Bare)->Unit(benchmark::kMillisecond)->Iterations(50);
    benchmark::RegisterBenchmark("SalesSave/20 lines", BM_Save)->Unit(benchmark::kMillisecond)->Iterations(50);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    const double bare = gMillis["bare"];
    const double saved = gMillis["save"];
    if (bare > 0 && saved > 0)
        std::printf("\nSales invoice of %d lines with 3 payments, %d invoices stored: save %.2f ms, bare %.2f ms, "
                    "ratio %.2f (target 1.5: %s)\n",
                    kLines, kStored, saved, bare, saved / bare, saved / bare <= 1.5 ? "met" : "MISSED");
    BenchDatabase::close(gBenchConn, gDb);
    return 0;
}
