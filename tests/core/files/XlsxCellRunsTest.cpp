#include "core/files/XlsxReader.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QTemporaryDir>

#include <stdexcept>
#include <utility>

namespace {

// Workbooks whose first cell is a text written in two rich-text runs of `n`
// characters each ("a" then "b"): shared (shared-N.xlsx) and inline
// (inline-N.xlsx), for each N given after the folder.
constexpr char kTwoRuns[] = R"(
import sys, zipfile
d = sys.argv[1]
ct = '<?xml version="1.0"?><Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types"/>'
book = ('<workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" '
        'xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">'
        '<sheets><sheet name="S" sheetId="1" r:id="rId1"/></sheets></workbook>')
rel = '<Relationship Id="%s" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/%s" Target="%s"/>'
rels = ('<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">'
        + rel % ('rId1', 'worksheet', 'worksheets/sheet1.xml')
        + rel % ('rId2', 'sharedStrings', 'sharedStrings.xml') + '</Relationships>')
def sheet(cell):
    return ('<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData>'
            '<row r="1">' + cell + '<c r="B1"><v>7</v></c></row></sheetData></worksheet>')
for n in map(int, sys.argv[2:]):
    runs = '<r><t>' + 'a' * n + '</t></r><r><rPr><b/></rPr><t>' + 'b' * n + '</t></r>'
    for kind, cell, strings in (
            ('shared', '<c r="A1" t="s"><v>0</v></c>', '<si>' + runs + '</si>'),
            ('inline', '<c r="A1" t="inlineStr"><is>' + runs + '</is></c>', '')):
        with zipfile.ZipFile('%s/%s-%d.xlsx' % (d, kind, n), 'w', zipfile.ZIP_DEFLATED) as z:
            z.writestr('[Content_Types].xml', ct)
            z.writestr('xl/workbook.xml', book)
            z.writestr('xl/_rels/workbook.xml.rels', rels)
            z.writestr('xl/sharedStrings.xml', '<sst xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">'
                       + strings + '</sst>')
            z.writestr('xl/worksheets/sheet1.xml', sheet(cell))
)";

// A cell's text is bounded as a whole, however many runs write it: two runs
// of 20,000 characters are refused, shared or inline, though each run alone
// would fit; two of 16,000 (32,000, under the 32,767 a cell holds) are read
// as one text.
TEST(XlsxReader, ACellWrittenInSeveralRunsIsBoundedAsAWhole) {
    QTemporaryDir dir;
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"),
            {QStringLiteral("-c"), QString::fromLatin1(kTwoRuns), dir.path(), QStringLiteral("20000"),
             QStringLiteral("16000")});
    ASSERT_TRUE(p.waitForFinished(120000) && p.exitCode() == 0) << p.readAllStandardError().toStdString();
    for (const char* kind : {"shared", "inline"}) {
        SCOPED_TRACE(kind);
        const QString refused = dir.filePath(QStringLiteral("%1-20000.xlsx").arg(QLatin1String(kind)));
        try {
            Xlsx::readFirstSheet(refused, [](int, const std::vector<Xlsx::Cell>&) {});
            ADD_FAILURE() << "read";
        } catch (const std::runtime_error& e) {
            const QString text = QString::fromUtf8(e.what());
            EXPECT_TRUE(text.contains(QLatin1String("longer than the 32767 characters a cell holds"))) << text.toStdString();
        }
        QStringList read;
        Xlsx::readFirstSheet(dir.filePath(QStringLiteral("%1-16000.xlsx").arg(QLatin1String(kind))),
                             [&](int, const std::vector<Xlsx::Cell>& cells) {
                                 for (const Xlsx::Cell& c : cells) read << c.value.toString();
                             });
        EXPECT_EQ(read, (QStringList{QString(16000, QLatin1Char('a')) + QString(16000, QLatin1Char('b')),
                                     QStringLiteral("7")}));
    }
}

// Workbooks whose first cell holds one text, shared (shared-NAME.xlsx) and
// inline (inline-NAME.xlsx): NAME e16383 is 16,383 characters beyond the
// first plane (an emoji each, two UTF-16 units), e16383a the same and one
// "a" (32,767 units), e16384 16,384 of them (32,768 units).
constexpr char kWideTexts[] = R"(
import sys, zipfile
d = sys.argv[1]
ct = '<?xml version="1.0"?><Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types"/>'
book = ('<workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" '
        'xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">'
        '<sheets><sheet name="S" sheetId="1" r:id="rId1"/></sheets></workbook>')
rel = '<Relationship Id="%s" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/%s" Target="%s"/>'
rels = ('<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">'
        + rel % ('rId1', 'worksheet', 'worksheets/sheet1.xml')
        + rel % ('rId2', 'sharedStrings', 'sharedStrings.xml') + '</Relationships>')
e = '\U0001F600'
for name, text in (('e16383', e * 16383), ('e16383a', e * 16383 + 'a'), ('e16384', e * 16384)):
    for kind, cell, strings in (
            ('shared', '<c r="A1" t="s"><v>0</v></c>', '<si><t>' + text + '</t></si>'),
            ('inline', '<c r="A1" t="inlineStr"><is><t>' + text + '</t></is></c>', '')):
        with zipfile.ZipFile('%s/%s-%s.xlsx' % (d, kind, name), 'w', zipfile.ZIP_DEFLATED) as z:
            z.writestr('[Content_Types].xml', ct)
            z.writestr('xl/workbook.xml', book)
            z.writestr('xl/_rels/workbook.xml.rels', rels)
            z.writestr('xl/sharedStrings.xml', '<sst xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">'
                       + strings + '</sst>')
            z.writestr('xl/worksheets/sheet1.xml',
                       '<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData>'
                       '<row r="1">' + cell + '</row></sheetData></worksheet>')
)";

// A cell's text is counted in UTF-16 units, as a spreadsheet counts it: a
// character beyond the first plane is two. So 16,383 emoji (32,766 units),
// and one more "a" (32,767), are read whole; 16,384 (32,768) are refused,
// shared or inline.
TEST(XlsxReader, ACellsTextIsCountedInUtf16Units) {
    QTemporaryDir dir;
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QString::fromLatin1(kWideTexts), dir.path()});
    ASSERT_TRUE(p.waitForFinished(120000) && p.exitCode() == 0) << p.readAllStandardError().toStdString();
    const QString emoji = QString::fromUcs4(U"\U0001F600");
    QString wide;
    for (int i = 0; i < 16383; ++i) wide += emoji;
    for (const char* kind : {"shared", "inline"}) {
        SCOPED_TRACE(kind);
        for (const auto& [name, text] : {std::pair{"e16383", wide}, std::pair{"e16383a", wide + QLatin1Char('a')}}) {
            QStringList read;
            Xlsx::readFirstSheet(dir.filePath(QStringLiteral("%1-%2.xlsx").arg(QLatin1String(kind), QLatin1String(name))),
                                 [&](int, const std::vector<Xlsx::Cell>& cells) {
                                     for (const Xlsx::Cell& c : cells) read << c.value.toString();
                                 });
            ASSERT_EQ(read.size(), 1) << name;
            EXPECT_EQ(read[0].size(), text.size()) << name;
            EXPECT_TRUE(read[0] == text) << name;
        }
        try {
            Xlsx::readFirstSheet(dir.filePath(QStringLiteral("%1-e16384.xlsx").arg(QLatin1String(kind))),
                                 [](int, const std::vector<Xlsx::Cell>&) {});
            ADD_FAILURE() << "read";
        } catch (const std::runtime_error& e) {
            const QString text = QString::fromUtf8(e.what());
            EXPECT_TRUE(text.contains(QLatin1String("longer than the 32767 characters a cell holds"))) << text.toStdString();
        }
    }
}

}  // namespace
