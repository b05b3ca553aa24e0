#include "printing/LabelFormat.h"

#include "PrintingFixtures.h"

#include "support/HeapPeak.h"

#include <QtEndian>

#include <cstring>

namespace {

using LabelFormat::Format;
using LabelFormat::Item;

// A sample file as another desk wrote it, built byte by byte.
QByteArray sampleBytes(const QByteArray& version, int items) {
    QByteArray b("LBX");
    b += version;
    b += QByteArray("Label Printer").leftJustified(30, ' ');
    b += char(3);
    b += char(8);
    b += char(2);
    auto single = [&](float v) {
        quint32 bits;
        std::memcpy(&bits, &v, 4);
        char raw[4];
        qToLittleEndian(bits, raw);
        b.append(raw, 4);
    };
    for (float v : {6.35f, 3.4f, 0.25f, 1.1f, 0.3f, 0.0f}) single(v);
    b += char(items);
    const char* names[] = {"_#Product", "_#pBcode", "MRP Rs.", "_#Batch   "};
    for (int i = 0; i < items; ++i) {
        b += QByteArray(names[i % 4]).leftJustified(10, ' ');
        single(60.0f + i);
        single(120.5f * i);
        b += char(8 + i);
    }
    return b;
}

TEST(LabelFormatFile, SampleFilesRoundTripByteForByte) {
    for (int items : {0, 1, 4, 255}) {
        const QByteArray bytes = sampleBytes("2.3", items);
        ASSERT_EQ(bytes.size(), LabelFormat::kHeaderBytes + LabelFormat::kItemBytes * items);
        LabelFormat::ReadError e;
        const std::optional<Format> f = LabelFormat::decode(bytes, &e, QStringLiteral("2.3"));
        ASSERT_TRUE(f) << items;
        EXPECT_EQ(f->items.size(), items);
        EXPECT_EQ(LabelFormat::encode(*f).value(), bytes) << items;
    }
    const Format f = *LabelFormat::decode(sampleBytes("2.3", 4), nullptr, QStringLiteral("2.3"));
    EXPECT_EQ(f.printer, QStringLiteral("Label Printer"));
    EXPECT_EQ(f.across, 3);
    EXPECT_EQ(f.down, 8);
    EXPECT_FALSE(f.inches());
    EXPECT_FLOAT_EQ(f.width, 6.35f);
    EXPECT_FLOAT_EQ(f.topMargin, 1.1f);
    EXPECT_EQ(f.items[0], (Item{QStringLiteral("_#Product"), 60.0f, 0.0f, 8}));
    EXPECT_TRUE(f.items[1].isBarcode());
    EXPECT_FALSE(f.items[2].isField());
    EXPECT_EQ(f.items[3].name, QStringLiteral("_#Batch"));  // trailing blanks go
    EXPECT_EQ(f.items[3].fontSize, 11);
}

TEST(LabelFormatFile, WritesTheRecordLayoutAndCutsTexts) {
    Format f;
    f.version = LabelFormat::currentVersion();
    f.printer = QStringLiteral("A printer whose name runs past thirty characters");
    f.items = {{QStringLiteral("Sale price here"), 10, 20, 9}, {QStringLiteral("_#Manufacturer"), 1.5f, 2, 12},
               {QStringLiteral("  lead"), 0, 0, 0}, {QStringLiteral("Café"), 0, 0, 255}};
    const QByteArray b = LabelFormat::encode(f).value();
    ASSERT_EQ(b.size(), 64 + 4 * 19);
    EXPECT_EQ(b.left(6), QByteArray("LBX") + LabelFormat::currentVersion().toLatin1());
    EXPECT_EQ(b.mid(6, 30), QByteArray("A printer whose name runs past"));
    EXPECT_EQ(quint8(b[36]), 4);
    EXPECT_EQ(quint8(b[37]), 12);
    EXPECT_EQ(quint8(b[38]), 1);
    EXPECT_EQ(qFromLittleEndian<quint32>(b.constData() + 39), 0x40400000u);  // 3.0f
    EXPECT_EQ(quint8(b[63]), 4);
    EXPECT_EQ(b.mid(64, 10), QByteArray("Sale price"));
    EXPECT_EQ(qFromLittleEndian<quint32>(b.constData() + 74), 0x41200000u);  // 10.0f
    EXPECT_EQ(quint8(b[82]), 9);
    EXPECT_EQ(b.mid(83, 10), QByteArray("_#Manufact"));
    EXPECT_EQ(b.mid(121, 10), QByteArray("Caf\xe9      "));  // Latin-1

    // Read back: cut texts, leading blanks kept, a text beginning "_#" is a field.
    const Format back = *LabelFormat::decode(b);
    EXPECT_EQ(back.items[0].name, QStringLiteral("Sale price"));
    EXPECT_TRUE(back.items[1].isField());
    EXPECT_EQ(back.items[2].name, QStringLiteral("  lead"));
    EXPECT_EQ(back.items[3].name, QStringLiteral("Café"));
    EXPECT_EQ(LabelFormat::encode(back).value(), b);

    // An empty design is the 64-byte header alone.
    EXPECT_EQ(LabelFormat::encode(Format{}).value().size(), 64);
}

TEST(LabelFormatFile, RefusesWhatItCannotHoldOrRead) {
    Format f;
    QString why;
    f.items.resize(256);
    EXPECT_FALSE(LabelFormat::encode(f, &why));
    f.items = {{QStringLiteral("big"), 0, 0, 256}};
    EXPECT_FALSE(LabelFormat::encode(f, &why));
    EXPECT_TRUE(why.contains(QStringLiteral("font size")));
    f.items = {{QStringLiteral("₹ 10"), 0, 0, 8}};
    EXPECT_FALSE(LabelFormat::encode(f, &why));

    const struct {
        QByteArray bytes;
        LabelFormat::ReadError error;
    } cases[] = {{QByteArray(), LabelFormat::ReadError::Magic},
                 {QByteArray("LBY") + sampleBytes("2.3", 0).mid(3), LabelFormat::ReadError::Magic},
                 {sampleBytes("2.4", 0), LabelFormat::ReadError::Version},
                 {sampleBytes("2.3", 0).left(63), LabelFormat::ReadError::Truncated},
                 {sampleBytes("2.3", 3).chopped(1), LabelFormat::ReadError::Truncated}};
    for (const auto& c : cases) {
        LabelFormat::ReadError e = LabelFormat::ReadError::None;
        EXPECT_FALSE(LabelFormat::decode(c.bytes, &e, QStringLiteral("2.3")));
        EXPECT_EQ(e, c.error) << c.bytes.size();
    }
}

// A format of this version holding one field.
Format oneFieldFormat() {
    Format f;
    f.version = LabelFormat::currentVersion();
    f.items = {{QStringLiteral("_#MRP"), 100, 200, 10}};
    return f;
}

// A format followed by 64 MB of something else opens as the format, and only
// what a format can hold is read of it.
TEST(LabelFormatFile, ReadsNoMoreOfAFileThanAFormatHolds) {
    if (!HeapPeak::available()) GTEST_SKIP() << "the heap is watched in the sanitizer build";
    QTemporaryDir dir;
    const Format f = oneFieldFormat();
    const QString path = dir.filePath(QStringLiteral("long.bdf"));
    ASSERT_TRUE(LabelFormat::writeFile(path, f).ok());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite) && file.resize(qint64(64) << 20));
    file.close();
    const HeapPeak peak;
    EXPECT_EQ(LabelFormat::readFile(path).value(), f);
    EXPECT_LT(peak.largestBlock(), std::size_t(1) << 20);
}

TEST(LabelFormatFile, WriteAndReadAFile) {
    QTemporaryDir dir;
    const Format f = oneFieldFormat();
    const QString path = dir.filePath(QStringLiteral("a.bdf"));
    ASSERT_TRUE(LabelFormat::writeFile(path, f).ok());
    EXPECT_EQ(LabelFormat::readFile(path).value(), f);
    QString message;
    EXPECT_FALSE(LabelFormat::writeFile(dir.filePath(QStringLiteral("none/a.bdf")), f).ok());
    writeTestFile(dir, QStringLiteral("old.bdf"), sampleBytes("1.9", 0));
    EXPECT_FALSE(LabelFormat::readFile(dir.filePath(QStringLiteral("old.bdf")), &message));
    EXPECT_EQ(message, LabelFormat::kInvalidVersion);
    writeTestFile(dir, QStringLiteral("bad.bdf"), "MZ");
    EXPECT_FALSE(LabelFormat::readFile(dir.filePath(QStringLiteral("bad.bdf")), &message));
    EXPECT_EQ(message, LabelFormat::kInvalidFormat);
}

}  // namespace
