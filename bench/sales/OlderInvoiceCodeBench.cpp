// Older sales invoice code-box timings on a company of 100,000 products,
// 300,000 batches (one of each product's three expired, each with its bar
// code) and 5,100,000 Inventory rows (17 days of movements a batch):
//   - the bare queries (the floor): the product of the code, the product's
//     batch list with stock (the unexpired batches whose movements leave a
//     balance), and for a bar code the product miss and the batch of the bar
//     code before the list;
//   - the key let go that completes a product code, or a batch's bar code, in
//     the code box of frmSalesInvoice: the box looks the text up as a product,
//     then as a bar code, and fills the batch list (the look-up of every key);
//   - a product code or a bar code in the box and Enter pressed and released
//     without a key let go before (a text put into the box): the code box
//     looks it up when it is taken, up to the batch list filled under the
//     cursor with the batch's stock shown.
// Each side reads the same products in the same order, after one pass over
// them that brings their pages into the server's memory, so that neither side
// pays for the first read of a page.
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
#include <map>
#include <string>

namespace {

constexpr int kProducts = 100000;
constexpr int kBatchesPerProduct = 3;
constexpr int kDaysPerBatch = 17;
constexpr int kCodeCol = 2, kNameCol = 3, kBatchCol = 5, kQtyCol = 8;

Connection* gBenchConn = nullptr;
QString gDb;

std::map<std::string, double>& statements() {
    static std::map<std::string, double> m;
    return m;
}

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

// The products every timed run reads (the most iterations of any), their
// bare queries run once so that their pages are in the server's memory.
constexpr int kProductsRead = 1000;
void warmUp() {
    const QDate today = QDate::currentDate();
    for (int i = 0; i < kProductsRead; ++i) {
        const QString code = productCode(i), scanned = barcode(i);
        BenchTiming::query(kProductSql, {code});
        BenchTiming::query(kBarcodeSql, {scanned, today});
        BenchTiming::query(batchListSql(), {code, code, today});
    }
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

// The statements the company connection has sent (the server's count for
// the session; reading it is one more).
qint64 questions() {
    return gConn.openRecordset(QStringLiteral("SHOW SESSION STATUS LIKE 'Questions'")).value(1).toLongLong();
}

void lookUps(benchmark::State& state, const char* name, bool byBarcode) {
    Window win;
    if (!win.ok()) {
        state.SkipWithError("the window did not open");
        return;
    }
    int i = 0;
    double total = 0;
    qint64 sent = 0;
    for (auto _ : state) {
        win.freshLine(byBarcode ? barcode(i) : productCode(i));
        ++i;
        const qint64 before = questions();
        const auto t0 = std::chrono::steady_clock::now();
        QTest::keyClick(win.code, Qt::Key_Return);
        total += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        sent += questions() - before - 1;
    }
    if (state.iterations() > 0) {
        BenchTiming::millis()[name] = total / double(state.iterations());
        statements()[name] = double(sent) / double(state.iterations());
    }
    if (win.batches->ListCount() != kBatchesPerProduct - 1 || win.grid->TextMatrix(1, kCodeCol).isEmpty())
        state.SkipWithError("the line was not filled");
}

void BM_CodeBox(benchmark::State& state) { lookUps(state, "code box", false); }
void BM_BarcodeBox(benchmark::State& state) { lookUps(state, "bar code box", true); }

// The key let go that completes the text (a product code, or a bar code),
// its key pressed before.
void keyReleases(benchmark::State& state, const char* name, bool byBarcode) {
    Window win;
    if (!win.ok()) {
        state.SkipWithError("the window did not open");
        return;
    }
    int i = 0;
    double total = 0;
    qint64 sent = 0;
    bool filled = true;
    for (auto _ : state) {
        const QString text = byBarcode ? barcode(i) : productCode(i);
        const QString code = productCode(i++);
        const Qt::Key last = Qt::Key(Qt::Key_0 + text.right(1).toInt());
        win.freshLine(text.left(text.size() - 1));
        QTest::keyPress(win.code, last);
        const qint64 before = questions();
        const auto t0 = std::chrono::steady_clock::now();
        QTest::keyRelease(win.code, last);
        total += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        sent += questions() - before - 1;
        filled = filled && !win.grid->TextMatrix(1, kNameCol).isEmpty() &&
                 win.batches->ListCount() == kBatchesPerProduct - 1 &&
                 (!byBarcode ||
                  (win.grid->TextMatrix(1, kCodeCol) == code && win.grid->TextMatrix(1, kBatchCol) == QLatin1String("B3")));
    }
    if (state.iterations() > 0) {
        BenchTiming::millis()[name] = total / double(state.iterations());
        statements()[name] = double(sent) / double(state.iterations());
    }
    if (!filled) state.SkipWithError("the row did not follow the code");
}

void BM_KeyRelease(benchmark::State& state) { keyReleases(state, "key release", false); }
void BM_BarcodeKeyRelease(benchmark::State& state) { keyReleases(state, "bar code key release", true); }

}  // namespace

int main(int argc, char** argv) {
    BenchDatabase::preparePlatform();
    QApplication app(argc, argv);
    if (!BenchDatabase::prepareApplication()) return 2;
    gUserId = QStringLiteral("admin");
    gEmpId = QStringLiteral("E0");
    setUpDatabase();
    registerSalesWindows();
    warmUp();

    benchmark::RegisterBenchmark("BareCode", BM_BareProduct)->Unit(benchmark::kMicrosecond)->Iterations(kProductsRead);
    benchmark::RegisterBenchmark("KeyRelease", BM_KeyRelease)->Unit(benchmark::kMicrosecond)->Iterations(500);
    benchmark::RegisterBenchmark("CodeBox", BM_CodeBox)->Unit(benchmark::kMicrosecond)->Iterations(500);
    benchmark::RegisterBenchmark("BareBarcode", BM_BareBarcode)->Unit(benchmark::kMicrosecond)->Iterations(kProductsRead);
    benchmark::RegisterBenchmark("BarcodeKeyRelease", BM_BarcodeKeyRelease)
        ->Unit(benchmark::kMicrosecond)
        ->Iterations(500);
    benchmark::RegisterBenchmark("BarcodeBox", BM_BarcodeBox)->Unit(benchmark::kMicrosecond)->Iterations(500);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    auto& ms = BenchTiming::millis();
    std::printf("\nOlder sales invoice code box, %d products, %d batches, %d Inventory rows\n", kProducts,
                kProducts * kBatchesPerProduct, kProducts * kBatchesPerProduct * kDaysPerBatch);
    BenchTiming::report("product code, key let go", "key release", "bare code", 1.5);
    BenchTiming::report("bar code, key let go", "bar code key release", "bare bar code", 1.5);
    BenchTiming::report("product code put, Enter", "code box", "bare code", 1.5);
    BenchTiming::report("bar code put, Enter", "bar code box", "bare bar code", 1.5);
    for (const char* c : {"key release", "bar code key release", "code box", "bar code box"})
        std::printf("  %-34s %.2f ms, %.0f statements (target within 10 ms: %s)\n", c, ms[c], statements()[c],
                    ms[c] <= 10 ? "met" : "MISSED");
    std::printf("  the bare queries: 2 statements for a code, 3 for a bar code\n");
    tearDownDatabase();
    return 0;
}
