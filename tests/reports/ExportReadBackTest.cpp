// Exports read back by programs other than this one: the workbook by a
// spreadsheet reader (openpyxl), the HTML pages by a strict HTML parser
// (html5lib), the prints by a PDF text extractor (pdftotext).

#include "libs/import/ImportSheet.h"
#include "reports/CellFigure.h"
#include "reports/ReportCells.h"
#include "reports/ReportExport.h"
#include "reports/ReportModel.h"
#include "reports/ReportOutput.h"
#include "reports/ReportTextPrint.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

// Runs a Python script of the system's own Python (where the Debian readers
// are installed) with the arguments; its standard output, or a failure.
QByteArray python(const char* script, const QStringList& args) {
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"), QStringList{QStringLiteral("-c"), QString::fromUtf8(script)} + args);
    if (!p.waitForFinished(60000) || p.exitCode() != 0) {
        ADD_FAILURE() << "python failed: " << p.readAllStandardError().toStdString();
        return {};
    }
    return p.readAllStandardOutput();
}

// Each cell of the first sheet: its type, value and number format, and the
// sum of each column's numbers as a spreadsheet adds them.
constexpr char kReadBook[] = R"(
import json, sys, datetime, openpyxl
ws = openpyxl.load_workbook(sys.argv[1]).active
cells = {}
sums = {}
for row in ws.iter_rows():
    for c in row:
        if c.value is None: continue
        v = c.value
        if isinstance(v, datetime.datetime): v = v.date().isoformat()
        elif isinstance(v, (int, float)): sums[c.column_letter] = round(sums.get(c.column_letter, 0) + v, 4)
        cells[c.coordinate] = {"type": c.data_type, "value": v, "format": c.number_format}
print(json.dumps({"cells": cells, "sums": sums}))
)";

// A report with the kinds of cell a report holds.
void buildFigures(ReportModel& m) {
    m.SetReportHeader("Acme", 4, 0, 0, true, 14);
    m.SetPageHeader("Figures", 1, 0, 0, true, 10);
    m.SetGroupHeader("Code|Bill|Party|Qty|Amount|Date|Balance|Short", "900|900|2000|700|1200|1300|1300|1300",
                     "1|1|1|7|7|1|7|1", 0, 0, true, 0);
    m.SetReportDetail(ReportCells::join({"00123", "0456", "A|B Traders", "3", "1,200.50", "01/Apr/2024", "150.00 Dr",
                                         "31/03/2024"}),
                      false, 0, 0, false, 0, "");
    m.SetReportDetail(ReportCells::join({"C2", "789", "=SUM(A1:A9)", "-2", "99.25", "29/Feb/2024", "25.00Cr",
                                         "1234567890123456"}),
                      false, 0, 0, false, 0, "");
    m.ShowReportDetail();
}

}  // namespace

TEST(CellFigures, FiguresAreToldFromText) {
    using K = CellFigure::Kind;
    struct Case {
        const char* text;
        K kind;
        const char* value;
        const char* format;
    } cases[] = {
        {"1200.50", K::Number, "1200.50", "0.00"},
        {" 1,200.50 ", K::Number, "1200.50", "#,##0.00"},
        {"-3", K::Number, "-3", "0"},
        {"0.125", K::Number, "0.125", "0.000"},
        {"12.", K::Number, "12", "0"},
        {"150.00 Dr", K::Number, "150.00", "0.00\" Dr\";0.00\" Cr\""},
        {"25.00Cr", K::Number, "-25.00", "0.00\"Dr\";0.00\"Cr\""},
        {"01/Apr/2024", K::Date, "45383", "dd/mmm/yyyy"},
        {"29-feb-2024", K::Date, "45351", "dd-mmm-yyyy"},
        {"31/03/2024", K::Date, "45382", "dd/mm/yyyy"},
        // Text: codes with leading zeros, too many digits, no real date, mixed text.
        {"00123", K::Text, "", ""},
        {"0", K::Number, "0", "0"},
        {"1234567890123456", K::Text, "", ""},
        {"31/Feb/2024", K::Text, "", ""},
        {"01/Jan/1900", K::Text, "", ""},
        {"12,34", K::Text, "", ""},
        {"1,234,56", K::Text, "", ""},
        {"3 tablets", K::Text, "", ""},
        {"-5 Cr", K::Text, "", ""},
        {"=1+2", K::Text, "", ""},
        {"SI - 12", K::Text, "", ""},
        {"", K::Text, "", ""},
    };
    for (const Case& c : cases) {
        const CellFigure f = CellFigure::read(QByteArray(c.text));
        EXPECT_EQ(f.kind, c.kind) << c.text;
        EXPECT_EQ(f.value, QByteArray(c.value)) << c.text;
        EXPECT_EQ(f.format, QByteArray(c.format)) << c.text;
    }
}

TEST(ExportReadBack, ASpreadsheetAddsTheWorkbooksAmountsAndKeepsCodesAsText) {
    QTemporaryDir dir;
    ReportModel m;
    buildFigures(m);
    const QString book = dir.filePath("book.xlsx");
    ReportExport::ExportToExcel(m, 1, 99, book);
    const QJsonObject read = QJsonDocument::fromJson(python(kReadBook, {book})).object();
    const QJsonObject cells = read["cells"].toObject();
    ASSERT_FALSE(cells.isEmpty());
    const auto cell = [&](const char* ref) { return cells[QLatin1String(ref)].toObject(); };
    // Rows 1 and 2 the header lines, row 3 the captions, rows 4 and 5 the details.
    EXPECT_EQ(cell("A1")["value"].toString(), "Acme");
    EXPECT_EQ(cell("E3")["value"].toString(), "Amount");
    struct Expect {
        const char* ref;
        const char* type;  // n number (dates too, with a date format), s text
        QJsonValue value;
        const char* format;
    } expect[] = {
        {"A4", "s", " 00123", "General"},       {"B4", "s", " 0456", "General"},
        {"C4", "s", " A|B Traders", "General"}, {"D4", "n", 3, "0"},
        {"E4", "n", 1200.5, "#,##0.00"},        {"F4", "d", "2024-04-01", "dd/mmm/yyyy"},
        {"G4", "n", 150, "0.00\" Dr\";0.00\" Cr\""}, {"H4", "d", "2024-03-31", "dd/mm/yyyy"},
        {"B5", "n", 789, "0"},                  {"C5", "s", " =SUM(A1:A9)", "General"},
        {"E5", "n", 99.25, "0.00"},             {"G5", "n", -25, "0.00\"Dr\";0.00\"Cr\""},
        {"H5", "s", " 1234567890123456", "General"},
    };
    for (const Expect& e : expect) {
        const QJsonObject c = cell(e.ref);
        EXPECT_EQ(c["type"].toString(), e.type) << e.ref;
        EXPECT_EQ(c["value"], e.value) << e.ref << " " << c["value"].toVariant().toString().toStdString();
        EXPECT_EQ(c["format"].toString(), e.format) << e.ref;
    }
    // The spreadsheet sums the amount, quantity and balance columns.
    const QJsonObject sums = read["sums"].toObject();
    EXPECT_EQ(sums["E"].toDouble(), 1299.75);
    EXPECT_EQ(sums["D"].toDouble(), 1);
    EXPECT_EQ(sums["G"].toDouble(), 125);

    // The program's own import reads every cell back as the spreadsheet reader does.
    const ImportSheet sheet = ImportSheet::read(book);
    int compared = 0;
    for (auto it = cells.begin(); it != cells.end(); ++it) {
        const QRegularExpressionMatch ref = QRegularExpression(QStringLiteral("^([A-Z]+)(\\d+)$")).match(it.key());
        ASSERT_TRUE(ref.hasMatch()) << it.key().toStdString();
        const int column = ref.captured(1).at(0).unicode() - 'A';
        const int row = ref.captured(2).toInt();
        const QJsonObject c = it.value().toObject();
        if (row == 1) {
            EXPECT_EQ(sheet.fields.value(column), c["value"].toString().trimmed()) << it.key().toStdString();
            ++compared;
            continue;
        }
        const int record = int(sheet.rowNumbers.indexOf(row));
        ASSERT_GE(record, 0) << it.key().toStdString();
        const QVariant v = sheet.rows[record].value(column);
        if (c["type"].toString() == QLatin1String("n"))
            EXPECT_EQ(v.toDouble(), c["value"].toDouble()) << it.key().toStdString();
        else if (c["type"].toString() == QLatin1String("d"))
            EXPECT_EQ(v.toDate(), QDate::fromString(c["value"].toString(), Qt::ISODate)) << it.key().toStdString();
        else
            EXPECT_EQ(v.toString(), c["value"].toString()) << it.key().toStdString();
        ++compared;
    }
    EXPECT_EQ(compared, cells.size());
}

TEST(ExportReadBack, ACellsOwnBarStaysInItsCellInTheViewerEveryExportAndThePrint) {
    QTemporaryDir dir;
    ReportModel m;
    buildFigures(m);
    const int top = m.bands.firstDetailRow - 1;
    EXPECT_EQ(m.grid.text(top, 2), "A|B Traders");
    EXPECT_EQ(m.grid.text(top, 3), "3");
    EXPECT_EQ(m.grid.text(top + 1, 2), "=SUM(A1:A9)");

    ReportExport::ExportAllRecords(m, dir.filePath("all.txt"));
    QFile txt(dir.filePath("all.txt"));
    ASSERT_TRUE(txt.open(QIODevice::ReadOnly));
    EXPECT_TRUE(txt.readAll().contains("00123 0456 A|B Traders 3 1,200.50"));

    ReportExport::ExportToHTML(m, dir.filePath("all.html"), 1, 2);
    QFile html(dir.filePath("all.html"));
    ASSERT_TRUE(html.open(QIODevice::ReadOnly));
    EXPECT_TRUE(html.readAll().contains("'>A|B Traders</font></td>"));

    PrintLines out;
    ReportTextPrint::PrintAllDetail(m, 1, 1, "5:4:12:3:9:11:9:10", false, out);
    ASSERT_EQ(out.size(), 1);
    EXPECT_EQ(out[0].text, " 00123 0456 A|B Traders    3  1,200.50 01/Apr/2024 150.00 Dr 31/03/2024");
}

namespace {

// Parses each file with html5lib in its strict mode (any parse error fails)
// and prints the texts of the table cells of each, one file a line.
constexpr char kStrictHtml[] = R"(
import sys, json, html5lib
out = []
for name in sys.argv[1:]:
    with open(name, 'rb') as f:
        doc = html5lib.HTMLParser(strict=True, namespaceHTMLElements=False).parse(f)
    out.append(["".join(td.itertext()) for td in doc.iter("td")])
print(json.dumps(out))
)";

}  // namespace

TEST(ExportReadBack, HtmlPagesParseStrictlyAndKeepTheirCells) {
    QTemporaryDir dir;
    ReportModel m;
    m.SetReportHeader("Acme <Pharmacy>", 4, 0, 0, true, 14);
    m.SetPageHeader("Stock & Stores", 7, 0, 0, true, 10);
    m.SetPageHeader("------", 1, 0, 0, true, 10);
    m.SetGroupHeader("Code|Name|Qty", "1320|1650|990", "1|1|7", 0, 16246478, true, 0);
    m.SetReportDetail("C1|<script>|3", false, 0, 255, false, 7, "");
    m.SetReportDetail("C2|a~b, c|6", false, 0, 0, false, 2, "");
    m.SetReportDetail("C3|'quoted'|9", false, 0, 0, false, 1, "");
    m.ShowReportDetail();
    const QString page = dir.filePath("page.html"), all = dir.filePath("all.html"), pre = dir.filePath("pre.htm");
    ReportExport::ExportGridRows(m, m.bands.firstDetailRow - 1, m.bands.endRow + 3, page);
    ReportExport::ExportToHTML(m, all, 1, 3);
    ReportExport::ExportAllRecords(m, pre);
    const QJsonArray parsed = QJsonDocument::fromJson(python(kStrictHtml, {page, all, pre})).array();
    ASSERT_EQ(parsed.size(), 3);
    const QJsonArray pageCells = parsed[0].toArray(), allCells = parsed[1].toArray();
    EXPECT_EQ(pageCells[0].toString(), "Acme <Pharmacy>");
    EXPECT_EQ(pageCells[1].toString(), "Stock & Stores");
    EXPECT_TRUE(pageCells.contains(QJsonValue("<script>")));
    EXPECT_TRUE(allCells.contains(QJsonValue("'quoted'")));
    EXPECT_TRUE(allCells.contains(QJsonValue("a~b, c")));
    for (const QString& f : {page, all, pre}) {
        QFile file(f);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray text = file.readAll();
        // Nothing after the end of the page; no tags of alignment words.
        EXPECT_TRUE(text.trimmed().endsWith("</html>")) << f.toStdString();
        EXPECT_FALSE(text.contains("<Left>") || text.contains("<Right>") || text.contains("<Center>"));
        EXPECT_FALSE(QRegularExpression("bordercolor[^>]*bordercolor").match(QString::fromUtf8(text)).hasMatch())
            << f.toStdString();
    }
}

TEST(ExportReadBack, TheChosenTypeGivesTheExtension) {
    struct Case {
        const char* typed;
        const char* type;
        const char* name;
    } cases[] = {
        {"/t/jan", "Excel Files (*.xlsx)", "/t/jan.xlsx"},
        {"/t/jan", "HTML Files (*.html)", "/t/jan.html"},
        {"/t/jan", "Text Files (*.txt)", "/t/jan.txt"},
        {"/t/jan.2024", "Excel Files (*.xlsx)", "/t/jan.2024.xlsx"},
        // The chosen type decides, whatever the typed name ends in.
        {"/t/jan.HTML", "Excel Files (*.xlsx)", "/t/jan.HTML.xlsx"},
        {"/t/jan.xls", "Text Files (*.txt)", "/t/jan.xls.txt"},
        {"/t/jan.XLSX", "Excel Files (*.xlsx)", "/t/jan.XLSX"},
        {"/t/jan.xls", "Excel Files (*.xlsx)", "/t/jan.xlsx"},
        {"/t/jan.txt", "HTML Files (*.html)", "/t/jan.txt.html"},
        // None chosen: the typed extension decides.
        {"/t/jan", "", "/t/jan"},
        {"/t/jan.html", "", "/t/jan.html"},
        {"/t/jan.xls", "", "/t/jan.xlsx"},
        {"  ", "Excel Files (*.xlsx)", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ReportOutput::exportFileName(c.typed, c.type), c.name) << c.typed << " " << c.type;
}

TEST(ExportReadBack, APrintWidensAColumnToItsValuesAndNeverCutsAFigure) {
    ReportModel m;
    m.SetGroupHeader("Date|Party|Amount", "1650|1650|990", "1|1|7", 0, 0, true, 0);
    m.SetReportDetail("01/Apr/2024|Northern Pharma Distributors|1,250,000.00", false, 0, 0, false, 0, "");
    m.ShowReportDetail();
    m.prt.r_SelColWidths = "10:10:6";
    ReportTextPrint::RunOptions o;
    o.windows = true;
    o.lineChars = 200;  // room for every value
    ReportTextPrint::PrintRun run = ReportTextPrint::assemble(m, o);
    ASSERT_EQ(run.pages.size(), 1);
    QStringList lines;
    for (const PrintLine& l : run.pages[0]) lines << l.text;
    EXPECT_TRUE(lines.contains(" 01/Apr/2024 Northern Pharma Distributors 1,250,000.00")) << lines.join("\n").toStdString();
    // The captions stand over their widened columns.
    const QString captions = " " + QString("Date").leftJustified(11) + " " + QString("Party").leftJustified(28) + " " +
                             QString("Amount").rightJustified(12);
    EXPECT_TRUE(lines.contains(captions)) << lines.join("\n").toStdString();

    // Without room the text is cut and a figure shows that it does not fit.
    o.lineChars = 30;
    run = ReportTextPrint::assemble(m, o);
    lines.clear();
    for (const PrintLine& l : run.pages[0]) lines << l.text;
    EXPECT_TRUE(lines.contains(" 01/Apr/2024 Northern P ######")) << lines.join("\n").toStdString();

    // Text mode cuts the text at its width and widens a column to its widest
    // figure, the captions with it: the date and the amount print whole.
    o.windows = false;
    run = ReportTextPrint::assemble(m, o);
    lines.clear();
    for (const PrintLine& l : run.pages[0]) lines << l.text;
    EXPECT_TRUE(lines.contains(" 01/Apr/2024 Northern P 1,250,000.00")) << lines.join("\n").toStdString();
    EXPECT_TRUE(lines.contains(" " + QString("Date").leftJustified(11) + " " + QString("Party").leftJustified(10) + " " +
                               QString("Amount").rightJustified(12)))
        << lines.join("\n").toStdString();
}
