// Older sales invoice code-box timings on a company of 100,000 products,
// 300,000 batches (one of each product's three expired, each with its bar
// code) and 5,100,000 Inventory rows (17 days of movements a batch):
//   - the bare queries (the floor): the product of the code, the product's
//     batch list with stock (the unexpired batches whose movements leave a
//     balance), and for a bar code the product miss and the batch of the bar
//     code before the list;
//   - the code box of frmSalesInvoice: a product code, or a batch's bar code,
//     in the box and Enter pressed and released (the code box looks its text up
//     when it is taken), up to the product's batch list filled under the cursor;
//   - one key release of a typed character in the code box, the code complete.
// The history is made by INSERT ... SELECT from the server's sequence tables.
// Needs a server: CORVENA_TEST_SERVER names its socket (or host[:port]), as for the tests.
// Target: a look-up within 10 ms and within 1.5 times its bare queries.

#include "BenchDatabase.h"
#include "BenchTiming.h"
#include "core/db/Connection.h"
#include "core/hooks/RightsHook.h"
#include "core/hooks/WindowRegistry.h"
#include "core/state/CompanySettings.h"
#include "core/state/ProgramState.h"
#include "core/stock/BatchLists.h"
#include "platform/BCombo.h"
#include "platform/FlexGrid.h"
#include "sales/SalesWindows.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

#include <chrono>
#include <cstdio>

namespace {

constexpr int kProducts = 100000;
constexpr int kBatchesPerProduct = 3;
constexpr int kDaysPerBatch = 17;
constexpr int kCodeCol = 2, kQtyCol = 8;

Connection* gBenchConn = nullptr;
QString gDb;

int productIndex(int i) { return (i * 7919) % kProducts; }
QString productCode(int i) { return QStringLiteral("P%1").arg(productIndex(i), 6, 10, QLatin1Char('0')); }
// The bar code of the product's batch expiring last (B3).
QString barcode(int i) { return QString::number(1000000 + productIndex(i) * 10 + 3); }

void setUpDatabase() {
    gBenchConn = BenchDatabase::open(QStringLiteral("oldinv"), gDb);
    for (const char* t : {"Inventory", "ProductBatch", "Product"})
        gBenchConn->execute(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
    gBenchConn->execute(QStringLiteral("INSERT INTO Product (pCode, pName, GpCode, stock) SELECT CONCAT('P', "
                                       "LPAD(seq - 1, 6, '0')), CONCAT('Paracetamol ', seq, ' mg tablet'), 'G', 170 "
                                       "FROM seq_1_to_%1")
                            .arg(kProducts));
    // Batch 1 expired, 2 and 3 ahead; bar codes 1000000 + product x 10 + batch.
    gBenchConn->execute(QStringLiteral(
        "INSERT INTO ProductBatch (pcode, batchcode, expirydate, salesrate, displayrate, MRP, PTR, cf, Packing, "
        "Stock, status, tax, ast, vat, barcode) SELECT CONCAT('P', LPAD(p.seq - 1, 6, '0')), CONCAT('B', b.seq), "
        "DATE_ADD(CURDATE(), INTERVAL (CAST(b.seq AS SIGNED) - 2) * 200 DAY), 10, 11, 12, 9, 10, '10''s', 170, 1, "
        "4, 0, 5, 1000000 + (p.seq - 1) * 10 + b.seq FROM seq_1_to_%1 p JOIN seq_1_to_%2 b")
                            .arg(kProducts)
                            .arg(kBatchesPerProduct));
    // 17 days of movements a batch: an opening of 20 and a sale of 10 each day.
    for (int b = 1; b <= kBatchesPerProduct; ++b)
        gBenchConn->execute(QStringLiteral(
            "INSERT INTO Inventory (InvDate, PCode, BatchCode, dcode, OS, Sales) SELECT DATE_SUB(CURDATE(), "
            "INTERVAL d.seq DAY), CONCAT('P', LPAD(p.seq - 1, 6, '0')), 'B%1', 1, 20, 10 FROM seq_1_to_%2 p "
            "JOIN seq_1_to_%3 d")
                                .arg(b)
                                .arg(kProducts)
                                .arg(kDaysPerBatch));
    gBenchConn->execute(QStringLiteral("ANALYZE TABLE Inventory, ProductBatch, Product"));
    gConn.open(BenchDatabase::connectionString(gDb));
    LoadCompanySettings(gConn);
    gBlnHideNoStock = true;  // the batch list offers only batches with stock
    gBlnDayClosing = false;
    gBlnEditLock = false;
    gPeriodFrom = QDate::currentDate().addYears(-1);
    gPeriodTo = QDate::currentDate().addYears(1);
}

void tearDownDatabase() {
    gConn.close();
    BenchDatabase::close(gBenchConn, gDb);
}

// The look-ups the code box needs, asked bare of the server.
const QString kProductSql = QStringLiteral("SELECT pCode, pName FROM Product WHERE pCode = ?");
const QString kBarcodeSql = QStringLiteral(
    "SELECT b.pcode, p.pName, b.batchcode FROM ProductBatch b JOIN Product p ON p.pCode = b.pcode "
    "WHERE b.barcode = ? AND COALESCE(b.Banned, 0) = 0 AND b.status = 1 AND b.expirydate >= ? "
    "ORDER BY b.expirydate LIMIT 1");
QString batchListSql() {
    return QStringLiteral(
        "SELECT b.batchcode FROM ProductBatch b JOIN (SELECT BatchCode, SUM(OS + Purchase + SR + EX + IReceipt) - "
        "SUM(Sales + PR + SH + DMG + IIssue) AS bal FROM Inventory WHERE PCode = ? GROUP BY BatchCode) s ON "
        "s.BatchCode = b.batchcode AND s.bal > 0 WHERE b.pcode = ? AND b.status = 1 AND b.expirydate >= ? "
        "ORDER BY b.expirydate, b.batchcode");
}

void BM_BareProduct(benchmark::State& state) {
    int i = 0;
    const QDate today = QDate::currentDate();
    BenchTiming::timed(state, "bare code", [&] {
        const QString code = productCode(i++);
        return BenchTiming::query(kProductSql, {code}) + BenchTiming::query(batchListSql(), {code, code, today});
    });
}

void BM_BareBarcode(benchmark::State& state) {
    int i = 0;
    const QDate today = QDate::currentDate();
    BenchTiming::timed(state, "bare bar code", [&] {
        const QString code = productCode(i), scanned = barcode(i++);
        return BenchTiming::query(kProductSql, {scanned}) + BenchTiming::query(kBarcodeSql, {scanned, today}) +
               BenchTiming::query(batchListSql(), {code, code, today});
    });
}

// The window, open on a new invoice.
struct Window {
    QPointer<QWidget> w;
    FlexGrid* grid = nullptr;
    QLineEdit* code = nullptr;
    BCombo* batches = nullptr;
    Window() {
        w = WindowRegistry::window(QStringLiteral("frmSalesInvoice"));
        if (!w) return;
        RightsHook::actUnder(w, 22);
        w->show();
        QApplication::setActiveWindow(w);
        QCoreApplication::processEvents();
        grid = w->findChild<FlexGrid*>(QStringLiteral("flxProduct"));
        code = w->findChild<QLineEdit*>(QStringLiteral("TxtCode"));
        batches = w->findChild<BCombo*>(QStringLiteral("bcBatch"));
    }
    ~Window() { delete w; }
    bool ok() const { return w && grid && code && batches; }
    // A fresh line: its code cell open and empty, the box holding `text`.
    void freshLine(const QString& text) {
        grid->setRow(1);
        grid->setCol(kQtyCol);
        for (int c = 0; c < grid->Cols(); ++c) grid->setTextMatrix(1, c, QString());
        grid->setCol(kCodeCol);
        code->setFocus();
        code->setText(text);
    }
};

void lookUps(benchmark::State& state, const char* name, bool byBarcode) {
    Window win;
    if (!win.ok()) {
        state.SkipWithError("the window did not open");
        return;
    }
    int i = 0;
    BenchTiming::timed(state, name, [&] {
        win.freshLine(byBarcode ? barcode(i) : productCode(i));
        ++i;
        QTest::keyClick(win.code, Qt::Key_Return);
        return win.batches->ListCount();
    });
    if (win.batches->ListCount() != kBatchesPerProduct - 1 || win.grid->TextMatrix(1, kCodeCol).isEmpty())
        state.SkipWithError("the line was not filled");
}

void BM_CodeBox(benchmark::State& state) { lookUps(state, "code box", false); }
void BM_BarcodeBox(benchmark::State& state) { lookUps(state, "bar code box", true); }

void BM_KeyRelease(benchmark::State& state) {
    Window win;
    if (!win.ok()) {
        state.SkipWithError("the window did not open");
        return;
    }
    int i = 0;
    double total = 0;
    for (auto _ : state) {
        const QString code = productCode(i++);
        const Qt::Key last = Qt::Key(Qt::Key_0 + code.right(1).toInt());
        win.freshLine(code.left(code.size() - 1));
        QTest::keyPress(win.code, last);
        const auto t0 = std::chrono::steady_clock::now();
        QTest::keyRelease(win.code, last);
        total += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    }
    if (state.iterations() > 0) BenchTiming::millis()["key release"] = total / double(state.iterations());
}

}  // namespace

int main(int argc, char** argv) {
    BenchDatabase::preparePlatform();
    QApplication app(argc, argv);
    if (!BenchDatabase::prepareApplication()) return 2;
    gUserId = QStringLiteral("admin");
    gEmpId = QStringLiteral("E0");
    setUpDatabase();
    registerSalesWindows();

    benchmark::RegisterBenchmark("BareCode", BM_BareProduct)->Unit(benchmark::kMicrosecond)->Iterations(1000);
    benchmark::RegisterBenchmark("CodeBox", BM_CodeBox)->Unit(benchmark::kMicrosecond)->Iterations(500);
    benchmark::RegisterBenchmark("BareBarcode", BM_BareBarcode)->Unit(benchmark::kMicrosecond)->Iterations(1000);
    benchmark::RegisterBenchmark("BarcodeBox", BM_BarcodeBox)->Unit(benchmark::kMicrosecond)->Iterations(500);
    benchmark::RegisterBenchmark("KeyRelease", BM_KeyRelease)->Unit(benchmark::kMicrosecond)->Iterations(500);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    auto& ms = BenchTiming::millis();
    std::printf("\nOlder sales invoice code box, %d products, %d batches, %d Inventory rows\n", kProducts,
                kProducts * kBatchesPerProduct, kProducts * kBatchesPerProduct * kDaysPerBatch);
    BenchTiming::report("product code, Enter", "code box", "bare code", 1.5);
    BenchTiming::report("bar code, Enter", "bar code box", "bare bar code", 1.5);
    for (const char* c : {"code box", "bar code box", "key release"})
        std::printf("  %-34s %.2f ms (target within 10 ms: %s)\n", c, ms[c], ms[c] <= 10 ? "met" : "MISSED");
    tearDownDatabase();
    return 0;
}
