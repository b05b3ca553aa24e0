#include "printing/GraphicsPage.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

QString run(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

class GraphicsPageTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString pdf = dir.filePath(QStringLiteral("voucher.pdf"));
};

TEST_F(GraphicsPageTest, GridOffsetsAndTextReadBackFromPdf) {
    QPdfWriter writer(pdf);
    writer.setResolution(300);
    GraphicsPage page(writer, 21, 29);
    EXPECT_EQ(page.columns(), 84);
    EXPECT_EQ(page.lines(), 67);
    EXPECT_DOUBLE_EQ(page.yOffset(), 67.0 / 84);
    EXPECT_DOUBLE_EQ(page.xOffset(), 0);
    ASSERT_TRUE(page.begin());
    page.setPosition(4, 2);
    GraphicsPage::Style bold;
    bold.bold = true;
    bold.pointSize = 14;
    bold.fontName = QStringLiteral("DejaVu Sans Mono");
    page.printText(QStringLiteral("TAX INVOICE"), bold);
    EXPECT_GT(page.line(), 2);  // the position moved to the next text line
    GraphicsPage::Style right;
    right.fontName = QStringLiteral("DejaVu Sans Mono");
    right.rightAligned = true;
    right.anchorTwips = 8000;
    page.setPosition(0, 10);
    page.printText(QString::fromUtf8("M\u00fcller \u0178"), right);  // names print as typed
    page.drawLine(2, 12, 108 * 40, false);
    page.drawLine(2, 12, 200 * 10, true);
    const double before = page.line();
    page.feedLines(0);  // no count, or a negative one, feeds nothing
    page.feedLines(-3);
    EXPECT_DOUBLE_EQ(page.line(), before);
    page.feedLines(200);  // past the page end: the next page starts
    EXPECT_EQ(page.pagesStarted(), 2);
    page.setPosition(4, 2);
    page.printText(QStringLiteral("PAGE TWO"), right);
    ASSERT_TRUE(page.finish());

    // the paper goes to the printer as 11912 x 16448 twips (a PDF page is whole points)
    const auto size = QRegularExpression(QStringLiteral("Page size: +([0-9.]+) x ([0-9.]+) pts"))
                          .match(run(QStringLiteral("pdfinfo"), {pdf}));
    ASSERT_TRUE(size.hasMatch());
    EXPECT_NEAR(size.captured(1).toDouble(), 11912 / 20.0, 0.5);
    EXPECT_NEAR(size.captured(2).toDouble(), 16448 / 20.0, 0.5);
    const QString text = run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    const QStringList pages = text.split(QChar('\f'), Qt::SkipEmptyParts);
    ASSERT_GE(pages.size(), 2) << text.toStdString();
    EXPECT_TRUE(pages[0].contains(QStringLiteral("TAX INVOICE")));
    EXPECT_TRUE(pages[0].contains(QString::fromUtf8("M\u00fcller \u0178")));
    EXPECT_TRUE(pages[1].contains(QStringLiteral("PAGE TWO")));
    // the right-aligned text ends at its anchor: (8000 + 60) / 107.5 columns of 84 across 21 cm
    const QString bbox = run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    const QRegularExpression word(QStringLiteral("xMax=\"([0-9.]+)\"[^>]*>\u0178<"));
    const auto m = word.match(bbox);
    ASSERT_TRUE(m.hasMatch()) << bbox.toStdString();
    const double endPoints = m.captured(1).toDouble();
    const double anchorPoints = (8060 / 107.5) / 84 * (210 / 25.4 * 72);
    EXPECT_NEAR(endPoints, anchorPoints, 2.0);
}

// An A4 paper goes to the printer as A4, 595 x 842 points; its grid keeps the
// measure of 21 x 29 cm, so a text stands where it stands on that paper.
TEST_F(GraphicsPageTest, AnA4PaperIsAnA4Page) {
    QList<double> tops;
    for (const bool a4 : {false, true}) {
        const QString file = dir.filePath(a4 ? QStringLiteral("a4.pdf") : QStringLiteral("cm.pdf"));
        {
            QPdfWriter writer(file);
            writer.setResolution(300);
            GraphicsPage page(writer, 21, 29, a4);
            ASSERT_TRUE(page.begin());
            page.setPosition(4, 60);
            page.printText(QStringLiteral("FOOT"), GraphicsPage::Style{});
            ASSERT_TRUE(page.finish());
        }
        EXPECT_EQ(QRegularExpression(QStringLiteral("Page size: +(.*)")).match(run(QStringLiteral("pdfinfo"), {file})).captured(1).trimmed(),
                  a4 ? QStringLiteral("595 x 842 pts (A4)") : QStringLiteral("596 x 822 pts"));
        const auto m = QRegularExpression(QStringLiteral("yMin=\"([0-9.]+)\"[^>]*>FOOT<"))
                           .match(run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), file, QStringLiteral("-")}));
        ASSERT_TRUE(m.hasMatch());
        tops << m.captured(1).toDouble();
    }
    EXPECT_NEAR(tops[1], tops[0], 0.5);
}

TEST_F(GraphicsPageTest, LogoIsOnlyEverAnImage) {
    const QString png = dir.filePath(QStringLiteral("logo.png"));
    QImage logo(40, 20, QImage::Format_RGB32);
    logo.fill(Qt::black);
    ASSERT_TRUE(logo.save(png));
    const QString notImage = dir.filePath(QStringLiteral("logo.jpg"));
    {
        QFile f(notImage);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("#!/bin/sh\necho not a picture\n");
    }
    QPdfWriter writer(pdf);
    writer.setResolution(96);
    GraphicsPage page(writer, 10, 10);
    ASSERT_TRUE(page.begin());
    EXPECT_TRUE(page.drawLogo(0, 0, png).ok());
    const Outcome bad = page.drawLogo(5, 5, notImage, QStringLiteral("Untitled"));
    EXPECT_FALSE(bad.ok());
    EXPECT_TRUE(bad.message().contains(notImage));
    EXPECT_EQ(bad.title(), QStringLiteral("Untitled"));
    EXPECT_FALSE(page.drawLogo(5, 5, dir.filePath(QStringLiteral("absent.png"))).ok());
    ASSERT_TRUE(page.finish());
    // the logo's black pixels are at the top-left corner of the page, nowhere else
    run(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("96"), QStringLiteral("-png"),
                                     QStringLiteral("-singlefile"), pdf, dir.filePath(QStringLiteral("page"))});
    const QImage shot(dir.filePath(QStringLiteral("page.png")));
    ASSERT_FALSE(shot.isNull());
    EXPECT_EQ(qGray(shot.pixel(10, 10)), 0);
    EXPECT_GT(qGray(shot.pixel(shot.width() / 2, shot.height() / 2)), 200);
}

}  // namespace
