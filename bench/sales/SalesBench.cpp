// Sales invoice recompute timings on 100 lines of 100 products, each product
// with tax 1, tax 2, VAT, discount and cess slabs of several periods:
//   - the bare slab query (the floor): one product's slab rows valid on the bill
//     date, every kind in one statement;
//   - the recompute of leaving a cell: the line's taxes (CalcProdTaxes) and the
//     window totals over all 100 lines (ProdShowCross), with free quantities
//     carrying VAT on half of the lines;
//   - the same for a medicine line and the medicine totals.
// Needs a server: CORVENA_TEST_SERVER names its socket (or host[:port]), as for the tests.
// The three run in turning rounds and each gives its median.
// Target: a recompute under 16 ms.

#include "BenchDatabase.h"
#include "BenchTiming.h"
#include "core/db/Connection.h"
#include "core/db/Recordset.h"
#include "core/state/ProgramState.h"
#include "sales/SalesLineTaxes.h"
#include "sales/SalesTotals.h"

#include <benchmark/benchmark.h>

#include <QApplication>

#include <cstdio>
#include <string>

namespace {

constexpr int kLines = 100;
const QDate kBillDate(2026, 6, 15);

Connection* gBenchConn = nullptr;
QString gDb;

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

// The bare slab query, the recompute and the medicine recompute in turning
// rounds; each recompute edits the quantity of the next line of its own
// invoice (every line priced once before, as the invoice stands).
void BM_Rounds(benchmark::State& state) {
    const QString sql = QStringLiteral(
        "SELECT d.Rate, p.CessOn FROM productslab p JOIN slabdet d ON d.Code IN (p.tax1, p.tax2, p.tax3, p.vat, "
        "p.abatment, p.surcharge, p.discount, p.cess) WHERE p.pcode = ? AND p.purchase = 0 "
        "AND d.StartDate <= ? AND d.EndDate >= ?");
    SalesLineContext context;
    context.billDate = kBillDate;
    SalesLineTaxes taxes(*gBenchConn, settings(), context);
    struct Invoice {
        QList<SalesLine> lines = invoice();
        QList<AdjustRow> rows;
        SalesTotals totals;
        int edits = 0;
    };
    Invoice plain, medicine;
    for (SalesLine& l : plain.lines)
        if (!taxes.CalcProdTaxes(l).ok()) state.SkipWithError("a line failed");
    for (SalesLine& l : medicine.lines)
        if (!taxes.CalcMedicineProdTaxes(l).ok()) state.SkipWithError("a line failed");
    bool ok = true;
    const auto recompute = [&](Invoice& inv, bool asMedicine) {
        const int i = inv.edits++;
        SalesLine& edited = inv.lines[i % kLines];
        edited.qty = QString::number(1 + (i + 1) % 9);
        const Outcome priced = asMedicine ? taxes.CalcMedicineProdTaxes(edited) : taxes.CalcProdTaxes(edited);
        const Outcome summed =
            asMedicine ? SalesTotalsCalc::MedicineProdShowCross(*gBenchConn, inv.lines, inv.rows, totalsInput(), inv.totals)
                       : SalesTotalsCalc::ProdShowCross(*gBenchConn, inv.lines, inv.rows, totalsInput(), inv.totals);
        ok = ok && priced.ok() && summed.ok();
        return qsizetype(1);
    };
    int asked = 0;
    const std::vector<BenchTiming::Side> sides{
        {"bare slab query",
         [&] {
             const QString code = QStringLiteral("S%1").arg(1 + asked++ % kLines, 3, 10, QLatin1Char('0'));
             return gBenchConn->openRecordset(sql, {code, kBillDate, kBillDate}).recordCount();
         }},
        {"recompute", [&] { return recompute(plain, false); }},
        {"medicine recompute", [&] { return recompute(medicine, true); }}};
    for (auto _ : state) BenchTiming::rounds(sides, 100);
    if (!ok) state.SkipWithError("the recompute failed");
}

}  // namespace

int main(int argc, char** argv) {
    BenchDatabase::preparePlatform();
    QApplication app(argc, argv);
    if (!BenchDatabase::prepareApplication()) return 2;
    gDecimalPlaces = 2;
    setUpDatabase();

    benchmark::RegisterBenchmark("Rounds/100 lines", BM_Rounds)->Unit(benchmark::kMillisecond)->Iterations(1);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    std::printf("\nSales invoice of %d lines, one line edited\n", kLines);
    for (const char* name : {"recompute", "medicine recompute"})
        BenchTiming::reportUnder(name, name, 16, "bare slab query", "bare slab query");
    tearDownDatabase();
    return 0;
}
