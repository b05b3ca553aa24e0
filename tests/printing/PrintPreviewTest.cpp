#include "core/hooks/RightsHook.h"
#include "core/state/ProgramState.h"
#include "platform/MsgBox.h"
#include "platform/PrintPreview.h"
#include "platform/Settings.h"
#include "printing/FrmDesigner.h"
#include "PrintingFixtures.h"
#include "support/ModalWindows.h"
#include "support/TestDatabase.h"

#include <QPdfWriter>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QRegularExpression>

namespace {

// A sales invoice of ten rows on a 10 x 5 cm form (12 lines): a bold company
// name over a ruled line, four condensed rows a page, the net amount below.
const QByteArray kTextInvoice =
    "##^400^400^200^0^200^0^DOSMODE-Normal Print^CUSTOM^10^5^0^0^2^4^1^0^0^0^0^Invoice^DOSMODE-Condense Print^##\r\n"
    "#HLb^True^Name^0^0^9^Courier^True^False^Company Name^#\r\n"
    "#HLn^True^0^200^1080^1^#\r\n"
    "#DLb^True^Product^0^0^9^Courier^False^False^Product^#\r\n"
    "#FLb^True^Net^400^0^9^Courier^False^False^Net Amount^#\r\n";

// The same in graphics mode on A4, two rows a page.
const QByteArray kGraphicsInvoice =
    "##^400^400^200^0^200^0^WINDOWS^A4^21^29^0^2^2^2^1^0^0^0^0^Invoice^Windows^##\r\n"
    "#HLb^True^Name^0^0^11^Courier New^True^False^Company Name^#\r\n"
    "#DLb^True^Product^0^0^11^Courier New^False^False^Product^#\r\n"
    "#FLb^True^Net^0^0^11^Courier New^False^False^Net Amount^#\r\n";

QStringList words(const QString& text) { return text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts); }

// The words of each page of a text-mode print file, read apart from the
// preview: the printer's codes and box pieces left out, `perPage` lines a page.
QList<QStringList> fileWords(const QByteArray& file, int perPage) {
    QByteArray plain = file;
    plain.replace("\x1b" "E", "").replace("\x1b" "F", "");
    QList<QStringList> pages;
    const QList<QByteArray> lines = plain.split('\n');
    for (int i = 0; i < lines.size(); ++i) {
        if (i % perPage == 0) pages << QStringList();
        QString line;
        for (char c : lines.at(i)) {
            const auto b = static_cast<unsigned char>(c);
            if (b >= 0x20 && !QByteArray("\xb3\xb4\xbf\xc0\xc1\xc2\xc3\xc4\xc5\xd9\xda").contains(c)) line += QChar(b);
        }
        pages.last() << words(line);
    }
    while (!pages.isEmpty() && pages.last().isEmpty()) pages.removeLast();
    return pages;
}

class PrintPreviewTest : public ProgramCompanyDbTest {
protected:
    QTemporaryDir dir;
    QList<MsgBox::Request> shown;
    QString out;
    QString savedPort = gPrinterPort, savedName = gCompName;

    void SetUp() override {
        ProgramCompanyDbTest::SetUp();
        gCompName = QStringLiteral("ACME");
        MsgBox::setHandler([this](const MsgBox::Request& r) {
            shown << r;
            return r.buttons == MsgBox::OkOnly ? int(MsgBox::Ok) : int(MsgBox::Yes);
        });
        out = dir.filePath(QStringLiteral("printed.prn"));
        IniFile::setPathOverride(dir.filePath(QStringLiteral("Corvena.ini")));
        IniFile::write(QStringLiteral("PRINTER"), QStringLiteral("RawCommand"), QStringLiteral("cp {file} ") + out);
        gConn.execute(QStringLiteral("UPDATE layout SET filedest = NULL WHERE slno BETWEEN 1 AND 22"));
    }
    void TearDown() override {
        MsgBox::setHandler({});
        IniFile::setPathOverride(QString());
        gPrinterPort = savedPort;
        gCompName = savedName;
    }
    void setFormat(int slot, const QByteArray& layoutBytes) {
        const QString path = writeTestFile(dir, QStringLiteral("slot%1.lay").arg(slot), layoutBytes);
        gConn.execute(QStringLiteral("UPDATE layout SET filedest = ? WHERE slno = ?"), {QLatin1Char(' ') + path, slot});
    }
    QByteArray takePrinted() {
        QFile f(out);
        if (!f.open(QIODevice::ReadOnly)) return QByteArray();
        const QByteArray bytes = f.readAll();
        f.close();
        QFile::remove(out);
        return bytes;
    }

    struct Preview {
        bool opened = false;
        QString title;
        int pages = -1;  // as the dialog lays them out
        QList<QStringList> words;  // of each page it draws
    };
    // Prints the invoice with no printer set; the preview that opens is read
    // (its page count, and its pages drawn once more into a PDF) and closed.
    Preview printToPreview(FakeVoucher& v, FakeVoucher& details) {
        Preview seen;
        const QString pdf = dir.filePath(QStringLiteral("preview.pdf"));
        whenShown(QStringLiteral("dlgPrintPreview"), [&seen, pdf](QWidget* w) {
            auto* dialog = qobject_cast<QPrintPreviewDialog*>(w);
            ASSERT_NE(dialog, nullptr);
            seen.opened = true;
            seen.title = dialog->windowTitle();
            seen.pages = dialog->findChild<QPrintPreviewWidget*>()->pageCount();
            QPrinter printer(QPrinter::HighResolution);
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(pdf);
            emit dialog->paintRequested(&printer);
            dialog->reject();
        });
        gPrinterPort = QString();
        FrmDesigner designer;
        designer.PrintOut(&v.w, &details.w, QStringLiteral("SI"));
        EXPECT_TRUE(designer.printSent());
        for (int p = 1; p <= pdfPages(pdf); ++p) seen.words << words(pdfText(pdf, p));
        return seen;
    }

    void fill(FakeVoucher& v, FakeVoucher& details) {
        v.text("txtnettot", QStringLiteral("NETSUM"));
        QList<QStringList> rows{{"", "Product"}};
        for (int r = 1; r <= 10; ++r) rows << QStringList{QString(), QStringLiteral("Item%1").arg(r, 2, 10, QLatin1Char('0'))};
        v.grid("flxProd", rows);
        details.grid("flxdet", {{"", "GST"}});
    }
};

TEST_F(PrintPreviewTest, TextPrintWithNoPrinterShowsThePagesOfThePrintFile) {
    setFormat(1, kTextInvoice);
    FakeVoucher v("frmnewsales"), details("frmGetdetails");
    fill(v, details);

    // with a printer set the file goes to the print command, as always
    gPrinterPort = QStringLiteral("dotmatrix");
    FrmDesigner designer;
    designer.PrintOut(&v.w, &details.w, QStringLiteral("SI"));
    const QByteArray file = takePrinted();
    ASSERT_FALSE(file.isEmpty());
    ASSERT_TRUE(file.contains("\x1b" "E") && file.contains('\x0f') && file.contains('\xc4'));  // bold, condensed, a rule
    const QList<QStringList> expected = fileWords(file, 12);
    ASSERT_EQ(expected.size(), 3);  // four rows a page: 4 + 4 + 2
    EXPECT_EQ(expected.at(2), (QStringList{"ACME", "Item09", "Item10", "NETSUM"}));

    // with none the same pages come up in the preview, and nothing is sent
    const Preview seen = printToPreview(v, details);
    ASSERT_TRUE(seen.opened);
    EXPECT_EQ(seen.title, QStringLiteral("Sales Invoice - Corvena"));
    EXPECT_EQ(seen.pages, 3);
    EXPECT_EQ(seen.words, expected);
    EXPECT_TRUE(takePrinted().isEmpty());
    EXPECT_TRUE(shown.isEmpty()) << shown.value(0).text.toStdString();

    // what the preview reads of the file, line by line
    const QList<QStringList> lines = PrintPreview::textPageLines(file, 12);
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines.at(0).value(1), QStringLiteral("ACME"));
    EXPECT_EQ(lines.at(0).value(2), QString(10, QChar(0x2500)));
    EXPECT_EQ(lines.at(0).value(3), QStringLiteral("Item01"));
}

TEST_F(PrintPreviewTest, GraphicsPrintWithNoPrinterShowsThePagesThePrinterGets) {
    setFormat(1, kGraphicsInvoice);
    FakeVoucher v("frmnewsales"), details("frmGetdetails");
    fill(v, details);
    const QString printed = dir.filePath(QStringLiteral("printed.pdf"));
    const auto previous =
        FrmDesigner::setGraphicsDevice([printed] { return std::unique_ptr<QPagedPaintDevice>(new QPdfWriter(printed)); });
    gPrinterPort = QStringLiteral("desk");
    FrmDesigner designer;
    designer.PrintOut(&v.w, &details.w, QStringLiteral("SI"));
    const int pages = pdfPages(printed);
    ASSERT_EQ(pages, 5);  // two rows a page
    QList<QStringList> expected;
    for (int p = 1; p <= pages; ++p) expected << words(pdfText(printed, p));
    QFile::remove(printed);

    const Preview seen = printToPreview(v, details);
    ASSERT_TRUE(seen.opened);
    EXPECT_EQ(seen.pages, pages);
    EXPECT_EQ(seen.words, expected);
    EXPECT_FALSE(QFileInfo::exists(printed));  // the printer's device was never asked for
    EXPECT_TRUE(shown.isEmpty()) << shown.value(0).text.toStdString();
    FrmDesigner::setGraphicsDevice(previous);
}

TEST_F(PrintPreviewTest, BeforeThePreviewTheLayoutQuestionsAndTheProgramsTitle) {
    FakeVoucher v("frmnewsales"), details("frmGetdetails");
    fill(v, details);
    gPrinterPort = QString();
    int chooserCalls = 0;
    const auto previous = FrmDesigner::setFileChooser([&chooserCalls](QWidget*, const QString&, const QString&, bool) {
        ++chooserCalls;
        return QString();
    });

    // a fresh company's first invoice: no layout yet, so the question, and Yes
    // leads on to choosing the invoice's format (under the designer's Save right)
    RightsHook::buttonRight = [](int, QChar) { return true; };
    FrmDesigner designer;
    RightsHook::actUnder(&designer, 96);
    designer.PrintOut(&v.w, &details.w, QStringLiteral("SI"));
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0].text, QStringLiteral("No Format Set Fornewsales.\nDo You Want To Set A Format Now"));
    EXPECT_EQ(shown[0].title, QStringLiteral("Corvena"));  // never the designer's "Untitled"
    EXPECT_EQ(chooserCalls, 1);
    EXPECT_FALSE(designer.printSent());

    // a format whose file is gone: its message, titled with the program's name
    shown.clear();
    gConn.execute(QStringLiteral("UPDATE layout SET filedest = ' /no/such/invoice.siz' WHERE slno = 1"));
    designer.PrintOut(&v.w, &details.w, QStringLiteral("SI"));
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0].text, QStringLiteral("Invoice File Format Not Found"));
    EXPECT_EQ(shown[0].title, QStringLiteral("Corvena"));
    FrmDesigner::setFileChooser(previous);
    RightsHook::buttonRight = {};
}

TEST_F(PrintPreviewTest, ARefusedPrintSaysWhereThePrinterIsSet) {
    setFormat(1, kTextInvoice);
    FakeVoucher v("frmnewsales"), details("frmGetdetails");
    fill(v, details);
    gPrinterPort = QStringLiteral("dotmatrix");
    IniFile::write(QStringLiteral("PRINTER"), QStringLiteral("RawCommand"), QStringLiteral("false {file}"));
    FrmDesigner designer;
    designer.PrintOut(&v.w, &details.w, QStringLiteral("SI"));
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].text.startsWith(QStringLiteral("The voucher was not printed"))) << shown[0].text.toStdString();
    EXPECT_TRUE(shown[0].text.contains(QStringLiteral("Settings > General"))) << shown[0].text.toStdString();
}

}  // namespace
