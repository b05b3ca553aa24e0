#include "printing/VoucherPrint.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QMap>
#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

// A voucher of one detail row and three add/less and three payment rows: every
// label prints its caption followed by its row.
class RowValues : public VoucherPrint::VoucherValues {
public:
    QString header(const layout::Label& l) override { return l.caption; }
    int detailRows() override { return 1; }
    bool skipRow(int) override { return false; }
    QString detail(const layout::Label& l, int) override { return l.caption; }
    int adjustRows() override { return 3; }
    QString adjust(const layout::Label& l, int row) override { return l.caption + QString::number(row); }
    QString footer(const layout::Label& l) override { return l.caption; }
    QString grand(const layout::Label& l) override { return l.caption; }
    int payRows() override { return 3; }
    QString pay(const layout::Label& l, int row) override { return l.caption + QString::number(row); }
};

layout::Label label(const char* caption, double left, double top, double size = 9, bool right = false) {
    layout::Label l;
    l.caption = QString::fromLatin1(caption);
    l.left = left;
    l.top = top;
    l.fontSize = size;
    l.fontName = QStringLiteral("DejaVu Sans Mono");
    l.rightAligned = right;
    return l;
}

struct Box {
    double xMin = -1, yMin = -1;
};

// The boxes of the printed words of a PDF, by word (A4 of 21 x 29 cm in points).
QMap<QString, Box> words(const QString& pdf) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    p.waitForFinished(30000);
    const QString html = QString::fromUtf8(p.readAllStandardOutput());
    QMap<QString, Box> found;
    static const QRegularExpression word(
        QStringLiteral("<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\"[^>]*>([^<]+)</word>"));
    for (auto it = word.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        found.insert(m.captured(3), {m.captured(1).toDouble(), m.captured(2).toDouble()});
    }
    return found;
}

constexpr double kPointsPerColumn = 210 / 25.4 * 72 / 84;  // 84 columns across 21 cm
constexpr double kPointsPerLine = 290 / 25.4 * 72 / 67;    // 67 lines down 29 cm

class GraphicsBandsTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString pdf = dir.filePath(QStringLiteral("voucher.pdf"));
    layout::Layout l;
    RowValues values;

    void SetUp() override {
        // Bands from the top: header 2 lines, detail 3, footer 6, add/less 5, payments 5.
        l.lineLimits = {2, 3, 6, 5, 0, 5};
    }
    QMap<QString, Box> print(int slot = 1) {
        QPdfWriter writer(pdf);
        writer.setResolution(300);
        const Outcome o = VoucherPrint::printGraphics(l, &values, slot, writer);
        EXPECT_TRUE(o.ok()) << o.message().toStdString();
        return words(pdf);
    }
};

TEST_F(GraphicsBandsTest, AddLessRowsStartALineBelowTheirLabelsAndPaymentRowsOnIt) {
    // All on the second line of their band; the footer label is the measure.
    l.bands[layout::Footer].labels << label("FOOT", 0, 200);
    l.bands[layout::Adjust].labels << label("ADJA", 0, 200) << label("ADJB", 3000, 200);
    l.bands[layout::Pay].labels << label("PAYA", 0, 200) << label("PAYB", 3000, 200);
    const QMap<QString, Box> w = print(1);
    ASSERT_TRUE(w.contains(QStringLiteral("FOOT"))) << w.keys().join(QLatin1Char(' ')).toStdString();
    const double foot = w.value(QStringLiteral("FOOT")).yMin;
    // Footer on band line 5, add/less from line 11, payments from line 16.
    for (int r = 1; r <= 3; ++r) {
        const struct {
            const char* prefix;
            double linesBelowFooter;
        } rows[] = {{"ADJ", 6.0 + r}, {"PAY", 11.0 + r - 1}};
        for (const auto& row : rows)
            for (const char* which : {"A", "B"}) {
                const QString name = QString::fromLatin1(row.prefix) + QLatin1String(which) + QString::number(r);
                ASSERT_TRUE(w.contains(name)) << name.toStdString();
                EXPECT_NEAR(w.value(name).yMin - foot, row.linesBelowFooter * kPointsPerLine, 1.0) << name.toStdString();
            }
    }
}

TEST_F(GraphicsBandsTest, RightAlignedLabelsStepBySizeMark) {
    // Column of a right-aligned text: f x n + (X + 160 - W) / 107.5, W at 11 points
    // of a monospaced "Courier New" (0.6 of the size a character, in twips).
    const struct {
        int band;
        const char* caption;
        double size;
        double factor;
    } cases[] = {
        {layout::Footer, "PLAIN<", 9, 0.3},  {layout::Footer, "LARGE<", 12, 0.45},
        {layout::Footer, "SMALL<", 8, 0.23}, {layout::Detail, "ROWS<", 12, 0.3},  // the detail band has no size mark
        {layout::Header, "HEAD<", 14, 0.45},
    };
    const double left = 4000;
    double top = 0;
    for (const auto& c : cases) {
        l.bands[c.band].labels << label(c.caption, left, top, c.size, true);
        top += 200;
    }
    l.lineLimits = {6, 6, 6, 5, 0, 5};
    const QMap<QString, Box> w = print(7);
    for (const auto& c : cases) {
        const QString text = QString::fromLatin1(c.caption).chopped(1);
        ASSERT_TRUE(w.contains(text)) << text.toStdString();
        const double n = text.size();
        const double widthTwips = n * 0.602 * 11 * 20;
        const double column = c.factor * n + (left + 160 - widthTwips) / 107.5;
        EXPECT_NEAR(w.value(text).xMin, column * kPointsPerColumn, 1.0) << text.toStdString();
    }
}

TEST_F(GraphicsBandsTest, DetailLabelsKeepTheirColumnOnANarrowPage) {
    // 10 x 29 cm: 40 columns and 67 lines, so the other bands move right by 40/67 of a column.
    l.pageWidth = 10;
    l.bands[layout::Detail].labels << label("DETL", 1000, 0);
    l.bands[layout::Footer].labels << label("FOOTL", 1000, 0);
    const QMap<QString, Box> w = print(7);
    const double pointsPerColumn = 100 / 25.4 * 72 / 40;
    const double column = 1100.0 * 4 / 430;
    EXPECT_NEAR(w.value(QStringLiteral("DETL")).xMin, column * pointsPerColumn, 1.0);
    EXPECT_NEAR(w.value(QStringLiteral("FOOTL")).xMin, (column + 40.0 / 67) * pointsPerColumn, 1.0);
}

TEST_F(GraphicsBandsTest, ALabelBelowItsBandsBottomEndsTheBand) {
    // Footer of 6 lines from line 5; A4 moves the lines down by 67/84 before rounding.
    l.bands[layout::Footer].labels << label("INSIDE", 0, 1120)  // line 6.6: 7.4 against a bottom of 6.8
                                   << label("BELOW", 2000, 1260)  // line 7.3: 8.1 rounds below 6.8
                                   << label("AFTER", 4000, 0);    // after it in the file: not printed either
    const QMap<QString, Box> w = print(7);
    EXPECT_TRUE(w.contains(QStringLiteral("INSIDE")));
    EXPECT_FALSE(w.contains(QStringLiteral("BELOW")));
    EXPECT_FALSE(w.contains(QStringLiteral("AFTER")));
}

QImage render(const QString& pdf, const QString& base) {
    QProcess p;
    p.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("144"), QStringLiteral("-png"),
                                         QStringLiteral("-singlefile"), pdf, base});
    p.waitForFinished(30000);
    return QImage(base + QStringLiteral(".png"));
}

TEST_F(GraphicsBandsTest, TheLogoSitsAtItsOwnLineWhateverTheScrollLines) {
    const QString png = dir.filePath(QStringLiteral("logo.png"));
    QImage logo(40, 20, QImage::Format_RGB32);  // 30 x 15 points on the page
    logo.fill(Qt::black);
    ASSERT_TRUE(logo.save(png));
    l.forwardScroll = 3;
    l.logo = layout::Logo{true, 0, 400, png};  // line 2
    print(7);
    const QImage shot = render(pdf, dir.filePath(QStringLiteral("page")));
    ASSERT_FALSE(shot.isNull());
    const auto grayAt = [&](double line) { return qGray(shot.pixel(20, int(line * kPointsPerLine * 2))); };
    EXPECT_LT(grayAt(2.5), 60);
    EXPECT_GT(grayAt(5.5), 200);  // not moved down by the scroll lines
}

TEST_F(GraphicsBandsTest, AVerticalHeaderLineRunsItsWholeLength) {
    // 900 twips in the file, 1100 as printed: from line 1 down 4.5 lines, to line 5.5.
    layout::Line line;
    line.left = 1000;
    line.length = 900;
    line.orientation = 2;
    l.lineLimits = {8, 3, 6, 5, 0, 5};
    l.bands[layout::Header].lines << line;
    print(7);
    QProcess p;
    p.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("144"), QStringLiteral("-png"),
                                         QStringLiteral("-singlefile"), pdf, dir.filePath(QStringLiteral("page"))});
    p.waitForFinished(30000);
    const QImage shot(dir.filePath(QStringLiteral("page.png")));
    ASSERT_FALSE(shot.isNull());
    const double pixelsPerPoint = 2;
    const int x = int(1100.0 / 108 * kPointsPerColumn * pixelsPerPoint);
    const auto darkest = [&](double atLine) {
        const int y = int(atLine * kPointsPerLine * pixelsPerPoint);
        int gray = 255;
        for (int dx = -4; dx <= 4; ++dx) gray = std::min(gray, qGray(shot.pixel(x + dx, y)));
        return gray;
    };
    EXPECT_LT(darkest(1.5), 160);
    EXPECT_LT(darkest(5.3), 160);  // past line 5
    EXPECT_GT(darkest(5.8), 200);  // and no further than its length
}

}  // namespace
