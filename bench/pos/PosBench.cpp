// Point-of-sale timings on a company of 100,000 products with 300,000 batches:
//   - a scanned code: the product and its first batch found by the code
//     (posProductByCode), against the bare indexed batch query;
//   - a bill of 100 lines saved (PosBillStore::save: counter, code, master,
//     details, stock movements, both running stocks, ledger lines and
//     balances), against the same statements written by hand in one transaction.
// Needs a server: CORVENA_TEST_SERVER names its socket (or host[:port]), as for the tests.
// Targets: a scan under 10 ms; a save within 1.5 times the hand-written one.

#include "BenchFixture.h"
#include "core/db/Connection.h"
#include "core/db/Recordset.h"
#include "core/state/ProgramState.h"
#include "sales/PosBillStore.h"

#include <benchmark/benchmark.h>

#include <QApplication>

#include <chrono>
#include <cstdio>
#include <map>
#include <string>

namespace {

constexpr int kProducts = 100000;
constexpr int kBatchesPerProduct = 3;
constexpr int kLines = 100;
const QDate kBillDate(2026, 6, 15);

Connection* gBenchConn = nullptr;
QString gDb;

QString productCode(int i) { return QStringLiteral("P%1").arg((i * 7919) % kProducts, 6, 10, QLatin1Char('0')); }

void setUpDatabase() {
    gBenchConn = BenchDatabase::open(QStringLiteral("pos"), gDb);
    gBenchConn->execute(QStringLiteral("DELETE FROM productbatch"));
    gBenchConn->execute(QStringLiteral("DELETE FROM product"));
    gBenchConn->execute(QStringLiteral(
        "INSERT INTO product (pCode, pName, GpCode, stock) SELECT CONCAT('P', LPAD(seq - 1, 6, '0')), "
        "CONCAT('Soap ', seq, ' bar'), 'G', 1000000 FROM seq_1_to_%1")
                            .arg(kProducts));
    gBenchConn->execute(QStringLiteral(
        "INSERT INTO productbatch (pcode, batchcode, expirydate, salesrate, MRP, cf, Packing, Stock) "
        "SELECT CONCAT('P', LPAD(p.seq - 1, 6, '0')), CONCAT('B', b.seq), '2028-01-31', 10, 12, 1, 'Bar', 1000 "
        "FROM seq_1_to_%1 p JOIN seq_1_to_%2 b")
                            .arg(kProducts)
                            .arg(kBatchesPerProduct));
    gBenchConn->execute(QStringLiteral("INSERT INTO accountledger (LedCode, LedName, HeadCode) VALUES ('D1', 'Party', 9)"));
}

void tearDownDatabase() { BenchDatabase::close(gBenchConn, gDb); }

PosBill bill(int offset) {
    PosBill b;
    b.date = kBillDate;
    b.partyCode = QStringLiteral("D1");
    b.partyName = QStringLiteral("Party");
    for (int i = 0; i < kLines; ++i) {
        PosLine l;
        l.code = productCode(offset + i);
        l.batch = QStringLiteral("B1");
        l.qty = Quantity(2);
        l.rate = Money(10);
        l.packing = QStringLiteral("Bar");
        l.amount = l.netAmt = Money(20);
        b.lines << l;
    }
    return b;
}

// The statements of a save, written out by hand.
void handWritten(const PosBill& b) {
    Connection& c = *gBenchConn;
    c.BeginTrans();
    const int number = c.scalar(QStringLiteral("SELECT ParamValue FROM paramlist WHERE ParamName = 'SI' FOR UPDATE"))
                           .toInt() + 1;
    c.execute(QStringLiteral("UPDATE paramlist SET ParamValue = ? WHERE ParamName = 'SI'"), {number});
    const int code = c.scalar(QStringLiteral("SELECT COALESCE(MAX(Code), 0) + 1 FROM transactionmaster FOR UPDATE"))
                         .toInt();
    c.execute(QStringLiteral("INSERT INTO transactionmaster (Code, VNo, TransType, dcode, TransDate, LedCodeDr, "
                             "LedCodeCr, Amt, POS) VALUES (?, ?, 'SI', 1, ?, 'D1', 'SA', 2000, 1)"),
              {code, number, kBillDate});
    for (const char* led : {"SA", "D1"}) {
        c.execute(QStringLiteral("INSERT INTO generalledger (SlNo, VDate, VType, VNo, LedCode, DbAmt, CrAmt) "
                                 "VALUES (1, ?, 'SI', ?, ?, 2000, NULL)"),
                  {kBillDate, number, QString::fromLatin1(led)});
        c.execute(QStringLiteral("UPDATE accountledger SET Balance = COALESCE(Balance, 0) + 2000 WHERE LedCode = ?"),
                  {QString::fromLatin1(led)});
    }
    int sl = 0;
    for (const PosLine& l : b.lines) {
        c.execute(QStringLiteral("INSERT INTO inventory (InvDate, PCode, BatchCode, dcode, Sales) "
                                 "VALUES (?, ?, 'B1', 1, 2) ON DUPLICATE KEY UPDATE Sales = Sales + 2"),
                  {kBillDate, l.code});
        c.execute(QStringLiteral("UPDATE product SET stock = stock - 2 WHERE pCode = ?"), {l.code});
        c.execute(QStringLiteral("UPDATE productbatch SET Stock = Stock - 2 WHERE pcode = ? AND batchcode = 'B1'"),
                  {l.code});
        c.execute(QStringLiteral("INSERT INTO transactiondetail (Code, SlNo, PCode, Qty, BatchCode, Rate, cf, "
                                 "grsamt) VALUES (?, ?, ?, 2, 'B1', 10, 1, 20)"),
                  {code, ++sl, l.code});
    }
    c.CommitTrans();
}

}  // namespace

int main(int argc, char** argv) {
    BenchDatabase::preparePlatform();
    QApplication app(argc, argv);
    if (!BenchDatabase::prepareApplication()) return 2;
    gUserId = QStringLiteral("admin");
    setUpDatabase();

    int scanned = 0, asked = 0;
    BenchFixture::compare("ScanCode/300k",
                          {{"scan", [&] { return qsizetype(posProductByCode(*gBenchConn, productCode(scanned++)).has_value()); }},
                           {"bare code query", [&] {
                                return qsizetype(gBenchConn
                                                     ->openRecordset(QStringLiteral("SELECT BatchCode FROM productbatch "
                                                                                    "WHERE PCode = ? LIMIT 1"),
                                                                     {productCode(asked++)})
                                                     .recordCount());
                            }}},
                          1000);
    PosBillStore store(*gBenchConn);
    int saved = 0, byHand = 1000;
    PosBill next;
    bool allSaved = true;
    BenchFixture::compare("SaveBill/100",
                          {{"save",
                            [&] {
                                allSaved = store.save(next).ok() && allSaved;
                                return qsizetype(allSaved);
                            },
                            [&] { next = bill(saved++ * kLines); }},
                           {"hand-written", [&] {
                                handWritten(next);
                                return qsizetype(1);
                            },
                            [&] { next = bill(byHand++ * kLines); }}},
                          20);
    BenchFixture::run(argc, argv);

    std::printf("\nPoint of sale, %d products, %d batches\n", kProducts, kProducts * kBatchesPerProduct);
    BenchTiming::reportUnder("scan", "scan", 10, "bare code query", "bare code query");
    if (!allSaved) std::printf("  a save failed\n");
    BenchTiming::report("save of 100 lines", "save", "hand-written", 1.5, "hand-written");
    tearDownDatabase();
    return 0;
}
