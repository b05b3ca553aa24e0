// Report window timings for a report of 200,000 rows:
//   - the bare query (the floor): the rows read into a recordset;
//   - a query-filled report (ExecuteSQL) built, paginated and its first page shown;
//   - a report built row by row (SetReportDetail from the same rows) and shown;
//   - one page step (next page, last page, a page far inside the report).
// Needs a server: CORVENA_TEST_SERVER names its socket (or host[:port]), as for the tests.
// Targets: the query-filled report built and its first page shown within 1.5 times the
// query and under 2 s; a page under 50 ms at any page number; the print file and
// each export within 2 times the query.

#include "BenchFixture.h"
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

// A report of the query, built and its first page shown, left open.
FrmReport& shownReport() {
    FrmReport::CreateReport(nullptr, 0);
    FrmReport& r = FrmReport::current();
    addHeaders(r);
    r.ExecuteSQL(*gBenchConn, kSql, false, 0, 0, false, 0, QString());
    r.ShowReportDetail();
    return r;
}

qsizetype bareQuery() { return gBenchConn->openRecordset(kSql).recordCount(); }

}  // namespace

int main(int argc, char** argv) {
    BenchDatabase::preparePlatform();
    QApplication app(argc, argv);
    if (!BenchDatabase::prepareApplication()) return 2;
    setUpDatabase();
    bool allRows = true;
    BenchFixture::compare(
        "Build",
        {{"ExecuteSQL report, first page shown",
          [&] {
              FrmReport& r = shownReport();
              allRows = allRows && r.model().StoredRows == kRows;
              return qsizetype(r.GetTotalPages());
          },
          closeAll},
         {"SetReportDetail report, first page shown",
          [] {
              FrmReport::CreateReport(nullptr, 0);
              FrmReport& r = FrmReport::current();
              addHeaders(r);
              for (Recordset rs = gBenchConn->openRecordset(kSql); !rs.eof(); rs.moveNext()) {
                  const QString cells = rs.text("code") + QLatin1Char('|') + rs.text("name") + QLatin1Char('|') +
                                        rs.text("grp") + QLatin1Char('|') + rs.text("qty") + QLatin1Char('|') +
                                        rs.text("amount") + QLatin1Char('|') + rs.text("made");
                  r.SetReportDetail(cells, false, 0, 0, false, 0, QString());
              }
              r.ShowReportDetail();
              return qsizetype(r.GetTotalPages());
          },
          closeAll},
         {"bare query", bareQuery}},
        3);

    // Paging through a shown report: alternately the last page, a page far
    // inside, the first page and the next page.
    FrmReport* paged = nullptr;
    int pages = 0, step = 0;
    const auto showOne = [&] {
        if (paged) return;
        closeAll();
        paged = &shownReport();
        pages = paged->GetTotalPages();
    };
    BenchFixture::compare("Paging",
                          {{"page step",
                            [&] {
                                switch (step++ % 4) {
                                case 0: paged->toolbarButton(5)->trigger(); break;
                                case 1: paged->model().gotoPage(pages * 3 / 4); break;
                                case 2: paged->toolbarButton(2)->trigger(); break;
                                default: paged->toolbarButton(4)->trigger(); break;
                                }
                                QCoreApplication::processEvents();
                                return qsizetype(paged->model().GetCurrentPage());
                            },
                            showOne}},
                          40);

    // The output of a shown report: the text print file of every page and
    // each export, in turn with the bare query.
    QTemporaryDir dir;
    const auto model = [&]() -> ReportModel& {
        showOne();
        return paged->model();
    };
    BenchFixture::compare(
        "Output",
        {{"text print file, all pages",
          [&] {
              ReportTextPrint::RunOptions o;
              return ReportTextPrint::fileBytes(ReportTextPrint::assemble(model(), o).pages).size();
          }},
         {"text export, all rows",
          [&] {
              ReportExport::ExportAllRecords(model(), dir.filePath(QStringLiteral("all.txt")));
              return qsizetype(1);
          }},
         {"coloured HTML export",
          [&] {
              ReportModel& m = model();
              ReportExport::ExportToHTML(m, dir.filePath(QStringLiteral("all.html")), 1, m.detailFile().count());
              return qsizetype(1);
          }},
         {"workbook export",
          [&] {
              ReportModel& m = model();
              ReportExport::ExportToExcel(m, 1, m.detailFile().count(), dir.filePath(QStringLiteral("all.xlsx")));
              return qsizetype(1);
          }},
         {"bare query", bareQuery}},
        2);
    BenchFixture::run(argc, argv);
    closeAll();
    tearDownDatabase();

    std::printf("\nReport of %d rows, against the bare query:\n", kRows);
    if (!allRows) std::printf("  rows missing from the report\n");
    BenchTiming::report("ExecuteSQL report, first page", "ExecuteSQL report, first page shown", "bare query", 1.5);
    BenchTiming::reportUnder("ExecuteSQL report, first page", "ExecuteSQL report, first page shown", 2000);
    BenchTiming::reportUnder("SetReportDetail report, first page", "SetReportDetail report, first page shown", 2000,
                             "bare query");
    BenchTiming::reportWorstUnder("page step", "page step", 50);
    for (const char* output :
         {"text print file, all pages", "text export, all rows", "coloured HTML export", "workbook export"})
        BenchTiming::report(output, output, "bare query", 2.0);
    return 0;
}
