// Product look-up list timings on a catalogue of 100,000 products:
//   - the bare query (the floor of a load): codes and names read into a recordset;
//   - Loaditems: the same rows read, the list built, sorted and shown ready;
//   - the bare look-up (the floor of a keystroke): the first code beginning with
//     the typed text, asked of the server;
//   - one keystroke of type-ahead in the open pick list (a real key press and
//     release: the search, the highlight, the completion in the box).
// Needs a server: CORVENA_TEST_SERVER names its socket (or host[:port]), as for the tests.
// Targets: Loaditems under 1 s; a keystroke under 10 ms.

#include "BenchFixture.h"
#include "core/db/Connection.h"
#include "libs/lookup/ClsProduct.h"
#include "libs/lookup/LookupListModel.h"
#include "libs/lookup/frmListProduct.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include <cstdio>
#include <map>
#include <string>

namespace {

constexpr int kProducts = 100000;

Connection* gBenchConn = nullptr;
QString gDb;

void setUpDatabase() {
    gBenchConn = BenchDatabase::open(QStringLiteral("lookup"), gDb);
    gBenchConn->execute(QStringLiteral("DELETE FROM Product"));
    // Codes in a mixed order of insertion, names of realistic length.
    gBenchConn->execute(QStringLiteral(
        "INSERT INTO Product (pCode, pName, GpCode, stock) SELECT CONCAT('P', LPAD((seq * 7919) MOD %1, 6, '0')), "
        "CONCAT('Paracetamol ', seq, ' mg tablet ', LEFT(MD5(seq), 8)), 'G', seq MOD 50 FROM seq_1_to_%1")
                            .arg(kProducts));
}

void tearDownDatabase() {
    BenchDatabase::close(gBenchConn, gDb);
}

// Codes of the catalogue typed one key at a time (P and six digits) in the
// open pick list, in turn with the bare look-up of a typed text; each new
// code starts over on a selected box, as after Show.
void BM_Keystrokes(benchmark::State& state) {
    ClsProduct products;
    products.setConnection(gBenchConn);
    if (frmListProduct::instance()->productList()->count() != kProducts)
        products.Loaditems(QStringLiteral("Product"), QStringLiteral("PCode"), QStringLiteral("PName"));
    frmListProduct* w = frmListProduct::instance();
    const QString sql = QStringLiteral("SELECT PCode FROM Product WHERE PCode LIKE ? ORDER BY PCode LIMIT 1");
    int typed = 0, asked = 0;
    QString code;
    const std::vector<BenchTiming::Side> sides{
        {"keystroke",
         [&] {
             const int step = typed % 7;
             if (step == 0) {
                 code = QStringLiteral("P%1").arg((typed / 7 * 7919) % kProducts, 6, 10, QLatin1Char('0'));
                 w->txtProduct->selectAll();
             }
             const QChar c = code.at(step);
             QTest::keyClick(w->txtProduct, c.isDigit() ? Qt::Key(Qt::Key_0 + c.digitValue()) : Qt::Key_P);
             ++typed;
             return qsizetype(1);
         }},
        {"bare look-up", [&] {
             const QString prefix = QStringLiteral("P%1%").arg((asked++ * 37) % 1000, 3, 10, QLatin1Char('0'));
             return qsizetype(gBenchConn->scalar(sql, {prefix}).isValid());
         }}};
    for (auto _ : state) {
        QTimer::singleShot(0, w, [&] {
            BenchTiming::rounds(sides, 7 * 300);
            // Whole codes were typed: the last one is in the box and highlighted.
            if (w->txtProduct->text() != code) state.SkipWithError("the typed code was not found");
            QTest::keyClick(w->txtProduct, Qt::Key_Escape);
        });
        products.Show();
    }
}

}  // namespace

int main(int argc, char** argv) {
    BenchDatabase::preparePlatform();
    QApplication app(argc, argv);
    if (!BenchDatabase::prepareApplication()) return 2;
    setUpDatabase();

    ClsProduct products;
    products.setConnection(gBenchConn);
    BenchFixture::compare(
        "Loaditems/100k",
        {{"Loaditems",
          [&] {
              products.Loaditems(QStringLiteral("Product"), QStringLiteral("PCode"), QStringLiteral("PName"));
              return qsizetype(frmListProduct::instance()->productList()->count());
          }},
         {"bare query",
          [] {
              return qsizetype(
                  gBenchConn->openRecordset(QStringLiteral("SELECT PCode, PName FROM Product ORDER BY PCode")).recordCount());
          }}},
        10);
    benchmark::RegisterBenchmark("Keystrokes/100k", BM_Keystrokes)->Unit(benchmark::kMillisecond)->Iterations(1);
    BenchFixture::run(argc, argv);

    std::printf("\nProduct list, %d products\n", kProducts);
    if (frmListProduct::instance()->productList()->count() != kProducts) std::printf("  the list was not loaded\n");
    BenchTiming::reportUnder("Loaditems", "Loaditems", 1000, "bare query");
    BenchTiming::reportUnder("keystroke", "keystroke", 10, "bare look-up", "bare look-up");
    tearDownDatabase();
    return 0;
}
