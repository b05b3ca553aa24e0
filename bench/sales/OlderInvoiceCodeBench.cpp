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
//     looks it up when it is taken, a product's code up to the batch list
//     filled under the cursor, a bar code up to its line settled with its
//     batch and the next row's code box open.
// The sides run in turning rounds, each reading the same products in the same
// order, after one pass over them that brings their pages into the server's
// memory, so that neither side pays for the first read of a page; each gives
// its median.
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

#include <cstdio>
#include <functional>
#include <string>

namespace {

constexpr int kProducts = 100000;
constexpr int kBatchesPerProduct = 3;
constexpr int kDaysPerBatch = 17;
constexpr int kCodeCol = 2, kNameCol = 3, kBatchCol = 5, kQtyCol = 8;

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
// Each unexpired batch's balance over its own movements only (the expired
// batches' movements are never read).
QString batchListSql() {
    return QStringLiteral(
        "SELECT b.batchcode FROM ProductBatch b WHERE b.pcode = ? AND b.status = 1 AND b.expirydate >= ? AND "
        "(SELECT SUM(OS + Purchase + SR + EX + IReceipt) - SUM(Sales + PR + SH + DMG + IIssue) FROM Inventory i "
        "WHERE i.PCode = b.pcode AND i.BatchCode = b.batchcode) > 0 ORDER BY b.expirydate, b.batchcode");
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
        BenchTiming::query(batchListSql(), {code, today});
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
    // A fresh line, the only one: its code cell open and empty, the box holding `text`.
    void freshLine(const QString& text) {
        grid->setRow(1);
        grid->setRows(2);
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

constexpr int kRounds = 500;

// The bare queries and the code box's four look-ups in turning rounds, each
// side reading the products in the same order; a side that left its line
// unfilled fails the benchmark.
void BM_Rounds(benchmark::State& state) {
    Window win;
    if (!win.ok()) {
        state.SkipWithError("the window did not open");
        return;
    }
    const QDate today = QDate::currentDate();
    int bareCode = 0, bareBarcode = 0, enterCode = 0, enterBarcode = 0, releaseCode = 0, releaseBarcode = 0;
    bool filled = true;
    Qt::Key last = Qt::Key_0;
    // The check of the line a look-up left, run before the next side starts.
    std::function<void()> check;
    const auto settle = [&] {
        if (check) check();
        check = nullptr;
    };
    // After an Enter: the line holds the product and the batch list its batches.
    const auto entered = [&] {
        filled = filled && win.batches->ListCount() == kBatchesPerProduct - 1 &&
                 !win.grid->TextMatrix(1, kCodeCol).isEmpty();
    };
    // After a key let go: the row follows the code (a bar code's product and batch).
    const auto released = [&](bool byBarcode, int i) {
        filled = filled && !win.grid->TextMatrix(1, kNameCol).isEmpty() &&
                 win.batches->ListCount() == kBatchesPerProduct - 1 &&
                 (!byBarcode || (win.grid->TextMatrix(1, kCodeCol) == productCode(i) &&
                                 win.grid->TextMatrix(1, kBatchCol) == QLatin1String("B3")));
    };
    const auto pressLast = [&](const QString& text) {
        last = Qt::Key(Qt::Key_0 + text.right(1).toInt());
        win.freshLine(text.left(text.size() - 1));
        QTest::keyPress(win.code, last);
    };
    const auto enter = [&] {
        QTest::keyClick(win.code, Qt::Key_Return);
        check = entered;
        return qsizetype(1);
    };
    const std::vector<BenchTiming::Side> sides{
        {"bare code",
         [&] {
             const QString code = productCode(bareCode++);
             return BenchTiming::query(kProductSql, {code}) + BenchTiming::query(batchListSql(), {code, today});
         },
         settle},
        {"bare bar code",
         [&] {
             const QString code = productCode(bareBarcode), scanned = barcode(bareBarcode++);
             return BenchTiming::query(kProductSql, {scanned}) + BenchTiming::query(kBarcodeSql, {scanned, today}) +
                    BenchTiming::query(batchListSql(), {code, today});
         },
         settle},
        {"code box", enter,
         [&] {
             settle();
             win.freshLine(productCode(enterCode++));
         },
         questions},
        {"bar code box", enter,
         [&] {
             settle();
             win.freshLine(barcode(enterBarcode++));
         },
         questions},
        {"key release",
         [&] {
             QTest::keyRelease(win.code, last);
             check = [&] { released(false, releaseCode - 1); };
             return qsizetype(1);
         },
         [&] {
             settle();
             pressLast(productCode(releaseCode++));
         },
         questions},
        {"bar code key release",
         [&] {
             QTest::keyRelease(win.code, last);
             check = [&] { released(true, releaseBarcode - 1); };
             return qsizetype(1);
         },
         [&] {
             settle();
             pressLast(barcode(releaseBarcode++));
         },
         questions}};
    for (auto _ : state) BenchTiming::rounds(sides, kRounds);
    settle();
    if (!filled) state.SkipWithError("a line did not follow its code");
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
    warmUp();

    benchmark::RegisterBenchmark("Rounds", BM_Rounds)->Unit(benchmark::kMillisecond)->Iterations(1);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    std::printf("\nOlder sales invoice code box, %d products, %d batches, %d Inventory rows\n", kProducts,
                kProducts * kBatchesPerProduct, kProducts * kBatchesPerProduct * kDaysPerBatch);
    BenchTiming::report("product code, key let go", "key release", "bare code", 1.5);
    BenchTiming::report("bar code, key let go", "bar code key release", "bare bar code", 1.5);
    BenchTiming::report("product code put, Enter", "code box", "bare code", 1.5);
    BenchTiming::report("bar code put, Enter", "bar code box", "bare bar code", 1.5);
    for (const char* c : {"key release", "bar code key release", "code box", "bar code box"})
        std::printf("  %-34s %.2f ms, %.0f statements (target within 10 ms: %s)\n", c, BenchTiming::median(c),
                    BenchTiming::statements(c), BenchTiming::verdict(BenchTiming::median(c) <= 10));
    std::printf("  the bare queries: 2 statements for a code, 3 for a bar code\n");
    tearDownDatabase();
    return 0;
}
