// Counter-sales post timings on 5,000 waiting lines:
//   - by hand (the floor): in one transaction, the waiting rows locked, the
//     counter and Code taken, the master, the two ledger lines with their
//     balances, the detail rows in inserts of 200 rows and the waiting rows
//     deleted;
//   - CounterSalesStore::post of the same lines, their waiting list read in one
//     query (pendingLines) outside the timing, as the window has it loaded.
// Pricing the same waiting lines as the post grid is filled (5,000 products,
// each with a batch and sales slabs): each line on its own, against one read of
// each kind for all of them (CounterSalesPricing::preload). Recalling a posted
// voucher of those 5,000 lines into the counter-sales window (ShowRecord: each
// line's batch step and pricing), with the statements it sends. The stock check
// of a bill of those 5,000 lines (billShortages), with its statements.
// Needs a server: CORVENA_TEST_SERVER names its socket (or host[:port]), as for the tests.
// The post and its floor, and the two pricings, run in turning rounds, each
// giving its median.
// Target: the post within 1.5 times the hand-written statements.

#include "BenchDatabase.h"
#include "BenchTiming.h"
#include "core/controls/NumericText.h"
#include "core/db/Connection.h"
#include "core/db/Recordset.h"
#include "core/db/Transaction.h"
#include "core/state/ProgramState.h"
#include "sales/CounterSalesPricing.h"
#include "sales/CounterSalesStore.h"
#include "sales/frmCounterSales.h"

#include <benchmark/benchmark.h>

#include <QApplication>

#include <chrono>
#include <cstdio>
#include <map>
#include <string>

namespace {

constexpr int kLines = 5000;
const QDate kDay(2026, 6, 15);

Connection* gBenchConn = nullptr;
QString gDb;
std::map<std::string, double> gMillis;

void fillWaiting() {
    gBenchConn->execute(QStringLiteral("DELETE FROM countersales"));
    gBenchConn->execute(QStringLiteral(
        "INSERT INTO countersales (SlNo, PCode, BatchCode, CF, Packing, Qty, FreeQty, ST, AST, vat, RateID, Rate, "
        "Discount, Total, mrp, TAXAMT, ASTAMT, vatamt, Tax3, Tax3Amt, DiscAmt, Cess, CessAmt) "
        "SELECT seq, CONCAT('P', LPAD(seq, 4, '0')), 'B1', 1, 'Single', 2, 0, 0, 0, 12, 0, 10.5, 0, 21, 12, 0, 0, "
        "2.25, 0, 0, 0, 0, 0 FROM seq_1_to_%1").arg(kLines));
}

void record(benchmark::State& state, const std::string& name, double totalMs) {
    if (state.iterations() > 0) gMillis[name] = totalMs / double(state.iterations());
}

QString marks(int n) {
    QStringList m;
    for (int i = 0; i < n; ++i) m << QStringLiteral("?");
    return m.join(QLatin1Char(','));
}

// The post written by hand of the waiting `lines`.
void postByHand(const QList<CounterSalesLine>& lines) {
    {
        Transaction t(*gBenchConn);
        QVariantList slNos;
        for (const CounterSalesLine& l : lines) slNos << l.slNo;
        gBenchConn->openRecordset(QStringLiteral("SELECT SlNo FROM countersales WHERE SlNo IN (%1) FOR UPDATE")
                                      .arg(marks(slNos.size())),
                                  slNos);
        gBenchConn->execute(QStringLiteral("UPDATE paramlist SET ParamValue = ParamValue + 1 WHERE ParamName = 'CS'"));
        const int vno = gBenchConn->scalar(QStringLiteral("SELECT ParamValue FROM paramlist WHERE ParamName = 'CS'")).toInt();
        const int code = gBenchConn->scalar(QStringLiteral("SELECT COALESCE(MAX(Code), 0) + 1 FROM transactionmaster "
                                                           "FOR UPDATE")).toInt();
        gBenchConn->execute(QStringLiteral("INSERT INTO generalledger (SlNo, VDate, VType, VNo, LedCode, Particulars, "
                                           "DbAmt, CrAmt, Narration) VALUES (1, ?, 'CS', ?, 'SA', 'Cash', NULL, 1000, '')"),
                            {kDay, vno});
        gBenchConn->execute(QStringLiteral("UPDATE accountledger SET Balance = Balance - 1000 WHERE LedCode = 'SA'"));
        gBenchConn->execute(QStringLiteral("INSERT INTO generalledger (SlNo, VDate, VType, VNo, LedCode, Particulars, "
                                           "DbAmt, CrAmt, Narration) VALUES (2, ?, 'CS', ?, 'CA', 'Sales', 1000, NULL, '')"),
                            {kDay, vno});
        gBenchConn->execute(QStringLiteral("UPDATE accountledger SET Balance = Balance + 1000 WHERE LedCode = 'CA'"));
        gBenchConn->execute(QStringLiteral("INSERT INTO transactionmaster (Code, VNo, TransType, TransDate, Amt) "
                                           "VALUES (?, ?, 'CS', ?, 1000)"),
                            {code, vno, kDay});
        for (int from = 0; from < lines.size(); from += 200) {
            QStringList rows;
            QVariantList params;
            for (int i = from; i < std::min<int>(from + 200, lines.size()); ++i) {
                const CounterSalesLine& l = lines[i];
                rows << QStringLiteral("(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
                params << code << i + 1 << l.productCode << 1 << l.packing << l.qty.toSql() << l.freeQty.toSql()
                       << l.batchCode << l.tax1Amt.toSql() << l.rateId << l.rate.toSql() << l.tax3Amt.toSql()
                       << l.vatAmt.toSql() << l.vatAmt.toSql() << l.vatAmt.toSql() << l.tax2Amt.toSql()
                       << l.disc.toSql() << l.discAmt.toSql() << l.mrp.toSql() << l.rate.toSql() << l.cessPer.toSql()
                       << l.cessAmt.toSql();
            }
            gBenchConn->execute(QStringLiteral("INSERT INTO transactiondetail (Code, SlNo, PCode, cf, Packing, Qty, "
                                               "FreeQty, BatchCode, tax, RateID, Rate, SalesRate, ast, vat, taxamt, "
                                               "vatamt, tax2, Discper, Discamt, mrp, grsamt, CESS, CESSAMT) VALUES ") +
                                    rows.join(QStringLiteral(", ")),
                                params);
        }
        gBenchConn->execute(QStringLiteral("DELETE FROM countersales WHERE SlNo IN (%1)").arg(marks(slNos.size())),
                            slNos);
        t.commit();
    }
}

// The post by hand and CounterSalesStore::post in turning rounds, each on the
// waiting lines filled afresh before it.
void BM_PostRounds(benchmark::State& state) {
    QList<CounterSalesLine> lines;
    CounterPost post;
    bool ok = true;
    const std::vector<BenchTiming::Side> sides{
        {"by hand",
         [&] {
             postByHand(lines);
             return qsizetype(1);
         },
         [&] {
             fillWaiting();
             lines = CounterSalesStore(*gBenchConn).pendingLines();
         }},
        {"post",
         [&] {
             ok = CounterSalesStore(*gBenchConn).post(post).ok() && ok;
             return qsizetype(1);
         },
         [&] {
             fillWaiting();
             post = CounterPost{};
             post.date = kDay;
             post.lines = CounterSalesStore(*gBenchConn).pendingLines();
             post.total = Money(1000);
             post.userId = QStringLiteral("bench");
         }}};
    for (auto _ : state) BenchTiming::roundsWithin(sides, 5);
    if (!ok) state.SkipWithError("the post failed");
}

// Products, batches and sales slabs (tax 1, VAT) for the waiting lines' codes;
// every third product a non-medicine.
void fillProducts() {
    for (const char* t : {"product", "productbatch", "productslab", "slabdet"})
        gBenchConn->execute(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
    gBenchConn->execute(QStringLiteral(
        "INSERT INTO product (pCode, pName, GpCode, stock, Category) "
        "SELECT CONCAT('P', LPAD(seq, 4, '0')), CONCAT('Product ', seq), 'G1', 0, IF(seq % 3 = 0, 1, 0) "
        "FROM seq_1_to_%1").arg(kLines));
    gBenchConn->execute(QStringLiteral(
        "INSERT INTO productbatch (pcode, batchcode, expirydate, salesrate, MRP, PTR, cf, Packing, Stock) "
        "SELECT CONCAT('P', LPAD(seq, 4, '0')), 'B1', '2030-01-31', 10.5, 12, 11, 1, 'Strip', 0 FROM seq_1_to_%1")
            .arg(kLines));
    gBenchConn->execute(QStringLiteral(
        "INSERT INTO productslab (pcode, purchase, tax1, vat, VatOn) "
        "SELECT CONCAT('P', LPAD(seq, 4, '0')), 0, 1, 2, seq % 2 FROM seq_1_to_%1").arg(kLines));
    gBenchConn->execute(QStringLiteral("INSERT INTO slabdet (Code, SlNo, StartDate, EndDate, Rate) VALUES "
                                       "(1, 1, '2020-01-01', '2099-12-31', 5), (2, 1, '2020-01-01', '2099-12-31', 12)"));
}

void priceAll(CounterSalesPricing& pricing, QList<CounterSalesLine> lines) {
    for (CounterSalesLine& l : lines) {
        l.category = pricing.category(l.productCode, l.batchCode);
        pricing.price(l);
    }
    benchmark::DoNotOptimize(lines);
}

// Pricing the waiting lines each on its own and with one read of each kind
// for all of them, in turning rounds.
void BM_PriceRounds(benchmark::State& state) {
    fillWaiting();
    const QList<CounterSalesLine> lines = CounterSalesStore(*gBenchConn).pendingLines();
    CounterPricingSettings settings;
    settings.vatTaxEnabled = true;
    const std::vector<BenchTiming::Side> sides{
        {"price each",
         [&] {
             QList<CounterSalesLine> each = lines;
             for (CounterSalesLine& l : each) {
                 CounterSalesPricing alone(*gBenchConn, settings, kDay);
                 l.category = alone.category(l.productCode, l.batchCode);
                 alone.price(l);
             }
             benchmark::DoNotOptimize(each);
             return qsizetype(each.size());
         }},
        {"price read at once", [&] {
             CounterSalesPricing pricing(*gBenchConn, settings, kDay);
             pricing.preload(lines);
             priceAll(pricing, lines);
             return qsizetype(lines.size());
         }}};
    for (auto _ : state) BenchTiming::roundsWithin(sides, 3);
}

int statements() {
    return gConn.scalar(QStringLiteral("SELECT VARIABLE_VALUE FROM information_schema.SESSION_STATUS "
                                       "WHERE VARIABLE_NAME = 'QUESTIONS'"))
        .toInt();
}

int gRecallStatements = 0;

// The waiting lines posted as one voucher, recalled by its number in the window.
void BM_RecallVoucher(benchmark::State& state) {
    fillWaiting();
    CounterSalesStore store(*gBenchConn);
    CounterPost post;
    post.date = kDay;
    post.lines = store.pendingLines();
    post.total = Money(1000);
    post.userId = QStringLiteral("bench");
    int number = 0;
    if (!store.post(post, &number).ok()) {
        state.SkipWithError("the post failed");
        return;
    }
    frmCounterSales w;
    w.show();
    QCoreApplication::processEvents();
    auto* vno = w.findChild<NumericText*>(QStringLiteral("TxtVNo"));
    double total = 0;
    for (auto _ : state) {
        vno->setText(QString::number(number));
        const int before = statements();
        const auto t0 = std::chrono::steady_clock::now();
        const bool found = w.ShowRecord();
        total += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        gRecallStatements = statements() - before - 1;
        if (!found) state.SkipWithError("the voucher was not recalled");
    }
    record(state, "recall", total);
    w.close();
}

int gShortageStatements = 0;

void BM_BillShortages(benchmark::State& state) {
    fillWaiting();
    const QList<CounterSalesLine> lines = CounterSalesStore(*gBenchConn).pendingLines();
    CounterSalesStore store(gConn);
    double total = 0;
    for (auto _ : state) {
        const int before = statements();
        const auto t0 = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(store.billShortages(lines, kDay, 1));
        total += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        gShortageStatements = statements() - before - 1;
    }
    record(state, "bill shortages", total);
}

}  // namespace

int main(int argc, char** argv) {
    BenchDatabase::preparePlatform();
    QApplication app(argc, argv);
    if (!BenchDatabase::prepareApplication()) return 2;
    gBenchConn = BenchDatabase::open(QStringLiteral("counter"), gDb);
    gDefaultDepot = 1;
    gConn.open(BenchDatabase::connectionString(gDb));
    gPeriodFrom = kDay.addYears(-1);
    gPeriodTo = kDay.addYears(1);
    gTaxInfo.VatSlabs = true;
    gTaxApplicable = true;

    fillProducts();
    benchmark::RegisterBenchmark("Pricing/5000 lines", BM_PriceRounds)->Unit(benchmark::kMillisecond)->Iterations(1);
    benchmark::RegisterBenchmark("RecallVoucher/5000 lines", BM_RecallVoucher)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1);
    benchmark::RegisterBenchmark("BillShortages/5000 lines", BM_BillShortages)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(3);
    benchmark::RegisterBenchmark("Post/5000 lines", BM_PostRounds)->Unit(benchmark::kMillisecond)->Iterations(1);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    std::printf("\n%d waiting lines\n", kLines);
    BenchTiming::report("post", "post", "by hand", 1.5, "by hand");
    BenchTiming::note("pricing, read at once", "price read at once", "price each", "each on its own");
    if (const double recall = gMillis["recall"]; recall > 0)
        std::printf("Recalling a voucher of %d lines: %.1f ms, %d statements\n", kLines, recall, gRecallStatements);
    if (const double check = gMillis["bill shortages"]; check > 0)
        std::printf("Stock check of a bill of %d lines: %.1f ms, %d statements\n", kLines, check, gShortageStatements);
    gConn.close();
    BenchDatabase::close(gBenchConn, gDb);
    return 0;
}
