#include "SalesFixture.h"

#include "core/db/Connection.h"
#include "platform/PrintPreview.h"
#include "platform/Settings.h"
#include "sales/DosagePrint.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using DosagePrint::Line;

namespace {

std::function<std::optional<QString>(const QString&)> table(QHash<QString, QString> texts) {
    return [texts](const QString& code) -> std::optional<QString> {
        if (!texts.contains(code)) return std::nullopt;
        return texts.value(code);
    };
}

const QString kRule(77, '-');

// The text padded with blanks to the width.
QString pad(const QString& text, int width) { return text.leftJustified(width, ' '); }

}  // namespace

// Items sit at their columns; a line without a dosage text stays open and the
// next line starts afresh; a code longer than 15 characters pushes the name to
// a new line; the closing rule continues an open last line.
TEST(DosagePageTest, ItemsSitAtTheirColumns) {
    const QString page = DosagePrint::pageText({{"P1", "Panadol", "TDS"},
                                                {"P2", "Brufen", "XX"},
                                                {"LONGPRODUCTCODE1", "Eno", "TDS"},
                                                {"P4", "Vicks", ""}},
                                               table({{"TDS", "Three times a day"}}), true);
    const QStringList lines = page.split("\r\n");
    EXPECT_EQ(lines[0], kRule);
    EXPECT_EQ(lines[1], pad("Product Code", 15) + pad("Product", 10) + pad("Dosage Code", 14) + "Dosage");
    EXPECT_EQ(lines[2], kRule);
    EXPECT_EQ(lines[3], pad("P1", 15) + pad("Panadol", 10) + pad("TDS", 12) + "Three times a day");
    EXPECT_EQ(lines[4], pad("P2", 15) + pad("Brufen", 10) + "XX");
    EXPECT_EQ(lines[5], "LONGPRODUCTCODE1");
    EXPECT_EQ(lines[6], pad("", 15) + pad("Eno", 10) + pad("TDS", 12) + "Three times a day");
    EXPECT_EQ(lines[7], pad("P4", 15) + pad("Vicks", 10) + kRule);
    EXPECT_EQ(lines[8], "");
    EXPECT_TRUE(page.endsWith("\r\n"));
    // Arabic texts start two columns further on.
    const QString arabic = DosagePrint::pageText({{"P1", "Panadol", "TDS"}}, table({{"TDS", "x"}}), false);
    EXPECT_EQ(arabic.split("\r\n")[3], pad("P1", 15) + pad("Panadol", 10) + pad("TDS", 14) + "x");
}

TEST(DosagePageTest, ArabicIsWrittenInTheSingleByteCodePage) {
    // Alef, lam, meem in Windows-1256; a character the page lacks becomes "?".
    EXPECT_EQ(DosagePrint::encode(QString::fromUtf8("\xd8\xa7\xd9\x84\xd9\x85 a"), "Windows-1256"),
              QByteArray("\xc7\xe1\xe3 a"));
    EXPECT_EQ(DosagePrint::encode(QString::fromUtf8("\xe2\x82\xac\xe4\xb8\xad"), "Windows-1256"), QByteArray("\x80?"));
    EXPECT_THROW(DosagePrint::encode("a", "no-such-page"), std::exception);
}

class DosagePrintTest : public SalesDbTest {
protected:
    void SetUp() override {
        SalesDbTest::SetUp();
        IniFile::setPathOverride(dir.filePath("Corvena.ini"));
        exec("DELETE FROM tbldosage");
        exec("INSERT INTO tbldosage (DosageCode, DosEnglish, DosArabic) VALUES ('TDS', 'Three times a day', ?)",
             {QString::fromUtf8("\xd8\xa7\xd9\x84")});
    }
    void TearDown() override {
        IniFile::setPathOverride(QString());
        SalesDbTest::TearDown();
    }
    QTemporaryDir dir;
};

// The page reaches the print command in the code page; dosage codes match as
// the table's key does; a language other than exactly "English" prints Arabic;
// a refused print is reported, not passed over.
TEST_F(DosagePrintTest, PrintsThroughTheRawPrintCommandAndReportsARefusal) {
    const QString out = dir.filePath("out.prn");
    IniFile::write("PRINTER", "RawCommand", "cp {file} " + out);
    ASSERT_TRUE(DosagePrint::print(conn(), {{"P1", "Panadol", "tds "}}, "english", "q").ok());
    QFile f(out);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().contains(pad("tds ", 14).toLatin1() + "\xc7\xe1\r\n"));

    IniFile::write("PRINTER", "RawCommand", "false {file}");
    const Outcome refused = DosagePrint::print(conn(), {{"P1", "Panadol", "TDS"}}, "English", "q");
    EXPECT_FALSE(refused.ok());
    EXPECT_TRUE(refused.message().startsWith("The dosage list was not printed"));
}

// The preview reads the page's letters in its code page, as the printer set to
// it prints them.
TEST(DosagePageTest, ThePreviewReadsThePageInItsCodePage) {
    const QString arabic = QString::fromUtf8("\xd8\xa7\xd9\x84\xd9\x85");
    const QByteArray page = DosagePrint::encode("P1 " + arabic + "\r\n", "Windows-1256");
    EXPECT_EQ(PrintPreview::textPageLines(page, 66, "Windows-1256"), QList<QStringList>{{"P1 " + arabic}});
    // Without a code page the bytes are the Windows letters.
    EXPECT_EQ(PrintPreview::textPageLines(page, 66), QList<QStringList>{{QString::fromUtf8("P1 \xc3\x87\xc3\xa1\xc3\xa3")}});
}
