#include "printing/TextPage.h"
#include "printing/VoucherPrint.h"

#include <gtest/gtest.h>

namespace {

using namespace textprint;

QList<Cell> cellsOf(const QString& text) {
    QList<Cell> cells;
    for (QChar c : text) cells.append(printerByte(c));
    return cells;
}

QString rowText(const TextPage& p, int row, int from, int to) {
    QString s;
    for (int c = from; c <= to; ++c) s += p.at(row, c) == kEmpty ? QChar(' ') : QChar(p.at(row, c));
    return s;
}

TEST(TextPrint, PrinterCodesKeepTextApartFromMarkers) {
    const struct {
        QList<Cell> cells;
        QByteArray bytes;
    } cases[] = {
        {QList<Cell>{BoldOn} + cellsOf(QStringLiteral("Total")) + QList<Cell>{BoldOff}, "\x1b" "ETotal\x1b" "F"},
        {QList<Cell>{BoldOn} + cellsOf(QStringLiteral("A")) + QList<Cell>{BoldOff} + cellsOf(QStringLiteral("B")),
         "\x1b" "EA\x1b" "F   B"},
        {QList<Cell>{Enlarged} + cellsOf(QStringLiteral("X")) + QList<Cell>{SizeOff, Condensed}, "\x0eX\x12\x0f"},
        // names with the letters the markers once used print as typed
        {cellsOf(QString::fromUtf8("M\u00fcller \u00dc\u00f6\u00d6\u00fb\u00db\u00ff\u0178\u00f9 ")),
         QByteArray("M\xfcller \xdc\xf6\xd6\xfb\xdb\xff\x9f\xf9")},
        {cellsOf(QStringLiteral("   ")), QByteArray()},
        {QList<Cell>{kEmpty, kEmpty} + cellsOf(QStringLiteral("x")) + QList<Cell>{kEmpty}, "  x"},
    };
    for (const auto& c : cases) EXPECT_EQ(printerCodes(c.cells), c.bytes);
}

TEST(TextPrint, LinesAndJunctions) {
    TextPage page(10);
    // line lengths: 540 twips draw three pieces, 270 none; rows from the top
    placeLine(page, 216, 0, 540, 1);
    EXPECT_EQ(rowText(page, 1, 1, 5), QString(" ") + QString(3, QChar(kHLine)) + " ");
    placeLine(page, 108, 600, 270, 1);
    EXPECT_EQ(rowText(page, 3, 1, 5), QStringLiteral("     "));
    TextPage v(20);
    placeLine(v, 216, 100, 1000, 2);
    for (int r = 1; r <= 5; ++r) EXPECT_EQ(v.at(r, 2), kVLine) << r;
    EXPECT_EQ(v.at(6, 2), kEmpty);
    placeLine(v, 540, 300, 1000, 2, 2, 6);  // rows factor: 2 x 6 rows whatever the length
    EXPECT_EQ(v.at(2, 5), kVLine);
    EXPECT_EQ(v.at(13, 5), kVLine);
    EXPECT_EQ(v.at(14, 5), kEmpty);
    placeLine(v, 756, 3000, 200, 2, 40, 30);  // 1200 rows asked for: it stops at the page's last row
    EXPECT_EQ(v.at(15, 7), kVLine);
    EXPECT_EQ(v.at(20, 7), kVLine);

    // a box with a cross in the middle, joined row by row as the printer walks it
    TextPage box(5);
    for (int c = 1; c <= 5; ++c)
        for (int r : {1, 3, 5}) box.set(r, c, kHLine);
    for (int r = 1; r <= 5; ++r)
        for (int c : {1, 3, 5}) box.set(r, c, kVLine);
    for (int r = 1; r <= 5; ++r)
        for (int c = 1; c <= 5; ++c)
            if (box.at(r, c) == kHLine || box.at(r, c) == kVLine) joinBoxChars(box, r, c, 5);
    const Cell expected[5][5] = {{218, 196, 194, 196, 191},
                                 {179, 0, 179, 0, 179},
                                 {195, 196, 197, 196, 180},
                                 {179, 0, 179, 0, 179},
                                 {192, 196, 193, 196, 217}};
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 5; ++c) EXPECT_EQ(box.at(r + 1, c + 1), expected[r][c]) << r << "," << c;
    // a vertical piece met by nothing stays as it is
    TextPage lone(3);
    lone.set(2, 2, kVLine);
    joinBoxChars(lone, 2, 2, 3);
    EXPECT_EQ(lone.at(2, 2), kVLine);
    // a line beyond the page ends the print
    EXPECT_THROW(placeLine(lone, 0, 0, 200 * 5, 2), TextPrintError);
    EXPECT_THROW(placeLine(lone, 108 * 159, 0, 108 * 6, 1), TextPrintError);
}

TEST(TextPrint, LabelPlacement) {
    TextPage page(10);
    // left aligned at the band's corner: row 1, column 1
    EXPECT_EQ(placeLabel(page, layout::Header, {100, 200, false, 9, false, 4}, QStringLiteral("Name")), 1);
    EXPECT_EQ(rowText(page, 1, 1, 5), QStringLiteral("Name "));
    // right aligned, caption of seven characters at file X 1000: ends in column 15 (grand footer 16)
    placeLabel(page, layout::Header, {1100, 400, false, 9, true, 7}, QStringLiteral("123.45<"));
    EXPECT_EQ(rowText(page, 2, 9, 16), QStringLiteral(" 123.45 "));
    placeLabel(page, layout::Grand, {1100, 600, false, 9, true, 7}, QStringLiteral("123.45"));
    EXPECT_EQ(rowText(page, 3, 10, 16), QStringLiteral(" 123.45"));
    // a left-aligned value keeps its "<"
    placeLabel(page, layout::Header, {100, 800, false, 9, false, 1}, QStringLiteral("a<"));
    EXPECT_EQ(rowText(page, 4, 1, 2), QStringLiteral("a<"));
    // bold size 10: four markers in the header, two in the detail band; size 8 condensed
    placeLabel(page, layout::Header, {100, 1000, true, 10, false, 1}, QStringLiteral("T"));
    EXPECT_EQ(QList<Cell>({page.at(5, 1), page.at(5, 2), page.at(5, 3), page.at(5, 4), page.at(5, 5)}),
              QList<Cell>({Enlarged, BoldOn, 'T', BoldOff, SizeOff}));
    placeLabel(page, layout::Detail, {100, 1200, true, 10, false, 1}, QStringLiteral("T"), 1);
    EXPECT_EQ(QList<Cell>({page.at(7, 1), page.at(7, 2), page.at(7, 3), page.at(7, 4)}),
              QList<Cell>({BoldOn, 'T', BoldOff, kEmpty}));
    placeLabel(page, layout::Footer, {100, 1600, false, 8, false, 1}, QStringLiteral("c"));
    EXPECT_EQ(page.at(8, 1), Condensed);
    // outside the page, or a right-aligned value longer than its column: the print ends
    EXPECT_THROW(placeLabel(page, layout::Header, {100, 2200, false, 9, false, 1}, QStringLiteral("x")), TextPrintError);
    EXPECT_THROW(placeLabel(page, layout::Header, {100, 200, false, 9, true, 3}, QStringLiteral("long value")),
                 TextPrintError);
    EXPECT_THROW(placeLabel(page, layout::Header, {430 * 40, 200, false, 9, false, 1}, QStringLiteral("xy")),
                 TextPrintError);
}

struct Voucher {
    std::array<TextPage, layout::kBandCount> pages{TextPage(100), TextPage(500), TextPage(100),
                                                   TextPage(200), TextPage(100), TextPage(200)};
    TextSettings s;
    Voucher() {
        s.pageWidth = 12;
        s.pageLength = 14;
        s.lines = {2, 4, 1, 1, 1, 1};
        s.forwardScroll = 1;
        s.backScroll = 2;
        s.endSkip = 2;
        s.condensed = true;
        s.detailCondensed = true;
        s.rowsPerLine = 2;
        s.payRowsUsed = 1;
        placeLabel(pages[layout::Header], layout::Header, {100, 200, true, 9, false, 3}, QStringLiteral("INV"));
        for (int c = 1; c <= 12; ++c) pages[layout::Header].set(2, c, kHLine);
        for (int line = 0; line < 3; ++line)
            placeLabel(pages[layout::Detail], layout::Detail, {100, 200, false, 9, false, 1},
                       QStringLiteral("item%1").arg(line + 1), line * 2);
        placeLabel(pages[layout::Footer], layout::Footer, {100, 200, false, 9, false, 1}, QStringLiteral("Total"));
        pages[layout::Adjust].set(1, 1, kHLine);
        pages[layout::Adjust].set(1, 2, kHLine);
        placeLabel(pages[layout::Grand], layout::Grand, {100, 200, false, 10, false, 1}, QStringLiteral("G"));
        pages[layout::Pay].set(1, 3, kVLine);
    }
};

TEST(TextPrint, VoucherPagesAsTheExpectedFile) {
    Voucher v;
    v.s.detailRowsUsed = 6;  // three voucher lines of two rows; two fit a page (H 2 + D 4)
    const QByteArray header = QByteArray("\x0f\r\n") + "\x1b" "EINV\x1b" "F\r\n" + QByteArray(12, char(196)) + "\r\n";
    QByteArray expected;
    expected += "\r\n";              // forward scroll
    expected += "\x1bj1\x1bj1";      // back scroll, first page only
    expected += header;
    expected += "\x0fitem1\x12\r\n\x0f\x12\r\n";
    expected += "\x0fitem2\x12\r\n\x0f\x12\r\n";
    expected += QByteArray(14 - 7, '\0').replace('\0', "\r\n");  // counter 7 on a page of 14: fill
    expected += "\r\n";
    expected += header;
    expected += "\x0fitem3\x12\r\n\x0f\x12\r\n";
    expected += "\r\n";              // to the end of the detail area (H + D - 5)
    expected += "Total\r\n";
    expected += QByteArray(2, char(196)) + "\r\n";  // the adjustments band joins nothing
    expected += "\x0eG\x12\r\n";
    expected += "  \xb3\r\n";
    expected += "\r\n\r\n";          // end skip
    TextPrinter p(v.pages, v.s);
    EXPECT_EQ(p.printPages(), expected);
}

TEST(TextPrint, PageSequenceEdges) {
    {  // no detail rows: no header, H + D empty lines, then the closing bands
        Voucher v;
        v.s.detailRowsUsed = 0;
        v.s.condensed = false;
        TextPrinter p(v.pages, v.s);
        const QByteArray out = p.printPages();
        EXPECT_TRUE(out.startsWith(QByteArray(6, '\0').replace('\0', "\r\n") + "Total\r\n")) << out.toStdString();
        EXPECT_FALSE(out.contains("INV"));
    }
    {  // two rows per line, H 10 and D 20: ten voucher lines a page
        Voucher v;
        v.s.lines = {10, 20, 0, 0, 0, 0};
        v.s.pageLength = 30;
        v.s.detailCondensed = false;
        v.s.detailRowsUsed = 24;
        v.s.forwardScroll = 0;
        v.s.backScroll = 0;
        v.s.endSkip = 0;
        v.s.condensed = false;
        v.pages[layout::Detail].clear();
        for (int line = 0; line < 12; ++line)
            placeLabel(v.pages[layout::Detail], layout::Detail, {100, 200, false, 9, false, 1},
                       QStringLiteral("L%1").arg(line + 1, 2, 10, QChar('0')), line * 2);
        TextPrinter p(v.pages, v.s);
        const QList<QByteArray> lines = p.printPages().split('\n');
        // page 1: start code, 10 header rows, 20 detail rows; page 2 starts at line 32
        EXPECT_EQ(lines.at(11), QByteArray("L01\r"));
        EXPECT_EQ(lines.at(29), QByteArray("L10\r"));
        EXPECT_EQ(lines.at(31), QByteArray("\x12\r"));
        EXPECT_EQ(lines.at(42), QByteArray("L11\r"));
    }
    {  // three rows per line, H 10 and D 20: six lines fit (to line 28 of 30), and the
       // page still runs to its length of 40 before the next one starts
        Voucher v;
        v.s.lines = {10, 20, 0, 0, 0, 0};
        v.s.pageLength = 40;
        v.s.rowsPerLine = 3;
        v.s.detailCondensed = false;
        v.s.detailRowsUsed = 21;
        v.s.forwardScroll = 0;
        v.s.backScroll = 0;
        v.s.endSkip = 0;
        v.s.condensed = false;
        v.pages[layout::Detail].clear();
        for (int line = 0; line < 7; ++line)
            placeLabel(v.pages[layout::Detail], layout::Detail, {100, 200, false, 9, false, 1},
                       QStringLiteral("L%1").arg(line + 1), line * 3);
        TextPrinter p(v.pages, v.s);
        const QList<QByteArray> lines = p.printPages().split('\n');
        EXPECT_EQ(lines.at(11), QByteArray("L1\r"));
        EXPECT_EQ(lines.at(26), QByteArray("L6\r"));
        for (int i = 29; i < 40; ++i) EXPECT_EQ(lines.at(i), QByteArray("\r")) << i;  // the page's fill
        EXPECT_EQ(lines.at(40), QByteArray("\x12\r"));  // page 2's start code
        EXPECT_EQ(lines.at(51), QByteArray("L7\r"));
    }
    {  // a voucher line that never fits the detail area ends the print
        Voucher v;
        v.s.rowsPerLine = 5;
        v.s.detailRowsUsed = 5;
        TextPrinter p(v.pages, v.s);
        EXPECT_THROW(p.printPages(), TextPrintError);
    }
    {  // a page wider than 160 characters or a band beyond its page is refused
        Voucher v;
        v.s.pageWidth = 164;
        EXPECT_THROW(TextPrinter(v.pages, v.s), TextPrintError);
        v.s.pageWidth = 80;
        v.s.lines[layout::Header] = 101;
        EXPECT_THROW(TextPrinter(v.pages, v.s), TextPrintError);
    }
}

TEST(TextPrint, SettingsFromTheLayoutHeader) {
    layout::Layout l;
    l.printMode = layout::kCondensedMode;
    l.detailMode = layout::kNormalMode;
    l.pageWidth = 21;
    l.pageHeight = 29;
    l.lineLimits = {14, 28, 7, 1, 7, 2.5};
    const TextSettings s = settingsFrom(l);
    EXPECT_EQ(s.pageWidth, 84);
    EXPECT_EQ(s.pageLength, 67);  // 29 x 2.3 = 66.7
    EXPECT_TRUE(s.condensed);
    EXPECT_FALSE(s.detailCondensed);
    EXPECT_EQ(s.lines[layout::Pay], 2);  // halves to even
}

// Rows of a voucher without a window: each row's "Product" is "P" and its number.
class RowValues : public VoucherPrint::VoucherValues {
public:
    explicit RowValues(int rows) : rows_(rows) {}
    QString header(const layout::Label& l) override { return l.caption; }
    int detailRows() override { return rows_; }
    bool skipRow(int) override { return false; }
    QString detail(const layout::Label& l, int row) override {
        return l.boundField.isEmpty() ? l.caption : QStringLiteral("P%1").arg(row);
    }
    int adjustRows() override { return 0; }
    QString adjust(const layout::Label& l, int) override { return l.caption; }
    QString footer(const layout::Label& l) override { return l.caption; }
    QString grand(const layout::Label& l) override { return l.caption; }
    int payRows() override { return 0; }
    QString pay(const layout::Label& l, int) override { return l.caption; }

private:
    int rows_;
};

TEST(TextPrint, DetailLinesOfZeroTakeEveryRowOfTheVoucher) {
    // a voucher line two rows deep on a five-line voucher: ten detail lines on one page
    layout::Layout l;
    l.printMode = layout::kNormalMode;
    l.detailMode = layout::kNormalMode;
    l.pageWidth = 5;
    l.pageHeight = 10;  // 23 lines
    l.lineLimits = {1, 0, 1, 0, 0, 0};
    layout::Label head;
    head.caption = QStringLiteral("HEAD");
    l.bands[layout::Header].labels << head;
    layout::Label item;
    item.caption = QStringLiteral("Product");
    item.boundField = QStringLiteral("Product");
    item.top = 200;  // the second row of each line
    l.bands[layout::Detail].labels << item;
    layout::Label foot;
    foot.caption = QStringLiteral("FOOT");
    l.bands[layout::Footer].labels << foot;
    RowValues values(5);
    QByteArray expected = "\x12\r\nHEAD\r\n";
    for (int r = 1; r <= 5; ++r) expected += "\r\nP" + QByteArray::number(r) + "\r\n";
    expected += "FOOT\r\n";
    EXPECT_EQ(VoucherPrint::composeText(l, &values, 1), expected);
}

}  // namespace
