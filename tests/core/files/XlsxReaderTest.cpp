#include "core/files/XlsxBook.h"
#include "core/files/XlsxReader.h"
#include "core/files/XmlParser.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTime>

#include <cstring>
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

// Why a workbook is refused (what the reader throws); empty when it is read.
QString refusalOf(const QString& path, const Xlsx::ReadLimits& limits = {}) {
    try {
        cellsOf(path, nullptr, limits);
        return QString();
    } catch (const std::runtime_error& e) {
        return QString::fromUtf8(e.what());
    }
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
        const QString text = refusalOf(dir.filePath(QLatin1String(c.file)), small);
        EXPECT_TRUE(text.contains(QLatin1String(c.says))) << text.toStdString();
        EXPECT_TRUE(text.contains(QLatin1String(c.file))) << "names the file: " << text.toStdString();
    }
}

namespace {

// Writes each worksheet of the JSON list given as the second argument into
// two workbooks: "u8-N.xlsx" in UTF-8 and "u16-N.xlsx" in UTF-16 (byte-order
// mark and declaration). A third list, of raw bytes in hex, goes into
// "raw-N.xlsx"; a fourth, of worksheets with the encoding to declare and
// python's codec to write them in, into "enc-N.xlsx" (a byte-order mark
// first in UTF-16 and UTF-32).
constexpr char kEncodedBooks[] = R"(
import sys, json, zipfile
d = sys.argv[1]
cases = json.load(open(sys.argv[2], encoding='utf-8'))
ct = '<?xml version="1.0"?><Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types"/>'
book = ('<workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" '
        'xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">'
        '<sheets><sheet name="S" sheetId="1" r:id="rId1"/></sheets></workbook>')
rels = ('<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">'
        '<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" '
        'Target="worksheets/sheet1.xml"/></Relationships>')
def package(name, sheet):
    with zipfile.ZipFile(d + '/' + name, 'w', zipfile.ZIP_DEFLATED) as z:
        z.writestr('[Content_Types].xml', ct)
        z.writestr('xl/workbook.xml', book)
        z.writestr('xl/_rels/workbook.xml.rels', rels)
        z.writestr('xl/worksheets/sheet1.xml', sheet)
for i, xml in enumerate(cases['texts']):
    package('u8-%d.xlsx' % i, xml.replace('ENC', 'UTF-8').encode('utf-8'))
    package('u16-%d.xlsx' % i, ('\ufeff' + xml.replace('ENC', 'UTF-16')).encode('utf-16-le'))
for i, raw in enumerate(cases['raw']):
    package('raw-%d.xlsx' % i, bytes.fromhex(raw))
for i, (encoding, codec, xml) in enumerate(cases['declared']):
    mark = '\ufeff' if codec.startswith(('utf-16', 'utf-32')) else ''
    package('enc-%d.xlsx' % i, (mark + xml.replace('ENC', encoding)).encode(codec))
)";

// The cells a workbook gives, or "refused: " and the reason's kind.
QString outcomeOf(const QString& path) {
    try {
        return cellsOf(path).join(QLatin1Char('|'));
    } catch (const std::runtime_error& e) {
        const QString text = QString::fromUtf8(e.what());
        for (const char* kind : {"is not well-formed XML", "document type declaration", "without a break"})
            if (text.contains(QLatin1String(kind))) return QStringLiteral("refused: ") + QLatin1String(kind);
        return QStringLiteral("refused: ") + text;
    }
}

QString sheetXml(const char* rows, const char* head = "") {
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"ENC\" standalone=\"yes\"?>%1"
                          "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
                          "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
                          "<sheetData>%2</sheetData></worksheet>")
        .arg(QString::fromUtf8(head), QString::fromUtf8(rows));
}

}  // namespace

// A worksheet's XML gives the same cells from every form XML allows, and
// the sheets that are not well-formed are refused, the same in UTF-8 and in
// UTF-16. A worksheet is read in the encoding its first bytes mark or its
// declaration names; one that cannot be read (UTF-32, which no spreadsheet
// writes, an unknown name) is refused as not well-formed.
TEST(XlsxReader, ReadsEveryFormOfAWorksheetsXmlTheSameInUtf8AndUtf16) {
    const struct {
        QString xml;
        const char* expected; // the cells, or the refusal
    } cases[] = {
        // References, CDATA, line ends written three ways, a comment and a
        // processing instruction between the cells.
        {sheetXml("<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>a &amp; b &lt;c&gt; &#65;&#x42; &quot;q&apos;</t></is></c>"
                  "<!-- a note --><?keep this?><c r=\"B1\" t=\"inlineStr\"><is><t><![CDATA[<raw & text>]]></t></is></c>"
                  "<c r=\"C1\" t=\"inlineStr\"><is><t>one\r\ntwo\rthree\nfour</t></is></c></row>",
                  "<!-- before -->"),
         "A1=a & b <c> AB \"q'|B1=<raw & text>|C1=one\ntwo\nthree\nfour"},
        // Texts past ASCII, by bytes and by reference.
        {sheetXml("<row r=\"2\"><c r=\"A2\" t=\"inlineStr\"><is><t>Crème पैरासिटामोल 😀 &#x1F600;</t></is></c></row>"),
         "A2=Crème पैरासिटामोल 😀 😀"},
        // Prefixes, single quotes, blanks around '=', a type given by references, empty elements.
        {QStringLiteral("<x:worksheet xmlns:x=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><x:sheetData>"
                        "<x:row r = '3' ><x:c r='A3' t='inline&#x53;tr'><x:is><x:t>x</x:t></x:is></x:c>"
                        "<x:c r=\"B3\"/><x:c r=\"C3\"><x:v>2.5</x:v></x:c><x:c r=\"D3\"><x:v/></x:c></x:row>"
                        "<x:row r=\"4\"/><x:row r=\"5\"><x:c r=\"A5\" t=\"str\"><x:v> 7 </x:v></x:c></x:row>"
                        "</x:sheetData></x:worksheet>\n<!-- after -->\n"),
         "A3=x|C3=n:2.5|A5= 7 "},
        // A blank-separated tag over many blocks' worth of attributes' text.
        {sheetXml(QStringLiteral("<row r=\"1\"><c r=\"A1\" t=\"inlineStr\" other=\"%1\"><is><t>long</t></is></c></row>")
                      .arg(QString(200000, QLatin1Char('y')))
                      .toUtf8()
                      .constData()),
         "A1=long"},
        // A prefix declared on a row holds inside that row alone.
        {sheetXml("<row r=\"1\" xmlns:p=\"urn:p\"><c r=\"A1\" p:x=\"1\"><v>1</v></c></row>"), "A1=n:1"},
        {sheetXml("<row r=\"1\" xmlns:p=\"urn:p\"><c r=\"A1\"><v>1</v></c></row><row r=\"2\"><c r=\"A2\" "
                  "p:x=\"1\"><v>2</v></c></row>"),
         "refused: is not well-formed XML"},
        {sheetXml("<row r=\"1\"><c r=\"A1\"><v>1</v></row>"), "refused: is not well-formed XML"},
        {sheetXml("<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>a&nbsp;b</t></is></c></row>"),
         "refused: is not well-formed XML"},
        {sheetXml("<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>a & b</t></is></c></row>"), "refused: is not well-formed XML"},
        {sheetXml("<row r=\"1\"><c r=\"A<1\"><v>1</v></c></row>"), "refused: is not well-formed XML"},
        {sheetXml("<row r=\"1\"><c r=\"A1\" r=\"A1\"><v>1</v></c></row>"), "refused: is not well-formed XML"},
        {sheetXml("<row r=\"1\"><y:c r=\"A1\"><v>1</v></y:c></row>"), "refused: is not well-formed XML"},
        {sheetXml("<row r=\"1\"><c r=A1><v>1</v></c></row>"), "refused: is not well-formed XML"},
        {sheetXml("<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>a\x01b</t></is></c></row>"), "refused: is not well-formed XML"},
        {sheetXml("<row r=\"1\"><!-- a -- b --><c r=\"A1\"><v>1</v></c></row>"), "refused: is not well-formed XML"},
        {sheetXml("<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>a]]>b</t></is></c></row>"), "refused: is not well-formed XML"},
        {sheetXml("<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>&#0;</t></is></c></row>"), "refused: is not well-formed XML"},
        {sheetXml("<row r=\"1\"><c r=\"A1\"><v>1</v></c><?xml version=\"1.0\"?></row>"), "refused: is not well-formed XML"},
        {sheetXml("<row r=\"1\"><c r=\"A1\"><v>1</v></c>"), "refused: is not well-formed XML"},
        {sheetXml("<row r=\"1\"><c r=\"A1\"><v>1</v></c></row>", "<!DOCTYPE worksheet>"), "refused: document type declaration"},
    };
    // Bytes that are no UTF-8: a lone continuation, an overlong '/', a surrogate.
    const char* const raw[] = {"3c776f726b73686565743e3c7368656574446174613e3c726f7720723d2231223e3c6320723d22413122"
                               "20743d22696e6c696e65537472223e3c69733e3c743e" "c328" "3c2f743e3c2f69733e3c2f633e",
                               "3c776f726b73686565743e3c7368656574446174613e3c726f7720723d2231223e3c6320723d22413122"
                               "20743d22696e6c696e65537472223e3c69733e3c743e" "c0af" "3c2f743e3c2f69733e3c2f633e",
                               "3c776f726b73686565743e3c7368656574446174613e3c726f7720723d2231223e3c6320723d22413122"
                               "20743d22696e6c696e65537472223e3c69733e3c743e" "eda080" "3c2f743e3c2f69733e3c2f633e"};
    const struct {
        const char* encoding;
        const char* codec;
        const char* text;
        const char* expected;
    } declared[] = {
        {"UTF-8", "utf-8-sig", "Crème € पैरा", "A1=Crème € पैरा"},
        {"utf8", "utf-8", "Crème € पैरा 😀", "A1=Crème € पैरा 😀"},
        {"UTF-16", "utf-16-be", "Crème € पैरा", "A1=Crème € पैरा"},
        {"ISO-8859-1", "latin-1", "Crème", "A1=Crème"},
        {"windows-1252", "cp1252", "Crème €", "A1=Crème €"},
        {"US-ASCII", "ascii", "Cr&#232;me", "A1=Crème"},
        {"Shift_JIS", "shift_jis", "パラ", "A1=パラ"},
        {"UTF-32", "utf-32-le", "a", "refused: is not well-formed XML"},
        {"x-no-such-encoding", "ascii", "a", "refused: is not well-formed XML"},
    };
    QTemporaryDir dir;
    QJsonArray texts, bytes, encoded;
    for (const auto& c : cases) texts << c.xml;
    for (const char* r : raw) bytes << QString::fromLatin1(r);
    for (const auto& d : declared) {
        const QByteArray row = QByteArray("<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>") + d.text + "</t></is></c></row>";
        encoded << QJsonArray{QLatin1String(d.encoding), QLatin1String(d.codec), sheetXml(row.constData())};
    }
    QFile list(dir.filePath(QStringLiteral("cases.json")));
    ASSERT_TRUE(list.open(QIODevice::WriteOnly));
    list.write(QJsonDocument(QJsonObject{{QStringLiteral("texts"), texts},
                                         {QStringLiteral("raw"), bytes},
                                         {QStringLiteral("declared"), encoded}})
                   .toJson());
    list.close();
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QString::fromUtf8(kEncodedBooks), dir.path(), list.fileName()});
    ASSERT_TRUE(p.waitForFinished(120000) && p.exitCode() == 0) << p.readAllStandardError().toStdString();
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].xml.left(300).toStdString());
        const QString own = outcomeOf(dir.filePath(QStringLiteral("u8-%1.xlsx").arg(i)));
        EXPECT_EQ(own, QString::fromUtf8(cases[i].expected));
        EXPECT_EQ(own, outcomeOf(dir.filePath(QStringLiteral("u16-%1.xlsx").arg(i))));
    }
    for (size_t i = 0; i < std::size(raw); ++i)
        EXPECT_EQ(outcomeOf(dir.filePath(QStringLiteral("raw-%1.xlsx").arg(i))), QStringLiteral("refused: is not well-formed XML"))
            << raw[i];
    for (size_t i = 0; i < std::size(declared); ++i)
        EXPECT_EQ(outcomeOf(dir.filePath(QStringLiteral("enc-%1.xlsx").arg(i))), QString::fromUtf8(declared[i].expected))
            << declared[i].encoding;
}

namespace {

// A sound workbook with every part the reader reads (the package's
// relationships, the workbook, its relationships, the styles, the shared
// texts, the worksheet), and for each part and each way of spoiling its XML
// a workbook with that part spoilt: "bad-N-HOW.xlsx", N the part's place in
// the list given as the second argument. Inside the worksheet the spoiling
// goes into its data.
constexpr char kSpoiltParts[] = R"(
import sys, zipfile
d = sys.argv[1]
ns = 'http://schemas.openxmlformats.org/spreadsheetml/2006/main'
rel = '<Relationship Id="%s" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/%s" Target="%s"/>'
rels = lambda body: '<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">' + body + '</Relationships>'
parts = {
    '_rels/.rels': rels(rel % ('rId1', 'officeDocument', 'xl/workbook.xml')),
    'xl/workbook.xml': '<workbook xmlns="' + ns + '" xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">'
                       '<sheets><sheet name="S" sheetId="1" r:id="rId1"/></sheets></workbook>',
    'xl/_rels/workbook.xml.rels': rels(rel % ('rId1', 'worksheet', 'worksheets/sheet1.xml') +
                                       rel % ('rId2', 'sharedStrings', 'sharedStrings.xml') + rel % ('rId3', 'styles', 'styles.xml')),
    'xl/styles.xml': '<styleSheet xmlns="' + ns + '"><cellXfs><xf numFmtId="0"/><xf numFmtId="14"/></cellXfs></styleSheet>',
    'xl/sharedStrings.xml': '<sst xmlns="' + ns + '"><si><t>one</t></si></sst>',
    'xl/worksheets/sheet1.xml': '<worksheet xmlns="' + ns + '"><sheetData><row r="1"><c r="A1" t="s"><v>0</v></c>'
                                '<c r="B1" s="1"><v>45382</v></c></row></sheetData></worksheet>',
}
def spoil(xml, how):
    xml = xml.encode()
    at = xml.find(b'</sheetData>')
    if at < 0: at = xml.rindex(b'</')
    inside = lambda s: xml[:at] + s + xml[at:]
    # The depth of the elements open where the spoiling goes in.
    depth = xml[:at].count(b'<') - 2 * xml[:at].count(b'</') - xml[:at].count(b'/>')
    nested = lambda n: inside(b'<a>' * (n - depth) + b'</a>' * (n - depth))
    return {'end-tag': inside(b'<row></col>'), 'unclosed': xml[:xml.rindex(b'</')],
            'control': inside(b'<x>a\x01b</x>'), 'utf8': inside(b'<x>a\xff</x>'),
            'second-root': xml + b'<again/>', 'text-after': xml + b' text',
            'doctype': b'<!DOCTYPE x [<!ENTITY e SYSTEM "file:///etc/hostname">]>' + xml,
            'deep': inside(b'<a>' * 2000000 + b'</a>' * 2000000),
            'deep-10000': nested(10000), 'deep-10001': nested(10001)}[how]
def package(name, spoilt=None, how=None):
    with zipfile.ZipFile(d + '/' + name, 'w', zipfile.ZIP_DEFLATED) as z:
        z.writestr('[Content_Types].xml', '<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types"/>')
        for part, xml in parts.items():
            z.writestr(part, spoil(xml, how) if part == spoilt else xml.encode())
package('sound.xlsx')
for i, part in enumerate(sys.argv[2].split(',')):
    for how in sys.argv[3].split(','):
        package('bad-%d-%s.xlsx' % (i, how), part, how)
)";

}  // namespace

// XML that is not well-formed is refused in whichever part of the package it
// stands, and the refusal names the part: an end tag of the right length and
// another name, an element left open, a character XML does not allow, bytes
// that are no UTF-8, a second document element, text after it, a document
// type declaration (an external entity in it), elements nested two million
// deep (a part of a few kilobytes that would take hundreds of megabytes to
// hold open), and one level past the 10,000 a part may nest (every part
// nested exactly 10,000 deep, its root counted, is read).
TEST(XlsxReader, RefusesXmlThatIsNotWellFormedInEveryPartNamingIt) {
    const QStringList parts = {"_rels/.rels", "xl/workbook.xml", "xl/_rels/workbook.xml.rels", "xl/styles.xml",
                               "xl/sharedStrings.xml", "xl/worksheets/sheet1.xml"};
    const struct {
        const char* how;
        const char* says;
    } spoilt[] = {
        {"end-tag", "is not well-formed XML (mismatched tag"},
        {"unclosed", "is not well-formed XML"},
        {"control", "is not well-formed XML (not well-formed (invalid token)"},
        {"utf8", "is not well-formed XML (not well-formed (invalid token)"},
        {"second-root", "is not well-formed XML (junk after document element"},
        {"text-after", "is not well-formed XML (junk after document element"},
        {"doctype", "holds a document type declaration"},
        {"deep", "is not well-formed XML (elements nested more than 10000 deep)"},
        {"deep-10001", "is not well-formed XML (elements nested more than 10000 deep)"},
    };
    QStringList hows;
    for (const auto& s : spoilt) hows << QLatin1String(s.how);
    // Nested exactly as deep as a part may be: read as the sound workbook is.
    hows << QStringLiteral("deep-10000");
    QTemporaryDir dir;
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QString::fromUtf8(kSpoiltParts), dir.path(),
                                                 parts.join(QLatin1Char(',')), hows.join(QLatin1Char(','))});
    ASSERT_TRUE(p.waitForFinished(120000) && p.exitCode() == 0) << p.readAllStandardError().toStdString();
    ASSERT_EQ(cellsOf(dir.filePath(QStringLiteral("sound.xlsx"))), (QStringList{"A1=one", "B1=date:2024-03-31"}));
    for (qsizetype i = 0; i < parts.size(); ++i) {
        EXPECT_EQ(cellsOf(dir.filePath(QStringLiteral("bad-%1-deep-10000.xlsx").arg(i))),
                  (QStringList{"A1=one", "B1=date:2024-03-31"}))
            << parts[i].toStdString() << " nested 10000 deep";
        for (const auto& s : spoilt) {
            const QString file = QStringLiteral("bad-%1-%2.xlsx").arg(i).arg(QLatin1String(s.how));
            SCOPED_TRACE((parts[i] + QLatin1Char(' ') + QLatin1String(s.how)).toStdString());
            const QString text = refusalOf(dir.filePath(file));
            EXPECT_TRUE(text.contains(parts[i] + QLatin1Char(' ') + QLatin1String(s.says))) << text.toStdString();
            EXPECT_TRUE(text.contains(file)) << text.toStdString();
        }
    }
}

// The reading tells its progress as each block of a part is unpacked: the
// bytes done rise to the bytes the parts hold, never past them; answered
// false, it stops there with ReadCancelled, the sheet not read on.
TEST(XlsxReader, TellsItsProgressAndStopsWhenToldTo) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("rows.xlsx"));
    constexpr int kRows = 30000;
    Xlsx::Book book;
    int written = 0;
    book.save(path, [&](Xlsx::Row& r) {
        if (written == kRows) return false;
        r.text(0, QByteArray("Product ") + QByteArray::number(written));
        r.numeric(1, QByteArray::number(written) + ".07", "0.00");
        ++written;
        return true;
    });
    std::vector<std::pair<qint64, qint64>> told;
    int rows = 0;
    Xlsx::readFirstSheet(path, [&](int, const std::vector<Xlsx::Cell>&) { ++rows; }, nullptr, {},
                         [&](qint64 done, qint64 total) {
                             told.emplace_back(done, total);
                             return true;
                         });
    EXPECT_EQ(rows, kRows);
    ASSERT_GT(told.size(), 4u);
    for (size_t i = 0; i < told.size(); ++i) {
        EXPECT_LE(told[i].first, told[i].second) << i;
        if (i > 0) {
            EXPECT_GT(told[i].first, told[i - 1].first) << i;
        }
    }
    EXPECT_EQ(told.back().first, told.back().second);

    // Stopped once half is done: fewer rows, and nothing asked after the no.
    const qint64 half = told.back().second / 2;
    int asked = 0, after = 0;
    bool stopped = false;
    rows = 0;
    EXPECT_THROW(Xlsx::readFirstSheet(path, [&](int, const std::vector<Xlsx::Cell>&) { ++rows; }, nullptr, {},
                                      [&](qint64 done, qint64) {
                                          ++asked;
                                          if (stopped) ++after;
                                          stopped = stopped || done > half;
                                          return !stopped;
                                      }),
                 Xlsx::ReadCancelled);
    EXPECT_GT(rows, 0);
    EXPECT_LT(rows, kRows);
    EXPECT_EQ(after, 0);
    EXPECT_LT(asked, int(told.size()));
}

namespace {

// A sheet as spreadsheets write it with shared strings, of more texts and
// cells than an ordinary count would take: in each row a code and a name of
// their own (some with a character written as its code, "_x0041_"), one of
// seven groups (the first texts of the list: read back from its start while
// the rows run on) and a number.
constexpr char kManyTexts[] = R"(
import sys, zipfile
n = int(sys.argv[2])
ns = 'xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"'
rel = '<Relationship Id="%s" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/%s" Target="%s"/>'
groups = ['Tablets', 'Syrups', 'Injections', 'Ointments', 'Capsules', 'Drops', 'Powders']
texts = ['<si><t>%s</t></si>' % g for g in groups]
rows = []
for r in range(1, n + 1):
    texts.append('<si><t>P%06d</t></si>' % r)
    texts.append('<si><r><t>N\u00e4me </t></r><r><t>%06d%s</t></r></si>' % (r, '_x0041_' if r % 1000 == 0 else ''))
    rows.append('<row r="%d"><c r="A%d" t="s"><v>%d</v></c><c r="B%d" t="s"><v>%d</v></c>'
                '<c r="C%d" t="s"><v>%d</v></c><c r="D%d"><v>%d.07</v></c></row>'
                % (r, r, 5 + 2 * r, r, 6 + 2 * r, r, r % 7, r, r))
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

// The temporary files the process holds open now (those of the temporary
// folder, named or not), and those of shared texts the folder lists.
QStringList openTemporaryFiles() {
    QStringList out;
    const QString temporary = QDir(QDir::tempPath()).canonicalPath() + QLatin1Char('/');
    for (const QFileInfo& fd : QDir(QStringLiteral("/proc/self/fd")).entryInfoList(QDir::Files | QDir::System)) {
        const QString target = fd.symLinkTarget();
        if (target.startsWith(temporary)) out << target;
    }
    return out;
}
QStringList textFiles() {
    return QDir(QDir::tempPath()).entryList({QStringLiteral("corvena-texts-*")}, QDir::Files);
}

} // namespace

// More shared texts than half a million and more cells than a million and a
// half are read whole, each cell's text as the workbook holds it: held in
// memory, and spilled to a temporary file of the reading's own (its owner's
// alone, gone with the reading) that the cells read back through its pages,
// forward and back to its start.
TEST(XlsxReader, ReadsMoreSharedTextsThanAnyOrdinaryCountHeldOrOnTemporaryDisk) {
    QTemporaryDir dir;
    constexpr int kRows = 540000; // 1,080,007 shared texts, 2,160,000 cells
    const QString path = dir.filePath(QStringLiteral("many.xlsx"));
    {
        QProcess p;
        p.start(QStringLiteral("/usr/bin/python3"),
                {QStringLiteral("-c"), QString::fromUtf8(kManyTexts), path, QString::number(kRows)});
        ASSERT_TRUE(p.waitForFinished(300000) && p.exitCode() == 0) << p.readAllStandardError().toStdString();
    }
    const QString groups[] = {"Tablets", "Syrups", "Injections", "Ointments", "Capsules", "Drops", "Powders"};
    Xlsx::ReadLimits spilled;
    spilled.heldSharedBytes = 1 << 16;
    for (const bool spill : {false, true}) {
        SCOPED_TRACE(spill ? "spilled" : "held");
        const QStringList filesBefore = textFiles(), openBefore = openTemporaryFiles();
        bool during = false;
        int rows = 0, wrong = 0;
        {
            Xlsx::SheetReader reader(path, spill ? spilled : Xlsx::ReadLimits{});
            // (The workbook, open too, is in a temporary folder of the test's.)
            for (const QString& f : openTemporaryFiles())
                during = during || (!openBefore.contains(f) && f != QFileInfo(path).canonicalFilePath());
            int row = 0;
            std::vector<Xlsx::Cell> cells;
            while (reader.next(row, cells)) {
                const int r = row + 1;
                const QString number = QStringLiteral("%1").arg(r, 6, 10, QLatin1Char('0'));
                const bool right = cells.size() == 4 && cells[0].value == QVariant(QStringLiteral("P") + number) &&
                                   cells[1].value == QVariant(QStringLiteral("N\u00e4me ") + number +
                                                              (r % 1000 == 0 ? QStringLiteral("A") : QString())) &&
                                   cells[2].value == QVariant(groups[r % 7]) &&
                                   cells[3].value.toDouble() == (QByteArray::number(r) + ".07").toDouble() && cells[0].shared &&
                                   cells[1].shared == (r % 1000 != 0);
                if (!right && ++wrong <= 3) ADD_FAILURE() << "row " << r << ": " << cells.size() << " cells";
                ++rows;
            }
        }
        EXPECT_EQ(rows, kRows);
        EXPECT_EQ(wrong, 0);
        EXPECT_EQ(during, spill) << "the texts went to a file of their own only past what is held";
        EXPECT_EQ(openTemporaryFiles(), openBefore) << "the file is closed with the reading";
        EXPECT_EQ(textFiles(), filesBefore) << "and removed";
    }
    // The count of shared texts is a bound still, told as one a large sheet may pass.
    Xlsx::ReadLimits few;
    few.sharedStrings = 1 << 19;
    try {
        Xlsx::SheetReader reader(path, few);
        ADD_FAILURE() << "read";
    } catch (const Xlsx::ReadRefused& e) {
        EXPECT_EQ(e.kind(), Xlsx::ReadRefused::Kind::LargeSharedStrings);
        EXPECT_EQ(e.stated(), 2 * kRows + 7);
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QStringLiteral("more than the 524288 shared texts")));
    }
}

namespace {

// A workbook of shared texts (one empty, one written with a character's
// code), a date format and a worksheet whose column B holds a cell of every
// kind, some giving a value and some none, beside a number in column A and,
// in the first row, a text in column C; a row of column B alone that gives a
// value, and one that gives none. Then "random.xlsx": numbers as a sheet's
// number cells write them (column B), each beside its text (column A); and
// two workbooks whose column B refuses them: a shared text the workbook does
// not hold, a text longer than a cell holds.
constexpr char kKindsBooks[] = R"(
import sys, random, zipfile
d = sys.argv[1]
ns = 'xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"'
rel = '<Relationship Id="%s" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/%s" Target="%s"/>'
def package(name, rows, texts=()):
    with zipfile.ZipFile(d + '/' + name, 'w', zipfile.ZIP_DEFLATED) as z:
        z.writestr('[Content_Types].xml', '<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types"/>')
        z.writestr('xl/workbook.xml', '<workbook ' + ns + ' xmlns:r="http://schemas.openxmlformats.org/officeDocument/'
                   '2006/relationships"><sheets><sheet name="S" sheetId="1" r:id="rId1"/></sheets></workbook>')
        z.writestr('xl/_rels/workbook.xml.rels', '<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/'
                   'relationships">' + rel % ('rId1', 'worksheet', 'worksheets/sheet1.xml')
                   + rel % ('rId2', 'sharedStrings', 'sharedStrings.xml') + rel % ('rId3', 'styles', 'styles.xml')
                   + '</Relationships>')
        z.writestr('xl/sharedStrings.xml', '<sst ' + ns + '>' + ''.join('<si><t>%s</t></si>' % t for t in texts) + '</sst>')
        z.writestr('xl/styles.xml', '<styleSheet ' + ns + '><cellXfs><xf numFmtId="0"/><xf numFmtId="14"/></cellXfs></styleSheet>')
        z.writestr('xl/worksheets/sheet1.xml', '<worksheet ' + ns + '><sheetData>' + ''.join(rows) + '</sheetData></worksheet>')
kinds = ['t="s"><v>0</v>', 't="s"><v>1</v>', 't="s"><v> 3 </v>', 't="s"><v>2</v>',
         't="inlineStr"><is><t>x</t></is>', 't="inlineStr"><is><t></t></is>', 't="inlineStr"><is><rPh><t>f</t></rPh></is>',
         '><v>12.35</v>', '><v></v>', '><v> </v>', '><v>abc</v>', '>', 's="1"><v>45000</v>', 's="1"><v>45000.5</v>',
         't="b"><v>1</v>', 't="b">', 't="e"><v>#N/A</v>', 't="str"><v></v>', 't="str"><v> 7 </v>',
         't="d"><v>2026-03-31</v>', 't="d"><v> </v>', 't="n"><v>-0</v>']
rows = []
for i, k in enumerate(kinds):
    r = i + 1
    c = '<c r="C1" t="inlineStr"><is><t>c</t></is></c>' if r == 1 else ''
    rows.append('<row r="%d"><c r="A%d"><v>%d</v></c><c r="B%d" %s</c>%s</row>' % (r, r, r, r, k, c))
rows.append('<row r="40"><c r="B40" t="s"><v>3</v></c></row>')
rows.append('<row r="41"><c r="B41" t="s"><v>1</v></c></row>')
texts = ['Crocin', '', 'a_x000D_b', 'Dolo']
package('kinds.xlsx', rows, texts)
random.seed(7)
numbers = []
for i in range(20000):
    digits = ''.join(random.choice('0123456789') for _ in range(random.randint(1, 18)))
    point = random.randint(0, len(digits))
    text = digits if point in (0, len(digits)) else digits[:point] + '.' + digits[point:]
    numbers.append(('-' if random.random() < 0.3 else '') + text)
numbers += ['0.1', '0.3', '123456789012345', '1234567890123456', '9007199254740993', '0.000000000000001', '12.3400',
            '00.50', '1e5', '.5', '5.']
package('random.xlsx', ['<row r="%d"><c r="A%d" t="inlineStr"><is><t>%s</t></is></c><c r="B%d"><v>%s</v></c></row>'
                        % (i + 1, i + 1, n, i + 1, n) for i, n in enumerate(numbers)])
package('unheld.xlsx', ['<row r="1"><c r="A1"><v>1</v></c><c r="B1" t="s"><v>4</v></c></row>'], texts)
package('long.xlsx', ['<row r="1"><c r="A1"><v>1</v></c><c r="B1" t="inlineStr"><is><t>%s</t></is></c></row>' % ('y' * 40000)])
# Plain rows in the forms their readers take apart, after enough rows for the
# XML parser's scanner to take rows whole: cells and rows without a reference,
# attributes the reading passes over, texts as long as a cell holds (in bytes,
# and past them in bytes but not in characters); then rows refused for what
# they hold.
filler = ['<row r="%d"><c r="A%d"><v>%d</v></c></row>' % (i, i, i) for i in range(1, 3001)]
package('plain.xlsx', filler + ['<row spans="1:3"><c><v>1</v></c><c t="s"><v>0</v></c><c s="1"><v>45000</v></c><c/></row>',
                       '<row r="3005"><c r="C3005" t="str"><v>%s</v></c><c r="D3005" t="str"><v>%s</v></c></row>'
                       % ('y' * 32767, '\U0001F600' * 8192),
                       '<row r="3006" xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" ht="12"><c r="A3006" '
                       't="e" s="0"><v>#DIV/0!</v></c><c/><c t="b"><v>0</v></c><c t="s"><v>2</v></c></row>',
                       '<row><c r="B3007" t="str"><v>a_x0041_b</v></c><c t="n" r="C3007"><v>-1.5</v></c></row>',
                       '<row r="3008"><c r="a3008" t="inlineStr"><is><t>low</t></is></c><c r="B03008" t="inlineStr"><is>'
                       '<t></t></is></c><c r="C3008" t="inlineStr"><is><t>%s</t></is></c><c r="D3008" t="inlineStr"><is>'
                       '<t>\U0001F600 x_x0041_</t></is></c></row>' % ('z' * 32767)], texts)
refused = ['<row r="3001"><c r="A3002"><v>1</v></c></row>', '<row r="0"><c><v>1</v></c></row>',
           '<row r="x1"><c><v>1</v></c></row>', '<row r="3001"><c r="A3001" t="s"><v>9</v></c></row>',
           '<row r="3001"><c r="A3001" t="s"><v>x</v></c></row>',
           '<row r="3001"><c r="A3001" t="str"><v>%s</v></c></row>' % ('y' * 32768),
           '<row r="3001"><c r="A3001" t="str"><v>%s</v></c></row>' % ('\U0001F600' * 16384),
           '<row r="3001"><c r="XFE3001"><v>1</v></c></row>', '<row r="1048577"><c><v>1</v></c></row>',
           '<row r="3001"><c r="A3001" t="inlineStr"><is><t>%s</t></is></c></row>' % ('y' * 32768)]
for i, row in enumerate(refused):
    package('refused-%d.xlsx' % i, filler + [row], texts)
)";

// The rows of a reading, each cell as "B3=value", or "B3 unread".
QStringList readingOf(const QString& path, const std::vector<bool>& columns) {
    Xlsx::SheetReader reader(path);
    reader.readColumns(columns);
    QStringList out;
    int row = 0;
    std::vector<Xlsx::Cell> cells;
    while (reader.next(row, cells)) {
        QStringList line;
        for (const Xlsx::Cell& c : cells) {
            const QString at = QString::fromLatin1(Xlsx::columnName(c.column)) + QString::number(row + 1);
            line << (c.unread ? at + QStringLiteral(" unread") + (c.value.isValid() ? QStringLiteral(" with a value") : QString())
                              : at + QLatin1Char('=') + c.value.toString());
        }
        out << line.join(QLatin1Char('|'));
    }
    return out;
}

}  // namespace

// A column left unread gives, for each cell of every kind, an unread cell
// exactly where a reading of every column gives a value, and its rows stand
// as that reading finds them (a row of such a cell alone among them); the
// columns read, and those past the ones named, give their values as before.
// A number read is the double its text reads as, to the last bit. A file is
// refused for what an unread column holds as a reading of every column
// refuses it.
TEST(XlsxReader, AColumnLeftUnreadGivesItsCellsWhereTheyHoldAValue) {
    QTemporaryDir dir;
    ASSERT_TRUE(python(kKindsBooks, dir.path()));
    const QString kinds = dir.filePath(QStringLiteral("kinds.xlsx"));
    const QStringList all = readingOf(kinds, {});
    const QStringList partly = readingOf(kinds, {true, false});
    ASSERT_EQ(partly.size(), all.size());
    QStringList expected;
    for (const QString& line : all) {
        QStringList cells = line.split(QLatin1Char('|'));
        for (QString& c : cells)
            if (c.startsWith(QLatin1Char('B'))) c = c.left(c.indexOf(QLatin1Char('='))) + QStringLiteral(" unread");
        expected << cells.join(QLatin1Char('|'));
    }
    EXPECT_EQ(partly, expected);
    // What the reading of every column finds, for the unread cells to stand against.
    EXPECT_TRUE(all.contains(QStringLiteral("A1=1|B1=Crocin|C1=c")));
    EXPECT_TRUE(all.contains(QStringLiteral("A2=2"))) << "an empty shared text is no value";
    EXPECT_TRUE(all.contains(QStringLiteral("A9=9"))) << "nor a number cell's empty text";
    EXPECT_TRUE(all.contains(QStringLiteral("A10=10|B10= "))) << "a number cell's blanks are its text";
    EXPECT_TRUE(all.contains(QStringLiteral("A21=21"))) << "a date cell of blanks is none";
    EXPECT_EQ(all.back(), QStringLiteral("B40=Dolo")) << "the row of an empty shared text alone is no row";
    EXPECT_EQ(partly.back(), QStringLiteral("B40 unread"));

    // Numbers, each against its text read as a double.
    Xlsx::SheetReader reader(dir.filePath(QStringLiteral("random.xlsx")));
    int row = 0, numbers = 0, wrong = 0;
    std::vector<Xlsx::Cell> cells;
    while (reader.next(row, cells)) {
        ASSERT_EQ(cells.size(), 2u);
        const QString text = cells[0].value.toString();
        bool ok = false;
        const double expectedNumber = text.toLatin1().toDouble(&ok);
        ASSERT_TRUE(ok) << text.toStdString();
        const double read = cells[1].value.toDouble();
        const bool same = cells[1].value.typeId() == QMetaType::Double &&
                          std::memcmp(&read, &expectedNumber, sizeof read) == 0;
        if (!same && ++wrong <= 5) ADD_FAILURE() << text.toStdString() << " read as " << read;
        ++numbers;
    }
    EXPECT_EQ(numbers, 20011);
    EXPECT_EQ(wrong, 0);

    for (const char* file : {"unheld.xlsx", "long.xlsx"}) {
        SCOPED_TRACE(file);
        const QString path = dir.filePath(QLatin1String(file));
        QString whole, unread;
        try {
            readingOf(path, {});
        } catch (const Xlsx::ReadRefused& e) {
            whole = QString::fromUtf8(e.what());
        }
        try {
            readingOf(path, {true, false});
        } catch (const Xlsx::ReadRefused& e) {
            unread = QString::fromUtf8(e.what());
        }
        EXPECT_FALSE(whole.isEmpty());
        EXPECT_EQ(unread, whole);
    }
}

// The worksheet's plain rows, which the XML parser's scanner hands whole to
// the reading, give the same cells, and the same refusals, as their elements
// told one by one by expat: every kind of cell, cells and rows without a
// reference, texts as long as a cell holds and just past it (in bytes and in
// characters), references and shared texts the workbook does not hold; with
// every column read and with one left unread.
TEST(XlsxReader, PlainRowsTakenWholeReadAsTheirElementsOneByOne) {
    QTemporaryDir dir;
    ASSERT_TRUE(python(kKindsBooks, dir.path()));
    // Those after the first two are refused.
    QStringList books{QStringLiteral("kinds.xlsx"), QStringLiteral("plain.xlsx"), QStringLiteral("unheld.xlsx"),
                      QStringLiteral("long.xlsx")};
    for (int i = 0; i < 10; ++i) books << QStringLiteral("refused-%1.xlsx").arg(i);
    const auto outcome = [](const QString& path, const std::vector<bool>& columns) {
        try {
            return readingOf(path, columns).join(QLatin1Char('\n'));
        } catch (const std::runtime_error& e) {
            return QStringLiteral("refused: ") + QString::fromUtf8(e.what());
        }
    };
    for (const QString& book : books) {
        SCOPED_TRACE(book.toStdString());
        const QString path = dir.filePath(book);
        for (const std::vector<bool>& columns : {std::vector<bool>{}, std::vector<bool>{true, false}}) {
            Xlsx::XmlParser::allowFast(false);
            const QString alone = outcome(path, columns);
            Xlsx::XmlParser::allowFast(true);
            EXPECT_EQ(outcome(path, columns), alone);
            EXPECT_EQ(alone.startsWith(QLatin1String("refused: ")), books.indexOf(book) >= 2)
                << alone.left(300).toStdString();
        }
    }
    const QString plain = outcome(dir.filePath(QStringLiteral("plain.xlsx")), {});
    EXPECT_TRUE(plain.contains(QStringLiteral("\nA3000=3000\nA3001=1|B3001=Crocin|C3001=2023-03-15\n")));
    EXPECT_TRUE(plain.contains(QStringLiteral("A3006=#DIV/0!|C3006=FALSE|D3006=a\rb\nB3007=aAb|C3007=-1.5")))
        << plain.right(200).toStdString();
    EXPECT_TRUE(plain.contains(QStringLiteral("|D3005=") + QString::fromUtf8("\xF0\x9F\x98\x80").repeated(8192)));
    EXPECT_TRUE(plain.contains(QStringLiteral("\nA3008=low|C3008=") + QString(32767, QLatin1Char('z')) +
                               QStringLiteral("|D3008=") + QString::fromUtf8("\xF0\x9F\x98\x80 xA")));
}

// A worksheet of many plain rows, a line each, with a fault far into it is
// refused with the words (the line and column too) of its reading by expat
// alone, whether the XML parser's scanner read the rows before the fault or not.
TEST(XlsxReader, RefusesAWorksheetsFaultAfterPlainRowsAtItsOwnLineAndColumn) {
    const auto sheet = [](const QByteArray& fault, bool cut = false) {
        QByteArray xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<worksheet "
                         "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData>\n";
        for (int r = 1; r <= 3000; ++r) {
            xml += QByteArray("<row r=\"%1\"><c r=\"A%1\"><v>%1.25</v></c><c r=\"B%1\" t=\"inlineStr\"><is><t>é %1</t></is></c></row>\n")
                       .replace("%1", QByteArray::number(r));
            if (r == 2500) xml += fault;
        }
        if (cut) return xml.left(xml.size() - 30).toHex();
        return (xml + "</sheetData></worksheet>").toHex();
    };
    const QByteArray sheets[] = {
        sheet("<row r=\"2501\"><c r=\"A2501\"><v>1</w></c></row>\n"), sheet("<row r=\"2501\"><c>\x01</c></row>\n"),
        sheet("<row r=\"2501\" r=\"2\"/>\n"), sheet("", true)};
    QTemporaryDir dir;
    QJsonArray raw;
    for (const QByteArray& s : sheets) raw << QString::fromLatin1(s);
    QFile list(dir.filePath(QStringLiteral("cases.json")));
    ASSERT_TRUE(list.open(QIODevice::WriteOnly));
    list.write(QJsonDocument(QJsonObject{{QStringLiteral("texts"), QJsonArray()},
                                         {QStringLiteral("raw"), raw},
                                         {QStringLiteral("declared"), QJsonArray()}})
                   .toJson());
    list.close();
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QString::fromUtf8(kEncodedBooks), dir.path(), list.fileName()});
    ASSERT_TRUE(p.waitForFinished(120000) && p.exitCode() == 0) << p.readAllStandardError().toStdString();
    const char* lines[] = {"line 2503", "line 2503", "line 2503", "line 3002"};
    for (size_t i = 0; i < std::size(sheets); ++i) {
        const QString path = dir.filePath(QStringLiteral("raw-%1.xlsx").arg(i));
        Xlsx::XmlParser::allowFast(false);
        const QString alone = refusalOf(path);
        Xlsx::XmlParser::allowFast(true);
        EXPECT_EQ(refusalOf(path), alone);
        EXPECT_TRUE(alone.contains(QLatin1String(lines[i]))) << alone.toStdString();
    }
}

// The same for the shared texts: a part of many plain items, a line each,
// with a fault far into it is refused with the words (the line and column
// too) of its reading by expat alone, the scanner having read the items
// before the fault or not.
TEST(XlsxReader, RefusesASharedTextsFaultAfterPlainItemsAtItsOwnLineAndColumn) {
    constexpr char kWrite[] = R"(
import sys, zipfile
ns = 'xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"'
rel = '<Relationship Id="%s" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/%s" Target="%s"/>'
faults = ['<si><t>x</w></si>', '<si><t>\x01</t></si>', '<si s="1" s="2"><t>x</t></si>', None]
for k, fault in enumerate(faults):
    items = []
    for i in range(1, 3001):
        items.append('<si><t>Product %d \u00e9</t></si>\n' % i)
        if i == 2500 and fault:
            items.append(fault + '\n')
    texts = '<?xml version="1.0" encoding="UTF-8"?>\n<sst ' + ns + '>\n' + ''.join(items)
    if fault:
        texts += '</sst>'
    with zipfile.ZipFile('%s/texts-%d.xlsx' % (sys.argv[1], k), 'w', zipfile.ZIP_DEFLATED) as z:
        z.writestr('_rels/.rels', '<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">'
                   + rel % ('rId1', 'officeDocument', 'xl/workbook.xml') + '</Relationships>')
        z.writestr('xl/workbook.xml', '<workbook ' + ns + ' xmlns:r="http://schemas.openxmlformats.org/officeDocument/'
                   '2006/relationships"><sheets><sheet name="S" sheetId="1" r:id="rId1"/></sheets></workbook>')
        z.writestr('xl/_rels/workbook.xml.rels', '<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/'
                   'relationships">' + rel % ('rId1', 'worksheet', 'worksheets/sheet1.xml')
                   + rel % ('rId2', 'sharedStrings', 'sharedStrings.xml') + '</Relationships>')
        z.writestr('xl/sharedStrings.xml', texts)
        z.writestr('xl/worksheets/sheet1.xml', '<worksheet ' + ns + '><sheetData><row r="1"><c r="A1" t="s"><v>0</v>'
                   '</c></row></sheetData></worksheet>')
)";
    QTemporaryDir dir;
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QString::fromUtf8(kWrite), dir.path()});
    ASSERT_TRUE(p.waitForFinished(120000) && p.exitCode() == 0) << p.readAllStandardError().toStdString();
    // The last part ends before its items do.
    const char* lines[] = {"line 2503", "line 2503", "line 2503", "line 3003"};
    for (size_t i = 0; i < std::size(lines); ++i) {
        SCOPED_TRACE(i);
        const QString path = dir.filePath(QStringLiteral("texts-%1.xlsx").arg(i));
        Xlsx::XmlParser::allowFast(false);
        const QString alone = refusalOf(path);
        Xlsx::XmlParser::allowFast(true);
        EXPECT_EQ(refusalOf(path), alone);
        EXPECT_TRUE(alone.contains(QLatin1String("sharedStrings.xml"))) << alone.toStdString();
        EXPECT_TRUE(alone.contains(QLatin1String(lines[i]))) << alone.toStdString();
    }
}
