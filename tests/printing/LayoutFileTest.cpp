#include "printing/LayoutFile.h"

#include "support/HeapPeak.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

using namespace layout;

Label label(const QString& caption, bool visible = true) {
    Label l;
    l.caption = caption;
    l.visible = visible;
    l.fontName = QStringLiteral("Arial");
    return l;
}

QByteArray lines(std::initializer_list<const char*> ls) {
    QByteArray b;
    for (const char* l : ls) b += QByteArray(l) + "\r\n";
    return b;
}

// Each file is read and written again; the bytes must come back unchanged.
TEST(LayoutFile, RoundTripsByteForByte) {
    const QByteArray files[] = {
        // graphics sales invoice with a logo, a bound right-aligned label and both line kinds
        lines({"##^2880^5760^1440^0^1440^0^WINDOWS^A4^21^29^0^0^14^28^7^1^7^1^1^Invoice^Windows^##",
               "#HLg^True^120^120^C:\\Logos\\shop.jpg^#",
               "#HLb^True^TAX INVOICE^4320^240^14^Courier New^True^False^^#",
               "#HLb^True^Voucher No<^9000^1200^9^Courier New^False^True^Voucher No^#",
               "#HLn^True^0^2700^10800^1^#", "#DLn^True^5400^0^5760^2^#"}),
        // text mode, six bands in use, payments kind, fractional positions, Latin-1 text
        lines({"##^2000^4000^1000^600^800^1200^DOSMODE-Condense Print^CUSTOM^24^30.5^2^1^10^20^5^3^4^6^2^"
               "Invoice+Ad+Pay^DOSMODE-Normal Print^##",
               "#HLb^True^M\xfcller & S\xf6hne^12.5^0^14^Courier^True^False^^#",
               "#DLb^True^Product^0^0^8^Courier^False^False^Product^#",
               "#FLb^True^^100^200^9^Courier^False^False^^#",
               "#ALb^True^Less<^300^0^9^Courier^False^True^Adjustment^#",
               "#GLb^True^Total<^3000^0^9^Courier^True^True^Grand Total^#",
               "#PLb^True^Paid^0^0^9^Courier^False^False^Amount^#",
               "#PLn^True^0^199.9999^1080^1^#"}),
        lines({"##^1000^1000^1000^0^1000^800^DOSMODE-Normal Print^A4^21^29^0^0^5^0^5^0^5^4^0^Receipt+Pay^"
               "DOSMODE-Normal Print^##"}),
        lines({"##^1000^1000^1000^0^1000^800^WINDOWS^A4^21^29^0^0^5^0^5^0^5^4^0^Invoice+Pay^Windows^##"}),
    };
    for (const QByteArray& f : files) {
        const ReadResult r = readLayout(f);
        ASSERT_TRUE(r.ok()) << r.error.text().toStdString();
        const auto back = writeLayout(*r.layout);
        ASSERT_TRUE(back.has_value());
        EXPECT_EQ(*back, f);
        // and the model survives a second trip
        EXPECT_EQ(*readLayout(*back).layout, *r.layout);
    }
}

TEST(LayoutFile, ReadsFieldsAndKinds) {
    const ReadResult r = readLayout(lines(
        {"##^2880^5760^1440^0^1440^700^WINDOWS^A4^21^29^0^0^14^28^7^1^7^1^1^Invoice+Pay^Windows^##",
         "#hlg^True^1^2^first.png^#", "  #hLb^True^x^1^2^9^Arial^true^FALSE^f^#", "#HLg^True^3^4^second.png^#",
         "", "garbage line", "#DLn^True^5^6^7^3^#", "#DLn^True^5^6^7^2"}));
    ASSERT_TRUE(r.ok()) << r.error.text().toStdString();
    const Layout& l = *r.layout;
    EXPECT_TRUE(l.hasPayBand());  // "+Pay" kinds open with their payments band
    EXPECT_FALSE(l.hasAdjustBand());
    EXPECT_FALSE(l.textMode());
    ASSERT_TRUE(l.logo.has_value());
    EXPECT_EQ(l.logo->picture, QStringLiteral("second.png"));  // the last logo counts
    // a label record indented is still taken: the band comes from the trimmed text,
    // the tag from the first four characters as they stand ("  #h" is no label tag)
    EXPECT_TRUE(l.bands[Header].labels.isEmpty());
    ASSERT_EQ(l.bands[Detail].lines.size(), 2);
    EXPECT_FALSE(l.bands[Detail].lines[0].vertical());  // any orientation but 2 is horizontal
    EXPECT_TRUE(l.bands[Detail].lines[1].vertical());   // the end mark may be missing
    EXPECT_EQ(readLayout(lines({"##^2880^5760^1440^0^1440^0^WINDOWS^A4^21^29^0^0^14^28^7^1^7^1^1^Receipt+Pay^Windows^##"}))
                  .layout->hasPayBand(),
              true);
}

TEST(LayoutFile, OlderHeaderOpensAsTextLayout) {
    const ReadResult r = readLayout(lines({"##^2000^4000^1000^400^600^20^30^##", "#DLb^True^A^0^0^9^Courier^False^False^^#"}));
    ASSERT_TRUE(r.ok());
    EXPECT_TRUE(r.layout->shortHeader);
    EXPECT_TRUE(r.layout->textMode());
    EXPECT_TRUE(r.layout->hasAdjustBand());
    EXPECT_EQ(r.layout->pageWidth, 20);
    EXPECT_EQ(r.layout->lineLimits[Header], 10);
    EXPECT_FALSE(readLayout(lines({"##^2000^4000^1000^10^600^20^30^##"})).layout->hasAdjustBand());
}

TEST(LayoutFile, BadFilesEndTheReadWithTheirRecord) {
    const char* header = "##^2880^5760^1440^0^1440^0^WINDOWS^A4^21^29^0^0^14^28^7^1^7^1^1^Invoice^Windows^##";
    QByteArray hundredOne = lines({header});
    for (int i = 0; i < 101; ++i) hundredOne += "#DLb^True^x^0^0^9^Arial^False^False^^#\r\n";
    const struct {
        QByteArray bytes;
        int record;
    } bad[] = {
        {QByteArray(), 1},
        {lines({"##^1^2^3^##"}), 1},
        {lines({"##^2880^x^1440^0^1440^0^WINDOWS^A4^21^29^0^0^14^28^7^1^7^1^1^Invoice^Windows^##"}), 1},
        {lines({header, "#HLb^True^caption^10^20"}), 2},
        {lines({header, "#FLb^True^TAX^1^2^3^Arial^True^False^^#", "#FLn^True^0^abc^100^1^#"}), 3},
        {lines({header, "#HLg^True^1^2"}), 2},
        {hundredOne, 102},
    };
    for (const auto& b : bad) {
        const ReadResult r = readLayout(b.bytes);
        EXPECT_FALSE(r.ok()) << b.bytes.toStdString();
        EXPECT_EQ(r.error.record, b.record) << b.bytes.toStdString();
        EXPECT_TRUE(r.error.text().contains(QStringLiteral("record %1").arg(b.record))) << r.error.text().toStdString();
    }
    // A band of 100 labels and one more record still opens; printing counts
    // 101 records, whatever the one's kind: a line, a kind it does not know, a
    // logo outside the header.
    const struct {
        int band;
        const char* record;
    } oneMore[] = {{Detail, "#DLn^True^0^0^100^1^#"},
                   {Detail, "#DXx^True^0^0^#"},
                   {Header, "#HQr^True^0^0^#"},
                   {Footer, "#FLg^True^1^2^pic.bmp^#"}};
    for (const auto& c : oneMore) {
        SCOPED_TRACE(c.record);
        const QString letter = bandLetter(c.band);
        QByteArray bytes = lines({header, c.record});
        for (int i = 0; i < 100; ++i)
            bytes += QStringLiteral("#%1Lb^True^x^0^0^9^Arial^False^False^^#\r\n").arg(letter).toLatin1();
        const ReadResult full = readLayout(bytes);
        ASSERT_TRUE(full.ok());
        EXPECT_EQ(full.layout->bands[c.band].records, 101);
        EXPECT_EQ(full.layout->bands[c.band].labels.size(), 100);
    }
}

TEST(LayoutFile, SectionLimitsBeforeASave) {
    const struct {
        double head, headLines, grand, grandLines, adjust, adjustLines, page;
        const char* kind;
        const char* message;
    } cases[] = {
        {1000, 4, 0, 0, 0, 0, 29, "Invoice", "Header Line Not Sufficient"},
        {1000, 5, 0, 0, 0, 0, 29, "Invoice", ""},
        {999, 4, 0, 0, 0, 0, 29, "Invoice", ""},
        {200, 1, 0, 0, 1000, 2, 29, "Invoice", ""},  // no adjustments band: not checked
        {200, 1, 0, 0, 1000, 2, 29, "Invoice+Ad", "Adjustment Lines Not Sufficient"},
        {200, 1, 800, 3, 0, 0, 29, "Invoice", "Grand Footer Lines Not Sufficient"},
        {200, 66, 400, 4, 0, 0, 29, "Invoice", ""},  // 70 lines on 29 cm, each band once
        {200, 67, 400, 4, 0, 0, 29, "Invoice", "Height Not Sufficient"},
    };
    for (const auto& c : cases) {
        Layout l;
        l.heights[Header] = c.head;
        l.lineLimits[Header] = c.headLines;
        l.heights[Grand] = c.grand;
        l.lineLimits[Grand] = c.grandLines;
        l.heights[Adjust] = c.adjust;
        l.lineLimits[Adjust] = c.adjustLines;
        l.pageHeight = c.page;
        l.kind = QString::fromLatin1(c.kind);
        EXPECT_EQ(checkSectionLimits(l), QString::fromLatin1(c.message)) << c.head << " " << c.headLines;
    }
}

TEST(LayoutFile, NumberForm) {
    const struct {
        double v;
        int digits;
        const char* text;
    } cases[] = {{1440, 7, "1440"}, {12.5, 7, "12.5"}, {0, 7, "0"},           {-0.0, 7, "0"},
                 {1234567.8, 7, "1234568"}, {0.1 + 0.2, 7, "0.3"}, {12345678, 7, "12345680"}, {-3.25, 7, "-3.25"},
                 {29.7, 15, "29.7"},        {1e-9, 7, "0.000000001"}};
    for (const auto& c : cases) EXPECT_EQ(numberText(c.v, c.digits), QString::fromLatin1(c.text)) << c.v;
}

TEST(LayoutFile, WriterRefusesFieldsTheFormatCannotCarry) {
    for (const QString& caption : {QStringLiteral("a^b"), QStringLiteral("a\r\nb"), QStringLiteral("\u20ac 5")}) {
        Layout l;
        l.bands[Footer].labels.append(label(caption));
        QString why;
        EXPECT_FALSE(writeLayout(l, &why).has_value());
        EXPECT_TRUE(why.contains(caption)) << why.toStdString();
    }
    // deleted items are not written, and a band's records close the gap on reading
    Layout l;
    l.bands[Header].labels = {label(QStringLiteral("A")), label(QStringLiteral("B"), false), label(QStringLiteral("C"))};
    const ReadResult back = readLayout(*writeLayout(l));
    ASSERT_EQ(back.layout->bands[Header].labels.size(), 2);
    EXPECT_EQ(back.layout->bands[Header].labels[1].caption, QStringLiteral("C"));
}

TEST(LayoutFile, SaveReplacesTheFileOnlyWhenComplete) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("sales.siz"));
    Layout l;
    l.bands[Header].labels.append(label(QStringLiteral("First")));
    ASSERT_TRUE(saveLayoutFile(path, l).ok());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray before = f.readAll();
    f.close();
    EXPECT_EQ(*readLayoutFile(path).layout, l);

    // a layout that cannot be written leaves the old file as it was
    Layout broken = l;
    broken.bands[Header].labels[0].caption = QStringLiteral("x^y");
    const Outcome o = saveLayoutFile(path, broken, QStringLiteral("Designer"));
    EXPECT_FALSE(o.ok());
    EXPECT_EQ(o.title(), QStringLiteral("Designer"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), before);
    f.close();

    // a folder that does not exist: the save says so
    const Outcome missing = saveLayoutFile(dir.filePath(QStringLiteral("no/such/folder/x.siz")), l);
    EXPECT_FALSE(missing.ok());
    EXPECT_TRUE(missing.message().contains(QStringLiteral("could not be saved")));
    EXPECT_FALSE(readLayoutFile(dir.filePath(QStringLiteral("absent.siz"))).ok());
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("sales.siz")});
}

// A file of another kind handed to the designer's open (here 64 MB that begin
// as a layout does) is refused by its size, not read into memory first.
TEST(LayoutFile, ALargeFileIsRefusedUnread) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("large.siz"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(lines({"##^2880^5760^1440^0^1440^0^WINDOWS^A4^21^29^0^0^14^28^7^1^7^1^1^Invoice^Windows^##"}));
    ASSERT_TRUE(f.resize(qint64(64) << 20));
    f.close();
    const HeapPeak peak;
    const ReadResult r = readLayoutFile(path);
    EXPECT_FALSE(r.ok());
    EXPECT_TRUE(r.error.text().contains(QStringLiteral("larger than the 1 MB a layout file holds"))) << r.error.text().toStdString();
    if (HeapPeak::available()) {
        EXPECT_LT(peak.largestBlock(), std::size_t(1) << 20);
    }
}

}  // namespace
