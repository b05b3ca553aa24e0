// Hostile and awkward sheets: each row stands or falls alone, a map that
// cannot be right is refused before the first row, and the closing box tells
// what was taken and refused.

#include "ImportFixture.h"

#include "libs/import/ImportReport.h"
#include "libs/import/ImportText.h"
#include "libs/import/StockImports.h"

namespace {

using Row = QVariantList;

} // namespace

class HostileSheetTest : public ImportFixture {};

// A number beyond what its column holds, in every kind of numeric column the
// product and opening-stock imports write, refuses its row alone, naming the
// sheet's column and the bound; the rows after it are read.
TEST_F(HostileSheetTest, ANumberBeyondItsColumnRefusesItsRowAlone) {
    const struct {
        const char* target;
        QVariant cell;
        const char* reason; // after the header and the cell's text
    } cases[] = {
        {"ReOrdLmt", 3e9, "is larger than 2147483647, the largest value ReOrdLmt takes"},
        {"ReOrdLmt", QStringLiteral("3000000000"), "is larger than 2147483647, the largest value ReOrdLmt takes"},
        {"ReOrdLmt", -3e9, "is smaller than -2147483648, the smallest value ReOrdLmt takes"},
        {"ReOrdLmt", QStringLiteral("-90000000000000000000"),
         "is smaller than -2147483648, the smallest value ReOrdLmt takes"},
        {"minLmt", 1e20, "is larger than 99999999999999.999, the largest value minLmt takes"},
        {"minLmt", -1e15, "is smaller than -99999999999999.999, the smallest value minLmt takes"},
        {"Category", 300.0, "is larger than 127, the largest value Category takes"},
    };
    int n = 0;
    for (const auto& c : cases) {
        ++n;
        SCOPED_TRACE(c.target);
        const QString good = QStringLiteral("Good %1 ").arg(n), bad = QStringLiteral("Bad %1").arg(n);
        DependProcessers& d = run(&DependProcessers::ImportProducts,
                                  {{QStringLiteral("Name"), QStringLiteral("Group"), QStringLiteral("Figure")},
                                   {good + QStringLiteral("A"), QStringLiteral("General"), 1.0},
                                   {bad, QStringLiteral("General"), c.cell},
                                   {good + QStringLiteral("B"), QStringLiteral("General"), 0.0}},
                                  mapOf({{"Name", "pname"}, {"Group", "gpname"}, {"Figure", c.target}}));
        EXPECT_TRUE(d.lastOutcome().ok()) << d.lastOutcome().message().toStdString();
        EXPECT_EQ(d.added(), 2);
        const QString text = ImportText::cellText(c.cell);
        EXPECT_EQ(refusedRows(),
                  QStringList{QStringLiteral("3: %1: Figure \"%2\" %3").arg(bad, text, QString::fromUtf8(c.reason))});
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM product WHERE pName LIKE ?"), {good + QLatin1Char('%')}),
                  2);
        EXPECT_FALSE(ImportReport::completed(d));
    }

    // The opening quantity and a batch's rate: the record leaves nothing of its product or batch.
    DependProcessers& d = run(
        &DependProcessers::ImportOS,
        {{QStringLiteral("pname"), QStringLiteral("gpname"), QStringLiteral("batchcode"), QStringLiteral("ops"),
          QStringLiteral("purrate")},
         {QStringLiteral("Stock A"), QStringLiteral("General"), QStringLiteral("A1"), 1e20, 1.0},
         {QStringLiteral("Stock B"), QStringLiteral("General"), QStringLiteral("B1"), 2.0, 1e15},
         {QStringLiteral("Stock C"), QStringLiteral("General"), QStringLiteral("C1"), 99999999999999.0, 0.0},
         {QStringLiteral("Stock D"), QStringLiteral("General"), QStringLiteral("D1"), 3.0, 2.5}});
    EXPECT_TRUE(d.lastOutcome().ok()) << d.lastOutcome().message().toStdString();
    EXPECT_EQ(refusedRows(),
              (QStringList{QStringLiteral("2: Stock A: ops \"100000000000000000000\" is larger than "
                                          "99999999999999.999, the largest value ops takes"),
                           QStringLiteral("3: Stock B: purrate \"1000000000000000\" is larger than "
                                          "99999999999999.9999, the largest value purrate takes")}));
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT p.pName, b.Stock FROM product p JOIN productbatch b ON b.pcode = p.pCode "
                                    "WHERE p.pName LIKE 'Stock %' ORDER BY p.pName")),
              (QStringList{"Stock C|99999999999999.000", "Stock D|3.000"}));
}

// Whole numbers written as plain digits (a sign at most), as cells or texts,
// are stored as the number they write in a column of whole numbers and in one
// of decimals, up to the column's bound and past it; other forms go the
// general way.
TEST_F(HostileSheetTest, PlainDigitsAreStoredAsTheNumberTheyWrite) {
    const struct {
        QVariant cell;
        const char* minLmt; // stored, or the refusal after the cell's text
        const char* reOrder;
    } cases[] = {
        {QStringLiteral("007"), "7.000", "7"},
        {QStringLiteral("-0"), "0.000", "0"},
        {-42.0, "-42.000", "-42"},
        {QStringLiteral("99999999999999"), "99999999999999.000",
         "is larger than 2147483647, the largest value ReOrdLmt takes"},
        {QStringLiteral("-2147483649"), "-2147483649.000",
         "is smaller than -2147483648, the smallest value ReOrdLmt takes"},
        {QStringLiteral("999999999999999"), "is larger than 99999999999999.999, the largest value minLmt takes",
         "is larger than 2147483647, the largest value ReOrdLmt takes"},
        {QStringLiteral("1,500"), "1500.000", "1500"},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(ImportText::cellText(c.cell).toStdString());
        for (const char* target : {"minLmt", "ReOrdLmt"}) {
            const QString name = QStringLiteral("Digits %1").arg(++n);
            run(&DependProcessers::ImportProducts,
                {{QStringLiteral("Name"), QStringLiteral("Group"), QStringLiteral("Figure")},
                 {name, QStringLiteral("General"), c.cell}},
                mapOf({{"Name", "pname"}, {"Group", "gpname"}, {"Figure", target}}));
            const QString expected = QString::fromUtf8(target == QLatin1String("minLmt") ? c.minLmt : c.reOrder);
            if (expected.startsWith(QLatin1String("is "))) {
                EXPECT_EQ(refusedRows(), QStringList{QStringLiteral("2: %1: Figure \"%2\" %3")
                                                         .arg(name, ImportText::cellText(c.cell), expected)})
                    << target;
            } else {
                EXPECT_EQ(rowsOf(QStringLiteral("SELECT %1 FROM product WHERE pName = ?").arg(QLatin1String(target)),
                                 {name}),
                          QStringList{expected})
                    << target;
            }
        }
    }
}

// Every import kind closes with one box: "Import completed successfully" only
// when every row was taken; otherwise why, the counts and the refused rows.
TEST_F(HostileSheetTest, TheClosingBoxTellsWhatWasTakenAndRefused) {
    const QVariantList header{QStringLiteral("Name"), QStringLiteral("Group")};
    const QString longName = QString(60, QLatin1Char('L'));
    const struct {
        const char* what;
        QList<Row> sheet;
        ColumnMap map;
        const char* starts;
        int taken;
        int refused;
    } cases[] = {
        {"every row taken", {header, {QStringLiteral("Taken One"), QStringLiteral("General")}}, {},
         "Import completed successfully", 1, 0},
        {"every row refused",
         {header, {QStringLiteral("Lost One"), QVariant()}, {QStringLiteral("Lost Two"), QStringLiteral("9")}},
         mapOf({{"Name", "pname"}, {"Group", "gpcode"}}),
         "Import not compleate..\r\nNo row of the sheet was taken.\r\n\r\nRows taken: 0 (0 new, 0 updated); rows "
         "refused: 2.\r\nRow 2 (Lost One): group code not exists\r\nRow 3 (Lost Two): group code not exists",
         0, 2},
        {"a header alone", {header}, {},
         "Import not compleate..\r\nThe sheet holds no rows below its header: nothing was imported.\r\n\r\nRows "
         "taken: 0 (0 new, 0 updated); rows refused: 0.",
         0, 0},
        {"one target twice",
         {header, {QStringLiteral("Never Read"), QStringLiteral("General")}},
         mapOf({{"Name", "pname"}, {"Group", "gpname"}, {"Name", "pdesc"}, {"Group", "PDesc"}}),
         "Import not compleate..\r\nThe column map names the field PDesc twice (for the sheet's columns \"Name\" "
         "and \"Group\"): map it once.",
         0, 0},
        {"a name cut", {header, {longName, QStringLiteral("General")}}, {},
         "Import completed successfully\r\n\r\nRows taken: 1 (1 new, 0 updated); rows refused: 0.\r\nCells cut to "
         "the characters their field keeps: 1 (the log names each).\r\nTaken with a note:\r\nRow 2 (LLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLL): Name cut to its first 50 characters",
         1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const ColumnMap map = c.map.isEmpty() ? mapOf({{"Name", "pname"}, {"Group", "gpname"}}) : c.map;
        DependProcessers& d = run(&DependProcessers::ImportProducts, c.sheet, map);
        const QString text = ImportReport::closingText(d);
        EXPECT_TRUE(text.startsWith(QString::fromUtf8(c.starts))) << text.toStdString();
        EXPECT_EQ(d.added() + d.updated(), c.taken);
        EXPECT_EQ(int(d.refused().size()), c.refused);
        EXPECT_EQ(ImportReport::completed(d), QByteArray(c.starts).startsWith("Import completed"));
    }
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM product WHERE pName IN ('Lost One', 'Lost Two', "
                                   "'Never Read')")),
              0);
    // The cut name is stored cut, and its log line says so.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM product WHERE pName = ?"), {longName.left(50)}), 1);
    ASSERT_EQ(logRows().size(), 1);
    EXPECT_EQ(logRows()[0], (QStringList{longName.left(50), "success", "Name cut to its first 50 characters"}));
}

// The caller's cancel stops the import at the next group of records (the
// product and opening-stock imports save theirs in groups): what went in
// before stands whole, and the box says where it stopped.
TEST_F(HostileSheetTest, ACancelStopsAtTheNextGroupAndSaysWhere) {
    const struct {
        const char* what;
        Method method;
        int group;
    } cases[] = {{"Opening", &DependProcessers::ImportOS, StockImports::kOpeningStockGroup},
                 {"Product", &DependProcessers::ImportProducts, StockImports::kProductGroup}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QList<Row> sheet{{QStringLiteral("pname"), QStringLiteral("gpname"), QStringLiteral("batchcode"),
                          QStringLiteral("ops")}};
        for (int i = 1; i <= c.group * 12 / 5; ++i)
            sheet << Row{QStringLiteral("%1 Cancel %2").arg(QLatin1String(c.what)).arg(i), QStringLiteral("General"),
                         QStringLiteral("C%1").arg(i), 1.0};
        // Asked at a record past the first group, the cancel is heard at the next group's start.
        cancelAfter = c.group * 6 / 5;
        DependProcessers& d = c.method == &DependProcessers::ImportOS
                                  ? run(c.method, sheet)
                                  : run(c.method, sheet, mapOf({{"pname", "pname"}, {"gpname", "gpname"}}));
        const int at = 2 * c.group + 2;
        EXPECT_EQ(d.cancelledAt(), at);
        EXPECT_EQ(d.added(), 2 * c.group);
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM product WHERE pName LIKE ?"),
                        {QStringLiteral("%1 Cancel %").arg(QLatin1String(c.what))}),
                  2 * c.group);
        EXPECT_TRUE(ImportReport::closingText(d).startsWith(
            QStringLiteral("Import not compleate..\r\nThe import was cancelled at row %1 of the sheet").arg(at)))
            << ImportReport::closingText(d).toStdString();
        EXPECT_FALSE(ImportReport::completed(d));
    }
}

// A sheet whose shared texts pass what the reader holds in memory (64 MB):
// the texts past it are read back from the reader's temporary file, so the
// last rows' names, written last, are the ones read from its last block.
TEST_F(HostileSheetTest, ASheetWhoseTextsSpillToDiskImportsEveryRowWithItsOwnName) {
    constexpr int kRows = 20000;
    nextSheetByScript(R"(
import sys, zipfile
ns = 'xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"'
rel = '<Relationship Id="%s" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/%s" Target="%s"/>'
texts, cells = [], []
def text(t):
    texts.append('<si><t>%s</t></si>' % t)
    return len(texts) - 1
header = [text(h) for h in ('Name', 'Group', 'Notes')]
general = None
rows = ['<row r="1">' + ''.join('<c r="%s1" t="s"><v>%d</v></c>' % (c, i) for c, i in zip('ABC', header)) + '</row>']
for r in range(1, 20001):
    name = text('Spill Product %05d' % r)
    if general is None: general = text('General')
    notes = text(('%05d ' % r) + 'n' * 3400)
    rows.append('<row r="%d"><c r="A%d" t="s"><v>%d</v></c><c r="B%d" t="s"><v>%d</v></c>'
                '<c r="C%d" t="s"><v>%d</v></c></row>' % (r + 1, r + 1, name, r + 1, general, r + 1, notes))
with zipfile.ZipFile(sys.argv[1], 'w', zipfile.ZIP_DEFLATED) as z:
    z.writestr('xl/workbook.xml', '<workbook ' + ns + ' xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/'
               'relationships"><sheets><sheet name="S" sheetId="1" r:id="rId1"/></sheets></workbook>')
    z.writestr('xl/_rels/workbook.xml.rels', '<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/'
               'relationships">' + rel % ('rId1', 'worksheet', 'worksheets/sheet1.xml') +
               rel % ('rId2', 'sharedStrings', 'sharedStrings.xml') + '</Relationships>')
    z.writestr('xl/worksheets/sheet1.xml', '<worksheet ' + ns + '><sheetData>' + ''.join(rows) + '</sheetData></worksheet>')
    z.writestr('xl/sharedStrings.xml', '<sst ' + ns + ' uniqueCount="%d">' % len(texts) + ''.join(texts) + '</sst>')
)");
    conn().execute(QStringLiteral("INSERT IGNORE INTO productgroup (GpCode, GpName, GpDesc) VALUES ('1', 'General', '')"));
    DependProcessers& d =
        run(&DependProcessers::ImportProducts, {{QStringLiteral("Name"), QStringLiteral("Group"), QStringLiteral("Notes")}},
            mapOf({{"Name", "pname"}, {"Group", "gpname"}}));
    EXPECT_TRUE(d.lastOutcome().ok()) << d.lastOutcome().message().toStdString();
    EXPECT_EQ(refusedRows(), QStringList{});
    EXPECT_EQ(d.added(), kRows);
    // Every name read is its own row's: the first, those across the 64 MB mark and the last.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(DISTINCT pName) FROM product WHERE pName LIKE 'Spill Product _____'")),
              kRows);
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT pName FROM product WHERE pName IN ('Spill Product 00001', "
                                    "'Spill Product 19999', 'Spill Product 20000') ORDER BY pName")),
              (QStringList{"Spill Product 00001", "Spill Product 19999", "Spill Product 20000"}));
}
