// Sales invoice recompute timings on 100 lines of 100 products, each product
// with tax 1, tax 2, VAT, discount and cess slabs of several periods:
//   - the bare slab query (the floor): one product's slab rows valid on the bill
//     date, every kind in one statement;
//   - the recompute of leaving a cell: the line's taxes (CalcProdTaxes) and the
//     window totals over all 100 lines (ProdShowCross), with free quantities
//     carrying VAT on half of the lines;
//   - the same for a medicine line and the medicine totals.
// Needs a server: CORVENA_TEST_SERVER names its socket (or host[:port]), as for the tests.
// Target: a recompute under 16 ms.

#include "BenchDatabase.h"
#include "core/db/Connection.h"
#include "core/db/Recordset.h"
#include "core/state/ProgramState.h"
#include "sales/SalesLineTaxes.h"
#include "sales/SalesTotals.h"

#include <benchmark/benchmark.h>

#include <QApplication>

#include <chrono>
#include <cstdio>
#include <map>
#include <string>

namespace {

constexpr int kLines = 100;
const QDate kBillDate(2026, 6, 15);

Connection* gBenchConn = nullptr;
QString gDb;
std::map<std::string, double> gMillis;  // mean time of each case, ms

void setUpDatabase() {
    gBenchConn = BenchDatabase::open(QStringLiteral("sales"), gDb);
    for (const char* t : {"productbatch", "productslab", "slabdet"})
        gBenchConn->execute(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
    // Products S001..S100, one batch each; five slab codes a product (tax1, tax2,
    // vat, discount, cess), each with three periods of which one covers the bill date.
    gBenchConn->execute(QStringLiteral(
        "INSERT INTO productbatch (pcode, batchcode, MRP, salesrate, PTR, cf) "
        "SELECT CONCAT('S', LPAD(seq, 3, '0')), 'B1', 112, 95, 90, 10 FROM seq_1_to_%1").arg(kLines));
    gBenchConn->execute(QStringLiteral(
        "INSERT INTO productslab (pcode, purchase, tax1, tax2, vat, discount, cess, VatOn, CessOn) "
        "SELECT CONCAT('S', LPAD(seq, 3, '0')), 0, seq * 10 + 1, seq * 10 + 2, seq * 10 + 3, seq * 10 + 4, "
        "seq * 10 + 5, -1, 4 FROM seq_1_to_%1").arg(kLines));
    gBenchConn->execute(QStringLiteral(
        "INSERT INTO slabdet (Code, SlNo, StartDate, EndDate, Rate) "
        "SELECT p.seq * 10 + k.seq, n.seq, "
        "  CASE n.seq WHEN 1 THEN '2024-01-01' WHEN 2 THEN '2025-01-01' ELSE '2026-01-01' END, "
        "  CASE n.seq WHEN 1 THEN '2024-12-31' WHEN 2 THEN '2025-12-31' ELSE '2026-12-31' END, "
        "  CASE k.seq WHEN 1 THEN 5 WHEN 2 THEN 2 WHEN 3 THEN 12 WHEN 4 THEN 10 ELSE 1 END "
        "FROM seq_1_to_%1 p, seq_1_to_5 k, seq_1_to_3 n").arg(kLines));
}

void tearDownDatabase() {
    BenchDatabase::close(gBenchConn, gDb);
}

void record(benchmark::State& state, const std::string& name, double totalMs) {
    if (state.iterations() > 0) gMillis[name] = totalMs / double(state.iterations());
}

QList<SalesLine> invoice() {
    QList<SalesLine> lines;
    for (int i = 1; i <= kLines; ++i) {
        SalesLine l;
        l.serial = QString::number(i);
        l.code = QStringLiteral("S%1").arg(i, 3, 10, QLatin1Char('0'));
        l.product = QStringLiteral("Product ") + l.code;
        l.batch = QStringLiteral("B1");
        l.qty = QString::number(1 + i % 7);
        l.free = i % 2 ? QStringLiteral("1") : QStringLiteral("0");
        l.pack = QStringLiteral("10's");
        l.rate = QStringLiteral("95.00");
        l.discount = QStringLiteral("0");
        l.mrp = QStringLiteral("112.00");
        lines << l;
    }
    return lines;
}

SalesTaxSettings settings() {
    SalesTaxSettings s;
    s.taxLabel[0] = QStringLiteral("Tax 1");
    s.taxLabel[1] = QStringLiteral("Tax 2");
    s.taxVat = true;
    s.taxDiscount = true;
    s.salesFree = true;
    s.vatForFree = true;
    return s;
}

SalesTotalsInput totalsInput() {
    SalesTotalsInput in;
    in.billDate = kBillDate;
    in.salesFree = true;
    in.vatForFree = true;
    in.roundOff = true;
    return in;
}

void BM_BareSlabQuery(benchmark::State& state) {
    const QString sql = QStringLiteral(
        "SELECT d.Rate, p.CessOn FROM productslab p JOIN slabdet d ON d.Code IN (p.tax1, p.tax2, p.tax3, p.vat, "
        "p.abatment, p.surcharge, p.discount, p.cess) WHERE p.pcode = ? AND p.purchase = 0 "
        "AND d.StartDate <= ? AND d.EndDate >= ?");
    int i = 0;
    double total = 0;
    for (auto _ : state) {
        const QString code = QStringLiteral("S%1").arg(1 + i++ % kLines, 3, 10, QLatin1Char('0'));
        const auto t0 = std::chrono::steady_clock::now();
        Recordset rs = gBenchConn->openRecordset(sql, {code, kBillDate, kBillDate});
        benchmark::DoNotOptimize(rs.recordCount());
        total += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    }
    record(state, "bare slab query", total);
}

void recompute(benchmark::State& state, bool medicine, const std::string& name) {
    QList<SalesLine> lines = invoice();
    QList<AdjustRow> rows;
    SalesLineContext context;
    context.billDate = kBillDate;
    SalesLineTaxes taxes(*gBenchConn, settings(), context);
    // Every line priced once, as the invoice stands before the edit.
    for (SalesLine& l : lines)
        if (!(medicine ? taxes.CalcMedicineProdTaxes(l) : taxes.CalcProdTaxes(l)).ok())
            state.SkipWithError("a line failed");
    SalesTotals totals;
    int i = 0;
    double total = 0;
    for (auto _ : state) {
        SalesLine& edited = lines[i++ % kLines];
        edited.qty = QString::number(1 + i % 9);
        const auto t0 = std::chrono::steady_clock::now();
        const Outcome priced = medicine ? taxes.CalcMedicineProdTaxes(edited) : taxes.CalcProdTaxes(edited);
        const Outcome summed = medicine
                                   ? SalesTotalsCalc::MedicineProdShowCross(*gBenchConn, lines, rows, totalsInput(), totals)
                                   : SalesTotalsCalc::ProdShowCross(*gBenchConn, lines, rows, totalsInput(), totals);
        total += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        if (!priced.ok() || !summed.ok()) state.SkipWithError("the recompute failed");
    }
    record(state, name, total);
}

void BM_RecomputeLine(benchmark::State& state) {
    recompute(state, false, "recompute");
}

void BM_RecomputeMedicineLine(benchmark::State& state) {
    recompute(state, true, "medicine recompute");
}

}  // namespace

int main(int argc, char** argv) {
    BenchDatabase::preparePlatform();
    QApplication app(argc, argv);
    if (!BenchDatabase::prepareApplication()) return 2;
    gDecimalPlaces = 2;
    setUpDatabase();

    benchmark::RegisterBenchmark("BareSlabQuery", BM_BareSlabQuery)->Unit(benchmark::kMicrosecond)->Iterations(500);
    benchmark::RegisterBenchmark("Recompute/100 lines", BM_RecomputeLine)->Unit(benchmark::kMillisecond)->Iterations(100);
    benchmark::RegisterBenchmark("RecomputeMedicine/100 lines", BM_RecomputeMedicineLine)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(100);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    const double bare = gMillis["bare slab query"];
    std::printf("\nSales invoice of %d lines, one line edited\n", kLines);
    for (const char* name : {"recompute", "medicine recompute"}) {
        const double t = gMillis[name];
        if (bare > 0 && t > 0)
            std::printf("  %s %.2f ms, bare slab query %.3f ms: ratio %.1f (target under 16 ms: %s)\n", name, t, bare,
                        t / bare, t < 16 ? "met" : "MISSED");
    }
    tearDownDatabase();
    return 0;
}
