#include "printing/VoucherPrint.h"
#include "RecordingDevice.h"

#include <gtest/gtest.h>

namespace {

// A voucher whose labels print their caption followed by the row.
class Rows : public VoucherPrint::VoucherValues {
public:
    int details = 0, adjusts = 0, pays = 0;
    QString header(const layout::Label& l) override { return l.caption; }
    int detailRows() override { return details; }
    bool skipRow(int) override { return false; }
    QString detail(const layout::Label& l, int row) override { return l.caption + QString::number(row); }
    int adjustRows() override { return adjusts; }
    QString adjust(const layout::Label& l, int row) override { return l.caption + QString::number(row); }
    QString footer(const layout::Label& l) override { return l.caption; }
    QString grand(const layout::Label& l) override { return l.caption; }
    int payRows() override { return pays; }
    QString pay(const layout::Label& l, int row) override { return l.caption + QString::number(row); }
};

// A label on a line of its band (from 1).
layout::Label at(const char* caption, int line, double left = 0) {
    layout::Label l;
    l.caption = QString::fromLatin1(caption);
    l.left = left;
    l.top = (line - 1) * 200.0;
    l.fontSize = 11;
    l.fontName = QStringLiteral("DejaVu Sans Mono");
    return l;
}

// A4: 84 columns, 67 lines, every printed label 67/84 of a line below its own.
constexpr double kDown = 67.0 / 84;

class GraphicsPageRulesTest : public ::testing::Test {
protected:
    layout::Layout l;
    Rows values;
    RecordingDevice device{84, 67};

    void print(int slot) {
        const Outcome o = VoucherPrint::printGraphics(l, &values, slot, device);
        ASSERT_TRUE(o.ok()) << o.message().toStdString();
    }
    // Page and line of a printed text; fails the test when it was not printed.
    std::pair<int, double> where(const QString& text) {
        const RecordingDevice::Item i = device.text(text);
        EXPECT_NE(i.page, 0) << text.toStdString() << " not printed";
        return {i.page, i.line};
    }
    void expectAt(const QString& text, int page, double line) {
        const auto [p, l] = where(text);
        EXPECT_EQ(p, page) << text.toStdString();
        EXPECT_NEAR(l, line, 1e-6) << text.toStdString();
    }
};

TEST_F(GraphicsPageRulesTest, ABandFeedsToItsBottomLine) {
    // Header 2 lines, detail 3, footer from line 5; the feed of a band moves a
    // line and a text line a step, so a footer reaching far enough down ends
    // the page and the next band prints on the next page, at its own line.
    const struct {
        double footerLines, grandLines;
        bool grandLabel;
        int grandPage, pages;
    } cases[] = {
        {10, 5, true, 1, 1},
        {40, 5, true, 2, 2},
        {10, 60, false, 0, 1},  // an empty last band that feeds past the end adds no page
        {40, 5, false, 0, 1},   // nor does a last band that starts on the page the feed began
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.footerLines << " " << c.grandLines << " " << c.grandLabel);
        l = {};
        device.items.clear();
        device.pages = 1;
        l.lineLimits = {2, 3, c.footerLines, 0, c.grandLines, 0};
        l.bands[layout::Footer].labels << at("FOOT", 1);
        if (c.grandLabel) l.bands[layout::Grand].labels << at("GRAND", 2);
        print(17);
        expectAt(QStringLiteral("FOOT"), 1, 6 + kDown);
        if (c.grandLabel) {
            const auto [page, line] = where(QStringLiteral("GRAND"));
            EXPECT_EQ(page, c.grandPage);
            EXPECT_DOUBLE_EQ(line, 5 + c.footerLines + 2 + kDown);
        }
        EXPECT_EQ(device.pages, c.pages);
    }
}

TEST_F(GraphicsPageRulesTest, AnEmptyBandFeedsFromItsFirstLine) {
    // Slot 1 prints every band: an add/less band of 35 lines with no rows feeds
    // 35 steps of a line and a text line from its first line, past the page
    // end, and the payments print on the next page at their own line.
    l.lineLimits = {2, 3, 2, 35, 0, 5};
    l.bands[layout::Footer].labels << at("FOOT", 1);
    l.bands[layout::Pay].labels << at("PAY", 1);
    values.pays = 1;
    print(1);
    EXPECT_EQ(where(QStringLiteral("FOOT")).first, 1);
    expectAt(QStringLiteral("PAY1"), 2, 42 + 1 + kDown);
    // the same layout with a short add/less band stays on one page
    l.lineLimits[layout::Adjust] = 4;
    device.items.clear();
    device.pages = 1;
    print(1);
    expectAt(QStringLiteral("PAY1"), 1, 11 + 1 + kDown);
    EXPECT_EQ(device.pages, 1);
}

TEST_F(GraphicsPageRulesTest, ALabelPastTheLowestLinePrintsAtTheTopOfTheNextPage) {
    // Outside the detail band a label below the page end goes to the top of a
    // new page; with a detail band as long as the voucher the lowest line is
    // two above the page end, and a header label past it prints on it.
    const struct {
        double detailLines;
        int line;
        int page;
        double printedAt;
    } cases[] = {
        {3, 60, 1, 60 + kDown},
        {3, 68, 2, 0},
        {0, 60, 1, 60 + kDown},
        {0, 67, 1, 65},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.detailLines << " " << c.line);
        l = {};
        device.items.clear();
        device.pages = 1;
        l.lineLimits = {70, c.detailLines, 2, 0, 0, 0};
        l.bands[layout::Header].labels << at("TOP", 1) << at("LOW", c.line);
        print(7);
        expectAt(QStringLiteral("TOP"), 1, 1 + kDown);
        expectAt(QStringLiteral("LOW"), c.page, c.printedAt);
    }
}

TEST_F(GraphicsPageRulesTest, DetailRowsBreakLabelByLabel) {
    // Rows of two labels, A on the row's first line and B on its last; a label
    // that does not fit goes to a new page that repeats the header, where its
    // row goes on at the first row's lines and the next row follows it.
    const struct {
        double detailLines;  // 0: as long as the voucher, breaking two lines above the page end
        int bLine;           // B's line in its row (the row's height)
        double backScroll;
        int splitRow;        // the row whose A stays and whose B moves to page 2
    } cases[] = {
        {10, 3, 1, 4},  // B of row 4 stands on line 15, past the band's bottom line 13
        {0, 2, 1, 31},  // B of row 31 stands on line 65.8, past line 65
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "detail lines " << c.detailLines);
        l = {};
        device.items.clear();
        device.pages = 1;
        l.lineLimits = {3, c.detailLines, 1, 0, 0, 0};
        l.backScroll = c.backScroll;
        l.bands[layout::Header].labels << at("HEAD", 1);
        l.bands[layout::Detail].labels << at("A", 1) << at("B", c.bLine, 2000);
        values.details = c.splitRow + 1;
        print(7);
        const int n = c.splitRow;
        const double shift = c.detailLines == 0 ? 0 : -c.backScroll;  // the long band does not move up
        const double aLine = 3 + 1 + (n - 1) * c.bLine + kDown;
        expectAt(QStringLiteral("A%1").arg(n), 1, aLine);
        expectAt(QStringLiteral("B%1").arg(n), 2, 3 + c.bLine + shift + kDown);
        expectAt(QStringLiteral("A%1").arg(n + 1), 2, 3 + 1 + c.bLine + shift + kDown);
        EXPECT_EQ(where(QStringLiteral("B%1").arg(n - 1)).first, 1);
        int heads = 0;
        for (const RecordingDevice::Item& i : device.texts())
            if (i.text == QLatin1String("HEAD")) ++heads;
        EXPECT_EQ(heads, 2);
        EXPECT_EQ(device.pages, 2);
    }
}

TEST_F(GraphicsPageRulesTest, ARowTallerThanTheDetailBandPrintsWhole) {
    // Rows of 3 lines in a detail band of 2: a new page would not make room for
    // B, so the first row on each page prints whole, and each further row
    // starts a page.
    l.lineLimits = {3, 2, 1, 0, 0, 0};
    l.backScroll = 1;
    l.bands[layout::Detail].labels << at("A", 1) << at("B", 3, 2000);
    values.details = 2;
    print(7);
    expectAt(QStringLiteral("A1"), 1, 4 + kDown);
    expectAt(QStringLiteral("B1"), 1, 6 + kDown);
    expectAt(QStringLiteral("A2"), 2, 3 + kDown);
    expectAt(QStringLiteral("B2"), 2, 5 + kDown);
    EXPECT_EQ(device.pages, 2);
}

TEST_F(GraphicsPageRulesTest, PerRowPagesEndOnceAndNotAfterTheLast) {
    // A bank receipt prints a page a row; a footer whose feed already ended
    // the page does not end another, and the last row ends none.
    for (const double footerLines : {2.0, 50.0}) {
        SCOPED_TRACE(footerLines);
        l = {};
        device.items.clear();
        device.pages = 1;
        l.lineLimits = {2, 2, footerLines, 0, 0, 0};
        l.backScroll = 1;
        l.bands[layout::Header].labels << at("HEAD", 2);
        l.bands[layout::Detail].labels << at("ACC", 1);
        l.bands[layout::Footer].labels << at("FOOT", 1);
        values.details = 3;
        print(10);
        EXPECT_EQ(device.pages, 3);
        for (int r = 1; r <= 3; ++r) {
            const double shift = r == 1 ? 0 : -1;
            expectAt(QStringLiteral("ACC%1").arg(r), r, 3 + shift + kDown);
        }
        int heads = 0;
        for (const RecordingDevice::Item& i : device.texts())
            if (i.text == QLatin1String("HEAD")) {
                ++heads;
                EXPECT_DOUBLE_EQ(i.line, heads == 1 ? 2 + kDown : 1 + kDown);
                EXPECT_EQ(i.page, heads);
            }
        EXPECT_EQ(heads, 3);
    }
}

TEST_F(GraphicsPageRulesTest, PerRowPagesPrintNoClosingBandsAndKeepTheirLinesInPlace) {
    // Add/less, grand footer and payments are no part of a page a row; the
    // back scroll moves the later pages' labels up, not the band lines.
    l.lineLimits = {2, 2, 2, 2, 2, 2};
    l.backScroll = 1;
    l.bands[layout::Header].labels << at("HEAD", 1);
    l.bands[layout::Detail].labels << at("ACC", 1);
    l.bands[layout::Footer].labels << at("FOOT", 1);
    l.bands[layout::Adjust].labels << at("ADJ", 1);
    l.bands[layout::Grand].labels << at("GRAND", 1);
    l.bands[layout::Pay].labels << at("PAY", 1);
    layout::Line rule;
    rule.length = 2000;
    l.bands[layout::Header].lines << rule;
    values.details = 2;
    values.adjusts = 1;
    values.pays = 1;
    print(12);
    EXPECT_EQ(device.pages, 2);
    for (const RecordingDevice::Item& i : device.texts())
        EXPECT_TRUE(i.text == QLatin1String("HEAD") || i.text.startsWith(QLatin1String("ACC")) ||
                    i.text == QLatin1String("FOOT"))
            << i.text.toStdString();
    QList<double> rules;
    for (const RecordingDevice::Item& i : device.items)
        if (i.text.isEmpty() && i.toColumn != i.column) rules << i.line;
    ASSERT_EQ(rules.size(), 2);
    EXPECT_DOUBLE_EQ(rules[0], rules[1]);
    EXPECT_DOUBLE_EQ(where(QStringLiteral("ACC2")).second, where(QStringLiteral("ACC1")).second - 1);
}

}  // namespace

namespace {

TEST_F(GraphicsPageRulesTest, ClosingBandsOfALongDetailBandGoWhereTheyFit) {
    // A detail band as long as the voucher: the footer follows the last row,
    // and goes to a new page under the header when it would reach past the
    // lowest line (two above the page end).
    const struct {
        int rows;
        int page;
        double footerStart;
    } cases[] = {
        {10, 1, 3 + 10},  // rows on lines 4 to 13, the footer from line 13
        {61, 2, 3},       // the last row on line 64: a footer of 3 lines does not fit
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rows);
        l = {};
        device.items.clear();
        device.pages = 1;
        l.lineLimits = {3, 0, 3, 0, 0, 0};
        l.bands[layout::Header].labels << at("HEAD", 1);
        l.bands[layout::Detail].labels << at("R", 1);
        l.bands[layout::Footer].labels << at("FA", 1) << at("FB", 3);
        values.details = c.rows;
        print(7);
        expectAt(QStringLiteral("R%1").arg(c.rows), 1, 3 + c.rows + kDown);
        expectAt(QStringLiteral("FA"), c.page, c.footerStart + 1 + kDown);
        expectAt(QStringLiteral("FB"), c.page, c.footerStart + 3 + kDown);
        EXPECT_EQ(device.pages, c.page);
        int heads = 0;
        for (const RecordingDevice::Item& i : device.texts()) heads += i.text == QLatin1String("HEAD");
        EXPECT_EQ(heads, c.page);
    }
}

}  // namespace

namespace {

// Band lines as drawn: a vertical line of a list band runs the band's lines
// whatever its length, one of another band its own length; a horizontal line
// ends three columns short. Neither the back scroll nor the grid offsets move
// a line.
TEST_F(GraphicsPageRulesTest, BandLinesRunTheirLengthOrTheirListBand) {
    const struct {
        int band;
        double top, length;
        int orientation;
        double fromLine, toColumn, toLine;  // from column 1 (left 8 twips)
    } cases[] = {
        {layout::Detail, 1000, 100, 2, 4 + 6, 1, 4 + 6 + 5},     // six detail lines: five lines long
        {layout::Header, 1000, 800, 2, 6, 1, 6 + 4},             // 1000 twips as printed: five lines less one
        {layout::Footer, 0, 340, 1, 4 + 6 + 1, 1 + 2, 4 + 6 + 1},  // 540 twips: 5 columns less three
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.band);
        l = {};
        device.items.clear();
        l.lineLimits = {4, 6, 2, 0, 0, 0};
        l.backScroll = 1;
        layout::Line ln;
        ln.left = 8;
        ln.top = c.top;
        ln.length = c.length;
        ln.orientation = c.orientation;
        l.bands[c.band].lines << ln;
        values.details = 2;
        print(7);
        QList<RecordingDevice::Item> lines;
        for (const RecordingDevice::Item& i : device.items)
            if (i.text.isEmpty() && (i.toColumn != i.column || i.toLine != i.line)) lines << i;
        ASSERT_EQ(lines.size(), 1);
        EXPECT_NEAR(lines[0].column, 1, 1e-9);
        EXPECT_NEAR(lines[0].line, c.fromLine, 1e-9);
        EXPECT_NEAR(lines[0].toColumn, c.toColumn, 1e-9);
        EXPECT_NEAR(lines[0].toLine, c.toLine, 1e-9);
    }
}

}  // namespace

namespace {

// The size a label prints at: its own from 10 points up, 7 points for a label
// of 8, otherwise 11; bold as set. The detail band carries bold only.
TEST_F(GraphicsPageRulesTest, LabelsPrintAtTheSizeOfTheirBandsMarks) {
    const struct {
        int band;
        const char* caption;
        double size;
        bool bold;
        double printed;
    } cases[] = {
        {layout::Header, "HBIG", 12, true, 12}, {layout::Header, "HNINE", 9, true, 11},
        {layout::Footer, "FSMALL", 8, false, 7}, {layout::Grand, "GTEN", 10, false, 10},
        {layout::Detail, "DBIG", 12, true, 11},  {layout::Detail, "DSMALL", 8, false, 11},
    };
    l.lineLimits = {4, 4, 4, 0, 4, 0};
    int line[layout::kBandCount] = {1, 1, 1, 1, 1, 1};
    for (const auto& c : cases) {
        layout::Label lb = at(c.caption, line[c.band]++);
        lb.fontSize = c.size;
        lb.bold = c.bold;
        l.bands[c.band].labels << lb;
    }
    values.details = 1;
    print(1);  // a sales invoice: every band
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caption);
        const QString text = c.band == layout::Detail ? QString::fromLatin1(c.caption) + QLatin1Char('1')
                                                      : QString::fromLatin1(c.caption);
        const RecordingDevice::Item i = device.text(text);
        ASSERT_NE(i.page, 0) << "not printed";
        EXPECT_NEAR(i.pointSize, c.printed, 0.01);
        EXPECT_EQ(i.bold, c.bold);
    }
}

}  // namespace

namespace {

// Receipts, cash payments, journals, debit notes and stock receipts print a
// page a row; the bank payment and the credit note next to them print whole.
TEST_F(GraphicsPageRulesTest, OnlyTheRowVouchersPrintAPageARow) {
    for (int slot = 9; slot <= 16; ++slot) {
        SCOPED_TRACE(slot);
        l = {};
        device.items.clear();
        device.pages = 1;
        l.lineLimits = {2, 4, 2, 0, 0, 0};
        l.bands[layout::Header].labels << at("HEAD", 1);
        l.bands[layout::Detail].labels << at("ROW", 1);
        values.details = 2;
        print(slot);
        const bool perRow = slot != 9 && slot != 14;
        EXPECT_EQ(device.pages, perRow ? 2 : 1);
        int heads = 0;
        for (const RecordingDevice::Item& i : device.texts()) heads += i.text == QLatin1String("HEAD");
        EXPECT_EQ(heads, perRow ? 2 : 1);
    }
}

}  // namespace
