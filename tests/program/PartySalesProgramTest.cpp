#include "ProgramFixture.h"

#include "../printing/PrintingFixtures.h"

#include "printing/FrmDesigner.h"
#include "masters/BatchStore.h"
#include "reports/FrmReport.h"
#include "reports/PeriodTabs.h"
#include "sales/DeliveryNoteStore.h"
#include "sales/SalesSave.h"

#include "support/ModalWindows.h"
#include "support/Restore.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPdfWriter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRadioButton>
#include <QTemporaryDir>

// The party-wise sales reports and the invoice print as a user meets them:
// each window from its menu item over invoices saved as the sales window
// saves them.
namespace {

QList<FrmReport*> viewers() {
    QList<FrmReport*> out;
    for (QWidget* w : QApplication::allWidgets())
        if (auto* r = qobject_cast<FrmReport*>(w)) out << r;
    return out;
}

void closeViewers() {
    QList<QPointer<FrmReport>> open;
    for (FrmReport* r : viewers()) open << r;
    for (const QPointer<FrmReport>& r : open) delete r.data();
}

// A graphics invoice layout: the invoice's number and party.
const QByteArray kInvoiceLayout =
    "##^400^400^200^0^200^0^WINDOWS^CUSTOM^21^29^0^0^2^1^1^0^1^0^1^Invoice^Windows^##\r\n"
    "#HLb^True^Invoice^0^0^9^Courier^True^False^^#\r\n"
    "#HLb^True^No^1500^0^9^Courier^False^False^Voucher No^#\r\n"
    "#HLb^True^Party^3000^0^9^Courier^False^False^Cash/Party Acc^#\r\n";

}  // namespace

// Twelve invoices of the party "Ravi Medicals" on the fifth day of the
// financial period, each of one strip of P1, by salesman "Mani" of area
// "North", billed to the working company "Acme Works"; the first paid by card;
// one delivery note of the party that day.
class PartySalesProgram : public ProgramWindows {
protected:
    void SetUp() override {
        ProgramWindows::SetUp();
        if (HasFatalFailure()) return;
        day = gPeriodFrom.addDays(4);
        // The suite's company is stocked by its first test.
        if (gConn.scalar(QStringLiteral("SELECT COUNT(*) FROM AccountLedger WHERE LedCode = 'C1'")).toInt() > 0) return;
        gConn.execute(QStringLiteral("INSERT INTO AccountLedger (LedCode, LedName, HeadCode, FLAG) VALUES "
                                     "('C1', 'Ravi Medicals', 9, 0), ('W1', 'Acme Works', 62, 0), "
                                     "('B1', 'City Bank', 10, 1)"));
        gConn.execute(QStringLiteral("INSERT INTO employee (Empid, EmpName, Dept, SalesMan) VALUES ('E1', 'Mani', 'Sales', 1)"));
        gConn.execute(QStringLiteral("INSERT INTO area (AreaCode, AreaName) VALUES ('A1', 'North')"));
        gConn.execute(QStringLiteral("INSERT INTO product (pCode, pName, GpCode) VALUES ('P1', 'Aspirin', 'G1')"));
        // The batch's 500 units are its opening stock, saved as the batch master saves it.
        BatchEntry batch;
        batch.productCode = QStringLiteral("P1");
        batch.batchCode = QStringLiteral("B1");
        batch.expiry = QDate(2035, 12, 31);
        batch.salesRate = Money::fromText(QStringLiteral("10"));
        batch.mrp = Money::fromText(QStringLiteral("12"));
        batch.packing = QStringLiteral("Single");
        batch.existing = true;
        batch.packs = Quantity::fromUnits(500);
        const Outcome stocked = BatchStore::save(gConn, batch, gPeriodFrom);
        ASSERT_TRUE(stocked.ok()) << stocked.message().toStdString();
        SalesSave save(gConn);
        for (int i = 1; i <= 12; ++i) {
            SalesDocument d;
            d.type = QStringLiteral("SI");
            d.date = day;
            d.partyCode = QStringLiteral("C1");
            d.partyName = QStringLiteral("Ravi Medicals");
            d.depotCode = 1;
            d.salesmanCode = QStringLiteral("E1");
            d.areaCode = QStringLiteral("A1");
            d.companyLedger = QStringLiteral("W1");
            SalesDocument::Line l;
            l.productCode = QStringLiteral("P1");
            l.batchCode = QStringLiteral("B1");
            l.qty = Quantity::fromText(QString::number(i));
            l.packing = QStringLiteral("Single");
            l.rate = Money::fromText(QStringLiteral("10"));
            l.mrp = Money::fromText(QStringLiteral("12"));
            l.amount = Money::fromText(QString::number(10 * i));
            d.lines = {l};
            d.grossTotal = d.netTotal = d.grandTotal = l.amount;
            if (i == 1) {
                SalesDocument::Payment card;
                card.mode = QStringLiteral("Credit Card");
                card.number = QStringLiteral("4111111111111111");
                card.cardType = QStringLiteral("Visa");
                card.bankOrCash = QStringLiteral("City Bank");
                card.amount = l.amount;
                d.payments = {card};
            }
            SalesSave::Result r;
            ASSERT_TRUE(save.save(d, true, &r).ok()) << i;
            ASSERT_EQ(r.voucherNo, i);
        }
        // A delivery note of 2 units at 10, saved as its window saves it.
        DeliveryNote note;
        note.date = day;
        note.depot = 1;
        note.partyCode = QStringLiteral("C1");
        DeliveryNoteLine line;
        line.productCode = QStringLiteral("P1");
        line.batchCode = QStringLiteral("B1");
        line.qty = Quantity::fromUnits(2);
        line.rate = Money::fromText(QStringLiteral("10"));
        note.lines = {line};
        const Outcome noted = DeliveryNoteStore(gConn).save(note, true);
        ASSERT_TRUE(noted.ok()) << noted.message().toStdString();
    }
    void TearDown() override {
        closeViewers();
        ProgramWindows::TearDown();
    }

    // Show pressed with the mouse; the report it opened (or none).
    FrmReport* show(QWidget* window) {
        closeViewers();
        auto* button = window->findChild<QPushButton*>(QStringLiteral("cmdShow"));
        QTest::mouseClick(button, Qt::LeftButton);
        QTest::qWait(10);
        const QList<FrmReport*> open = viewers();
        return open.isEmpty() ? nullptr : open.first();
    }
    // The period selector set to the invoices' day on each of its tabs in turn.
    void onEachTab(QWidget* window, const std::function<void(int)>& check) {
        auto* t = window->findChild<PeriodTabs*>(QStringLiteral("stTime"));
        ASSERT_NE(t, nullptr);
        t->setCurrentIndex(3);
        t->dtpPeriodFrom->setValue(gPeriodFrom);
        t->dtpPeriodTo->setValue(day);
        t->setCurrentIndex(2);
        t->cboMonth->setCurrentIndex(day.month() - 1);
        t->dtpYear->setValue(day);
        t->setCurrentIndex(1);
        t->dtpWeekly->setValue(day);
        t->setCurrentIndex(0);
        t->dtpDay->setValue(day);
        for (int tab = 0; tab < 4; ++tab) {
            t->setCurrentIndex(tab);
            check(tab);
        }
    }

    QDate day;
};

// Reports > Companywise Report (Ctrl+F1), Salesmanwise and Areawise Sales
// Report, Delivery Note and Credit Card Sales: each opens its window, and each
// report shows the invoices for every period tab.
TEST_F(PartySalesProgram, EveryPartyWiseReportShowsFromItsItem) {
    const struct {
        const char* item;
        const char* caption;
        int rowsAtLeast;  // rows of the report
    } windows[] = {{"mnuCompanyWiseReport", "Company Report", 12},
                   {"mnuSalesManWiseSalesReport", "Sales man wise Sales Report", 12},
                   {"mnuAreaWiseSalesReport", "Area wise Sales Report", 12}};
    for (const auto& w : windows) {
        SCOPED_TRACE(w.item);
        choose(QString::fromLatin1(w.item));
        QWidget* window = child(QString::fromLatin1(w.caption));
        ASSERT_NE(window, nullptr);
        onEachTab(window, [&](int tab) {
            FrmReport* r = show(window);
            ASSERT_NE(r, nullptr) << "tab " << tab;
            EXPECT_GE(r->DetCnt(), w.rowsAtLeast) << "tab " << tab;
        });
    }
    // Both salesman-wise windows stand side by side, each in its mode.
    EXPECT_EQ(child(QStringLiteral("Sales man wise Sales Report"))->property("Tag").toString(), "SALESMAN");
    EXPECT_EQ(child(QStringLiteral("Area wise Sales Report"))->property("Tag").toString(), "AREA");

    // The delivery note and the card payment of the party.
    choose(QStringLiteral("mnuRptDeliveryNote"));
    QWidget* notes = child(QStringLiteral("Delivery Note Report"));
    ASSERT_NE(notes, nullptr);
    auto* party = notes->findChild<BCombo*>(QStringLiteral("bcParty"));
    party->setListIndex(party->ListTextIndex(QStringLiteral("Ravi Medicals")));
    notes->findChild<DatePicker*>(QStringLiteral("dtpPeriodTo"))->setValue(day);
    FrmReport* r = show(notes);
    ASSERT_NE(r, nullptr);
    EXPECT_GE(r->DetCnt(), 4);

    choose(QStringLiteral("mnuRptCCSales"));
    QWidget* cards = child(QStringLiteral("Credit Card Sales"));
    ASSERT_NE(cards, nullptr);
    cards->findChild<DatePicker*>(QStringLiteral("dtpPeriodTo"))->setValue(day);
    r = show(cards);
    ASSERT_NE(r, nullptr);
    EXPECT_GE(r->DetCnt(), 2);
    EXPECT_TRUE(messages.empty()) << messages.front().text.toStdString();
}

// Tools > Print Sales Invoice: "1,3,6,8-12" prints those invoices through the
// invoice layout, each to its PDF, while the invoice being entered in the
// sales window stays as it is.
TEST_F(PartySalesProgram, PrintSalesInvoiceLeavesTheInvoiceBeingEntered) {
    QTemporaryDir dir;
    const QString layout = writeTestFile(dir, QStringLiteral("si.inz"), kInvoiceLayout);
    gConn.execute(QStringLiteral("UPDATE layout SET filedest = ? WHERE slno = 1"), {QLatin1Char(' ') + layout});
    // A printer chosen: the print goes to it, not to a preview.
    Restore<QString> keepPort(gPrinterPort);
    gPrinterPort = QStringLiteral("office");
    QStringList pdfs;
    const auto previous = FrmDesigner::setGraphicsDevice([&] {
        pdfs << dir.filePath(QStringLiteral("print%1.pdf").arg(pdfs.size() + 1));
        return std::unique_ptr<QPagedPaintDevice>(new QPdfWriter(pdfs.last()));
    });

    // An invoice being entered.
    choose(QStringLiteral("mnuSalesInvoice"));
    QWidget* sales = child(QStringLiteral("Sales Invoice"));
    if (!sales)
        for (QMdiSubWindow* f : children())
            if (f->widget() && f->widget()->objectName() == QLatin1String("frmnewsales")) sales = f->widget();
    ASSERT_NE(sales, nullptr);
    auto* remarks = sales->findChild<QLineEdit*>(QStringLiteral("txtRmk"));
    remarks->setFocus();
    QTest::keyClicks(remarks, QStringLiteral("not saved yet"));
    const QString number = sales->findChild<QWidget*>(QStringLiteral("txtBillNo"))->property("Text").toString();
    EXPECT_EQ(number, "13") << "the next invoice's number";

    choose(QStringLiteral("mnuVoucherPrint"));
    QWidget* print = child(QStringLiteral("Print Sales Invoice"));
    ASSERT_NE(print, nullptr);
    auto* list = print->findChild<QLineEdit*>(QStringLiteral("txtVouchers"));
    list->setFocus();
    QTest::keyClicks(list, QStringLiteral("1,3,6,8-12"));
    QTest::mouseClick(print->findChild<QPushButton*>(QStringLiteral("CmdPrint")), Qt::LeftButton);
    QTest::qWait(20);
    FrmDesigner::setGraphicsDevice(previous);

    EXPECT_TRUE(messages.empty()) << messages.front().text.toStdString();
    // Each print: the caption, the invoice's number and its party.
    QStringList printed;
    for (const QString& pdf : pdfs)
        printed << pdfText(pdf, 1).simplified();
    QStringList expected;
    for (const char* n : {"1", "3", "6", "8", "9", "10", "11", "12"})
        expected << QStringLiteral("Invoice %1 Ravi Medicals").arg(QLatin1String(n));
    EXPECT_EQ(printed, expected);
    // The user's sales window still holds the invoice being entered.
    ASSERT_TRUE(sales->isVisible());
    EXPECT_EQ(remarks->text(), "not saved yet");
    EXPECT_EQ(sales->findChild<QWidget*>(QStringLiteral("txtBillNo"))->property("Text").toString(), number);
    EXPECT_TRUE(list->text().isEmpty());
}

// A desk with no printer: the month's Sales Register, the Trial Balance and the
// Monthly Sales Revenue chart each print through the print preview, whose pages
// kept as a PDF file (as its Print does) read back with every figure.
TEST_F(PartySalesProgram, WithNoPrinterTheRegisterTheTrialBalanceAndAChartPrintToPdf) {
    Restore<QString, QPrinterInfo> keepPrinter(gPrinterPort, gPrinter);
    gPrinterPort.clear();
    gPrinter = QPrinterInfo();
    QTemporaryDir dir;
    // Prints through the action; the preview that opens is kept as a PDF file and closed.
    const auto printed = [&dir](const QString& name, const std::function<void()>& print) {
        const QString pdf = dir.filePath(name + QStringLiteral(".pdf"));
        bool previewed = false;
        whenShown(QStringLiteral("dlgPrintPreview"), [&](QWidget* w) {
            auto* dialog = qobject_cast<QPrintPreviewDialog*>(w);
            ASSERT_NE(dialog, nullptr);
            previewed = true;
            QPrinter printer(QPrinter::HighResolution);
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(pdf);
            emit dialog->paintRequested(&printer);
            dialog->reject();
        });
        print();
        QTest::qWait(10);
        EXPECT_TRUE(previewed) << name.toStdString();
        QString text;
        for (int p = 1; p <= pdfPages(pdf); ++p)
            text += pdfText(pdf, p);
        return text;
    };

    // The month's register: every invoice's amount and the month's total.
    choose(QStringLiteral("mnuSalesregister"));
    QWidget* salesRegister = child(QStringLiteral("Sales Register"));
    ASSERT_NE(salesRegister, nullptr);
    auto* t = salesRegister->findChild<PeriodTabs*>(QStringLiteral("stTime"));
    t->setCurrentIndex(2);
    t->cboMonth->setCurrentIndex(day.month() - 1);
    t->dtpYear->setValue(day);
    FrmReport* r = show(salesRegister);
    ASSERT_NE(r, nullptr);
    const QString registerText = printed("register", [r] { r->toolbarMenu(6)->actions().at(1)->trigger(); });
    for (int i = 1; i <= 12; ++i)
        EXPECT_TRUE(registerText.contains(QStringLiteral("%1.00").arg(10 * i))) << i << "\n"
                                                                                << registerText.toStdString();
    EXPECT_TRUE(registerText.contains("780.00")) << registerText.toStdString();
    EXPECT_TRUE(registerText.contains("SI - 12")) << registerText.toStdString();

    // The trial balance: the sales, the party's balance and the card's bank.
    choose(QStringLiteral("mnuTB"));
    QWidget* tb = child(QStringLiteral("Trial Balance"));
    ASSERT_NE(tb, nullptr);
    r = show(tb);
    ASSERT_NE(r, nullptr);
    const QString tbText = printed("trial balance", [r] { r->toolbarMenu(6)->actions().at(1)->trigger(); });
    for (const char* figure : {"Sundry Debtors", "770.00", "City Bank", "10.00", "Sales Account", "780.00"})
        EXPECT_TRUE(tbText.contains(QLatin1String(figure))) << figure << "\n" << tbText.toStdString();

    // The chart of the month's sales revenue.
    choose(QStringLiteral("mnuMonthlySales"));
    QWidget* revenue = child(QStringLiteral("Monthly Sales Revenue"));
    ASSERT_NE(revenue, nullptr);
    auto* annual = revenue->findChild<QRadioButton*>(QStringLiteral("optSalesAnnualy"));
    QTest::mouseClick(annual, Qt::LeftButton, {}, QPoint(8, annual->height() / 2));
    auto* print = revenue->findChild<QPushButton*>(QStringLiteral("CmdPrint"));
    const QString chartText = printed("chart", [print] { QTest::mouseClick(print, Qt::LeftButton); });
    EXPECT_TRUE(chartText.contains("Annual Sales Analysis")) << chartText.toStdString();
    // The chart's texts as text: its axis, its scale up to the day's 780.00 and the day.
    const QStringList chartTexts{"Amount in (Rs)", "800.0", day.toString(QStringLiteral("dd-MMM-yyyy"))};
    for (const QString& text : chartTexts)
        EXPECT_TRUE(chartText.contains(text)) << text.toStdString() << "\n" << chartText.toStdString();
    EXPECT_TRUE(messages.empty()) << messages.front().text.toStdString();
}
