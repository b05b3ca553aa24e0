#include "printing/LabelPrint.h"
#include "printing/LabelSheet.h"
#include "printing/LayoutSlots.h"
#include "printing/frmBarcodeDesigner.h"

#include "PrintingFixtures.h"
#include "core/hooks/RightsHook.h"
#include "core/stock/BatchLists.h"
#include "support/Code39Reading.h"
#include "support/LabelSheetPdf.h"
#include "support/ModalWindows.h"
#include "support/TestDatabase.h"

#include <QImage>
#include <QListWidget>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>


namespace {

// The texts of the Code 39 symbols zbar finds in the picture, each once, sorted.
QStringList decodeCode39(const QImage& picture) {
    QStringList found = readCode39(picture);
    found.removeDuplicates();
    found.sort();
    return found;
}

TEST(LabelBarcode, ZbarReadsWhatTheLabelPrints) {
    // Both kinds the designer offers: the product code and the batch's own number.
    const struct {
        const char* item;
        const char* value;
        const char* data;
    } cases[] = {{"_#pBcode", "123", "00123"}, {"_#pBcode", "A12-X", "A12-X"},
                 {"_#iBcode", "7", "00007"},   {"_#iBcode", "4501234", "4501234"}};
    for (const auto& c : cases) {
        LabelPrint::Goods g;
        (QString::fromLatin1(c.item) == LabelFormat::kProductBarcode ? g.pCode : g.barCode) = QString::fromLatin1(c.value);
        const QString text = LabelPrint::itemText(QString::fromLatin1(c.item), g, 1);
        EXPECT_EQ(text, QString::fromLatin1(c.data));
        QImage picture(1200, 300, QImage::Format_RGB32);
        picture.fill(Qt::white);
        QPainter p(&picture);
        p.scale(200.0 / 1440, 200.0 / 1440);  // 200 dots to the inch
        ASSERT_TRUE(LabelPrint::drawBarcode(p, QPointF(300, 300), text, 10));
        p.end();
        EXPECT_EQ(decodeCode39(picture), QStringList{QString::fromLatin1(c.data)}) << c.value;
    }
}

TEST(LabelGrid, CellsByCaptionAndLinesByUnits) {
    FakeVoucher v("frmMR");
    FlexGrid* g = v.grid("flxProduct", {{"", " code ", "Batch", "QTY", "Free"},
                                        {"", "P1", "B1", "2", "0"},
                                        {"x", "P2", "B2", "5", "0"},
                                        {"", "P3", "B3", "0", "0"},
                                        {"", "P4", "B4", "2.5", "0.5"},
                                        {"", "P5", "B5", "1.5", "0"},
                                        {"", "P6", "B6", "-1", "0"}});
    EXPECT_EQ(LabelPrint::GiveGridCell(*g, QStringLiteral("Code"), 1), QStringLiteral("P1"));
    EXPECT_EQ(LabelPrint::GiveGridCell(*g, QStringLiteral("MRP"), 1), QStringLiteral("0"));
    const QList<LabelPrint::Line> lines = LabelPrint::gridLines(*g);
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[0].labels, 2);
    EXPECT_EQ(lines[1].code, QStringLiteral("P4"));
    EXPECT_EQ(lines[1].labels, 3);
    EXPECT_EQ(lines[2].labels, 2);  // 1.5 to even

    const struct {
        const char* name;
        int slot;
        const char* grid;
    } callers[] = {{"frmMR", 26, "flxProduct"}, {"frmOS", 27, "flxProduct"}, {"frmNewPurchaseInvoice", 28, "flxProd"},
                   {"frmPOS", 30, "flxProd"},   {"frmnewsales", 0, "flxProd"}};
    for (const auto& c : callers) {
        EXPECT_EQ(LabelPrint::labelSlotFor(QString::fromLatin1(c.name)), c.slot);
        EXPECT_EQ(LabelPrint::gridNameFor(QString::fromLatin1(c.name)), QString::fromLatin1(c.grid));
    }
}

class LabelPrintOutTest : public ProgramCompanyDbTest {
protected:
    QTemporaryDir dir;
    QStringList shown;
    int answer = MsgBox::No;
    QString pdf;
    LabelPrint::Printer previous;

    void SetUp() override {
        ProgramCompanyDbTest::SetUp();
        MsgBox::setHandler([this](const MsgBox::Request& r) {
            shown << r.text;
            return r.buttons == MsgBox::OkOnly ? MsgBox::Ok : answer;
        });
        RightsHook::buttonRight = [](int menuId, QChar) { return menuId == frmBarcodeDesigner::kMenuId; };
        pdf = dir.filePath(QStringLiteral("labels.pdf"));
        previous = LabelPrint::setPrinter(pdfLabelPrinter(pdf));
        conn().execute(QStringLiteral("DELETE FROM productbatch WHERE pcode LIKE 'L%'"));
        conn().execute(QStringLiteral("DELETE FROM product WHERE pcode LIKE 'L%'"));
        conn().execute(QStringLiteral("INSERT INTO manufacturer (ManfCode, ManfName) VALUES ('LM', 'Lab Makers') "
                                      "ON DUPLICATE KEY UPDATE ManfName = 'Lab Makers'"));
        conn().execute(QStringLiteral("INSERT INTO product (pCode, pName, GpCode, manfcode) VALUES "
                                      "('L123', 'Paracetamol', 'G1', 'LM'), ('123', 'Aspirin', 'G1', NULL)"));
        conn().execute(QStringLiteral("INSERT INTO productbatch (pcode, batchcode, MRP, barcode) VALUES "
                                      "('L123', 'B1', 12.5, 77), ('123', 'B2', 3, 8)"));
    }
    void TearDown() override {
        conn().execute(QStringLiteral("DELETE FROM productbatch WHERE pcode IN ('L123', '123')"));
        conn().execute(QStringLiteral("DELETE FROM product WHERE pcode IN ('L123', '123')"));
        conn().execute(QStringLiteral("UPDATE layout SET filedest = NULL WHERE slno BETWEEN 26 AND 29"));
        conn().execute(QStringLiteral("UPDATE layout SET filedest = 'Layouts/barcodepos.bdf' WHERE slno = 30"));
        LabelPrint::setPrinter(previous);
        RightsHook::buttonRight = {};
        MsgBox::setHandler({});
    }

    // A 2 x 2 sheet: product, MRP, serial and the product's bar code.
    QString writeFormat(const char* file, int slot) {
        LabelFormat::Format f;
        f.printer = QStringLiteral("LabelJet");
        f.across = 2;
        f.down = 2;
        f.width = 2.5f;
        f.height = 1.5f;
        f.leftMargin = f.topMargin = 0.25f;
        f.horizontalGap = f.verticalGap = 0.25f;
        f.items = {{QStringLiteral("_#Product"), 100, 100, 10},
                   {QStringLiteral("_#Sl.No"), 2000, 100, 10},
                   {QStringLiteral("_#pBcode"), 150, 700, 12},
                   {QStringLiteral("_#Manufact"), 100, 400, 8}};
        const QString path = dir.filePath(QString::fromLatin1(file));
        EXPECT_TRUE(LabelFormat::writeFile(path, f).ok());
        if (slot) {
            EXPECT_TRUE(LayoutSlots::registerFormat(conn(), slot, path).ok());
        }
        return path;
    }

    // The words of each page of the print with their left and top (points).
    struct Word {
        int page;
        double x, y;
        QString text;
    };
    QList<Word> words() {
        QProcess p;
        p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
        p.waitForFinished();
        const QString out = QString::fromUtf8(p.readAllStandardOutput());
        QList<Word> list;
        int page = 0;
        static const QRegularExpression word(QStringLiteral("<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\"[^>]*>([^<]*)</word>"));
        for (const QString& line : out.split(QLatin1Char('\n'))) {
            if (line.contains(QLatin1String("<page"))) ++page;
            if (const auto m = word.match(line); m.hasMatch())
                list << Word{page, m.captured(1).toDouble(), m.captured(2).toDouble(), m.captured(3)};
        }
        return list;
    }
    QImage pageImage(int page) {
        const QString base = dir.filePath(QStringLiteral("page"));
        QProcess::execute(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("300"), QStringLiteral("-f"),
                                                       QString::number(page), QStringLiteral("-l"), QString::number(page),
                                                       QStringLiteral("-singlefile"), QStringLiteral("-png"), pdf, base});
        return QImage(base + QStringLiteral(".png"));
    }
};

TEST_F(LabelPrintOutTest, OneLabelPerUnitOnSheetsOfTheCallersFormat) {
    writeFormat("mr.bdf", 26);
    FakeVoucher mr("frmMR", "Material Receipt");
    mr.grid("flxProduct", {{"", "Code", "Batch", "Qty", "Free"}, {"", "L123", "B1", "2", "1"}, {"X", "123", "B2", "9", "0"},
                           {"", "123", "B2", "2", "0"}});
    frmBarcodeDesigner d;
    d.PrintOut(&mr.w);
    EXPECT_EQ(shown, QStringList());
    const QList<Word> w = words();
    QList<Word> serials;
    for (const Word& x : w)
        if (x.text.size() == 1 && x.text[0].isDigit()) serials << x;
    ASSERT_EQ(serials.size(), 5);
    // Two across: labels 1 and 2 side by side, 3 under 1; 5 starts sheet two at the top left.
    EXPECT_EQ(serials[0].page, 1);
    EXPECT_NEAR(serials[1].x - serials[0].x, 2.75 * 72, 1);
    EXPECT_NEAR(serials[1].y, serials[0].y, 1);
    EXPECT_NEAR(serials[2].y - serials[0].y, 1.75 * 72, 1);
    EXPECT_NEAR(serials[2].x, serials[0].x, 1);
    EXPECT_EQ(serials[4].page, 2);
    EXPECT_NEAR(serials[4].x, serials[0].x, 1);
    EXPECT_NEAR(serials[4].y, serials[0].y, 1);
    EXPECT_NEAR(serials[0].x, (0.25 + 2000 / 1440.0) * 72, 1);
    int makers = 0;
    for (const Word& x : w) makers += x.text == QLatin1String("Makers");
    EXPECT_EQ(makers, 3);  // Aspirin has no manufacturer: nothing printed there
    ASSERT_EQ(pdfPages(pdf), 2);
    EXPECT_EQ(decodeCode39(pageImage(1)), (QStringList{QStringLiteral("00123"), QStringLiteral("L123")}));
    EXPECT_EQ(decodeCode39(pageImage(2)), QStringList{QStringLiteral("00123")});
}

// A batch's bar code prints as stored: the program's own number in five
// digits at least, a maker's code with every digit it is written with (a
// UPC-A's leading 0 too).
TEST_F(LabelPrintOutTest, ABatchLabelCarriesTheBatchsOwnOrItsMakersCode) {
    conn().execute(QStringLiteral("UPDATE productbatch SET barcode = 36000291452, BarcodeDigits = 12 WHERE pcode = 'L123'"));
    const QString path = writeFormat("batch.bdf", 26);
    LabelFormat::Format f = *LabelFormat::readFile(path);
    f.items = {{LabelFormat::kBatchBarcode, 150, 300, 12}};
    ASSERT_TRUE(LabelFormat::writeFile(path, f).ok());
    FakeVoucher mr("frmMR", "Material Receipt");
    mr.grid("flxProduct", {{"", "Code", "Batch", "Qty", "Free"}, {"", "L123", "B1", "1", "0"}, {"", "123", "B2", "1", "0"}});
    frmBarcodeDesigner d;
    d.PrintOut(&mr.w);
    EXPECT_EQ(shown, QStringList());
    ASSERT_EQ(pdfPages(pdf), 1);
    EXPECT_EQ(decodeCode39(pageImage(1)), (QStringList{QStringLiteral("00008"), QStringLiteral("036000291452")}));
}

// A maker's thirteen-digit code (EAN-13) kept as a batch's bar code is found
// by the code boxes' look-up from what the scanner types, and prints whole on
// a label wide enough for it. On a label too narrow the print is refused in
// words that say so, and nothing is printed.
TEST_F(LabelPrintOutTest, AMakersThirteenDigitCodeIsFoundAndPrintsOnALabelThatFitsIt) {
    conn().execute(QStringLiteral("UPDATE productbatch SET barcode = 8901234567890, expirydate = '2099-01-31' "
                                  "WHERE pcode = 'L123'"));
    const std::optional<BarcodeBatch> found =
        batchOfBarcode(conn(), QStringLiteral("8901234567890\r"), QDate(2026, 12, 28));
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(found->productCode, QStringLiteral("L123"));
    EXPECT_EQ(found->batchCode, QStringLiteral("B1"));

    const QString path = writeFormat("ean.bdf", 26);
    LabelFormat::Format f = *LabelFormat::readFile(path);
    f.across = 1;
    f.width = 3.0f;
    f.items = {{LabelFormat::kBatchBarcode, 100, 400, 10}, {QStringLiteral("_#Product"), 100, 100, 8}};
    ASSERT_TRUE(LabelFormat::writeFile(path, f).ok());
    FakeVoucher mr("frmMR", "Material Receipt");
    mr.grid("flxProduct", {{"", "Code", "Batch", "Qty", "Free"}, {"", found->productCode, found->batchCode, "1", "0"}});
    frmBarcodeDesigner d;
    d.PrintOut(&mr.w);
    EXPECT_EQ(shown, QStringList());
    EXPECT_EQ(decodeCode39(pageImage(1)), QStringList{QStringLiteral("8901234567890")});

    // Half as wide: the symbol would run into the next label.
    f.across = 2;
    f.width = 1.5f;
    f.horizontalGap = 0.1f;
    ASSERT_TRUE(LabelFormat::writeFile(path, f).ok());
    QFile::remove(pdf);
    d.PrintOut(&mr.w);
    const QString needs = QString::number((100 + LabelPrint::barcodeSize(QStringLiteral("8901234567890"), 10).width()) / 1440, 'f', 2);
    EXPECT_EQ(shown, QStringList{QStringLiteral("The bar code 8901234567890 does not fit the label: from where the "
                                                "design places it, it needs %1 in, and the label with its gap is 1.60 "
                                                "in wide. Make the bar code smaller or place it further left in the "
                                                "Barcode Designer.")
                                     .arg(needs)});
    EXPECT_FALSE(QFile::exists(pdf));
}

TEST_F(LabelPrintOutTest, EachCallerUsesItsOwnSlot) {
    writeFormat("os.bdf", 27);
    const struct {
        const char* name;
        const char* grid;
        bool prints;
    } callers[] = {{"frmOS", "flxProduct", true}, {"frmMR", "flxProduct", false}, {"frmNewPurchaseInvoice", "flxProd", false}};
    for (const auto& c : callers) {
        shown.clear();
        QFile::remove(pdf);
        FakeVoucher v(c.name, "Caller");
        v.grid(c.grid, {{"", "Code", "Batch", "Qty"}, {"", "L123", "B1", "1"}});
        frmBarcodeDesigner d;
        d.PrintOut(&v.w);
        EXPECT_EQ(QFile::exists(pdf), c.prints) << c.name;
        EXPECT_EQ(shown.isEmpty(), c.prints) << c.name;
        if (!c.prints) {
            EXPECT_EQ(shown, QStringList{QStringLiteral("No format specified for Barcode Labels")}) << c.name;
        }
    }
}

TEST_F(LabelPrintOutTest, RefusalsAskToSetTheFormat) {
    FakeVoucher other("frmnewsales", "Sales");
    other.grid("flxProd", {{"", "Code", "Batch", "Qty"}, {"", "L123", "B1", "1"}});
    frmBarcodeDesigner d;
    d.PrintOut(&other.w);
    EXPECT_EQ(shown, QStringList{QStringLiteral("No 'barcode label format' file found for Sales\nDo you want to set the "
                                                "label format now?")});

    // On a desk with printers, a format whose printer the desk lacks, or that
    // names none, is refused and offers to set the format; nothing prints.
    const QString path = writeFormat("pos.bdf", 28);
    LabelFormat::Format f = *LabelFormat::readFile(path);
    FakeVoucher pi("frmNewPurchaseInvoice", "Purchase");
    pi.grid("flxProd", {{"", "Code", "Batch", "Qty"}, {"", "L123", "B1", "1"}});
    for (const char* printer : {"Gone", "", "LabelJet2"}) {
        SCOPED_TRACE(printer);
        f.printer = QString::fromLatin1(printer);
        ASSERT_TRUE(LabelFormat::writeFile(path, f).ok());
        shown.clear();
        QFile::remove(pdf);
        d.PrintOut(&pi.w);
        EXPECT_EQ(shown, QStringList{QStringLiteral("Invalid Printer Name in Barcode Label...\nDo you want to set the "
                                                    "label format now?")});
        EXPECT_FALSE(QFile::exists(pdf));
    }
    // Its name with trailing blanks is its own.
    f.printer = QStringLiteral("LabelJet  ");
    ASSERT_TRUE(LabelFormat::writeFile(path, f).ok());
    shown.clear();
    d.PrintOut(&pi.w);
    EXPECT_EQ(shown, QStringList());
    EXPECT_EQ(pdfPages(pdf), 1);
    QFile::remove(pdf);

    // On a desk with no printer at all such a format prints through the
    // print preview: its sheets, drawn again into a PDF as the preview's
    // Print does, carry the labels.
    LabelPrint::Printer bare = pdfLabelPrinter(pdf);
    bare.names = [] { return QStringList(); };
    bare.installed = [](const QString&) { return false; };
    LabelPrint::setPrinter(bare);
    for (const char* printer : {"Gone", ""}) {
        SCOPED_TRACE(printer);
        f.printer = QString::fromLatin1(printer);
        ASSERT_TRUE(LabelFormat::writeFile(path, f).ok());
        QString title;
        int pages = -1;
        whenShown(QStringLiteral("dlgPrintPreview"), [&](QWidget* w) {
            auto* dialog = qobject_cast<QPrintPreviewDialog*>(w);
            ASSERT_NE(dialog, nullptr);
            title = dialog->windowTitle();
            pages = dialog->findChild<QPrintPreviewWidget*>()->pageCount();
            QPrinter sheet(QPrinter::HighResolution);
            sheet.setOutputFormat(QPrinter::PdfFormat);
            sheet.setOutputFileName(pdf);
            emit dialog->paintRequested(&sheet);
            dialog->reject();
        });
        shown.clear();
        QFile::remove(pdf);
        d.PrintOut(&pi.w);
        EXPECT_EQ(shown, QStringList());
        EXPECT_EQ(title, QStringLiteral("Barcode Labels - Corvena"));
        EXPECT_EQ(pages, 1);
        ASSERT_EQ(pdfPages(pdf), 1);
        EXPECT_EQ(decodeCode39(pageImage(1)), QStringList{QStringLiteral("L123")});
    }
    QFile::remove(pdf);
    LabelPrint::setPrinter(pdfLabelPrinter(pdf));

    // Nothing to print; a printer that does not open says so.
    writeFormat("pi.bdf", 28);
    pi.w.findChild<FlexGrid*>(QStringLiteral("flxProd"))->setTextMatrix(1, 0, QStringLiteral("x"));
    shown.clear();
    d.PrintOut(&pi.w);
    EXPECT_EQ(shown, QStringList{QStringLiteral("No Data to print Barcode")});
    pi.w.findChild<FlexGrid*>(QStringLiteral("flxProd"))->setTextMatrix(1, 0, QString());
    LabelPrint::Printer p = LabelPrint::printer();
    p.open = [](const QString&, QString* why) -> std::unique_ptr<QPagedPaintDevice> {
        *why = QStringLiteral("The printer LabelJet cannot be used.");
        return nullptr;
    };
    LabelPrint::setPrinter(p);
    shown.clear();
    d.PrintOut(&pi.w);
    EXPECT_EQ(shown, QStringList{QStringLiteral("The printer LabelJet cannot be used.")});

    // A text-only printer asks first; No prints nothing.
    p = pdfLabelPrinter(pdf);
    p.textOnly = [](const QString&) { return true; };
    LabelPrint::setPrinter(p);
    shown.clear();
    d.PrintOut(&pi.w);
    EXPECT_EQ(shown, QStringList{QStringLiteral(
                         "Printer selected in barcode designer may not support graphics.Do you want to continue?")});
    EXPECT_FALSE(QFile::exists(pdf));

    // A printer that refuses the sheet's page size says so and prints nothing.
    struct NoCustomSize : QPdfWriter {
        using QPdfWriter::QPdfWriter;
        bool setPageSize(const QPageSize&) override { return false; }
    };
    p.textOnly = [](const QString&) { return false; };
    p.open = [this](const QString&, QString*) { return std::make_unique<NoCustomSize>(pdf); };
    LabelPrint::setPrinter(p);
    shown.clear();
    d.PrintOut(&pi.w);
    EXPECT_EQ(shown, QStringList{QStringLiteral("The printer does not take the label sheet's page size.")});
    EXPECT_FALSE(QFile::exists(pdf));
}

// Answered Yes, the question opens the designer on the caller's own entry and
// Set Format registers the chosen file for the caller's slot; a user without
// the designer's Save right is refused there.
TEST_F(LabelPrintOutTest, SettingTheFormatFromACaller) {
    QString chosen;
    const FrmDesigner::FileChooser before =
        frmBarcodeDesigner::setFileChooser([&chosen](QWidget*, const QString&, const QString&, bool) { return chosen; });
    answer = MsgBox::Yes;
    const struct {
        const char* name;
        int row, slot;
    } callers[] = {{"frmOS", 1, 27}, {"frmNewPurchaseInvoice", 2, 28}, {"frmPOS", 4, 30}};
    for (const auto& c : callers) {
        SCOPED_TRACE(c.name);
        FakeVoucher v(c.name, "Caller");
        v.grid(LabelPrint::gridNameFor(QString::fromLatin1(c.name)).toLatin1().constData(),
               {{"", "Code", "Batch", "Qty"}, {"", "L123", "B1", "1"}});
        conn().execute(QStringLiteral("UPDATE layout SET filedest = NULL WHERE slno BETWEEN 26 AND 30"));
        conn().execute(QStringLiteral("UPDATE layout SET filedest = ' /gone.bdf' WHERE slno = ?"), {c.slot});
        frmBarcodeDesigner d;
        RightsHook::actUnder(&d, frmBarcodeDesigner::kMenuId);
        chosen = dir.filePath(QString::fromLatin1(c.name) + QStringLiteral(".bdf"));
        shown.clear();
        d.PrintOut(&v.w);
        EXPECT_EQ(shown, (QStringList{QStringLiteral("No 'barcode label format' file found for Caller\n"
                                                     "Do you want to set the label format now?"),
                                      QStringLiteral("You Already Specified a Format, So You want to Set this as New "
                                                     "Format ? ")}));
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(d.findChild<QListWidget*>(QStringLiteral("LstItems"))->currentRow(), c.row);
        EXPECT_EQ(LayoutSlots::storedFormat(conn(), c.slot).value().trimmed(), chosen);
        for (int other = 26; other <= 30; ++other) {
            if (other != c.slot) {
                EXPECT_FALSE(LayoutSlots::hasFormat(conn(), other)) << other;
            }
        }
    }
    RightsHook::buttonRight = [](int, QChar) { return false; };
    conn().execute(QStringLiteral("UPDATE layout SET filedest = NULL WHERE slno BETWEEN 26 AND 30"));
    FakeVoucher os("frmOS", "Opening Stock");
    os.grid("flxProduct", {{"", "Code", "Batch", "Qty"}, {"", "L123", "B1", "1"}});
    frmBarcodeDesigner d;
    RightsHook::actUnder(&d, frmBarcodeDesigner::kMenuId);
    chosen = dir.filePath(QStringLiteral("refused.bdf"));
    // No format at all is said and offers nothing; one whose file is gone
    // offers the designer, which refuses.
    for (const char* stored : {"", " /gone.bdf"}) {
        conn().execute(QStringLiteral("UPDATE layout SET filedest = ? WHERE slno = 27"), {QString::fromLatin1(stored)});
        shown.clear();
        d.PrintOut(&os.w);
        if (!*stored) {
            EXPECT_EQ(shown, QStringList{QStringLiteral("No format specified for Barcode Labels")});
        } else {
            ASSERT_EQ(shown.size(), 2) << stored;
            EXPECT_TRUE(shown[0].endsWith(QStringLiteral("\nDo you want to set the label format now?"))) << stored;
            EXPECT_EQ(shown[1], RightsHook::kNoRightMessage);
        }
        EXPECT_FALSE(d.isVisible());
        EXPECT_EQ(LayoutSlots::storedFormat(conn(), 27).value(), QString::fromLatin1(stored));
    }
    frmBarcodeDesigner::setFileChooser(before);
}

}  // namespace
