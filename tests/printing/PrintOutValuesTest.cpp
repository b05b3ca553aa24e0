#include "support/BooksCheck.h"
#include "core/controls/CurrencyCvtr.h"
#include "core/state/ProgramState.h"
#include "core/ui/clsDays.h"
#include "platform/BCombo.h"
#include "platform/DatePicker.h"
#include "platform/FlexGrid.h"
#include "platform/MsgBox.h"
#include "platform/Settings.h"
#include "printing/FrmDesigner.h"
#include "printing/OlderFormPrint.h"
#include "printing/VoucherFields.h"
#include "PrintingFixtures.h"
#include "support/TestDatabase.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPdfWriter>
#include <QProcess>
#include <QTemporaryDir>

namespace {

// A text line with texts at given columns (counted from 1).
QByteArray at(std::initializer_list<std::pair<int, const char*>> pieces) {
    QByteArray line;
    for (const auto& [col, text] : pieces) {
        if (line.size() < col - 1) line += QByteArray(col - 1 - line.size(), ' ');
        line += text;
    }
    return line + "\r\n";
}

class PrintOutValuesTest : public ProgramCompanyDbTest {
protected:
    QTemporaryDir dir;
    QStringList shown;
    QString out;
    struct Saved {
        QString port = gPrinterPort, name = gCompName, user = gUserId, t1 = gTaxLabel1, t2 = gTaxLabel2,
                t3 = gTaxInfo.Tax3Label, currency = gCurrencyName;
        qint16 places = gDecimalPlaces;
        bool tax = gTaxApplicable, cess = gBlnCess;
    } saved;

    void SetUp() override {
        ProgramCompanyDbTest::SetUp();
        gPrinterPort = QStringLiteral("dotmatrix");
        gCompName = QStringLiteral("ACME");
        gUserId = QStringLiteral("asha");
        gTaxLabel1 = QStringLiteral("GST");
        gTaxLabel2 = QStringLiteral("SGST");
        gTaxInfo.Tax3Label = QStringLiteral("AST");
        gDecimalPlaces = 2;
        gTaxApplicable = true;
        gBlnCess = false;
        MsgBox::setHandler([this](const MsgBox::Request& r) {
            shown << r.text;
            return int(MsgBox::Ok);
        });
        out = dir.filePath(QStringLiteral("printed.prn"));
        IniFile::setPathOverride(dir.filePath(QStringLiteral("Corvena.ini")));
        IniFile::write(QStringLiteral("PRINTER"), QStringLiteral("RawCommand"), QStringLiteral("cp {file} ") + out);
        gConn.execute(QStringLiteral("UPDATE layout SET filedest = NULL WHERE slno BETWEEN 1 AND 22"));
        gConn.execute(QStringLiteral("UPDATE company SET City = 'Pune', Pin = NULL"));
        gConn.execute(QStringLiteral("DELETE FROM AccountLedger WHERE LedCode = 'PT1'"));
        gConn.execute(QStringLiteral("INSERT INTO AccountLedger (LedCode, LedName, HeadCode, kgst) "
                                     "VALUES ('PT1', 'Ravi Stores', 9, 'K-77')"));
        gConn.execute(QStringLiteral("DELETE FROM TransactionDetail WHERE Code IN (801, 802)"));
        gConn.execute(QStringLiteral("DELETE FROM TransactionMaster WHERE Code IN (801, 802)"));
        gConn.execute(QStringLiteral("INSERT INTO TransactionMaster (Code, TransType, VNo, TransDate) VALUES "
                                     "(801, 'SI', 15, '2026-01-05'), (802, 'PI', 15, '2026-01-05')"));
        gConn.execute(QStringLiteral("INSERT INTO TransactionDetail (Code, SlNo, PCode, BatchCode, tax) VALUES "
                                     "(801, 1, 'P1', 'B1', 10.005), (801, 2, 'P3', 'B3', 2.5), (802, 1, 'P1', 'B1', 99)"));
        gConn.execute(QStringLiteral("DELETE FROM GeneralLedger WHERE VNo = 15 AND VType IN ('SI', 'PI')"));
        BooksCheck::standPostings(gConn);
    }
    void TearDown() override {
        MsgBox::setHandler({});
        IniFile::setPathOverride(QString());
        gPrinterPort = saved.port;
        gCompName = saved.name;
        gUserId = saved.user;
        gTaxLabel1 = saved.t1;
        gTaxLabel2 = saved.t2;
        gTaxInfo.Tax3Label = saved.t3;
        gCurrencyName = saved.currency;
        gDecimalPlaces = saved.places;
        gTaxApplicable = saved.tax;
        gBlnCess = saved.cess;
    }
    void setFormat(int slot, const QByteArray& layoutBytes) {
        const QString path = writeTestFile(dir, QStringLiteral("slot%1.lay").arg(slot), layoutBytes);
        gConn.execute(QStringLiteral("UPDATE layout SET filedest = ? WHERE slno = ?"), {QLatin1Char(' ') + path, slot});
    }
    QByteArray printed() {
        QFile f(out);
        if (!f.open(QIODevice::ReadOnly)) return QByteArray("(nothing printed)");
        QByteArray bytes = f.readAll();
        f.close();
        QFile::remove(out);
        return bytes;
    }

    // A sales invoice of three lines, the second marked "x", with add/less and payment rows.
    void fillSalesInvoice(FakeVoucher& v) {
        v.text("txtBillNo", QStringLiteral("15"));
        v.date("dtpDate", QDate(2026, 1, 5));
        v.pick("bcPartyAcc", QStringLiteral("Ravi Stores"));
        v.grid("flxProd", {{"", "Sl No:", "Code", "Product", "Qty", "Amount"},
                           {"", "1", "P1", "Aspirin", "10", "125"},
                           {"x", "2", "P2", "Skipped", "1", "5"},
                           {"", "3", "P3", "Bandage", "0", "0"}});
        v.grid("flxadjust", {{"", "Account", "Amount"}, {"", "Freight", "10.00"}, {"", "Discount", "-5.00"}});
        v.grid("flxPay", {{"", "Mode Of Payment", "Amount"}, {"", "Card", "70.00"}, {"", "Cash", "50.00"}});
        v.text("txtnettot", QStringLiteral("120.00"));
        v.text("txtgrndtot", QStringLiteral("120.00"));
    }
};

// Width 10 cm (40 characters), header 1 line, detail lines 0 (as many as the
// voucher has), footer 1, adjustments 2, grand footer 1, payments 2.
const QByteArray kSalesText =
    "##^400^400^200^400^200^400^DOSMODE-Normal Print^CUSTOM^10^20^0^0^1^0^1^2^1^2^0^Invoice+Pay^DOSMODE-Normal Print^##\r\n"
    "#HLb^True^Name^0^0^9^Courier^False^False^Company Name^#\r\n"
    "#HLb^True^Party^800^0^9^Courier^False^False^Cash/Party Acc^#\r\n"
    "#HLb^True^Doctor^2500^0^9^Courier^False^False^Doctor Name^#\r\n"
    "#HLb^True^City^3000^0^9^Courier^False^False^City^#\r\n"
    "#DLb^True^Product^0^0^9^Courier^False^False^Product^#\r\n"
    "#DLb^True^Qty^1000^0^9^Courier^False^False^Qty^#\r\n"
    "#DLb^True^NetRate<^2000^0^9^Courier^False^True^Net Rate^#\r\n"
    "#DLb^True^Tax<^3300^0^9^Courier^False^True^GSTAmt^#\r\n"
    "#FLb^True^Net<^1000^0^9^Courier^False^True^Net Amount^#\r\n"
    "#FLb^True^Tot^1400^0^9^Courier^False^False^TotGSTAmt^#\r\n"
    "#ALb^True^Acc^0^0^9^Courier^False^False^Account^#\r\n"
    "#ALb^True^Amt<^1400^0^9^Courier^False^True^Amount^#\r\n"
    "#GLb^True^GT<^1000^0^9^Courier^False^True^Grand Total^#\r\n"
    "#PLb^True^Mode^0^0^9^Courier^False^False^Mode Of Payment^#\r\n"
    "#PLb^True^Amt<^1400^0^9^Courier^False^True^Amount^#\r\n";

TEST_F(PrintOutValuesTest, SalesInvoiceTextPrintEqualsTheExpectedFile) {
    setFormat(1, kSalesText);
    FakeVoucher v("frmnewsales");
    fillSalesInvoice(v);
    FakeVoucher details("frmGetdetails");
    details.grid("flxdet", {{"", "GST", "Manufacturer"}, {"", "(5%) 12.50", "Cipla"}, {"", "", ""}, {"", "", ""}});
    FrmDesigner designer;
    designer.PrintOut(&v.w, &details.w, QStringLiteral("SI"));
    const QByteArray expected =
        QByteArray("\x12\r\n")
        // the doctor box is missing: it prints empty and is reported, after the print
        + at({{1, "ACME"}, {8, "Ravi Stores"}, {29, "Pune"}})
        // row 2 is marked "x"; a quantity of 0 has a net rate of 0; an empty tax cell is 0.00
        + at({{1, "Aspirin"}, {10, "10"}, {22, "12.50"}, {29, " 12.50"}})
        + at({{1, "Bandage"}, {10, "0"}, {23, "0.00"}, {31, "0.00"}})
        // the tax total of the sales invoice 15, not the purchase of the same number
        + at({{7, "120.00"}, {14, "12.51"}})
        + at({{1, "Freight"}, {12, "10.00"}})
        + at({{1, "Discount"}, {12, "-5.00"}})
        + at({{7, "120.00"}})
        + at({{1, "Card"}, {12, "70.00"}})
        + at({{1, "Cash"}, {12, "50.00"}});
    EXPECT_EQ(printed(), expected);
    ASSERT_EQ(shown.size(), 1) << shown.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(shown[0].contains(QStringLiteral("cboDoctor"))) << shown[0].toStdString();

    // a sales return prints through slot 2: no adjustments, no payments, no format yet
    shown.clear();
    designer.PrintOut(&v.w, &details.w, QStringLiteral("SR"));
    EXPECT_EQ(designer.intVoucherSlot, 2);
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].startsWith(QStringLiteral("No Format Set Fornewsales."))) << shown[0].toStdString();

    // Each header field that fails has its own message, the same failure too.
    QByteArray twoDoctors = kSalesText;
    twoDoctors.append("#HLb^True^Doctor2^3500^0^9^Courier^False^False^Doctor Name^#\r\n");
    setFormat(1, twoDoctors);
    shown.clear();
    designer.PrintOut(&v.w, &details.w, QStringLiteral("SI"));
    ASSERT_EQ(shown.size(), 2) << shown.join(QLatin1Char('|')).toStdString();
    for (const QString& m : shown) EXPECT_TRUE(m.contains(QStringLiteral("cboDoctor"))) << m.toStdString();
}

TEST_F(PrintOutValuesTest, ReadFailuresEndThePrintWithTheirMessage) {
    setFormat(1, kSalesText);
    FrmDesigner designer;
    const struct {
        const char* missing;  // the control the stand-in lacks, or a bad quantity
        const char* message;
    } cases[] = {{"flxdet", "flxdet"}, {"flxPay", "flxPay"}, {"txtnettot", "txtnettot"}, {"qty", "Row 1"}};
    for (const auto& c : cases) {
        shown.clear();
        FakeVoucher v("frmnewsales");
        v.text("txtBillNo", QStringLiteral("15"));
        v.pick("bcPartyAcc", QStringLiteral("Ravi Stores"));
        v.text("cboDoctor", QString());
        const bool badQty = QByteArray(c.missing) == "qty";
        v.grid("flxProd", {{"", "Product", "Qty", "Amount"}, {"", "Aspirin", badQty ? "ten" : "10", "125"}});
        v.grid("flxadjust", {{"", "Account", "Amount"}});
        if (QByteArray(c.missing) != "flxPay") v.grid("flxPay", {{"", "Mode Of Payment", "Amount"}});
        if (QByteArray(c.missing) != "txtnettot") v.text("txtnettot", QStringLiteral("1"));
        v.text("txtgrndtot", QStringLiteral("1"));
        FakeVoucher details("frmGetdetails");
        if (QByteArray(c.missing) != "flxdet") details.grid("flxdet", {{"", "GST"}, {"", ""}});
        designer.PrintOut(&v.w, &details.w, QStringLiteral("SI"));
        EXPECT_EQ(printed(), QByteArray("(nothing printed)")) << c.missing;
        ASSERT_EQ(shown.size(), 1) << c.missing;
        EXPECT_TRUE(shown[0].contains(QString::fromLatin1(c.message))) << shown[0].toStdString();
    }
}

TEST_F(PrintOutValuesTest, HeaderValuesOfTheVoucherGroups) {
    FieldCatalogue catalogue;
    const QDateTime now(QDate(2026, 2, 3), QTime(14, 5, 6));
    auto valueOf = [&](QWidget* form, int slot, const char* field) {
        catalogue.sbFillFieldCatalogue(slot, CatalogueSettings::fromProgramState());
        WindowValues values(gConn, form, nullptr, catalogue,
                            {slot, CatalogueSettings::fromProgramState(), QStringLiteral("asha"), QStringLiteral("ACME"),
                             QStringLiteral("1 Main Road"), now});
        layout::Label l;
        l.caption = QStringLiteral("caption");
        l.boundField = QString::fromLatin1(field);
        const QString v = values.header(l);
        EXPECT_TRUE(values.notes.isEmpty()) << field << values.notes.join(QLatin1Char('|')).toStdString();
        return v;
    };
    FakeVoucher sales("frmnewsales");
    sales.text("txtBillNo", QStringLiteral("15"));
    sales.date("dtpDate", QDate(2026, 1, 5));
    sales.pick("bcPartyAcc", QStringLiteral("Ravi Stores"));
    sales.text("txtDCNo", QStringLiteral("DC-9"));
    FakeVoucher cash("frmnewsales");
    cash.pick("bcPartyAcc", QStringLiteral("CASH account"));
    // The company's default cash ledger under its own name, on a sales and a counter bill.
    const QString cashLedger =
        gConn.scalar("SELECT l.LedName FROM ParamList p JOIN AccountLedger l ON l.LedCode = p.ParamValue "
                     "WHERE p.ParamType = 4 AND p.ParamName = 'Cash'").toString();
    ASSERT_FALSE(cashLedger.isEmpty());
    ASSERT_NE(cashLedger.compare(QStringLiteral("Cash Account"), Qt::CaseInsensitive), 0);
    FakeVoucher ownCash("frmnewsales");
    ownCash.pick("bcPartyAcc", cashLedger.toUpper());
    FakeVoucher counterCash("frmPOS");
    counterCash.pick("bcPartyAcc", cashLedger);
    FakeVoucher journal("frmJourEntry");
    journal.text("TxtVNo", QStringLiteral("J4"));
    journal.date("dtJourdate", QDate(2026, 12, 31));
    FakeVoucher credit("frmCrNote");
    credit.pick("bcAcc", QStringLiteral("Asha Traders"));
    FakeVoucher pos("frmPOS");
    pos.text("TxtVNo", QStringLiteral("P7"));
    const struct {
        QWidget* form;
        int slot;
        const char *field, *value;
    } cases[] = {
        {&sales.w, 1, "company name", "ACME"},
        {&sales.w, 1, "City", "Pune"},
        {&sales.w, 1, "Pincode", ""},                    // a NULL company column
        {&sales.w, 1, "Voucher No", "15"},
        {&sales.w, 1, "Date", "05/Jan/2026"},
        {&sales.w, 1, "Customer Tax1 No:", "K-77"},
        {&sales.w, 1, "Customer VAT No:", ""},
        {&sales.w, 1, "Cash/Credit", "CREDIT"},
        {&cash.w, 1, "Cash/Credit", "CASH"},
        {&ownCash.w, 1, "Cash/Credit", "CASH"},
        {&counterCash.w, 22, "Cash/Credit", "CASH"},
        {&sales.w, 1, "DC No.", "DC-9"},
        {&sales.w, 2, "DC No.", "caption"},              // only the sales invoice has it
        {&sales.w, 1, "Time", "02:05:06 PM"},
        {&sales.w, 1, "User", "asha"},
        {&sales.w, 1, "", "caption"},                    // free text
        {&journal.w, 13, "Journal No", "J4"},
        {&journal.w, 13, "Date", "31/Dec/2026"},
        {&credit.w, 14, "Party Account", "Asha Traders"},
        {&pos.w, 22, "Voucher No", "P7"},                // the counter bill's own number
        {&pos.w, 22, "DC No.", ""},                      // which the counter keeps none of
        {&pos.w, 22, "Company Name", "ACME"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(valueOf(c.form, c.slot, c.field), QString::fromLatin1(c.value)) << c.field << " slot " << c.slot;
}

TEST_F(PrintOutValuesTest, FooterAndGrandFooterValues) {
    gCurrencyName = QStringLiteral("Rupees");
    FieldCatalogue catalogue;
    auto valueOf = [&](QWidget* form, int slot, int band, const char* field) {
        catalogue.sbFillFieldCatalogue(slot, CatalogueSettings::fromProgramState());
        WindowValues values(gConn, form, nullptr, catalogue,
                            {slot, CatalogueSettings::fromProgramState(), QStringLiteral("asha"), QString(), QString(),
                             QDateTime(QDate(2026, 2, 3), QTime(9, 0, 0))});
        layout::Label l;
        l.caption = QStringLiteral("caption");
        l.boundField = QString::fromLatin1(field);
        return band == layout::Footer ? values.footer(l) : values.grand(l);
    };
    FakeVoucher ret("frmnewsales");
    ret.text("txtRmk", QStringLiteral("damaged box"));
    ret.text("txttottax", QStringLiteral("4.50"));
    FakeVoucher purchase("frmNewPurchaseInvoice");
    purchase.text("TxtVNo", QStringLiteral("15"));
    purchase.text("txtgrndtot", QStringLiteral("250"));
    FakeVoucher mr("frmMR");
    mr.label("lblGrandTotAmt", QStringLiteral("1234.5"));
    FakeVoucher receipt("frmCashRcpt");
    auto* cvtr = new CurrencyCvtr(&receipt.w);
    cvtr->setObjectName(QStringLiteral("CurrencyCvtr"));
    cvtr->bcCurrency->AddItem(QStringLiteral("US Dollar"));
    cvtr->setListIndex(0);
    cvtr->setConversionAmt(Money::fromText(QStringLiteral("12.3456")));
    const struct {
        QWidget* form;
        int slot, band;
        const char *field, *value;
    } cases[] = {
        {&ret.w, 2, layout::Footer, "Remarks", "damaged box"},
        {&ret.w, 2, layout::Footer, "Total Tax", "4.50"},
        {&ret.w, 2, layout::Footer, "VAT", "caption"},
        {&purchase.w, 4, layout::Footer, "TotGSTAmt", "99"},
        {&purchase.w, 5, layout::Footer, "TotGSTAmt", "0"},  // a purchase return of the same number has no lines
        {&mr.w, 7, layout::Footer, "Grand Total", "1234.50"},
        {&receipt.w, 12, layout::Footer, "Conv. Total", "12.35"},
        {&receipt.w, 12, layout::Footer, "Currency", "US Dollar"},
        {&receipt.w, 12, layout::Footer, "Total Amount", "caption"},  // another slot's field
        {&purchase.w, 4, layout::Grand, "Grand Total", "250"},
        {&purchase.w, 4, layout::Grand, "Date", "03/Feb/2026"},
        {&purchase.w, 4, layout::Grand, "Logged User", "asha"},
        {&purchase.w, 19, layout::Grand, "Grand Total", "caption"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(valueOf(c.form, c.slot, c.band, c.field), QString::fromLatin1(c.value)) << c.field << " slot " << c.slot;
    EXPECT_EQ(valueOf(&mr.w, 7, layout::Footer, "GT in Words"), clsDays().sbConvertoWords(Money::fromText(QStringLiteral("1234.5"))));
    EXPECT_TRUE(valueOf(&mr.w, 7, layout::Footer, "GT in Words").startsWith(QStringLiteral("Rupees One Thousand")));
}

// Text forms of a cash receipt: one per account line.
TEST_F(PrintOutValuesTest, CashReceiptPrintsAFormPerLine) {
    setFormat(12,
              "##^400^400^200^0^200^0^DOSMODE-Normal Print^CUSTOM^5^20^1^1^1^1^1^0^0^0^1^Invoice^DOSMODE-Normal Print^##\r\n"
              "#HLb^True^No^0^0^9^Courier^False^False^Voucher No^#\r\n"
              "#DLb^True^Acc^0^0^9^Courier^False^False^Account^#\r\n"
              "#DLb^True^Amt<^1000^0^9^Courier^False^True^Amount^#\r\n"
              "#FLb^True^Conv<^1000^0^9^Courier^False^True^Conv. Total^#\r\n");
    FakeVoucher v("frmCashRcpt", "Cash Receipt");
    v.text("TxtVNo", QStringLiteral("7"));
    v.grid("flxCash", {{"", "Account", "Amount"}, {"", "Rent", "5.00"}, {"", "Fees", "6.00"}, {"", "Tips", "7.00"}});
    auto* cvtr = new CurrencyCvtr(&v.w);
    cvtr->setObjectName(QStringLiteral("CurrencyCvtr"));
    cvtr->setConversionAmt(Money::fromText(QStringLiteral("3")));
    FrmDesigner designer;
    designer.PrintOut(&v.w, nullptr, QString());
    const struct {
        const char *account, *amount;
    } lines[] = {{"Rent", "5.00"}, {"Fees", "6.00"}, {"Tips", "7.00"}};
    QByteArray expected;
    for (const auto& l : lines) {
        expected += "\r\n";                                    // top scroll line
        if (l.account == lines[0].account) expected += "\x1bj1";  // reverse feed before the first form only
        expected += "\x12\r\n" + at({{1, "7"}}) + at({{1, l.account}, {9, l.amount}});
        expected += at({{10, "3.00"}}) + "\r\n";                // footer, end skip line
    }
    EXPECT_EQ(printed(), expected);
    EXPECT_TRUE(shown.isEmpty()) << shown.join(QLatin1Char('|')).toStdString();
}

// Graphics: a sales invoice whose lines do not fit the detail band continues on
// pages that repeat the header; a bank receipt prints a page per line.
TEST_F(PrintOutValuesTest, GraphicsContinuationAndPagePerLine) {
    const QString pdf = dir.filePath(QStringLiteral("print.pdf"));
    const auto previous = FrmDesigner::setGraphicsDevice([pdf] { return std::unique_ptr<QPagedPaintDevice>(new QPdfWriter(pdf)); });
    setFormat(1,
              "##^400^400^200^0^200^0^WINDOWS^A4^21^29^0^2^2^2^1^0^0^0^0^Invoice^Windows^##\r\n"
              "#HLb^True^Name^0^0^11^Courier New^False^False^Company Name^#\r\n"
              "#DLb^True^Product^0^0^11^Courier New^False^False^Product^#\r\n"
              "#FLb^True^Net^0^0^11^Courier New^False^False^Net Amount^#\r\n"
              "#FLb^True^LOST^0^600^11^Courier New^False^False^^#\r\n");  // below the footer's one line
    FakeVoucher v("frmnewsales");
    v.text("txtnettot", QStringLiteral("NETSUM"));
    v.grid("flxProd", {{"", "Product"}, {"", "Alpha"}, {"", "Bravo"}, {"", "Charlie"}, {"", "Delta"}, {"", "Echo"}});
    FakeVoucher details("frmGetdetails");
    details.grid("flxdet", {{"", "GST"}});
    FrmDesigner designer;
    designer.PrintOut(&v.w, &details.w, QStringLiteral("SI"));
    EXPECT_TRUE(shown.isEmpty()) << shown.join(QLatin1Char('|')).toStdString();
    ASSERT_EQ(pdfPages(pdf), 3);
    const struct {
        int page;
        QStringList has, lacks;
    } pages[] = {{1, {"ACME", "Alpha", "Bravo"}, {"Charlie", "NETSUM"}},
                 {2, {"ACME", "Charlie", "Delta"}, {"Alpha", "Echo", "NETSUM"}},
                 {3, {"ACME", "Echo", "NETSUM"}, {"Delta", "LOST"}}};
    for (const auto& p : pages) {
        const QString text = pdfText(pdf, p.page);
        for (const QString& s : p.has) EXPECT_TRUE(text.contains(s)) << p.page << " " << s.toStdString() << "\n" << text.toStdString();
        for (const QString& s : p.lacks) EXPECT_FALSE(text.contains(s)) << p.page << " " << s.toStdString();
    }

    // detail lines 0: the band is as long as the voucher and the rows break two
    // lines above the page end (67 lines on A4), the new page repeating the header
    setFormat(1,
              "##^400^400^200^0^200^0^WINDOWS^A4^21^29^0^2^2^0^1^0^0^0^0^Invoice^Windows^##\r\n"
              "#HLb^True^Name^0^0^11^Courier New^False^False^Company Name^#\r\n"
              "#DLb^True^Product^0^0^11^Courier New^False^False^Product^#\r\n"
              "#FLb^True^Net^0^0^11^Courier New^False^False^Net Amount^#\r\n");
    FakeVoucher longer("frmnewsales");
    longer.text("txtnettot", QStringLiteral("NETSUM"));
    QList<QStringList> rows{{"", "Product"}};
    for (int r = 1; r <= 70; ++r) rows << QStringList{QString(), QStringLiteral("R%1").arg(r, 2, 10, QLatin1Char('0'))};
    longer.grid("flxProd", rows);
    designer.PrintOut(&longer.w, &details.w, QStringLiteral("SI"));
    EXPECT_TRUE(shown.isEmpty()) << shown.join(QLatin1Char('|')).toStdString();
    ASSERT_EQ(pdfPages(pdf), 2);
    const QString first = pdfText(pdf, 1), second = pdfText(pdf, 2);
    // R63 stands on line 2 + 62 + 1 and moves down by 67/84 of a line as printed: past line 65
    EXPECT_TRUE(first.contains(QStringLiteral("R62")) && !first.contains(QStringLiteral("R63")) &&
                !first.contains(QStringLiteral("NETSUM")))
        << first.toStdString();
    EXPECT_TRUE(second.contains(QStringLiteral("ACME")) && second.contains(QStringLiteral("R63")) &&
                second.contains(QStringLiteral("R70")) && second.contains(QStringLiteral("NETSUM")))
        << second.toStdString();

    setFormat(10,
              "##^400^400^200^0^200^0^WINDOWS^A4^21^29^0^1^2^2^1^0^0^0^0^Invoice^Windows^##\r\n"
              "#HLb^True^No^0^0^11^Courier New^False^False^Voucher No^#\r\n"
              "#DLb^True^Acc^0^0^11^Courier New^False^False^Account^#\r\n"
              "#FLb^True^FOOT^0^0^11^Courier New^False^False^^#\r\n");
    FakeVoucher bank("frmCashRcpt", "Bank Receipt");
    bank.text("TxtVNo", QStringLiteral("V42"));
    bank.grid("flxCash", {{"", "Account"}, {"", "Rent"}, {"", "Fees"}, {"", "Tips"}});
    designer.PrintOut(&bank.w, nullptr, QString());
    EXPECT_TRUE(shown.isEmpty()) << shown.join(QLatin1Char('|')).toStdString();
    ASSERT_EQ(pdfPages(pdf), 3);
    const char* accounts[] = {"Rent", "Fees", "Tips"};
    for (int p = 1; p <= 3; ++p) {
        const QString text = pdfText(pdf, p);
        EXPECT_TRUE(text.contains(QStringLiteral("V42")) && text.contains(QStringLiteral("FOOT"))) << text.toStdString();
        for (int a = 0; a < 3; ++a) EXPECT_EQ(text.contains(QString::fromLatin1(accounts[a])), a == p - 1) << p << accounts[a];
    }
    FrmDesigner::setGraphicsDevice(previous);
}

TEST_F(PrintOutValuesTest, DetailFieldsOfARow) {
    gConn.execute(QStringLiteral("DELETE FROM productbatch WHERE pcode = 'P7'"));
    gConn.execute(QStringLiteral("INSERT INTO productbatch (pcode, batchcode, salesrate, salesrate2) VALUES ('P7', 'B1', 12.5, 11)"));
    gConn.execute(QStringLiteral("DELETE FROM manufacturer WHERE ManfCode = 'CIPLA01'"));
    gConn.execute(QStringLiteral("INSERT INTO manufacturer (ManfCode, ManfName) VALUES ('CIPLA01', 'Cipla')"));
    gConn.execute(QStringLiteral("DELETE FROM productslab WHERE pcode = 'P7'"));
    gConn.execute(QStringLiteral("INSERT INTO productslab (pcode, tax1, purchase) VALUES ('P7', 971, 0), ('P7', 972, 1)"));
    gConn.execute(QStringLiteral("DELETE FROM slabdet WHERE Code IN (971, 972)"));
    gConn.execute(QStringLiteral("INSERT INTO slabdet (Code, SlNo, StartDate, EndDate, Rate) VALUES "
                                 "(971, 1, '2020-01-01', '2099-12-31', 5), (972, 1, '2020-01-01', '2099-12-31', 18)"));
    FakeVoucher sales("frmnewsales");
    sales.date("dtpDate", QDate(2026, 1, 5));
    sales.grid("flxProd", {{"", "Code", "Qty", "Amount", "PTS", "Tot. Disc", "Disc Amt"},
                           {"", "P7", "4", "10", "grid pts", "1.25", "other"}});
    FakeVoucher details("frmGetdetails");
    details.grid("flxdet", {{"", "Manufacturer", "Expiry Date", "Qty X Rate", "Vat(Inc.Free)", "PTS"},
                            {"", "Cipla", "15/Mar/2027", "40.00", "(5%) 2.00", "9.50"}});
    // 1010.50 / 101 is 10.004950...: at two decimals 10.00 (rounded once, not 10.0050 first)
    FakeVoucher uneven("frmnewsales");
    uneven.grid("flxProd", {{"", "Code", "Qty", "Amount"}, {"", "P7", "101", "1010.50"}});
    // The purchase window's pack column, "Packing" as its field; its line discount in "Disc Amt"
    FakeVoucher purchase("frmNewPurchaseInvoice");
    purchase.grid("flxProd", {{"", "Code", "Packing", "Disc Amt"}, {"", "P7", "10's", "3.35"}});
    FakeVoucher cash("frmCashPay", "Cash Payment");
    cash.grid("flxCash", {{"", "Account", "Towards V Type", "Cheque No", "Expiry Date", "PTR"},
                          {"", "Rent", "pr", "C-1", "03/2028", "7.25"}});
    FieldCatalogue catalogue;
    auto valueOf = [&](QWidget* form, QWidget* form2, int slot, const char* field) {
        WindowValues values(gConn, form, form2, catalogue,
                            {slot, CatalogueSettings::fromProgramState(), QString(), QString(), QString(), QDateTime::currentDateTime()});
        layout::Label l;
        l.caption = QStringLiteral("caption");
        l.boundField = QString::fromLatin1(field);
        return values.detail(l, 1);
    };
    const struct {
        QWidget *form, *form2;
        int slot;
        const char *field, *value;
    } cases[] = {
        {&sales.w, &details.w, 1, "Sales Rate1", "12.50"},
        {&sales.w, &details.w, 1, "sales rate2", "11.00"},
        {&sales.w, &details.w, 1, "Net Rate", "2.50"},
        {&uneven.w, &details.w, 1, "Net Rate", "10.00"},
        {&purchase.w, &details.w, 4, "Packing", "10's"},
        {&purchase.w, &details.w, 4, "Disc Amt", "3.35"},
        {&sales.w, &details.w, 1, "Disc Amt", "1.25"},  // "Tot. Disc" where the grid has it
        {&sales.w, &details.w, 1, "Manufacturer", "Cipla"},
        {&sales.w, &details.w, 1, "Manfcode", "CIPL"},
        {&sales.w, &details.w, 1, "Expiry", "Mar/27"},
        {&sales.w, &details.w, 1, "Gross Amount", "40.00"},
        {&sales.w, &details.w, 1, "VAT Amt", " 2.00"},
        {&sales.w, &details.w, 1, "GST%", "5"},       // the sales side's slab
        {&sales.w, &details.w, 4, "GST%", "18"},      // the purchase side's
        {&sales.w, &details.w, 1, "PTS", "9.50"},     // the details window on slots 1 to 6
        {&sales.w, &details.w, 1, "PTR", "9.50"},
        {&sales.w, &details.w, 1, "Batch", ""},       // no such column
        {&sales.w, &details.w, 1, "", "caption"},
        {&cash.w, nullptr, 11, "Towards V Type", "Purchase Return"},
        {&cash.w, nullptr, 11, "Chq No", "C-1"},
        {&cash.w, nullptr, 11, "Expiry", "Mar/28"},
        {&cash.w, nullptr, 11, "PTR", "7.25"},        // the voucher grid's own column elsewhere
    };
    for (const auto& c : cases)
        EXPECT_EQ(valueOf(c.form, c.form2, c.slot, c.field), QString::fromLatin1(c.value)) << c.field << " slot " << c.slot;
    // a field of the details window on a print without it ends the print
    EXPECT_THROW(valueOf(&cash.w, nullptr, 11, "Gross Amount"), VoucherFields::ValueError);
}

// Every detail field the catalogue offers a voucher type prints a value of
// the voucher's row, never the label's own caption: a voucher window whose
// grids carry every column a detail field reads, each cell its own text; and
// a point-of-sale bill, whose grid heads its columns in its own words.
TEST_F(PrintOutValuesTest, EveryDetailFieldOfEveryTypePrintsItsRowsValue) {
    gBlnCess = true;
    gConn.execute(QStringLiteral("DELETE FROM productbatch WHERE pcode = 'P7'"));
    gConn.execute(QStringLiteral("INSERT INTO productbatch (pcode, batchcode, salesrate, salesrate2) VALUES ('P7', 'B1', 12.5, 11)"));
    gConn.execute(QStringLiteral("DELETE FROM manufacturer WHERE ManfCode IN ('CIPLA01', 'CELL01')"));
    gConn.execute(QStringLiteral("INSERT INTO manufacturer (ManfCode, ManfName) VALUES ('CIPLA01', 'Cipla'), "
                                 "('CELL01', 'cell Manufacturer')"));
    const QStringList headings = {
        "Sl No:", "Code",   "Product",        "Batch", "Qty",       "Free",      "Pack",    "Packing",   "Rate",
        "Tot. Disc", "MRP", "Tot. Tax",       "Amount", "Manufacturer", "Expiry Date", "CF", "PurRate", "SalesRate",
        "Account", "PTS",   "PTR",            "TVtype", "Towards V Type", "VNo", "TVNo",  "Narration", "Remarks",
        "Debit",   "Credit", "Comment",       "Cheque No", "Cheque Date", "ClrDate", "Party Amount"};
    QStringList row{QString()};
    for (const QString& h : headings)
        row << (h == QLatin1String("Qty") ? QStringLiteral("4")
                : h == QLatin1String("Amount") ? QStringLiteral("10.10")
                : h == QLatin1String("Code") ? QStringLiteral("P7")
                : h == QLatin1String("Expiry Date") ? QStringLiteral("15/Mar/2027")
                : QStringLiteral("cell ") + h);
    FakeVoucher form("frmAnyVoucher");
    for (const char* g : {"flxProd", "flxProduct", "flxCash", "flxJourEntry", "flxCredit", "flxDebit"})
        form.grid(g, {QStringList{QString()} + headings, row});
    FakeVoucher details("frmGetdetails");
    details.grid("flxdet", {{"", "Manufacturer", "Expiry Date", "Qty X Rate", "Vat(Inc.Free)", "CESS", "PTS", "GST", "SGST",
                             "AST", "Disc%"},
                            {"", "Cipla", "15/Mar/2027", "40.00", "(5%) 2.00", "(1%) 0.40", "9.50", "(5%) 1.00",
                             "(2%) 0.40", "(1%) 0.20", "2"}});
    for (int slot = 1; slot <= 22; ++slot) {
        FieldCatalogue catalogue;
        catalogue.sbFillFieldCatalogue(slot, CatalogueSettings::fromProgramState());
        WindowValues values(gConn, &form.w, &details.w, catalogue,
                            {slot, CatalogueSettings::fromProgramState(), QString(), QString(), QString(),
                             QDateTime::currentDateTime()});
        for (const QString& field : catalogue.strDFields) {
            if (field.isEmpty()) continue;
            layout::Label l;
            l.caption = QStringLiteral("the caption");
            l.boundField = field;
            const QString value = values.detail(l, 1);
            EXPECT_NE(value, l.caption) << field.toStdString() << " slot " << slot;
            EXPECT_FALSE(value.isEmpty()) << field.toStdString() << " slot " << slot;
        }
    }
    // A point-of-sale bill, its grid headed as the counter heads it (the
    // serial number in its first column); the maker from its details window.
    FakeVoucher pos("frmPOS");
    pos.grid("flxProd", {{"SlNo", "Code", "Product Name", "Batch", "Qty", "Rate", "Amount", "Expiry Date", "TotalTax",
                          "TotalDisc", "Net Amt", "Trade Disc", "Trade %", "Packing", "MRP"},
                         {"1", "P7", "Crocin", "C202", "4", "2.53", "10.10", "15/Mar/2027", "0.48", "0.25", "9.85", "0",
                          "0", "10's", "3.10"}});
    FieldCatalogue catalogue;
    catalogue.sbFillFieldCatalogue(22, CatalogueSettings::fromProgramState());
    WindowValues values(gConn, &pos.w, &details.w, catalogue,
                        {22, CatalogueSettings::fromProgramState(), QString(), QString(), QString(), QDateTime::currentDateTime()});
    const struct {
        const char *field, *value;
    } bill[] = {{"Sl No", "1"},     {"Product", "Crocin"}, {"Pack", "10's"},       {"Disc Amt", "0.25"},
                {"Qty", "4"},       {"Amount", "10.10"},   {"Manufacturer", "Cipla"}, {"Manfcode", "CIPL"},
                {"Expiry", "Mar/27"}};
    for (const auto& b : bill) {
        layout::Label l;
        l.caption = QStringLiteral("the caption");
        l.boundField = QString::fromLatin1(b.field);
        EXPECT_EQ(values.detail(l, 1), QString::fromLatin1(b.value)) << b.field;
    }
    gConn.execute(QStringLiteral("DELETE FROM manufacturer WHERE ManfCode IN ('CIPLA01', 'CELL01')"));
    gConn.execute(QStringLiteral("DELETE FROM productbatch WHERE pcode = 'P7'"));
}

// Every payment field prints its cell from the payment grids as the sales
// windows caption them: the sales window's "Credit Card No/Cheque No" and
// "Cheque/Exp. Date", the older invoice's "CreditCard/Cheque No".
TEST_F(PrintOutValuesTest, PaymentFieldsReadEveryPaymentGrid) {
    FakeVoucher sales("frmnewsales");
    sales.grid("flxPay", {{"", "SlNo", "Mode Of Payment", "Credit Card No/Cheque No", "Type", "Bank/Cash",
                           "Cheque/Exp. Date", "Authentication/Comment", "Amount"},
                          {"", "1", "Credit Card", "4111-22", "Visa", "HDFC Bank", "05/Mar/2027", "OK 77", "70.00"}});
    FakeVoucher older("frmSalesInvoice");
    older.grid("flxPay", {{"", "SlNo", "Mode Of Payment", "CreditCard/Cheque No", "Type", "Bank/Cash",
                           "Cheque/Exp. Date", "Authentication/Comment", "Amount"},
                          {"", "1", "Cheque", "000123", "", "SBI", "06/Mar/2027", "", "50.00"}});
    FieldCatalogue catalogue;
    const auto valueOf = [&](QWidget* form, const char* field) {
        WindowValues values(gConn, form, nullptr, catalogue,
                            {1, CatalogueSettings::fromProgramState(), QString(), QString(), QString(), QDateTime::currentDateTime()});
        layout::Label l;
        l.caption = QStringLiteral("caption");
        l.boundField = QString::fromLatin1(field);
        return values.pay(l, 1);
    };
    const struct {
        QWidget* form;
        const char *field, *value;
    } cases[] = {
        {&sales.w, "Mode Of Payment", "Credit Card"}, {&sales.w, "CreditCard/Cheque No", "4111-22"},
        {&sales.w, "Type", "Visa"},                   {&sales.w, "Bank/Cash", "HDFC Bank"},
        {&sales.w, "Cheque/Exp.Date", "05/Mar/2027"}, {&sales.w, "Authentication/Comment", "OK 77"},
        {&sales.w, "Amount", "70.00"},                {&sales.w, "Narration", "caption"},
        {&older.w, "CreditCard/Cheque No", "000123"}, {&older.w, "Cheque/Exp.Date", "06/Mar/2027"},
    };
    for (const auto& c : cases) EXPECT_EQ(valueOf(c.form, c.field), QString::fromLatin1(c.value)) << c.field;
}

// An older form prints its lines and totals through its stand-in: the detail
// band reads the stand-in's grids, the footer its totals, and whatever the
// window has itself (its remarks, the adjustments grid) from the window.
TEST_F(PrintOutValuesTest, OlderFormsPrintThroughTheirStandIn) {
    FakeVoucher ret("frmPurchaseReturn");
    ret.text("TxtVNo", QStringLiteral("7"));
    ret.text("txtRmk", QStringLiteral("damaged"));
    ret.grid("flxProduct", {{"", "SlNo", "Code"}, {"", "1", "P1"}});
    ret.grid("flxadjust", {{"", "SlNo", "Add/ Less", "Account", "Amount"}, {"", "1", "Add", "Freight", "10.00"}});
    OlderFormPrintLine first;
    first.code = QStringLiteral("P1");
    first.product = QStringLiteral("Aspirin");
    first.batch = QStringLiteral("B1");
    first.manufacturer = QStringLiteral("Cipla");
    first.expiry = QStringLiteral("03/2028");
    first.qty = QStringLiteral("2");
    first.amount = QStringLiteral("211.41");
    first.gross = QStringLiteral("200.00");
    first.tax[0] = {QStringLiteral("4"), QStringLiteral("7.20")};
    first.vat = {QStringLiteral("12.5"), QStringLiteral("23.49")};
    OlderFormPrintLine second;
    second.complete = false;
    OlderFormPrintTotals totals;
    totals.net = QStringLiteral("211.41");
    totals.grand = QStringLiteral("221.41");
    OlderFormPrint standIn({first, second}, totals);

    FieldCatalogue catalogue;
    WindowValues values(gConn, &ret.w, &standIn, catalogue,
                        {5, CatalogueSettings::fromProgramState(), QString(), QString(), QString(),
                         QDateTime::currentDateTime()});
    auto label = [](const char* field) {
        layout::Label l;
        l.caption = QStringLiteral("caption");
        l.boundField = QString::fromLatin1(field);
        return l;
    };
    EXPECT_EQ(values.detailRows(), 2);
    EXPECT_FALSE(values.skipRow(1));
    EXPECT_TRUE(values.skipRow(2));
    const struct {
        const char *field, *value;
    } details[] = {{"Code", "P1"},           {"Product", "Aspirin"},   {"Batch", "B1"},
                   {"Qty", "2"},             {"Amount", "211.41"},     {"Manufacturer", "Cipla"},
                   {"Expiry", "Mar/28"},     {"Gross Amount", "200.00"}, {"GSTAmt", " 7.20"},
                   {"VAT Amt", " 23.49"},    {"Sl No", "1"}};
    for (const auto& d : details) EXPECT_EQ(values.detail(label(d.field), 1), QString::fromLatin1(d.value)) << d.field;
    EXPECT_EQ(values.footer(label("Net Amount")), "211.41");
    EXPECT_EQ(values.footer(label("Remarks")), "damaged");
    EXPECT_EQ(values.grand(label("Grand Total")), "221.41");
    EXPECT_EQ(values.adjustRows(), 1);
    EXPECT_EQ(values.adjust(label("Account"), 1), "Freight");
}

}  // namespace
