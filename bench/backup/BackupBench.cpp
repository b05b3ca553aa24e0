// Full dump and restore timings, each against the tools of the server on the
// same server, the two sides in turning rounds:
//   - a realistic company (BigCompany's fill: 20,000 documents of every
//     stock-moving kind with their lines, ledger lines and stock movements, its
//     products, batches and ledgers; CORVENA_BENCH_DOCUMENTS sets the number):
//     Backup::Arcbox against mariadb-dump's default dump, and Backup::RestoreDB
//     of that dump against the mariadb client loading mariadb-dump's default
//     dump (many rows a statement);
//   - one table of rows of about 1 KB grown to CORVENA_BENCH_BACKUP_MB
//     megabytes (default 100; 0 leaves it out): Arcbox against
//     "mariadb-dump --skip-extended-insert" (one statement a row, as the
//     program's dump), and the restore against the client loading that dump.
// Needs a server: CORVENA_TEST_SERVER names its socket, as for the tests.
//   - the automatic backup at the first login of the day on a catalogue of
//     products with three batches each (CORVENA_BENCH_AUTO_PRODUCTS, default
//     1,000,000; 0 leaves it out; CORVENA_BENCH_AUTO_ONLY=1 runs it alone): as
//     it ran before (the dump and packing on the login's thread, the login
//     waiting for them) and as it runs now (QuickBackUp starting it beside the
//     login): the seconds until the login goes on, until the backup ended, the
//     longest the event loop waited, the resident memory added at the peak,
//     the process's resident memory at that peak, and what the process keeps
//     resident beyond what it held before, once the backup has ended; the
//     backup window's backup (DataSafety::writeBackup on the GUI's thread)
//     beside them, its time, peak and what it keeps.
// Targets: the company's backup within 1.0 x mariadb-dump, its restore within
// 1.5 x the client; the rows table's both within 1.0 x; the first login usable
// within 0.1 s, its event loop never waiting more than 0.2 s, at most 64 MB
// added by its backup; the process at most 300 MB resident at any point of
// it and of the window's backup, and at most 16 MB more kept once either
// ended than before it.

#include "BenchDatabase.h"
#include "BenchTiming.h"
#include "company/BigCompany.h"
#include "company/DataSafety.h"
#include "company/QuickBackup.h"
#include "core/db/Connection.h"
#include "core/db/TemplateDatabase.h"
#include "core/state/ProgramState.h"
#include "libs/backup/Backup.h"
#include "libs/backup/BackupArchive.h"
#include "platform/MsgBox.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimer>

#include <malloc.h>

#include <algorithm>
#include <cstdio>
#include <utility>
#include <vector>

using BenchDatabase::runTool;

namespace {

QString socket() { return QString::fromLocal8Bit(qgetenv("CORVENA_TEST_SERVER")); }

// One company's backup and restore against the tools, in `rounds` turning
// rounds; `toolOptions` are mariadb-dump's options besides the socket.
void measure(const char* what, Connection& conn, const QString& db, const QStringList& toolOptions,
             const QTemporaryDir& dir, int rounds, double backupTarget, double restoreTarget) {
    const std::string key = what;
    const QString ours = dir.filePath(QStringLiteral("%1.sql").arg(QLatin1String(what)));
    const QString tool = dir.filePath(QStringLiteral("%1-tool.sql").arg(QLatin1String(what)));
    const QString clientDb = db + QStringLiteral("_client");
    Backup b;
    b.setDBConnection(&conn);
    b.setBackupFileName(ours);
    bool ok = true;
    const auto dumpArgs = [&] {
        return QStringList{QStringLiteral("--socket=") + socket(), QStringLiteral("--single-transaction")} +
               toolOptions + QStringList{db};
    };
    BenchTiming::rounds({{key + " Arcbox",
                          [&] {
                              ok = b.Arcbox() && ok;
                              return qsizetype(1);
                          }},
                         {key + " mariadb-dump", [&] { return qsizetype(runTool(QStringLiteral("mariadb-dump"),
                                                                                 dumpArgs(), QString(), tool) > 0); }}},
                        rounds);
    BenchTiming::rounds({{key + " RestoreDB",
                          [&] {
                              ok = b.RestoreDB() && ok;
                              return qsizetype(1);
                          }},
                         {key + " mariadb client",
                          [&] {
                              return qsizetype(runTool(QStringLiteral("mariadb"),
                                                       {QStringLiteral("--socket=") + socket(), clientDb}, tool) > 0);
                          },
                          [&] {
                              TemplateDatabase::dropDatabase(conn, clientDb);
                              conn.execute(QStringLiteral("CREATE DATABASE ") + Connection::quoteDatabaseName(clientDb));
                          }}},
                        rounds);
    TemplateDatabase::dropDatabase(conn, clientDb);
    std::printf("\n%s: dump %.1f MB, mariadb-dump's %.1f MB%s\n", what, QFileInfo(ours).size() / 1048576.0,
                QFileInfo(tool).size() / 1048576.0, ok ? "" : " (a backup or restore failed)");
    BenchTiming::report("backup", key + " Arcbox", key + " mariadb-dump", backupTarget, "mariadb-dump");
    BenchTiming::report("restore", key + " RestoreDB", key + " mariadb client", restoreTarget, "mariadb client");
}


// The process's resident memory in kB: now (VmRSS) or at its highest since
// the last resetPeakMemory (VmHWM).
long long residentKb(const char* key) {
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith(key)) return line.mid(qstrlen(key)).trimmed().split(' ').value(0).toLongLong();
    return -1;
}
// What the heap kept of earlier runs goes back first, so that it does not
// hide what a run adds.
void resetPeakMemory() {
    malloc_trim(0);
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    if (f.open(QIODevice::WriteOnly)) f.write("5");
}

// One automatic backup at the first login of the day: the seconds until the
// login could go on, the seconds until the backup had ended, the longest the
// event loop waited meanwhile, and the resident memory it added at its peak.
struct FirstLogin {
    double usable = 0;
    double ended = 0;
    double longestWait = 0;
    double addedMb = 0;
    double peakMb = 0;  // the process's resident memory at its highest
    double keptMb = 0;  // resident after the end beyond before the start
    bool ok = false;
};

// As the program ran it before: the dump of tables read whole and the packing
// on the login's thread, the login waiting for their end (the dump letting
// the event loop run now and then).
FirstLogin beforeLogin(const QString& target) {
    FirstLogin r;
    QFile::remove(target);
    resetPeakMemory();
    const long long before = residentKb("VmRSS:");
    QElapsedTimer ticks, clock;
    double longest = 0;
    QTimer timer;
    timer.setInterval(5);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        longest = std::max(longest, ticks.nsecsElapsed() / 1e9);
        ticks.restart();
    });
    timer.start();
    ticks.start();
    clock.start();
    try {
        QTemporaryDir temp;
        const QString dump = temp.filePath(QFileInfo(target).fileName() + QStringLiteral(".BAK"));
        Backup backup;
        backup.setBackupFileName(dump);
        backup.setDBConnection(&gConn);
        backup.Arcbox();
        BackupArchive::write(dump, target);
        r.ok = true;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "the backup failed: %s\n", e.what());
    }
    r.usable = r.ended = clock.nsecsElapsed() / 1e9;
    r.longestWait = std::max(longest, ticks.nsecsElapsed() / 1e9);
    r.addedMb = (residentKb("VmHWM:") - before) / 1024.0;
    r.peakMb = residentKb("VmHWM:") / 1024.0;
    r.keptMb = (residentKb("VmRSS:") - before) / 1024.0;
    return r;
}

// The day's backup from the backup window (DataSafety::writeBackup, as its
// button runs it): the dump and the packing on the GUI's thread.
FirstLogin windowBackup(const QString& target) {
    FirstLogin r;
    QFile::remove(target);
    resetPeakMemory();
    const long long before = residentKb("VmRSS:");
    QElapsedTimer clock;
    clock.start();
    try {
        Backup backup;
        backup.setDBConnection(&gConn);
        DataSafety::writeBackup(backup, target);
        r.ok = QFileInfo::exists(target);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "the backup failed: %s\n", e.what());
    }
    r.usable = r.ended = clock.nsecsElapsed() / 1e9;
    r.addedMb = (residentKb("VmHWM:") - before) / 1024.0;
    r.peakMb = residentKb("VmHWM:") / 1024.0;
    r.keptMb = (residentKb("VmRSS:") - before) / 1024.0;
    return r;
}

// As it runs now: QuickBackUp(true) starts it beside the login and returns.
FirstLogin nowLogin(const QString& folder) {
    FirstLogin r;
    QDir(folder).removeRecursively();
    resetPeakMemory();
    const long long before = residentKb("VmRSS:");
    QElapsedTimer ticks, clock;
    double longest = 0;
    QTimer timer;
    timer.setInterval(5);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        longest = std::max(longest, ticks.nsecsElapsed() / 1e9);
        ticks.restart();
    });
    clock.start();
    QuickBackup::QuickBackUp(true);
    r.usable = clock.nsecsElapsed() / 1e9;
    timer.start();
    ticks.start();
    const bool ended = QuickBackup::waitForBackup(3600 * 1000);
    r.ended = clock.nsecsElapsed() / 1e9;
    r.longestWait = std::max(longest, ticks.nsecsElapsed() / 1e9);
    r.addedMb = (residentKb("VmHWM:") - before) / 1024.0;
    r.peakMb = residentKb("VmHWM:") / 1024.0;
    r.keptMb = (residentKb("VmRSS:") - before) / 1024.0;
    r.ok = ended && gBackupRunning == false && QDir(folder).entryList({QStringLiteral("N_*.TQH")}, QDir::Files).size() == 1;
    return r;
}

// The automatic backup of a wholesaler's catalogue of `products` products with
// three batches each, before and now, in turning rounds.
void firstLogin(int products, int rounds) {
    QString db;
    Connection* conn = BenchDatabase::open(QStringLiteral("autobackup"), db);
    conn->execute(QStringLiteral(
        "INSERT INTO Product (pCode, pName, GpCode, stock) SELECT CONCAT('P', LPAD((seq * 7919) MOD %1, 7, '0')), "
        "CONCAT('Paracetamol ', seq, ' mg tablet ', LEFT(MD5(seq), 8)), 'G', seq MOD 50 FROM seq_1_to_%1")
                      .arg(products));
    conn->execute(QStringLiteral(
        "INSERT INTO ProductBatch (pcode, batchcode, expirydate, purrate, MRP, salesrate, PTR, cf, Packing, Stock) "
        "SELECT p.pCode, CONCAT('B', b.seq, '-', RIGHT(p.pCode, 4)), DATE('2027-01-31') + INTERVAL b.seq MONTH, "
        "12.3456, 20.05, 18.75, 15.5, 10, '10x10', 30 FROM Product p JOIN seq_1_to_3 b"));
    conn->execute(QStringLiteral("ANALYZE TABLE Product, ProductBatch"));
    gConn.open(BenchDatabase::connectionString(db));
    gCompanyDb = db;
    const QString folder = QuickBackup::autoBackupFolder();
    const QString target = QDir(folder).filePath(QStringLiteral("before.TQH"));
    const QString windowTarget = QDir(folder).filePath(QStringLiteral("window.tqh"));
    std::vector<FirstLogin> before, now, window;
    for (int round = 0; round < rounds; ++round) {
        QDir().mkpath(folder);
        before.push_back(beforeLogin(target));
        now.push_back(nowLogin(folder));
        window.push_back(windowBackup(windowTarget));
    }
    const auto best = [](const std::vector<FirstLogin>& runs, double FirstLogin::*field) {
        double b = runs.front().*field;
        for (const FirstLogin& r : runs) b = std::min(b, r.*field);
        return b;
    };
    const auto worst = [](const std::vector<FirstLogin>& runs, double FirstLogin::*field) {
        double w = runs.front().*field;
        for (const FirstLogin& r : runs) w = std::max(w, r.*field);
        return w;
    };
    bool ok = true;
    for (const auto* runs : {&before, &now, &window})
        for (const FirstLogin& r : *runs) ok = ok && r.ok;
    std::printf("\nfirst login's automatic backup, %d products with 3 batches each (%d rounds, best / worst):\n",
                products, rounds);
    for (const auto& [name, runs] : {std::pair{"before", &before}, std::pair{"now", &now}})
        std::printf("  %-6s  usable login %.3f / %.3f s, backup ended %.2f / %.2f s, event loop waited at most "
                    "%.3f s, peak memory added %.0f / %.0f MB\n",
                    name, best(*runs, &FirstLogin::usable), worst(*runs, &FirstLogin::usable),
                    best(*runs, &FirstLogin::ended), worst(*runs, &FirstLogin::ended),
                    worst(*runs, &FirstLogin::longestWait), best(*runs, &FirstLogin::addedMb),
                    worst(*runs, &FirstLogin::addedMb));
    std::printf("  window  the backup window's backup ended %.2f / %.2f s\n", best(window, &FirstLogin::ended),
                worst(window, &FirstLogin::ended));
    for (const auto& [name, runs] :
         {std::pair{"before", &before}, std::pair{"now", &now}, std::pair{"window", &window}})
        std::printf("  %-6s  the process at its peak %.0f / %.0f MB resident, kept after the end %.0f / %.0f MB\n",
                    name, best(*runs, &FirstLogin::peakMb), worst(*runs, &FirstLogin::peakMb),
                    best(*runs, &FirstLogin::keptMb), worst(*runs, &FirstLogin::keptMb));
    std::printf("  targets: the login usable within 0.1 s, the event loop never waiting more than 0.2 s, at most "
                "64 MB added: %s%s\n",
                worst(now, &FirstLogin::usable) <= 0.1 && worst(now, &FirstLogin::longestWait) <= 0.2 &&
                        worst(now, &FirstLogin::addedMb) <= 64
                    ? "met"
                    : "NOT met",
                ok ? "" : " (a backup failed)");
    std::printf("  targets: the process at most 300 MB resident at any point, at most 16 MB kept after the end: "
                "%s\n",
                std::max(worst(now, &FirstLogin::peakMb), worst(window, &FirstLogin::peakMb)) <= 300 &&
                        std::max(worst(now, &FirstLogin::keptMb), worst(window, &FirstLogin::keptMb)) <= 16
                    ? "met"
                    : "NOT met");
    QDir(folder).removeRecursively();
    gCompanyDb.clear();
    gConn.close();
    BenchDatabase::close(conn, db);
}

}  // namespace

int main(int argc, char** argv) {
    BenchDatabase::preparePlatform();
    QApplication app(argc, argv);
    if (!BenchDatabase::prepareApplication()) return 1;
    MsgBox::setHandler([](const MsgBox::Request&) { return MsgBox::Yes; });
    const int mb = qEnvironmentVariableIsEmpty("CORVENA_BENCH_BACKUP_MB")
                       ? 100
                       : qEnvironmentVariableIntValue("CORVENA_BENCH_BACKUP_MB");
    QTemporaryDir dir;

    // The first login's automatic backup of a catalogue (0 leaves it out).
    const int products = BenchDatabase::environmentNumber("CORVENA_BENCH_AUTO_PRODUCTS", 1000000);
    if (products > 0) firstLogin(products, 2);
    if (qEnvironmentVariableIntValue("CORVENA_BENCH_AUTO_ONLY") == 1) return 0;

    BigCompany::Size size = BigCompany::sizeFromEnvironment();
    if (qEnvironmentVariableIsEmpty("CORVENA_BENCH_DOCUMENTS")) size.documents = 20000;
    QString companyDb;
    Connection* company = BenchDatabase::open(QStringLiteral("backupco"), companyDb);
    BigCompany::fill(*company, size);
    measure("company", *company, companyDb, {}, dir, 2, 1.0, 1.5);
    BenchDatabase::close(company, companyDb);

    if (mb > 0) {
        QString db;
        Connection* conn = BenchDatabase::open(QStringLiteral("backup"), db);
        // Rows of about 1 KB: texts with quotes and backslashes, amounts, dates, binary.
        conn->execute(QStringLiteral("CREATE TABLE bench_rows (id INT NOT NULL PRIMARY KEY, name VARCHAR(200), "
                                     "note TEXT, amount DECIMAL(14,2), day DATE, stamp DATETIME, data BLOB) ENGINE=InnoDB"));
        const int rows = mb * 1024;
        for (int from = 1; from <= rows; from += 100000)
            conn->execute(QStringLiteral("INSERT INTO bench_rows SELECT seq, CONCAT('Name ''', seq, '\\\\ x'), "
                                         "REPEAT(CONCAT(MD5(seq), '\\r\\n'), 20), seq / 7, "
                                         "DATE('2024-04-01') + INTERVAL seq MOD 365 DAY, NOW(), UNHEX(MD5(seq)) "
                                         "FROM seq_%1_to_%2")
                              .arg(from)
                              .arg(std::min(rows, from + 99999)));
        measure("rows", *conn, db, {QStringLiteral("--skip-extended-insert")}, dir, 2, 1.0, 1.0);
        BenchDatabase::close(conn, db);
    }
    return 0;
}
