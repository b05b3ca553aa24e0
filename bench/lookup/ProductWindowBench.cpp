// The product window on a wholesaler's catalogue, 1,000,000 products of 3
// batches each by default (CORVENA_BENCH_PRODUCTS gives another number):
//   - the process's resident memory (as /proc tells it) once the look-up lists
//     are filled, as at login; then with the product window on its Product tab
//     and a sales invoice open beside it; with the bytes the product window's
//     list holds a product (the heap before and after the first Product tab);
//   - the Product tab opened from the Group tab, until its list is painted;
//   - Clear on the Product tab (what a save or delete also runs afterwards),
//     until the list is painted;
//   - a jump to the middle of the list, painted;
//   - type-ahead in the list: a name's start found and made the current row, painted;
//   against the bare count of the products on the same server.
// The process is the lists' and the two windows' alone, without the main window.
// Needs a server: CORVENA_TEST_SERVER names its socket (or host[:port]), as for the tests.
// Targets: at most 150 MB resident after the lists are filled; at most 200 MB
// with the Product tab and a sales invoice open; the Product tab open in at
// most 300 ms.

#include "BenchFixture.h"
#include "core/db/Connection.h"
#include "core/hooks/LookupList.h"
#include "core/hooks/RightsHook.h"
#include "core/stock/BatchLists.h"
#include "libs/lookup/ProductLibrary.h"
#include "masters/MastersWindows.h"
#include "masters/frmProductBatch.h"
#include "sales/frmnewsales.h"

#include <benchmark/benchmark.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <malloc.h>

#include <cstdio>

namespace {

int gProducts = 1000000;
constexpr int kBatchesPerProduct = 3;
BenchFixture::Company gCompany;

// Codes in a mixed order of insertion, names of realistic length (as
// lookup_catalogue_bench's), three batches a product.
void setUpDatabase() {
    Connection* fill = gCompany.open(QStringLiteral("prodwin"), {"ProductBatch", "Product"});
    fill->execute(QStringLiteral("INSERT IGNORE INTO ProductGroup (GpCode, GpName) VALUES ('G', 'Tablets')"));
    fill->execute(QStringLiteral(
        "INSERT INTO Product (pCode, pName, GpCode, stock) SELECT CONCAT('P', LPAD((seq * 7919) MOD %1, 7, '0')), "
        "CONCAT('Paracetamol ', seq, ' mg tablet ', LEFT(MD5(seq), 8)), 'G', seq MOD 50 FROM seq_1_to_%1")
                      .arg(gProducts));
    fill->execute(QStringLiteral(
        "INSERT INTO ProductBatch (pcode, batchcode, expirydate, salesrate, salesrate2, MRP, PTR, cf, Packing) "
        "SELECT pCode, CONCAT('B', b.seq), DATE_ADD(CURDATE(), INTERVAL (CAST(b.seq AS SIGNED) - 2) * 200 DAY), "
        "10, 11, 12, 9, 10, 'Strip' FROM Product JOIN seq_1_to_%1 b")
                      .arg(kBatchesPerProduct));
    BenchFixture::Rows::parties(*fill);
    gCompany.ready({"Product", "ProductBatch", "AccountLedger"});
}

// The process's resident memory, in MB.
long long residentMegabytes() {
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').value(0).toLongLong() / 1024;
    return -1;
}

// The heap in use, its large blocks (mapped on their own) counted too.
std::size_t heapInUse() {
    const struct mallinfo2 m = mallinfo2();
    return m.uordblks + m.hblkhd;
}

frmProductBatch* gWindow = nullptr;

QAbstractItemView* productList() { return gWindow->findChild<QAbstractItemView*>(QStringLiteral("dgprod")); }
QTabWidget* pages() { return gWindow->findChild<QTabWidget*>(QStringLiteral("stItems")); }

// Until the list is painted.
void painted() { productList()->viewport()->repaint(); }

// The Product tab from the Group tab, Clear, a jump to the middle of the list,
// against the bare count of the products.
void BM_ProductWindow(benchmark::State& state) {
    int jumps = 0, typed = 0;
    const std::vector<BenchTiming::Side> sides{
        {"Product tab open",
         [] {
             pages()->setCurrentIndex(1);
             painted();
             return qsizetype(productList()->model()->rowCount());
         },
         [] { pages()->setCurrentIndex(0); }},
        {"Clear",
         [] {
             QTest::mouseClick(gWindow->findChild<QPushButton*>(QStringLiteral("CmdClear")), Qt::LeftButton);
             painted();
             return qsizetype(productList()->model()->rowCount());
         }},
        {"jump to the middle",
         [&jumps] {
             QAbstractItemView* list = productList();
             const int rows = std::max(1, list->model()->rowCount());
             list->scrollTo(list->model()->index((rows / 2 + 7919 * jumps++) % rows, 1),
                            QAbstractItemView::PositionAtTop);
             painted();
             return qsizetype(rows);
         },
         [] { productList()->scrollToTop(); }},
        {"type-ahead in the list",
         [&typed] {
             QAbstractItemView* list = productList();
             const QString text = QStringLiteral("Paracetamol %1").arg(1 + (typed++ * 7717) % gProducts);
             const QModelIndexList hits = list->model()->match(list->model()->index(0, 1), Qt::DisplayRole, text, 1,
                                                               Qt::MatchStartsWith | Qt::MatchWrap);
             if (!hits.isEmpty()) list->setCurrentIndex(hits.first());
             painted();
             return qsizetype(hits.size());
         }},
        {"bare count",
         [] { return qsizetype(gConn.scalar(QStringLiteral("SELECT COUNT(*) FROM product")).toLongLong()); }},
    };
    for (auto _ : state) state.counters["rounds"] = BenchTiming::roundsWithin(sides, 5);
}

}  // namespace

int main(int argc, char** argv) {
    BenchDatabase::preparePlatform();
    QApplication app(argc, argv);
    if (!BenchDatabase::prepareApplication()) return 2;
    gProducts = std::max(20000, BenchDatabase::environmentNumber("CORVENA_BENCH_PRODUCTS", gProducts));
    setUpDatabase();
    RightsHook::buttonRight = [](int, QChar) { return true; };
    registerProductLibrary();
    registerMastersWindows();

    // The look-up lists as login fills them.
    const long long before = residentMegabytes();
    sbLoadNameCaches(gConn);
    const long long loggedIn = residentMegabytes();

    // The product window, then its Product tab; then a sales invoice.
    gWindow = new frmProductBatch;
    gWindow->resize(1100, 700);
    gWindow->show();
    QApplication::setActiveWindow(gWindow);
    QCoreApplication::processEvents();
    gWindow->Form_Load();
    painted();
    const std::size_t heapBefore = heapInUse();
    QElapsedTimer clock;
    clock.start();
    pages()->setCurrentIndex(1);
    painted();
    const double firstOpenMs = clock.nsecsElapsed() / 1e6;
    const std::size_t listBytes = heapInUse() - std::min(heapInUse(), heapBefore);
    const int listed = productList()->model()->rowCount();
    const long long productTab = residentMegabytes();
    auto* invoice = new frmnewsales;
    invoice->setProperty("strType", QStringLiteral("SI"));
    invoice->setProperty("menuId", 22);
    invoice->show();
    QCoreApplication::processEvents();
    const long long withInvoice = residentMegabytes();

    benchmark::RegisterBenchmark("ProductWindow", BM_ProductWindow)->Unit(benchmark::kMillisecond)->Iterations(1);
    BenchFixture::run(argc, argv);
    const long long after = residentMegabytes();

    std::printf("\nProduct window, %d products of %d batches\n", gProducts, kBatchesPerProduct);
    if (listed != gProducts) std::printf("  the list does not show every product (%d rows)\n", listed);
    std::printf("  %-34s %lld MB before the lists, %lld MB filled, %lld MB Product tab open, %lld MB and a sales "
                "invoice, %lld MB after the rounds\n",
                "resident memory", before, loggedIn, productTab, withInvoice, after);
    std::printf("  %-34s %lld MB (target at most 150 MB: %s)\n", "resident memory, lists filled", loggedIn,
                BenchTiming::verdict(loggedIn > 0 && loggedIn <= 150));
    const long long most = std::max({productTab, withInvoice, after});
    std::printf("  %-34s %lld MB (target at most 200 MB: %s)\n", "resident memory, windows open", most,
                BenchTiming::verdict(most > 0 && most <= 200));
    std::printf("  %-34s %.1f bytes a product\n", "held by the product window's list",
                listed > 0 ? double(listBytes) / listed : 0.0);
    BenchTiming::runs()["Product tab open, the first"].ms.push_back(firstOpenMs);
    BenchTiming::reportUnder("Product tab open", "Product tab open", 300.001, "bare count", "bare count");
    BenchTiming::reportUnder("Product tab open, the first", "Product tab open, the first", 300.001);
    for (const char* figure : {"Clear", "jump to the middle", "type-ahead in the list"})
        BenchTiming::note(figure, figure, "bare count", "bare count");
    delete invoice;
    delete gWindow;
    gCompany.close();
    return 0;
}
