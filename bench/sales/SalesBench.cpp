// Sales invoice recompute timings on invoices of non-medicine items and of
// medicines, each product with tax 1, tax 2, VAT, discount and cess slabs of
// several periods:
//   - the bare slab query (the floor): one product's slab rows valid on the bill
//     date, every kind in one statement;
//   - the recompute of leaving a cell on a 100-line invoice of items: the
//     line's taxes (CalcProdTaxes) and the window totals over all its lines
//     (ProdShowCross), with free quantities carrying VAT on half of the lines,
//     the totals' memo kept from one recompute to the next as the window keeps it;
//   - the same for a medicine line and the medicine totals;
//   - both again on an invoice of 300 lines, a cell left on its line 100;
//   - both again at 100 lines with a cold memo, emptied before each recompute
//     as the window empties it for each document: the first totalling of a
//     recalled invoice, every line with free goods priced and every taxed
//     medicine's slab read anew.
// Needs a server: CORVENA_TEST_SERVER names its socket (or host[:port]), as for the tests.
// The seven run in turning rounds and each gives its median.
// Targets: the recompute's figures before the free goods' VAT came from the
// line engine, measured side by side with it on one machine (at 100 lines
// 6.3 ms, a medicine's 7.6 ms; at 300 lines 9.2 ms and 13.8 ms, the
// medians of 13 runs of that code against these very invoices); and a recompute
// flat in the invoice's length: at 300 lines within 1.5 times its time at
// 100 (the sum over the lines is all that grows; that older code took 2.6
// and 2.9 times); and the cold recomputes within 1.15 times those of the
// totals before the free goods' VAT came from the line engine, which kept no
// memo (2.61 ms, a medicine's 3.56 ms, the medians of 8 runs of that code
// against these very invoices, each beside a run of this one): under 3.0 ms
// and 4.1 ms.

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
constexpr int kLongLines = 300;  // the long invoice, edited on its line 100
const QDate kBillDate(2026, 6, 15);

Connection* gBenchConn = nullptr;
QString gDb;

void setUpDatabase() {
    gBenchConn = BenchDatabase::open(QStringLiteral("sales"), gDb);
    for (const char* t : {"product", "productbatch", "productslab", "slabdet"})
        gBenchConn->execute(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
    // Non-medicine items S001..S300 (category 1) and medicines M001..M300, one
    // batch each; five slab codes a product (tax1, tax2, vat, discount, cess),
    // each with three periods of which one covers the bill date.
    const QString code =
        QStringLiteral("CONCAT(IF(seq <= %1, 'S', 'M'), LPAD(MOD(seq - 1, %1) + 1, 3, '0'))").arg(kLongLines);
    const QString products = QStringLiteral(" FROM seq_1_to_%1").arg(2 * kLongLines);
    gBenchConn->execute(QStringLiteral("INSERT INTO product (pCode, pName, GpCode, stock, Category) SELECT %1, "
                                       "CONCAT('Product ', %1), '1', 0, seq <= %2")
                            .arg(code)
                            .arg(kLongLines) +
                        products);
    gBenchConn->execute(QStringLiteral("INSERT INTO productbatch (pcode, batchcode, MRP, salesrate, PTR, cf) "
                                       "SELECT %1, 'B1', 112, 95, 90, 10")
                            .arg(code) +
                        products);
    gBenchConn->execute(QStringLiteral(
        "INSERT INTO productslab (pcode, purchase, tax1, tax2, vat, discount, cess, VatOn, CessOn) "
        "SELECT %1, 0, seq * 10 + 1, seq * 10 + 2, seq * 10 + 3, seq * 10 + 4, seq * 10 + 5, -1, 4").arg(code) +
                        products);
    gBenchConn->execute(QStringLiteral(
        "INSERT INTO slabdet (Code, SlNo, StartDate, EndDate, Rate) "
        "SELECT p.seq * 10 + k.seq, n.seq, "
        "  CASE n.seq WHEN 1 THEN '2024-01-01' WHEN 2 THEN '2025-01-01' ELSE '2026-01-01' END, "
        "  CASE n.seq WHEN 1 THEN '2024-12-31' WHEN 2 THEN '2025-12-31' ELSE '2026-12-31' END, "
        "  CASE k.seq WHEN 1 THEN 5 WHEN 2 THEN 2 WHEN 3 THEN 12 WHEN 4 THEN 10 ELSE 1 END "
        "FROM seq_1_to_%1 p, seq_1_to_5 k, seq_1_to_3 n").arg(2 * kLongLines));
}

void tearDownDatabase() {
    BenchDatabase::close(gBenchConn, gDb);
}

// An invoice of `count` lines of the products of `prefix` ("S" the items, "M" the medicines).
QList<SalesLine> invoice(int count, QChar prefix) {
    QList<SalesLine> lines;
    for (int i = 1; i <= count; ++i) {
        SalesLine l;
        l.serial = QString::number(i);
        l.code = prefix + QStringLiteral("%1").arg(i, 3, 10, QLatin1Char('0'));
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

// The bare slab query and the recomputes in turning rounds; each recompute of
// the 100-line invoices edits the quantity of the next line of its own
// invoice, each of the 300-line ones that of its line 100 (every line priced
// once before, as the invoice stands); the cold ones empty their memo first.
void BM_Rounds(benchmark::State& state) {
    const QString sql = QStringLiteral(
        "SELECT d.Rate, p.CessOn FROM productslab p JOIN slabdet d ON d.Code IN (p.tax1, p.tax2, p.tax3, p.vat, "
        "p.abatment, p.surcharge, p.discount, p.cess) WHERE p.pcode = ? AND p.purchase = 0 "
        "AND d.StartDate <= ? AND d.EndDate >= ?");
    SalesLineContext context;
    context.billDate = kBillDate;
    SalesLineTaxes taxes(*gBenchConn, settings(), context);
    struct Invoice {
        Invoice(int count, QChar prefix, int line) : lines(invoice(count, prefix)), edited(line) {}
        QList<SalesLine> lines;
        int edited;  // the line every edit changes; -1: the next one each time
        QList<AdjustRow> rows;
        SalesTotals totals;
        SalesTotalsMemo memo;  // as the window keeps it from one recompute to the next
        bool cold = false;     // the memo emptied before each recompute
        int edits = 0;
    };
    Invoice plain(kLines, u'S', -1), medicine(kLines, u'M', -1);
    Invoice longPlain(kLongLines, u'S', 99), longMedicine(kLongLines, u'M', 99);
    Invoice coldPlain(kLines, u'S', -1), coldMedicine(kLines, u'M', -1);
    coldPlain.cold = coldMedicine.cold = true;
    for (Invoice* inv : {&plain, &longPlain, &coldPlain})
        for (SalesLine& l : inv->lines)
            if (!taxes.CalcProdTaxes(l).ok()) state.SkipWithError("a line failed");
    for (Invoice* inv : {&medicine, &longMedicine, &coldMedicine})
        for (SalesLine& l : inv->lines)
            if (!taxes.CalcMedicineProdTaxes(l).ok()) state.SkipWithError("a line failed");
    bool ok = true;
    const auto recompute = [&](Invoice& inv, bool asMedicine) {
        const int i = inv.edits++;
        SalesLine& edited = inv.lines[inv.edited >= 0 ? inv.edited : i % int(inv.lines.size())];
        edited.qty = QString::number(1 + (i + 1) % 9);
        const Outcome priced = asMedicine ? taxes.CalcMedicineProdTaxes(edited) : taxes.CalcProdTaxes(edited);
        SalesTotalsInput in = totalsInput();
        if (inv.cold) inv.memo.clear();
        in.memo = &inv.memo;
        const Outcome summed = asMedicine
                                   ? SalesTotalsCalc::MedicineProdShowCross(*gBenchConn, inv.lines, inv.rows, in, inv.totals)
                                   : SalesTotalsCalc::ProdShowCross(*gBenchConn, inv.lines, inv.rows, in, inv.totals);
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
        {"medicine recompute", [&] { return recompute(medicine, true); }},
        {"recompute at 300 lines", [&] { return recompute(longPlain, false); }},
        {"medicine at 300 lines", [&] { return recompute(longMedicine, true); }},
        {"recompute, cold memo", [&] { return recompute(coldPlain, false); }},
        {"medicine, cold memo", [&] { return recompute(coldMedicine, true); }}};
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

    std::printf("\nSales invoice of %d lines (and of %d, its line 100), one line edited\n", kLines, kLongLines);
    const struct {
        const char* name;
        double limitMs;
    } targets[] = {{"recompute", 6.3},
                   {"medicine recompute", 7.6},
                   {"recompute at 300 lines", 9.2},
                   {"medicine at 300 lines", 13.8},
                   {"recompute, cold memo", 3.0},
                   {"medicine, cold memo", 4.1}};
    for (const auto& t : targets) BenchTiming::reportUnder(t.name, t.name, t.limitMs, "bare slab query", "bare slab query");
    BenchTiming::report("300 lines against 100", "recompute at 300 lines", "recompute", 1.5, "at 100 lines");
    BenchTiming::report("a medicine's, 300 against 100", "medicine at 300 lines", "medicine recompute", 1.5,
                        "at 100 lines");
    tearDownDatabase();
    return 0;
}
