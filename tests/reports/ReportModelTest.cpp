#include "ReportFixtures.h"

#include "core/numbers/Conversions.h"
#include "reports/ReportCells.h"
#include "reports/ReportModel.h"
#include "reports/ReportState.h"

#include <QFile>

namespace {

constexpr int kNoRowsId = 901;  // a report with rptMaster row but no column rows
constexpr int kThreeCol = 902;  // three columns shown in the order 3, 1, 2
constexpr int kPaged40 = 903;   // stored page size 40

struct Errors {
    QStringList texts;
    ReportModel::ErrorSink sink() {
        return [this](const QString& t, int) { texts << t; };
    }
};

// Two report headers, one page header and the caption row: group-header end 4.
void buildHeaders(ReportModel& m, Connection& c, int id, const QString& captions = "Code|Name|Qty",
                  const QString& widths = "1000|2000|800") {
    m.SetReportID(c, qint16(id), 80, QString());
    m.SetReportHeader("Acme Pharmacy", 4, 16777215, 12582912, true, 14);
    m.SetReportHeader("12 Main Road", 4, 0, 14737632, true, 10);
    m.SetPageHeader("Stock Report", 1, 0, 0, false, 10);
    m.SetGroupHeader(captions, widths, "1|1|7", 0, 16246478, true, 0);
}

void addRows(ReportModel& m, int n) {
    for (int i = 1; i <= n; ++i) m.SetReportDetail(QString("C%1|Item %1|%2").arg(i).arg(i * 10), false, 0, 0, false, 0, "");
}

}  // namespace

class ReportModelTest : public CompanyDbTest {
public:
    static void SetUpTestSuite() {
        CompanyDbTest::SetUpTestSuite();
        putReport(conn(), kNoRowsId, {});
        putReport(conn(), kThreeCol, {{"A", 10, 10, 3}, {"B", 12, 12, 1}, {"C", 8, 8, 2}});
        putReport(conn(), kPaged40, {}, 40);
    }
};

TEST_F(ReportModelTest, HeaderRowsBandsAndCaptionRowAreLaidOutInOrder) {
    ReportModel m;
    buildHeaders(m, conn(), kNoRowsId);
    const BandBounds& b = m.bands;
    EXPECT_EQ(b.reportHeaderFlag, 1);
    EXPECT_EQ(b.reportHeaderEnd, 2);
    EXPECT_EQ(b.pageHeaderStart, 3);
    EXPECT_EQ(b.pageHeaderEnd, 3);
    EXPECT_EQ(b.groupHeaderStart, 4);
    EXPECT_EQ(b.groupHeaderEnd, 4);
    EXPECT_EQ(b.firstDetailRow, 5);
    EXPECT_EQ(b.endRow, 24);
    EXPECT_EQ(m.LaidRows, 24);
    EXPECT_EQ(m.grid.rows(), 24);
    EXPECT_EQ(m.grid.cols(), 3);
    EXPECT_EQ(m.PageCaption, "Stock Report");

    // A header line reads as one cell across the whole grid, also after the grid grew to 3 columns.
    for (int c = 0; c < 3; ++c) EXPECT_EQ(m.grid.text(0, c), "Acme Pharmacy");
    EXPECT_TRUE(m.grid.mergeRow(0));
    EXPECT_EQ(m.grid.spanLength(0, 1), 3);
    EXPECT_EQ(m.grid.cell(0, 2).backColor, 12582912);
    EXPECT_EQ(m.grid.cell(0, 2).foreColor, 16777215);
    EXPECT_EQ(m.grid.rowHeight(0), 400);
    EXPECT_EQ(m.grid.rowHeight(1), 300);
    // The page header is bold although Rpt_Bold was false.
    EXPECT_TRUE(m.grid.cell(2, 0).bold);
    EXPECT_EQ(m.grid.cell(2, 0).alignment, 1);

    // Caption row: black text on light blue, font size 0 gives 8 points in a 360-twip row.
    EXPECT_EQ(m.grid.text(3, 1), "Name");
    EXPECT_FALSE(m.grid.mergeRow(3));
    EXPECT_EQ(m.grid.cell(3, 1).backColor, 16246478);
    EXPECT_EQ(m.grid.cell(3, 1).foreColor, 0);
    EXPECT_EQ(m.grid.cell(3, 2).alignment, 7);
    EXPECT_EQ(m.grid.cell(3, 0).fontSize, 8);
    EXPECT_EQ(m.grid.rowHeight(3), 360);
    EXPECT_EQ(m.grid.colWidth(1), 2000);
    EXPECT_EQ(m.HeaderAligns, QStringList({"1", "1", "7"}));
    EXPECT_TRUE(QFile::exists(m.p_fileName));
}

TEST_F(ReportModelTest, HeaderLineStylesFollowTheirRules) {
    ReportModel m;
    m.SetReportHeader("   ", 0, 0, 0, false, 0);   // blank: one space, merged; alignment 0 -> 4
    m.SetPageHeader("", 9, -5, 0, false, 99);     // blank page header: empty first cell, not merged
    m.SetReportHeader("x", 8, 255, 0, true, 8);
    EXPECT_EQ(m.grid.text(0, 0), " ");
    EXPECT_TRUE(m.grid.mergeRow(0));
    EXPECT_EQ(m.grid.cell(0, 0).alignment, 4);
    EXPECT_EQ(m.grid.cell(0, 0).fontSize, 10);
    EXPECT_EQ(m.grid.rowHeight(0), 360);
    EXPECT_EQ(m.grid.cell(0, 0).backColor, 0xFFFFFF);
    EXPECT_EQ(m.grid.text(1, 0), "");
    EXPECT_FALSE(m.grid.mergeRow(1));
    EXPECT_EQ(m.grid.cell(1, 0).alignment, 4);
    EXPECT_EQ(m.grid.cell(1, 0).foreColor, 0);
    EXPECT_TRUE(m.grid.cell(1, 0).bold);
    EXPECT_EQ(m.grid.cell(2, 1).alignment, 8);
    EXPECT_EQ(m.grid.rowHeight(2), 220);
}

TEST(ReportGridTest, RowAndColumnSettingsOutsideTheGridAreIgnored) {
    ReportGrid g;
    g.setRows(2);
    g.setMergeRow(5, true);
    g.setMergeRow(-1, true);
    g.setRowHeight(5, 999);
    g.setColWidth(7, 999);
    g.setRows(8);
    for (int r = 0; r < g.rows(); ++r) {
        EXPECT_FALSE(g.mergeRow(r)) << r;
        EXPECT_EQ(g.rowHeight(r), ReportGrid::kDefaultRowHeight) << r;
    }
    g.setCols(8);
    EXPECT_EQ(g.colWidth(7), ReportGrid::kDefaultColWidth);
}

TEST_F(ReportModelTest, CaptionRowWithNegativeColourKeepsTheDefaultStyle) {
    ReportModel m;
    m.SetReportID(conn(), kNoRowsId, 0, QString());
    m.SetGroupHeader("A|B", "500|600", "7|7", -1, 16246478, true, 10);
    EXPECT_EQ(m.grid.cell(0, 0).backColor, 0xFFFFFF);
    EXPECT_EQ(m.grid.cell(0, 0).alignment, 9);
    EXPECT_EQ(m.grid.rowHeight(0), 300);
}

TEST_F(ReportModelTest, DetailLinesCarryCellsAndStyleInTheirSevenFields) {
    ReportModel m;
    m.SetReportID(conn(), kNoRowsId, 0, QString());
    m.SetGroupHeader("A|B|C|D|E", "1|1|1|1|1", "", 0, 0, false, 0);
    m.SetReportDetail("Total", true, 255, 14609389, true, 7, "1$*4$7");
    m.SetReportDetail("x|y", false, 0, 0, false, 0, "");
    m.SetReportDetail("line one\r\nline two|b", false, 0, 0, false, 0, "");
    EXPECT_EQ(m.DetCnt, 3);
    EXPECT_EQ(m.StoredRows, 3);
    m.ShowReportDetail();
    const QStringList lines = m.detailFile().readLines(1, 3);
    const QChar s(0x00A7);
    EXPECT_EQ(lines[0], QString("Total|Total|Total|Total|Total") + s + "True" + s + "14609389" + s + "255" + s +
                            "True" + s + "7" + s + "1$4$7");
    EXPECT_EQ(lines[1].section(s, 0, 0), "x|y|||");
    EXPECT_EQ(lines[2].section(s, 0, 0), "line one, line two|b|||");

    // Shown: the merged total spans the grid; field 2 is the background, field 3 the text colour.
    EXPECT_TRUE(m.grid.mergeRow(1));
    EXPECT_EQ(m.grid.spanLength(1, 0), 5);
    EXPECT_EQ(m.grid.cell(1, 0).backColor, 14609389);
    EXPECT_EQ(m.grid.cell(1, 0).foreColor, 255);
    EXPECT_EQ(m.grid.cell(1, 1).alignment, 4);
}

TEST_F(ReportModelTest, WritingWithoutCaptionRowFailsOnceAndStoresNothing) {
    ReportModel m;
    Errors e;
    m.setErrorSink(e.sink());
    m.SetReportDetail("a|b", false, 0, 0, false, 0, "");
    m.SetReportDetail("a|b", false, 0, 0, false, 0, "");
    EXPECT_EQ(m.DetCnt, 2);
    EXPECT_EQ(m.StoredRows, 0);
    EXPECT_EQ(e.texts, QStringList({"Bad file name or number"}));
}

TEST_F(ReportModelTest, CaptionRowWithFewerWidthsThanCaptionsFailsWithoutDetailFile) {
    ReportModel m;
    Errors e;
    m.setErrorSink(e.sink());
    m.SetReportID(conn(), kNoRowsId, 0, QString());
    m.SetGroupHeader("A|B|C", "100|200", "", 0, 0, false, 0);
    EXPECT_EQ(e.texts.size(), 1);
    EXPECT_TRUE(m.p_fileName.isEmpty());
}

TEST_F(ReportModelTest, PageSizeComesFromTheStoreAndNeverShrinksThePageArea) {
    struct Case {
        int id;
        int rowsPerPage;
    } cases[] = {{kNoRowsId, 24}, {kPaged40, 40}, {0, 24}, {kThreeCol, 24}};
    for (const Case& c : cases) {
        ReportModel m;
        buildHeaders(m, conn(), c.id);
        addRows(m, 45);
        m.ShowReportDetail();
        EXPECT_EQ(m.p_PageSize, c.rowsPerPage) << c.id;
        EXPECT_EQ(m.grid.rows(), 4 + c.rowsPerPage) << c.id;
        EXPECT_EQ(m.bands.endRow, 4 + c.rowsPerPage) << c.id;
        EXPECT_EQ(m.StartRow, 1);
        EXPECT_EQ(m.GetTotalPages(), (45 + c.rowsPerPage - 1) / c.rowsPerPage) << c.id;
    }
}

TEST_F(ReportModelTest, PagesFillFromTheDetailFileAndMoveByTheRules) {
    ReportModel m;
    m.p_PageSize = 20;
    buildHeaders(m, conn(), kNoRowsId);
    for (int i = 1; i <= 45; ++i)
        m.SetReportDetail(QString("C%1|Item %1|%2").arg(i).arg(i), i == 21, 0, i == 41 ? 13097950 : 0, false, 0, "");
    m.ShowReportDetail();
    ASSERT_EQ(m.p_PageSize, 24);
    EXPECT_EQ(m.pageLabel(), "Page 1 of 2");
    EXPECT_EQ(m.grid.text(4, 0), "C1");
    EXPECT_EQ(m.grid.text(27, 1), "Item 24");
    EXPECT_TRUE(m.grid.mergeRow(4 + 20));

    // Next: rows 25 to 45 and white cells below them; the merge flags of page 1 are gone.
    ASSERT_TRUE(m.movePage(ReportModel::PageMove::Next, false));
    EXPECT_EQ(m.StartRow, 25);
    EXPECT_EQ(m.grid.text(4, 0), "C25");
    EXPECT_EQ(m.grid.text(24, 0), "C45");
    EXPECT_EQ(m.grid.text(25, 0), "");
    EXPECT_FALSE(m.grid.mergeRow(24));
    EXPECT_EQ(m.grid.cell(20, 0).backColor, 13097950);
    EXPECT_EQ(m.grid.cell(26, 2).backColor, 0xFFFFFF);
    EXPECT_EQ(m.pageLabel(), "Page 2 of 2");

    // Next on the last page changes nothing; Previous before the first page stays on page 1.
    EXPECT_FALSE(m.movePage(ReportModel::PageMove::Next, false));
    EXPECT_EQ(m.StartRow, 25);
    EXPECT_TRUE(m.movePage(ReportModel::PageMove::Previous, false));
    EXPECT_TRUE(m.movePage(ReportModel::PageMove::Previous, false));
    EXPECT_EQ(m.StartRow, 1);
    EXPECT_EQ(m.grid.text(4, 0), "C1");
    EXPECT_TRUE(m.movePage(ReportModel::PageMove::Last, false));
    EXPECT_EQ(m.StartRow, 25);
    EXPECT_TRUE(m.movePage(ReportModel::PageMove::First, false));
    EXPECT_EQ(m.StartRow, 1);

    // Go to page: only pages of the report.
    EXPECT_FALSE(m.gotoPage(3));
    EXPECT_FALSE(m.gotoPage(0));
    EXPECT_TRUE(m.gotoPage(2));
    EXPECT_EQ(m.grid.text(4, 1), "Item 25");
}

TEST_F(ReportModelTest, PageArithmetic) {
    ReportModel m;
    struct Case {
        qint64 stored;
        int size;
        qint64 start;
        int current;
        int total;
    } cases[] = {{45, 20, 41, 3, 3}, {40, 20, 21, 2, 2}, {0, 20, 1, 1, 1},
                 {19, 20, 1, 1, 1},  {45, 20, 1, 1, 3},  {5, 1, 1, 1, 5}};
    for (const Case& c : cases) {
        m.StoredRows = c.stored;
        m.p_PageSize = qint16(c.size);
        m.StartRow = c.start;
        EXPECT_EQ(m.GetCurrentPage(), c.current) << c.stored << "/" << c.size;
        EXPECT_EQ(m.GetTotalPages(), c.total) << c.stored << "/" << c.size;
    }
}

TEST_F(ReportModelTest, RowAlignmentsFallBackFromCellsToRowToCaptions) {
    ReportModel m;
    buildHeaders(m, conn(), kNoRowsId);
    m.SetReportDetail("a|b|c", false, 0, 0, false, 0, "4$4$4");  // per cell
    m.SetReportDetail("a|b|c", false, 0, 0, false, 7, "4");      // one item: the row's
    m.SetReportDetail("a|b|c", false, 0, 0, false, 0, "");       // the captions'
    m.SetReportDetail("a|b|c", false, 0, 0, false, 0, "4$4");    // too few: the missing one falls back
    m.ShowReportDetail();
    const int r = 4;
    EXPECT_EQ(m.grid.cell(r, 2).alignment, 4);
    EXPECT_EQ(m.grid.cell(r + 1, 0).alignment, 7);
    EXPECT_EQ(m.grid.cell(r + 2, 0).alignment, 1);
    EXPECT_EQ(m.grid.cell(r + 2, 2).alignment, 7);
    EXPECT_EQ(m.grid.cell(r + 3, 1).alignment, 4);
    EXPECT_EQ(m.grid.cell(r + 3, 2).alignment, 7);
}

TEST_F(ReportModelTest, DisplayPositionsAndStoredWidthsPlaceTheColumns) {
    ReportModel m;
    buildHeaders(m, conn(), kThreeCol, "A|B|C", "100|100|100");
    m.SetReportDetail("a|b|c", false, 0, 0, false, 0, "");
    m.ShowReportDetail();
    EXPECT_EQ(m.grid.text(3, 2), "A");
    EXPECT_EQ(m.grid.text(3, 0), "B");
    EXPECT_EQ(m.grid.text(4, 1), "c");
    EXPECT_EQ(m.grid.colWidth(2), 1650);
    EXPECT_EQ(m.grid.colWidth(0), 1980);
    EXPECT_EQ(m.grid.colWidth(1), 1320);

    // A report without column rows shows every column in its own place.
    ReportModel plain;
    buildHeaders(plain, conn(), kNoRowsId);
    plain.SetReportDetail("a|b|c", false, 0, 0, false, 0, "");
    plain.ShowReportDetail();
    EXPECT_EQ(plain.grid.text(4, 0), "a");
    EXPECT_EQ(plain.grid.text(4, 2), "c");
    EXPECT_EQ(plain.grid.colWidth(1), 2000);
}

TEST_F(ReportModelTest, QueryFilledReportStoresOneRowPerRecord) {
    conn().execute("create table if not exists rpt_probe (code varchar(10), name varchar(40), amt decimal(18,4))");
    conn().execute("delete from rpt_probe");
    conn().execute("insert into rpt_probe values ('A1', 'Aspirin', 12.5), ('B2', null, 3), ('C3', 'Cough | Cold', 0)");

    ReportModel m;
    buildHeaders(m, conn(), kNoRowsId, "One|Two|Three|Four", "1|1|1|1");
    EXPECT_EQ(m.grid.cols(), 4);
    EXPECT_EQ(m.ExecuteSQL(conn(), "  ", false, 0, 0, false, 0, ""), -1);
    EXPECT_EQ(m.StoredRows, 0);
    EXPECT_EQ(m.ExecuteSQL(conn(), "select code, name, amt from rpt_probe where code < 'C' order by code", false, 0,
                           0, false, 0, "1$1$7"),
              2);
    EXPECT_EQ(m.QueryCols, 3);
    EXPECT_EQ(m.grid.cols(), 3);
    EXPECT_EQ(m.StoredRows, 2);
    EXPECT_EQ(m.DetCnt, 0);
    EXPECT_EQ(m.ExecuteSQL(conn(), "select code from rpt_probe where 1 = 0", false, 0, 0, false, 0, ""), 0);

    // A refused statement ends writing: nothing more can be stored.
    EXPECT_THROW(m.ExecuteSQL(conn(), "select nosuchcolumn from rpt_probe", false, 0, 0, false, 0, ""), DbException);
    conn().clearErrors();
    m.SetReportDetail("x|y|z", false, 0, 0, false, 0, "");
    EXPECT_EQ(m.StoredRows, 2);

    m.ShowReportDetail();
    EXPECT_EQ(m.grid.text(4, 0), "A1");
    EXPECT_EQ(m.grid.text(4, 2), "12.5000");
    EXPECT_EQ(m.grid.text(5, 1), "");
    EXPECT_EQ(m.grid.text(5, 2), "3.0000");
    EXPECT_EQ(m.grid.cell(5, 2).alignment, 7);
}

// Every kind of column gives its cell as the converted reading gives it: texts
// keeping a "|" and a "§" inside the cell and a line break as ", ", numbers as
// the server writes them, dates in the short form, a null as an empty cell; a
// date-time column (read converted) too.
TEST_F(ReportModelTest, QueryFilledCellsOfEveryKindOfColumn) {
    conn().execute("create table if not exists rpt_kinds (id int, t varchar(40), x text, i int, u int unsigned, "
                   "b bigint, s tinyint, d decimal(18,4), f double, dt date, ts datetime, z int(4) zerofill)");
    conn().execute("delete from rpt_kinds");
    conn().execute(QStringLiteral("insert into rpt_kinds values (1, 'A|B \u00a7 C', 'line\r\nnext', -42, 4000000000, "
                                  "-9000000000000, -3, -12.5, 0.25, '2024-01-05', '2024-01-05 10:20:30', 7), "
                                  "(2, '', null, null, null, null, null, null, null, null, '2024-02-01 00:00:00', null)"));
    const QString day = formatShortDate(QDate(2024, 1, 5)), first = formatShortDate(QDate(2024, 2, 1));
    const struct {
        const char* columns;
        QStringList cells;
    } cases[] = {
        {"t, x, i, u, b, s, d, f, dt",
         {QStringLiteral("A") + ReportCells::kBar + QStringLiteral("B ") + ReportCells::kSection +
              QStringLiteral(" C|line, next|-42|4000000000|-9000000000000|-3|-12.5000|0.25|") + day,
          QStringLiteral("||||||||")}},
        {"t, ts, z", {QStringLiteral("A") + ReportCells::kBar + QStringLiteral("B ") + ReportCells::kSection +
                          QStringLiteral(" C|") + day + QStringLiteral(" 10:20:30|7"),
                      QStringLiteral("|") + first + QStringLiteral("|")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.columns);
        ReportModel m;
        buildHeaders(m, conn(), kNoRowsId, "One", "1");
        ASSERT_EQ(m.ExecuteSQL(conn(), QStringLiteral("select %1 from rpt_kinds order by id").arg(QLatin1String(c.columns)),
                               false, 0, 0, false, 0, "1$7"),
                  2);
        m.ShowReportDetail();
        QStringList cells;
        for (const QString& line : m.detailFile().readLines(1, 2)) {
            EXPECT_TRUE(line.endsWith(QStringLiteral("\u00a7False\u00a70\u00a70\u00a7False\u00a70\u00a71$7")))
                << line.toStdString();
            cells << line.section(QChar(0x00A7), 0, 0);
        }
        EXPECT_EQ(cells, c.cells);
    }
}

TEST_F(ReportModelTest, ClearGridEmptiesDetailRowsOnly) {
    ReportModel m;
    buildHeaders(m, conn(), kNoRowsId);
    addRows(m, 3);
    m.ShowReportDetail();
    m.grid.cell(4, 0).backColor = 255;
    m.ClearGrid();
    EXPECT_EQ(m.grid.text(3, 0), "Code");
    EXPECT_EQ(m.grid.text(0, 1), "Acme Pharmacy");
    EXPECT_EQ(m.grid.text(4, 0), "");
    EXPECT_EQ(m.grid.text(6, 2), "");
    EXPECT_EQ(m.grid.cell(4, 0).backColor, 255);
}

TEST_F(ReportModelTest, TwoReportsKeepTheirOwnStateAndTheLastIdIsShared) {
    ReportModel a, b;
    buildHeaders(a, conn(), kNoRowsId);
    addRows(a, 5);
    b.SetReportID(conn(), kThreeCol, 0, "PrinterB");
    b.SetGroupHeader("A|B|C", "1|1|1", "", 0, 0, false, 0);
    addRows(b, 2);
    EXPECT_EQ(a.StoredRows, 5);
    EXPECT_EQ(b.StoredRows, 2);
    EXPECT_EQ(a.bands.groupHeaderEnd, 4);
    EXPECT_EQ(b.bands.groupHeaderEnd, 1);
    EXPECT_NE(a.p_fileName, b.p_fileName);
    EXPECT_EQ(gReportId, kThreeCol);
    EXPECT_EQ(a.WindowReportId, kNoRowsId);
    EXPECT_EQ(b.prt.r_PrinterPath, "PrinterB");
    EXPECT_TRUE(a.prt.r_PrinterPath.isEmpty());
    const QString fileA = a.p_fileName;
    a.removeDetailFile();
    EXPECT_FALSE(QFile::exists(fileA));
    EXPECT_TRUE(QFile::exists(b.p_fileName));
}

TEST_F(ReportModelTest, TwoSidedReportsGetRuleColumns) {
    for (int id : {52, 265, 53}) {
        ReportModel m;
        m.SetReportID(conn(), qint16(id), 0, QString());
        const std::array<int, 3> want = id == 53 ? std::array<int, 3>{0, 4, 8} : std::array<int, 3>{0, 3, 6};
        EXPECT_EQ(m.RuleColumns, want) << id;
    }
    ReportModel m;
    m.SetReportID(conn(), 53, 0, QString());
    m.SetReportHeader("Co", 4, 0, 0, true, 14);
    m.SetReportHeader("Addr", 4, 0, 0, true, 10);
    m.SetPageHeader("Balance Sheet", 1, 0, 0, true, 10);
    m.SetGroupHeader("~|Liabilities|Amount|Group Total|~|Assets|Amount|Group Total|~", "1|1|1|1|1|1|1|1|1",
                     "1|1|7|7|1|1|7|7|1", 0, 16246478, true, 0);
    addRows(m, 26);
    m.ShowReportDetail();
    const qint32 buttonText = qint32(0x80000012u);
    EXPECT_EQ(m.grid.cell(4, 4).backColor, buttonText);
    EXPECT_EQ(m.grid.cell(m.grid.rows() - 1, 8).backColor, buttonText);
    EXPECT_NE(m.grid.cell(3, 0).backColor, buttonText);
    EXPECT_EQ(m.grid.cell(5, 1).backColor, 0xFFFFFF);
    EXPECT_EQ(m.grid.colWidth(4), 10);
    EXPECT_EQ(m.grid.colWidth(0), 10);
    EXPECT_EQ(m.grid.colWidth(8), 30);
}

TEST(ReportFindMatch, MatchRulesFollowTheTwoBoxes) {
    struct Case {
        const char* cell;
        const char* search;
        bool whole, matchCase, expect;
    } cases[] = {
        {"xABy", "ab", false, false, true}, {"ab", "ab", false, false, true},   {"a b", "ab", false, false, false},
        {"ab", "AB", true, false, true},    {"ab ", "AB", true, false, false},  {"ab", "AB", true, true, false},
        {"AB", "AB", true, true, true},     {"XaBY", "ab", false, true, false}, {"XabY", "ab", false, true, true},
        {"xabcx", "a?c", false, false, true}, {"A12", "1#", false, false, true}, {"A1x", "1#", false, false, false},
        {"cat", "[bc]at", false, false, true}, {"hat", "[!bc]at", false, false, true}, {"bat", "[!bc]at", false, false, false},
        {"x7y", "[0-9]", false, false, true}, {"a*b", "a?c", true, false, false}, {"[abc", "[abc", false, false, false},
        {"a?c", "a?c", true, false, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ReportModel::cellMatches(c.cell, c.search, c.whole, c.matchCase), c.expect)
            << c.cell << " / " << c.search << " whole=" << c.whole << " case=" << c.matchCase;
}

TEST_F(ReportModelTest, FindPaintsMatchesAndPutsBackTheFormerColours) {
    ReportModel m;
    buildHeaders(m, conn(), kNoRowsId);
    for (int i = 1; i <= 30; ++i)
        m.SetReportDetail(QString("C%1|Item %1|x").arg(i), false, 0, i == 2 ? 13097950 : 0, false, 0, "");
    m.ShowReportDetail();  // 24 rows a page; a footer line below them:
    m.grid.setRows(m.grid.rows() + 1);
    m.grid.setText(m.grid.rows() - 1, 0, "Item footer");

    EXPECT_TRUE(m.find("  item 2  ", false, false));
    EXPECT_EQ(m.grid.cell(5, 1).backColor, ReportModel::kHighlight);   // Item 2
    EXPECT_EQ(m.grid.cell(23, 1).backColor, ReportModel::kHighlight);  // Item 20
    EXPECT_EQ(m.grid.cell(4, 1).backColor, 0xFFFFFF);                  // Item 1
    EXPECT_EQ(m.grid.cell(0, 0).backColor, 12582912);                  // headers are never searched
    EXPECT_FALSE(m.find("Stock", false, false));

    // A new find puts back the old colours first.
    EXPECT_TRUE(m.find("Item footer", true, true));
    EXPECT_EQ(m.grid.cell(5, 1).backColor, 13097950);
    const int footer = m.grid.rows() - 1;
    EXPECT_EQ(m.grid.cell(footer, 0).backColor, ReportModel::kHighlight);
    // Closing the panel covers the detail rows only.
    m.restorePageHighlights();
    EXPECT_EQ(m.grid.cell(footer, 0).backColor, ReportModel::kHighlight);
    EXPECT_FALSE(m.find("zzz", false, false));
    EXPECT_EQ(m.grid.cell(footer, 0).backColor, 0xFFFFFF);

    // A page change drops the highlights: the next find does not paint old colours onto the new page.
    EXPECT_TRUE(m.find("C2", true, false));
    m.movePage(ReportModel::PageMove::Next, false);
    EXPECT_EQ(m.grid.cell(5, 0).backColor, 0xFFFFFF);
    m.grid.cell(5, 0).backColor = 255;
    m.find("nothing", false, false);
    EXPECT_EQ(m.grid.cell(5, 0).backColor, 255);
}

TEST_F(ReportModelTest, FindWorksOnWidePagesAndStopsAtTheStepLimit) {
    ReportModel m;
    m.p_PageSize = 99;
    m.SetReportID(conn(), kNoRowsId, 0, QString());
    QStringList caps, widths;
    for (int c = 0; c < 60; ++c) caps << QString("H%1").arg(c), widths << "100";
    m.SetGroupHeader(caps.join('|'), widths.join('|'), "", 0, 0, false, 0);
    for (int r = 0; r < 99; ++r) {
        QStringList cells;
        for (int c = 0; c < 60; ++c) cells << QString("r%1c%2").arg(r).arg(c);
        m.SetReportDetail(cells.join('|'), false, 0, 0, false, 0, "");
    }
    m.ShowReportDetail();
    // Cells beyond the 51st column are found too.
    EXPECT_TRUE(m.find("r0c55", true, false));
    EXPECT_EQ(m.grid.cell(1, 55).backColor, ReportModel::kHighlight);
    // Each row costs 61 steps: row 81 (the 82nd) is past 5000 and never reached.
    EXPECT_TRUE(m.find("r80c0", true, false));
    EXPECT_FALSE(m.find("r82c0", true, false));
}
