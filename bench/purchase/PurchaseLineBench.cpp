// Purchase line timings on an invoice of 100 lines, each a product with six slabs:
//   - the bare query (the floor): the valid slab rows of one product on the bill date;
//   - leaving a cell: that line's slabs read (one query), its taxes worked out and
//     the document totals summed over the 100 lines;
//   - the whole invoice worked out again (one slab query for all its products).
// Needs a server: CORVENA_TEST_SERVER names its socket (or host[:port]), as for the tests.
// Target: leaving a cell under 16 ms.

#include "BenchDatabase.h"
#include "core/db/Connection.h"
#include "core/db/Recordset.h"
#include "purchase/PurchaseLineTax.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>

#include <cstdio>
#include <map>
#include <string>

namespace {

constexpr int kLines = 100;
const QDate kBillDate(2025, 6, 15);

Connection* gBenchConn = nullptr;
QString gDb;
std::map<std::string, double> gMillis;
QList<PurchaseLine> gLines;
PurchaseTaxSwitches gSwitches;

void setUpDatabase() {
    gBenchConn = BenchDatabase::open(QStringLiteral("purchase"), gDb);
    Connection& c = *gBenchConn;
    const QStringList kinds = {"tax1", "tax2", "vat", "discount", "Cess", "surcharge"};
    for (int k = 0; k < kinds.size(); ++k) {
        c.execute("INSERT INTO slabmaster (taxcode, name) VALUES (0, ?)", {QStringLiteral("B%1").arg(k)});
        const int code = c.lastInsertId().toInt();
        // Several periods per slab, one of them valid on the bill date.
        for (int p = 0; p < 4; ++p)
            c.execute(
                "INSERT INTO slabdet (Code, SlNo, StartDate, EndDate, Rate) VALUES (?, ?, ?, ?, ?)",
                {code, p + 1, QDate(2023 + p, 4, 1), QDate(2024 + p, 3, 31), QString::number(2 + k + p)});
    }
    for (int i = 0; i < kLines; ++i) {
        const QString code = QStringLiteral("P%1").arg(i, 4, 10, QLatin1Char('0'));
        c.execute(
            "INSERT INTO productslab (pcode, purchase, tax1, tax2, vat, discount, Cess, surcharge, CessOn) "
            "SELECT ?, 1, MIN(CASE WHEN name='B0' THEN code END), MIN(CASE WHEN name='B1' THEN code END), "
            "MIN(CASE WHEN name='B2' THEN code END), MIN(CASE WHEN name='B3' THEN code END), "
            "MIN(CASE WHEN name='B4' THEN code END), MIN(CASE WHEN name='B5' THEN code END), 4 "
            "FROM slabmaster",
            {code});
        c.execute("INSERT INTO productbatch (pcode, batchcode, purrate, MRP, cf, Packing) VALUES (?, 'B1', "
                  "10, 15, 1, "
                  "'Pack')",
                  {code});
        PurchaseLine l;
        l.productCode = code;
        l.batchCode = QStringLiteral("B1");
        l.packing = QStringLiteral("Pack");
        l.quantity = Quantity(10 + i);
        l.purRate = Money::fromText(QStringLiteral("12.35"));
        l.salesRate = Money(14);
        l.mrp = Money(15);
        l.hasPurRate = true;
        gLines << l;
    }
    gSwitches.discountSlabs = true;
    gSwitches.vatSlabs = true;
}

void BM_BareSlabQuery(benchmark::State& state) {
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        Recordset rs = gBenchConn->openRecordset("SELECT d.Rate FROM productslab p JOIN slabdet d ON d.Code "
                                                 "= p.tax1 WHERE p.pcode = ? AND p.purchase = 1 "
                                                 "AND d.StartDate <= ? AND d.EndDate >= ?",
                                                 {QStringLiteral("P0050"), kBillDate, kBillDate});
        benchmark::DoNotOptimize(rs.recordCount());
        const double ms = double(t.nsecsElapsed()) / 1e6;
        state.SetIterationTime(ms / 1000.0);
        gMillis["bare slab query"] = ms;
    }
}

void BM_LeaveCell(benchmark::State& state) {
    double worst = 0, sum = 0;
    int runs = 0;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        PurchaseLine& l = gLines[50];
        const DatedSlabs slabs = purchaseSlabs(*gBenchConn, {l.productCode}, kBillDate);
        ComputeRowTax(*gBenchConn, slabs, gSwitches, l);
        const PurchaseTotals totals = computePurchaseTotals(gLines, Money(), Money());
        benchmark::DoNotOptimize(totals.net);
        const double ms = double(t.nsecsElapsed()) / 1e6;
        worst = std::max(worst, ms);
        sum += ms;
        ++runs;
        state.SetIterationTime(ms / 1000.0);
    }
    gMillis["leaving a cell (mean)"] = runs ? sum / runs : 0;
    gMillis["leaving a cell (worst, first run included)"] = worst;
}

void BM_WholeInvoice(benchmark::State& state) {
    QStringList codes;
    for (const PurchaseLine& l : gLines)
        codes << l.productCode;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        const DatedSlabs slabs = purchaseSlabs(*gBenchConn, codes, kBillDate);
        for (PurchaseLine& l : gLines)
            ComputeRowTax(*gBenchConn, slabs, gSwitches, l);
        benchmark::DoNotOptimize(computePurchaseTotals(gLines, Money(), Money()).net);
        const double ms = double(t.nsecsElapsed()) / 1e6;
        state.SetIterationTime(ms / 1000.0);
        gMillis["whole invoice of 100 lines"] = ms;
    }
}

} // namespace

BENCHMARK(BM_BareSlabQuery)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(50);
BENCHMARK(BM_LeaveCell)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(50);
BENCHMARK(BM_WholeInvoice)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

int main(int argc, char** argv) {
    BenchDatabase::preparePlatform();
    QApplication app(argc, argv);
    if (!BenchDatabase::prepareApplication()) return 2;
    benchmark::Initialize(&argc, argv);
    setUpDatabase();
    benchmark::RunSpecifiedBenchmarks();
    BenchDatabase::close(gBenchConn, gDb);
    benchmark::Shutdown();

    const double floor = gMillis["bare slab query"];
    std::printf("\nPurchase lines (%d), against the bare slab query (%.2f ms):\n", kLines, floor);
    for (const auto& [name, ms] : gMillis)
        if (name != "bare slab query")
            std::printf("  %-44s %8.2f ms  (%.1f x the query)\n", name.c_str(), ms,
                        floor > 0 ? ms / floor : 0.0);
    std::printf("Target: leaving a cell under 16 ms.\n");
    return 0;
}
