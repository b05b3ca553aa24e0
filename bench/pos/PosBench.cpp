// Point-of-sale timings on a company of 100,000 products with 300,000 batches:
//   - a scanned code: the product and its first batch found by the code
//     (posProductByCode), against the bare indexed batch query;
//   - a bill of 100 lines saved (PosBillStore::save: counter, code, master,
//     details, stock movements, both running stocks, ledger lines and
//     balances), against the same rows written by hand in one transaction with
//     fixed numbers, one statement a table (the floor); before the rounds one
//     bill is saved both ways and what each stored is compared. The statements
//     each sends are counted by the server (its session's Questions).
// Needs a server: CORVENA_TEST_SERVER names its socket (or host[:port]), as for the tests.
// Targets: a scan under 10 ms; a save within 1.5 times the hand-written one.

#include "BenchFixture.h"
#include "BenchRows.h"
#include "core/db/Connection.h"
#include "core/db/Recordset.h"
#include "core/db/Transaction.h"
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

using BenchRows::marks;

// The same rows as the save stores, by hand in one transaction with the
// fewest statements (one a table), with fixed numbers: the bill numbered and
// coded `code`; the counters the save moves moved alike.
void handWritten(const PosBill& b, int code) {
    Connection& c = *gBenchConn;
    Transaction t(c);
    QVariantList products, lines;
    int sl = 0;
    for (const PosLine& l : b.lines) {
        products << l.code;
        lines << code << ++sl << l.code;
    }
    BenchRows::sellFromBatchB1(c, kBillDate, products, 2);
    c.execute(QStringLiteral("INSERT INTO transactionmaster (Code, VNo, TransType, dcode, TransDate, LedCodeDr, "
                             "LedCodeCr, Amt, DueDays, Remarks, PName, ExRate, CurrencyCode, RegNo, RegYear, DoctCode, "
                             "CashDisc, FVNo, UserId, Cancelled, AreaCode, RefNo, Repcode, CompanyLed, AddDiscount, "
                             "tottax, VatForFree, POS) VALUES (?, ?, 'SI', 1, ?, 'D1', 'SA', 2000, 0, '', '', 0, '', "
                             "'0', 0, '', 0, '0', 'admin', 0, '', 0, '', '', 0, 0, 0, 1)"),
              {code, code, kBillDate});
    c.execute(QStringLiteral("INSERT INTO transactiondetail (Code, SlNo, PCode, CESS, CESSAMT, Packing, tax, tax2, ast, "
                             "vat, mrp, Discper, Qty, FreeQty, Rate, Discamt, astamt, vatamt, taxamt, grsamt, "
                             "BatchCode, cf, tax1per, tax2per, tax3per, SalesRate, SalesRate2, PTR) VALUES ") +
                  QString(marks(kLines, 3))
                      .replace(QStringLiteral("?, ?, ?)"),
                               QStringLiteral("?, ?, ?, 0, 0, 'Bar', 0, 0, 0, 0, 0, 0, 2, 0, 10, 0, 0, 0, 0, 20, "
                                              "'B1', 1, 0, 0, 0, 10, 0, 0)")),
              lines);
    c.execute(QStringLiteral("INSERT INTO generalledger (SlNo, VDate, VType, VNo, LedCode, Particulars, DbAmt, CrAmt, "
                             "Narration, ExRate, CurrencyCode) VALUES (1, ?, 'SI', ?, 'SA', 'Party', NULL, 2000, '', "
                             "0, ''), (2, ?, 'SI', ?, 'D1', 'Sales Account', 2000, NULL, '', 0, '')"),
              {kBillDate, code, kBillDate, code});
    c.execute(QStringLiteral("UPDATE accountledger SET Balance = COALESCE(Balance, 0) + IF(LedCode = 'D1', 2000, -2000) "
                             "WHERE LedCode IN ('D1', 'SA')"));
    c.execute(QStringLiteral("UPDATE paramlist SET ParamValue = ParamValue + 1 WHERE ParamName IN ('SI', "
                             "'TransactionCode')"));
    t.commit();
}

// The rows bill `code` (number `number`) stored, its own numbers left out.
QStringList storedRows(int code, int number) {
    Connection& c = *gBenchConn;
    QStringList out;
    BenchRows::addRows(out, c, "transactionmaster", QStringLiteral("SELECT * FROM transactionmaster WHERE Code = ?"),
                       {code}, {"Code", "VNo"});
    BenchRows::addRows(out, c, "transactiondetail", QStringLiteral("SELECT * FROM transactiondetail WHERE Code = ?"),
                       {code}, {"Code"});
    BenchRows::addRows(out, c, "generalledger",
                       QStringLiteral("SELECT * FROM generalledger WHERE VType = 'SI' AND VNo = ?"), {number}, {"VNo"});
    BenchRows::addRows(out, c, "Payments", QStringLiteral("SELECT * FROM Payments WHERE VType = 'SI' AND VNo = ?"),
                       {number}, {"VNo"});
    return out;
}

// The running figures a save moves: stock (with the day's sales), balances
// and counters, of the products a bill of `offset` names.
QString figuresSql(int offset) {
    QStringList codes;
    for (int i = 0; i < kLines; ++i) codes << QLatin1Char('\'') + productCode(offset + i) + QLatin1Char('\'');
    const QString in = QStringLiteral(" IN (") + codes.join(QStringLiteral(", ")) + QStringLiteral(")");
    return QStringLiteral("SELECT CONCAT('stock ', pCode), stock FROM product WHERE pCode") + in +
           QStringLiteral(" UNION ALL SELECT CONCAT('batch stock ', pcode, ' ', batchcode), Stock FROM productbatch "
                          "WHERE pcode") +
           in +
           QStringLiteral(" UNION ALL SELECT CONCAT('sales ', PCode, ' ', BatchCode, ' ', dcode), Sales FROM inventory "
                          "WHERE InvDate = ? AND PCode") +
           in +
           QStringLiteral(" UNION ALL SELECT CONCAT('balance ', LedCode), Balance FROM accountledger UNION ALL "
                          "SELECT CONCAT('counter ', ParamName), CAST(ParamValue AS DECIMAL(20, 0)) FROM paramlist "
                          "WHERE ParamName IN ('SI', 'TransactionCode')");
}

// The floor's numbers, below zero, so that neither takes the other's.
int gBareCode = 0;

// Whether the floor stores the rows PosBillStore stores: one bill of the same
// lines each, and what each adds to the running figures.
bool floorStoresTheSaveRows() {
    Connection& c = *gBenchConn;
    PosBillStore store(c);
    // A first bill makes the counters a company keeps once it has saved.
    const PosBill b = bill(kProducts - kLines);
    bool ok = store.save(b).ok();
    const QString sql = figuresSql(kProducts - kLines);
    PosSaved saved;
    const QStringList saveAdded = BenchRows::added(c, sql, [&] { ok = store.save(b, &saved).ok() && ok; }, {kBillDate});
    const int floorCode = --gBareCode;
    const QStringList floorAdded = BenchRows::added(c, sql, [&] { handWritten(b, floorCode); }, {kBillDate});
    const bool rows =
        BenchRows::same("stored rows", storedRows(saved.code, saved.number), storedRows(floorCode, floorCode));
    const bool figures = BenchRows::same("running figures added", saveAdded, floorAdded);
    return ok && rows && figures;
}

// The statements the connection has sent so far (this question among them).
qint64 questions() {
    return gBenchConn->openRecordset(QStringLiteral("SHOW SESSION STATUS LIKE 'Questions'")).value(1).toLongLong();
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
    const bool sameRows = floorStoresTheSaveRows();
    PosBillStore store(*gBenchConn);
    // The two sides' bills take their products from the two halves of the list.
    int saved = 0, byHand = (kProducts / kLines) / 2;
    PosBill next;
    bool allSaved = true;
    BenchFixture::compare("SaveBill/100",
                          {{"save",
                            [&] {
                                allSaved = store.save(next).ok() && allSaved;
                                return qsizetype(allSaved);
                            },
                            [&] { next = bill(saved++ * kLines); }, questions},
                           {"hand-written", [&] {
                                handWritten(next, --gBareCode);
                                return qsizetype(1);
                            },
                            [&] { next = bill(byHand++ * kLines); }, questions}},
                          20);
    BenchFixture::run(argc, argv);

    std::printf("\nPoint of sale, %d products, %d batches\n", kProducts, kProducts * kBatchesPerProduct);
    BenchTiming::reportUnder("scan", "scan", 10, "bare code query", "bare code query");
    if (!allSaved) std::printf("  a save failed\n");
    std::printf("  the floor stores the rows PosBillStore stores: %s\n", sameRows ? "yes" : "NO");
    std::printf("  statements: save %.0f, hand-written %.0f\n", BenchTiming::statements("save"),
                BenchTiming::statements("hand-written"));
    BenchTiming::report("save of 100 lines", "save", "hand-written", 1.5, "hand-written");
    tearDownDatabase();
    return 0;
}
