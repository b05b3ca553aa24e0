// The look-up lists of a wholesaler's catalogue, 1,000,000 products by default
// (CORVENA_BENCH_PRODUCTS gives another number):
//   - the process's resident memory (as /proc tells it) once the product and
//     ledger lists are filled, as at login, and once the product list has been
//     shown whole; with the bytes the product list holds a product and the
//     bytes the tree view holds a row it lays out (the heap before and after);
//     the process is the lists' alone, without the main window;
//   - a name fragment + Enter: ShowMatching of a text found in a few names,
//     until the list of what it names is on the screen, painted; then Esc
//     back to the box (its time shown beside);
//   - one key release of type-ahead in the open pick list (a real key press
//     and release), against the bare look-up of a typed text on the server;
//   - one letter + Enter: ShowMatching of a letter nearly every name holds,
//     until the list is painted, and the memory the program holds beyond what
//     it held before while that list shows.
// Needs a server: CORVENA_TEST_SERVER names its socket (or host[:port]), as for the tests.
// Targets: at most 150 MB resident after the lists are filled; a name fragment
// + Enter under 50 ms; a key release under 10 ms; one letter + Enter under
// 50 ms, holding at most 8 MB more than before.

#include "BenchFixture.h"
#include "core/db/Connection.h"
#include "libs/lookup/ClsAccount.h"
#include "libs/lookup/ClsProduct.h"
#include "libs/lookup/LookupListModel.h"
#include "libs/lookup/frmListProduct.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <QTreeView>

#include <malloc.h>

#include <cstdio>

namespace {

int gProducts = 1000000;
BenchFixture::Company gCompany;
Connection* gFill = nullptr;

// Codes in a mixed order of insertion, names of realistic length (as lookup_bench's).
void setUpDatabase() {
    gFill = gCompany.open(QStringLiteral("catalogue"), {"Product"});
    gFill->execute(QStringLiteral(
        "INSERT INTO Product (pCode, pName, GpCode, stock) SELECT CONCAT('P', LPAD((seq * 7919) MOD %1, 7, '0')), "
        "CONCAT('Paracetamol ', seq, ' mg tablet ', LEFT(MD5(seq), 8)), 'G', seq MOD 50 FROM seq_1_to_%1")
                       .arg(gProducts));
    BenchFixture::Rows::parties(*gFill);
    gCompany.ready({"Product", "AccountLedger"});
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

QString codeOf(int n) { return QStringLiteral("P%1").arg(n % gProducts, 7, 10, QLatin1Char('0')); }

// A name fragment found in a few names ("12345 mg": product 12345 and the
// numbers ending so), a different one each time.
QString fragment(int n) { return QStringLiteral("%1 mg").arg(10003 + (n * 7717) % (gProducts - 10003)); }

// Name fragments + Enter, in turn with key releases in the open pick list.
void BM_PickList(benchmark::State& state) {
    ClsProduct products;
    products.setConnection(&gConn);
    frmListProduct* w = frmListProduct::instance();
    int typed = 0, asked = 0, named = 0;
    QString code;
    const QString sql = QStringLiteral("SELECT PCode FROM Product WHERE PCode LIKE ? ORDER BY PCode LIMIT 1");
    const std::vector<BenchTiming::Side> keys{
        {"key release",
         [&] {
             const int step = typed % 8;
             if (step == 0) {
                 code = codeOf(typed / 8 * 7919);
                 w->txtProduct->selectAll();
             }
             const QChar c = code.at(step);
             QTest::keyClick(w->txtProduct, c.isDigit() ? Qt::Key(Qt::Key_0 + c.digitValue()) : Qt::Key_P);
             ++typed;
             return qsizetype(1);
         }},
        {"bare look-up", [&] {
             const QString prefix = QStringLiteral("P%1%").arg((asked++ * 37) % 1000, 4, 10, QLatin1Char('0'));
             return qsizetype(gConn.scalar(sql, {prefix}).isValid());
         }}};
    BenchTiming::Runs& enter = BenchTiming::runs()["name fragment + Enter"];
    BenchTiming::Runs& back = BenchTiming::runs()["Esc back to the box"];
    BenchTiming::Runs& filterOnly = BenchTiming::runs()["the filter alone"];
    for (auto _ : state) {
        for (int round = 0; round < 30; ++round) {
            QElapsedTimer clock;
            double shownMs = -1;
            QTimer::singleShot(0, w, [&] {
                w->LVProductCode->viewport()->repaint();
                shownMs = clock.nsecsElapsed() / 1e6;
                clock.restart();
                QTest::keyClick(w->txtProduct, Qt::Key_Escape);
            });
            clock.start();
            const bool found = products.ShowMatching(fragment(named++));
            const double backMs = clock.nsecsElapsed() / 1e6;
            if (!found || shownMs < 0) {
                state.SkipWithError("the fragment named no product");
                return;
            }
            enter.ms.push_back(shownMs);
            back.ms.push_back(backMs);
            // The filter alone, of the whole list, the window closed.
            clock.restart();
            w->filterProducts(fragment(named - 1));
            filterOnly.ms.push_back(clock.nsecsElapsed() / 1e6);
            w->filterProducts(QString());
        }
        // The key releases in the whole list.
        QTimer::singleShot(0, w, [&] {
            BenchTiming::rounds(keys, 8 * 200);
            if (w->txtProduct->text() != code) state.SkipWithError("the typed code was not found");
            QTest::keyClick(w->txtProduct, Qt::Key_Escape);
        });
        products.Show();
    }
}

// One letter typed in the box and Enter: a fragment every name holds, until
// the list is on the screen, painted; with what the program holds beyond
// what it held before, while the list shows (resident memory and the heap).
long long gLetterRiseMb = 0;
double gLetterHeapMb = 0;
void BM_OneLetter(benchmark::State& state) {
    ClsProduct products;
    products.setConnection(&gConn);
    frmListProduct* w = frmListProduct::instance();
    BenchTiming::Runs& letter = BenchTiming::runs()["one letter + Enter"];
    const QString letters = QStringLiteral("aetml");
    for (auto _ : state) {
        for (int round = 0; round < 20; ++round) {
            malloc_trim(0);
            const long long residentBefore = residentMegabytes();
            const std::size_t heapBefore = heapInUse();
            QElapsedTimer clock;
            double shownMs = -1;
            QTimer::singleShot(0, w, [&] {
                w->LVProductCode->viewport()->repaint();
                shownMs = clock.nsecsElapsed() / 1e6;
                gLetterRiseMb = std::max(gLetterRiseMb, residentMegabytes() - residentBefore);
                const std::size_t heap = heapInUse();
                gLetterHeapMb = std::max(gLetterHeapMb, (double(heap) - double(heapBefore)) / (1024.0 * 1024.0));
                QTest::keyClick(w->txtProduct, Qt::Key_Escape);
            });
            clock.start();
            if (!products.ShowMatching(QString(letters.at(round % letters.size()))) || shownMs < 0) {
                state.SkipWithError("the letter named no product");
                return;
            }
            letter.ms.push_back(shownMs);
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    BenchDatabase::preparePlatform();
    QApplication app(argc, argv);
    if (!BenchDatabase::prepareApplication()) return 2;
    gProducts = std::max(20000, BenchDatabase::environmentNumber("CORVENA_BENCH_PRODUCTS", gProducts));
    setUpDatabase();

    // The lists as login fills them; then the product list shown whole once.
    const long long before = residentMegabytes();
    ClsProduct products;
    products.setConnection(&gConn);
    ClsAccount ledgers;
    ledgers.setConnection(&gConn);
    QElapsedTimer loading;
    loading.start();
    const std::size_t heapBefore = heapInUse();
    products.Loaditems(QStringLiteral("Product"), QStringLiteral("PCode"), QStringLiteral("PName"));
    ledgers.Loaditems(QStringLiteral("Accountledger"), QStringLiteral("Ledcode"), QStringLiteral("Ledname"));
    const double loadMs = loading.nsecsElapsed() / 1e6;
    const std::size_t listBytes = heapInUse() - std::min(heapInUse(), heapBefore);
    const long long filled = residentMegabytes();
    frmListProduct* w = frmListProduct::instance();
    const int listed = w->productList()->count();
    std::size_t viewBytes = 0;
    const std::size_t unlaid = heapInUse();
    QTimer::singleShot(0, w, [&] {
        w->LVProductCode->viewport()->repaint();
        viewBytes = heapInUse() - std::min(heapInUse(), unlaid);
        QTest::keyClick(w->txtProduct, Qt::Key_Escape);
    });
    products.Show();
    const long long shown = residentMegabytes();

    benchmark::RegisterBenchmark("PickList", BM_PickList)->Unit(benchmark::kMillisecond)->Iterations(1);
    benchmark::RegisterBenchmark("OneLetter", BM_OneLetter)->Unit(benchmark::kMillisecond)->Iterations(1);
    BenchFixture::run(argc, argv);
    const long long after = residentMegabytes();

    std::printf("\nLook-up lists, %d products\n", gProducts);
    if (listed != gProducts) std::printf("  the list was not loaded (%d rows)\n", listed);
    std::printf("  %-34s %lld MB before the lists, %lld MB filled (in %s), %lld MB shown whole, %lld MB after the "
                "look-ups\n",
                "resident memory", before, filled, BenchTiming::shown(loadMs).c_str(), shown, after);
    const long long most = std::max({filled, shown, after});
    std::printf("  %-34s %lld MB (target at most 150 MB: %s)\n", "resident memory, lists filled", most,
                BenchTiming::verdict(most > 0 && most <= 150));
    std::printf("  %-34s %.1f bytes a product; the view %.1f bytes a row it laid out\n", "held by the product list",
                listed > 0 ? double(listBytes) / listed : 0.0, listed > 0 ? double(viewBytes) / listed : 0.0);
    BenchTiming::reportUnder("name fragment + Enter", "name fragment + Enter", 50);
    for (const char* figure : {"the filter alone", "Esc back to the box"})
        std::printf("  %-34s %s\n", figure, BenchTiming::shown(BenchTiming::median(figure)).c_str());
    BenchTiming::reportUnder("key release", "key release", 10, "bare look-up", "bare look-up");
    BenchTiming::reportUnder("one letter + Enter", "one letter + Enter", 50);
    std::printf("  %-34s %lld MB resident, %.1f MB of heap more than before (target at most 8 MB: %s)\n",
                "one letter, held while shown", gLetterRiseMb, gLetterHeapMb, BenchTiming::verdict(gLetterHeapMb <= 8));
    gCompany.close();
    return 0;
}
