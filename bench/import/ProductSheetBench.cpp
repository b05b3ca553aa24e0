// Importing a product sheet of 500,000 rows and three columns (code, name,
// group name), written at the start by another program (python's openpyxl in
// write-only mode, as a spreadsheet user's .xlsx), through the path the Import
// button of the import window runs: the import window with the product
// master chosen and its mapping kept, its Import pressed (the right checked,
// the whole sheet checked, the records imported, the look-up lists refreshed,
// the closing box answered). Against the bare floor: the same product rows
// bulk-inserted on the same server (one bound INSERT a thousand rows, the
// client library's array binding, a transaction each). Prints the peak
// resident memory of the process while the import runs and the ratio of the
// times. Targets: the peak under 300 MB, the import within 2 x the floor.
// Beside them, the ratio to bare per-row inserts of the same rows (a bound
// INSERT and a transaction a row, as the opening-stock import's bench
// measures), for a look at where the import stands between the two: run
// after the rounds of the two, as its half a million commits leave the server
// purging and flushing for a while after it, which the side run next would
// pay for.
// Needs a server: CORVENA_TEST_SERVER names its socket (or host[:port]), as for the tests.
// CORVENA_BENCH_IMPORT_ROWS sets the number of rows (default 500000).

#include "BenchDatabase.h"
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

#include <cstdio>
#include <string>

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
// Sets the peak back to the memory the process holds now.
void resetPeak() {
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    if (f.open(QIODevice::WriteOnly)) f.write("5");
}

// The floor: the product groups, then the products bulk-inserted a thousand
// rows a statement, a transaction each.
double bulkInsert(Connection& c, int n) {
    c.BeginTrans();
    for (int g = 0; g < 7; ++g)
        c.execute(QStringLiteral("INSERT INTO productgroup (GpCode, GpName, GpDesc) VALUES (?, ?, '')"),
                  {QString::number(g + 1), QString::fromLatin1(kGroups[g])});
    c.CommitTrans();
    const QString sql = QStringLiteral("INSERT INTO product (pCode, pName, GpCode) VALUES (?, ?, ?)");
    const std::vector<bool> binary(3, false);
    constexpr int kRows = 1000;
    for (int from = 1; from <= n; from += kRows) {
        RawBatch rows;
        rows.columns = 3;
        for (int i = from; i < std::min(n + 1, from + kRows); ++i) {
            const QByteArray code = QStringLiteral("P%1").arg(i, 6, 10, QLatin1Char('0')).toUtf8();
            const QByteArray name =
                QStringLiteral("Product %1 %2").arg(i, 6, 10, QLatin1Char('0')).arg(QString::fromLatin1(kGroups[i % 7]).left(3)).toUtf8();
            const QByteArray group = QByteArray::number(i % 7 + 1);
            rows.append(code.constData(), code.size());
            rows.append(name.constData(), name.size());
            rows.append(group.constData(), group.size());
        }
        c.BeginTrans();
        c.executeBulk(sql, rows, binary);
        c.CommitTrans();
    }
    return c.scalar(QStringLiteral("SELECT COUNT(*) FROM product")).toDouble();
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

} // namespace

int main(int argc, char** argv) {
    BenchDatabase::preparePlatform();
    QApplication app(argc, argv);
    if (!BenchDatabase::prepareApplication()) return 1;
    const int n = BenchDatabase::environmentNumber("CORVENA_BENCH_IMPORT_ROWS", 500000);
    QTemporaryDir dir;
    const QString book = dir.filePath(QStringLiteral("products.xlsx"));
    {
        QProcess p;
        p.start(QStringLiteral("/usr/bin/python3"),
                {QStringLiteral("-c"), QString::fromLatin1(kWriteSheet), book, QString::number(n)});
        if (!p.waitForFinished(-1) || p.exitCode() != 0) {
            std::fprintf(stderr, "the sheet cannot be written: %s\n", p.readAllStandardError().constData());
            return 1;
        }
    }
    std::printf("sheet: %d rows, %lld bytes\n", n, static_cast<long long>(QFile(book).size()));

    // The program as it stands after login: its look-up lists, the company
    // connection, the rights of the built-in administrator.
    registerProductLibrary();
    RightsHook::menuRight = [](int) { return true; };
    RightsHook::buttonRight = [](int, QChar) { return true; };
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
        gMasterMappings.insert(QStringLiteral("product"),
                               {{QStringList{QString(), QString(), QString()},
                                 QStringList{QString(), QStringLiteral("Product Code"), QStringLiteral("pCode")},
                                 QStringList{QString(), QStringLiteral("Product Name"), QStringLiteral("pName")},
                                 QStringList{QString(), QStringLiteral("Group Name"), QStringLiteral("gpname")}},
                                {}});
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
    BenchTiming::rounds({{"the Import button",
                          importSheet,
                          [&] {
                              gConn.close();
                              fresh(setup, importDb, "importsheet");
                              gConn.open(BenchDatabase::connectionString(importDb));
                              gCompanyDb = importDb;
                          }},
                         {"bulk inserts", [&] { return qsizetype(bulkInsert(*floorConn, n)); },
                          [&] { fresh(floorConn, floorDb, "importsheetfloor"); }}},
                        3);
    BenchTiming::rounds({{"per-row inserts", [&] { return qsizetype(perRowInserts(*floorConn, n)); },
                          [&] { fresh(floorConn, floorDb, "importsheetfloor"); }}},
                        1);
    gConn.close();
    BenchDatabase::close(setup, importDb);
    BenchDatabase::close(floorConn, floorDb);
    if (imported != n || !closing.startsWith(QLatin1String("Import completed successfully"))) {
        std::fprintf(stderr, "the import took %d of %d rows: %s\n", imported, n, qPrintable(closing));
        return 1;
    }
    std::printf("products imported %d; resident memory %lld MB before the import, peak %lld MB while it ran "
                "(target under 300 MB): %s\n",
                imported, before, peak, peak < 300 ? "met" : "MISSED");
    const bool fast = BenchTiming::report("product sheet: the Import button", "the Import button", "bulk inserts",
                                          2.0, "bulk inserts");
    // Each round's times, for the spread on a busy machine.
    for (const char* side : {"the Import button", "bulk inserts"}) {
        std::printf("  %-34s", (std::string(side) + ", each round:").c_str());
        for (const double ms : BenchTiming::runs()[side].ms) std::printf(" %s", BenchTiming::shown(ms).c_str());
        std::printf("\n");
    }
    BenchTiming::note("against per-row inserts", "the Import button", "per-row inserts", "per-row inserts");
    return fast && peak < 300 ? 0 : 1;
}
