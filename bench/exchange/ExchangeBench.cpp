// The export archive and its import, on a company of CORVENA_BENCH_EXCHANGE_ROWS
// ledger lines and as many stock movements (default 1,000,000 each):
//   - the export (ExportArchive::write over the export list with every kind)
//     against mariadb-dump of the same tables and filters (one statement per
//     row, as the export writes them) followed by zip, in turning rounds;
//   - the import (the archive's member taken out and merged into a company by
//     Backup::RestoreDB(true), as the import window runs it) against the
//     mariadb client running the same dump in one transaction.
// Needs a server: CORVENA_TEST_SERVER names its socket, as for the tests.
// Targets: both ratios at most 1.2.

#include "BenchDatabase.h"
#include "BenchTiming.h"
#include "core/db/Connection.h"
#include "exchange/ExportArchive.h"
#include "exchange/ExportList.h"
#include "libs/backup/Backup.h"
#include "libs/backup/BackupArchive.h"
#include "platform/MsgBox.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

using BenchDatabase::runTool;

namespace {

// A condition of the export list as mariadb-dump's --where takes it.
QString whereOf(const ExportEntry& e) {
    QStringList parts;
    for (const ExportCondition& c : e.filter) {
        const QString value = c.value.metaType().id() == QMetaType::QDate
                                  ? c.value.toDate().toString(QStringLiteral("yyyyMMdd"))
                                  : c.value.toString();
        parts << QStringLiteral("%1 %2 '%3'").arg(c.column, c.op, value);
    }
    return parts.join(QStringLiteral(" AND "));
}

// The client needs the column lists' names quoted (a column is called
// MaxValue): the export quotes them; a name written bare is quoted here.
QByteArray forClient(QByteArray line) {
    const qsizetype open = line.indexOf("`(");
    const qsizetype close = line.indexOf(") values ");
    if ((line.startsWith("insert into ") || line.startsWith("replace into ")) && open > 0 && close > open) {
        QList<QByteArray> cols = line.mid(open + 2, close - open - 2).split(',');
        for (QByteArray& c : cols)
            if (!c.startsWith('`')) c = '`' + c + '`';
        line = line.left(open + 2) + cols.join(',') + line.mid(close);
    }
    return line;
}

}  // namespace

int main(int argc, char** argv) {
    BenchDatabase::preparePlatform();
    QApplication app(argc, argv);
    if (!BenchDatabase::prepareApplication()) return 1;
    MsgBox::setHandler([](const MsgBox::Request&) { return MsgBox::Yes; });
    const int rows = qEnvironmentVariableIsEmpty("CORVENA_BENCH_EXCHANGE_ROWS")
                         ? 1000000
                         : qEnvironmentVariableIntValue("CORVENA_BENCH_EXCHANGE_ROWS");
    const QString socket = QString::fromLocal8Bit(qgetenv("CORVENA_TEST_SERVER"));
    QString db;
    Connection* conn = BenchDatabase::open(QStringLiteral("exchange"), db);
    conn->execute(QStringLiteral("INSERT INTO accountledger (LedCode, LedName, HeadCode) VALUES ('101', 'Party', 9)"));
    for (int from = 1; from <= rows; from += 100000) {
        const QString range = QStringLiteral("seq_%1_to_%2").arg(from).arg(std::min(rows, from + 99999));
        // Ledger lines over the period; stock movements of 1,000 days per product.
        conn->execute(QStringLiteral("INSERT INTO generalledger (VDate, SlNo, VType, VNo, LedCode, Particulars, DbAmt, "
                                     "CrAmt, Narration) SELECT DATE('2024-04-01') + INTERVAL seq MOD 365 DAY, "
                                     "1 + seq MOD 2, 'JE', seq DIV 2, IF(seq MOD 2, '101', 'CA'), CONCAT('Line ', seq), "
                                     "IF(seq MOD 2, seq / 7, NULL), IF(seq MOD 2, NULL, seq / 7), 'It''s a \\\\ note' "
                                     "FROM ") + range);
        conn->execute(QStringLiteral("INSERT INTO inventory (InvDate, PCode, BatchCode, dcode, Purchase, Sales) SELECT "
                                     "DATE('2023-01-01') + INTERVAL seq MOD 1000 DAY, CONCAT('P', seq DIV 1000), 'B1', "
                                     "1, seq MOD 50, seq MOD 7 FROM ") + range);
    }
    std::array<QString, kExportKindCount> kinds = ExportList::kindNames();
    const QDate from(2024, 4, 1), to(2025, 3, 31);
    const QList<ExportEntry> entries = ExportList::build(kinds, QList<bool>(kExportKindCount, true), from, to);
    QTemporaryDir dir;

    // Every row is read once before anything is timed: neither side pays for
    // the first reading from disk.
    conn->openRecordset(QStringLiteral("CHECKSUM TABLE generalledger, inventory"));

    // The exports in turning rounds: ours (the dump and the archive) and the
    // tools (one mariadb-dump per entry with its filter, then zip).
    Backup b;
    b.setDBConnection(conn);
    b.setProgressMaxVal(5000);
    const QString archive = dir.filePath(QStringLiteral("bench.vqe"));
    const QString toolDump = dir.filePath(QStringLiteral("tool.sql"));
    const QString toolArchive = dir.filePath(QStringLiteral("tool.zip"));
    BenchTiming::rounds(
        {{"export archive",
          [&] {
              ExportArchive::write(b, entries, ExportList::periodText(from, to), archive);
              return qsizetype(1);
          }},
         {"mariadb-dump and zip",
          [&] {
              for (const ExportEntry& e : entries) {
                  QStringList args = {QStringLiteral("--socket=") + socket, QStringLiteral("--no-create-info"),
                                      QStringLiteral("--skip-extended-insert"), QStringLiteral("--replace"),
                                      QStringLiteral("--single-transaction"), QStringLiteral("--skip-triggers")};
                  if (!e.filter.isEmpty()) args << QStringLiteral("--where=") + whereOf(e);
                  runTool(QStringLiteral("mariadb-dump"), args + QStringList{db, e.master.toLower()}, QString(),
                          toolDump, true);
                  if (!e.detail.isEmpty())
                      runTool(QStringLiteral("mariadb-dump"),
                              {QStringLiteral("--socket=") + socket, QStringLiteral("--no-create-info"),
                               QStringLiteral("--skip-extended-insert"), QStringLiteral("--single-transaction"),
                               QStringLiteral("--skip-triggers"),
                               QStringLiteral("--where=%1 IN (SELECT %1 FROM %2%3)")
                                   .arg(e.keyColumn, e.master.toLower(),
                                        e.filter.isEmpty() ? QString() : QStringLiteral(" WHERE ") + whereOf(e)),
                               db, e.detail.toLower()},
                              QString(), toolDump, true);
              }
              runTool(QStringLiteral("zip"), {QStringLiteral("-q"), QStringLiteral("-j"), toolArchive, toolDump});
              return qsizetype(1);
          },
          [&] {
              QFile::remove(toolDump);
              QFile::remove(toolArchive);
          }}},
        2);
    const qint64 archiveBytes = QFileInfo(archive).size();
    const qint64 toolArchiveBytes = QFileInfo(toolArchive).size();

    // The client's script: the same dump, its statements ended, in one transaction.
    QFile script(dir.filePath(QStringLiteral("client.sql")));
    {
        const auto extracted = BackupArchive::extractEntry(archive, BackupArchive::entryName(archive));
        QFile dump(extracted->path());
        dump.open(QIODevice::ReadOnly);
        script.open(QIODevice::WriteOnly);
        script.write("SET autocommit = 0;\n");
        while (!dump.atEnd()) {
            QByteArray line = dump.readLine();
            while (line.endsWith('\n') || line.endsWith('\r')) line.chop(1);
            if (line.isEmpty() || line.startsWith('#')) continue;
            script.write(forClient(line) + ";\n");
        }
        script.write("COMMIT;\n");
        script.close();
    }
    // The imports in turning rounds, each into a fresh company: ours (the
    // archive's member taken out and merged, as the import window runs it)
    // and the client running the same dump.
    QString intoDb, clientDb;
    Connection* into = nullptr;
    Connection* client = nullptr;
    const auto fresh = [](Connection*& c, QString& name, const char* area) {
        if (c) BenchDatabase::close(c, name);
        c = BenchDatabase::open(QString::fromLatin1(area), name);
    };
    BenchTiming::rounds({{"import",
                          [&] {
                              Backup r;
                              r.setDBConnection(into);
                              r.setProgressMaxVal(5000);
                              r.setImportTables(ExportList::tables());
                              r.setMergeIntoCompany(true);  // as the import window merges it
                              const auto extracted =
                                  BackupArchive::extractEntry(archive, BackupArchive::entryName(archive));
                              r.setBackupFileName(extracted->path());
                              return qsizetype(r.RestoreDB(true));
                          },
                          [&] { fresh(into, intoDb, "exchange_in"); }},
                         {"mariadb client",
                          [&] {
                              return qsizetype(runTool(QStringLiteral("mariadb"),
                                                       {QStringLiteral("--socket=") + socket, clientDb},
                                                       script.fileName()) > 0);
                          },
                          [&] { fresh(client, clientDb, "exchange_cl"); }}},
                        2);

    std::printf("ledger lines %d, stock movements %d, export entries %lld\n", rows, rows,
                static_cast<long long>(entries.size()));
    std::printf("  archive %.1f MB, zip's %.1f MB\n", archiveBytes / 1048576.0, toolArchiveBytes / 1048576.0);
    BenchTiming::report("export", "export archive", "mariadb-dump and zip", 1.2, "mariadb-dump and zip");
    BenchTiming::report("import", "import", "mariadb client", 1.2, "mariadb client");
    BenchDatabase::close(client, clientDb);
    BenchDatabase::close(into, intoDb);
    BenchDatabase::close(conn, db);
    return 0;
}
