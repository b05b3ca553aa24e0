// Purchase line timings on an invoice of 100 lines, each a product with six slabs:
//   - the bare query (the floor): the valid slab rows of one product on the bill date;
//   - leaving a cell: that line's slabs read (one query), its taxes worked out and
//     the document totals summed over the 100 lines;
//   - the whole invoice worked out again (one slab query for all its products).
// Needs a server: CORVENA_TEST_SERVER names its socket (or host[:port]), as for the tests.
// Target: leaving a cell under 16 ms (the whole invoice is shown beside it).

#include "BenchFixture.h"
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

} // namespace

int main(int argc, char** argv) {
    BenchDatabase::preparePlatform();
    QApplication app(argc, argv);
    if (!BenchDatabase::prepareApplication()) return 2;
    setUpDatabase();
    QStringList codes;
    for (const PurchaseLine& l : gLines) codes << l.productCode;
    BenchFixture::compare(
        "LeaveCell",
        {{"leaving a cell",
          [] {
              PurchaseLine& l = gLines[50];
              const DatedSlabs slabs = purchaseSlabs(*gBenchConn, {l.productCode}, kBillDate);
              ComputeRowTax(*gBenchConn, slabs, gSwitches, l);
              return qsizetype(computePurchaseTotals(gLines, Money(), Money()).net.isZero());
          }},
         {"whole invoice of 100 lines",
          [&] {
              const DatedSlabs slabs = purchaseSlabs(*gBenchConn, codes, kBillDate);
              for (PurchaseLine& l : gLines) ComputeRowTax(*gBenchConn, slabs, gSwitches, l);
              return qsizetype(computePurchaseTotals(gLines, Money(), Money()).net.isZero());
          }},
         {"bare slab query", [] {
              return qsizetype(gBenchConn
                                   ->openRecordset("SELECT d.Rate FROM productslab p JOIN slabdet d ON d.Code "
                                                   "= p.tax1 WHERE p.pcode = ? AND p.purchase = 1 "
                                                   "AND d.StartDate <= ? AND d.EndDate >= ?",
                                                   {QStringLiteral("P0050"), kBillDate, kBillDate})
                                   .recordCount());
          }}},
        50);
    BenchFixture::run(argc, argv);

    std::printf("\nPurchase lines (%d), against the bare slab query:\n", kLines);
    BenchTiming::reportUnder("leaving a cell", "leaving a cell", 16, "bare slab query", "bare slab query");
    BenchTiming::note("whole invoice of 100 lines", "whole invoice of 100 lines", "bare slab query", "bare slab query");
    BenchDatabase::close(gBenchConn, gDb);
    return 0;
}
