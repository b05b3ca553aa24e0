// Importing a product sheet of 500,000 rows and three columns (code, name,
// group name), written at the start by another program (python's openpyxl in
// write-only mode, as a spreadsheet user's .xlsx), through the path the Import
// button of the import window runs: the import window with the product
// master chosen and its mapping kept, its Import pressed (the right checked,
// the whole sheet checked, the records imported, the look-up lists refreshed,
// the closing box answered). Against the bare floor: the same product rows
// bulk-inserted on the same server, the faster of its two forms (one bound
// INSERT a thousand rows, the client library's array binding, a transaction
// each; LOAD DATA of a file of the rows: BulkFloor.h). Prints the peak
// resident memory of the process while the import runs and the ratio of the
// times. Targets: the peak under 300 MB, the import within 2 x the floor.
// Beside them, the ratio to bare per-row inserts of the same rows (a bound
// INSERT and a transaction a row, as the opening-stock import's bench
// measures), for a look at where the import stands between the two: run
// after the rounds of the two, as its half a million commits leave the server
// purging and flushing for a while after it, which the side run next would
// pay for.
// Then two sheets as LibreOffice and Excel save them, their texts in the
// workbook's shared strings (in the order the cells first use them): the same
// 500,000 rows, and a catalogue of 100,000 products of twenty columns (eight
// of them mapped, the rest the sheet's own), each against the bulk insert of
// the same rows, with the same targets (a peak under 300 MB, within 2 x).
// Last, a sheet of a million batches of stored products with their opening
// stock (openpyxl's write-only workbook, the expiry a date cell), through the
// same button with the batch master, against the server's bulk insert of the
// rows it writes (the batch rows with their stock, their lines on the day's
// voucher and their stock movements: the faster of multi-row INSERT and LOAD
// DATA, BulkFloor.h), the products stored before each side outside the
// timing; beside it the bulk insert of the batch rows alone. Targets: a peak
// under 300 MB, within 2 x the floor.
// Needs a server: CORVENA_TEST_SERVER names its socket (or host[:port]), as for the tests.
// CORVENA_BENCH_IMPORT_ROWS sets the number of rows of the first two sheets (default 500000),
// CORVENA_BENCH_WIDE_ROWS those of the twenty columns' (default 100000),
// CORVENA_BENCH_BATCH_ROWS those of the batch sheet (default 1000000) and
// CORVENA_BENCH_BATCH_ROUNDS its rounds (default 3); CORVENA_BENCH_SHEET_ROUNDS
// the rounds of each product sheet (default 3); CORVENA_BENCH_SHEETS the
// sheets run (inline, shared, wide, batches, apart by commas; default all);
// CORVENA_BENCH_BATCH_FLOOR=0 times the batch sheet's Import button alone.

#include "BenchDatabase.h"
#include "BulkFloor.h"
#include "BenchTiming.h"
#include "core/db/Connection.h"
#include "core/db/RawRows.h"
#include "core/hooks/RightsHook.h"
#include "core/state/ProgramState.h"
#include "exchange/frmGetExternal.h"
#include "libs/lookup/ProductLibrary.h"
#include "platform/BCombo.h"
#include "platform/MsgBox.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>

#include <sys/resource.h>
#include <unistd.h>

#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

// The sheet as a spreadsheet writes it: openpyxl's write-only workbook.
constexpr char kWriteSheet[] = R"(
import sys, openpyxl
n = int(sys.argv[2])
book = openpyxl.Workbook(write_only=True)
sheet = book.create_sheet('Products')
sheet.append(['Product Code', 'Product Name', 'Group Name'])
groups = ['Tablets', 'Syrups', 'Injections', 'Ointments', 'Capsules', 'Drops', 'Powders']
for i in range(1, n + 1):
    sheet.append(['P%06d' % i, 'Product %06d %s' % (i, groups[i % 7][:3]), groups[i % 7]])
book.save(sys.argv[1])
)";

// A sheet as LibreOffice and Excel save it: its texts in the shared strings,
// each held once, in the order the cells first use them. Three columns (the
// sheet above), or twenty ("wide"): eight the import maps, twelve of the
// sheet's own.
constexpr char kWriteSharedSheet[] = R"(
import sys, zipfile
from xml.sax.saxutils import escape
n, wide = int(sys.argv[2]), sys.argv[3] == 'wide'
ns = 'xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"'
rel = '<Relationship Id="%s" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/%s" Target="%s"/>'
groups = ['Tablets', 'Syrups', 'Injections', 'Ointments', 'Capsules', 'Drops', 'Powders']
index, texts, rows = {}, [], []
def column(c):
    name = ''
    c += 1
    while c:
        c, r = divmod(c - 1, 26)
        name = chr(65 + r) + name
    return name
def row(r, values):
    cells = []
    for c, v in enumerate(values):
        ref = column(c) + str(r)
        if isinstance(v, str):
            if v not in index:
                index[v] = len(texts)
                texts.append('<si><t>%s</t></si>' % escape(v))
            cells.append('<c r="%s" t="s"><v>%d</v></c>' % (ref, index[v]))
        else:
            cells.append('<c r="%s"><v>%s</v></c>' % (ref, repr(v)))
    rows.append('<row r="%d">%s</row>' % (r, ''.join(cells)))
head = ['Product Code', 'Product Name', 'Group Name']
if wide:
    head += ['Min Limit', 'Max Limit', 'Reorder Limit', 'Description', 'Purpose', 'Pack', 'MRP', 'Rate', 'Tax',
             'HSN', 'Barcode', 'Rack', 'Unit', 'Strength', 'Form', 'Schedule', 'Note']
row(1, head)
for i in range(1, n + 1):
    values = ['P%06d' % i, 'Product %06d %s' % (i, groups[i % 7][:3]), groups[i % 7]]
    if wide:
        values += [i % 50, i % 50 + 100, i % 30 + 5, 'Strip of %d' % (i % 20 + 1), 'For use %d' % (i % 9),
                   '10x%d' % (i % 15 + 1), (i % 997) + 0.35, (i % 991) + 0.13, [5, 12, 18][i % 3], '3004%04d' % (i % 10000),
                   '890%010d' % i, 'R%02d' % (i % 40), 'Strip', '%d mg' % ((i % 10 + 1) * 50), groups[i % 7],
                   'H' if i % 2 else 'OTC', 'Keep below 25 C']
    row(i + 1, values)
with zipfile.ZipFile(sys.argv[1], 'w', zipfile.ZIP_DEFLATED) as z:
    z.writestr('[Content_Types].xml', '<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">'
               '<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>'
               '<Default Extension="xml" ContentType="application/xml"/></Types>')
    z.writestr('_rels/.rels', '<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">'
               + rel % ('rId1', 'officeDocument', 'xl/workbook.xml') + '</Relationships>')
    z.writestr('xl/workbook.xml', '<workbook ' + ns + ' xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/'
               'relationships"><sheets><sheet name="Products" sheetId="1" r:id="rId1"/></sheets></workbook>')
    z.writestr('xl/_rels/workbook.xml.rels', '<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/'
               'relationships">' + rel % ('rId1', 'worksheet', 'worksheets/sheet1.xml')
               + rel % ('rId2', 'sharedStrings', 'sharedStrings.xml') + '</Relationships>')
    z.writestr('xl/sharedStrings.xml', '<sst ' + ns + ' uniqueCount="%d">' % len(texts)
               + ''.join(texts) + '</sst>')
    z.writestr('xl/worksheets/sheet1.xml', '<worksheet ' + ns + '><sheetData>' + ''.join(rows) + '</sheetData></worksheet>')
)";

// A sheet of batches with their opening stock, as openpyxl's write-only
// workbook writes it: a batch of each product P000001 on, its expiry a date cell.
constexpr char kWriteBatchSheet[] = R"(
import sys, datetime, openpyxl
n = int(sys.argv[2])
book = openpyxl.Workbook(write_only=True)
sheet = book.create_sheet('Batches')
sheet.append(['Product Code', 'Batch', 'Expiry', 'Rate', 'Sales Rate', 'MRP', 'Qty'])
for i in range(n):
    sheet.append(['P%06d' % (i + 1), 'B%d' % (i % 97), datetime.date(2027 + (i % 24) // 12, i % 12 + 1, 28),
                  1.25 + i % 50, 2 + i % 50, 2.5 + i % 50, 1 + i % 40])
book.save(sys.argv[1])
)";

// Tools > Import, the menu the import window acts under.
constexpr int kImportMenu = 152;

const char* const kGroups[] = {"Tablets", "Syrups", "Injections", "Ointments", "Capsules", "Drops", "Powders"};

// The process's resident memory now and at its peak since the peak was last
// set back, in MB.
long long statusMegabytes(const char* field) {
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith(field)) return line.mid(int(qstrlen(field))).trimmed().split(' ').value(0).toLongLong() / 1024;
    return -1;
}
// The processor time (user and system, every thread) this process and the
// server have used so far, in seconds; the server's -1 when its pid file
// (beside the socket CORVENA_TEST_SERVER names) cannot be read.
std::pair<double, double> processorSeconds() {
    rusage own{};
    getrusage(RUSAGE_SELF, &own);
    const double program = double(own.ru_utime.tv_sec + own.ru_stime.tv_sec) +
                           double(own.ru_utime.tv_usec + own.ru_stime.tv_usec) / 1e6;
    double server = -1;
    QFile pidFile(QFileInfo(qEnvironmentVariable("CORVENA_TEST_SERVER")).dir().filePath(QStringLiteral("mysqld.pid")));
    if (pidFile.open(QIODevice::ReadOnly)) {
        QFile stat(QStringLiteral("/proc/%1/stat").arg(QString::fromLatin1(pidFile.readAll().trimmed())));
        if (stat.open(QIODevice::ReadOnly)) {
            const QByteArray text = stat.readAll();
            // The fields after the command's closing parenthesis: utime and stime are the 12th and 13th.
            const QList<QByteArray> f = text.mid(text.lastIndexOf(')') + 2).split(' ');
            if (f.size() > 12) server = double(f[11].toLongLong() + f[12].toLongLong()) / double(sysconf(_SC_CLK_TCK));
        }
    }
    return {program, server};
}
// Sets the peak back to the memory the process holds now.
void resetPeak() {
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    if (f.open(QIODevice::WriteOnly)) f.write("5");
}

// The columns of the sheet's product i as the floors write them: code, name
// and group; `wide`: the eight columns the twenty-column sheet maps.
QList<QByteArray> productValues(int i, bool wide) {
    QList<QByteArray> values{
        QStringLiteral("P%1").arg(i, 6, 10, QLatin1Char('0')).toUtf8(),
        QStringLiteral("Product %1 %2").arg(i, 6, 10, QLatin1Char('0')).arg(QString::fromLatin1(kGroups[i % 7]).left(3)).toUtf8(),
        QByteArray::number(i % 7 + 1)};
    if (wide)
        values << QByteArray::number(i % 50) << QByteArray::number(i % 50 + 100) << QByteArray::number(i % 30 + 5)
               << "Strip of " + QByteArray::number(i % 20 + 1) << "For use " + QByteArray::number(i % 9);
    return values;
}

// The product groups the sheets name, stored before a floor's timing.
void storeGroups(Connection& c) {
    for (int g = 0; g < 7; ++g)
        c.execute(QStringLiteral("INSERT INTO productgroup (GpCode, GpName, GpDesc) VALUES (?, ?, '')"),
                  {QString::number(g + 1), QString::fromLatin1(kGroups[g])});
}

// The floor: the product groups, then the products bulk-inserted a thousand
// rows a statement, a transaction each; `wide`: the eight columns the
// twenty-column sheet maps.
double bulkInsert(Connection& c, int n, bool wide = false) {
    c.BeginTrans();
    storeGroups(c);
    c.CommitTrans();
    const int columns = wide ? 8 : 3;
    const QString sql = wide ? QStringLiteral("INSERT INTO product (pCode, pName, GpCode, minLmt, maxlmt, ReOrdLmt, "
                                              "pdesc, purpose) VALUES (?, ?, ?, ?, ?, ?, ?, ?)")
                             : QStringLiteral("INSERT INTO product (pCode, pName, GpCode) VALUES (?, ?, ?)");
    const std::vector<bool> binary(size_t(columns), false);
    constexpr int kRows = 1000;
    for (int from = 1; from <= n; from += kRows) {
        RawBatch rows;
        rows.columns = columns;
        for (int i = from; i < std::min(n + 1, from + kRows); ++i) {
            for (const QByteArray& v : productValues(i, wide)) rows.append(v.constData(), v.size());
        }
        c.BeginTrans();
        c.executeBulk(sql, rows, binary);
        c.CommitTrans();
    }
    return c.scalar(QStringLiteral("SELECT COUNT(*) FROM product")).toDouble();
}

// The product rows of a sheet as the bulk insert writes them (BulkFloor):
// those bulkInsert writes, row i the sheet's product i + 1.
BulkFloor::Table productTable(bool wide) {
    QStringList columns{QStringLiteral("pCode"), QStringLiteral("pName"), QStringLiteral("GpCode")};
    if (wide)
        columns << QStringLiteral("minLmt") << QStringLiteral("maxlmt") << QStringLiteral("ReOrdLmt")
                << QStringLiteral("pdesc") << QStringLiteral("purpose");
    return {QStringLiteral("product"), columns, [wide](int row) {
                return productValues(row + 1, wide);
            }};
}

// The same rows a bound INSERT and a transaction each.
double perRowInserts(Connection& c, int n) {
    for (int g = 0; g < 7; ++g)
        c.execute(QStringLiteral("INSERT INTO productgroup (GpCode, GpName, GpDesc) VALUES (?, ?, '')"),
                  {QString::number(g + 1), QString::fromLatin1(kGroups[g])});
    for (int i = 1; i <= n; ++i) {
        c.BeginTrans();
        c.execute(QStringLiteral("INSERT INTO product (pCode, pName, GpCode) VALUES (?, ?, ?)"),
                  {QStringLiteral("P%1").arg(i, 6, 10, QLatin1Char('0')),
                   QStringLiteral("Product %1 %2").arg(i, 6, 10, QLatin1Char('0')).arg(QString::fromLatin1(kGroups[i % 7]).left(3)),
                   QString::number(i % 7 + 1)});
        c.CommitTrans();
    }
    return c.scalar(QStringLiteral("SELECT COUNT(*) FROM product")).toDouble();
}

// Writes a sheet with python: `script` given the book's path and `args`.
bool writeSheet(const char* script, const QString& book, const QStringList& args) {
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"), QStringList{QStringLiteral("-c"), QString::fromLatin1(script), book} + args);
    if (!p.waitForFinished(-1) || p.exitCode() != 0) {
        std::fprintf(stderr, "the sheet cannot be written: %s\n", p.readAllStandardError().constData());
        return false;
    }
    return true;
}

// The processor time the sides take, printed beside their times (never part
// of a figure or a target): the program's own (all its threads) and its
// server's process (read from /proc where the server runs on this machine),
// in milliseconds. On a machine with every core taken the wall time of an
// import comes close to their sum.
struct ProcessorTime {
    double program = 0, server = 0;
};
double programProcessorMs() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return (double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1e3) + double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e3;
}
// The server's process id, from its pid file; 0 where it cannot be read.
long serverPid(Connection& c) {
    QFile f(c.scalar(QStringLiteral("SELECT @@pid_file")).toString());
    if (!f.open(QIODevice::ReadOnly)) return 0;
    return f.readAll().trimmed().toLong();
}
double serverProcessorMs(long pid) {
    if (pid <= 0) return 0;
    QFile f(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!f.open(QIODevice::ReadOnly)) return 0;
    const QByteArray stat = f.readAll();
    // The fields after the command's closing parenthesis: utime is the 14th field, stime the 15th.
    const QList<QByteArray> fields = stat.mid(stat.lastIndexOf(')') + 2).split(' ');
    if (fields.size() < 13) return 0;
    return double(fields[11].toLongLong() + fields[12].toLongLong()) * 1e3 / double(sysconf(_SC_CLK_TCK));
}
std::map<std::string, std::vector<ProcessorTime>>& processorTimes() {
    static std::map<std::string, std::vector<ProcessorTime>> m;
    return m;
}
// `run` with its processor time kept by `key`.
std::function<qsizetype()> measured(const std::string& key, long pid, std::function<qsizetype()> run) {
    return [key, pid, run = std::move(run)] {
        const double p0 = programProcessorMs(), s0 = serverProcessorMs(pid);
        const qsizetype r = run();
        processorTimes()[key].push_back({programProcessorMs() - p0, serverProcessorMs(pid) - s0});
        return r;
    };
}
void tellProcessorTimes(const std::string& key) {
    std::printf("  %-34s", (key + ", processor ms (program + server):").c_str());
    for (const ProcessorTime& t : processorTimes()[key])
        std::printf(" %.0f + %.0f = %.0f;", t.program, t.server, t.program + t.server);
    std::printf("\n");
}

// One sheet imported through the Import button against the bulk insert of its
// rows, in rounds; `key` names its sides. Gives whether both targets were met
// (the import's rows all stored, the peak under 300 MB, the time within 2 x).
bool benchSheet(const char* what, const QString& key, const QString& book, const QString& folder, int n, bool wide) {
    std::printf("%s: %d rows, %lld bytes\n", what, n, static_cast<long long>(QFile(book).size()));
    const QList<BulkFloor::Table> tables{productTable(wide)};
    const QStringList files{folder + QStringLiteral("/") + key + QStringLiteral("-products.tsv")};
    if (!BulkFloor::writeFile(tables.first(), n, files.first())) return false;
    QString closing;
    MsgBox::setHandler([&closing](const MsgBox::Request& r) {
        closing = r.text;
        return int(MsgBox::No);
    });
    QString importDb, floorDb;
    Connection* setup = nullptr;
    Connection* floorConn = nullptr;
    long long peak = 0, before = 0;
    int imported = 0;
    const auto fresh = [](Connection*& c, QString& db, const char* area) {
        if (c) BenchDatabase::close(c, db);
        c = BenchDatabase::open(QString::fromLatin1(area), db);
    };
    const auto importSheet = [&]() -> qsizetype {
        frmGetExternal w;
        RightsHook::actUnder(&w, kImportMenu);
        w.Form_Load();
        auto* kinds = w.findChild<QComboBox*>(QStringLiteral("cboSourceType"));
        kinds->setCurrentIndex(1);
        w.cboSourceType_Click();
        auto* masters = w.findChild<BCombo*>(QStringLiteral("bcMasters"));
        for (int i = 0; i < masters->ListCount(); ++i)
            if (masters->ItemText(i) == QLatin1String("product")) masters->setListIndex(i);
        w.bcMasters_Click();
        QList<QStringList> map{QStringList{QString(), QString(), QString()},
                               QStringList{QString(), QStringLiteral("Product Code"), QStringLiteral("pCode")},
                               QStringList{QString(), QStringLiteral("Product Name"), QStringLiteral("pName")},
                               QStringList{QString(), QStringLiteral("Group Name"), QStringLiteral("gpname")}};
        if (wide)
            map << QStringList{QString(), QStringLiteral("Min Limit"), QStringLiteral("minLmt")}
                << QStringList{QString(), QStringLiteral("Max Limit"), QStringLiteral("maxlmt")}
                << QStringList{QString(), QStringLiteral("Reorder Limit"), QStringLiteral("ReOrdLmt")}
                << QStringList{QString(), QStringLiteral("Description"), QStringLiteral("pdesc")}
                << QStringList{QString(), QStringLiteral("Purpose"), QStringLiteral("purpose")};
        gMasterMappings.insert(QStringLiteral("product"), {map, {}});
        w.findChild<QLineEdit*>(QStringLiteral("txtSourceFile"))->setText(book);
        const long long held = statusMegabytes("VmRSS:");
        resetPeak();
        w.findChild<QPushButton*>(QStringLiteral("cmdImport"))->click();
        const long long top = statusMegabytes("VmHWM:");
        std::printf("  round: resident memory %lld MB before the import, peak %lld MB while it ran\n", held, top);
        if (top > peak) {
            peak = top;
            before = held;
        }
        imported = gConn.scalar(QStringLiteral("SELECT COUNT(*) FROM product")).toInt();
        return imported;
    };
    const std::string importing = (key + QStringLiteral(": the Import button")).toStdString();
    const std::string inserts = (key + QStringLiteral(": multi-row INSERT")).toStdString();
    const std::string load = (key + QStringLiteral(": LOAD DATA")).toStdString();
    const auto freshFloor = [&] {
        fresh(floorConn, floorDb, "importsheetfloor");
        storeGroups(*floorConn);
    };
    long pid = 0;
    {
        QString probeDb;
        Connection* probe = BenchDatabase::open(QStringLiteral("importsheetprobe"), probeDb);
        pid = serverPid(*probe);
        BenchDatabase::close(probe, probeDb);
    }
    BenchTiming::rounds({{importing,
                          measured(importing, pid, importSheet),
                          [&] {
                              gConn.close();
                              fresh(setup, importDb, "importsheet");
                              gConn.open(BenchDatabase::connectionString(importDb));
                              gCompanyDb = importDb;
                          }},
                         {inserts, measured(inserts, pid, [&] { return BulkFloor::insertBlocks(*floorConn, tables, n); }),
                          freshFloor},
                         {load, measured(load, pid, [&] { return BulkFloor::loadFiles(*floorConn, tables, files); }),
                          freshFloor}},
                        BenchDatabase::environmentNumber("CORVENA_BENCH_SHEET_ROUNDS", 3));
    gConn.close();
    BenchDatabase::close(setup, importDb);
    BenchDatabase::close(floorConn, floorDb);
    if (imported != n || !closing.startsWith(QLatin1String("Import completed successfully"))) {
        std::fprintf(stderr, "%s: the import took %d of %d rows: %s\n", what, imported, n, qPrintable(closing));
        std::printf("  %s: the import took %d of %d rows (target all: MISSED)\n", what, imported, n);
        return false;
    }
    std::printf("  %s: products imported %d; resident memory %lld MB before the import, peak %lld MB while it ran "
                "(target under 300 MB): %s\n",
                what, imported, before, peak, peak < 300 ? "met" : "MISSED");
    BulkFloor::tell(inserts, load);
    const bool fast =
        BenchTiming::report((QString::fromLatin1(what) + QStringLiteral(": the Import button")).toUtf8().constData(),
                            importing, BulkFloor::faster(inserts, load), 2.0, "bulk insert");
    // Each round's times, for the spread on a busy machine.
    for (const std::string& side : {importing, inserts, load}) {
        std::printf("  %-34s", (side + ", each round:").c_str());
        for (const double ms : BenchTiming::runs()[side].ms) std::printf(" %s", BenchTiming::shown(ms).c_str());
        std::printf("\n");
    }
    for (const std::string& side : {importing, inserts, load}) tellProcessorTimes(side);
    return fast && peak < 300;
}


// The figures of the batch sheet's row i (0 on), as the import stores them.
struct SheetBatch {
    QByteArray product, batch, expiry, rate, salesRate, mrp, qty;
};
SheetBatch sheetBatch(int i) {
    const QDate expiry(2027 + (i % 24) / 12, i % 12 + 1, 28);
    return {QStringLiteral("P%1").arg(i + 1, 6, 10, QLatin1Char('0')).toUtf8(), "B" + QByteArray::number(i % 97),
            expiry.toString(Qt::ISODate).toUtf8(), QByteArray::number(1.25 + i % 50, 'f', 2),
            QByteArray::number(2 + i % 50), QByteArray::number(2.5 + i % 50, 'f', 2), QByteArray::number(1 + i % 40)};
}

// The rows the batch import writes for the sheet: each batch row (with its
// stock and opening stock), its line on the day's opening-stock voucher and
// its stock movement of the day.
QList<BulkFloor::Table> batchTables(const QDate& today) {
    const QByteArray day = today.toString(Qt::ISODate).toUtf8();
    return {{QStringLiteral("productbatch"),
             {QStringLiteral("pcode"), QStringLiteral("batchcode"), QStringLiteral("expirydate"),
              QStringLiteral("purrate"), QStringLiteral("salesrate"), QStringLiteral("MRP"), QStringLiteral("cf"), QStringLiteral("status"),
              QStringLiteral("packing"), QStringLiteral("barcode"), QStringLiteral("Stock"), QStringLiteral("OPS")},
             [](int i) -> QList<QByteArray> {
                 const SheetBatch b = sheetBatch(i);
                 return {b.product, b.batch, b.expiry, b.rate, b.salesRate, b.mrp, "1", "1", "Single", QByteArray::number(100 + i),
                         b.qty, b.qty};
             }},
            {QStringLiteral("transactiondetail"),
             {QStringLiteral("Code"), QStringLiteral("SlNo"), QStringLiteral("PCode"), QStringLiteral("BatchCode"),
              QStringLiteral("Qty"), QStringLiteral("Rate"), QStringLiteral("SalesRate"), QStringLiteral("mrp"),
              QStringLiteral("cf"),
              QStringLiteral("Packing")},
             [](int i) -> QList<QByteArray> {
                 const SheetBatch b = sheetBatch(i);
                 return {"1", QByteArray::number(i + 1), b.product, b.batch, b.qty, b.rate, b.salesRate, b.mrp, "1",
                         "Single"};
             }},
            {QStringLiteral("inventory"),
             {QStringLiteral("InvDate"), QStringLiteral("PCode"), QStringLiteral("BatchCode"), QStringLiteral("dcode"),
              QStringLiteral("OS")},
             [day](int i) -> QList<QByteArray> {
                 const SheetBatch b = sheetBatch(i);
                 return {day, b.product, b.batch, "1", b.qty};
             }}};
}

// The batch sheet with opening stock through the Import button (the products
// it names stored before, outside the timing), against the bulk insert of
// the rows it writes (BulkFloor: the faster of multi-row INSERT and LOAD
// DATA), and beside it the bulk insert of the batch rows alone. Gives whether
// the targets were met (every batch stored with its line, the peak under
// 300 MB, within 2 x the floor).
bool benchBatchSheet(const QString& book, const QString& folder, int n) {
    std::printf("batches with opening stock: %d rows, %lld bytes\n", n, static_cast<long long>(QFile(book).size()));
    const QDate today = QDate::currentDate();
    QString closing;
    MsgBox::setHandler([&closing](const MsgBox::Request& r) {
        closing = r.text;
        return int(MsgBox::No);
    });
    const QList<BulkFloor::Table> tables = batchTables(today);
    QStringList files;
    for (const BulkFloor::Table& t : tables) {
        files << folder + QStringLiteral("/") + t.name + QStringLiteral(".tsv");
        if (!BulkFloor::writeFile(t, n, files.back())) return false;
    }
    QString importDb, floorDb;
    Connection* setup = nullptr;
    Connection* floorConn = nullptr;
    long long peak = 0, before = 0;
    int imported = 0, lines = 0;
    const auto fresh = [n](Connection*& c, QString& db, const char* area) {
        if (c) BenchDatabase::close(c, db);
        c = BenchDatabase::open(QString::fromLatin1(area), db);
        bulkInsert(*c, n);
    };
    const auto importSheet = [&]() -> qsizetype {
        frmGetExternal w;
        RightsHook::actUnder(&w, kImportMenu);
        w.Form_Load();
        w.findChild<QComboBox*>(QStringLiteral("cboSourceType"))->setCurrentIndex(1);
        w.cboSourceType_Click();
        auto* masters = w.findChild<BCombo*>(QStringLiteral("bcMasters"));
        for (int i = 0; i < masters->ListCount(); ++i)
            if (masters->ItemText(i) == QLatin1String("productbatch")) masters->setListIndex(i);
        w.bcMasters_Click();
        QList<QStringList> map{QStringList{QString(), QString(), QString()}};
        for (const auto& [header, target] :
             {std::pair{"Product Code", "pcode"}, {"Batch", "batchcode"}, {"Expiry", "expirydate"},
              {"Rate", "purrate"}, {"Sales Rate", "salesrate"}, {"MRP", "mrp"}, {"Qty", "ops"}})
            map << QStringList{QString(), QString::fromLatin1(header), QString::fromLatin1(target)};
        gMasterMappings.insert(QStringLiteral("productbatch"), {map, {}});
        w.findChild<QLineEdit*>(QStringLiteral("txtSourceFile"))->setText(book);
        const long long held = statusMegabytes("VmRSS:");
        resetPeak();
        const auto cpuBefore = processorSeconds();
        QElapsedTimer wall;
        wall.start();
        w.findChild<QPushButton*>(QStringLiteral("cmdImport"))->click();
        const double wallSeconds = double(wall.nsecsElapsed()) / 1e9;
        const auto cpuAfter = processorSeconds();
        const long long top = statusMegabytes("VmHWM:");
        std::printf("  round: resident memory %lld MB before the import, peak %lld MB while it ran\n", held, top);
        std::printf("  round: %.2f s, processor time: program %.2f s, server %.2f s, together %.2f s\n", wallSeconds,
                    cpuAfter.first - cpuBefore.first, cpuAfter.second - cpuBefore.second,
                    cpuAfter.first - cpuBefore.first + cpuAfter.second - cpuBefore.second);
        if (top > peak) {
            peak = top;
            before = held;
        }
        imported = gConn.scalar(QStringLiteral("SELECT COUNT(*) FROM productbatch")).toInt();
        lines = gConn.scalar(QStringLiteral("SELECT COUNT(*) FROM transactiondetail")).toInt();
        return imported;
    };
    const std::string importing = "batches: the Import button";
    const std::string inserts = "batches: multi-row INSERT";
    const std::string load = "batches: LOAD DATA";
    const std::string batchesOnly = "batches: batch rows alone";
    const QList<BulkFloor::Table> batchRows{tables.first()};
    const int rounds = BenchDatabase::environmentNumber("CORVENA_BENCH_BATCH_ROUNDS", 3);
    // The server's processor time beside the floor's sides, as each round of the import prints its own.
    long pid = 0;
    {
        QString probeDb;
        Connection* probe = BenchDatabase::open(QStringLiteral("importbatchprobe"), probeDb);
        pid = serverPid(*probe);
        BenchDatabase::close(probe, probeDb);
    }
    // CORVENA_BENCH_BATCH_FLOOR=0 times the Import button alone (no floor, no
    // target: for comparing two builds of the import quickly).
    if (BenchDatabase::environmentNumber("CORVENA_BENCH_BATCH_FLOOR", 1) == 0) {
        BenchTiming::rounds({{importing, importSheet,
                              [&] {
                                  gConn.close();
                                  fresh(setup, importDb, "importbatch");
                                  gConn.open(BenchDatabase::connectionString(importDb));
                                  gCompanyDb = importDb;
                              }}},
                            rounds);
        gConn.close();
        BenchDatabase::close(setup, importDb);
        std::printf("  %-34s", (importing + ", each round:").c_str());
        for (const double ms : BenchTiming::runs()[importing].ms) std::printf(" %s", BenchTiming::shown(ms).c_str());
        std::printf("\n  (no floor timed: CORVENA_BENCH_BATCH_FLOOR=0)\n");
        return imported == n;
    }
    BenchTiming::rounds({{importing,
                          importSheet,
                          [&] {
                              gConn.close();
                              fresh(setup, importDb, "importbatch");
                              gConn.open(BenchDatabase::connectionString(importDb));
                              gCompanyDb = importDb;
                          }},
                         {inserts, measured(inserts, pid, [&] { return BulkFloor::insertBlocks(*floorConn, tables, n); }),
                          [&] { fresh(floorConn, floorDb, "importbatchfloor"); }},
                         {load, measured(load, pid, [&] { return BulkFloor::loadFiles(*floorConn, tables, files); }),
                          [&] { fresh(floorConn, floorDb, "importbatchfloor"); }},
                         {batchesOnly, [&] { return BulkFloor::insertBlocks(*floorConn, batchRows, n); },
                          [&] { fresh(floorConn, floorDb, "importbatchfloor"); }}},
                        rounds);
    gConn.close();
    BenchDatabase::close(setup, importDb);
    BenchDatabase::close(floorConn, floorDb);
    if (imported != n || lines != n || !closing.startsWith(QLatin1String("Import completed successfully"))) {
        std::fprintf(stderr, "batches: the import took %d of %d rows (%d voucher lines): %s\n", imported, n, lines,
                     qPrintable(closing));
        std::printf("  batches: the import took %d of %d rows (target all: MISSED)\n", imported, n);
        return false;
    }
    std::printf("  batches imported %d with %d voucher lines; resident memory %lld MB before the import, peak %lld MB "
                "while it ran (target under 300 MB): %s\n",
                imported, lines, before, peak, peak < 300 ? "met" : "MISSED");
    BulkFloor::tell(inserts, load);
    const bool fast = BenchTiming::report("batches with opening stock: the Import button", importing,
                                          BulkFloor::faster(inserts, load), 2.0, "bulk insert");
    BenchTiming::note("against the batch rows alone", importing, batchesOnly, "bulk insert");
    for (const std::string& side : {importing, inserts, load}) {
        std::printf("  %-34s", (side + ", each round:").c_str());
        for (const double ms : BenchTiming::runs()[side].ms) std::printf(" %s", BenchTiming::shown(ms).c_str());
        std::printf("\n");
    }
    for (const std::string& side : {inserts, load}) tellProcessorTimes(side);
    return fast && peak < 300;
}

} // namespace

int main(int argc, char** argv) {
    BenchDatabase::preparePlatform();
    QApplication app(argc, argv);
    if (!BenchDatabase::prepareApplication()) return 1;
    const int n = BenchDatabase::environmentNumber("CORVENA_BENCH_IMPORT_ROWS", 500000);
    const int wideRows = BenchDatabase::environmentNumber("CORVENA_BENCH_WIDE_ROWS", 100000);
    const int batchRows = BenchDatabase::environmentNumber("CORVENA_BENCH_BATCH_ROWS", 1000000);
    // CORVENA_BENCH_SHEETS names the sheets to run (of inline, shared, wide
    // and batches, apart by commas); not set: all of them.
    const QStringList chosen = qEnvironmentVariable("CORVENA_BENCH_SHEETS").split(QLatin1Char(','), Qt::SkipEmptyParts);
    const auto runs = [&chosen](const char* sheet) { return chosen.isEmpty() || chosen.contains(QLatin1String(sheet)); };
    QTemporaryDir dir;
    const QString inlineBook = dir.filePath(QStringLiteral("products.xlsx"));
    const QString sharedBook = dir.filePath(QStringLiteral("shared.xlsx"));
    const QString wideBook = dir.filePath(QStringLiteral("wide.xlsx"));
    const QString batchBook = dir.filePath(QStringLiteral("batches.xlsx"));
    if ((runs("inline") && !writeSheet(kWriteSheet, inlineBook, {QString::number(n)})) ||
        (runs("shared") && !writeSheet(kWriteSharedSheet, sharedBook, {QString::number(n), QStringLiteral("narrow")})) ||
        (runs("wide") && !writeSheet(kWriteSharedSheet, wideBook, {QString::number(wideRows), QStringLiteral("wide")})) ||
        (runs("batches") && !writeSheet(kWriteBatchSheet, batchBook, {QString::number(batchRows)})))
        return 1;

    // The program as it stands after login: its look-up lists, the company
    // connection, the rights of the built-in administrator.
    registerProductLibrary();
    RightsHook::menuRight = [](int) { return true; };
    RightsHook::buttonRight = [](int, QChar) { return true; };

    bool met = true;
    if (runs("inline")) met = benchSheet("product sheet", QStringLiteral("inline"), inlineBook, dir.path(), n, false) && met;
    if (runs("shared"))
        met = benchSheet("shared strings", QStringLiteral("shared"), sharedBook, dir.path(), n, false) && met;
    if (runs("wide"))
        met = benchSheet("20 columns, shared strings", QStringLiteral("wide"), wideBook, dir.path(), wideRows, true) && met;
    if (runs("batches")) met = benchBatchSheet(batchBook, dir.path(), batchRows) && met;
    if (!runs("inline")) return met ? 0 : 1;
    // The per-row inserts of the first sheet's rows, last: their half a
    // million commits leave the server purging for a while after them.
    QString floorDb;
    Connection* floorConn = nullptr;
    BenchTiming::rounds({{"inline: per-row inserts", [&] { return qsizetype(perRowInserts(*floorConn, n)); },
                          [&] { floorConn = BenchDatabase::open(QStringLiteral("importsheetfloor"), floorDb); }}},
                        1);
    BenchDatabase::close(floorConn, floorDb);
    BenchTiming::note("product sheet against per-row inserts", "inline: the Import button", "inline: per-row inserts",
                      "per-row inserts");
    return met ? 0 : 1;
}
