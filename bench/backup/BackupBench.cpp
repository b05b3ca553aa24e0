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
// Targets: the company's backup within 1.0 x mariadb-dump, its restore within
// 1.5 x the client; the rows table's both within 1.0 x.

#include "BenchDatabase.h"
#include "BenchTiming.h"
#include "company/BigCompany.h"
#include "core/db/Connection.h"
#include "core/db/TemplateDatabase.h"
#include "libs/backup/Backup.h"
#include "platform/MsgBox.h"

#include <QApplication>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>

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
