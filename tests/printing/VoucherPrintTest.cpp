#include "printing/VoucherPrint.h"

#include "core/hooks/PrintHook.h"
#include "core/hooks/RightsHook.h"
#include "core/hooks/WindowRegistry.h"
#include "core/state/ProgramState.h"
#include "platform/FlexGrid.h"
#include "platform/MsgBox.h"
#include "platform/Settings.h"
#include "printing/FrmDesigner.h"
#include "printing/PrintingWindows.h"
#include "printing/TextPage.h"
#include "PrintingFixtures.h"
#include "support/TestDatabase.h"

#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPdfWriter>
#include <QProcess>
#include <QTemporaryDir>

namespace {

TEST(VoucherPrintSlots, SlotChoice) {
    const struct {
        const char *form, *caption, *kind;
        int previous, slot;
    } cases[] = {
        {"frmnewsales", "", "SI", 0, 1},           {"FRMNEWSALES", "", "SR", 1, 2},
        {"frmnewsales", "", "PS", 0, 3},           {"frmnewsales", "", "PI", 7, 7},
        {"frmNewPurchaseInvoice", "", "PI", 0, 4}, {"frmNewPurchaseInvoice", "", "PR", 0, 5},
        {"frmNewPurchaseInvoice", "", "PP", 0, 6}, {"frmNewPurchaseInvoice", "", "SI", 3, 3},
        {"frmMR", "", "", 0, 7},                   {"frmDeliveryNote", "", "", 0, 8},
        {"frmCashPay", "Bank Payment", "", 0, 9},  {"frmCashPay", "bank payment", "", 0, 9},
        {"frmCashPay", "Cash Payment", "", 0, 11}, {"frmCashRcpt", "Bank Receipt", "", 0, 10},
        {"frmCashRcpt", "Cash Receipt", "", 0, 12}, {"frmJourEntry", "", "", 0, 13},
        {"frmCrNote", "", "", 0, 14},              {"frmDbNote", "", "", 0, 15},
        {"frmInwardFlow", "", "", 0, 16},          {"frmOutwardFlow", "", "", 0, 17},
        {"frmOS", "", "", 0, 18},                  {"frmShortage", "", "", 0, 19},
        {"frmExcess", "", "", 0, 20},              {"frmDamage", "", "", 0, 21},
        {"frmPOS", "", "XX", 0, 22},               {"frmSomethingElse", "", "SI", 5, 5},
        // The older forms print through their kind's slot, whatever was printed last.
        {"frmPurchaseReturn", "", "PR", 4, 5},     {"frmPurchaseReturn", "", "", 9, 5},
        {"frmSalesInvoice", "", "SI", 5, 1},       {"frmSalesReturn", "", "SR", 1, 2},
        {"frmSalesEstimation", "", "PS", 1, 3},
    };
    for (const auto& c : cases)
        EXPECT_EQ(VoucherPrint::slotFor(QString::fromLatin1(c.form), QString::fromLatin1(c.caption),
                                        QString::fromLatin1(c.kind), c.previous),
                  c.slot)
            << c.form << " " << c.kind;
    EXPECT_EQ(VoucherPrint::noFormatQuestion(QStringLiteral("frmCashPay")),
              QStringLiteral("No Format SetForCashPay.\nDo You Want To Set A Format Now").replace(
                  QStringLiteral("SetFor"), QStringLiteral("Set For")));
}

const QByteArray kTextLayout =
    "##^400^400^200^0^200^0^DOSMODE-Normal Print^CUSTOM^5^20^0^0^2^1^1^0^1^0^1^Invoice^DOSMODE-Normal Print^##\r\n"
    "#HLb^True^SHOP^0^0^9^Courier^True^False^^#\r\n"
    "#HLn^True^0^200^1080^1^#\r\n"
    "#FLb^True^Total<^430^0^9^Courier^False^True^Net Amount^#\r\n"
    "#GLb^True^M\xfcller^0^0^9^Courier^False^False^^#\r\n";

class VoucherPrintTest : public ProgramCompanyDbTest {
protected:
    QTemporaryDir dir;
    QStringList shown;
    QString savedPort;
    void SetUp() override {
        ProgramCompanyDbTest::SetUp();
        savedPort = gPrinterPort;
        gPrinterPort = QStringLiteral("dotmatrix");
        MsgBox::setHandler([this](const MsgBox::Request& r) {
            shown << r.text;
            return r.buttons == MsgBox::OkOnly ? int(MsgBox::Ok) : int(MsgBox::No);
        });
        gConn.execute(QStringLiteral("UPDATE layout SET filedest = NULL WHERE slno BETWEEN 1 AND 22"));
    }
    void TearDown() override {
        MsgBox::setHandler({});
        gPrinterPort = savedPort;
    }
    QString file(const QString& name, const QByteArray& bytes) { return writeTestFile(dir, name, bytes); }
    void setFormat(int slot, const QString& path) {
        gConn.execute(QStringLiteral("UPDATE layout SET filedest = ? WHERE slno = ?"), {QLatin1Char(' ') + path, slot});
    }
};

TEST_F(VoucherPrintTest, MessagesBeforePrinting) {
    const QString good = file(QStringLiteral("good.mrz"), kTextLayout);
    const QString older = file(QStringLiteral("old.mrz"), "##^2000^4000^1000^400^600^20^30^##\r\n");
    const QString shortHeader = file(QStringLiteral("short.mrz"), "##^1^2^##\r\n");
    const QString badRecord = file(QStringLiteral("bad.mrz"), QByteArray(kTextLayout).replace("^430^", "^abc^"));
    // A band's record of a kind the print does not know is an item of the band all the same.
    QByteArray hundredAndOne = QByteArray(kTextLayout) + "#DXx^True^0^0^#\r\n";
    for (int i = 0; i < 100; ++i) hundredAndOne += "#DLb^True^x^0^0^9^Courier^False^False^^#\r\n";
    const QString tooMany = file(QStringLiteral("many.mrz"), hundredAndOne);
    const struct {
        QString port;
        QVariant stored;
        VoucherPrint::Check check;
        QString message;
    } cases[] = {
        // no printer set: the voucher goes to a preview
        {QStringLiteral("  "), QLatin1Char(' ') + good, VoucherPrint::Check::Ready, QString()},
        // a fresh machine's first print of a kind with no layout: the question still comes
        {QStringLiteral(""), QVariant(), VoucherPrint::Check::NoFormat, QStringLiteral("No Format Set ForMR.")},
        {QStringLiteral("lp0"), QVariant(), VoucherPrint::Check::NoFormat,
         QStringLiteral("No Format Set ForMR.\nDo You Want To Set A Format Now").replace(QStringLiteral("Set ForMR"), QStringLiteral("Set ForMR"))},
        {QStringLiteral("lp0"), QStringLiteral("   "), VoucherPrint::Check::NoFormat, QString()},
        {QStringLiteral("lp0"), QStringLiteral(" /no/such/file.mrz"), VoucherPrint::Check::FileMissing,
         QStringLiteral("Invoice File Format Not Found")},
        {QStringLiteral("lp0"), QLatin1Char(' ') + older, VoucherPrint::Check::BadHeader, QStringLiteral("Error In Print Allignment")},
        {QStringLiteral("lp0"), QLatin1Char(' ') + shortHeader, VoucherPrint::Check::BadHeader, QStringLiteral("Error In Print Allignment")},
        {QStringLiteral("lp0"), QLatin1Char(' ') + badRecord, VoucherPrint::Check::ReadFailed, QStringLiteral("(record 4)")},
        {QStringLiteral("lp0"), QLatin1Char(' ') + tooMany, VoucherPrint::Check::ReadFailed,
         QStringLiteral("holds more than 100 items")},
        {QStringLiteral("lp0"), QLatin1Char(' ') + good + QLatin1Char(' '), VoucherPrint::Check::Ready, QString()},
    };
    for (const auto& c : cases) {
        gConn.execute(QStringLiteral("UPDATE layout SET filedest = ? WHERE slno = 7"), {c.stored});
        const VoucherPrint::Prepared p = VoucherPrint::prepare(gConn, 7, c.port, QStringLiteral("frmMR"));
        EXPECT_EQ(p.check, c.check) << c.stored.toString().toStdString();
        EXPECT_EQ(p.preview, c.port.trimmed().isEmpty()) << c.stored.toString().toStdString();
        if (!c.message.isEmpty()) {
            EXPECT_TRUE(p.message.contains(c.message)) << p.message.toStdString();
        }
    }
    gConn.execute(QStringLiteral("DELETE FROM layout WHERE slno = 19"));
    EXPECT_EQ(VoucherPrint::prepare(gConn, 19, QStringLiteral("lp0"), QStringLiteral("frmShortage")).check,
              VoucherPrint::Check::ReadFailed);
}

TEST_F(VoucherPrintTest, TextPrintOfAStandInVoucherGoesToThePrintCommand) {
    const QString out = dir.filePath(QStringLiteral("printed.prn"));
    const QString ini = dir.filePath(QStringLiteral("Corvena.ini"));
    IniFile::setPathOverride(ini);
    IniFile::write(QStringLiteral("PRINTER"), QStringLiteral("RawCommand"), QStringLiteral("cp {file} ") + out);
    setFormat(17, file(QStringLiteral("issue.sin"), kTextLayout));
    QWidget voucher;
    voucher.setObjectName(QStringLiteral("frmOutwardFlow"));
    auto* grid = new FlexGrid(&voucher);  // a voucher of no lines
    grid->setObjectName(QStringLiteral("flxProduct"));
    FrmDesigner designer;
    designer.PrintOut(&voucher, nullptr, QString());
    EXPECT_TRUE(shown.isEmpty()) << shown.join(QLatin1Char('|')).toStdString();
    QFile f(out);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray expected = QByteArray("\r\n\r\n\r\n")  // no detail rows: H + D empty lines
                                + "    Total\r\n"            // right aligned at its column
                                + "M\xfcller\r\n"             // a name with a marker letter, as typed
                                + "\r\n";                     // end skip
    EXPECT_EQ(f.readAll(), expected);
    f.close();

    // a print command that fails is reported
    IniFile::write(QStringLiteral("PRINTER"), QStringLiteral("RawCommand"), QStringLiteral("false {file}"));
    designer.PrintOut(&voucher, nullptr, QString());
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].startsWith(QStringLiteral("The voucher was not printed"))) << shown[0].toStdString();
    IniFile::setPathOverride(QString());
}

TEST_F(VoucherPrintTest, GraphicsPrintToPdfAndTheNoFormatQuestion) {
    QByteArray graphics = QByteArray(kTextLayout)
                              .replace("DOSMODE-Normal Print^CUSTOM", "WINDOWS^CUSTOM")
                              .replace("DOSMODE-Normal Print^##", "Windows^##")
                              .replace("^5^20^", "^21^29^");
    setFormat(17, file(QStringLiteral("je.jnz"), graphics));
    const QString pdf = dir.filePath(QStringLiteral("je.pdf"));
    const auto previous = FrmDesigner::setGraphicsDevice([pdf] { return std::unique_ptr<QPagedPaintDevice>(new QPdfWriter(pdf)); });
    QWidget voucher;
    voucher.setObjectName(QStringLiteral("frmOutwardFlow"));
    auto* grid = new FlexGrid(&voucher);
    grid->setObjectName(QStringLiteral("flxProduct"));
    registerPrintingWindows();
    ASSERT_TRUE(PrintHook::printOut(&voucher, nullptr, QString()));
    EXPECT_TRUE(shown.isEmpty()) << shown.join(QLatin1Char('|')).toStdString();
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    p.waitForFinished(30000);
    const QString text = QString::fromUtf8(p.readAllStandardOutput());
    EXPECT_TRUE(text.contains(QStringLiteral("SHOP"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QString::fromUtf8("M\u00fcller"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Total")));

    // a logo that is not an image ends the print with a message
    setFormat(17, file(QStringLiteral("logo.jnz"), graphics + "#HLg^True^0^0^" + dir.filePath(QStringLiteral("je.jnz")).toLatin1() + "^#\r\n"));
    PrintHook::printOut(&voucher, nullptr, QString());
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].contains(QStringLiteral("logo"))) << shown[0].toStdString();

    // no format: the question; Yes opens Set Format only with the designer's Save right
    shown.clear();
    MsgBox::setHandler([this](const MsgBox::Request& r) {
        shown << r.text;
        return r.buttons == MsgBox::OkOnly ? int(MsgBox::Ok) : int(MsgBox::Yes);
    });
    gConn.execute(QStringLiteral("UPDATE layout SET filedest = NULL WHERE slno = 17"));
    RightsHook::buttonRight = [](int, QChar) { return false; };
    PrintHook::printOut(&voucher, nullptr, QString());
    EXPECT_EQ(shown, QStringList({QStringLiteral("No Format Set ForOutwardFlow.\nDo You Want To Set A Format Now"),
                                  RightsHook::kNoRightMessage}));
    EXPECT_TRUE(gConn.scalar(QStringLiteral("SELECT filedest FROM layout WHERE slno = 17")).isNull());
    RightsHook::buttonRight = {};
    FrmDesigner::setGraphicsDevice(previous);
    PrintHook::installed = {};
    delete WindowRegistry::existingWindow(QStringLiteral("FrmDesigner"));
    WindowRegistry::unregisterWindow(QStringLiteral("FrmDesigner"));
}

TEST_F(VoucherPrintTest, APrintDropsTheDesignerItRanOn) {
    const QString ini = dir.filePath(QStringLiteral("Corvena.ini"));
    IniFile::setPathOverride(ini);
    IniFile::write(QStringLiteral("PRINTER"), QStringLiteral("RawCommand"),
                   QStringLiteral("cp {file} ") + dir.filePath(QStringLiteral("printed.prn")));
    QWidget voucher;
    voucher.setObjectName(QStringLiteral("frmOutwardFlow"));
    auto* grid = new FlexGrid(&voucher);
    grid->setObjectName(QStringLiteral("flxProduct"));
    registerPrintingWindows();
    const auto designer = [] { return WindowRegistry::existingWindow(QStringLiteral("FrmDesigner")); };

    // no format, and the question answered No: nothing printed, the designer stays
    ASSERT_TRUE(PrintHook::printOut(&voucher, nullptr, QString()));
    const QPointer<QWidget> first = designer();
    ASSERT_TRUE(first);
    EXPECT_EQ(shown.size(), 1);

    // a print: the next one starts on a fresh designer
    setFormat(17, file(QStringLiteral("flow.sin"), kTextLayout));
    PrintHook::printOut(&voucher, nullptr, QString());
    EXPECT_TRUE(first.isNull());
    EXPECT_EQ(designer(), nullptr);
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("printed.prn"))));

    // a designer the user has open is kept
    QWidget* open = WindowRegistry::window(QStringLiteral("FrmDesigner"));
    open->show();
    PrintHook::printOut(&voucher, nullptr, QString());
    EXPECT_EQ(designer(), open);
    EXPECT_EQ(shown.size(), 1) << shown.join(QLatin1Char('|')).toStdString();
    // and so is one in the main window's area, while its frame is minimised or hidden
    QMdiArea area;
    open->hide();
    QMdiSubWindow* frame = area.addSubWindow(open);
    frame->hide();
    PrintHook::printOut(&voucher, nullptr, QString());
    EXPECT_EQ(designer(), open);

    IniFile::setPathOverride(QString());
    PrintHook::installed = {};
    delete designer();
    WindowRegistry::unregisterWindow(QStringLiteral("FrmDesigner"));
}

}  // namespace
