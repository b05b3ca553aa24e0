#include "core/files/XlsxBook.h"
#include "core/files/XlsxReader.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QDateTime>
#include <QProcess>
#include <QTemporaryDir>
#include <QTime>

#include <stdexcept>

namespace {

// Runs a python script with the folder as its one argument.
bool python(const char* script, const QString& folder) {
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QString::fromUtf8(script), folder});
    if (!p.waitForFinished(120000) || p.exitCode() != 0) {
        ADD_FAILURE() << "python failed: " << p.readAllStandardError().toStdString();
        return false;
    }
    return true;
}

// Every cell of the first sheet as "A1=value" ("<type>:" before a date, time
// or number), row by row.
QStringList cellsOf(const QString& path, QString* name = nullptr, const Xlsx::ReadLimits& limits = {}) {
    QStringList out;
    Xlsx::readFirstSheet(
        path,
        [&](int row, const std::vector<Xlsx::Cell>& cells) {
            for (const Xlsx::Cell& c : cells) {
                QString v;
                switch (c.value.typeId()) {
                case QMetaType::QDate: v = QStringLiteral("date:") + c.value.toDate().toString(Qt::ISODate); break;
                case QMetaType::QDateTime: v = QStringLiteral("at:") + c.value.toDateTime().toString(Qt::ISODate); break;
                case QMetaType::QTime: v = QStringLiteral("time:") + c.value.toTime().toString(Qt::ISODate); break;
                case QMetaType::Double: v = QStringLiteral("n:") + QString::number(c.value.toDouble()); break;
                default: v = c.value.toString();
                }
                out << QString::fromLatin1(Xlsx::columnName(c.column)) + QString::number(row + 1) + QLatin1Char('=') + v;
            }
        },
        name, limits);
    return out;
}

// Two workbooks of the same cells, one counting its dates from 1900 and one
// from 1904; the sheet read first is listed second in the package.
constexpr char kWriteBooks[] = R"(
import sys, datetime, openpyxl
from openpyxl.utils.datetime import CALENDAR_MAC_1904
for name, epoch in (('book1900.xlsx', None), ('book1904.xlsx', CALENDAR_MAC_1904)):
    wb = openpyxl.Workbook()
    if epoch: wb.epoch = epoch
    later = wb.active
    later.title = 'Later'
    later['A1'] = 'not this sheet'
    first = wb.create_sheet('Products', 0)
    first.append(['Code', 'Name', 'Rate', 'Expiry', 'Counted', 'Flag'])
    first.append(['00123', 'Crème "Brûlée", पैरासिटामोल', 12.5, datetime.date(2026, 3, 31),
                  datetime.datetime(2026, 3, 31, 10, 30), True])
    first['B4'] = ' two  blanks '
    first['AA4'] = 7
    first['C5'] = datetime.time(18, 45)
    wb.save(sys.argv[1] + '/' + name)
)";

// Packages that are no sound workbook, each refused for its own reason.
constexpr char kCraftBooks[] = R"(
import sys, zipfile
d = sys.argv[1]
ct = '<?xml version="1.0"?><Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types"/>'
book = ('<workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" '
        'xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">'
        '<sheets><sheet name="S" sheetId="1" r:id="rId1"/></sheets></workbook>')
rels = ('<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">'
        '<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" '
        'Target="worksheets/sheet1.xml"/></Relationships>')
def sheet(rows):
    return ('<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData>'
            + rows + '</sheetData></worksheet>')
def package(name, parts):
    with zipfile.ZipFile(d + '/' + name, 'w', zipfile.ZIP_DEFLATED) as z:
        for part, text in parts.items():
            z.writestr(part, text)
def book_with(name, sheet_xml):
    package(name, {'[Content_Types].xml': ct, 'xl/workbook.xml': book, 'xl/_rels/workbook.xml.rels': rels,
                   'xl/worksheets/sheet1.xml': sheet_xml})
book_with('dtd.xlsx', '<!DOCTYPE worksheet [<!ENTITY a "aaaa">]>' + sheet('<row r="1"><c r="A1" t="inlineStr"><is><t>&a;</t></is></c></row>'))
# Ten megabytes of rows that pack into a few kilobytes.
book_with('bomb.xlsx', sheet('<row r="1"><c r="A1" t="inlineStr"><is><t>' + 'x' * (10 << 20) + '</t></is></c></row>'))
book_with('shared.xlsx', sheet('<row r="1"><c r="A1" t="s"><v>3</v></c></row>'))
book_with('wide.xlsx', sheet('<row r="1"><c r="XFE1"><v>1</v></c></row>'))
# One cell named again and again: more cells than a row has columns.
book_with('crowded.xlsx', sheet('<row r="1">' + '<c r="A1"><v>1</v></c>' * 16385 + '</row>'))
book_with('broken.xlsx', sheet('<row r="1"><c r="A1"><v>1</v></row>'))
package('nobook.xlsx', {'[Content_Types].xml': ct, 'word/document.xml': '<document/>'})
open(d + '/text.xlsx', 'w').write('Code,Name\n00123,Crocin\n')
# A sound one the way other spreadsheets write it: shared texts (rich runs,
# a phonetic run left out), number formats (a quoted "s" is no date),
# a formula's text, an error, a date cell.
wb_rels = rels.replace('</Relationships>',
    '<Relationship Id="rId2" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings" '
    'Target="/xl/sharedStrings.xml"/><Relationship Id="rId3" '
    'Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles" Target="styles.xml"/></Relationships>')
package('strings.xlsx', {
    '[Content_Types].xml': ct, 'xl/workbook.xml': book, 'xl/_rels/workbook.xml.rels': wb_rels,
    'xl/sharedStrings.xml': '<sst xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">'
        '<si><t xml:space="preserve"> plain </t></si><si><r><t>rich </t></r><r><rPr><b/></rPr><t>text</t></r>'
        '<rPh><t>ignored</t></rPh></si></sst>',
    'xl/styles.xml': '<styleSheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><numFmts>'
        '<numFmt numFmtId="164" formatCode="dd\\-mmm\\-yyyy;@"/><numFmt numFmtId="165" formatCode="&quot;Rs&quot; #,##0.00"/>'
        '</numFmts><cellXfs><xf numFmtId="0"/><xf numFmtId="164"/><xf numFmtId="165"/><xf numFmtId="14"/></cellXfs></styleSheet>',
    'xl/worksheets/sheet1.xml': sheet('<row r="1"><c r="A1" t="s"><v>0</v></c><c r="B1" t="s"><v>1</v></c>'
        '<c r="C1" s="1"><v>45382</v></c><c r="D1" s="2"><v>1200.5</v></c><c r="E1" t="str"><f>A1&amp;B1</f><v>Total</v></c>'
        '<c r="F1" t="e"><v>#N/A</v></c><c r="G1" t="d"><v>2024-04-01T00:00:00</v></c><c r="H1" s="3"><v>45382.75</v></c></row>')})
)";

}  // namespace

TEST(XlsxReader, ReadsTheFirstSheetOpenpyxlWritesWithItsTextsNumbersAndDates) {
    QTemporaryDir dir;
    ASSERT_TRUE(python(kWriteBooks, dir.path()));
    const QStringList expected = {
        "A1=Code", "B1=Name", "C1=Rate", "D1=Expiry", "E1=Counted", "F1=Flag",
        // Texts as they stand, numbers, dates, a date and time, a truth.
        "A2=00123", "B2=Crème \"Brûlée\", पैरासिटामोल", "C2=n:12.5", "D2=date:2026-03-31",
        "E2=at:2026-03-31T10:30:00", "F2=TRUE",
        "B4= two  blanks ", "AA4=n:7", "C5=time:18:45:00"};
    for (const char* book : {"book1900.xlsx", "book1904.xlsx"}) {
        SCOPED_TRACE(book);
        QString name;
        EXPECT_EQ(cellsOf(dir.filePath(QLatin1String(book)), &name), expected);
        EXPECT_EQ(name, QStringLiteral("Products"));
    }
    EXPECT_TRUE(Xlsx::isZipPackage(dir.filePath(QStringLiteral("book1900.xlsx"))));
}

TEST(XlsxReader, ReadsBackWhatTheProgramsWorkbookWriterWrites) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("own.xlsx"));
    Xlsx::Book book;
    int row = 0;
    book.save(path, [&](Xlsx::Row& r) {
        if (row == 2) return false;
        if (row == 0) {
            r.boldText(0, "Party, \"Name\"");
            r.boldText(1, "Amount");
            r.boldText(2, "Date");
        } else {
            r.text(0, "A_x0041_ & <B>\r\nC");
            r.numeric(1, "-1200.5", "#,##0.00");
            r.numeric(2, QByteArray::number(QDate(1899, 12, 30).daysTo(QDate(2024, 5, 10))), "dd/mmm/yyyy");
        }
        ++row;
        return true;
    });
    EXPECT_EQ(cellsOf(path), (QStringList{"A1=Party, \"Name\"", "B1=Amount", "C1=Date", "A2=A_x0041_ & <B>\r\nC",
                                          "B2=n:-1200.5", "C2=date:2024-05-10"}));
}

TEST(XlsxReader, RefusesWhatIsNoSoundWorkbookBeforeHoldingIt) {
    QTemporaryDir dir;
    ASSERT_TRUE(python(kCraftBooks, dir.path()));
    EXPECT_EQ(cellsOf(dir.filePath(QStringLiteral("strings.xlsx"))),
              (QStringList{"A1= plain ", "B1=rich text", "C1=date:2024-03-31", "D1=n:1200.5", "E1=Total", "F1=#N/A",
                           "G1=date:2024-04-01", "H1=at:2024-03-31T18:00:00"}));
    Xlsx::ReadLimits small;
    small.sheetBytes = 1 << 20;
    const struct {
        const char* file;
        const char* says;
    } cases[] = {
        {"dtd.xlsx", "document type declaration"},
        {"bomb.xlsx", "larger than the 1 MB"},
        {"shared.xlsx", "names a shared text the workbook does not hold"},
        {"wide.xlsx", "the cell reference \"XFE1\""},
        {"crowded.xlsx", "row 1 holds more cells than a row has columns"},
        {"broken.xlsx", "is not well-formed XML"},
        {"nobook.xlsx", "it holds no workbook"},
        {"text.xlsx", "it is no zip package"},
        {"missing.xlsx", "it is no zip package"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        try {
            cellsOf(dir.filePath(QLatin1String(c.file)), nullptr, small);
            ADD_FAILURE() << "read";
        } catch (const std::runtime_error& e) {
            const QString text = QString::fromUtf8(e.what());
            EXPECT_TRUE(text.contains(QLatin1String(c.says))) << text.toStdString();
            EXPECT_TRUE(text.contains(QLatin1String(c.file))) << "names the file: " << text.toStdString();
        }
    }
}
