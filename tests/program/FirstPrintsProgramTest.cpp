#include "ProgramFixture.h"

#include "../printing/PrintingFixtures.h"

#include "core/controls/NumericText.h"
#include "core/hooks/PrintHook.h"
#include "core/ui/clsDays.h"
#include "masters/BatchStore.h"
#include "printing/FieldCatalogue.h"
#include "printing/LayoutFile.h"
#include "printing/VoucherFields.h"
#include "platform/DatePicker.h"
#include "platform/FlexGrid.h"
#include "printing/FrmDesigner.h"
#include "printing/LabelFormat.h"
#include "printing/LabelPrint.h"
#include "printing/LabelSheet.h"
#include "platform/Twips.h"
#include "printing/frmBarcodeDesigner.h"
#include "purchase/PurchaseStore.h"
#include "sales/SalesSave.h"
#include "support/Code39Reading.h"
#include "support/ModalWindows.h"

#include <QComboBox>
#include <QListWidget>
#include <QLocale>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProcess>
#include <QRadioButton>
#include <QToolButton>

// A new shop's first prints, on a desk with no printer: the invoice layout
// made in the Invoice Designer with the mouse and the label sheet made in the
// Barcode Designer, each saved under a bare name and set as its voucher's
// format; then a saved invoice of three lines printed through the layout, and
// the labels of a purchase of three units, each through the print preview
// into a PDF that is read back.
namespace {

// The print preview that opens next: its pages drawn into a PDF as its Print
// does, then closed; `pages` takes the number of pages it laid out.
void previewIntoPdf(const QString& pdf, int* pages) {
    *pages = -1;
    whenShown(QStringLiteral("dlgPrintPreview"), [pdf, pages](QWidget* w) {
        auto* dialog = qobject_cast<QPrintPreviewDialog*>(w);
        ASSERT_NE(dialog, nullptr);
        *pages = dialog->findChild<QPrintPreviewWidget*>()->pageCount();
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        emit dialog->paintRequested(&printer);
        dialog->reject();
    });
}

}  // namespace

class FirstPrintsProgram : public ProgramWindows {
protected:
    void SetUp() override {
        ProgramWindows::SetUp();
        if (HasFatalFailure()) return;
        // No printer on this desk: vouchers and labels go to the print preview.
        gPrinterPort.clear();
        LabelPrint::Printer none;
        none.names = [] { return QStringList(); };
        none.installed = [](const QString&) { return false; };
        none.textOnly = [](const QString&) { return false; };
        none.open = [](const QString&, QString* why) -> std::unique_ptr<QPagedPaintDevice> {
            *why = QStringLiteral("no printer");
            return nullptr;
        };
        previousPrinter_ = LabelPrint::setPrinter(none);
        // Both designers' file dialogs take the names in `chosen`, in turn.
        const FrmDesigner::FileChooser answer = [this](QWidget*, const QString&, const QString&, bool) {
            return chosen.isEmpty() ? QString() : chosen.takeFirst();
        };
        previousChooser_ = FrmDesigner::setFileChooser(answer);
        previousLabelChooser_ = frmBarcodeDesigner::setFileChooser(answer);
        if (gConn.scalar(QStringLiteral("SELECT COUNT(*) FROM AccountLedger WHERE LedCode = 'AS1'")).toInt() > 0) return;
        gConn.execute(QStringLiteral("INSERT INTO AccountLedger (LedCode, LedName, HeadCode, FLAG) VALUES "
                                     "('AS1', 'Asha Stores', 9, 0)"));
        gConn.execute(QStringLiteral("INSERT INTO product (pCode, pName, GpCode) VALUES ('FP1', 'Aspirin', 'G1'), "
                                     "('FP2', 'Crocin', 'G1'), ('FP3', 'Dolo', 'G1')"));
        // Each batch's 500 units are its opening stock, saved as the batch
        // master saves it; its bar code number the one the labels read back.
        const struct {
            const char *product, *batch;
            QDate expiry;
            const char *purRate, *salesRate, *mrp;
            int barcode;
        } batches[] = {{"FP1", "A101", QDate(2031, 3, 31), "8", "10", "12", 700},
                       {"FP2", "C202", QDate(2032, 7, 31), "16", "20", "24", 701},
                       {"FP3", "D303", QDate(2033, 11, 30), "4", "5", "6", 702}};
        for (const auto& b : batches) {
            BatchEntry e;
            e.productCode = QString::fromLatin1(b.product);
            e.batchCode = QString::fromLatin1(b.batch);
            e.expiry = b.expiry;
            e.purRate = Money::fromText(QString::fromLatin1(b.purRate));
            e.salesRate = Money::fromText(QString::fromLatin1(b.salesRate));
            e.mrp = Money::fromText(QString::fromLatin1(b.mrp));
            e.packing = QStringLiteral("Single");
            e.existing = true;
            e.packs = Quantity::fromUnits(500);
            const Outcome saved = BatchStore::save(gConn, e, gPeriodFrom);
            ASSERT_TRUE(saved.ok()) << saved.message().toStdString();
            gConn.execute(QStringLiteral("UPDATE productbatch SET barcode = ? WHERE pcode = ? AND batchcode = ?"),
                          {b.barcode, e.productCode, e.batchCode});
        }
    }
    void TearDown() override {
        FrmDesigner::setFileChooser(previousChooser_);
        frmBarcodeDesigner::setFileChooser(previousLabelChooser_);
        LabelPrint::setPrinter(previousPrinter_);
        gConn.execute(QStringLiteral("UPDATE layout SET filedest = NULL WHERE slno IN (1, 28)"));
        ProgramWindows::TearDown();
    }

    // The window of that object name in the main window's area, the main window active.
    QWidget* window(const char* name) {
        QApplication::setActiveWindow(main);
        EXPECT_TRUE(QTest::qWaitForWindowActive(main));
        for (QMdiSubWindow* f : children())
            if (f->widget() && f->widget()->objectName() == QLatin1String(name)) return f->widget();
        return nullptr;
    }
    template <class T = QWidget>
    static T* in(QWidget* w, const char* name) {
        T* c = w->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(c, nullptr) << name;
        return c;
    }
    // Closes a window of the area, answering No to any question.
    void closeWindow(QWidget* w) {
        answers = {MsgBox::No};
        w->parentWidget()->close();
        QTest::qWait(10);
    }
    static void click(QWidget* w, const char* name) {
        auto* b = in<QAbstractButton>(w, name);
        QTest::mouseClick(b, Qt::LeftButton, {}, b->rect().center());
    }

    // A sales invoice of three lines, saved as the sales window saves it; its number.
    int saveInvoice() {
        SalesDocument d;
        d.type = QStringLiteral("SI");
        d.date = gPeriodFrom.addDays(3);
        d.partyCode = QStringLiteral("AS1");
        d.partyName = QStringLiteral("Asha Stores");
        d.depotCode = 1;
        const struct {
            const char *code, *batch, *qty, *rate;
        } lines[] = {{"FP1", "A101", "2", "10"}, {"FP2", "C202", "3", "20"}, {"FP3", "D303", "4", "5"}};
        for (const auto& x : lines) {
            SalesDocument::Line l;
            l.productCode = QString::fromLatin1(x.code);
            l.batchCode = QString::fromLatin1(x.batch);
            l.qty = Quantity::fromText(QString::fromLatin1(x.qty));
            l.packing = QStringLiteral("Single");
            l.rate = Money::fromText(QString::fromLatin1(x.rate));
            l.amount = l.rate * l.qty;
            d.lines << l;
            d.grossTotal += l.amount;
        }
        d.netTotal = d.grandTotal = d.grossTotal;
        SalesSave::Result r;
        const Outcome out = SalesSave(gConn).save(d, true, &r);
        EXPECT_TRUE(out.ok()) << out.message().toStdString();
        return r.voucherNo;
    }

    QStringList chosen;  // the names the file dialogs are given, in turn
    QTemporaryDir dir;

private:
    LabelPrint::Printer previousPrinter_;
    FrmDesigner::FileChooser previousChooser_, previousLabelChooser_;
};

// Tools > Invoice Designer, Create New in graphics and in text mode: a header
// label bound to the voucher number and detail labels bound to the product,
// batch, expiry, quantity and amount, each made by a double-click on its band
// and bound from Bind Field; saved under a bare name and set as the sales
// invoice's format. The saved invoice of three lines, recalled in the sales
// window and printed, goes to the print preview and prints on one page, each
// line with its own product, batch, expiry, quantity and amount.
TEST_F(FirstPrintsProgram, AFirstInvoiceLayoutPrintsAThreeLineInvoiceOnOnePage) {
    const int number = saveInvoice();
    ASSERT_GT(number, 0);
    for (const bool text : {false, true}) {
        SCOPED_TRACE(text ? "MS DOS" : "WINDOWS");
        choose(QStringLiteral("mnuDesigner"));
        QWidget* designer = window("FrmDesigner");
        ASSERT_NE(designer, nullptr);
        auto* list = in<QListWidget>(designer, "LstItems");
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
        click(designer, text ? "OptMsDos" : "OptWindows");
        click(designer, "CmdOK");
        ASSERT_FALSE(in(designer, "FrStart")->isVisible());

        auto* bind = in<QToolButton>(designer, "tbBind");
        QTest::mouseDClick(in(designer, "FrHead"), Qt::LeftButton, {}, QPoint(40, 30));
        pickFromMenu(bind, QStringLiteral("Voucher No"));
        QWidget* detail = in(designer, "FrDetail");
        const struct {
            int x;
            const char* field;
        } fields[] = {{30, "Product"}, {220, "Batch"}, {320, "Expiry"}, {420, "Qty"}, {500, "Amount"}};
        for (const auto& f : fields) {
            QTest::mouseDClick(detail, Qt::LeftButton, {}, QPoint(f.x, 8));
            pickFromMenu(bind, QString::fromLatin1(f.field));
        }

        // Saved under a bare name, and set as the sales invoice's format.
        const QString bare = dir.filePath(text ? QStringLiteral("asha-sales-dos") : QStringLiteral("asha-sales-a4"));
        chosen = {bare};
        answers = {MsgBox::Yes};
        messages.clear();
        auto* save = in<QToolButton>(designer, "tbSave");
        QTest::mouseClick(save, Qt::LeftButton, {}, QPoint(4, save->height() / 2));
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages.front().text, QStringLiteral("Do You Like To Set This Format As Default? "));
        const QString file = bare + QStringLiteral(".siz");
        ASSERT_TRUE(QFileInfo::exists(file));
        EXPECT_EQ(gConn.scalar(QStringLiteral("SELECT TRIM(filedest) FROM layout WHERE slno = 1")).toString(), file);
        click(designer, "cmdExit");
        ASSERT_EQ(window("FrmDesigner"), nullptr);

        // The invoice recalled in the sales window and printed.
        choose(QStringLiteral("mnuSalesInvoice"));
        QWidget* sales = window("frmnewsales");
        ASSERT_NE(sales, nullptr);
        auto* billNo = in<NumericText>(sales, "txtBillNo");
        billNo->setFocus();
        billNo->setText(QString());
        QTest::keyClicks(billNo->Text1, QString::number(number));
        QTest::keyClick(billNo->Text1, Qt::Key_Tab);
        QTest::qWait(10);
        auto* grid = in<FlexGrid>(sales, "flxProd");
        ASSERT_GE(grid->Rows(), 4);
        ASSERT_EQ(grid->TextMatrix(3, 3).trimmed(), QStringLiteral("Dolo"));
        const QString pdf = dir.filePath(text ? QStringLiteral("dos.pdf") : QStringLiteral("windows.pdf"));
        int pages = -1;
        previewIntoPdf(pdf, &pages);
        messages.clear();
        click(sales, "CmdPrint");
        ASSERT_TRUE(messages.empty()) << messages.front().text.toStdString();
        EXPECT_EQ(pages, 1);
        EXPECT_EQ(pdfPages(pdf), 1);

        // Every field as the invoice holds it: each line's product, batch,
        // its batch's expiry, quantity and amount, on a line of its own.
        const QString printed = pdfLayoutText(pdf, 1);
        QStringList rows;
        for (const QString& line : printed.split(QLatin1Char('\n'))) rows << line.simplified();
        EXPECT_TRUE(rows.contains(QString::number(number))) << printed.toStdString();
        const char* const expiries[] = {"Mar/31", "Jul/32", "Nov/33"};
        for (int r = 1; r <= 3; ++r) {
            const QString expected = QStringList{grid->TextMatrix(r, 3).trimmed(), grid->TextMatrix(r, 4).trimmed(),
                                                 QString::fromLatin1(expiries[r - 1]), grid->TextMatrix(r, 5).trimmed(),
                                                 grid->TextMatrix(r, 12).trimmed()}
                                         .join(QLatin1Char(' '));
            EXPECT_TRUE(rows.contains(expected)) << expected.toStdString() << "\n" << printed.toStdString();
        }
        closeWindow(sales);
    }
}

// Tools > Barcode Designer: the Purchase Invoice entry, New with the starting
// sheet, the batch's own bar code and its batch code placed with the mouse,
// saved under a bare name and set as the purchase invoice's format. A purchase
// of three units recalled in the purchase window prints three labels through
// the print preview; the PDF rendered to a picture gives each label's bar code
// back as its batch's.
TEST_F(FirstPrintsProgram, AFirstLabelSheetPrintsAPurchasesLabels) {
    choose(QStringLiteral("mnubarcodeDesign"));
    QWidget* labels = window("frmBarcodeDesigner");
    ASSERT_NE(labels, nullptr);
    auto* list = in<QListWidget>(labels, "LstItems");
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(2)).center());
    click(labels, "CmdOK");
    ASSERT_FALSE(in(labels, "fraDialog")->isVisible());
    click(labels, "OptInternal");
    QWidget* canvas = in(labels, "picArea");
    auto* toolbar = in<QToolBar>(labels, "Toolbar");
    auto* bind = qobject_cast<QToolButton*>(toolbar->widgetForAction(in<QAction>(labels, "BindField")));
    pickFromMenu(bind, QStringLiteral("Bar Code"));
    QTest::mouseClick(canvas, Qt::LeftButton, {}, QPoint(12, 12));
    pickFromMenu(bind, QStringLiteral("Batch Code"));
    QTest::mouseClick(canvas, Qt::LeftButton, {}, QPoint(12, 60));

    const QString bare = dir.filePath(QStringLiteral("purchase-labels"));
    chosen = {bare};
    answers = {MsgBox::Yes};
    messages.clear();
    auto* save = qobject_cast<QToolButton*>(toolbar->widgetForAction(in<QAction>(labels, "Save")));
    QTest::mouseClick(save, Qt::LeftButton, {}, QPoint(4, save->height() / 2));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages.front().text, QStringLiteral("Do you like to set this format as default!"));
    ASSERT_TRUE(QFileInfo::exists(bare + QStringLiteral(".bdf")));
    EXPECT_EQ(gConn.scalar(QStringLiteral("SELECT TRIM(filedest) FROM layout WHERE slno = 28")).toString(),
              bare + QStringLiteral(".bdf"));
    auto* close = qobject_cast<QToolButton*>(toolbar->widgetForAction(in<QAction>(labels, "Close")));
    QTest::mouseClick(close, Qt::LeftButton, {}, QPoint(4, close->height() / 2));
    ASSERT_EQ(window("frmBarcodeDesigner"), nullptr);

    // A purchase of three units: two of A101, one of C202.
    PurchaseDocument d;
    d.number = 1;
    d.date = gPeriodFrom.addDays(3);
    d.depot = 1;
    d.partyCode = QStringLiteral("AS1");
    d.partyName = QStringLiteral("Asha Stores");
    const struct {
        const char *code, *batch, *qty;
    } lines[] = {{"FP1", "A101", "2"}, {"FP2", "C202", "1"}};
    int row = 0;
    for (const auto& x : lines) {
        PurchaseDocLine l;
        l.gridRow = ++row;
        l.productCode = QString::fromLatin1(x.code);
        l.batchCode = QString::fromLatin1(x.batch);
        l.qty = Quantity::fromText(QString::fromLatin1(x.qty));
        l.cf = Quantity(1);
        l.packing = QStringLiteral("Single");
        l.purRate = Money(8);
        l.mrp = Money(12);
        l.amount = l.purRate * l.qty;
        d.lines << l;
        d.total += l.amount;
    }
    d.net = d.grand = d.total;
    const Outcome out = PurchaseStore(gConn).save(d, true, QStringLiteral("Purchase Invoice"));
    ASSERT_TRUE(out.ok()) << out.message().toStdString();
    const int saved = d.number;

    choose(QStringLiteral("mnuPurchaseInvoice"));
    QWidget* purchase = window("frmNewPurchaseInvoice");
    ASSERT_NE(purchase, nullptr);
    // Stepped back to it with the number's down arrow.
    auto* number = in<QLineEdit>(purchase, "TxtVNo");
    for (int i = 0; i < 5 && number->text() != QString::number(saved); ++i) click(purchase, "udVoucherDown");
    ASSERT_EQ(number->text(), QString::number(saved));
    QTest::qWait(10);
    ASSERT_EQ(in<FlexGrid>(purchase, "flxProd")->TextMatrix(2, 2).trimmed(), QStringLiteral("FP2"));
    const QString pdf = dir.filePath(QStringLiteral("labels.pdf"));
    int pages = -1;
    previewIntoPdf(pdf, &pages);
    messages.clear();
    click(purchase, "cmdBarCode");
    ASSERT_TRUE(messages.empty()) << messages.front().text.toStdString();
    EXPECT_EQ(pages, 1);

    // The sheet rendered at 300 dots to the inch: each label's bar code is its batch's own.
    QProcess::execute(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("300"), QStringLiteral("-png"),
                                                   QStringLiteral("-singlefile"), pdf, dir.filePath(QStringLiteral("sheet"))});
    const QImage sheet(dir.filePath(QStringLiteral("sheet.png")));
    ASSERT_FALSE(sheet.isNull());
    const std::optional<LabelFormat::Format> format = LabelFormat::readFile(bare + QStringLiteral(".bdf"));
    ASSERT_TRUE(format.has_value());
    const double dots = 300.0 / 1440;  // a twip at 300 dots to the inch
    const double unit = LabelUnits::twipsPer(format->inches()) * dots;
    QStringList codes;
    for (int i = 0; i < 3; ++i) {
        const LabelSheet::Spot spot = LabelSheet::spot(*format, i);
        const QRect label(int(spot.origin.x() * dots), int(spot.origin.y() * dots), int(format->width * unit),
                          int(format->height * unit));
        codes << readCode39(sheet.copy(label)).join(QLatin1Char('|'));
    }
    EXPECT_EQ(codes, (QStringList{QStringLiteral("00700"), QStringLiteral("00700"), QStringLiteral("00701")}));
    const QString words = pdfText(pdf, 1).simplified();
    EXPECT_EQ(words.count(QStringLiteral("A101")), 2) << words.toStdString();
    EXPECT_EQ(words.count(QStringLiteral("C202")), 1) << words.toStdString();
    closeWindow(purchase);
}

// Every voucher window a menu item opens prints through its type's layout,
// with no printer on the desk, every field its type's field lists offer: a
// layout with a label bound to each field, and beside each a label of the
// field's name, on a voucher whose grid row holds a text in every column.
// Nothing is refused or told; each detail field finds its column in the
// window's own grid, and no header or footer field prints its own name in
// place of the window's value.
// The printing reads the windows by the names of their controls and their
// grids' headings, so a window whose names differ prints empty fields.
TEST_F(FirstPrintsProgram, EveryVoucherWindowPrintsTheFieldsOfItsTypeFromItsOwnControls) {
    const struct {
        const char *item, *window;
        int slot;
        const char* type;
    } windows[] = {{"mnuSalesInvoice", "frmnewsales", 1, "SI"},      {"mnuSalesReturns", "frmnewsales", 2, "SR"},
                   {"mnuSalesEstimation", "frmnewsales", 3, "PS"},   {"mnuPurchaseInvoice", "frmNewPurchaseInvoice", 4, "PI"},
                   {"mnuPurchaseReturns", "frmNewPurchaseInvoice", 5, "PR"}, {"mnuEstimation", "frmNewPurchaseInvoice", 6, "PP"},
                   {"mnuMaterialRcpt", "frmMR", 7, ""},              {"mnuDeliveryNote", "frmDeliveryNote", 8, ""},
                   {"mnuBankPayment", "frmCashPay", 9, ""},          {"mnuBankReceipt", "frmCashRcpt", 10, ""},
                   {"mnuCashPayment", "frmCashPay", 11, ""},         {"mnuCashReceipt", "frmCashRcpt", 12, ""},
                   {"mnuJournalEntry", "frmJourEntry", 13, ""},      {"mnuCrNote", "frmCrNote", 14, ""},
                   {"mnuDebitNote", "frmDbNote", 15, ""},            {"mnuStkRcpts", "frmInwardFlow", 16, ""},
                   {"mnuStkIssues", "frmOutwardFlow", 17, ""},       {"mnuOpStk", "frmOS", 18, ""},
                   {"mnuShortage", "frmShortage", 19, ""},           {"mnuExcess", "frmExcess", 20, ""},
                   {"mnuDamage", "frmDamage", 21, ""},               {"mnuPOS", "frmPOS", 22, "SI"}};
    const char* const grids[] = {"flxProd", "flxProduct", "flxCash", "flxJourEntry", "flxCredit", "flxDebit"};
    for (const auto& v : windows) {
        SCOPED_TRACE(v.item);
        FieldCatalogue fields;
        fields.sbFillFieldCatalogue(v.slot, CatalogueSettings::fromProgramState());
        layout::Layout l;
        l.kind = v.slot == 1 ? QStringLiteral("Invoice+Ad+Pay") : v.slot <= 7 ? QStringLiteral("Invoice+Ad") : QStringLiteral("Receipt");
        l.pageHeight = 60;
        for (int b = 0; b < layout::kBandCount; ++b) {
            int n = 0;
            for (const QString& f : fields.band(b)) {
                if (f.isEmpty()) continue;
                layout::Label value;
                value.caption = f;
                value.boundField = f;
                value.top = 200 * n++;
                value.fontName = QStringLiteral("Courier New");
                layout::Label name = value;
                name.boundField.clear();
                name.caption = QLatin1Char('[') + f + QLatin1Char(']');
                name.left = 5000;
                l.bands[b].labels << value << name;
            }
            l.heights[b] = 200 * n + 200;
            l.lineLimits[b] = n + 1;
        }
        const QString file = dir.filePath(QStringLiteral("every%1.lay").arg(v.slot));
        ASSERT_TRUE(saveLayoutFile(file, l).ok());
        gConn.execute(QStringLiteral("UPDATE layout SET filedest = ? WHERE slno = ?"), {QLatin1Char(' ') + file, v.slot});

        QWidget* w = openFromItem(QString::fromLatin1(v.item), QString::fromLatin1(v.window));
        ASSERT_NE(w, nullptr);
        // One line on the grid, as entered: a text in each column under its heading.
        for (const char* name : grids) {
            auto* g = w->findChild<FlexGrid*>(QString::fromLatin1(name));
            if (!g) continue;
            if (g->Rows() < 2) g->setRows(2);
            g->setTextMatrix(1, 0, v.slot == 22 ? QStringLiteral("1") : QString());
            for (int c = 1; c < g->Cols(); ++c) {
                const QString h = g->TextMatrix(0, c).trimmed();
                g->setTextMatrix(1, c, h == QLatin1String("Qty")            ? QStringLiteral("4")
                                       : h == QLatin1String("Amount")       ? QStringLiteral("10.10")
                                       : h.startsWith(QLatin1String("Expiry")) ? QStringLiteral("15/Mar/2027")
                                                                            : QStringLiteral("cell%1").arg(c));
            }
        }
        const QString pdf = dir.filePath(QStringLiteral("every%1.pdf").arg(v.slot));
        int pages = -1;
        previewIntoPdf(pdf, &pages);
        messages.clear();
        PrintHook::printOut(w, nullptr, QString::fromLatin1(v.type));
        for (const auto& m : messages) ADD_FAILURE() << m.text.toStdString();
        EXPECT_EQ(pages, 1);
        // Each band's value and its field's name, as the page shows them side by side.
        QHash<QString, QStringList> printed;
        for (const QString& line : pdfLayoutText(pdf, 1).split(QLatin1Char('\n'))) {
            const qsizetype open = line.lastIndexOf(QLatin1Char('['));
            if (open < 0 || !line.endsWith(QLatin1Char(']'))) continue;
            printed[line.mid(open + 1, line.size() - open - 2)] << line.left(open).trimmed();
        }
        const auto check = [&](int band, bool found) {
            for (const QString& f : fields.band(band)) {
                if (f.isEmpty() || !printed.contains(f)) continue;
                const QString value = printed.value(f).first();
                // A sales return's footer "VAT" has no value of its own.
                if (f != QLatin1String("VAT")) {
                    EXPECT_NE(value, f) << "field " << f.toStdString() << " of band " << band;
                }
                // The maker comes from the product's master, and on the trading
                // windows the expiry from its batch, which these codes have none of.
                const bool fromMasters = f == QLatin1String("Manufacturer") || f == QLatin1String("Manfcode") ||
                                         (f == QLatin1String("Expiry") && v.slot <= 6);
                if (found && !fromMasters) {
                    EXPECT_FALSE(value.isEmpty()) << "field " << f.toStdString();
                }
            }
        };
        check(layout::Detail, true);
        check(layout::Header, false);
        check(layout::Footer, false);
        if (v.slot <= 6 || v.slot == 22) check(layout::Grand, false);
        closeEveryWindow();
        gConn.execute(QStringLiteral("UPDATE layout SET filedest = NULL WHERE slno = ?"), {v.slot});
    }
}

// A counter bill typed at the point of sale (two lines at prices that do not
// divide evenly, a bill discount, a remark) and printed with Print: the
// header prints the bill's number, date and party, the foot its figures as
// the window shows them and the grand total its amount to pay, rounded, in
// figures and words. Fields the counter keeps nothing for print empty.
TEST_F(FirstPrintsProgram, ACounterBillPrintsItsNumberDateAndTotals) {
    gConn.execute(QStringLiteral("UPDATE productbatch SET salesrate = 10.37 WHERE pcode = 'FP1'"));
    gConn.execute(QStringLiteral("UPDATE productbatch SET salesrate = 7.33 WHERE pcode = 'FP2'"));
    const auto stock = [] {
        return gConn.scalar(QStringLiteral("SELECT GROUP_CONCAT(CONCAT(b.Stock, '/', p.stock) ORDER BY b.pcode) "
                                           "FROM productbatch b JOIN product p ON p.pCode = b.pcode "
                                           "WHERE b.pcode IN ('FP1', 'FP2')"))
            .toString();
    };
    const QString stockBefore = stock();
    const struct {
        int band;
        const char* field;
    } fields[] = {{layout::Header, "Voucher No"},     {layout::Header, "Date"},           {layout::Header, "Cash/Party Acc"},
                  {layout::Header, "Cash/Credit"},    {layout::Header, "User"},           {layout::Header, "Area Name"},
                  {layout::Header, "Doctor Name"},
                  {layout::Footer, "Total Amount"},   {layout::Footer, "Cash Disc"},      {layout::Footer, "Total Discount"},
                  {layout::Footer, "Total Tax"},      {layout::Footer, "Net Amount"},     {layout::Footer, "Round Off"},
                  {layout::Footer, "Remarks"},        {layout::Footer, "Taxable Amount"}, {layout::Grand, "Grand Total"},
                  {layout::Grand, "GT in Words"}};
    layout::Layout l;
    l.kind = QStringLiteral("Receipt");
    l.pageHeight = 60;
    std::array<int, layout::kBandCount> used{};
    for (const auto& f : fields) {
        layout::Label value;
        value.caption = value.boundField = QString::fromLatin1(f.field);
        value.top = 200 * used[f.band]++;
        value.fontName = QStringLiteral("Courier New");
        layout::Label name = value;
        name.boundField.clear();
        name.caption = QLatin1Char('[') + value.caption + QLatin1Char(']');
        name.left = 6000;
        l.bands[f.band].labels << value << name;
    }
    for (int b = 0; b < layout::kBandCount; ++b) {
        l.heights[b] = 200 * used[b] + 200;
        l.lineLimits[b] = used[b] + 1;
    }
    const QString file = dir.filePath(QStringLiteral("counter.pos"));
    ASSERT_TRUE(saveLayoutFile(file, l).ok());
    gConn.execute(QStringLiteral("UPDATE layout SET filedest = ? WHERE slno = 22"), {QLatin1Char(' ') + file});

    QWidget* w = openFromItem(QStringLiteral("mnuPOS"), QStringLiteral("frmPOS"));
    ASSERT_NE(w, nullptr);
    QApplication::setActiveWindow(w->window());
    auto press = [](Qt::Key k) { QTest::keyClick(QApplication::focusWidget(), k); };
    for (const auto& [code, qty] : {std::pair{"FP1", "3"}, std::pair{"FP2", "2"}}) {
        in<QLineEdit>(w, "TxtCode")->setFocus();
        QTest::keyClicks(QApplication::focusWidget(), QString::fromLatin1(code));
        press(Qt::Key_Return);  // the batch
        press(Qt::Key_Return);  // the quantity
        ASSERT_EQ(QApplication::focusWidget(), in(w, "TxtQty"));
        QTest::keyClicks(QApplication::focusWidget(), QString::fromLatin1(qty));
        press(Qt::Key_Return);
        press(Qt::Key_Return);  // the rate
        ASSERT_EQ(QApplication::focusWidget(), in(w, "TxtRate"));
        press(Qt::Key_Return);  // the line written
    }
    in<QLineEdit>(w, "TxtSplDiscBill")->setFocus();
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("1.5"));
    press(Qt::Key_Return);
    in<QComboBox>(w, "cboDoctor")->setEditText(QStringLiteral("Dr Rao"));
    ASSERT_EQ(in<QLabel>(w, "LblGrossTotal")->text(), QStringLiteral("45.77"));
    // Saved, then shown again by its number: a shown bill prints.
    const QString number = in<QLineEdit>(w, "TxtVNo")->text();
    ASSERT_FALSE(number.isEmpty());
    messages.clear();
    press(Qt::Key_F12);
    ASSERT_TRUE(messages.empty()) << messages.front().text.toStdString();
    in<QLineEdit>(w, "TxtVNo")->setFocus();
    in<QLineEdit>(w, "TxtVNo")->setText(number);
    press(Qt::Key_Return);
    ASSERT_EQ(in<FlexGrid>(w, "flxProd")->Rows(), 3);
    in<QLineEdit>(w, "TxtRemarks")->setText(QStringLiteral("front desk"));
    const QString party = VoucherFields::controlText(w, QStringLiteral("bcPartyAcc"));
    ASSERT_FALSE(party.isEmpty());

    const QString pdf = dir.filePath(QStringLiteral("counter.pdf"));
    int pages = -1;
    previewIntoPdf(pdf, &pages);
    messages.clear();
    click(w, "CmdPrint");
    for (const auto& m : messages) ADD_FAILURE() << m.text.toStdString();
    EXPECT_EQ(pages, 1);
    QHash<QString, QString> printed;
    for (const QString& line : pdfLayoutText(pdf, 1).split(QLatin1Char('\n'))) {
        const qsizetype open = line.lastIndexOf(QLatin1Char('['));
        if (open >= 0 && line.endsWith(QLatin1Char(']')))
            printed.insert(line.mid(open + 1, line.size() - open - 2), line.left(open).trimmed());
    }
    const QHash<QString, QString> expected{
        {"Voucher No", number},
        {"Date", QLocale::c().toString(in<DatePicker>(w, "dtpDate")->Value(), QStringLiteral("dd/MMM/yyyy"))},
        {"Cash/Party Acc", party},
        {"Cash/Credit", "CASH"},      // the counter's own party: the company's cash ledger
        {"User", "Admin"},
        {"Area Name", ""},
        {"Doctor Name", "Dr Rao"},
        {"Total Amount", "45.77"},   // 3 x 10.37 + 2 x 7.33
        {"Cash Disc", "1.50"},
        {"Total Discount", "1.50"},
        {"Total Tax", "0.00"},
        {"Net Amount", "44.00"},     // the amount to pay: a counter layout has no grand footer
        {"Round Off", "0.27"},       // 45.77 - 1.50 = 44.27, paid as 44
        {"Remarks", "front desk"},
        {"Taxable Amount", ""},
        {"Grand Total", "44.00"},
        {"GT in Words", clsDays().sbConvertoWords(Money::fromText(QStringLiteral("44")))}};
    for (const auto& f : fields) {
        const QString name = QString::fromLatin1(f.field);
        EXPECT_EQ(printed.value(name, QStringLiteral("<not printed>")), expected.value(name)) << f.field;
    }
    // The bill taken back by the window's Delete: its stock and books with it.
    answers = {MsgBox::Yes};
    click(w, "CmdDelete");
    EXPECT_EQ(gConn.scalar(QStringLiteral("SELECT COUNT(*) FROM transactionmaster WHERE TransType = 'SI' AND VNo = ?"),
                           {number})
                  .toInt(),
              0);
    EXPECT_EQ(stock(), stockBefore) << "the bill's stock back";
    EXPECT_EQ(gConn.scalar(QStringLiteral("SELECT COUNT(*) FROM generalledger WHERE VType = 'SI' AND VNo = ?"), {number})
                  .toInt(),
              0);
    answers.clear();
    closeEveryWindow();
    gConn.execute(QStringLiteral("UPDATE layout SET filedest = NULL WHERE slno = 22"));
    gConn.execute(QStringLiteral("UPDATE productbatch SET salesrate = 10 WHERE pcode = 'FP1'"));
    gConn.execute(QStringLiteral("UPDATE productbatch SET salesrate = 20 WHERE pcode = 'FP2'"));
}
