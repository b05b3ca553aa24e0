// Report window timings for a report of 200,000 rows:
//   - the bare query (the floor): the rows read into a recordset;
//   - a query-filled report (ExecuteSQL) built, paginated and its first page shown;
//   - a report built row by row (SetReportDetail from the same rows) and shown;
//   - one page step (next page, last page, a page far inside the report).
// Needs a server: CORVENA_TEST_SERVER names its socket (or host[:port]), as for the tests.
// Targets: build and first page under 2 s; a page under 50 ms at any page number.

#include "BenchDatabase.h"
#include "core/db/Connection.h"
#include "reports/FrmReport.h"
#include "reports/ReportExport.h"
#include "reports/ReportTextPrint.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <cstdio>
#include <map>
#include <string>

namespace {

constexpr int kRows = 200000;
constexpr int kReportId = 3;  // a template report with column settings

Connection* gBenchConn = nullptr;
QString gDb;
std::map<std::string, double> gMillis;  // last measured time of each case, ms

const QString kSql = QStringLiteral("select code, name, grp, qty, amount, made from bench_rows order by id");

void setUpDatabase() {
    gBenchConn = BenchDatabase::open(QStringLiteral("reports"), gDb);
    gBenchConn->execute(QStringLiteral(
        "create table bench_rows (id int primary key, code varchar(10), name varchar(60), grp varchar(30), "
        "qty decimal(18,3), amount decimal(18,4), made date)"));
    gBenchConn->execute(QStringLiteral(
        "insert into bench_rows select seq, concat('P', seq), concat('Paracetamol 500 mg tablet no. ', seq), "
        "concat('Group ', seq mod 40), seq mod 97, (seq mod 1000) * 1.25, date_add('2024-01-01', interval seq mod "
        "365 day) from seq_1_to_%1").arg(kRows));
}

void tearDownDatabase() {
    BenchDatabase::close(gBenchConn, gDb);
}

void addHeaders(FrmReport& r) {
    r.SetReportID(*gBenchConn, kReportId, 80, QString());
    r.SetPaperSize(15000, 10000);
    r.SetReportHeader(QStringLiteral("Acme Pharmacy"), 4, 16777215, 12582912, true, 14);
    r.SetReportHeader(QStringLiteral("12 Main Road"), 4, 0, 14737632, true, 10);
    r.SetPageHeader(QStringLiteral("Stock List"), 1, 0, 0, true, 10);
    r.SetGroupHeader(QStringLiteral("Code|Name|Group|Qty|Amount|Made"), QStringLiteral("900|3500|1500|900|1200|1200"),
                     QStringLiteral("1|1|1|7|7|1"), 0, 16246478, true, 0);
}

void closeAll() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* r = qobject_cast<FrmReport*>(w)) r->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void record(benchmark::State& state, const char* name, double ms) {
    state.SetIterationTime(ms / 1000.0);
    gMillis[name] = ms;
}

void BM_BareQuery(benchmark::State& state) {
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        Recordset rs = gBenchConn->openRecordset(kSql);
        benchmark::DoNotOptimize(rs.recordCount());
        record(state, "bare query", double(t.nsecsElapsed()) / 1e6);
    }
}

void BM_QueryFilledReport(benchmark::State& state) {
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        FrmReport::CreateReport(nullptr, 0);
        FrmReport& r = FrmReport::current();
        addHeaders(r);
        r.ExecuteSQL(*gBenchConn, kSql, false, 0, 0, false, 0, QString());
        r.ShowReportDetail();
        record(state, "ExecuteSQL report, first page shown", double(t.nsecsElapsed()) / 1e6);
        if (r.model().StoredRows != kRows) state.SkipWithError("rows missing");
        closeAll();
    }
}

void BM_RowByRowReport(benchmark::State& state) {
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        FrmReport::CreateReport(nullptr, 0);
        FrmReport& r = FrmReport::current();
        addHeaders(r);
        qint64 inDetail = 0;
        QElapsedTimer d;
        for (Recordset rs = gBenchConn->openRecordset(kSql); !rs.eof(); rs.moveNext()) {
            const QString cells = rs.text("code") + QLatin1Char('|') + rs.text("name") + QLatin1Char('|') +
                                  rs.text("grp") + QLatin1Char('|') + rs.text("qty") + QLatin1Char('|') +
                                  rs.text("amount") + QLatin1Char('|') + rs.text("made");
            d.start();
            r.SetReportDetail(cells, false, 0, 0, false, 0, QString());
            inDetail += d.nsecsElapsed();
        }
        d.start();
        r.ShowReportDetail();
        const qint64 inShow = d.nsecsElapsed();
        record(state, "SetReportDetail report, first page shown", double(t.nsecsElapsed()) / 1e6);
        gMillis["  of which the SetReportDetail calls"] = double(inDetail) / 1e6;
        gMillis["  of which ShowReportDetail"] = double(inShow) / 1e6;
        closeAll();
    }
}

// Paging through a shown report: the toolbar's page steps and go-to-page.
void BM_Paging(benchmark::State& state) {
    FrmReport::CreateReport(nullptr, 0);
    FrmReport& r = FrmReport::current();
    addHeaders(r);
    r.ExecuteSQL(*gBenchConn, kSql, false, 0, 0, false, 0, QString());
    r.ShowReportDetail();
    const int pages = r.GetTotalPages();
    double worst = 0;
    int step = 0;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        // Alternately: last page, a page far inside, the first page, the next page.
        switch (step++ % 4) {
        case 0: r.toolbarButton(5)->trigger(); break;
        case 1: r.model().gotoPage(pages * 3 / 4); break;
        case 2: r.toolbarButton(2)->trigger(); break;
        default: r.toolbarButton(4)->trigger(); break;
        }
        QCoreApplication::processEvents();
        const double ms = double(t.nsecsElapsed()) / 1e6;
        worst = std::max(worst, ms);
        state.SetIterationTime(ms / 1000.0);
    }
    gMillis["page step (worst)"] = worst;
    state.counters["pages"] = pages;
    closeAll();
}

// The output of a shown report: the text print file of every page and each export.
void BM_Output(benchmark::State& state) {
    FrmReport::CreateReport(nullptr, 0);
    FrmReport& r = FrmReport::current();
    addHeaders(r);
    r.ExecuteSQL(*gBenchConn, kSql, false, 0, 0, false, 0, QString());
    r.ShowReportDetail();
    ReportModel& m = r.model();
    QTemporaryDir dir;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        ReportTextPrint::RunOptions o;
        const QByteArray bytes = ReportTextPrint::fileBytes(ReportTextPrint::assemble(m, o).pages);
        benchmark::DoNotOptimize(bytes.size());
        gMillis["text print file, all pages"] = double(t.nsecsElapsed()) / 1e6;
        t.restart();
        ReportExport::ExportAllRecords(m, dir.filePath(QStringLiteral("all.txt")));
        gMillis["text export, all rows"] = double(t.nsecsElapsed()) / 1e6;
        t.restart();
        ReportExport::ExportToHTML(m, dir.filePath(QStringLiteral("all.html")), 1, m.detailFile().count());
        gMillis["coloured HTML export"] = double(t.nsecsElapsed()) / 1e6;
        t.restart();
        ReportExport::ExportToExcel(m, 1, m.detailFile().count(), dir.filePath(QStringLiteral("all.xlsx")));
        const double ms = double(t.nsecsElapsed()) / 1e6;
        gMillis["workbook export"] = ms;
        state.SetIterationTime(ms / 1000.0);
    }
    closeAll();
}

}  // namespace

BENCHMARK(BM_Output)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_BareQuery)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_QueryFilledReport)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_RowByRowReport)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Paging)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(40);

int main(int argc, char** argv) {
    BenchDatabase::preparePlatform();
    QApplication app(argc, argv);
    if (!BenchDatabase::prepareApplication()) return 2;
    benchmark::Initialize(&argc, argv);
    setUpDatabase();
    benchmark::RunSpecifiedBenchmarks();
    tearDownDatabase();
    benchmark::Shutdown();

    const double floor = gMillis["bare query"];
    std::printf("\nReport of %d rows, against the bare query (%.1f ms):\n", kRows, floor);
    for (const auto& [name, ms] : gMillis)
        if (name != "bare query")
            std::printf("  %-42s %8.1f ms  (%.2f x the query)\n", name.c_str(), ms, floor > 0 ? ms / floor : 0.0);
    std::printf("Targets: first page under 2000 ms; a page step under 50 ms; print file and exports within 2 x the query.\n");
    return 0;
}
