#include "support/SettledWindows.h"
#include "ReportFixtures.h"

#include "core/hooks/RightsHook.h"
#include "core/state/ProgramState.h"
#include "platform/MsgBox.h"
#include "platform/Settings.h"
#include "platform/FlexGrid.h"
#include "reports/FrmReport.h"
#include "reports/ReportExport.h"
#include "reports/ReportModel.h"
#include "reports/ReportOutput.h"
#include "reports/ReportTextPrint.h"
#include "support/ModalWindows.h"
#include "support/Restore.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

namespace {

QStringList texts(const PrintLines& lines) {
    QStringList t;
    for (const PrintLine& l : lines) t << l.text;
    return t;
}

// A report model of `rows` rows (columns Code|Name|Qty, 8:10:6 characters), no database.
void buildModel(ReportModel& m, int rows, const QString& widths = "8:10:6:10") {
    m.SetReportHeader("Acme <Pharmacy>", 4, 0, 0, true, 14);
    m.SetPageHeader("Stock & Stores", 1, 0, 0, true, 10);
    m.SetGroupHeader("Code|Name|Qty", "1320|1650|990", "1|1|7", 0, 16246478, true, 0);
    for (int i = 1; i <= rows; ++i)
        m.SetReportDetail(QString("C%1|Item %1|%2").arg(i).arg(i * 3), false, 0, 0, false, 0, "");
    m.ShowReportDetail();
    m.prt.r_SelColWidths = widths;
}

QString readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

}  // namespace

TEST(ReportTextLines, HeaderLinesAlignWithinThePaperWidth) {
    struct Case {
        int align;
        int paper;
        int textLength;
        int spaces;
    } cases[] = {
        {4, 80, 50, 15}, {7, 80, 50, 30}, {1, 80, 50, 0}, {4, 80, 90, 0}, {7, 0, 30, 10}, {4, -3, 30, 5},
    };
    for (const Case& c : cases) {
        ReportModel m;
        const QString text(c.textLength, QLatin1Char('x'));
        m.SetReportHeader(text, c.align, 0, 0, true, 12);
        PrintLines out;
        ReportTextPrint::PrintRepHeader(m, false, out, c.paper);
        ASSERT_EQ(out.size(), 2);  // the line and the empty line after the section
        EXPECT_EQ(out[0].text, QString(c.spaces, ' ') + text) << c.align << " " << c.paper << " " << c.textLength;
        EXPECT_EQ(out[1].text, "");
    }
}

// Header lines align once the grid has two columns, footer lines once it has
// three; fewer print the text as it stands. In Windows mode the report header
// prints bold, its first line at size 15 and the next at 12, the page header bold.
TEST(ReportTextLines, SectionLinesAlignByTheGridsColumnsAndTakeTheirFonts) {
    for (int cols = 1; cols <= 3; ++cols) {
        ReportModel m;
        m.grid.setCols(cols);  // as the report's columns make it, before its first line
        m.SetReportHeader("Head", 7, 0, 0, true, 14);
        m.SetReportHeader("Second", 7, 0, 0, false, 0);
        m.SetPageHeader("Page", 7, 0, 0, true, 0);
        m.SetGroupHeader(QStringList(cols, "C").join('|'), QStringList(cols, "990").join('|'),
                         QStringList(cols, "1").join('|'), 0, 0, true, 0);
        m.SetPageFooter("Foot", 7, 0, 0, false, 0);
        const auto right = [](bool aligned, const QString& t) { return aligned ? QString(20 - t.size(), ' ') + t : t; };
        PrintLines head, page, foot;
        ReportTextPrint::PrintRepHeader(m, true, head, 20);
        ReportTextPrint::PrintPagHeader(m, true, page, 20);
        ReportTextPrint::PrintRepFooter(m, false, 2, foot, 20);
        SCOPED_TRACE(cols);
        ASSERT_EQ(head.size(), 3);
        EXPECT_EQ(head[0].text, right(cols >= 2, "Head"));
        EXPECT_EQ(head[1].text, right(cols >= 2, "Second"));
        EXPECT_EQ(QVector<int>({head[0].size, head[1].size}), QVector<int>({15, 12}));
        EXPECT_TRUE(head[0].bold && head[1].bold);
        ASSERT_EQ(page.size(), 2);
        EXPECT_EQ(page[0].text, right(cols >= 2, "Page"));
        EXPECT_TRUE(page[0].bold);
        ASSERT_EQ(foot.size(), 2);
        EXPECT_EQ(foot[0].text, right(cols >= 3, "Foot"));
        EXPECT_EQ(foot[1].text, "");
    }
    // Caption cells take their column's width at 165 twips a character: left,
    // centred (a free half of 3.5 rounds to 4), right, and a column of no width
    // an empty cell that still takes its space.
    ReportModel m;
    m.SetGroupHeader("Code|Gone|Qty|Mid", "1650|0|990|1650", "1|4|7|4", 0, 0, true, 0);
    PrintLines caps;
    ReportTextPrint::PrintGrpHeader(m, false, caps, 40);
    ASSERT_EQ(caps.size(), 2);
    EXPECT_EQ(caps[0].text, QString(" Code      ") + " " + " " + "   Qty" + " " + "    Mid   ");
}

TEST(ReportTextLines, DetailCellsAlignCutMergeAndDropRules) {
    struct Case {
        const char* row;
        bool merge;
        const char* colAligns;
        const char* line;
    } cases[] = {
        {"abc|x|1", false, "1$1$1", " abc      x          1     "},
        {"abc|x|1", false, "7$7$7", "      abc          x      1"},
        {"abc|x|1", false, "4$4$4", "   abc        x        1   "},
        {"   too long  |x|1", false, "1$1$1", " too long x          1     "},
        {"abcdefghi|x|1", false, "1$1$1", " abcdefgh x          1     "},
        // A figure is never cut: it reaches past its column, whatever its alignment.
        {"abc|x|1,234,567.50", false, "1$1$7", " abc      x          1,234,567.50"},
        {"abc|x| 1,234,567.50 ", false, "1$1$4", " abc      x          1,234,567.50"},
        {"31/Mar/2024|x|1", false, "1$1$1", " 31/Mar/2024 x          1     "},
        {"A merged row text|A merged row text|A merged row text", true, "", " A merged"},
        {"a~b|~|1", false, "1$1$1", " ab                1     "},
    };
    for (const Case& c : cases) {
        ReportModel m;
        m.SetGroupHeader("Code|Name|Qty", "1320|1650|990", "1|1|7", 0, 0, true, 0);
        m.SetReportDetail(c.row, c.merge, 0, 0, false, 0, c.colAligns);
        m.ShowReportDetail();
        PrintLines out;
        EXPECT_FALSE(ReportTextPrint::PrintAllDetail(m, 1, 1, "8:10:6", false, out));
        ASSERT_EQ(out.size(), 1) << c.row;
        EXPECT_EQ(out[0].text, c.line) << c.row;
    }
}

TEST(ReportTextLines, TwoSidedStatementMarkersBecomeRulesInWindowsMode) {
    for (int id : {52, 60}) {
        ReportModel m;
        m.WindowReportId = qint16(id);
        m.SetGroupHeader("Code|Name|Qty", "1320|1650|990", "1|1|1", 0, 0, true, 0);
        m.SetReportDetail("a~b|~|1", false, 0, 0, false, 0, "");
        m.ShowReportDetail();
        PrintLines out;
        ReportTextPrint::PrintAllDetail(m, 1, 1, "8:10:6", true, out);
        if (id == 52) {
            ASSERT_EQ(out.size(), 2);
            EXPECT_EQ(out[0].text, " ab                1     ");
            EXPECT_EQ(out[0].rules, QVector<int>({2, 9}));
            // The two cells that brought a marker end at 8 and 18 (markers out); the third brought none.
            EXPECT_EQ(out[0].ruleCellEnds, QVector<int>({8, 18}));
            // The detail closes with the (invisible) line that draws the closing rules.
            EXPECT_TRUE(out[1].closeRules);
            EXPECT_TRUE(out[1].control);
            EXPECT_TRUE(out[1].text.isEmpty());
        } else {
            ASSERT_EQ(out.size(), 1);
            EXPECT_EQ(out[0].text, " a~b      ~          1     ");
            EXPECT_TRUE(out[0].rules.isEmpty());
        }
    }
}

// The box of a two-sided statement: every marked cell its own rule, the first
// three frame the box, and the closing rules use the edges last kept.
TEST(ReportTextLines, StatementBoxRulesInTwips) {
    StatementRules r;
    EXPECT_TRUE(r.close(5000).isEmpty());
    const QVector<RuleSegment> first = r.line(1000, {2000, 4000, 6000, 8000});
    const QVector<RuleSegment> want = {
        {1940, 700, 1940, 1600}, {1930, 300, 1930, 1200},                          // first cell: own rule, box left
        {3940, 700, 3940, 1600}, {3950, 300, 3950, 1200},                          // second: own rule, its edge
        {5940, 700, 5940, 1600}, {5950, 300, 5950, 1200},                          // third: own rule, its edge,
        {1930, 300, 5950, 300},  {1930, 900, 5950, 900},                           //   then top and bottom of the box
        {7940, 700, 7940, 1600},                                                   // later cells: own rule only
    };
    EXPECT_EQ(first, want);
    EXPECT_EQ(r.close(3000), (QVector<RuleSegment>{{1930, 3300, 7950, 3300}, {1930, 2400, 1930, 3000}, {7950, 2400, 7950, 3000}}));
    // A line with one marked cell moves the box's left edge and its right edge.
    r.line(4000, {1000});
    EXPECT_EQ(r.close(4500), (QVector<RuleSegment>{{930, 4800, 800, 4800}, {930, 3900, 930, 4500}, {800, 3900, 800, 4500}}));
}

TEST(ReportTextLines, AnUnprintedColumnKeepsTheOthersOnTheirWidths) {
    ReportModel m;
    m.SetGroupHeader("Code|Name|Qty", "1320|1650|990", "1|1|1", 0, 0, true, 0);
    m.SetReportDetail("abc|hidden|7", false, 0, 0, false, 0, "");
    m.ShowReportDetail();
    m.prt.ColumnPrinted = {true, false, true};
    PrintLines out;
    // The stored list holds the printed columns' widths only: Code 5, Qty 3.
    EXPECT_TRUE(ReportTextPrint::PrintAllDetail(m, 1, 2, "5:3:10", false, out));
    ASSERT_EQ(out.size(), 1);
    EXPECT_EQ(out[0].text, " abc   7  ");
    // A list made from the grid has an entry for every column.
    m.prt.SelColWidthsFromGrid = true;
    out.clear();
    ReportTextPrint::PrintAllDetail(m, 1, 1, "5:0:3", false, out);
    ASSERT_EQ(out.size(), 1);
    EXPECT_EQ(out[0].text, " abc   7  ");
}

TEST(ReportTextPrint, PagesCarryHeadersFootersAndTheirNumbers) {
    ReportModel m;
    buildModel(m, 120);
    m.p_PageSize = 50;
    m.prt.PrtPageNo = true;
    m.prt.PrtUser = true;
    m.prt.PrtSkipFooter = 2;
    ReportTextPrint::RunOptions o;
    o.userId = "meena";
    const ReportTextPrint::PrintRun all = ReportTextPrint::assemble(m, o);
    ASSERT_EQ(all.pages.size(), 3);
    EXPECT_TRUE(all.errors.isEmpty());
    const QByteArray bytes = ReportTextPrint::fileBytes(all.pages);
    // The report header, bracketed by the control codes, only on the first page.
    EXPECT_TRUE(bytes.startsWith("\x12\x1b" "E" "    Acme <Pharmacy>\r\n\r\n\x12\x1b" "F"));
    EXPECT_EQ(bytes.count("Acme"), 1);
    EXPECT_EQ(bytes.count(" Code     Name       "), 3);
    EXPECT_TRUE(bytes.contains("Page      :2\r\nUser Name :meena\r\n\r\n\r\n"));
    EXPECT_EQ(texts(all.pages[2]).filter("Item").size(), 20);

    // Windows mode numbers pages of the total.
    o.windows = true;
    const ReportTextPrint::PrintRun win = ReportTextPrint::assemble(m, o);
    EXPECT_TRUE(texts(win.pages[1]).contains("Page     :2 / 3"));

    // A current-page print is page 1 (of 1), whatever page the viewer shows.
    ASSERT_TRUE(m.gotoPage(3));
    o.windows = false;
    o.currentPageOnly = true;
    const ReportTextPrint::PrintRun cur = ReportTextPrint::assemble(m, o);
    ASSERT_EQ(cur.pages.size(), 1);
    EXPECT_TRUE(texts(cur.pages[0]).contains("Page      :1"));
    EXPECT_TRUE(texts(cur.pages[0]).contains(" C101     Item 101      303"));
    o.windows = true;
    EXPECT_TRUE(texts(ReportTextPrint::assemble(m, o).pages.value(0)).contains("Page     :1 / 1"));
}

TEST(ReportExports, ColoursAlignmentWordsAndEscapes) {
    EXPECT_EQ(ReportExport::ColorToHTML(0), "#000000");
    EXPECT_EQ(ReportExport::ColorToHTML(255), "#FF0000");
    EXPECT_EQ(ReportExport::ColorToHTML(16777215), "#FFFFFF");
    EXPECT_EQ(ReportExport::ColorToHTML(0x00123456), "#563412");
    EXPECT_EQ(ReportExport::ColorToHTML(-2147483643), "#050000");
    EXPECT_EQ(ReportExport::alignmentWord(2), "Left");
    EXPECT_EQ(ReportExport::alignmentWord(4), "Center");
    EXPECT_EQ(ReportExport::alignmentWord(9), "Right");
    EXPECT_EQ(ReportExport::escaped("a<b & 'c' \"d\""), "a&lt;b &amp; &#39;c&#39; &quot;d&quot;");
}

TEST(ReportExports, FilesHoldTheReportWithEveryTextEscapedInHtml) {
    QTemporaryDir dir;
    ReportModel m;
    m.SetReportHeader("Acme <Pharmacy>", 4, 0, 0, true, 14);
    m.SetPageHeader("Stock & Stores", 1, 0, 0, true, 10);
    m.SetGroupHeader("Code|Name|Qty", "1320|1650|990", "1|1|7", 0, 16246478, true, 0);
    m.SetReportDetail("C1|<script>|3", false, 0, 255, false, 7, "");  // background red
    m.SetReportDetail("C2|a~b, c|6", false, 0, 0, false, 2, "");
    m.SetReportDetail("single", false, 0, 0, false, 0, "");
    m.ShowReportDetail();

    const QString txt = dir.filePath("all.TXT");
    ReportExport::ExportAllRecords(m, txt);
    EXPECT_EQ(readAll(txt), "Acme <Pharmacy>\r\nStock & Stores\r\nCode Name Qty \r\nC1 <script> 3\r\n"
                            "C2 a|b, c 6\r\nsingle single single\r\n");

    const QString html = dir.filePath("all.html");
    ReportExport::ExportToHTML(m, html, 1, 3);
    const QString page = readAll(html);
    EXPECT_FALSE(page.contains("<script>"));
    EXPECT_TRUE(page.contains("&lt;script&gt;"));
    EXPECT_TRUE(page.contains("Acme &lt;Pharmacy&gt;"));
    EXPECT_TRUE(page.contains("<td bgcolor='#FF0000' align='Right'><font color='#000000'>C1</font></td>"));
    // Code 2 keeps the alignment of the row before; a background of 0 is white.
    EXPECT_TRUE(page.contains("<td bgcolor='#FFFFFF' align='Right'><font color='#000000'>a~b, c</font></td>"));
    EXPECT_THROW(ReportExport::ExportToHTML(m, html, 1, 9), std::runtime_error);

    const QString grid = dir.filePath("page.html");
    ReportExport::ExportGridRows(m, m.bands.firstDetailRow - 1, m.bands.endRow + 3, grid);
    EXPECT_TRUE(readAll(grid).contains("face='Courier New'>&lt;script&gt;</font>"));
    // Each caption cell as wide as its column: its twips over ten.
    EXPECT_TRUE(readAll(grid).contains("<td width='132' bgcolor=")) << readAll(grid).toStdString();
    EXPECT_TRUE(readAll(grid).contains("<td width='99' bgcolor="));
    const QString none = dir.filePath("none.txt");
    ReportExport::ExportGridRows(m, 5, 4, none);
    EXPECT_FALSE(QFile::exists(none));

    const QString book = dir.filePath("book.xlsx");
    ReportExport::ExportToExcel(m, 1, 99, book);
    QFile f(book);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.read(2) == "PK");
    EXPECT_THROW(ReportExport::ExportToExcel(m, 1, 3, dir.filePath("missing/book.xlsx")), std::runtime_error);
}

namespace {

// The cells of a workbook's first sheet by reference ("B4"), read with the unzip
// tool; each holds its text, or a number cell its value.
QMap<QString, QString> sheetCells(const QString& book) {
    QProcess unzip;
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), book, QStringLiteral("xl/worksheets/sheet1.xml")});
    if (!unzip.waitForFinished(30000)) return {};
    QXmlStreamReader xml(unzip.readAllStandardOutput());
    QMap<QString, QString> cells;
    QString ref;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement()) continue;
        if (xml.name() == QLatin1String("c")) ref = xml.attributes().value(QLatin1String("r")).toString();
        else if (xml.name() == QLatin1String("t") || xml.name() == QLatin1String("v")) cells[ref] += xml.readElementText();
    }
    return cells;
}

}  // namespace

TEST(ReportExports, WorkbookHoldsEachDetailCellBehindABlankInItsColumn) {
    QTemporaryDir dir;
    ReportModel m;
    m.SetReportHeader("Acme", 4, 0, 0, true, 14);
    m.SetGroupHeader("Code|Name|Town|Qty", "1320|1650|1650|990", "1|1|1|7", 0, 0, true, 0);
    m.SetReportDetail("C1|Crème brûlée|Zürich|3", false, 0, 0, false, 7, "");
    m.SetReportDetail("one line", false, 0, 0, false, 0, "");  // stored across every column
    m.SetReportDetail("C2||<&>|", false, 0, 0, false, 7, "");
    m.SetReportDetail("C3|€ 5", false, 0, 0, false, 7, "");
    m.ShowReportDetail();
    const QString book = dir.filePath("book.xlsx");
    ReportExport::ExportToExcel(m, 1, 99, book);
    const QMap<QString, QString> cells = sheetCells(book);
    ASSERT_FALSE(cells.isEmpty());
    EXPECT_EQ(cells.value("A1"), "Acme");
    const int first = cells.key(" C1").mid(1).toInt();
    ASSERT_GT(first, 1);
    const auto at = [&](char col, int row) { return cells.value(QLatin1Char(col) + QString::number(row), "<none>"); };
    const QStringList rows[] = {{" C1", " Crème brûlée", " Zürich", "3"},
                                {" one line", " one line", " one line", " one line"},
                                {" C2", " ", " <&>", " "},
                                {" C3", " € 5", " ", " "}};  // the row is stored to the grid width
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ((QStringList{at('A', first + i), at('B', first + i), at('C', first + i), at('D', first + i)}), rows[i])
            << "detail row " << i;
    EXPECT_EQ(at('A', first + 4), "<none>");

    // The column map: field 0 shows in C, field 1 in A, fields 2 and 3 both in
    // B, where the later one stands; the cells still go left to right.
    m.DisplayColumn = {2, 0, 1, 1};
    ReportExport::ExportToExcel(m, 1, 1, book);
    const QMap<QString, QString> mapped = sheetCells(book);
    const QString row = QString::number(first);
    EXPECT_EQ(mapped.value("A" + row), " Crème brûlée");
    EXPECT_EQ(mapped.value("B" + row), "3");
    EXPECT_EQ(mapped.value("C" + row), " C1");
    EXPECT_FALSE(mapped.contains("D" + row));
}

namespace {

// The values of attribute `attr` of every element `element` of an XML file, in
// file order; a file that does not parse fails the test.
QStringList attributeValues(const QString& path, const char* element, const char* attr) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "no part " << path.toStdString();
        return {};
    }
    QXmlStreamReader xml(&f);
    QStringList values;
    while (!xml.atEnd())
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String(element))
            values << xml.attributes().value(QLatin1String(attr)).toString();
    EXPECT_FALSE(xml.hasError()) << path.toStdString() << ": " << xml.errorString().toStdString();
    return values;
}

}  // namespace

TEST(ReportExports, WorkbookIsAPackageThatReadersOpen) {
    QTemporaryDir dir;
    ReportModel m;
    m.SetReportHeader("Acme & Sons", 4, 0, 0, true, 14);     // centred
    m.SetReportHeader(" 12 Main Road", 7, 0, 0, true, 10);  // right
    m.SetPageHeader("Stock <List>", 1, 0, 0, true, 10);     // left
    m.SetGroupHeader("Code|Name|Town|Qty", "1320|1650|1650|990", "1|1|1|7", 0, 0, true, 0);
    m.SetReportDetail(QString::fromUtf8("C1|bad\x01\x02 text\x1f|Z\xC3\xBCrich|3"), false, 0, 0, false, 7, "");
    m.SetReportDetail("C2|_x0041_|a\tb|\"4\"", false, 0, 0, false, 7, "");
    m.ShowReportDetail();
    const QString book = dir.filePath("book.xlsx");
    ReportExport::ExportToExcel(m, 1, 99, book);

    // Every part unpacks with its checksum right and parses as XML.
    EXPECT_EQ(QProcess::execute("unzip", {"-tq", book}), 0);
    const QString parts = dir.filePath("parts");
    ASSERT_EQ(QProcess::execute("unzip", {"-q", book, "-d", parts}), 0);
    const auto part = [&](const QString& name) { return parts + "/" + name; };
    EXPECT_EQ(attributeValues(part("[Content_Types].xml"), "Override", "PartName"),
              (QStringList{"/xl/workbook.xml", "/xl/worksheets/sheet1.xml", "/xl/styles.xml"}));
    EXPECT_EQ(attributeValues(part("_rels/.rels"), "Relationship", "Target"), QStringList{"xl/workbook.xml"});
    EXPECT_EQ(attributeValues(part("xl/workbook.xml"), "sheet", "r:id"), QStringList{"rId1"});
    EXPECT_EQ(attributeValues(part("xl/_rels/workbook.xml.rels"), "Relationship", "Target"),
              (QStringList{"worksheets/sheet1.xml", "styles.xml"}));
    const QStringList xfAligns = attributeValues(part("xl/styles.xml"), "alignment", "horizontal");
    EXPECT_EQ(xfAligns, (QStringList{"left", "center", "right"}));  // formats 1, 2, 3 after the default 0
    // The quantity 3 is a number cell with a format of its own.
    EXPECT_EQ(attributeValues(part("xl/styles.xml"), "xf", "xfId").size(), 1 + 4 + 1);
    EXPECT_EQ(attributeValues(part("xl/styles.xml"), "numFmt", "formatCode"), QStringList{"0"});

    // The sheet: widths before the rows, the merged block after them.
    const QString sheet = part("xl/worksheets/sheet1.xml");
    const QString xml = readAll(sheet);
    EXPECT_LT(xml.indexOf("<cols>"), xml.indexOf("<sheetData>"));
    EXPECT_LT(xml.indexOf("</sheetData>"), xml.indexOf("<mergeCells"));
    EXPECT_EQ(attributeValues(sheet, "mergeCell", "ref"), QStringList{"A1:C1"});
    // A width of n characters is kept as n + 5/7 (the cell padding) in 1/256ths:
    // twips / 120 + 1 characters, e.g. 1320 twips → 12 → 12.7109375.
    EXPECT_EQ(attributeValues(sheet, "col", "width"),
              (QStringList{"12.7109375", "14.7109375", "14.7109375", "9.7109375"}));
    // The header lines carry their alignments; captions and details the sheet's own.
    const QStringList refs = attributeValues(sheet, "c", "r");
    const QStringList styles = attributeValues(sheet, "c", "s");
    ASSERT_EQ(refs.size(), 3 + 4 + 8);
    EXPECT_EQ(refs.mid(0, 4), (QStringList{"A1", "A2", "A3", "A4"}));
    EXPECT_EQ(styles.mid(0, 3), (QStringList{"2", "3", "1"}));
    EXPECT_EQ(styles.mid(3), QStringList(4 + 3, QString()) + QStringList{"4"} + QStringList(4, QString()));
    QMap<QString, QString> cells = sheetCells(book);
    EXPECT_EQ(cells.value("A1"), "Acme & Sons");
    EXPECT_EQ(cells.value("A2"), " 12 Main Road");
    EXPECT_EQ(cells.value("A3"), "Stock <List>");
    EXPECT_EQ(cells.value("B5"), " bad text");  // the control characters are dropped
    EXPECT_EQ(cells.value("B6"), " _x005F_x0041_");  // a spreadsheet reads "_x005F_" as "_", not "_x0041_" as "A"
    EXPECT_EQ(cells.value("C6"), " a\tb");
    EXPECT_EQ(cells.value("D6"), " \"4\"");

    // Without detail rows every column keeps the total width (5610 twips → 47).
    ReportExport::ExportToExcel(m, 5, 4, book);
    ASSERT_EQ(QProcess::execute("unzip", {"-q", book, "-d", parts + "2"}), 0);
    EXPECT_EQ(attributeValues(parts + "2/xl/worksheets/sheet1.xml", "col", "width"), QStringList(4, "47.7109375"));
    EXPECT_EQ(sheetCells(book).size(), 3 + 4);
}

class ReportOutputTest : public CompanyDbTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        IniFile::setPathOverride(dir.filePath("Corvena.ini"));
        IniFile::write("PRINTER", "RawCommand", "cp {file} " + dir.filePath("printed.prn"));
        IniFile::write("MAIL", "DraftFolder", dir.filePath("mail"));
        IniFile::write("MAIL", "OpenCommand", "");
        previous = MsgBox::setHandler([this](const MsgBox::Request& r) {
            boxes << r.text;
            return int(MsgBox::Ok);
        });
        RightsHook::actUnder(&menu, 82);
        RightsHook::buttonRight = [](int id, QChar letter) { return id == 82 && letter == QLatin1Char('P'); };
        ReportOutput::install();
        ReportOutput::setPrinterFactory([this](const QString&) {
            auto p = std::make_unique<QPrinter>(QPrinter::HighResolution);
            p->setOutputFormat(QPrinter::PdfFormat);
            p->setOutputFileName(dir.filePath("printed.pdf"));
            return p;
        });
        putReport(conn(), 931, {{"Code", 8, 8, 1}, {"Name", 10, 10, 2}, {"Qty", 6, 6, 3}}, 20);
        putReport(conn(), 932, {{"A", 5, 5, 1}, {"B", 5, 5, 2}, {"C", 5, 5, 3}}, 20);
        // A printer set: the prints go to it (with none they go to the print preview).
        gPrinterPort = QStringLiteral("deskq");
    }
    void TearDown() override {
        deleteTopLevels([](QWidget* w) { return qobject_cast<FrmReport*>(w) != nullptr; });
        FrmReport::setOutputHandler({});
        ReportOutput::setPrinterFactory({});
        ReportOutput::setFileChooser({});
        MsgBox::setHandler(previous);
        IniFile::setPathOverride(QString());
    }
    FrmReport& build(int id, const QString& prefix, int rows) {
        FrmReport::CreateReport(&menu, 0);
        FrmReport& r = FrmReport::current();
        r.SetReportID(conn(), qint16(id), 0, QString());
        r.SetReportHeader("Acme", 4, 0, 0, true, 14);
        r.SetPageHeader(prefix + " Ledger", 1, 0, 0, true, 10);
        r.SetGroupHeader("Code|Name|Qty", "1320|1650|990", "1|1|7", 0, 16246478, true, 0);
        for (int i = 1; i <= rows; ++i)
            r.SetReportDetail(QString("%1%2|Item %2|%3").arg(prefix).arg(i).arg(i), false, 0, 0, false, 0, "");
        r.ShowReportDetail();
        return r;
    }
    QString pdfText() {
        QProcess p;
        p.start("pdftotext", {"-layout", dir.filePath("printed.pdf"), "-"});
        p.waitForFinished(30000);
        return QString::fromUtf8(p.readAllStandardOutput());
    }
    QTemporaryDir dir;
    QWidget menu;
    QStringList boxes;
    MsgBox::Handler previous;
    Restore<QString> keepPort_{gPrinterPort};
};

TEST_F(ReportOutputTest, EachViewerPrintsItsOwnReportToTheQueueAndToPaper) {
    FrmReport& older = build(931, "L", 30);
    FrmReport& newer = build(932, "D", 5);
    ASSERT_NE(&older, &newer);
    older.toolbarMenu(6)->actions().at(1)->trigger();  // Print All Pages
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join("|").toStdString();
    const QString printed = readAll(dir.filePath("printed.prn"));
    EXPECT_TRUE(printed.contains(" L30      Item 30        30\r\n")) << printed.toStdString();
    EXPECT_FALSE(printed.contains("D1"));
    EXPECT_TRUE(printed.contains("L Ledger"));

    // Windows mode goes through the printer as text lines.
    conn().execute("update rptmaster set rpt_PrintMode = '1', rpt_printPageNo = 1 where rpt_id = 932");
    newer.toolbarMenu(6)->actions().at(1)->trigger();
    const QString pdf = pdfText();
    EXPECT_TRUE(pdf.contains("D5")) << pdf.toStdString();
    EXPECT_TRUE(pdf.contains("Page     :1 / 1")) << pdf.toStdString();
    EXPECT_FALSE(pdf.contains("L1"));
    // The Name column (5 characters) widens to "Item 5": the page has room.
    EXPECT_TRUE(pdf.contains("Item 5")) << pdf.toStdString();

    // Graphics mode paints the page, keeps its picture and prints its texts as text.
    QFile::remove(dir.filePath("printed.pdf"));
    conn().execute("update rptmaster set rpt_PrintMode = '3' where rpt_id = 932");
    newer.toolbarMenu(6)->actions().at(1)->trigger();
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join("|").toStdString();
    EXPECT_TRUE(QFile::exists(ReportOutput::dataFolder() + "/PrintFormats/p1.jpg"));
    const QString graphic = pdfText();
    EXPECT_TRUE(graphic.contains("Acme")) << graphic.toStdString();
    EXPECT_TRUE(graphic.contains("D5")) << graphic.toStdString();
    EXPECT_TRUE(graphic.contains("Item 4")) << graphic.toStdString();
}

// A page-picture print puts each page it prints on screen: after a run of
// other pages the window shows the last page printed, its label
// "Page<n> of <total>"; the page shown printed alone leaves the window as it was.
TEST_F(ReportOutputTest, APagePicturePrintLeavesTheLastPagePrintedOnScreen) {
    FrmReport& r = build(931, "L", 75);
    conn().execute("update rptmaster set rpt_PrintMode = '2' where rpt_id = 931");
    const int pages = r.GetTotalPages();
    ASSERT_GE(pages, 3);
    auto* label = r.findChild<QLabel*>("lblPageno");
    auto* grid = r.findChild<FlexGrid*>("Grid");
    const int top = r.model().bands.firstDetailRow - 1;
    const auto firstCodeOf = [&](int page) { return QString("L%1").arg((page - 1) * r.p_PageSize() + 1); };
    QTest::keyClick(&r, Qt::Key_Right, Qt::AltModifier);
    ASSERT_EQ(label->text(), QString("Page 2 of %1").arg(pages));
    // Print All Pages with page 2 on screen.
    r.toolbarMenu(6)->actions().at(1)->trigger();
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join("|").toStdString();
    EXPECT_EQ(label->text(), QString("Page%1 of %1").arg(pages));
    EXPECT_EQ(grid->TextMatrix(top, 0), firstCodeOf(pages));
    EXPECT_EQ(r.model().GetCurrentPage(), pages);

    QTest::keyClick(&r, Qt::Key_Home, Qt::AltModifier);
    ASSERT_EQ(label->text(), QString("Page 1 of %1").arg(pages));
    r.rangeFrom()->setText("1");
    r.rangeTo()->setText("1");
    ReportOutput::handle(r, FrmReport::OutputRequest::PrintRange);
    EXPECT_EQ(label->text(), QString("Page 1 of %1").arg(pages)) << "the page shown, printed alone";
    r.rangeTo()->setText("2");
    ReportOutput::handle(r, FrmReport::OutputRequest::PrintRange);
    EXPECT_EQ(label->text(), QString("Page2 of %1").arg(pages));
    EXPECT_EQ(grid->TextMatrix(top, 0), firstCodeOf(2));
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join("|").toStdString();
}

TEST_F(ReportOutputTest, RangePrintRefusesPagesOutsideTheReportAndAFailedSendSaysSo) {
    FrmReport& r = build(931, "L", 45);
    const QString total = QString::number(r.GetTotalPages());
    ASSERT_GE(r.GetTotalPages(), 2);
    // Only a page past the last is refused as such; From 0 prints from the
    // first page, a To before the From prints nothing, and a box holding no
    // number stops a text print with its own message.
    struct Case {
        QString from;
        QString to;
        QString told;  // none: nothing told
        bool printed;
    } cases[] = {{"0", "2", "", true},
                 {"1", QString::number(r.GetTotalPages() + 1), "Please enter a valid Page number.", false},
                 {"", "2", "The page number \"\" is not a number.", false},
                 {"2", "1", "", false},
                 {"2", total, "", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE((c.from + " to " + c.to).toStdString());
        boxes.clear();
        QFile::remove(dir.filePath("printed.prn"));
        r.rangeFrom()->setText(c.from);
        r.rangeTo()->setText(c.to);
        ReportOutput::handle(r, FrmReport::OutputRequest::PrintRange);
        EXPECT_EQ(boxes, c.told.isEmpty() ? QStringList() : QStringList{c.told});
        EXPECT_EQ(QFile::exists(dir.filePath("printed.prn")), c.printed);
    }
    // Each page is sent on its own: the file holds the last page.
    const QString printed = readAll(dir.filePath("printed.prn"));
    EXPECT_TRUE(printed.contains(" L45 ")) << printed.toStdString();
    EXPECT_FALSE(printed.contains(" L1 "));

    IniFile::write("PRINTER", "RawCommand", "false {file}");
    boxes.clear();
    ReportOutput::handle(r, FrmReport::OutputRequest::PrintAllPages);
    EXPECT_EQ(boxes.size(), 1);
}

// A section printer that fails tells its own failure as it fails, titled
// with the viewer's caption (the detail lines' as critical), and the print
// goes on with the next section: every page's other lines reach the queue.
TEST_F(ReportOutputTest, EachFailedSectionTellsItsOwnFailureAndThePrintGoesOn) {
    // The stored settings know two of the three columns the report shows.
    putReport(conn(), 933, {{"Code", 8, 8, 1}, {"Name", 10, 10, 2}}, 20);
    conn().execute("update rptmaster set rpt_printPageNo = 1 where rpt_id = 933");
    FrmReport& r = build(933, "L", 45);
    QList<int> icons;
    QStringList titles;
    const MsgBox::Handler recording = MsgBox::setHandler([&](const MsgBox::Request& req) {
        boxes << req.text;
        icons << req.icon;
        titles << req.title;
        return int(MsgBox::Ok);
    });
    struct Case {
        const char* what;
        std::function<void()> print;
        QStringList pageLines;
        int failures;
    } cases[] = {
        {"all pages", [&] { r.toolbarMenu(6)->actions().at(1)->trigger(); },
         {"Page      :1", "Page      :2", "Page      :3"}, 3},
        {"a range of the viewer's pages",
         [&] {
             r.rangeFrom()->setText("1");
             r.rangeTo()->setText("2");
             r.findChild<QPushButton*>("cmdRangePrint")->click();
         },
         {"Page :2"}, 2},  // each page sent on its own: the file holds the last
        // The whole-grid print of every stored row: one failure for each page's lines.
        {"every stored row", [&] { EXPECT_TRUE(ReportOutput::PrintAllPages(r, false)); }, {}, 3},
    };
    ASSERT_EQ(r.GetTotalPages(), 2);
    for (const Case& c : cases) {
        boxes.clear();
        icons.clear();
        titles.clear();
        QFile::remove(dir.filePath("printed.prn"));
        c.print();
        const int pages = c.failures;
        EXPECT_EQ(boxes, QStringList(pages, "A report column has no print width.")) << c.what;
        EXPECT_EQ(icons, QList<int>(pages, MsgBox::Critical)) << c.what;
        EXPECT_EQ(titles, QStringList(pages, r.windowTitle())) << c.what;
        const QString printed = readAll(dir.filePath("printed.prn"));
        for (const QString& line : c.pageLines) EXPECT_TRUE(printed.contains(line + "\r\n")) << c.what << printed.toStdString();
        EXPECT_TRUE(printed.contains(" Code ")) << c.what << printed.toStdString();
    }
    MsgBox::setHandler(recording);
}

// In Windows mode each page of an all-pages or range print is a printer
// document of its own, each with its own number of the report's pages; the
// current page is one document.
TEST_F(ReportOutputTest, WindowsModePrintsEachPageAsADocumentOfItsOwn) {
    int made = 0;
    ReportOutput::setPrinterFactory([&](const QString&) {
        auto p = std::make_unique<QPrinter>(QPrinter::HighResolution);
        p->setOutputFormat(QPrinter::PdfFormat);
        p->setOutputFileName(dir.filePath(QString("job%1.pdf").arg(++made)));
        return p;
    });
    conn().execute("update rptmaster set rpt_PrintMode = '1', rpt_printPageNo = 1 where rpt_id = 931");
    FrmReport& r = build(931, "L", 45);
    // Printed pages of 20 records; the viewer's pages (the range's) are larger.
    ASSERT_EQ(r.GetTotalPages(), 2);
    auto* all = r.findChild<QRadioButton*>("optAll");
    auto* current = r.findChild<QRadioButton*>("optCurr");
    auto* panelPrint = r.findChild<QPushButton*>("CmdPrint3");
    struct Case {
        const char* what;
        std::function<void()> print;
        QStringList documents;  // the page line of each document, in order
    } cases[] = {
        {"all pages from the menu", [&] { r.toolbarMenu(6)->actions().at(1)->trigger(); },
         {"Page     :1 / 3", "Page     :2 / 3", "Page     :3 / 3"}},
        {"all pages from the panel",
         [&] {
             all->setChecked(true);
             panelPrint->click();
         },
         {"Page     :1 / 3", "Page     :2 / 3", "Page     :3 / 3"}},
        {"a range",
         [&] {
             r.rangeFrom()->setText("1");
             r.rangeTo()->setText("2");
             r.findChild<QPushButton*>("cmdRangePrint")->click();
         },
         {"Page     :1 / 2", "Page     :2 / 2"}},
        // The page shown is a run of its own, numbered 1 of 1.
        {"the current page",
         [&] {
             current->setChecked(true);
             panelPrint->click();
         },
         {"Page     :1 / 1"}},
        {"the current page, the viewer on its second page",
         [&] {
             QTest::keyClick(&r, Qt::Key_Right, Qt::AltModifier);
             ASSERT_EQ(r.model().GetCurrentPage(), 2);
             panelPrint->click();
         },
         {"Page     :1 / 1"}},
    };
    QString lastPage;  // the text of the last document printed
    for (const Case& c : cases) {
        for (const QString& f : QDir(dir.path()).entryList({"job*.pdf"})) QFile::remove(dir.filePath(f));
        made = 0;
        c.print();
        EXPECT_TRUE(boxes.isEmpty()) << c.what << boxes.join("|").toStdString();
        QStringList documents;
        for (int i = 1; i <= made; ++i) {
            const QString file = dir.filePath(QString("job%1.pdf").arg(i));
            if (!QFile::exists(file)) continue;  // a printer only asked for its page width
            QProcess info;
            info.start("pdfinfo", {file});
            info.waitForFinished(30000);
            EXPECT_TRUE(QString::fromUtf8(info.readAllStandardOutput()).contains(QRegularExpression("Pages: +1\n")))
                << c.what << " " << file.toStdString();
            QProcess text;
            text.start("pdftotext", {"-layout", file, "-"});
            text.waitForFinished(30000);
            const QString page = QString::fromUtf8(text.readAllStandardOutput());
            lastPage = page;
            const QRegularExpressionMatch number = QRegularExpression("Page +:\\d+ / \\d+").match(page);
            documents << (number.hasMatch() ? number.captured(0).replace(QRegularExpression("^Page +"), "Page     ")
                                            : page);
        }
        EXPECT_EQ(documents, c.documents) << c.what;
    }
    // The second page's records were printed, from its first; in text mode
    // too, as page 1.
    const QString first = QString("L%1").arg(r.model().StartRow);
    ASSERT_GT(r.model().StartRow, 20);
    EXPECT_TRUE(lastPage.contains(first)) << lastPage.toStdString();
    EXPECT_FALSE(lastPage.contains(QRegularExpression("\\bL1\\b"))) << lastPage.toStdString();
    conn().execute("update rptmaster set rpt_PrintMode = '0' where rpt_id = 931");
    r.toolbarButton(6)->trigger();
    const QString printed = readAll(dir.filePath("printed.prn"));
    EXPECT_TRUE(printed.contains("Page      :1\r\n")) << printed.toStdString();
    EXPECT_TRUE(printed.contains(" " + first + " ")) << printed.toStdString();
    EXPECT_FALSE(printed.contains(" L1 ")) << printed.toStdString();
}

TEST_F(ReportOutputTest, ExportMenuRoutesByExtensionAndEmailMakesADraftOfThisReport) {
    FrmReport& r = build(931, "L", 3);
    build(932, "D", 2);
    QString name;
    ReportOutput::setFileChooser(
        [&](FrmReport&, bool, const QString&) { return ReportOutput::ExportChoice{name, {}}; });
    name = dir.filePath("r.TXT");
    r.toolbarMenu(10)->actions().at(0)->trigger();
    EXPECT_TRUE(readAll(name).contains("L3 Item 3 3"));
    name = dir.filePath("r.HTML");
    r.toolbarMenu(10)->actions().at(0)->trigger();
    EXPECT_TRUE(readAll(name).contains("<td bgcolor='#FFFFFF'"));
    QStringList opened;
    const ReportOutput::FileOpener desktop = ReportOutput::setFileOpener([&](const QString& path) {
        opened << path;
        return true;
    });
    OnExit keepOpener([desktop] { ReportOutput::setFileOpener(desktop); });
    name = dir.filePath("r.xls");
    r.toolbarMenu(10)->actions().at(1)->trigger();
    EXPECT_TRUE(QFile::exists(name + "x"));
    // Each text export said where it wrote; the workbook asks whether to see
    // it, and "No" (the answer here) leaves it unopened.
    EXPECT_EQ(boxes, (QStringList{ReportOutput::exportDoneText(dir.filePath("r.TXT")),
                                  ReportOutput::exportDoneText(dir.filePath("r.HTML")),
                                  ReportOutput::kOpenWorkbookQuestion}));
    EXPECT_TRUE(opened.isEmpty());
    boxes.clear();
    // A file that cannot be written is told, titled with the viewer's caption;
    // the coloured page of the whole report tells it as critical.
    QList<int> icons;
    const MsgBox::Handler recording = MsgBox::setHandler([&](const MsgBox::Request& req) {
        boxes << req.text;
        icons << req.icon;
        EXPECT_EQ(req.title, r.windowTitle());
        return int(MsgBox::Ok);
    });
    for (const auto& [file, all] : {std::pair{"nofolder/r.txt", false}, {"nofolder/r.html", false},
                                    {"nofolder/r.txt", true}, {"nofolder/r.html", true}}) {
        name = dir.filePath(file);
        r.toolbarMenu(10)->actions().at(all ? 0 : 1)->trigger();
    }
    MsgBox::setHandler(recording);
    EXPECT_EQ(boxes.size(), 4);
    EXPECT_FALSE(boxes.contains(ReportOutput::exportDoneText(name)));
    EXPECT_EQ(icons, (QList<int>{MsgBox::Information, MsgBox::Information, MsgBox::Information, MsgBox::Critical}));

    // A name typed without an extension takes the chosen type's, which decides the format.
    boxes.clear();
    ReportOutput::setFileChooser(
        [&](FrmReport&, bool, const QString&) {
            return ReportOutput::ExportChoice{dir.filePath("typed"), "Excel Files (*.xlsx)"};
        });
    r.toolbarMenu(10)->actions().at(0)->trigger();
    QFile book(dir.filePath("typed.xlsx"));
    ASSERT_TRUE(book.open(QIODevice::ReadOnly));
    EXPECT_EQ(book.read(2), "PK");
    EXPECT_FALSE(QFile::exists(dir.filePath("typed")));
    EXPECT_EQ(boxes, QStringList{ReportOutput::kOpenWorkbookQuestion});
    // "Yes" opens the workbook written.
    const MsgBox::Handler answerNo = MsgBox::setHandler([this](const MsgBox::Request& req) {
        boxes << req.text;
        return int(req.text == ReportOutput::kOpenWorkbookQuestion ? MsgBox::Yes : MsgBox::Ok);
    });
    r.toolbarMenu(10)->actions().at(0)->trigger();
    MsgBox::setHandler(answerNo);
    EXPECT_EQ(opened, QStringList{dir.filePath("typed.xlsx")});

    boxes.clear();
    ReportOutput::handle(r, FrmReport::OutputRequest::Email);
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join("|").toStdString();
    const QStringList drafts = QDir(dir.filePath("mail")).entryList({"*.eml"});
    ASSERT_EQ(drafts.size(), 1);
    const QString eml = readAll(dir.filePath("mail/" + drafts[0]));
    EXPECT_TRUE(eml.contains("Subject: L Ledger\r\n"));
    const QString body =
        QString::fromUtf8(QByteArray::fromBase64(eml.mid(eml.indexOf("\r\n\r\n") + 4).toLatin1()));
    EXPECT_TRUE(body.startsWith("<!DOCTYPE html>"));
    EXPECT_TRUE(body.contains("<body><B> &lt; Your mail text goes here &gt; </B><BR><P> "));
    EXPECT_TRUE(body.contains(">L3</font>"));
    EXPECT_FALSE(body.contains(">D1</font>"));
}

// The save dialog offers the name chosen last in the window, by either export
// item; "Export All Pages" starts empty, and a cancel keeps what was offered.
TEST_F(ReportOutputTest, ExportCurrentPageOffersTheNameChosenLastInTheWindow) {
    FrmReport& r = build(931, "L", 3);
    const QString a = dir.filePath("a.txt"), b = dir.filePath("b.txt"), c = dir.filePath("c.txt");
    const struct {
        int item;  // 0 "Export All Pages", 1 "Export Current Page"
        QString chosen;  // empty: cancelled
        QString offered;
    } picks[] = {
        {1, a, ""}, {1, b, a}, {0, c, ""}, {1, "", c}, {1, a, c}, {0, "", ""}, {1, b, ""},
    };
    QStringList offered, expected;
    QString chosen;
    ReportOutput::setFileChooser([&](FrmReport&, bool, const QString& name) {
        offered << name;
        return ReportOutput::ExportChoice{chosen, {}};
    });
    for (const auto& p : picks) {
        chosen = p.chosen;
        expected << p.offered;
        r.toolbarMenu(10)->actions().at(p.item)->trigger();
    }
    EXPECT_EQ(offered, expected);
    EXPECT_TRUE(readAll(c).contains("L3 Item 3 3"));
}

TEST_F(ReportOutputTest, OutputWithoutThePrintRightDoesNothing) {
    FrmReport& r = build(931, "L", 3);
    RightsHook::buttonRight = [](int, QChar) { return false; };
    r.toolbarMenu(6)->actions().at(1)->trigger();
    EXPECT_FALSE(QFile::exists(dir.filePath("printed.prn")));
    EXPECT_EQ(boxes, QStringList{RightsHook::kNoRightMessage});
}

TEST_F(ReportOutputTest, PrintPanelSendsToTheChosenQueueAndTheToolbarToTheCompanyPrinter) {
    IniFile::write("PRINTER", "RawCommand", "cp {file} " + dir.filePath("{queue}.prn"));
    Restore<QString> port(gPrinterPort);
    gPrinterPort = QStringLiteral("deskq");
    FrmReport& r = build(931, "L", 3);
    r.show();
    QComboBox* list = r.printerList();
    list->addItems({"labq", "Backq"});

    // The stored printer is selected whatever its case; one that is gone leaves none.
    conn().execute("update rptmaster set rpt_printerpath = 'BACKQ' where rpt_id = 931");
    ReportOutput::handle(r, FrmReport::OutputRequest::FillPrintPanel);
    EXPECT_EQ(list->currentText(), "Backq");
    conn().execute("update rptmaster set rpt_printerpath = 'gone' where rpt_id = 931");
    ReportOutput::handle(r, FrmReport::OutputRequest::FillPrintPanel);
    EXPECT_EQ(list->currentIndex(), -1);
    conn().execute("update rptmaster set rpt_printerpath = null where rpt_id = 931");

    list->setCurrentIndex(0);
    r.findChild<QRadioButton*>("optAll")->setChecked(true);
    r.findChild<QPushButton*>("CmdPrint3")->click();
    EXPECT_TRUE(readAll(dir.filePath("labq.prn")).contains(" L3 "));
    EXPECT_FALSE(QFile::exists(dir.filePath("deskq.prn")));
    r.toolbarMenu(6)->actions().at(1)->trigger();
    EXPECT_TRUE(QFile::exists(dir.filePath("deskq.prn")));
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join("|").toStdString();

    // The range boxes take digits only: Backspace rubs nothing out either.
    r.rangeFrom()->clear();
    r.rangeFrom()->setFocus();
    QTest::keyClicks(r.rangeFrom(), "1a-2");
    QTest::keyClick(r.rangeFrom(), Qt::Key_Backspace);
    EXPECT_EQ(r.rangeFrom()->text(), "12");
}

TEST(ReportTextLines, WholeGridRowsAndHeaderSections) {
    ReportModel m;
    m.SetReportHeader("Acme", 4, 0, 0, true, 14);
    m.SetGroupHeader("Code|Name|Qty", "1320|1650|990", "1|1|7", 0, 16246478, true, 0);
    m.SetReportDetail("C1|A long name|12", false, 0, 0, false, 0, "");
    m.SetReportDetail("C2|hidden|1", false, 0, 0, false, 0, "");
    m.SetReportDetail("C3|Tab|7", false, 0, 0, false, 0, "");
    m.ShowReportDetail();
    const int first = m.bands.firstDetailRow - 1;
    m.grid.setRowHeight(first + 1, 0);
    m.prt.PrtSeparator = "|";
    m.prt.PrtAligns = "L:R:C";
    struct Case {
        const char* widths;
        QStringList lines;
    } cases[] = {
        {"8:4", {"C1 |A long n | 12 ", "C3 |     Tab |  7 "}},
        {"0:3", {"C1 | |12 ", "C3 | | 7 "}},
        {"", {"C1 |A lon |  12 ", "C3 |  Tab |  7  "}},
        {"8:1", {"C1 |A long n |12", "C3 |     Tab |7"}},  // a figure is never cut
    };
    for (const Case& c : cases) {
        m.prt.r_SelColWidths = c.widths;
        PrintLines out;
        ReportTextPrint::PrintRepDetail(m, first, first + 5, out);
        EXPECT_EQ(texts(out), c.lines) << c.widths;
    }

    // Each caption once, the merged header line once, an unknown section only its empty line.
    PrintLines out;
    ReportTextPrint::PrintHeader(m, 1, out, 20);
    ReportTextPrint::PrintHeader(m, 3, out, 20);
    ReportTextPrint::PrintHeader(m, 7, out, 20);
    EXPECT_EQ(texts(out), QStringList({" Code Name Qty", "", "        Acme", "", ""}));

    m.prt.PrtPageNo = true;
    m.prt.r_SelColWidths = "8:4";
    QStringList errors;
    const QVector<PrintLines> pages =
        ReportTextPrint::PrintGrid(m, true, [&errors](const QString& message, bool) { errors << message; });
    ASSERT_EQ(pages.size(), 1);
    EXPECT_EQ(texts(pages[0]), QStringList({"", "C1 |A long n | 12 ", "C3 |     Tab |  7 ", "Page :1 / 1", ""}));
    EXPECT_TRUE(errors.isEmpty());
}

TEST_F(ReportOutputTest, WholeReportPrintSendsItsFile) {
    FrmReport& r = build(931, "L", 25);
    r.model().prt.PrtPageSize = 10;
    r.model().prt.PrtHeader = true;
    EXPECT_TRUE(ReportOutput::PrintAllPages(r, false));
    const QString printed = readAll(dir.filePath("printed.prn"));
    EXPECT_TRUE(printed.contains(" L1 ") && printed.contains(" L25 ")) << printed.toStdString();
    EXPECT_EQ(printed.count("Acme"), 1);
    EXPECT_TRUE(ReportOutput::PrintGrid(r, true));
    EXPECT_TRUE(pdfText().contains("L20")) << pdfText().toStdString();
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(';').toStdString();

    // A print the queue refuses is told once, in an information box under the
    // viewer's caption, and is not taken for printed.
    IniFile::write("PRINTER", "RawCommand", "false {file}");
    QList<int> icons;
    QStringList titles;
    const MsgBox::Handler recording = MsgBox::setHandler([&](const MsgBox::Request& req) {
        boxes << req.text;
        icons << req.icon;
        titles << req.title;
        return int(MsgBox::Ok);
    });
    for (const auto& print : {&ReportOutput::PrintAllPages, &ReportOutput::PrintGrid}) {
        boxes.clear();
        icons.clear();
        titles.clear();
        EXPECT_FALSE(print(r, false));
        EXPECT_EQ(boxes.size(), 1);
        EXPECT_EQ(icons, QList<int>{MsgBox::Information});
        EXPECT_EQ(titles, QStringList{r.windowTitle()});
    }
    MsgBox::setHandler(recording);
    IniFile::write("PRINTER", "RawCommand", "cp {file} " + dir.filePath("printed.prn"));

    EXPECT_EQ(ReportOutput::ExactCopy(r, "LPT1:", " ", false), "Invalid port setting (LPT1:)");
    EXPECT_EQ(ReportOutput::ExactCopy(r, "\\\\srv\\q:1", " ", false), "");
    EXPECT_TRUE(pdfText().contains("Item 1")) << pdfText().toStdString();
    EXPECT_EQ(ReportOutput::PrintDefault(r, 30), "");
    EXPECT_TRUE(readAll(ReportOutput::dataFolder() + "/DEFAULTPRINT.TXT").contains("L1 Item 1 1\r\n"));
}

TEST(ReportTextLines, OlderPlainPrintsOfTheGrid) {
    ReportModel m;
    m.SetReportHeader("abc", 4, 0, 0, true, 14);
    m.SetGroupHeader("abc|12.5", "960|1080", "4|1", 0, 0, true, 0);
    m.SetReportDetail("x|y", false, 0, 0, false, 0, "");
    m.SetReportDetail("A long cell|z", false, 0, 0, false, 0, "");
    m.SetReportDetail("12,345,678.00|z", false, 0, 0, false, 0, "");
    m.ShowReportDetail();

    const QStringList plain = ReportTextPrint::PrintDefault(m, 10);
    ASSERT_GE(plain.size(), 4);
    EXPECT_EQ(plain.mid(0, 4), QStringList({"       abc", "abc 12.5", "x y", "A long cel"}));

    QStringList lines = ReportTextPrint::ExactCopy(m, "|", true);
    ASSERT_GE(lines.size(), 1);
    EXPECT_EQ(lines[0], "  abc  |     12.5");  // centred in 8 (odd space 5: 2 and 2), number right in 9
    EXPECT_EQ(m.prt.r_SelColWidths, "8:9");
    lines = ReportTextPrint::ExactCopy(m, "|", false);
    EXPECT_EQ(lines[0], "  abc  |12.5     ");
    ASSERT_GE(lines.size(), 4);
    EXPECT_TRUE(lines[2].startsWith("A long c|")) << lines[2].toStdString();
    EXPECT_TRUE(lines[3].startsWith("12,345,678.00|")) << lines[3].toStdString();  // a figure is never cut

    Restore<QString, QString, bool> keep(gTaxLabel1, gTaxLabel2, gBlnMultiCurrency);
    gTaxLabel1 = "CGST";
    gTaxLabel2 = "SGST";
    struct Case {
        const char* caption;
        const char* kind;
        bool multiCurrency;
        bool shown;
    } cases[] = {{"vat", "S", false, false}, {"cgst", "P", false, false}, {"Qty", "S", false, true},
                 {"Currency", "L", false, false}, {"Currency", "L", true, true}, {"VAT", "L", false, true}};
    for (const Case& c : cases) {
        gBlnMultiCurrency = c.multiCurrency;
        EXPECT_EQ(ReportTextPrint::ChkColumnName(c.caption, c.kind), c.shown) << c.caption << " " << c.kind;
    }
}

// With no printer installed the print panel still opens, and says where its Print goes.
TEST_F(ReportOutputTest, PrinterSettingsWithoutAPrinterOpensThePanelForThePreview) {
    FrmReport& r = build(931, "L", 3);
    r.printerList()->clear();
    r.toolbarMenu(6)->actions().at(0)->trigger();
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join("|").toStdString();
    EXPECT_TRUE(r.slider().running());
    EXPECT_EQ(r.printerPortLabel()->text(), ReportOutput::kNoPrinterPanelText);
}

// With no printer set every print mode of a report goes to the print preview,
// whose pages (drawn once more into a PDF, as its Print does) hold the report's
// text as text; a range is one preview.
TEST_F(ReportOutputTest, WithNoPrinterEveryPrintGoesToThePreview) {
    gPrinterPort.clear();
    ReportOutput::setPrinterFactory({});
    IniFile::write("PRINTER", "RawCommand", "false {file}"); // nothing may reach a print command
    FrmReport& r = build(931, "L", 45);
    struct Seen {
        int previews = 0;
        QString title;
        QString text;
    };
    const auto preview = [this](Seen& seen) {
        whenShown(QStringLiteral("dlgPrintPreview"), [this, &seen](QWidget* w) {
            auto* dialog = qobject_cast<QPrintPreviewDialog*>(w);
            ASSERT_NE(dialog, nullptr);
            ++seen.previews;
            seen.title = dialog->windowTitle();
            QPrinter printer(QPrinter::HighResolution);
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(dir.filePath("printed.pdf"));
            emit dialog->paintRequested(&printer);
            dialog->reject();
        });
    };
    using R = FrmReport::OutputRequest;
    struct Case {
        const char* mode;
        R request;
        bool panelOpened;  // "Printer Settings" chosen first: the panel says there is no printer
        bool allPages;     // the panel's "All Pages"
    } cases[] = {{"0", R::PrintAllPages, false, false}, {"1", R::PrintAllPages, false, false},
                 {"3", R::PrintAllPages, false, false}, {"0", R::PrintRange, false, false},
                 {"1", R::PrintRange, false, false},    {"0", R::PrintAllPages, true, false},
                 {"1", R::PrintAllPages, true, false},  {"0", R::PrintPage, true, false},
                 {"1", R::PrintPage, true, false},      {"3", R::PrintPage, true, false},
                 {"0", R::PanelPrint, true, true},      {"1", R::PanelPrint, true, true},
                 {"1", R::PanelPrint, true, false}};
    for (const Case& c : cases) {
        const bool onePage = c.request == R::PrintPage || (c.request == R::PanelPrint && !c.allPages);
        SCOPED_TRACE(std::string(c.mode) + " request " + std::to_string(int(c.request)) +
                     (c.panelOpened ? " after the print panel" : ""));
        conn().execute("update rptmaster set rpt_PrintMode = ? where rpt_id = 931",
                       {QString::fromLatin1(c.mode)});
        // A page-picture run leaves its last page on screen: each case starts from the first.
        QTest::keyClick(&r, Qt::Key_Home, Qt::AltModifier);
        if (c.panelOpened) {
            ReportOutput::handle(r, R::FillPrintPanel);
            ASSERT_EQ(r.printerPortLabel()->text(), ReportOutput::kNoPrinterPanelText);
            r.findChild<QRadioButton*>("optAll")->setChecked(c.allPages);
            r.findChild<QRadioButton*>("optCurr")->setChecked(!c.allPages);
        }
        QFile::remove(dir.filePath("printed.pdf"));
        boxes.clear();
        Seen seen;
        preview(seen);
        r.rangeFrom()->setText("1");
        r.rangeTo()->setText(QString::number(r.GetTotalPages()));
        ReportOutput::handle(r, c.request);
        EXPECT_TRUE(boxes.isEmpty()) << boxes.join("|").toStdString();
        EXPECT_EQ(seen.previews, 1);
        const QString text = pdfText();
        for (const char* figure : {"L1 ", "Item 1", "L45", "Item 45", "L Ledger"}) {
            const bool onLastPage = QLatin1String(figure).contains(QLatin1String("45"));
            EXPECT_EQ(text.contains(QLatin1String(figure)), !(onePage && onLastPage)) << figure << "\n" << text.toStdString();
        }
    }
}

TEST_F(ReportOutputTest, AFailedPageForTheMailMakesNoDraft) {
    FrmReport& r = build(931, "L", 3);
    // Report.html cannot be written (a folder stands in its place): no draft, and the failure is shown.
    QFile::remove(ReportOutput::dataFolder() + "/Report.html");  // a page of an earlier mail
    ASSERT_TRUE(QDir().mkpath(ReportOutput::dataFolder() + "/Report.html"));
    ReportOutput::handle(r, FrmReport::OutputRequest::Email);
    EXPECT_EQ(boxes.size(), 1);
    EXPECT_TRUE(QDir(dir.filePath("mail")).entryList({"*.eml"}).isEmpty());
    QDir(ReportOutput::dataFolder() + "/Report.html").removeRecursively();
}
