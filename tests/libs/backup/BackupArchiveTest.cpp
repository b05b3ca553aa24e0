#include "libs/backup/BackupArchive.h"

#include "core/db/DbError.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <algorithm>

namespace {

QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeAll(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

quint32 crc32(const QByteArray& data) {
    quint32 crc = 0xFFFFFFFFu;
    for (char ch : data) {
        crc ^= quint8(ch);
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

void put16(QByteArray& b, quint16 v) { b.append(char(v & 0xFF)).append(char(v >> 8)); }
void put32(QByteArray& b, quint32 v) {
    put16(b, quint16(v & 0xFFFF));
    put16(b, quint16(v >> 16));
}

// A zip archive with stored entries of any names, as a hostile tool could make it.
QByteArray storedZip(const QList<QPair<QByteArray, QByteArray>>& entries) {
    QByteArray out, central;
    for (const auto& [name, data] : entries) {
        const quint32 offset = quint32(out.size());
        put32(out, 0x04034b50); put16(out, 20); put16(out, 0); put16(out, 0); put16(out, 0); put16(out, 0x21);
        put32(out, crc32(data)); put32(out, quint32(data.size())); put32(out, quint32(data.size()));
        put16(out, quint16(name.size())); put16(out, 0);
        out += name;
        out += data;
        put32(central, 0x02014b50); put16(central, 20); put16(central, 20); put16(central, 0); put16(central, 0);
        put16(central, 0); put16(central, 0x21); put32(central, crc32(data)); put32(central, quint32(data.size()));
        put32(central, quint32(data.size())); put16(central, quint16(name.size())); put16(central, 0);
        put16(central, 0); put16(central, 0); put16(central, 0); put32(central, 0); put32(central, offset);
        central += name;
    }
    const quint32 at = quint32(out.size());
    out += central;
    put32(out, 0x06054b50); put16(out, 0); put16(out, 0); put16(out, quint16(entries.size()));
    put16(out, quint16(entries.size())); put32(out, quint32(central.size())); put32(out, at); put16(out, 0);
    return out;
}

QString run(const QString& program, const QStringList& args, int* code = nullptr) {
    QProcess p;
    p.start(program, args);
    p.waitForFinished(60000);
    if (code) *code = p.exitCode();
    return QString::fromLocal8Bit(p.readAllStandardOutput());
}

}  // namespace

TEST(BackupArchive, WritesOnePrivateEntryThatStandardToolsAndTheReaderOpen) {
    QTemporaryDir dir;
    const QByteArray dump = QByteArray("#,TimeStamp,x\r\n") + QByteArray(300000, 'q') + QByteArray("\xff\x00 end", 6);
    writeAll(dir.filePath(QStringLiteral("dump.sql")), dump);

    EXPECT_EQ(BackupArchive::withExtension(QStringLiteral(" shop.Tqh ")), QStringLiteral("shop.Tqh"));
    EXPECT_EQ(BackupArchive::withExtension(QStringLiteral("/b/shop")), QStringLiteral("/b/shop.tqh"));
    EXPECT_EQ(BackupArchive::withExtension(QStringLiteral("/b/shop.zip")), QStringLiteral("/b/shop.zip.tqh"));

    const QString archive = dir.filePath(QStringLiteral("Shop.Tqh"));
    writeAll(archive, "an older archive of another shape");
    BackupArchive::write(dir.filePath(QStringLiteral("dump.sql")), archive);
    EXPECT_EQ(QFileInfo(archive).permissions() & 0x0077, 0) << "the archive is the owner's alone";
    EXPECT_LT(QFileInfo(archive).size(), dump.size() / 10) << "compressed";

    int code = -1;
    EXPECT_EQ(run(QStringLiteral("unzip"), {QStringLiteral("-Z1"), archive}, &code), QStringLiteral("Shop.Tqh.BAK\n"));
    run(QStringLiteral("unzip"), {QStringLiteral("-tq"), archive}, &code);
    EXPECT_EQ(code, 0);
    // zipinfo reads the entry as zip -9 writes one: deflated at the highest
    // level, no password, no comment.
    const QString details = run(QStringLiteral("unzip"), {QStringLiteral("-Zv"), archive}, &code);
    EXPECT_TRUE(details.contains(QRegularExpression(QStringLiteral("compression sub-type \\(deflation\\): +maximum"))))
        << details.toStdString();
    EXPECT_TRUE(details.contains(QRegularExpression(QStringLiteral("file security status: +not encrypted"))));
    EXPECT_TRUE(details.contains(QStringLiteral("There is no zipfile comment.")));
    // The standard unzip gives the dump back as the owner's alone.
    const QString unzipped = dir.filePath(QStringLiteral("unzipped"));
    run(QStringLiteral("unzip"), {QStringLiteral("-q"), archive, QStringLiteral("-d"), unzipped}, &code);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(readAll(unzipped + QStringLiteral("/Shop.Tqh.BAK")), dump);
    EXPECT_EQ(QFileInfo(unzipped + QStringLiteral("/Shop.Tqh.BAK")).permissions() & 0x0077, 0)
        << "unpacked by another program, the dump is the owner's alone";

    QString extractedPath;
    {
        const auto extracted = BackupArchive::extract(archive);
        extractedPath = extracted->path();
        EXPECT_EQ(readAll(extractedPath), dump);
        EXPECT_EQ(QFileInfo(QFileInfo(extractedPath).absolutePath()).permissions() & 0x0077, 0);
    }
    EXPECT_FALSE(QFileInfo::exists(extractedPath)) << "the temporary dump goes with its object";
}

// An archive that the standard zip wrote, its one entry under a folder of the
// packing machine, gives its dump back whatever the entry is called.
TEST(BackupArchive, AnArchiveOfTheStandardZipGivesItsOneEntryBack) {
    QTemporaryDir dir;
    QDir(dir.path()).mkpath(QStringLiteral("old/place"));
    const QByteArray dump = QByteArray("#,TimeStamp,x\r\n#,Tables,0\r\n") + QByteArray(70000, 'z');
    writeAll(dir.filePath(QStringLiteral("old/place/Shop.TQH.BAK")), dump);
    const QString archive = dir.filePath(QStringLiteral("made.tqh"));
    QProcess zip;
    zip.setWorkingDirectory(dir.path());
    zip.start(QStringLiteral("zip"), {QStringLiteral("-q"), QStringLiteral("-9"), archive,
                                      QStringLiteral("old/place/Shop.TQH.BAK")});
    ASSERT_TRUE(zip.waitForFinished(60000));
    ASSERT_EQ(zip.exitCode(), 0);
    const auto extracted = BackupArchive::extract(archive);
    EXPECT_EQ(readAll(extracted->path()), dump);
    EXPECT_TRUE(extracted->shownName().contains(QStringLiteral("old/place/Shop.TQH.BAK")));
}

// A dump of several stretches is packed on several threads into one deflate
// stream: another program's unpacking checks it whole, and it gives every byte
// back, at the fastest level and at the tightest. The stretches' ends fall
// inside lines, and the text repeats across them.
TEST(BackupArchive, ADumpOfManyStretchesIsPackedIntoOneStreamThatGivesItBack) {
    QTemporaryDir dir;
    QByteArray dump("#,TimeStamp,x\r\n");
    quint32 seed = 12345;
    while (dump.size() < 3 * (1 << 20) + 777) {
        seed = seed * 1103515245u + 12345u;
        dump += "insert into `generalledger`(VNo,Amount,Narration) values (" + QByteArray::number(seed % 100000) +
                "," + QByteArray::number(seed % 9973) + ".25,'" + QByteArray(int(seed % 40), char('a' + seed % 26)) +
                "')\r\n";
    }
    writeAll(dir.filePath(QStringLiteral("dump.sql")), dump);
    for (int level : {1, 9}) {
        const QString archive = dir.filePath(QStringLiteral("many%1.tqh").arg(level));
        BackupArchive::write(dir.filePath(QStringLiteral("dump.sql")), archive, level);
        EXPECT_LT(QFileInfo(archive).size(), dump.size() / 3) << level;
        int code = -1;
        run(QStringLiteral("unzip"), {QStringLiteral("-tq"), archive}, &code);
        EXPECT_EQ(code, 0) << level;
        EXPECT_TRUE(run(QStringLiteral("unzip"), {QStringLiteral("-Zv"), archive})
                        .contains(QRegularExpression(QStringLiteral("\\(deflation\\): +") +
                                                     QLatin1String(level == 1 ? "superfast" : "maximum"))))
            << level;
        const auto extracted = BackupArchive::extract(archive);
        EXPECT_TRUE(readAll(extracted->path()) == dump) << level;
    }
}

TEST(BackupArchive, FailuresLeaveNoArchiveAndHostileArchivesAreRefusedOrContained) {
    QTemporaryDir dir;
    writeAll(dir.filePath(QStringLiteral("dump.sql")), "x");
    EXPECT_THROW(BackupArchive::write(dir.filePath(QStringLiteral("dump.sql")), dir.filePath(QStringLiteral("no/a.tqh"))),
                 DbException);
    EXPECT_THROW(BackupArchive::write(dir.filePath(QStringLiteral("gone.sql")), dir.filePath(QStringLiteral("a.tqh"))),
                 DbException);
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("a.tqh"))));

    // An entry named "../x" is taken out under the fixed name inside the private folder.
    QDir(dir.path()).mkdir(QStringLiteral("in"));
    const QString escaping = dir.filePath(QStringLiteral("in/escape.tqh"));
    writeAll(escaping, storedZip({{"../x", "payload"}}));
    {
        const auto extracted = BackupArchive::extract(escaping);
        EXPECT_EQ(readAll(extracted->path()), QByteArray("payload"));
        EXPECT_EQ(QFileInfo(extracted->path()).fileName(), QStringLiteral("restore.sql"));
    }
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("x"))));

    const struct {
        const char* name;
        QByteArray bytes;
    } refused[] = {
        {"two entries", storedZip({{"a.BAK", "1"}, {"b.BAK", "2"}})},
        {"no entry", storedZip({})},
        {"not a zip", QByteArray("#,TimeStamp,x\r\n")},
    };
    for (const auto& r : refused) {
        writeAll(dir.filePath(QStringLiteral("r.tqh")), r.bytes);
        EXPECT_THROW(BackupArchive::extract(dir.filePath(QStringLiteral("r.tqh"))), DbException) << r.name;
    }
}

// The archive is made beside the target and takes its name only when whole: a
// backup that fails on the way (here the dump reads longer than it said it was,
// as a file still being written does) leaves the earlier archive of the name as
// it was, a good one replaces it, and neither leaves another file in the folder.
TEST(BackupArchive, AFailedArchiveLeavesTheEarlierOneAndAGoodOneReplacesIt) {
    QTemporaryDir dir;
    QDir(dir.path()).mkdir(QStringLiteral("out"));
    const QString archive = dir.filePath(QStringLiteral("out/shop.tqh"));
    const QString earlier = dir.filePath(QStringLiteral("earlier.sql"));
    writeAll(earlier, "#,TimeStamp,earlier\r\n");
    BackupArchive::write(earlier, archive);
    const QByteArray earlierBytes = readAll(archive);
    const QStringList onlyTheArchive{QStringLiteral("shop.tqh")};

    const QString growing = dir.filePath(QStringLiteral("growing.sql"));
    ASSERT_TRUE(QFile::link(QStringLiteral("/proc/self/status"), growing));
    EXPECT_THROW(BackupArchive::write(growing, archive), DbException);
    EXPECT_EQ(readAll(archive), earlierBytes);
    EXPECT_EQ(QDir(dir.filePath(QStringLiteral("out"))).entryList(QDir::Files | QDir::Hidden), onlyTheArchive);

    const QString later = dir.filePath(QStringLiteral("later.sql"));
    writeAll(later, "#,TimeStamp,later\r\n");
    BackupArchive::write(later, archive);
    EXPECT_EQ(readAll(BackupArchive::extract(archive)->path()), QByteArray("#,TimeStamp,later\r\n"));
    EXPECT_EQ(QFileInfo(archive).permissions() & (QFileDevice::ReadOther | QFileDevice::ReadGroup), 0);
    EXPECT_EQ(QDir(dir.filePath(QStringLiteral("out"))).entryList(QDir::Files | QDir::Hidden), onlyTheArchive);
}

// A small archive that unpacks to one huge line (400 KB to 400 MB, as a hostile
// file may) is refused for its pack ratio before anything is unpacked, and,
// with the ratio let through, once the line limit has come without a line end;
// an entry larger than the dump limit is refused before anything is unpacked.
// Each refusal names the archive and the entry.
TEST(BackupArchive, AnEntryOrALineOverItsLimitIsRefused) {
    QTemporaryDir dir;
    const QString huge = dir.filePath(QStringLiteral("huge.sql"));
    {
        QFile f(huge);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("#,TimeStamp,x\r\n");
        const QByteArray block(1 << 20, 'a');
        for (qint64 written = 0; written <= DumpFormat::kMaxLineBytes; written += block.size()) f.write(block);
    }
    const QString hugeArchive = dir.filePath(QStringLiteral("huge.tqh"));
    BackupArchive::write(huge, hugeArchive);
    QFile::remove(huge);
    EXPECT_LT(QFileInfo(hugeArchive).size(), 1 << 20);
    const BackupArchive::Limits ratioLetThrough{BackupArchive::kMaxDumpBytes, DumpFormat::kMaxLineBytes, 1 << 20};
    const struct {
        BackupArchive::Limits limits;
        const char* says;
    } refusals[] = {
        {{}, "unpacks to more than 100 times its packed size"},
        {ratioLetThrough, "holds a line longer than the 64 MB"},
    };
    for (const auto& r : refusals) {
        try {
            BackupArchive::extract(hugeArchive, r.limits);
            ADD_FAILURE() << "unpacked: " << r.says;
        } catch (const DbException& e) {
            EXPECT_TRUE(e.description().contains(QLatin1String(r.says))) << e.description().toStdString();
            // Part of it may have been unpacked into the private folder by then, which went with it.
            EXPECT_TRUE(e.description().endsWith(QLatin1String("; nothing of it was kept."))) << e.description().toStdString();
            EXPECT_TRUE(e.description().contains(QStringLiteral("The file \"huge.tqh.BAK\" in the archive \"") +
                                                 hugeArchive))
                << e.description().toStdString();
        }
    }

    const QString dump = dir.filePath(QStringLiteral("dump.sql"));
    QByteArray lines;
    for (int i = 0; i < 2048; ++i) lines += QByteArray(1000, 'b') + "\r\n";
    writeAll(dump, lines);
    const QString archive = dir.filePath(QStringLiteral("dump.tqh"));
    BackupArchive::write(dump, archive);
    try {
        BackupArchive::extract(archive, {1 << 20, 4096, 1 << 20});
        ADD_FAILURE() << "an entry over the limit was unpacked";
    } catch (const DbException& e) {
        EXPECT_TRUE(e.description().contains(QStringLiteral("is larger than the 1 MB a backup may hold; nothing of it was kept.")))
            << e.description().toStdString();
    }
    EXPECT_THROW(BackupArchive::extract(archive, {4 << 20, 999, 1 << 20}), DbException) << "lines of 1000 bytes over 999";
    EXPECT_EQ(readAll(BackupArchive::extract(archive, {lines.size(), 1000, 1 << 20})->path()), lines)
        << "both limits just held";
}

// An archive the standard zip tool made, its entry damaged afterwards (one byte
// of the stored or the packed data changed), is refused saying what failed
// with the entry, as the standard unzip finds it damaged too.
TEST(BackupArchive, ADamagedEntryIsRefusedSayingWhatFailed) {
    QTemporaryDir dir;
    QByteArray dump("#,TimeStamp,x\r\n");
    quint32 seed = 777;
    while (dump.size() < 200000) {
        seed = seed * 1103515245u + 12345u;
        dump += "insert into `zz`(a) values (" + QByteArray::number(seed) + ")\r\n";
    }
    writeAll(dir.filePath(QStringLiteral("dump.sql")), dump);
    const struct {
        const char* level;
        QStringList says;
    } cases[] = {
        {"-0", {QStringLiteral("CRC error")}},
        {"-9", {QStringLiteral("CRC error"), QStringLiteral("Zlib error"), QStringLiteral("Compressed data invalid")}},
    };
    for (const auto& c : cases) {
        const QString archive = dir.filePath(QStringLiteral("damaged%1.tqh").arg(QLatin1String(c.level)));
        QProcess zip;
        zip.setWorkingDirectory(dir.path());
        zip.start(QStringLiteral("zip"), {QStringLiteral("-q"), QLatin1String(c.level), archive, QStringLiteral("dump.sql")});
        ASSERT_TRUE(zip.waitForFinished(60000)) << c.level;
        ASSERT_EQ(zip.exitCode(), 0) << c.level;
        QByteArray bytes = readAll(archive);
        // The local header: 30 bytes, then the name and the extra field; the data after them.
        const int data = 30 + quint8(bytes[26]) + (quint8(bytes[27]) << 8) + quint8(bytes[28]) + (quint8(bytes[29]) << 8);
        bytes[data + 5000] = char(bytes[data + 5000] ^ 0x55);
        writeAll(archive, bytes);
        int code = 0;
        run(QStringLiteral("unzip"), {QStringLiteral("-tq"), archive}, &code);
        EXPECT_NE(code, 0) << c.level << ": the standard unzip finds it damaged";

        try {
            BackupArchive::extract(archive);
            ADD_FAILURE() << c.level << ": a damaged entry was unpacked";
        } catch (const DbException& e) {
            const QString text = e.description();
            EXPECT_TRUE(text.startsWith(QStringLiteral("Cannot unpack the file \"dump.sql\" in the archive \"") + archive +
                                        QStringLiteral("\": ")))
                << text.toStdString();
            EXPECT_FALSE(text.contains(QLatin1String("No error"))) << text.toStdString();
            EXPECT_TRUE(std::any_of(c.says.begin(), c.says.end(), [&](const QString& s) { return text.contains(s); }))
                << text.toStdString();
            EXPECT_TRUE(text.endsWith(QLatin1String("; nothing of it was kept."))) << text.toStdString();
        }
    }
}
