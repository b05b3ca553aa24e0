#include "libs/backup/Backup.h"

#include "core/db/DbError.h"
#include "core/db/TemplateDatabase.h"
#include "core/db/UpgradeColumns.h"
#include "platform/MsgBox.h"
#include "support/TableChecksums.h"
#include "support/TestDatabase.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

namespace {

// Every message box shown, answered with `answer`.
class Answers {
public:
    Answers() {
        previous_ = MsgBox::setHandler([this](const MsgBox::Request& r) {
            seen << r.text;
            return answer;
        });
    }
    ~Answers() { MsgBox::setHandler(previous_); }
    Answers(const Answers&) = delete;
    Answers& operator=(const Answers&) = delete;

    QStringList seen;
    int answer = MsgBox::Yes;

private:
    MsgBox::Handler previous_;
};

// Every event of a run, checked against the progress maximum as it comes.
struct Events {
    explicit Events(Backup& b) {
        links << QObject::connect(&b, &Backup::TableProgress, [&b](qint16 v, qint32, qint32) {
            EXPECT_LE(v, b.ProgressMaxVal());
            EXPECT_GE(v, 0);
        });
        links << QObject::connect(&b, &Backup::DBProgress, [this, &b](qint16 v) {
            EXPECT_LE(v, b.ProgressMaxVal());
            EXPECT_GE(v, 0);
            lastOverall = v;
        });
        links << QObject::connect(&b, &Backup::TableChange, [this](qint16 total, qint16 done, const QString& table) {
            if (tables.isEmpty()) firstPosition = done;
            tables << table;
            announced = total;
        });
    }
    ~Events() {
        for (const auto& l : links) QObject::disconnect(l);
    }
    Events(const Events&) = delete;
    Events& operator=(const Events&) = delete;

    QList<QMetaObject::Connection> links;
    QStringList tables;
    int firstPosition = -1;
    int lastOverall = -1;
    int announced = 0;
};

QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeAll(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

}  // namespace

class BackupTest : public CompanyDbTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        conn().execute(QStringLiteral("DROP TABLE IF EXISTS zz_bk_sample"));
        conn().execute(QStringLiteral("DROP TABLE IF EXISTS zz_bk_detail"));
        // Named to come last in the server's table list.
        conn().execute(QStringLiteral(
            "CREATE TABLE zz_bk_sample (id INT NOT NULL PRIMARY KEY, name VARCHAR(100) NULL, note TEXT NULL, "
            "amount DECIMAL(14,4) NULL, day DATE NULL, stamp DATETIME NULL, data BLOB NULL, flag TINYINT NULL, "
            "rate DOUBLE NULL) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4"));
        conn().execute(QStringLiteral("CREATE TABLE zz_bk_detail (line INT NOT NULL PRIMARY KEY, id INT NOT NULL, "
                                      "what VARCHAR(40) NOT NULL) ENGINE=InnoDB"));
        const QString insert = QStringLiteral("INSERT INTO zz_bk_sample VALUES (?,?,?,?,?,?,?,?,?)");
        conn().execute(insert, {1, QStringLiteral("O'Brien \\ \"quoted\", #1"), QStringLiteral("line one\r\nline two\rx"),
                                QStringLiteral("-12345.6789"), QDate(2024, 2, 29),
                                QDateTime(QDate(1999, 12, 31), QTime(23, 59, 58)), QByteArray("\x00\r\n'\\\xff", 6), 1,
                                0.1});
        conn().execute(insert, {2, QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant(),
                                QVariant()});
        conn().execute(insert, {3, QStringLiteral("Café – ₹"), QString(), QStringLiteral("0.0000"), QDate(2000, 1, 1),
                                QDateTime(QDate(2000, 1, 1), QTime(0, 0)), QByteArray(""), 0, -2.5e-7});
        conn().execute(QStringLiteral("INSERT INTO zz_bk_detail VALUES (10,1,'a'),(11,1,'b'),(12,2,'c'),(13,3,'d')"));
    }
    void TearDown() override {
        conn().execute(QStringLiteral("DROP TABLE IF EXISTS zz_bk_sample"));
        conn().execute(QStringLiteral("DROP TABLE IF EXISTS zz_bk_detail"));
    }

    static QMap<QString, QString> checksums() { return tableChecksums(conn()); }

    static QStringList scratchLeft() {
        QStringList names;
        for (Recordset rs = conn().openRecordset(
                 QStringLiteral("SELECT SCHEMA_NAME FROM information_schema.SCHEMATA WHERE SCHEMA_NAME IN (?, ?)"),
                 {Backup::restoreScratchName(dbName()), Backup::replacedScratchName(dbName())});
             !rs.eof(); rs.moveNext())
            names << rs.value(0).toString();
        return names;
    }

    QString dump() {
        Backup b;
        b.setDBConnection(&conn());
        b.setBackupFileName(path(QStringLiteral("full.sql")));
        EXPECT_TRUE(b.Arcbox());
        return b.BackupFileName();
    }

    QString path(const QString& name) const { return dir.filePath(name); }

    QTemporaryDir dir;
};

TEST_F(BackupTest, DumpAndRestoreBringBackEveryTableWithItsValues) {
    conn().execute(QStringLiteral("UPDATE zz_bk_sample SET day = '0000-00-00', stamp = '0000-00-00 00:00:00' WHERE id = 3"));
    const QMap<QString, QString> before = checksums();
    Backup b;
    EXPECT_EQ(b.ProgressMaxVal(), 1000);
    b.setDBConnection(&conn());
    b.setProgressMaxVal(5000);
    b.setBackupFileName(path(QStringLiteral("full.sql")));
    {
        Events ev(b);
        ASSERT_TRUE(b.Arcbox());
        EXPECT_EQ(ev.firstPosition, 1);
        EXPECT_EQ(ev.lastOverall, 5000);
        EXPECT_EQ(ev.tables.size(), before.size());
        EXPECT_EQ(ev.tables.last(), QStringLiteral("`zz_bk_sample`"));
    }
    EXPECT_FALSE(conn().inTransaction());
    const QByteArray bytes = readAll(b.BackupFileName());
    EXPECT_EQ(QFile::permissions(b.BackupFileName()) & 0x0077, 0) << "a dump is a private file";
    EXPECT_TRUE(bytes.startsWith("#,TimeStamp,"));
    EXPECT_EQ(bytes.count('\r'), bytes.count("\r\n")) << "every CR ends a line";
    EXPECT_TRUE(bytes.contains("#,DataBase," + dbName().toUtf8() + "\r\n"));
    EXPECT_TRUE(bytes.contains("X'000D0A275CFF'"));
    EXPECT_TRUE(bytes.contains("'2024-02-29 00:00:00'")) << "a date is written with its time";

    // The company changes after the backup; the restore brings back the backup.
    conn().execute(QStringLiteral("DELETE FROM zz_bk_sample WHERE id = 1"));
    conn().execute(QStringLiteral("UPDATE zz_bk_sample SET name = 'changed' WHERE id = 3"));
    conn().execute(QStringLiteral("DELETE FROM zz_bk_detail"));
    Answers answers;
    Events ev(b);
    ASSERT_TRUE(b.RestoreDB());
    ASSERT_EQ(answers.seen.size(), 1);
    EXPECT_TRUE(answers.seen[0].startsWith(QStringLiteral("Backup Created on ")));
    EXPECT_TRUE(answers.seen[0].endsWith(QStringLiteral(". Are you sure to Continue?")));
    EXPECT_EQ(ev.firstPosition, 0);
    EXPECT_EQ(ev.lastOverall, 5000);
    EXPECT_EQ(checksums(), before);
    EXPECT_TRUE(scratchLeft().isEmpty());

    Recordset rs = conn().openRecordset(QStringLiteral("SELECT * FROM zz_bk_sample ORDER BY id"));
    ASSERT_EQ(rs.recordCount(), 3);
    EXPECT_EQ(rs.text(QStringLiteral("name")), QStringLiteral("O'Brien \\ \"quoted\", #1"));
    EXPECT_EQ(rs.text(QStringLiteral("note")), QStringLiteral("line one\r\nline two\rx"));
    EXPECT_EQ(rs.text(QStringLiteral("amount")), QStringLiteral("-12345.6789"));
    EXPECT_EQ(rs.value(QStringLiteral("day")).toDate(), QDate(2024, 2, 29));
    EXPECT_EQ(rs.value(QStringLiteral("stamp")).toDateTime(), QDateTime(QDate(1999, 12, 31), QTime(23, 59, 58)));
    EXPECT_EQ(rs.value(QStringLiteral("data")).toByteArray(), QByteArray("\x00\r\n'\\\xff", 6));
    rs.moveNext();
    for (int i = 1; i < rs.fieldCount(); ++i) EXPECT_TRUE(rs.value(i).isNull()) << rs.fieldName(i).toStdString();
    rs.moveNext();
    EXPECT_EQ(rs.text(QStringLiteral("name")), QStringLiteral("Café – ₹"));
    EXPECT_EQ(rs.text(QStringLiteral("note")), QString(""));
    EXPECT_FALSE(rs.value(QStringLiteral("note")).isNull());
    EXPECT_EQ(rs.value(QStringLiteral("data")).toByteArray(), QByteArray(""));
    EXPECT_FALSE(rs.value(QStringLiteral("data")).isNull());
}

// The dump's statements are the server's own SQL: the standard client runs
// them, unchanged, into an empty database, and every table comes out as the
// company holds it (texts with quotes, backslashes, CR and LF, binaries,
// dates, nulls, decimals and doubles among them).
// The progress a dump and its restore report, event by event, as the file's
// own header lines give it: the table bar from 0 to the maximum over a
// table's rows (a restore's statements, the count plus 2), the overall bar
// that share of one table over the tables begun, halves rounded to even.
TEST_F(BackupTest, DumpAndRestoreReportEveryRowsProgressAsTheFileCountsIt) {
    // An odd maximum, so that halves come up to be rounded.
    const qint16 max = 1001;
    Backup b;
    b.setDBConnection(&conn());
    b.setProgressMaxVal(max);
    QStringList seen;
    QObject::connect(&b, &Backup::TableChange, [&](qint16 total, qint16 at, const QString& table) {
        seen << QStringLiteral("table %1 %2 %3").arg(total).arg(at).arg(table);
    });
    QObject::connect(&b, &Backup::TableProgress, [&](qint16 v, qint32 rows, qint32 done) {
        seen << QStringLiteral("rows %1 %2 %3").arg(v).arg(rows).arg(done);
    });
    QObject::connect(&b, &Backup::DBProgress, [&](qint16 v) { seen << QStringLiteral("overall %1").arg(v); });
    b.setBackupFileName(path(QStringLiteral("full.sql")));
    ASSERT_TRUE(b.Arcbox());
    QStringList lines;
    for (const QByteArray& l : readAll(b.BackupFileName()).split('\r'))
        if (const QByteArray line = l.startsWith('\n') ? l.mid(1) : l; !line.isEmpty()) lines << QString::fromUtf8(line);
    const auto rounded = [](double x) { return int(std::nearbyint(x)); };  // halves to even
    const auto rowEvents = [&](QStringList& out, int rows, int done, int total, int begun) {
        const int v = std::min<int>(max, rounded(double(done) / rows * max));
        out << QStringLiteral("rows %1 %2 %3").arg(v).arg(rows).arg(done) << QStringLiteral("overall %1").arg(v / total + begun);
    };

    QStringList expected;
    int total = 0, finished = 0;
    for (const QString& line : lines) {
        const QStringList f = line.split(QLatin1Char(','));
        if (f[0] != QLatin1String("#")) continue;
        if (f[1] == QLatin1String("Tables")) total = f[2].toInt();
        if (f[1] == QLatin1String("Table")) expected << QStringLiteral("table %1 %2 %3").arg(total).arg(finished + 1).arg(f[2]);
        if (f[1] == QLatin1String("Rows")) {
            const int begun = rounded(double(finished) / total * max);
            for (int r = 1; r <= f[2].toInt(); ++r) rowEvents(expected, f[2].toInt(), r, total, begun);
            expected << QStringLiteral("overall %1").arg(rounded(double(++finished) / total * max));
        }
    }
    ASSERT_GT(total, 2);
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(seen.last(), QStringLiteral("overall %1").arg(max));

    seen.clear();
    expected.clear();
    Answers answers;
    ASSERT_TRUE(b.RestoreDB());
    int at = -1, rows = 1, done = 0, begun = 0;
    for (const QString& line : lines) {
        const QStringList f = line.split(QLatin1Char(','));
        if (f[0] != QLatin1String("#")) {
            if (++done > rows) done = 0;
            rowEvents(expected, rows, done, total, begun);
        } else if (f[1] == QLatin1String("Table")) {
            begun = rounded(double(++at) / total * max);
            expected << QStringLiteral("table %1 %2 %3").arg(total).arg(at).arg(f[2]) << QStringLiteral("overall %1").arg(begun);
        } else if (f[1] == QLatin1String("Rows")) {
            rows = f[2].toInt() + 2;
            done = 0;
        }
    }
    expected << QStringLiteral("rows %1 %2 %2").arg(max).arg(rows) << QStringLiteral("overall %1").arg(max);
    EXPECT_EQ(seen, expected);
}

TEST_F(BackupTest, TheStandardClientRunsTheDumpsStatementsIntoTheSameTables) {
    const QByteArray bytes = readAll(dump());
    // A line ends at CR LF; a line feed alone belongs to its statement (a
    // creation, a text).
    QByteArray script, line;
    for (const QByteArray& piece : bytes.split('\n')) {
        const bool ends = piece.endsWith('\r');
        line += ends ? piece.chopped(1) : piece;
        if (!ends) {
            line += '\n';
            continue;
        }
        if (!line.startsWith('#')) script += line + ";\n";
        line.clear();
    }
    const QString copy = dbName() + QStringLiteral("_cli");
    const QString quoted = Connection::quoteDatabaseName(copy);
    conn().execute(QStringLiteral("DROP DATABASE IF EXISTS ") + quoted);
    conn().execute(QStringLiteral("CREATE DATABASE ") + quoted);

    const QString server = TestServer::server();
    QStringList args{QStringLiteral("--batch"), QStringLiteral("--default-character-set=utf8mb4"),
                     QStringLiteral("--database=") + copy};
    if (server.contains(QLatin1Char('/'))) {
        args << QStringLiteral("--socket=") + server;
    } else {
        const QStringList hostPort = server.split(QLatin1Char(':'));
        args << QStringLiteral("--host=") + hostPort.value(0) << QStringLiteral("--protocol=TCP")
             << QStringLiteral("--user=") + qEnvironmentVariable("CORVENA_TEST_USER")
             << QStringLiteral("--password=") + qEnvironmentVariable("CORVENA_TEST_PASSWORD");
        if (hostPort.size() > 1) args << QStringLiteral("--port=") + hostPort.value(1);
    }
    QProcess client;
    client.start(QStringLiteral("mariadb"), args);
    ASSERT_TRUE(client.waitForStarted(10000)) << "the mariadb client is part of the setup";
    client.write(script);
    client.closeWriteChannel();
    ASSERT_TRUE(client.waitForFinished(120000));
    EXPECT_EQ(client.exitCode(), 0) << client.readAllStandardError().toStdString();

    QStringList differ;
    for (Recordset rs = conn().openRecordset(QStringLiteral("SHOW FULL TABLES WHERE Table_type = 'BASE TABLE'"));
         !rs.eof(); rs.moveNext()) {
        const QString table = Connection::quoteIdentifier(rs.value(0).toString());
        const QString sums = QStringLiteral("CHECKSUM TABLE ") + table + QStringLiteral(", ") + quoted +
                             QLatin1Char('.') + table;
        Recordset both = conn().openRecordset(sums);
        const QVariant own = both.value(1);
        both.moveNext();
        if (both.eof() || both.value(1) != own) differ << table;
    }
    conn().execute(QStringLiteral("DROP DATABASE IF EXISTS ") + quoted);
    EXPECT_TRUE(differ.isEmpty()) << differ.join(QLatin1Char(' ')).toStdString();
}

TEST_F(BackupTest, ALargeTableGoesOutWholeInOrderWithARowByRowCount) {
    // Several reading batches and a part batch: every row once, in the order read.
    constexpr int kRows = 10001;
    conn().execute(QStringLiteral("INSERT INTO zz_bk_sample (id, name, note, amount) SELECT seq + 100, "
                                  "CONCAT('Row ''', seq, '\\\\'), REPEAT('ab\\r\\n', seq MOD 7), seq / 3 "
                                  "FROM seq_1_to_%1")
                       .arg(kRows - 3));
    const QMap<QString, QString> before = checksums();
    Backup b;
    b.setDBConnection(&conn());
    b.setBackupFileName(path(QStringLiteral("large.sql")));
    QList<qint32> counts;
    const auto link = QObject::connect(&b, &Backup::TableProgress, [&](qint16, qint32 rows, qint32 done) {
        if (rows == kRows) counts << done;
    });
    const bool done = b.Arcbox();
    QObject::disconnect(link);
    ASSERT_TRUE(done);
    ASSERT_EQ(counts.size(), kRows);
    for (int i = 0; i < counts.size(); ++i) ASSERT_EQ(counts[i], i + 1);

    const QList<QByteArray> lines = readAll(b.BackupFileName()).split('\n');
    QList<int> ids;
    for (const QByteArray& line : lines)
        if (line.startsWith("insert into `zz_bk_sample`"))
            ids << line.mid(line.indexOf("values (") + 8).split(',')[0].toInt();
    ASSERT_EQ(ids.size(), kRows);
    EXPECT_TRUE(std::is_sorted(ids.begin(), ids.end()));
    EXPECT_EQ(ids.last(), kRows - 3 + 100);
    EXPECT_TRUE(lines.contains("#,Rows," + QByteArray::number(kRows) + "\r"));

    conn().execute(QStringLiteral("DELETE FROM zz_bk_sample WHERE id > 5000"));
    Answers answers;
    ASSERT_TRUE(b.RestoreDB());
    EXPECT_EQ(checksums(), before);
}

// Tables taken as their rows come (every table here, the limit set below the
// smallest) give the very dump of tables read whole: each count ahead of its
// rows, every row once in order, and no spool left beside the file. The
// program's connection stays free meanwhile, and the progress ends at the true
// count.
TEST_F(BackupTest, TablesTakenAsTheirRowsComeGiveTheSameDump) {
    constexpr int kRows = 5000;  // more than one reading batch
    conn().execute(QStringLiteral("INSERT INTO zz_bk_sample (id, name, note, amount) SELECT seq + 100, "
                                  "CONCAT('Row ''', seq, '\\\\'), REPEAT('ab\\r\\n', seq MOD 7), seq / 3 "
                                  "FROM seq_1_to_%1")
                       .arg(kRows - 3));
    const QMap<QString, QString> before = checksums();
    const auto dumpWith = [&](qint64 wholeBytes, const QString& name, bool probe) {
        Backup b;
        b.setDBConnection(&conn());
        b.setWholeTableBytes(wholeBytes);
        b.setBackupFileName(path(name));
        std::pair<qint32, qint32> last{0, 0};
        bool asked = false;
        const auto link = QObject::connect(&b, &Backup::TableProgress, [&](qint16, qint32 rows, qint32 done) {
            if (probe && !asked && done == 4096) {
                // Another window's question on the program's connection.
                EXPECT_EQ(conn().scalar(QStringLiteral("SELECT COUNT(*) FROM zz_bk_detail")).toInt(), 4);
                asked = true;
            }
            if (rows >= kRows - 1000) last = {rows, done};
        });
        EXPECT_TRUE(b.Arcbox());
        QObject::disconnect(link);
        EXPECT_EQ(asked, probe);
        EXPECT_EQ(last, std::make_pair(kRows, kRows));
        const QByteArray bytes = readAll(b.BackupFileName());
        return bytes.mid(bytes.indexOf('\n'));  // all but the time stamp
    };
    const QByteArray whole = dumpWith(qint64(1) << 40, QStringLiteral("whole.sql"), false);
    const QByteArray streamed = dumpWith(-1, QStringLiteral("streamed.sql"), true);
    EXPECT_TRUE(whole.contains("\r\n#,Rows," + QByteArray::number(kRows) + "\r\ninsert into `zz_bk_sample`"));
    EXPECT_EQ(streamed.size(), whole.size());
    EXPECT_TRUE(streamed == whole);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name),
              (QStringList{QStringLiteral("streamed.sql"), QStringLiteral("whole.sql")}));

    conn().execute(QStringLiteral("DELETE FROM zz_bk_sample WHERE id > 1000"));
    Backup b;
    b.setDBConnection(&conn());
    b.setBackupFileName(path(QStringLiteral("streamed.sql")));
    Answers answers;
    ASSERT_TRUE(b.RestoreDB());
    EXPECT_EQ(checksums(), before);
}

TEST_F(BackupTest, RestoreFailingAtTheLastTableLeavesTheCompanyAsItWas) {
    const QString file = dump();
    QByteArray bytes = readAll(file);
    // The last statement of the file repeats a row of the last table: it fails on
    // its key after every other table has been run.
    const qsizetype first = bytes.indexOf("insert into `zz_bk_sample`");
    ASSERT_GE(first, 0);
    bytes += bytes.mid(first, bytes.indexOf("\r\n", first) + 2 - first);
    writeAll(file, bytes);

    conn().execute(QStringLiteral("UPDATE zz_bk_sample SET name = 'after the backup' WHERE id = 2"));
    conn().execute(QStringLiteral("INSERT INTO zz_bk_detail VALUES (99, 9, 'new')"));
    const QMap<QString, QString> before = checksums();

    Backup b;
    b.setDBConnection(&conn());
    b.setBackupFileName(file);
    Answers answers;
    EXPECT_THROW(b.RestoreDB(), DbException);
    EXPECT_FALSE(conn().inTransaction());
    EXPECT_EQ(checksums(), before);
    EXPECT_EQ(conn().scalar(QStringLiteral("SELECT name FROM zz_bk_sample WHERE id = 2")).toString(),
              QStringLiteral("after the backup"));
    EXPECT_TRUE(scratchLeft().isEmpty());
}

TEST_F(BackupTest, CraftedFilesAreRefusedBeforeAnythingRuns) {
    const QByteArray head = "#,TimeStamp,01-Jan-2025 10:00:00 AM\r\n#,DataBase,x\r\n#,Tables,1\r\n"
                            "#,Table,`zz_bk_detail`\r\ndrop table if exists `zz_bk_detail`\r\n"
                            "CREATE TABLE `zz_bk_detail` (\n  `line` int NOT NULL,\n  `id` int NOT NULL,\n"
                            "  `what` varchar(40) NOT NULL,\n  PRIMARY KEY (`line`)\n) ENGINE=InnoDB\r\n"
                            "#,Rows,2\r\ninsert into `zz_bk_detail`(line,id,what) values (1,1,'x')\r\n";
    const char* crafted[] = {
        "update `zz_bk_detail` set what='y'",
        "insert into `zz_bk_other`(line) values (2)",
        "insert into `zz_bk_detail`(line,id,what) values (2,2,'y'); drop database `corvena23`",
        "insert into `zz_bk_detail`(line,id,evil) values (2,2,'y')",
        "delete from `zz_bk_detail` where line in (1) or 1=1",
        "CREATE TABLE `zz_bk_detail` (`a` int) SELECT * FROM mysql.user",
        "drop database `corvena23`",
    };
    const QMap<QString, QString> before = checksums();
    for (const char* line : crafted) {
        const QString file = path(QStringLiteral("crafted.sql"));
        writeAll(file, head + line + "\r\n");
        Backup b;
        b.setDBConnection(&conn());
        b.setBackupFileName(file);
        Answers answers;
        EXPECT_THROW(b.RestoreDB(), DbException) << line;
        EXPECT_TRUE(answers.seen.isEmpty()) << line << ": refused before the question";
    }
    EXPECT_EQ(checksums(), before);
    EXPECT_TRUE(scratchLeft().isEmpty());
    EXPECT_TRUE(TemplateDatabase::databaseExists(conn(), TemplateDatabase::name()));

    // The same head without the crafted line is a good file, taken of another
    // database: a No to its question changes nothing; a Yes runs it into the
    // company that is open.
    writeAll(path(QStringLiteral("good.sql")), head);
    Backup b;
    b.setDBConnection(&conn());
    b.setBackupFileName(path(QStringLiteral("good.sql")));
    Answers answers;
    answers.answer = MsgBox::No;
    EXPECT_FALSE(b.RestoreDB());
    EXPECT_EQ(answers.seen, (QStringList{QStringLiteral("Backup Created on 01-Jan-2025 10:00:00 AM. Are you sure to Continue?"),
                                         QStringLiteral("Restore Cancelled.")}));
    EXPECT_EQ(checksums(), before);
    answers.answer = MsgBox::Yes;
    answers.seen.clear();
    ASSERT_TRUE(b.RestoreDB());
    EXPECT_EQ(answers.seen, QStringList{QStringLiteral("Backup Created on 01-Jan-2025 10:00:00 AM. Are you sure to Continue?")});
    EXPECT_EQ(conn().scalar(QStringLiteral("SELECT COUNT(*) FROM zz_bk_detail")).toInt(), 1);
}

// A full restore replaces the company's tables with those the file creates: a
// table with other columns than the company's (its own name, say `area` with
// one column `a`) is refused, naming the table, before anything runs. A backup
// of an older version, lacking only what the schema upgrade adds, is taken.
TEST_F(BackupTest, ATableWithOtherColumnsThanTheCompanysIsRefused) {
    const auto file = [](const QByteArray& table, const QByteArray& create) {
        return "#,TimeStamp,01-Jan-2025 10:00:00 AM\r\n#,DataBase,x\r\n#,Tables,1\r\n#,Table,`" + table +
               "`\r\ndrop table if exists `" + table + "`\r\n" + create + "\r\n#,Rows,0\r\n";
    };
    const struct {
        QByteArray table;
        QByteArray create;
    } refused[] = {
        {"area", "CREATE TABLE `area` (\n  `a` int\n) ENGINE=InnoDB"},
        {"zz_bk_detail", "CREATE TABLE `zz_bk_detail` (\n  `line` int NOT NULL,\n  `id` int NOT NULL,\n"
                         "  PRIMARY KEY (`line`)\n) ENGINE=InnoDB"},
        {"zz_bk_detail", "CREATE TABLE `zz_bk_detail` (\n  `line` int NOT NULL,\n  `id` int NOT NULL,\n"
                         "  `what` varchar(40) NOT NULL,\n  `extra` int,\n  PRIMARY KEY (`line`)\n) ENGINE=InnoDB"},
    };
    const QMap<QString, QString> before = checksums();
    for (const auto& c : refused) {
        writeAll(path(QStringLiteral("columns.sql")), file(c.table, c.create));
        Backup b;
        b.setDBConnection(&conn());
        b.setBackupFileName(path(QStringLiteral("columns.sql")));
        Answers answers;
        try {
            b.RestoreDB();
            ADD_FAILURE() << c.create.constData() << ": restored";
        } catch (const DbException& e) {
            EXPECT_TRUE(e.description().contains(QStringLiteral("`%1`").arg(QString::fromLatin1(c.table))))
                << e.description().toStdString();
        }
        EXPECT_TRUE(answers.seen.isEmpty()) << c.create.constData() << ": refused before the question";
    }
    EXPECT_EQ(checksums(), before);
    EXPECT_TRUE(scratchLeft().isEmpty());

    // Bill-wise opening balances as a company of version 2.3 keeps them: no Balance.
    const QString create = conn().openRecordset(QStringLiteral("SHOW CREATE TABLE ledbalancedet")).value(1).toString();
    QStringList lines = create.split(QLatin1Char('\n'));
    lines.removeIf([](const QString& l) { return l.contains(QStringLiteral("`Balance`")); });
    ASSERT_EQ(lines.size(), create.split(QLatin1Char('\n')).size() - 1);
    writeAll(path(QStringLiteral("older.sql")), file("ledbalancedet", lines.join(QLatin1Char('\n')).toUtf8()));
    Backup b;
    b.setDBConnection(&conn());
    b.setBackupFileName(path(QStringLiteral("older.sql")));
    Answers answers;
    EXPECT_TRUE(b.RestoreDB());
    EXPECT_EQ(conn().scalar(QStringLiteral("SELECT COUNT(*) FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = ? "
                                           "AND TABLE_NAME = 'ledbalancedet' AND COLUMN_NAME = 'Balance'"),
                            {dbName()})
                  .toInt(),
              0);
    // The upgrade gives it back, as opening the company would.
    const UpgradeColumn& balance = UpgradeColumns::of(QStringLiteral("ledbalancedet"), QStringLiteral("Balance"));
    conn().execute(QStringLiteral("ALTER TABLE ledbalancedet ADD COLUMN Balance %1 AFTER VDate")
                       .arg(QString::fromLatin1(balance.definition)));
}

// An export's tables taken as their rows come (spooled beside the file until
// each count is known) give the very file of tables read whole, a master's
// keys and its detail rows included, and leave no spool behind.
TEST_F(BackupTest, AnExportOfTablesTakenAsTheirRowsComeIsTheSameFile) {
    conn().execute(QStringLiteral("INSERT INTO zz_bk_sample (id, name, note, amount) SELECT seq + 100, "
                                  "CONCAT('Row ''', seq), REPEAT('ab\\r\\n', seq MOD 7), seq / 3 FROM seq_1_to_5000"));
    const QList<ExportEntry> entries{
        {QStringLiteral("zz_bk_sample"), QString(), QString(), QString(), {}},
        {QStringLiteral("zz_bk_sample"), QStringLiteral("zz_bk_detail"), QStringLiteral("id"), QString(),
         {{QStringLiteral("id"), QStringLiteral("<="), 2}}},
    };
    const auto exportWith = [&](qint64 wholeBytes, const QString& name) {
        Backup b;
        b.setDBConnection(&conn());
        b.setWholeTableBytes(wholeBytes);
        b.setBackupFileName(path(name));
        EXPECT_TRUE(b.ExportData(entries, QStringLiteral("p")));
        const QByteArray bytes = readAll(b.BackupFileName());
        return bytes.mid(bytes.indexOf("#,DataBase"));  // all but the time stamp
    };
    const QByteArray whole = exportWith(qint64(1) << 40, QStringLiteral("whole.sql"));
    EXPECT_EQ(whole.count("replace into `zz_bk_sample`"), 5003 + 2);
    EXPECT_TRUE(whole.contains("delete from `zz_bk_detail` where `id` in ("));
    EXPECT_TRUE(exportWith(-1, QStringLiteral("streamed.sql")) == whole);
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Hidden | QDir::Files).filter(QStringLiteral(".corvena-dump")).isEmpty());
}

TEST_F(BackupTest, ExportWritesChosenRowsAndImportMergesThem) {
    Backup b;
    b.setDBConnection(&conn());
    b.setBackupFileName(path(QStringLiteral("export.sql")));
    const QList<ExportEntry> entries{
        {QStringLiteral("zz_bk_sample"), QStringLiteral("zz_bk_detail"), QStringLiteral("id"), QString(),
         {{QStringLiteral("id"), QStringLiteral("<="), 2}, {QStringLiteral("name"), QStringLiteral("<>"),
                                                            QStringLiteral("x' OR '1'='1")}}},
    };
    Events ev(b);
    ASSERT_TRUE(b.ExportData(entries, QStringLiteral("01/04/2024 - 31/03/2025")));
    EXPECT_EQ(ev.tables, (QStringList{QStringLiteral("`zz_bk_sample`"), QStringLiteral("`zz_bk_detail`")}));
    EXPECT_EQ(ev.firstPosition, 1);
    EXPECT_EQ(ev.announced, 2);
    const QString text = QString::fromUtf8(readAll(b.BackupFileName()));
    const QStringList lines = text.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    EXPECT_EQ(lines.value(0), QStringLiteral("#,File,Export,01/04/2024 - 31/03/2025"));
    // Row 2 has a null name, so "<>" leaves only row 1; its detail rows follow.
    EXPECT_EQ(lines.filter(QStringLiteral("replace into `zz_bk_sample`")).size(), 1);
    EXPECT_TRUE(lines.contains(QStringLiteral("delete from `zz_bk_detail` where `id` in (1)")));
    EXPECT_EQ(lines.filter(QStringLiteral("insert into `zz_bk_detail`")).size(), 2);
    EXPECT_FALSE(text.contains(QStringLiteral("drop table")));

    // Import: the exported rows come back over changed ones; other rows stay.
    conn().execute(QStringLiteral("UPDATE zz_bk_sample SET name = 'changed' WHERE id IN (1, 3)"));
    conn().execute(QStringLiteral("UPDATE zz_bk_detail SET what = 'changed'"));
    Answers answers;
    answers.answer = MsgBox::No;
    EXPECT_FALSE(b.RestoreDB(true));
    EXPECT_EQ(answers.seen.value(1), QStringLiteral("Import Operation Cancelled."));
    EXPECT_EQ(conn().scalar(QStringLiteral("SELECT name FROM zz_bk_sample WHERE id = 1")).toString(),
              QStringLiteral("changed"));
    answers.answer = MsgBox::Yes;
    answers.seen.clear();
    ASSERT_TRUE(b.RestoreDB(true));
    EXPECT_TRUE(answers.seen.value(0).startsWith(QStringLiteral("Data Exported on: ")));
    EXPECT_TRUE(answers.seen.value(0).contains(QStringLiteral("\r\nPeriod: 01/04/2024 - 31/03/2025\r\n")));
    EXPECT_EQ(conn().scalar(QStringLiteral("SELECT name FROM zz_bk_sample WHERE id = 1")).toString(),
              QStringLiteral("O'Brien \\ \"quoted\", #1"));
    EXPECT_EQ(conn().scalar(QStringLiteral("SELECT name FROM zz_bk_sample WHERE id = 3")).toString(),
              QStringLiteral("changed"));
    EXPECT_EQ(conn().scalar(QStringLiteral("SELECT GROUP_CONCAT(what ORDER BY line) FROM zz_bk_detail")).toString(),
              QStringLiteral("a,b,changed,changed"));

    // Restore mode would run an export's rows over the company's by their
    // keys: it refuses the file, naming the import, before asking anything.
    conn().execute(QStringLiteral("UPDATE zz_bk_sample SET name = 'again' WHERE id = 1"));
    answers.seen.clear();
    try {
        b.RestoreDB(false);
        ADD_FAILURE() << "an export was restored";
    } catch (const DbException& e) {
        EXPECT_EQ(e.description(), Backup::exportNotRestoredText());
    }
    EXPECT_TRUE(answers.seen.isEmpty());
    EXPECT_EQ(conn().scalar(QStringLiteral("SELECT name FROM zz_bk_sample WHERE id = 1")).toString(),
              QStringLiteral("again"));

    // A full dump is no import file.
    const QString full = dump();
    b.setBackupFileName(full);
    answers.seen.clear();
    EXPECT_FALSE(b.RestoreDB(true));
    EXPECT_EQ(answers.seen, QStringList{QStringLiteral("This file is not valid for Import Operation")});
}

// A table without a key: a row the file holds twice, over the same stored
// row, is there once after the merge. An import narrowed to other tables is
// refused whole.
TEST_F(BackupTest, AKeylessRowMergedAgainIsThereOnceAndImportTablesNarrowTheFile) {
    conn().execute(QStringLiteral("DROP TABLE IF EXISTS zz_bk_lines"));
    conn().execute(QStringLiteral("CREATE TABLE zz_bk_lines (a INT NOT NULL, b VARCHAR(10) NULL, c DECIMAL(18,4) NULL)"));
    conn().execute(QStringLiteral("INSERT INTO zz_bk_lines VALUES (1, NULL, 2.5), (2, 'x', NULL), (2, 'x', NULL)"));
    Backup b;
    b.setDBConnection(&conn());
    b.setBackupFileName(path(QStringLiteral("keyless.sql")));
    const QList<ExportEntry> entries{{QStringLiteral("zz_bk_lines"), QString(), QString(), QString(), {}},
                                     {QStringLiteral("zz_bk_lines"), QString(), QString(), QString(),
                                      {{QStringLiteral("a"), QStringLiteral("="), 1}}}};
    ASSERT_TRUE(b.ExportData(entries, QStringLiteral("p")));
    conn().execute(QStringLiteral("DELETE FROM zz_bk_lines WHERE a = 2"));
    Answers answers;
    ASSERT_TRUE(b.RestoreDB(true));
    const auto rows = [] {
        QStringList out;
        for (Recordset rs = conn().openRecordset(QStringLiteral("SELECT a, IFNULL(b, '-'), IFNULL(c, '-') FROM "
                                                                "zz_bk_lines ORDER BY a"));
             !rs.eof(); rs.moveNext())
            out << rs.value(0).toString() + QLatin1Char(' ') + rs.value(1).toString() + QLatin1Char(' ') +
                       rs.value(2).toString();
        return out;
    };
    EXPECT_EQ(rows(), (QStringList{QStringLiteral("1 - 2.5000"), QStringLiteral("2 x -")}));

    b.setImportTables({QStringLiteral("zz_bk_sample")});
    try {
        b.RestoreDB(true);
        ADD_FAILURE() << "a file writing another table was run";
    } catch (const DbException& e) {
        EXPECT_TRUE(QString::fromStdString(e.what()).contains(QStringLiteral("zz_bk_lines"))) << e.what();
    }
    EXPECT_EQ(rows(), (QStringList{QStringLiteral("1 - 2.5000"), QStringLiteral("2 x -")}));
    conn().execute(QStringLiteral("DROP TABLE zz_bk_lines"));
}

// The export writes the rows as the server gives their text: every kind of
// value comes back from an import exactly, table for table (the checksum of a
// table covers every column of every row).
TEST_F(BackupTest, AnExportImportedGivesEveryKindOfValueBackExactly) {
    conn().execute(QStringLiteral("DROP TABLE IF EXISTS zz_bk_values"));
    conn().execute(QStringLiteral(
        "CREATE TABLE zz_bk_values (id INT NOT NULL PRIMARY KEY, t VARCHAR(60) NULL, f FLOAT NULL, d DOUBLE NULL, "
        "tm TIME NULL, y YEAR NULL, e ENUM('a','b') NULL, b VARBINARY(12) NULL, n BIGINT NULL, "
        "m DECIMAL(18,4) NULL) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4"));
    const struct {
        QVariantList row;
        const char* what;
    } cases[] = {
        {{1, QStringLiteral("nul \0, ctrl-z \x1a"), 123456.789, 0.1, QStringLiteral("-12:30:05"), 2024,
          QStringLiteral("b"), QByteArray("\x00\x1a'\\", 4), QStringLiteral("-9223372036854775808"),
          QStringLiteral("99999999999999.9999")},
         "control characters, a float beyond six digits, the ends of the ranges"},
        {{2, QStringLiteral("line\nfeed and\r\nreturn, 'quoted' \\"), 1.1, -2.5e-7, QStringLiteral("838:59:59"),
          1901, QStringLiteral("a"), QByteArray(""), 0, QStringLiteral("-0.0001")},
         "line ends, quotes, backslashes, a long time, an empty binary"},
        {{3, QStringLiteral("दवा Café ₹ 😀"), QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant(),
          QVariant(), QVariant()},
         "characters beyond one byte, nulls everywhere else"},
        {{4, QStringLiteral(""), 0.0, 1e300, QStringLiteral("00:00:00"), 2155, QStringLiteral("a"), QByteArray("\xff"),
          1, QStringLiteral("0.0000")},
         "empty text, zeros, the largest year"},
    };
    for (const auto& c : cases)
        conn().execute(QStringLiteral("INSERT INTO zz_bk_values VALUES (?,?,?,?,?,?,?,?,?,?)"), c.row);
    const auto sum = [] {
        return conn().openRecordset(QStringLiteral("CHECKSUM TABLE zz_bk_values")).value(1).toString();
    };
    const QString before = sum();
    Backup b;
    b.setDBConnection(&conn());
    b.setBackupFileName(path(QStringLiteral("values.sql")));
    ASSERT_TRUE(b.ExportData({{QStringLiteral("zz_bk_values"), QString(), QString(), QString(), {}}},
                             QStringLiteral("p")));
    conn().execute(QStringLiteral("DELETE FROM zz_bk_values"));
    Answers answers;
    ASSERT_TRUE(b.RestoreDB(true));
    EXPECT_EQ(sum(), before);
    for (const auto& c : cases)
        EXPECT_EQ(conn().scalar(QStringLiteral("SELECT COUNT(*) FROM zz_bk_values WHERE id = ? AND t <=> ?"),
                                {c.row.at(0), c.row.at(1)})
                      .toInt(),
                  1)
            << c.what;
    conn().execute(QStringLiteral("DROP TABLE zz_bk_values"));
}

TEST_F(BackupTest, ExportAsksAtAMissingTableAndReportsAStopAsNotDone) {
    Backup b;
    b.setDBConnection(&conn());
    b.setBackupFileName(path(QStringLiteral("export.sql")));
    const QList<ExportEntry> entries{{QStringLiteral("zz_bk_missing"), QString(), QString(), QString(), {}},
                                     {QStringLiteral("zz_bk_detail"), QString(), QString(), QString(), {}}};
    Answers answers;
    ASSERT_TRUE(b.ExportData(entries, QStringLiteral("p")));
    EXPECT_EQ(answers.seen,
              QStringList{QStringLiteral("Table `zz_bk_missing` not found. Do you want to continue?")});
    const QString text = QString::fromUtf8(readAll(b.BackupFileName()));
    EXPECT_TRUE(text.contains(QStringLiteral("#,Table,`zz_bk_missing`\r\n#,Table,`zz_bk_detail`\r\n#,Rows,4\r\n")));

    answers.answer = MsgBox::No;
    answers.seen.clear();
    EXPECT_FALSE(b.ExportData(entries, QStringLiteral("p")));
    EXPECT_EQ(answers.seen.value(1), QStringLiteral("Export Operation Failed"));

    // A filter's column is checked against the table.
    const QList<ExportEntry> bad{{QStringLiteral("zz_bk_detail"), QString(), QString(), QString(),
                                  {{QStringLiteral("line) OR (1"), QStringLiteral("="), 1}}}};
    EXPECT_THROW(b.ExportData(bad, QStringLiteral("p")), DbException);
}

TEST_F(BackupTest, TheDumpIsOneMomentOfTheCompany) {
    // Another desk writes while the dump runs: the file holds the company as it
    // was when the dump began, in every table.
    Connection other;
    other.open(connectionString());
    Backup b;
    b.setDBConnection(&conn());
    b.setBackupFileName(path(QStringLiteral("moment.sql")));
    bool wrote = false;
    QObject::connect(&b, &Backup::TableChange, &b, [&](qint16, qint16 position, const QString&) {
        if (position != 1) return;
        other.execute(QStringLiteral("INSERT INTO zz_bk_sample (id, name) VALUES (50, 'written meanwhile')"));
        other.execute(QStringLiteral("UPDATE zz_bk_detail SET what = 'changed meanwhile'"));
        wrote = true;
    });
    ASSERT_TRUE(b.Arcbox());
    ASSERT_TRUE(wrote);
    const QByteArray bytes = readAll(b.BackupFileName());
    EXPECT_FALSE(bytes.contains("meanwhile"));
    EXPECT_TRUE(bytes.contains("#,Table,`zz_bk_sample`\r\n"));
    EXPECT_EQ(conn().scalar(QStringLiteral("SELECT COUNT(*) FROM zz_bk_sample")).toInt(), 4) << "the run has ended";
}

// Desks save all along while the dump runs, each save one row in each of two
// tables in one transaction. The dump reads its tables on several
// connections at once: each of them holds both rows of a save, or neither.
TEST_F(BackupTest, EveryConnectionOfTheDumpReadsTheSameSaves) {
    constexpr int kDesks = 6;
    std::atomic<bool> stop{false};
    std::atomic<int> saved{0};
    std::vector<std::thread> desks;
    for (int desk = 0; desk < kDesks; ++desk)
        desks.emplace_back([&, desk] {
            Connection other;
            other.open(connectionString());
            for (int id = 1000 + desk; !stop; id += kDesks) {
                try {
                    other.BeginTrans();
                    other.execute(QStringLiteral("INSERT INTO zz_bk_detail VALUES (?, ?, 'pair')"), {id, id});
                    other.execute(QStringLiteral("INSERT INTO zz_bk_sample (id, name) VALUES (?, 'pair')"), {id});
                    other.CommitTrans();
                    ++saved;
                } catch (const DbException&) {
                    other.RollbackTrans();  // lost a race for a lock: nothing of it saved
                }
            }
        });
    while (saved < 50) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    const int before = saved;
    const QByteArray bytes = readAll(dump());
    const int after = saved;
    stop = true;
    for (std::thread& d : desks) d.join();
    EXPECT_GT(after, before) << "the desks saved while the dump ran";

    QList<int> samples, details;
    for (const QByteArray& line : bytes.split('\n')) {
        if (!line.contains("'pair'")) continue;
        const int id = line.mid(line.indexOf("values (") + 8).split(',')[0].toInt();
        if (line.startsWith("insert into `zz_bk_sample`")) samples << id;
        if (line.startsWith("insert into `zz_bk_detail`")) details << id;
    }
    EXPECT_GE(samples.size(), before);
    EXPECT_EQ(samples, details);
}

// A save held open on a table when the dump begins (the dump cannot hold its
// tables against writes then): after a second the dump reads on its own
// connection alone and gives the very file, without the unsaved change.
TEST_F(BackupTest, ASaveHeldOpenGivesTheSameDumpWithoutItsChange) {
    const auto body = [](const QByteArray& bytes) { return bytes.mid(bytes.indexOf('\n')); };
    const QByteArray free = body(readAll(dump()));
    Connection other;
    other.open(connectionString());
    other.BeginTrans();
    other.execute(QStringLiteral("UPDATE zz_bk_detail SET what = 'unsaved' WHERE line = 10"));
    const QByteArray held = body(readAll(dump()));
    other.RollbackTrans();
    EXPECT_FALSE(held.contains("unsaved"));
    EXPECT_EQ(held.size(), free.size());
    EXPECT_TRUE(held == free);
}
