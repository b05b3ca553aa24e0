// Full dump and restore timings on a company grown to CORVENA_BENCH_BACKUP_MB
// megabytes of row data (default 100; the target is measured at 1024):
//   - Backup::Arcbox against "mariadb-dump --skip-extended-insert --single-transaction";
//   - Backup::RestoreDB of that dump against the mariadb client loading
//     mariadb-dump's file into the same database, and loading an
//     extended-insert dump (many rows a statement, mariadb-dump's default) of
//     the same data.
// Needs a server: CORVENA_TEST_SERVER names its socket, as for the tests.
// Targets: both ratios at most 1.0.

#include "BenchDatabase.h"
#include "core/db/Connection.h"
#include "libs/backup/Backup.h"
#include "platform/MsgBox.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>

using BenchDatabase::runTool;

int main(int argc, char** argv) {
    BenchDatabase::preparePlatform();
    QApplication app(argc, argv);
    if (!BenchDatabase::prepareApplication()) return 1;
    MsgBox::setHandler([](const MsgBox::Request&) { return MsgBox::Yes; });
    const int mb = qEnvironmentVariableIsEmpty("CORVENA_BENCH_BACKUP_MB")
                       ? 100
                       : qEnvironmentVariableIntValue("CORVENA_BENCH_BACKUP_MB");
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
    QTemporaryDir dir;
    const QString socket = QString::fromLocal8Bit(qgetenv("CORVENA_TEST_SERVER"));

    Backup b;
    b.setDBConnection(conn);
    b.setBackupFileName(dir.filePath(QStringLiteral("ours.sql")));
    QElapsedTimer t;
    t.start();
    b.Arcbox();
    const double ourDump = t.elapsed() / 1000.0;
    const double toolDump =
        runTool(QStringLiteral("mariadb-dump"),
                {QStringLiteral("--socket=") + socket, QStringLiteral("--skip-extended-insert"),
                 QStringLiteral("--single-transaction"), db},
                QString(), dir.filePath(QStringLiteral("tool.sql")));

    t.restart();
    b.RestoreDB();
    const double ourRestore = t.elapsed() / 1000.0;
    const double toolRestore = runTool(QStringLiteral("mariadb"), {QStringLiteral("--socket=") + socket, db},
                                       dir.filePath(QStringLiteral("tool.sql")), QString());
    runTool(QStringLiteral("mariadb-dump"),
            {QStringLiteral("--socket=") + socket, QStringLiteral("--single-transaction"), db}, QString(),
            dir.filePath(QStringLiteral("extended.sql")));
    const double extendedRestore = runTool(QStringLiteral("mariadb"), {QStringLiteral("--socket=") + socket, db},
                                           dir.filePath(QStringLiteral("extended.sql")), QString());

    std::printf("rows %d (%d MB of row data)\n", rows, mb);
    std::printf("dump:    Arcbox %.2f s, mariadb-dump %.2f s, ratio %.2f (target <= 1.0)\n", ourDump, toolDump,
                ourDump / toolDump);
    std::printf("restore: RestoreDB %.2f s, mariadb client %.2f s, ratio %.2f (target <= 1.0)\n", ourRestore,
                toolRestore, ourRestore / toolRestore);
    std::printf("restore: RestoreDB / mariadb client loading an extended-insert dump (%.2f s): ratio %.2f\n",
                extendedRestore, ourRestore / extendedRestore);
    BenchDatabase::close(conn, db);
    return 0;
}
