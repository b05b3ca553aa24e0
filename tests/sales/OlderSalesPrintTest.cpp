#include "OlderSalesFixture.h"

#include "core/hooks/PrintHook.h"
#include "printing/FrmDesigner.h"
#include "printing/PrintingWindows.h"

#include <QFile>
#include <QPdfWriter>
#include <QProcess>
#include <QTemporaryDir>

using namespace oldersales;

namespace {

// A graphics layout: the company's name in the header, a line's code,
// product, quantity and amount in the detail band, the net amount
// in the footer, the grand total in the grand footer.
const QByteArray kLayout =
    "##^400^400^200^0^200^0^WINDOWS^A4^21^29^0^2^2^0^1^0^0^0^0^Voucher^Windows^##\r\n"
    "#HLb^True^Name^0^0^11^Courier New^False^False^Company Name^#\r\n"
    "#DLb^True^Code^0^0^10^Courier New^False^False^Code^#\r\n"
    "#DLb^True^Product^1000^0^10^Courier New^False^False^Product^#\r\n"
    "#DLb^True^Qty^4500^0^10^Courier New^False^False^Qty^#\r\n"
    "#DLb^True^Amount^6500^0^10^Courier New^False^False^Amount^#\r\n"
    "#FLb^True^Net^0^0^11^Courier New^False^False^Net Amount^#\r\n"
    "#GLb^True^Grand^4500^0^11^Courier New^False^False^Grand Total^#\r\n";

QString pdfText(const QString& pdf) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

}  // namespace

// Each older sales window, with "Print While Saving" on, prints the document
// it has just saved through the layout of its own kind ("SI" slot 1, "PS" slot
// 3, "SR" slot 2, no other slot holding a format): the PDF read back shows the
// company, the typed lines and the totals the window shows.
class OlderSalesPrintTest : public OlderSalesTest {
protected:
    void SetUp() override {
        OlderSalesTest::SetUp();
        BooksCheck::leaveUnchecked("an estimation's ledger lines, which no running balance counts",
                                   BooksCheck::LedgerBalance);
        gCompName = QStringLiteral("ACME PHARMA");
        gPrinterPort = QStringLiteral("LaserJet");  // a printer set: no preview
        exec("UPDATE layout SET filedest = NULL WHERE slno BETWEEN 1 AND 22");
        registerPrintingWindows();
    }
    void TearDown() override {
        FrmDesigner::setGraphicsDevice(previousDevice_);
        PrintHook::installed = previousPrint_;
        OlderSalesTest::TearDown();
    }
    QTemporaryDir dir;
    FrmDesigner::GraphicsDevice previousDevice_ = FrmDesigner::setGraphicsDevice({});
    decltype(PrintHook::installed) previousPrint_ = PrintHook::installed;
    Restore<QString, QString> keepNames_{gCompName, gPrinterPort};
};

TEST_F(OlderSalesPrintTest, SavedDocumentPrintsThroughItsOwnLayout) {
    const struct {
        const char* window;
        int slot;
        const char* type;
    } cases[] = {{"frmSalesInvoice", 1, "SI"}, {"frmSalesEstimation", 3, "PS"}, {"frmSalesReturn", 2, "SR"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.window);
        const QString layoutFile = dir.filePath(QStringLiteral("slot%1.lay").arg(c.slot));
        {
            QFile f(layoutFile);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(kLayout);
        }
        exec("UPDATE layout SET filedest = NULL WHERE slno BETWEEN 1 AND 22");
        conn().execute(QStringLiteral("UPDATE layout SET filedest = ? WHERE slno = ?"),
                       {QLatin1Char(' ') + layoutFile, c.slot});
        const QString pdf = dir.filePath(QStringLiteral("%1.pdf").arg(QLatin1String(c.type)));
        FrmDesigner::setGraphicsDevice([pdf] { return std::unique_ptr<QPagedPaintDevice>(new QPdfWriter(pdf)); });

        Boxes boxes;
        boxes.answer = MsgBox::No;
        open(c.window);
        pick("bcPartyAcc", "Ravi Stores");
        typeLine("P1", "B1", "2", "1", "", "10's");
        typeLine("P2", "Z1", "3", "0");
        // 2 packs at 400 = 800; tax 4% = 32; VAT (800 + 32) x 5% = 41.60
        EXPECT_EQ(cell(1, kAmount), QStringLiteral("873.60"));
        EXPECT_EQ(cell(2, kAmount), QStringLiteral("300.00"));
        const QString total = label("lblGrandTotAmt");
        EXPECT_EQ(total, QStringLiteral("1173.60"));
        child<QCheckBox>("chkPrint")->setChecked(true);
        click("CmdSave");
        EXPECT_EQ(boxes, QStringList());
        EXPECT_EQ(text(QStringLiteral("SELECT COUNT(*) FROM TransactionMaster WHERE TransType = ?"),
                       {QString::fromLatin1(c.type)}),
                  QStringLiteral("1"));

        ASSERT_TRUE(QFile::exists(pdf)) << "nothing printed";
        const QString printed = pdfText(pdf);
        for (const char* s : {"ACME PHARMA", "P1", "Paracetamol", "Zinc Syrup", "873.60", "300.00", "1173.60"})
            EXPECT_TRUE(printed.contains(QString::fromLatin1(s))) << s << " in\n" << printed.toStdString();
        delete w;
    }
}
