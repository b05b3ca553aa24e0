#include "libs/import/ImportSheet.h"
#include "libs/import/ImportText.h"

#include "support/XlsWriter.h"

#include <QDate>
#include <QDateTime>
#include <QTime>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>

#include <gtest/gtest.h>

namespace {

// A refusal's whole text: the box's words and, for a workbook that is not
// read, what the reader found (its detail, for the import's log).
[[maybe_unused]] QString toldOf(const ImportError& e) {
    const auto* unreadable = dynamic_cast<const UnreadableWorkbook*>(&e);
    return unreadable ? e.description() + QLatin1Char('\n') + unreadable->detail() : e.description();
}

} // namespace

TEST(ImportSheet, ReadsTheFirstWorksheetByItsHeaderRow) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("book.xls"));
    const QList<QVariantList> data{
        {QStringLiteral("Name"), QStringLiteral("Rate"), QVariant(), QStringLiteral("Expiry"),
         QStringLiteral("Mixed")},
        {QStringLiteral("Crocin \"500\""), 12.5, QStringLiteral("x"), QDate(2026, 3, 31), 4.0},
        {},
        {QStringLiteral("Dolo ₹"), 3.0, QVariant(), QDate(2027, 1, 31), QStringLiteral("A1")},
    };
    ASSERT_TRUE(XlsWriter::write(
        path, {{QStringLiteral("Data"), data}, {QStringLiteral("Other"), {{QStringLiteral("y")}}}}));

    const ImportSheet s = ImportSheet::read(path);
    EXPECT_EQ(s.name, QStringLiteral("Data"));
    EXPECT_EQ(s.fields, (QStringList{"Name", "Rate", "F3", "Expiry", "Mixed"}));
    EXPECT_EQ(s.fieldTypes,
              (QList<int>{ImportText::kTextField, ImportText::kDoubleField, ImportText::kTextField,
                          ImportText::kDateField, ImportText::kTextField}));
    ASSERT_EQ(s.rows.size(), 2) << "the blank row is no record";
    EXPECT_EQ(s.rowNumbers, (QList<int>{2, 4}));
    EXPECT_EQ(s.rows[0][0], QVariant(QStringLiteral("Crocin \"500\"")));
    EXPECT_EQ(s.rows[0][1].toDouble(), 12.5);
    EXPECT_EQ(s.rows[0][3], QVariant(QDate(2026, 3, 31)));
    EXPECT_TRUE(s.rows[1][2].isNull());
    EXPECT_EQ(s.rows[1][0].toString(), QStringLiteral("Dolo ₹"));
    EXPECT_EQ(s.fieldIndex(QStringLiteral("expiry")), 3);
    EXPECT_EQ(s.fieldIndex(QStringLiteral("Batch")), -1);
}

// The records the import reads again after its scan (kept on temporary disk)
// are the sheet's as it stands: every kind of cell, an empty one, texts past
// ASCII, in sheet order with their rows.
TEST(ImportSheet, TheRecordsReadAgainAreTheSheetsAsItStands) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("kinds.xlsx"));
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"),
            {QStringLiteral("-c"), QStringLiteral(R"(
import sys, datetime, openpyxl
book = openpyxl.Workbook()
s = book.active
s.append(['Text', 'Number', 'Day', 'Moment', 'Clock', 'Blank'])
s.append(['Crème पैरासिटामोल', 12.35, datetime.date(2027, 3, 31), datetime.datetime(2026, 4, 1, 9, 15), datetime.time(18, 45), None])
s.append([])
s.append(['036000291452', -0.01, None, None, None, 'last'])
book.save(sys.argv[1])
)"),
             path});
    ASSERT_TRUE(p.waitForFinished(60000) && p.exitCode() == 0) << p.readAllStandardError().toStdString();
    const ImportSheet whole = ImportSheet::read(path);
    const SheetShape shape = ImportSheet::scan(path);
    ASSERT_TRUE(shape.spool);
    SheetRecords records(path, shape);
    QList<QVariantList> again;
    QList<int> rows;
    int row = 0;
    QVariantList cells;
    while (records.next(row, cells)) {
        again << cells;
        rows << row;
    }
    EXPECT_EQ(rows, (QList<int>{2, 4}));
    EXPECT_EQ(rows, whole.rowNumbers);
    ASSERT_EQ(again.size(), 2);
    EXPECT_EQ(again[0], (QVariantList{QStringLiteral("Crème पैरासिटामोल"), 12.35, QDate(2027, 3, 31),
                                      QDateTime(QDate(2026, 4, 1), QTime(9, 15)), QTime(18, 45), QVariant()}));
    EXPECT_EQ(again[1], (QVariantList{QStringLiteral("036000291452"), -0.01, QVariant(), QVariant(), QVariant(),
                                      QStringLiteral("last")}));
    EXPECT_EQ(again, whole.rows);
}

// The kind of a file is told by its first bytes, whatever its name says.
TEST(ImportSheet, RefusesWhatIsNoWorkbookWhateverItsName) {
    QTemporaryDir dir;
    auto file = [&](const QString& name, const QByteArray& bytes) {
        const QString path = dir.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    };
    const struct {
        QString path;
        QString says;
    } cases[] = {
        {file(QStringLiteral("broken.xlsx"), QByteArray("PK\x03\x04 zipped parts", 17)),
         QStringLiteral("it is no zip package")},
        {file(QStringLiteral("renamed.xls"), QByteArray("PK\x03\x04 zipped parts", 17)),
         QStringLiteral("it is no zip package")},
        {file(QStringLiteral("text.xls"), "Name,Rate\nCrocin,12\n"), QStringLiteral("is no Excel workbook")},
        {file(QStringLiteral("ole.xls"), QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1 no more", 16)),
         QStringLiteral("cannot be read as an Excel 97-2003 workbook")},
        {dir.filePath(QStringLiteral("missing.xls")), QStringLiteral("cannot be opened")},
    };
    for (const auto& c : cases) {
        try {
            ImportSheet::read(c.path);
            ADD_FAILURE() << "read " << c.path.toStdString();
        } catch (const ImportError& e) {
            EXPECT_TRUE(toldOf(e).contains(c.says)) << toldOf(e).toStdString();
        }
    }
}

namespace {

// Hostile and awkward .xlsx packages, written by python's zipfile: each sheet
// part as given, with the shared strings part when one is given.
constexpr char kHostileBooks[] = R"(
import sys, zipfile
d = sys.argv[1]
ns = 'xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"'
book = ('<workbook ' + ns + ' xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">'
        '<sheets><sheet name="S" sheetId="1" r:id="rId1"/></sheets></workbook>')
rel = '<Relationship Id="%s" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/%s" Target="%s"/>'
def package(name, sheet_xml, strings=None, sst_attributes=''):
    rels = rel % ('rId1', 'worksheet', 'worksheets/sheet1.xml')
    if strings is not None: rels += rel % ('rId2', 'sharedStrings', 'sharedStrings.xml')
    with zipfile.ZipFile(d + '/' + name, 'w', zipfile.ZIP_DEFLATED) as z:
        z.writestr('xl/workbook.xml', book)
        z.writestr('xl/_rels/workbook.xml.rels',
                   '<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">' + rels +
                   '</Relationships>')
        z.writestr('xl/worksheets/sheet1.xml', '<worksheet ' + ns + '><sheetData>' + sheet_xml + '</sheetData></worksheet>')
        if strings is not None: z.writestr('xl/sharedStrings.xml', '<sst ' + ns + sst_attributes + '>' + strings + '</sst>')
head = '<row r="1"><c r="A1" t="inlineStr"><is><t>Name</t></is></c><c r="B1" t="inlineStr"><is><t>Rate</t></is></c></row>'
def rows(n, first=2):
    return ''.join('<row r="%d"><c r="A%d" t="s"><v>0</v></c><c r="B%d"><v>%d</v></c></row>' % (r, r, r, r)
                   for r in range(first, first + n))
# Blanks between two rows, packed a thousand to one.
package('blanks.xlsx', head + ' ' * (96 << 20) + rows(1))
# A text longer than a cell holds, and one just as long as it may be.
package('longtext.xlsx', head + '<row r="2"><c r="A2" t="inlineStr"><is><t>' + 'x' * 40000 + '</t></is></c></row>')
package('fulltext.xlsx', head + '<row r="2"><c r="A2" t="inlineStr"><is><t>' + 'y' * 32767 + '</t></is></c></row>')
# Long texts of their own in many cells: more than a sheet's records may hold, and just as much.
def texts(n):
    return ''.join('<row r="%d"><c r="A%d" t="inlineStr"><is><t>' % (r, r) + 'z' * 32000 + '</t></is></c></row>'
                   for r in range(2, n + 2))
package('manytexts.xlsx', head + texts(800))
package('fulltexts.xlsx', head + texts(786))
# Millions of empty shared texts: more than a workbook may hold, and many fewer.
package('emptystrings.xlsx', head + rows(1), '<si/>' * ((1 << 24) + 1))
package('someemptystrings.xlsx', head + rows(1), '<si/>' * (3 << 20))
# Past the bound, its part stating two and a half times as many texts as a workbook may hold.
package('statedstrings.xlsx', head + rows(1), '<si/>' * ((1 << 24) + 1), ' uniqueCount="41943041"')
# A full-height sheet of two columns, and one of one.
package('fullheight2.xlsx', head + rows(1048575), '<si><t>Product</t></si>')
package('fullheight1.xlsx', '<row r="1"><c r="A1" t="inlineStr"><is><t>Name</t></is></c></row>' + ''.join('<row r="%d"><c r="A%d" t="s"><v>0</v></c></row>' % (r, r)
                                           for r in range(2, 1048577)), '<si><t>Product</t></si>')
)";

bool python(const char* script, const QString& folder) {
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QString::fromUtf8(script), folder});
    if (!p.waitForFinished(300000) || p.exitCode() != 0) {
        ADD_FAILURE() << "python failed: " << p.readAllStandardError().toStdString();
        return false;
    }
    return true;
}

// The process's peak resident memory so far, in MB (what /usr/bin/time -v reports at its end).
qint64 peakMegabytes() {
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith("VmHWM:")) return line.mid(6).trimmed().split(' ').value(0).toLongLong() / 1024;
    return -1;
}

} // namespace

// Each hostile file is refused as soon as the reader meets what is wrong with
// it, naming the file and why; the awkward ones that fit the limits are read
// whole. Time and the peak memory are told (this build's peak counts the
// sanitizer's own memory; bench/import's sheet reads tell the plain build's).
TEST(ImportSheet, HostileWorkbooksAreRefusedAsTheyStreamInBoundedTimeAndMemory) {
    QTemporaryDir dir;
    ASSERT_TRUE(python(kHostileBooks, dir.path()));
    const struct {
        const char* file;
        const char* says; // null: read
        int records;
        const char* box; // the refusal in the clerk's words
    } cases[] = {
        {"blanks.xlsx", "holds a run of more than 4 MB without a break", 0,
         "The file is damaged, or is not a workbook that can be imported: blanks.xlsx"},
        {"longtext.xlsx", "holds a text longer than the 32767 characters a cell holds", 0,
         "The file is damaged, or is not a workbook that can be imported: longtext.xlsx"},
        {"fulltext.xlsx", nullptr, 1, nullptr},
        // The bounds a large sheet may reach say how to split it: the 786 rows read whole below.
        {"manytexts.xlsx", "holds more than the 25165824 characters of text an import reads", 0,
         "The first worksheet of manytexts.xlsx holds more than the 25165824 characters of text an import "
         "reads.\r\nSplit the sheet into parts of at most 786 rows, and import them one after the other."},
        {"fulltexts.xlsx", nullptr, 786, nullptr},
        {"emptystrings.xlsx", "holds more than the 16777216 shared texts a workbook may hold", 0,
         "The workbook emptystrings.xlsx holds more texts than an import reads at once.\r\nSplit the sheet into "
         "at least 2 parts of as many rows, and import them one after the other."},
        // 41943041 texts in parts of at most 16777216: three parts, not two.
        {"statedstrings.xlsx", "holds more than the 16777216 shared texts a workbook may hold", 0,
         "The workbook statedstrings.xlsx holds more texts than an import reads at once.\r\nSplit the sheet into "
         "at least 3 parts of as many rows, and import them one after the other."},
        {"someemptystrings.xlsx", nullptr, 1, nullptr},
        {"fullheight2.xlsx", "holds more than the 1572864 cells an import reads", 0,
         "The first worksheet of fullheight2.xlsx holds more than the 1572864 cells an import reads.\r\nSplit the "
         "sheet into parts of at most 786432 rows, and import them one after the other."},
        {"fullheight1.xlsx", nullptr, 1048575, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const QString path = dir.filePath(QLatin1String(c.file));
        QElapsedTimer t;
        t.start();
        try {
            const ImportSheet sheet = ImportSheet::read(path);
            EXPECT_EQ(c.says, nullptr) << "read";
            EXPECT_EQ(sheet.rows.size(), c.records);
            EXPECT_EQ(sheet.fields.value(0), QStringLiteral("Name"));
        } catch (const ImportError& e) {
            ASSERT_NE(c.says, nullptr) << toldOf(e).toStdString();
            EXPECT_TRUE(toldOf(e).contains(QLatin1String(c.says))) << toldOf(e).toStdString();
            EXPECT_TRUE(toldOf(e).contains(path)) << "names the file: " << toldOf(e).toStdString();
            EXPECT_EQ(e.description(), QString::fromUtf8(c.box));
        }
        std::printf("%-20s %6lld ms, peak so far %lld MB\n", c.file, t.elapsed(), peakMegabytes());
        EXPECT_LT(t.elapsed(), 60000);
    }
}

namespace {

// A product sheet as spreadsheets save it with shared strings (the texts in
// the order the cells first use them): a code and a name of their own in
// each row, and one of seven groups.
constexpr char kSharedSheet[] = R"(
import sys, zipfile
n = int(sys.argv[2])
ns = 'xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"'
rel = '<Relationship Id="%s" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/%s" Target="%s"/>'
groups = ['Tablets', 'Syrups', 'Injections', 'Ointments', 'Capsules', 'Drops', 'Powders']
texts = ['<si><t>Product Code</t></si>', '<si><t>Product Name</t></si>', '<si><t>Group Name</t></si>']
texts += ['<si><t>%s</t></si>' % g for g in groups]
rows = ['<row r="1"><c r="A1" t="s"><v>0</v></c><c r="B1" t="s"><v>1</v></c><c r="C1" t="s"><v>2</v></c></row>']
for r in range(2, n + 2):
    texts.append('<si><t>P%06d</t></si>' % r)
    texts.append('<si><t>Product %06d \u20b9</t></si>' % r)
    rows.append('<row r="%d"><c r="A%d" t="s"><v>%d</v></c><c r="B%d" t="s"><v>%d</v></c><c r="C%d" t="s"><v>%d</v></c></row>'
                % (r, r, len(texts) - 2, r, len(texts) - 1, r, 3 + r % 7))
with zipfile.ZipFile(sys.argv[1], 'w', zipfile.ZIP_DEFLATED, compresslevel=1) as z:
    z.writestr('_rels/.rels', '<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">'
               + rel % ('rId1', 'officeDocument', 'xl/workbook.xml') + '</Relationships>')
    z.writestr('xl/workbook.xml', '<workbook ' + ns + ' xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/'
               'relationships"><sheets><sheet name="Products" sheetId="1" r:id="rId1"/></sheets></workbook>')
    z.writestr('xl/_rels/workbook.xml.rels', '<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/'
               'relationships">' + rel % ('rId1', 'worksheet', 'worksheets/sheet1.xml')
               + rel % ('rId2', 'sharedStrings', 'sharedStrings.xml') + '</Relationships>')
    z.writestr('xl/sharedStrings.xml', '<sst ' + ns + ' uniqueCount="%d">' % len(texts) + ''.join(texts) + '</sst>')
    z.writestr('xl/worksheets/sheet1.xml', '<worksheet ' + ns + '><sheetData>' + ''.join(rows) + '</sheetData></worksheet>')
)";

} // namespace

// A sheet of more shared texts than half a million and more cells than the
// 1,572,864 a sheet held whole may have is scanned and its records read
// again whole, a row at a time, by the import's own readings; only the
// reading that holds a sheet whole keeps the bound of its cells.
TEST(ImportSheet, ASheetPastTheCountsOfASheetHeldWholeImportsWhole) {
    QTemporaryDir dir;
    constexpr int kRecords = 540000; // 1,080,010 shared texts, 1,620,003 cells
    const QString path = dir.filePath(QStringLiteral("catalogue.xlsx"));
    {
        QProcess p;
        p.start(QStringLiteral("/usr/bin/python3"),
                {QStringLiteral("-c"), QString::fromUtf8(kSharedSheet), path, QString::number(kRecords)});
        ASSERT_TRUE(p.waitForFinished(300000) && p.exitCode() == 0) << p.readAllStandardError().toStdString();
    }
    const SheetShape shape = ImportSheet::scan(path);
    EXPECT_EQ(shape.name, QStringLiteral("Products"));
    EXPECT_EQ(shape.fields, (QStringList{"Product Code", "Product Name", "Group Name"}));
    EXPECT_EQ(shape.records, kRecords);
    EXPECT_EQ(shape.firstBlank, (QList<int>{-1, -1, -1}));
    ASSERT_TRUE(shape.spool) << "the records are kept on temporary disk";
    const QString groups[] = {"Tablets", "Syrups", "Injections", "Ointments", "Capsules", "Drops", "Powders"};
    SheetRecords records(path, shape);
    int read = 0, wrong = 0, row = 0;
    QVariantList cells;
    while (records.next(row, cells)) {
        const QString number = QStringLiteral("%1").arg(row, 6, 10, QLatin1Char('0'));
        const QVariantList expected{QStringLiteral("P") + number, QStringLiteral("Product %1 ₹").arg(number),
                                    groups[row % 7]};
        if ((row != read + 2 || cells != expected) && ++wrong <= 3)
            ADD_FAILURE() << "row " << row << ": " << cells.value(0).toString().toStdString();
        ++read;
    }
    EXPECT_EQ(read, kRecords);
    EXPECT_EQ(wrong, 0);
    try {
        (void)ImportSheet::read(path);
        ADD_FAILURE() << "held whole";
    } catch (const ImportError& e) {
        EXPECT_EQ(e.description(), QStringLiteral("The first worksheet of catalogue.xlsx holds more than the 1572864 "
                                                  "cells an import reads.\r\nSplit the sheet into parts of at most "
                                                  "524288 rows, and import them one after the other."));
    }
}

// A scan that reads the map's columns alone (its headers, as fieldIndex
// finds them: the first of two alike) finds the sheet a scan of every column
// finds: its fields, its records (one that holds an unread cell alone among
// them), every column's first blank, and the read columns' kinds and values
// (a column past the header's is read); the unread columns are text fields,
// empty in the records read again.
TEST(ImportSheet, AScanReadingTheMapsColumnsFindsTheSheetAScanOfEveryColumnFinds) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("mapped.xlsx"));
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"),
            {QStringLiteral("-c"), QStringLiteral(R"(
import sys, datetime, openpyxl
book = openpyxl.Workbook()
s = book.active
s.append(['Code', 'Note', 'Rate', 'Expiry', 'CODE', 'Count'])
s.append(['P1', 'keep dry', 12.35, datetime.date(2027, 3, 31), 'x', 4])
s.append(['P2', None, 3.07, datetime.date(2026, 1, 31), None, 5])
s.append([None, 'a note alone', None, None, None, None])
s.append(['P4', 'n/a', 7.5, None, 'y', 'six', 9])
book.save(sys.argv[1])
)"),
             path});
    ASSERT_TRUE(p.waitForFinished(60000) && p.exitCode() == 0) << p.readAllStandardError().toStdString();
    const SheetShape every = ImportSheet::scan(path);
    const SheetShape mapped = ImportSheet::scan(path, {}, {QStringLiteral("code"), QStringLiteral("Expiry"),
                                                           QStringLiteral("F7"), QStringLiteral("Absent")});
    EXPECT_EQ(mapped.fields, every.fields);
    EXPECT_EQ(mapped.fields.size(), 7);
    EXPECT_EQ(mapped.records, 4);
    EXPECT_EQ(mapped.records, every.records);
    EXPECT_EQ(mapped.firstBlank, every.firstBlank);
    EXPECT_EQ(mapped.firstBlank, (QList<int>{2, 1, 2, 2, 1, 2, 0}));
    const QList<int> read{0, 3, 6};
    for (int c = 0; c < every.fields.size(); ++c)
        EXPECT_EQ(mapped.fieldTypes[c], read.contains(c) ? every.fieldTypes[c] : ImportText::kTextField) << c;
    EXPECT_EQ(every.fieldTypes[5], ImportText::kTextField);
    EXPECT_EQ(every.fieldTypes[3], ImportText::kDateField);
    ASSERT_TRUE(mapped.spool);
    SheetRecords again(path, every), readAgain(path, mapped);
    int rowEvery = 0, rowMapped = 0, records = 0;
    QVariantList cellsEvery, cellsMapped;
    while (again.next(rowEvery, cellsEvery)) {
        ASSERT_TRUE(readAgain.next(rowMapped, cellsMapped));
        EXPECT_EQ(rowMapped, rowEvery);
        ASSERT_EQ(cellsMapped.size(), cellsEvery.size());
        for (int c = 0; c < cellsEvery.size(); ++c)
            EXPECT_EQ(cellsMapped[c], read.contains(c) ? cellsEvery[c] : QVariant()) << "row " << rowEvery << ", " << c;
        ++records;
    }
    EXPECT_FALSE(readAgain.next(rowMapped, cellsMapped));
    EXPECT_EQ(records, 4);
}
