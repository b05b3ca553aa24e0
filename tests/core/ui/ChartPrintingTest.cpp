#include "core/ui/ChartPrinting.h"
#include "core/state/ProgramState.h"
#include "platform/MsgBox.h"
#include "support/ModalWindows.h"

#include <gtest/gtest.h>

#include <QAbstractAxis>
#include <QChart>
#include <QChartView>
#include <QFile>
#include <QImage>
#include <QLineSeries>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Answers every message box with `answer` and keeps what was asked.
struct BoxRecorder {
    QList<MsgBox::Request> asked;
    MsgBox::Handler previous;
    explicit BoxRecorder(int answer) {
        previous = MsgBox::setHandler([this, answer](const MsgBox::Request& r) {
            asked.append(r);
            return answer;
        });
    }
    ~BoxRecorder() { MsgBox::setHandler(previous); }
};

// A page of US letter size at 72 dots per inch: 1 pixel is 20 twips.
QImage letterPage() {
    QImage img(612, 792, QImage::Format_RGB32);
    img.setDotsPerMeterX(qRound(72 / 0.0254));
    img.setDotsPerMeterY(qRound(72 / 0.0254));
    img.fill(Qt::white);
    return img;
}

// A 200 x 100 pixel "chart" of one colour.
std::unique_ptr<QWidget> solidChart(const QColor& colour) {
    auto w = std::make_unique<QWidget>();
    w->resize(200, 100);
    w->setAutoFillBackground(true);
    QPalette p = w->palette();
    p.setColor(QPalette::Window, colour);
    w->setPalette(p);
    return w;
}

// The bounding box of the non-white pixels in rows [top, bottom).
QRect inkIn(const QImage& img, int top, int bottom) {
    QRect box;
    for (int y = top; y < bottom; ++y)
        for (int x = 0; x < img.width(); ++x)
            if (qGray(img.pixel(x, y)) < 160) box |= QRect(x, y, 1, 1);
    return box;
}

std::unique_ptr<QChartView> salesChart() {
    auto* series = new QLineSeries;
    for (int i = 0; i < 12; ++i) series->append(i, (i * 37) % 11);
    auto* chart = new QChart;
    chart->addSeries(series);
    chart->createDefaultAxes();
    chart->setTitle("Sales");
    auto view = std::make_unique<QChartView>(chart);
    view->resize(400, 300);
    return view;
}

int pdfPages(const QByteArray& pdf) {
    static const QRegularExpression page(QStringLiteral("/Type\\s*/Page(?![s\\w])"));
    return int(QString::fromLatin1(pdf).count(page));
}

QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

std::unique_ptr<QPrinter> pdfPrinter(const QString& path) {
    auto p = std::make_unique<QPrinter>(QPrinter::HighResolution);
    p->setOutputFormat(QPrinter::PdfFormat);
    p->setOutputFileName(path);
    return p;
}

}  // namespace

TEST(ChartPrinting, ChartPageLayoutInTwips) {
    QImage img = letterPage();
    auto chart = solidChart(Qt::red);
    {
        QPainter p(&img);
        paintChartPage(p, "Monthly Sales Chart", "Jan/2024", chart.get());
    }
    // Page width 12240 twips. The chart at x = 3060, y = 1700 twips, its own
    // size 3000 x 1500 twips: pixels (153, 85) to (303, 160).
    const QRect red(153, 85, 150, 75);
    auto isRed = [&](int x, int y) { return img.pixelColor(x, y) == QColor(Qt::red); };
    EXPECT_TRUE(isRed(red.left() + 1, red.top() + 1));
    EXPECT_TRUE(isRed(red.right() - 1, red.bottom() - 1));
    EXPECT_FALSE(isRed(red.left() - 2, red.center().y()));
    EXPECT_FALSE(isRed(red.right() + 2, red.center().y()));
    EXPECT_FALSE(isRed(red.center().x(), red.top() - 2));
    EXPECT_FALSE(isRed(red.center().x(), red.bottom() + 2));

    // The heading from y 500 twips (25 px), centred on a third of the width (204 px).
    const QRect heading = inkIn(img, 20, 50);
    ASSERT_TRUE(heading.isValid());
    EXPECT_NEAR(heading.center().x(), 204, 4);
    EXPECT_GE(heading.top(), 25);
    // "Product=Jan/2024" from x 3060 twips (153 px), y 1200 twips (60 px).
    const QRect product = inkIn(img, 58, 80);
    ASSERT_TRUE(product.isValid());
    EXPECT_NEAR(product.left(), 153, 3);
    EXPECT_GE(product.top(), 60);
}

TEST(ChartPrinting, HeadPageCarriesCompanyAndPlacesTheChartLower) {
    const QString name = gCompName, address = gCompAddress;
    gCompName = "CITY PHARMACY";
    gCompAddress = "MAIN ROAD KOCHI";
    QImage img = letterPage();
    auto chart = solidChart(Qt::blue);
    bool ok = false;
    {
        QPainter p(&img);
        ok = paintChartHeadPage(p, "Inventory Chart", chart.get());
    }
    gCompName = name;
    gCompAddress = address;
    EXPECT_TRUE(ok);
    // Name at 500, address at 1000, heading at 1500 twips, each centred on 204 px.
    for (int top : {25, 50, 75}) {
        const QRect line = inkIn(img, top, top + 18);
        ASSERT_TRUE(line.isValid()) << top;
        EXPECT_NEAR(line.center().x(), 204, 4) << top;
    }
    // The chart at (3060, 2000) twips: (153, 100) px.
    EXPECT_EQ(img.pixelColor(154, 101), QColor(Qt::blue));
    EXPECT_NE(img.pixelColor(154, 97), QColor(Qt::blue));
}

TEST(ChartPrinting, PrintsOnePdfPageWithTheChart) {
    QTemporaryDir dir;
    BoxRecorder boxes(MsgBox::Yes);
    auto chart = salesChart();
    const QString withChart = dir.filePath("chart.pdf"), without = dir.filePath("empty.pdf");
    sbPrintChart(*pdfPrinter(withChart), "PDF", "Sales Chart", "Jan/2024", chart.get());
    sbPrintChart(*pdfPrinter(without), "PDF", "Sales Chart", "", nullptr);  // a missing chart is left out
    EXPECT_TRUE(boxes.asked.isEmpty());

    const QByteArray pdf = readAll(withChart), bare = readAll(without);
    ASSERT_TRUE(pdf.startsWith("%PDF-"));
    ASSERT_TRUE(bare.startsWith("%PDF-"));
    EXPECT_EQ(pdfPages(pdf), 1);
    EXPECT_EQ(pdfPages(bare), 1);
    EXPECT_GT(pdf.size(), bare.size() + 1000);  // the chart's drawing is in the page
}

TEST(ChartPrinting, TextOnlyPrinterAsksFirst) {
    QTemporaryDir dir;
    auto chart = salesChart();
    {
        BoxRecorder boxes(MsgBox::No);
        sbPrintChart(*pdfPrinter(dir.filePath("no.pdf")), "TTY", "Sales Chart", "Jan/2024", chart.get());
        ASSERT_EQ(boxes.asked.size(), 1);
        const MsgBox::Request& r = boxes.asked.first();
        EXPECT_EQ(r.text, "Printer selected in settings menu may not support graphics.Do you want to continue?");
        EXPECT_EQ(r.title, "Corvena");
        EXPECT_EQ(r.buttons, MsgBox::YesNo);
        EXPECT_EQ(r.icon, MsgBox::Question);
        EXPECT_FALSE(QFile::exists(dir.filePath("no.pdf")));
    }
    {
        BoxRecorder boxes(MsgBox::Yes);
        sbPrintChart(*pdfPrinter(dir.filePath("yes.pdf")), "TTY", "Sales Chart", "Jan/2024", chart.get());
        EXPECT_EQ(boxes.asked.size(), 1);
        EXPECT_EQ(pdfPages(readAll(dir.filePath("yes.pdf"))), 1);
    }
    {
        // The head layout never asks.
        BoxRecorder boxes(MsgBox::No);
        sbPrintChartHead(*pdfPrinter(dir.filePath("head.pdf")), "Inventory Chart", chart.get());
        EXPECT_TRUE(boxes.asked.isEmpty());
        EXPECT_EQ(pdfPages(readAll(dir.filePath("head.pdf"))), 1);
    }
}

TEST(ChartPrinting, HeadLayoutReportsAMissingChart) {
    QTemporaryDir dir;
    BoxRecorder boxes(MsgBox::Ok);
    sbPrintChartHead(*pdfPrinter(dir.filePath("head.pdf")), "Inventory Chart", nullptr);
    ASSERT_EQ(boxes.asked.size(), 1);
    EXPECT_EQ(boxes.asked.first().icon, MsgBox::Critical);
    EXPECT_EQ(boxes.asked.first().title, "Corvena");
}

TEST(ChartPrinting, GivePrinterMatchesTheExactName) {
    const QString current = currentChartPrinter().printerName();
    EXPECT_EQ(GivePrinter("No Such Printer Queue").printerName(), current);
    for (const QPrinterInfo& p : QPrinterInfo::availablePrinters()) {
        EXPECT_EQ(GivePrinter(p.printerName()).printerName(), p.printerName());
        const QString otherCase = p.printerName().toUpper() == p.printerName() ? p.printerName().toLower()
                                                                                : p.printerName().toUpper();
        if (otherCase != p.printerName() && QPrinterInfo::printerInfo(otherCase).isNull()) {
            EXPECT_EQ(GivePrinter(otherCase).printerName(), current);
        }
    }
}

// With no printer installed the chart page goes to the print preview; its
// pages, kept as a PDF as the preview's Print does, carry the chart's texts as
// text, a chart wider than the page made to fit it whole.
TEST(ChartPrinting, WithNoPrinterThePageGoesToThePreviewWithItsTextsAsText) {
    if (!QPrinterInfo::defaultPrinter().isNull()) GTEST_SKIP() << "this desk has a printer";
    const QPrinterInfo company = gPrinter;
    gPrinter = QPrinterInfo();
    QTemporaryDir dir;
    const QString pdf = dir.filePath("preview.pdf");
    auto chart = salesChart();
    chart->chart()->axes(Qt::Horizontal).first()->setTitleText("Months of the year, the widest chart");
    chart->resize(1800, 300); // wider than the page from its quarter on
    chart->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(chart.get()));
    bool previewed = false;
    whenShown(QStringLiteral("dlgPrintPreview"), [&](QWidget* w) {
        auto* dialog = qobject_cast<QPrintPreviewDialog*>(w);
        ASSERT_NE(dialog, nullptr);
        previewed = true;
        emit dialog->paintRequested(pdfPrinter(pdf).get());
        dialog->reject();
    });
    BoxRecorder boxes(MsgBox::Ok);
    sbPrintChartHead("Inventory Chart", chart.get());
    gPrinter = company;
    EXPECT_TRUE(previewed);
    EXPECT_TRUE(boxes.asked.isEmpty());
    QProcess text;
    text.start("pdftotext", {"-layout", pdf, "-"});
    ASSERT_TRUE(text.waitForFinished(30000));
    const QString page = QString::fromUtf8(text.readAllStandardOutput()).simplified();
    for (const char* t : {"Inventory Chart", "Sales", "Months of the year, the widest chart"})
        EXPECT_TRUE(page.contains(QLatin1String(t))) << t << "\n" << page.toStdString();
}
