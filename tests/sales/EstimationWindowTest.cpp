#include "OlderSalesFixture.h"

#include "sales/frmSalesEstimation.h"

#include "platform/DatePicker.h"
#include "core/books/VoucherChecks.h"
#include "core/controls/CurrencyCvtr.h"
#include "core/hooks/PrintHook.h"
#include "reports/ReportDrill.h"
#include "sales/SalesSave.h"

#include <QComboBox>
#include <QGridLayout>

namespace {

// Answers every message box with `answer`, noting its text, the question
// about the rows left out too.
struct Boxes : oldersales::Boxes {
    Boxes() : oldersales::Boxes(true) {}
};

}  // namespace

using W = frmSalesEstimation;

// The older sales company (OlderSalesTest) with due days; the login holds
// every right of the estimation menu, and no other.
class EstimationWindowTest : public OlderSalesTest {
protected:
    void SetUp() override {
        OlderSalesTest::SetUp();
        gBlnSalesDue = true;
        RightsHook::menuRight = [](int id) { return id == W::kMenuId; };
        RightsHook::buttonRight = [](int id, QChar) { return id == W::kMenuId; };
    }

    // The window acting under its own menu.
    void open() { OlderSalesTest::open("frmSalesEstimation", false); }
    W* win() const { return qobject_cast<W*>(w.data()); }
    // A line by keys in the current row, its unit in bcpacking.
    void typeLine(const char* code, const char* batch, const char* qty, const char* free, const char* discPct,
                  const char* pack = "") {
        ASSERT_TRUE(child("bcpacking"));
        typeLineInRow(code, batch, qty, free, discPct, pack);
    }
    static QString ledger(int vno) {
        return text(QStringLiteral("SELECT GROUP_CONCAT(CONCAT_WS('/', SlNo, LedCode, COALESCE(DbAmt + 0e0, '-'), "
                                   "COALESCE(CrAmt + 0e0, '-'), blnAdjust) ORDER BY SlNo, LedCode SEPARATOR ' ') "
                                   "FROM GeneralLedger WHERE VType = 'PS' AND VNo = ?"),
                    {vno});
    }
    // Balances, Inventory and running stock: what no estimation moves.
    static QString untouched() {
        return text(QStringLiteral("SELECT CONCAT((SELECT COUNT(*) FROM AccountLedger WHERE Balance <> 0), ' ', "
                                   "(SELECT COUNT(*) FROM Inventory), ' ', (SELECT GROUP_CONCAT(CONCAT(p.pCode, ':', "
                                   "p.stock + 0e0, '/', b.Stock + 0e0) ORDER BY p.pCode) FROM Product p JOIN "
                                   "ProductBatch b ON b.pcode = p.pCode))"));
    }

    Restore<bool, QString, QString, QTime> keepC_{gBlnSalesDue, gEmpId, gUserId, gDayClosing};
};

// An estimation typed by keys (a pack line with a free pack and 10% off, a
// single line, 50 freight added) saves as "PS" (the free pack as 10 units)
// with its ledger lines on no balance (the party owing the whole bill, so
// they balance) and no stock moved; recalled it shows read-only; edited it saves
// again under the same number and Code; cancelled its lines go.
TEST_F(EstimationWindowTest, TypedSavedRecalledEditedAndCancelled) {
    Boxes boxes;
    const QString before = untouched();
    open();
    EXPECT_EQ(child<NumericText>("txtBillNo")->Text(), QStringLiteral("1"));
    pick(child<BCombo>("bcPartyAcc"), QStringLiteral("Ravi Stores"));
    typeLine("P1", "B1", "2", "1", "10", "10's");
    // 800 less 80; tax 720 x 4% = 28.80; VAT (720 + 28.80) x 5% = 37.44
    EXPECT_EQ(row(1, {0, 5, 6, 7, 8, 9, 11, 12, 13, 14, 16, 17}),
              QStringLiteral("|B1|Jun/2099|10's|2.00|1.00|400.00|10.00|80.00|4.00|5.00|786.24"));
    typeLine("P2", "Z1", "3", "0", "0");
    typeAdjustment("Add", "Freight", "50");
    EXPECT_EQ(label("lblNetAmt"), QStringLiteral("1086.24"));
    EXPECT_EQ(label("lblAdjustTot"), QStringLiteral("50.00"));
    EXPECT_EQ(label("lblGrandTotAmt"), QStringLiteral("1136.24"));

    click("CmdSave");
    EXPECT_EQ(boxes, QStringList{QStringLiteral("The row[s] 3 can't be saved.\r\n Do you want to continue?")});
    EXPECT_EQ(text("SELECT CONCAT_WS('|', LedCodeDr, LedCodeCr, Amt + 0e0, DueDays, CompanyLed) FROM "
                   "TransactionMaster WHERE TransType = 'PS' AND VNo = 1"),
              QStringLiteral("D1|SA|1086.24|0|0"));
    EXPECT_EQ(text("SELECT GROUP_CONCAT(CONCAT_WS('/', Qty + 0e0, FreeQty + 0e0, cf, tax + 0e0, vat + 0e0, RateID) "
                   "ORDER BY SlNo) FROM TransactionDetail"),
              QStringLiteral("2/10/10/28.8/5/0,3/0/1/0/0/0"))
        << "the free pack kept in base units, as every window keeps free goods";
    // The sales window, which takes free goods in base units, reads the same 10.
    const std::optional<SalesSave::Stored> asSaved = SalesSave(conn()).recall(QStringLiteral("PS"), 1);
    ASSERT_TRUE(asSaved);
    EXPECT_EQ(asSaved->lines.value(0).freeQty, Quantity::fromUnits(10));
    EXPECT_EQ(ledger(1), QStringLiteral("1/D1/1136.24/-/0 1/FR/-/50/-1 1/SA/-/1086.24/0"));
    EXPECT_EQ(untouched(), before);
    EXPECT_EQ(child<NumericText>("txtBillNo")->Text(), QStringLiteral("2")) << "cleared for the next";

    boxes.clear();
    typeNumber(QStringLiteral("1"));
    EXPECT_FALSE(child<QPushButton>("CmdSave")->isEnabled()) << "shown read-only";
    EXPECT_EQ(row(1, {0, 8, 9, 12, 13, 17}), QStringLiteral("|2.00|1.00|10.00|80.00|786.24"));
    EXPECT_EQ(row(1, {0, 2, 3, 4}, "flxadjust"), QStringLiteral("|Add|Freight|50.00"));
    EXPECT_EQ(child<BCombo>("bcPartyAcc")->Text(), QStringLiteral("Ravi Stores"));
    EXPECT_EQ(label("LblTotalQty"), QStringLiteral("5"));
    EXPECT_EQ(label("lblGrandTotAmt"), QStringLiteral("1136.24"));
    const QString code = text("SELECT Code FROM TransactionMaster WHERE TransType = 'PS'");

    click("cmdedit");
    grid()->setFocus();
    grid()->setRow(2);
    grid()->setCol(W::kQty);
    typeInto(child("TxtQty"), QStringLiteral("1"));
    click("CmdSave");
    EXPECT_EQ(text("SELECT GROUP_CONCAT(CONCAT(VNo, '/', Code)) FROM TransactionMaster WHERE TransType = 'PS'"),
              QStringLiteral("1/") + code);
    EXPECT_EQ(ledger(1), QStringLiteral("1/D1/936.24/-/0 1/FR/-/50/-1 1/SA/-/886.24/0"));
    EXPECT_EQ(text("SELECT ParamValue FROM ParamList WHERE ParamName = 'PS'"), QStringLiteral("1"));

    typeNumber(QStringLiteral("1"));
    click("CmdDelete");
    EXPECT_EQ(boxes.last(), QStringLiteral("Do you want to Cancel the current Bill?"));
    EXPECT_EQ(ledger(1), QString());
    EXPECT_EQ(untouched(), before);
    typeNumber(QStringLiteral("1"));
    EXPECT_TRUE(child<QLabel>("lblCancel")->isVisibleTo(w));
    EXPECT_FALSE(child<QPushButton>("cmdedit")->isEnabled()) << "a cancelled estimation is not edited";
    EXPECT_FALSE(child<QPushButton>("CmdDelete")->isEnabled());
}

// An estimation the sales window saved opens through the report drill-down
// (the number into txtBillNo, ShowRecord) with its party and lines; browsing
// with the arrows steps between the numbers.
TEST_F(EstimationWindowTest, DrillShowsOneTheSalesWindowSavedAndArrowsBrowse) {
    Boxes boxes;
    SalesDocument d;
    d.type = QStringLiteral("PS");
    d.date = QDate::currentDate();
    d.partyCode = QStringLiteral("D1");
    d.partyName = QStringLiteral("Ravi Stores");
    d.depotCode = 1;
    zincSyrupOnly(d, 4);
    for (int i = 0; i < 2; ++i) ASSERT_TRUE(SalesSave(conn()).save(d, true).ok());

    std::optional<ReportDrill::Target> t = ReportDrill::documentRow(ReportDrill::DocumentDrill::SalesEstimate, 0, 0,
                                                                    QStringLiteral("2"),
                                                                    QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
    ASSERT_TRUE(t);
    EXPECT_EQ(ReportDrill::open(*t, nullptr, QStringLiteral("Report")), ReportDrill::Opened::Opened);
    w = qobject_cast<W*>(WindowRegistry::window(QStringLiteral("frmSalesEstimation")));
    ASSERT_TRUE(w);
    EXPECT_EQ(boxes, QStringList());
    EXPECT_EQ(child<NumericText>("txtBillNo")->Text(), QStringLiteral("2"));
    EXPECT_EQ(child<BCombo>("bcPartyAcc")->Text(), QStringLiteral("Ravi Stores"));
    // The sales window keeps no rate type: the line shows the default one.
    EXPECT_EQ(row(1, {0, 2, 5, 7, 8, 10, 11, 17}), QStringLiteral("|P2|Z1|Single|4.00|SalesRate 1|100.00|400.00"));
    EXPECT_EQ(label("lblNetAmt"), QStringLiteral("400.00"));
    EXPECT_FALSE(child<QPushButton>("CmdSave")->isEnabled());

    QTest::keyClick(child<NumericText>("txtBillNo")->findChild<QLineEdit*>(), Qt::Key_Down);
    EXPECT_EQ(child<NumericText>("txtBillNo")->Text(), QStringLiteral("1"));
    EXPECT_EQ(row(1, {2, 8}), QStringLiteral("P2|4.00"));
}

// The day-closing rule compares clock times: a closing time of 06:00 PM
// refuses nobody at 10:15 AM. After it, Edit and Cancel Bill refuse everyone
// but the built-in administrator.
TEST_F(EstimationWindowTest, DayClosingByClockTimes) {
    gBlnDayClosing = true;
    const struct {
        const char *closing, *now;
        bool after;
    } cases[] = {{"18:00", "10:15", false}, {"21:30", "10:00", false}, {"09:30", "10:00", true},
                 {"10:00", "10:00", false}, {"00:00", "00:01", true},  {"23:59", "23:59", false}};
    for (const auto& c : cases) {
        gDayClosing = QTime::fromString(QString::fromLatin1(c.closing), QStringLiteral("HH:mm"));
        EXPECT_EQ(afterDayClosing(QTime::fromString(QString::fromLatin1(c.now), QStringLiteral("HH:mm"))), c.after)
            << c.closing << " at " << c.now;
    }

    SalesDocument d;
    d.form = SalesDocument::Form::OlderEstimation;
    d.type = QStringLiteral("PS");
    d.date = QDate::currentDate();
    d.partyCode = QStringLiteral("D1");
    d.salesAccount = QStringLiteral("SA");
    zincSyrupOnly(d, 1);
    ASSERT_TRUE(SalesSave(conn()).save(d, true).ok());
    if (QTime::currentTime() < QTime(0, 1)) GTEST_SKIP() << "no minute after midnight has passed yet";
    gDayClosing = QTime(0, 0);
    Boxes boxes;
    open();
    gEmpId = QStringLiteral("E7");
    gUserId = QStringLiteral("clerk");
    typeNumber(QStringLiteral("1"));
    click("cmdedit");
    click("CmdDelete");
    EXPECT_EQ(boxes, (QStringList{QStringLiteral("User has no right to edit this voucher"),
                                  QStringLiteral("User has no right to delete this voucher")}));
    EXPECT_FALSE(child<QPushButton>("CmdSave")->isEnabled()) << "still read-only";

    gEmpId = QStringLiteral("E0");
    gUserId = QStringLiteral("Admin");
    boxes.clear();
    click("cmdedit");
    EXPECT_TRUE(child<QPushButton>("CmdSave")->isEnabled()) << "the administrator edits";
    click("CmdClear");
    typeNumber(QStringLiteral("1"));
    click("CmdDelete");
    EXPECT_EQ(boxes, QStringList{QStringLiteral("Do you want to Cancel the current Bill?")});
    EXPECT_EQ(text("SELECT Cancelled FROM TransactionMaster WHERE TransType = 'PS'"), QStringLiteral("1"));
}

// Print hands the window to the printer after the commit; every button
// refuses a user without a rights row for the estimation menu.
TEST_F(EstimationWindowTest, PrintAfterTheCommitAndRights) {
    Boxes boxes;
    QStringList printed;
    const OnExit unhook = notePrints(printed);
    open();
    EXPECT_EQ(RightsHook::menuIdOfWindow(w), W::kMenuId);
    child<QCheckBox>("chkPrint")->setChecked(true);
    pick(child<BCombo>("bcPartyAcc"), QStringLiteral("Ravi Stores"));
    typeLine("P2", "Z1", "1", "0", "0");
    click("CmdSave");
    EXPECT_EQ(printed, QStringList{QStringLiteral("frmSalesEstimation 1")});

    // A login without the estimation's rights row.
    RightsHook::buttonRight = [](int, QChar) { return false; };
    boxes.clear();
    win()->CmdSave_Click();
    win()->CmdPrint_Click();
    win()->cmdedit_Click();
    win()->CmdDelete_Click();
    EXPECT_EQ(boxes, QStringList(4, RightsHook::kNoRightMessage));
    EXPECT_EQ(text("SELECT COUNT(*) FROM TransactionMaster"), QStringLiteral("1"));
}

// Ctrl+Alt+C copies the estimation's counted lines and add/less rows to the
// company's clipboard; Ctrl+Alt+V pastes them into the older invoice, and
// what the invoice copies pastes back into a new estimation, every line
// worked out again.
TEST_F(EstimationWindowTest, ClipboardBetweenEstimationAndInvoice) {
    Boxes boxes;
    open();
    pick(child<BCombo>("bcPartyAcc"), QStringLiteral("Ravi Stores"));
    typeLine("P1", "B1", "2", "1", "10", "10's");
    typeLine("P2", "Z1", "3", "0", "0");
    typeAdjustment("Less", "Freight", "20");
    QTest::keyClick(focused(), Qt::Key_C, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_EQ(text(QStringLiteral("SELECT CONCAT_WS('/', TransType, LedCodeDr, LedCodeCr, Amt + 0e0) FROM "
                                  "bufferheader")),
              QStringLiteral("PS/D1/SA/1086.24"));
    EXPECT_EQ(text(QStringLiteral("SELECT GROUP_CONCAT(CONCAT_WS('/', PCode, BatchCode, Qty + 0e0, FreeQty + 0e0, "
                                  "Packing, expirydate) ORDER BY SlNo) FROM bufferdetails")),
              QStringLiteral("P1/B1/2/1/10's/2099-06-01,P2/Z1/3/0/Single/2099-03-01"));
    EXPECT_EQ(text(QStringLiteral("SELECT CONCAT_WS('/', LedCode, DbAmt + 0e0, blnAdjust) FROM bufferledger")),
              QStringLiteral("FR/20/-1"));

    delete w;
    QWidget* invoice = WindowRegistry::window(QStringLiteral("frmSalesInvoice"));
    ASSERT_TRUE(invoice);
    RightsHook::actUnder(invoice, 500);
    invoice->show();
    QApplication::setActiveWindow(invoice);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::ControlModifier | Qt::AltModifier);
    FlexGrid* lines = invoice->findChild<FlexGrid*>(QStringLiteral("flxProduct"));
    EXPECT_EQ(lines->TextMatrix(1, W::kAmount), QStringLiteral("786.24"));
    EXPECT_EQ(lines->TextMatrix(2, W::kAmount), QStringLiteral("300.00"));
    EXPECT_EQ(invoice->findChild<FlexGrid*>(QStringLiteral("flxadjust"))->TextMatrix(1, W::aKind),
              QStringLiteral("Less"));
    lines->setTextMatrix(2, W::kMark, QStringLiteral("x"));  // left out of the copy
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_C, Qt::ControlModifier | Qt::AltModifier);
    delete invoice;

    open();
    boxes.clear();
    QTest::keyClick(focused(), Qt::Key_V, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_EQ(boxes, QStringList{QStringLiteral("This action will replace entries with data from clipboard. Are you sure?")});
    EXPECT_EQ(row(1, {0, 2, 5, 7, 8, 9, 11, 12, 13, 17}),
              QStringLiteral("|P1|B1|10's|2.00|1.00|400.00|10.00|80.00|786.24"));
    EXPECT_EQ(grid()->Rows(), 2);
    EXPECT_EQ(row(1, {0, 2, 3, 4}, "flxadjust"), QStringLiteral("|Less|Freight|20.00"));
    EXPECT_EQ(label("lblGrandTotAmt"), QStringLiteral("766.24"));
    EXPECT_TRUE(win()->isNewVoucher());
    for (const char* t : {"bufferheader", "bufferdetails", "bufferledger"})
        exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
}

// A line moved onto the product and batch of another adds its quantity and
// free quantity to the first and is left blank and marked; the totals count
// the merged line once.
TEST_F(EstimationWindowTest, RepeatedLineMergesWithItsFreeQuantity) {
    exec("INSERT INTO ProductBatch (pcode, batchcode, expirydate, salesrate, MRP, cf, Stock, status) VALUES "
         "('P2', 'Z2', '2099-05-31', 100, 120, 1, 0, 1)");
    Boxes boxes;
    open();
    pick(child<BCombo>("bcPartyAcc"), QStringLiteral("Ravi Stores"));
    typeLine("P2", "Z1", "3", "1", "0");
    typeLine("P2", "Z2", "2", "1", "0");
    EXPECT_EQ(label("LblTotalQty"), QStringLiteral("5"));
    grid()->setFocus();
    grid()->setRow(2);
    grid()->setCol(W::kBatch);
    pick(child<BCombo>("bcBatch"), QStringLiteral("Z1"));
    EXPECT_EQ(row(1, {0, 2, 5, 8, 9, 17}), QStringLiteral("|P2|Z1|5.00|2.00|500.00"));
    EXPECT_EQ(row(2, {0, 1, 2, 5, 8}), QStringLiteral("x|2|||"));
    EXPECT_EQ(label("lblNetAmt"), QStringLiteral("500.00"));
    EXPECT_EQ(label("LblTotalQty"), QStringLiteral("5"));
}

// The header stacks its shown captions and fields in their columns, so a
// field switched off leaves no empty row: without depots the party takes the
// first row, without registration the due days take the registration row.
TEST_F(EstimationWindowTest, HeaderStacksTheShownFields) {
    Restore keep(gBlnRegNo, gBlnSalesman);
    gBlnSalesman = true;
    struct Case {
        bool depot, regNo;
        int partyRow, dueRow;
    };
    for (const Case c : {Case{true, true, 2, 2}, Case{false, true, 1, 2}, Case{true, false, 2, 1},
                         Case{false, false, 1, 1}}) {
        gBlnDepot = c.depot;
        gBlnRegNo = c.regNo;
        open();
        ASSERT_TRUE(w->findChild<QGridLayout*>(QStringLiteral("header")));
        const std::string when = "depot " + std::to_string(c.depot) + ", registration " + std::to_string(c.regNo);
        EXPECT_EQ(headerRow(child("partyBox")), c.partyRow) << when;
        EXPECT_EQ(headerRow(child("lblPartyAcc")), c.partyRow) << when;
        EXPECT_EQ(headerRow(child("txtDueDays")), c.dueRow) << when;
        EXPECT_EQ(headerRow(child("Label11")), c.dueRow) << when;
        EXPECT_EQ(headerRow(child("bcSalesMan")), 1) << when;
        EXPECT_EQ(child("bcDepot")->isVisible(), c.depot) << when;
        EXPECT_EQ(child("lblRegNo")->isVisible(), c.regNo) << when;
        delete w;
    }
}

// The party's balance shows while its list has the focus, its drug licences
// (with the KGST-CST switch) once it is picked; a product's shelf once its
// code is taken; the company's tax numbers with tax and KGST-CST on.
TEST_F(EstimationWindowTest, PartyShelfAndTaxNumberLabels) {
    Restore keep(gKgstCst, gCompKgstNo, gCompCstNo, gCompVatNo, gTaxName1, gTaxName2);
    gKgstCst = true;
    gCompKgstNo = QStringLiteral("K-1");
    gCompCstNo = QStringLiteral("C-2");
    gCompVatNo = QStringLiteral("V-3");
    gTaxName1 = QStringLiteral("KGST");
    gTaxName2 = QStringLiteral("CST");
    // A balance stood by hand for the label; the books are whole again when the test ends.
    exec("UPDATE AccountLedger SET Balance = 250.5, DLNO = 'DL-11', DLNO2 = 'DL-22' WHERE LedCode = 'D1'");
    const OnExit zero([] { exec("UPDATE AccountLedger SET Balance = 0 WHERE LedCode = 'D1'"); });
    exec("DELETE FROM ShelfDetails");
    exec("INSERT INTO ShelfDetails (ShelfCode, ShelfDesc) VALUES ('S1', 'Rack 4')");
    exec("UPDATE Product SET shelfcode = 'S1' WHERE pCode = 'P1'");
    Boxes boxes;
    open();
    EXPECT_EQ(label("lblKgst") + "|" + label("lblCst") + "|" + label("lblVatNo"),
              QStringLiteral("KGST: K-1|CST: C-2|VAT No: V-3"));
    EXPECT_TRUE(child("lblKgst")->isVisible());
    EXPECT_FALSE(child("LblBalance")->isVisible());
    EXPECT_FALSE(child("lblShelfName")->isVisible());

    pick(child<BCombo>("bcPartyAcc"), QStringLiteral("Ravi Stores"));
    EXPECT_EQ(label("lblNLicense") + "|" + label("lblNLicense1"), QStringLiteral("DL-11|DL-22"));
    child("txtRmk")->setFocus();
    EXPECT_FALSE(child("LblBalance")->isVisible()) << "hidden once the list is left";
    child("bcPartyAcc")->setFocus();
    EXPECT_TRUE(child("LblBalance")->isVisible());
    EXPECT_EQ(label("LblBalance"), QStringLiteral("Balance = 250.50 Db"));
    child("txtRmk")->setFocus();
    EXPECT_FALSE(child("LblBalance")->isVisible());

    grid()->setFocus();
    grid()->setCol(W::kCode);
    typeInto(child("TxtCode"), QStringLiteral("P1"));
    EXPECT_TRUE(child("lblShelfName")->isVisible());
    EXPECT_EQ(label("lblShelfName"), QStringLiteral("Rack 4"));

    gKgstCst = false;
    boxes.answer = MsgBox::No;  // the entries not saved are not kept
    click("CmdClear");
    EXPECT_FALSE(child("lblKgst")->isVisible()) << "the tax numbers follow the switch";
    exec("UPDATE AccountLedger SET DLNO = 'DL-99' WHERE LedCode = 'D1'");
    pick(child<BCombo>("bcPartyAcc"), QStringLiteral("Ravi Stores"));
    EXPECT_EQ(label("lblNLicense"), QStringLiteral("DL-11")) << "without the switch a pick reads no licence";
    EXPECT_EQ(boxes.size(), 1) << boxes.join(" | ").toStdString();
}

// In a multi-currency company the net total shows in the currency picked,
// and a click on the net total converts it again once it has changed.
TEST_F(EstimationWindowTest, NetTotalInAnotherCurrency) {
    Restore keep(gBlnMultiCurrency, gLocalCurrency);
    dollarAt80();
    Boxes boxes;
    open();
    auto* cvtr = child<CurrencyCvtr>("CurrencyCvtr");
    ASSERT_TRUE(cvtr->isVisible());
    pick(child<BCombo>("bcPartyAcc"), QStringLiteral("Ravi Stores"));
    typeLine("P2", "Z1", "8", "0", "0");
    EXPECT_EQ(label("LblNetTotal"), QStringLiteral("800.00"));
    const int usd = cvtr->ItemTextIndex(QStringLiteral("USD"));
    ASSERT_GT(usd, 0);
    cvtr->setListIndex(usd - 1);
    cvtr->bcCurrency->setFocus();
    QTest::keyClick(cvtr->bcCurrency, Qt::Key_Down);
    EXPECT_EQ(cvtr->lblExNetAmt->text(), QStringLiteral("10.000"));

    typeLine("P1", "B1", "1", "0", "0", "10's");  // 400 with 4% tax and 5% VAT: 436.80
    EXPECT_EQ(label("LblNetTotal"), QStringLiteral("1236.80"));
    EXPECT_EQ(cvtr->lblExNetAmt->text(), QStringLiteral("10.000")) << "until the total is clicked";
    QTest::mouseClick(child("LblNetTotal"), Qt::LeftButton);
    EXPECT_EQ(cvtr->lblExNetAmt->text(), QStringLiteral("15.460"));
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(" | ").toStdString();
}

// The cash-discount boxes refuse, on Enter and on the arrow keys, a figure
// past what an amount box takes: the message, and the focus stays.
TEST_F(EstimationWindowTest, CashDiscountKeysRefuseAFigurePastTheLimit) {
    open();
    pick(child<BCombo>("bcPartyAcc"), QStringLiteral("Ravi Stores"));
    typeLine("P2", "Z1", "3", "0", "0");
    for (const char* box : {"txtCDiscPer", "txtCashDisc"})
        for (Qt::Key key : {Qt::Key_Right, Qt::Key_Up, Qt::Key_Return}) {
            Boxes boxes;
            QLineEdit* edit = child(box)->findChild<QLineEdit*>();
            edit->setFocus();
            edit->selectAll();
            QTest::keyClicks(edit, QStringLiteral("99999999999"));
            QTest::keyClick(edit, key);
            EXPECT_TRUE(boxes.contains(QStringLiteral("Value entered is outside the permited limit")))
                << box << " " << key << ": " << boxes.join(" | ").toStdString();
            EXPECT_EQ(focused(), edit) << box << " " << key;
            edit->selectAll();
            QTest::keyClicks(edit, QStringLiteral("0"));
        }
}

// A percent typed into the cash discount writes the amount as a plain
// number ("30", not "30.00"); the percent is shown in the company's places
// and the grand total drops by the amount.
TEST_F(EstimationWindowTest, ACashDiscountPercentWritesThePlainAmount) {
    open();
    pick(child<BCombo>("bcPartyAcc"), QStringLiteral("Ravi Stores"));
    typeLine("P2", "Z1", "3", "0", "0");
    const Money net = Money::fromText(label("lblNetAmt"));
    ASSERT_TRUE(net.isPositive());
    const Money grand = Money::fromText(label("lblGrandTotAmt"));
    Boxes boxes;
    QLineEdit* percent = child("txtCDiscPer")->findChild<QLineEdit*>();
    percent->setFocus();
    percent->selectAll();
    QTest::keyClicks(percent, QStringLiteral("10"));
    QTest::keyClick(percent, Qt::Key_Return);
    const Money amount = net.dividedHalfAway(Money::fromUnits(10), 2);
    EXPECT_EQ(child<NumericText>("txtCashDisc")->Text(), amount.toString());
    EXPECT_FALSE(child<NumericText>("txtCashDisc")->Text().endsWith(QLatin1String(".00")));
    EXPECT_EQ(child<NumericText>("txtCDiscPer")->Text(), QStringLiteral("10.00"));
    EXPECT_EQ(Money::fromText(label("lblGrandTotAmt")), grand - amount);
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(" | ").toStdString();
}

// The grid's number editors refuse, on Enter and on the arrow keys, a figure
// past what they take: the limit message, the focus stays in the editor and
// the cell keeps its value.
TEST_F(EstimationWindowTest, GridEditorsRefuseAFigurePastTheLimit) {
    gRateEdit = true;  // the rate takes an editor only while rates may be edited
    open();
    pick(child<BCombo>("bcPartyAcc"), QStringLiteral("Ravi Stores"));
    typeLine("P2", "Z1", "3", "0", "0");
    struct Case {
        int col;
        const char* editor;
        const char* figure;
    };
    for (const Case& c : {Case{W::kQty, "TxtQty", "2147483648"}, Case{W::kFree, "TxtFree", "2147483648"},
                          Case{W::kRate, "TxtRate", "99999999999"}})
        for (Qt::Key key : {Qt::Key_Return, Qt::Key_Right, Qt::Key_Down}) {
            const QString before = grid()->TextMatrix(1, c.col);
            grid()->setFocus();
            grid()->setRow(1);
            grid()->setCol(W::kCode);
            grid()->setCol(c.col);
            QWidget* box = child(c.editor);
            QLineEdit* edit = qobject_cast<QLineEdit*>(box) ? qobject_cast<QLineEdit*>(box) : box->findChild<QLineEdit*>();
            ASSERT_TRUE(edit && box->isVisible()) << c.editor;
            edit->setFocus();
            edit->selectAll();
            QTest::keyClicks(edit, QString::fromLatin1(c.figure));
            Boxes boxes;
            QTest::keyClick(edit, key);
            EXPECT_EQ(boxes, QStringList{QStringLiteral("Value entered is outside the permited limit")})
                << c.editor << " " << key;
            EXPECT_EQ(focused(), edit) << c.editor << " " << key;
            EXPECT_EQ(grid()->TextMatrix(1, c.col), before) << c.editor << " " << key;
            // The cell's own text back (the quantity box would drop the
            // decimal point of "3.00" typed, a figure it refuses to leave with).
            edit->setText(before);
        }
}

// Lines of one batch merge only in one unit: 2 packs and 1 single of B1 stay
// two lines (2 x 400 + 4% tax, VAT 5%: 873.60; 40 + 4%, 5%: 43.68; 917.28 in
// all, where merged as 3 packs they made 1310.40); the single taken in packs
// merges into the first.
TEST_F(EstimationWindowTest, LinesOfABatchInTwoUnitsStayApart) {
    Boxes boxes;
    open();
    pick(child<BCombo>("bcPartyAcc"), QStringLiteral("Ravi Stores"));
    typeLine("P1", "B1", "2", "0", "0", "10's");
    typeLine("P1", "B1", "1", "0", "0", "Single");
    EXPECT_EQ(row(1, {0, 5, 7, 8, 17}), QStringLiteral("|B1|10's|2.00|873.60"));
    EXPECT_EQ(row(2, {0, 5, 7, 8, 17}), QStringLiteral("|B1|Single|1.00|43.68"));
    EXPECT_EQ(label("lblNetAmt"), QStringLiteral("917.28"));
    grid()->setFocus();
    grid()->setRow(2);
    grid()->setCol(W::kPacking);
    pick(child<BCombo>("bcpacking"), QStringLiteral("10's"));
    EXPECT_EQ(row(1, {0, 7, 8, 17}), QStringLiteral("|10's|3.00|1310.40"));
    EXPECT_EQ(row(2, {0, 2, 5}), QStringLiteral("x||"));
    EXPECT_EQ(label("lblNetAmt"), QStringLiteral("1310.40"));
    EXPECT_EQ(boxes, QStringList());
}

// The code box takes neither a backslash nor an apostrophe: "P\1'" typed
// key by key reads "P1", whose product fills the row.
TEST_F(EstimationWindowTest, CodeBoxRefusesBackslashAndApostrophe) {
    Boxes boxes;
    open();
    QLineEdit* code = codeBox();
    ASSERT_TRUE(code);
    QTest::keyClicks(code, QStringLiteral("P\\1'"));
    EXPECT_EQ(code->text(), QStringLiteral("P1"));
    EXPECT_EQ(cell(1, W::kName), QStringLiteral("Paracetamol"));
    EXPECT_EQ(boxes, QStringList());
}

// The unit list left with a text that names no unit takes the single unit
// of a pack batch (3 x 40 + 4% tax + 5% VAT = 131.04); a unit named is
// taken as named (3 x 400: 1310.40).
TEST_F(EstimationWindowTest, UnitListLeftWithNoUnitChosenPicksTheSingleUnit) {
    const struct {
        const char* typed;
        const char *unit, *rate, *amount;
    } cases[] = {{"zz", "Single", "40.00", "131.04"}, {"10's", "10's", "400.00", "1310.40"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        Boxes boxes;
        open();
        pick(child<BCombo>("bcPartyAcc"), QStringLiteral("Ravi Stores"));
        typeLine("P1", "B1", "3", "0", "0", "10's");
        ASSERT_NO_FATAL_FAILURE(typeUnit(W::kPacking, "bcpacking", c.typed));
        EXPECT_EQ(row(1, {W::kMark, W::kPacking, W::kRate, W::kAmount}),
                  QStringLiteral("|%1|%2|%3").arg(QLatin1String(c.unit), QLatin1String(c.rate), QLatin1String(c.amount)));
        EXPECT_EQ(boxes, QStringList());
    }
}

// A rate the clerk typed stays the line's when its unit changes; the
// batch's own rate typed again is the batch's, and follows the unit.
TEST_F(EstimationWindowTest, ATypedRateStaysWhenTheUnitChanges) {
    gRateEdit = true;
    const struct {
        const char *typed, *rate, *amount;
    } cases[] = {{"412.37", "412.37", "1350.92"}, {"400", "40.00", "131.04"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        Boxes boxes;
        open();
        pick(child<BCombo>("bcPartyAcc"), QStringLiteral("Ravi Stores"));
        gRateEdit = false;
        typeLine("P1", "B1", "3", "0", "0", "10's");
        gRateEdit = true;
        grid()->setFocus();
        grid()->setRow(1);
        grid()->setCol(W::kRate);
        ASSERT_NO_FATAL_FAILURE(typeInto(child("TxtRate"), QString::fromLatin1(c.typed)));
        ASSERT_NO_FATAL_FAILURE(typeUnit(W::kPacking, "bcpacking", "Single"));
        EXPECT_EQ(row(1, {W::kMark, W::kPacking, W::kRate, W::kAmount}),
                  QStringLiteral("|Single|%1|%2").arg(QLatin1String(c.rate), QLatin1String(c.amount)));
        EXPECT_EQ(label("lblNetAmt"), QLatin1String(c.amount));
        EXPECT_EQ(boxes, QStringList());
    }
}

// Cancel Bill asks under the program's name (the question icon, No the
// default); a cancel that fails is told as "Data Deletion failed..." under
// "Failed" without an icon, and the estimation stays as it was.
TEST_F(EstimationWindowTest, CancelAskedUnderTheProgramsNameAndAFailureTold) {
    QList<MsgBox::Request> asked;
    int answer = MsgBox::No;
    const MsgBox::Handler previous = MsgBox::setHandler([&](const MsgBox::Request& r) {
        asked << r;
        return r.text.contains(QLatin1String("can't be saved")) ? int(MsgBox::Yes) : answer;
    });
    OnExit restore([previous] { MsgBox::setHandler(previous); });
    open();
    pick(child<BCombo>("bcPartyAcc"), QStringLiteral("Ravi Stores"));
    typeLine("P2", "Z1", "3", "0", "0");
    click("CmdSave");
    typeNumber("1");
    asked.clear();
    click("CmdDelete");
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked.at(0).text, QStringLiteral("Do you want to Cancel the current Bill?"));
    EXPECT_EQ(asked.at(0).title, QStringLiteral("Corvena"));
    EXPECT_EQ(asked.at(0).icon, int(MsgBox::Question));
    EXPECT_EQ(asked.at(0).defaultButton, int(MsgBox::DefaultButton2));

    exec("RENAME TABLE Payments TO Payments_away");
    OnExit back([] { exec("RENAME TABLE Payments_away TO Payments"); });
    asked.clear();
    answer = MsgBox::Yes;
    click("CmdDelete");
    ASSERT_EQ(asked.size(), 2);
    EXPECT_TRUE(asked.at(1).text.startsWith(QLatin1String("Data Deletion failed...\n"))) << asked.at(1).text.toStdString();
    EXPECT_EQ(asked.at(1).title, QStringLiteral("Failed"));
    EXPECT_EQ(asked.at(1).icon, int(MsgBox::NoIcon));
    EXPECT_EQ(text("SELECT COALESCE(Cancelled, 0) FROM TransactionMaster WHERE TransType = 'PS'"), QStringLiteral("0"));
    EXPECT_EQ(ledger(1), QStringLiteral("1/D1/300/-/0 1/SA/-/300/0"));
    // The window is cleared for the next estimation all the same.
    EXPECT_EQ(child<NumericText>("txtBillNo")->Text(), QStringLiteral("2"));
    EXPECT_EQ(row(1, {0, 1, 2}), QStringLiteral("x|1|"));
}

// Leaving an add/less row's account shows the account's balance from the
// start of the period to the estimation's date, estimations left out: a
// debit, a credit, none.
TEST_F(EstimationWindowTest, AdjustmentAccountsBalanceShown) {
    Boxes boxes;
    exec("INSERT INTO GeneralLedger (VDate, SlNo, VType, VNo, LedCode, DbAmt, CrAmt) VALUES "
         "(CURDATE(), 1, 'JE', 1, 'BK1', 250, NULL), (CURDATE(), 2, 'JE', 1, 'FR', NULL, 250), "
         "(CURDATE(), 1, 'PS', 9, 'BK1', NULL, 1000), (CURDATE(), 2, 'PS', 9, 'FR', 1000, NULL)");
    exec("UPDATE AccountLedger SET Balance = 250 WHERE LedCode = 'BK1'");
    exec("UPDATE AccountLedger SET Balance = -250 WHERE LedCode = 'FR'");
    open();
    pick(child<BCombo>("bcPartyAcc"), QStringLiteral("Ravi Stores"));
    for (auto [account, balance] : {std::pair{"City Bank", "Current Bal. Dr.|250.00"},
                                    {"Freight", "Current Bal. Cr.|250.00"}, {"Counter Cash", "Current Bal. Dr.|0.000"}}) {
        typeAdjustment("Add", account, "10");
        EXPECT_EQ(label("lblCurBal1") + QLatin1Char('|') + label("lblABalance"), QString::fromLatin1(balance)) << account;
    }
    EXPECT_EQ(boxes, QStringList());
    exec("DELETE FROM GeneralLedger WHERE VNo = 9 AND VType = 'PS'");
}

// The stock caption and figure stay hidden and empty on a new estimation; a
// line's batch shows its stock in the line's unit; Clear hides them again.
TEST_F(EstimationWindowTest, StockShownForALineAndHiddenByClear) {
    Boxes boxes;  // Clear asks about the unsaved line
    open();
    const auto stock = [this] {
        return QStringLiteral("%1 %2 %3")
            .arg(child("lblStock")->isVisible())
            .arg(child("lblStockQty")->isVisible())
            .arg(label("lblStockQty"));
    };
    EXPECT_EQ(stock(), QStringLiteral("0 1 ")) << "opened";
    pick(child<BCombo>("bcPartyAcc"), QStringLiteral("Ravi Stores"));
    typeLine("P1", "B1", "2", "0", "0", "10's");
    EXPECT_EQ(stock(), QStringLiteral("1 1 0.00")) << "the new line has no batch";
    grid()->setFocus();
    grid()->setRow(1);
    EXPECT_EQ(stock(), QStringLiteral("1 1 50.00")) << "500 units in packs of 10";
    click("CmdClear");
    EXPECT_EQ(stock(), QStringLiteral("0 1 "));
}

// A new estimation's add/less grid has its account column two blanks wider and
// its amount column two narrower than the older invoices' grid, one row numbered 1.
TEST_F(EstimationWindowTest, ClearedAdjustmentGridColumns) {
    open();
    FlexGrid* adj = grid("flxadjust");
    FlexGrid wanted(w);
    wanted.setFont(adj->font());
    wanted.setFormatString(QStringLiteral("^   |>SlNo |<Add/ Less     |<Account%1|>Amount%2")
                               .arg(QString(45, QLatin1Char(' ')), QString(17, QLatin1Char(' '))));
    for (int c = 0; c < 5; ++c) EXPECT_EQ(adj->ColWidth(c), wanted.ColWidth(c)) << c;
    EXPECT_EQ(QStringLiteral("%1|%2|%3").arg(adj->Rows()).arg(adj->TextMatrix(1, 0), adj->TextMatrix(1, 1)),
              QStringLiteral("2|x|1"));
}

// The batch list's arrows: Left at the start of the text back to the entry
// column before as the sales grid counts them (the code: the name filled in
// takes no entry), Right at its end on past the expiry to the unit; with Shift
// wherever the caret stands.
TEST_F(EstimationWindowTest, TheBatchListsArrowsMoveAlongTheLine) {
    using namespace oldersales;
    const struct {
        Qt::Key caret, key;
        Qt::KeyboardModifiers mods;
        int toCol;
    } cases[] = {
        {Qt::Key_Home, Qt::Key_Left, Qt::NoModifier, kCode},
        {Qt::Key_End, Qt::Key_Left, Qt::NoModifier, kBatch},  // the caret moves in the text
        {Qt::Key_End, Qt::Key_Right, Qt::NoModifier, kPacking},
        {Qt::Key_End, Qt::Key_Left, Qt::ShiftModifier, kCode},
        {Qt::Key_Home, Qt::Key_Right, Qt::ShiftModifier, kPacking},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "key " << c.key << " mods " << int(c.mods));
        open();
        typeLine("P1", "B1", "2", "1", "0", "10's");
        grid()->setFocus();
        grid()->setRow(1);
        grid()->setCol(kBatch);
        auto* batches = child<BCombo>("bcBatch");
        ASSERT_TRUE(batches->isVisible());
        batches->setFocus();
        QTest::keyClick(batches->lineEdit(), c.caret);
        QTest::keyClick(batches->lineEdit(), c.key, c.mods);
        EXPECT_EQ(grid()->Col(), c.toCol);
    }
}

// A batch picked over a line's batch that is gone from the product since the
// list was filled: the line's batch, expiry, unit, rate type, rate, VAT
// percent, MRP and PTR are emptied and it counts no more; its quantities,
// discount percent and the tax and AST percents stay.
TEST_F(EstimationWindowTest, BatchNotFoundEmptiesTheBatchsFigures) {
    exec("INSERT INTO ProductBatch (pcode, batchcode, expirydate, salesrate, displayrate, MRP, PTR, cf, Packing, Stock, "
         "status, tax, ast, vat) VALUES ('P1', 'B9', '2099-06-30', 400, 380, 450, 350, 10, '10''s', 500, 1, 4, 0, 5)");
    exec("INSERT INTO Inventory (InvDate, PCode, BatchCode, dcode, OS) VALUES ('2020-04-01', 'P1', 'B9', 1, 500)");
    Boxes boxes;
    open();
    pick(child<BCombo>("bcPartyAcc"), QStringLiteral("Ravi Stores"));
    typeLine("P1", "B1", "2", "1", "10", "10's");
    const QList<int> kept{W::kQty, W::kFree, W::kDiscPer, W::kTax, W::kAst};
    QStringList before;
    for (int c : kept) before << grid()->TextMatrix(1, c);
    ASSERT_EQ(before.value(3), QStringLiteral("4.00"));
    grid()->setFocus();
    grid()->setRow(1);
    grid()->setCol(W::kBatch);
    ASSERT_GE(child<BCombo>("bcBatch")->ListTextIndex(QStringLiteral("B9")), 0);
    exec("DELETE FROM Inventory WHERE BatchCode = 'B9'");
    exec("DELETE FROM ProductBatch WHERE BatchCode = 'B9'");
    typeInto(child("bcBatch"), QStringLiteral("B9"));
    for (int c : {W::kBatch, W::kExpiry, W::kPacking, W::kMulti, W::kRate, W::kVat, W::kAmount, W::kMrp, W::kPtr})
        EXPECT_EQ(grid()->TextMatrix(1, c), QString()) << c;
    QStringList after;
    for (int c : kept) after << grid()->TextMatrix(1, c);
    EXPECT_EQ(after, before);
    EXPECT_EQ(grid()->TextMatrix(1, 0), QStringLiteral("x"));
    EXPECT_EQ(label("lblNetAmt"), QStringLiteral("0.00"));
    EXPECT_EQ(boxes, QStringList());
}

// The save's refusals and the number it takes: a net total below 0 by a paisa
// is refused on the add/less page and one of exactly 0 saves; a recalled
// estimation on a locked date is not saved again (the date takes the focus)
// while a new one on that date is; an estimation saved by another user since
// the number showed leaves this one the next number, and says so.
TEST_F(EstimationWindowTest, SaveRefusalsAndTheNumberTaken) {
    Restore<bool, quint8, QString> lock{gBlnEditLock, gEditLockType, gBlockDate};
    gBlnEditLock = false;
    Boxes boxes;
    open();
    const char* stored = "SELECT GROUP_CONCAT(CONCAT_WS('/', VNo, Amt + 0e0) ORDER BY VNo) FROM TransactionMaster "
                         "WHERE TransType = 'PS'";
    pick(child<BCombo>("bcPartyAcc"), QStringLiteral("Ravi Stores"));
    typeLine("P2", "Z1", "1", "0", "0");
    ASSERT_EQ(label("lblNetAmt"), QStringLiteral("100.00"));
    typeAdjustment("Less", "Freight", "100.01");
    click("CmdSave");
    EXPECT_EQ(boxes.value(1), QStringLiteral("Net Total can not be less than zero"));
    EXPECT_EQ(child<QTabWidget>("stSales")->currentIndex(), 1);
    EXPECT_EQ(text(stored), QString());
    // The amount typed again, the net total is 0.
    FlexGrid* adj = grid("flxadjust");
    adj->setFocus();
    adj->setRow(1);
    adj->setCol(4);
    typeInto(child("txtAmt"), QStringLiteral("100"));
    EXPECT_EQ(label("lblGrandTotAmt"), QStringLiteral("0.00"));
    boxes.clear();
    click("CmdSave");
    EXPECT_EQ(boxes.size(), 1) << boxes.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(text(stored), QStringLiteral("1/100"));
    EXPECT_EQ(ledger(1), QStringLiteral("1/D1/0/-/0 1/FR/100/-/-1 1/SA/-/100/0"));

    typeNumber("1");
    click("cmdedit");
    gBlnEditLock = true;
    gEditLockType = 0;
    gBlockDate = QLocale::c().toString(QDate::currentDate(), QStringLiteral("dd/MMM/yyyy"));
    boxes.clear();
    click("CmdSave");
    EXPECT_EQ(boxes.last(), QStringLiteral("No transactions are allowed on this date."));
    EXPECT_TRUE(child("dtpDate")->isAncestorOf(focused()) || focused() == child("dtpDate"));
    EXPECT_EQ(text(stored), QStringLiteral("1/100"));
    EXPECT_TRUE(child<QPushButton>("CmdSave")->isEnabled()) << "the estimation stays under edit";

    click("CmdClear");
    ASSERT_EQ(child<NumericText>("txtBillNo")->Text(), QStringLiteral("2"));
    boxes.clear();
    pick(child<BCombo>("bcPartyAcc"), QStringLiteral("Ravi Stores"));
    typeLine("P2", "Z1", "2", "0", "0");
    // Another user saves estimation 2 meanwhile.
    SalesDocument d;
    d.form = SalesDocument::Form::OlderEstimation;
    d.type = QStringLiteral("PS");
    d.date = QDate::currentDate();
    d.partyCode = QStringLiteral("D1");
    d.salesAccount = QStringLiteral("SA");
    zincSyrupOnly(d, 1);
    ASSERT_TRUE(SalesSave(conn()).save(d, true).ok());
    click("CmdSave");
    EXPECT_EQ(boxes.value(1), QStringLiteral("The invoice is saves as 3"));
    EXPECT_EQ(text(stored), QStringLiteral("1/100,2/100,3/200"));
    EXPECT_EQ(text("SELECT ParamValue FROM ParamList WHERE ParamName = 'PS'"), QStringLiteral("3"));
}

// A recalled or pasted estimation without add/less rows shows the add/less
// grid as the older invoice lays it out, its account and amount columns two
// blanks narrower than a new estimation's; one empty row, numbered 1.
TEST_F(EstimationWindowTest, AdjustmentGridOfAnEstimationWithoutRows) {
    Boxes boxes;
    open();
    FlexGrid* adj = grid("flxadjust");
    const auto widths = [](FlexGrid* g) {
        QStringList w;
        for (int c = 0; c < 5; ++c) w << QString::number(g->ColWidth(c));
        return w.join(QLatin1Char(' ')) + QStringLiteral(" %1|%2|%3").arg(g->Rows()).arg(g->TextMatrix(1, 0), g->TextMatrix(1, 1));
    };
    FlexGrid invoice(w);
    invoice.setFont(adj->font());
    invoice.setFormatString(QStringLiteral("^   |>SlNo |<Add/ Less     |<Account%1|>Amount%2;|x")
                                .arg(QString(43, QLatin1Char(' ')), QString(15, QLatin1Char(' '))));
    invoice.setTextMatrix(1, 1, QStringLiteral("1"));
    const QString cleared = widths(adj);
    ASSERT_NE(cleared, widths(&invoice));

    pick(child<BCombo>("bcPartyAcc"), QStringLiteral("Ravi Stores"));
    typeLine("P2", "Z1", "1", "0", "0");
    click("CmdSave");
    typeNumber("1");
    EXPECT_EQ(widths(adj), widths(&invoice)) << "recalled";
    QTest::keyClick(focused(), Qt::Key_C, Qt::ControlModifier | Qt::AltModifier);
    click("CmdClear");
    EXPECT_EQ(widths(adj), cleared);
    QTest::keyClick(focused(), Qt::Key_V, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_EQ(grid()->TextMatrix(1, W::kCode), QStringLiteral("P2")) << "pasted";
    EXPECT_EQ(widths(adj), widths(&invoice)) << "pasted";
    for (const char* t : {"bufferheader", "bufferdetails", "bufferledger"})
        exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
}

// A rate type picked prices the line from its batch column, a pack's rate
// divided by its units on a line in single units: P1's batch B1 (10's) sells
// at 400, 380 as its second rate, MRP 450, PTR 350; P2's batch Z1 (no pack,
// sold in single units) has no MRP nor PTR, which then show 0 at the
// company's decimals.
TEST_F(EstimationWindowTest, RateTypePricesTheLineFromItsBatchColumn) {
    gBlnMultiSaleRate = true;
    exec("UPDATE ProductBatch SET MRP = NULL, PTR = NULL WHERE pcode = 'P2'");
    Boxes boxes;
    open();
    pick(child<BCombo>("bcPartyAcc"), QStringLiteral("Ravi Stores"));
    // Each line on through its rate type and discounts.
    for (auto [code, batch, unit] : {std::tuple{"P1", "B1", "10's"}, {"P2", "Z1", ""}}) {
        typeLine(code, batch, "1", "0", "0", unit);
        pick(child<BCombo>("bcSalesRate"), QStringLiteral("SalesRate 1"));
        typeInto(child("ncDisc"), QStringLiteral("0"));
        typeInto(child("ncDisc"), QString());
    }
    ASSERT_EQ(grid()->TextMatrix(2, W::kCode), QStringLiteral("P2"));
    const struct {
        int row;
        const char *unit, *type;
        const char* figures;  // unit | rate type | rate | units | pack rate | MRP | PTR
    } cases[] = {
        {1, "10's", "SalesRate 1", "10's|SalesRate 1|400.00|10|400.00|450.00|350.00"},
        {1, "10's", "SalesRate 2", "10's|SalesRate 2|380.00|10|380.00|450.00|350.00"},
        {1, "Single", "SalesRate 2", "Single|SalesRate 2|38.00|1|380.00|45.00|35.00"},
        {1, "Single", "MRP", "Single|MRP|45.00|1|450.00|45.00|35.00"},
        {1, "10's", "PTR", "10's|PTR|350.00|10|350.00|450.00|350.00"},
        {2, "", "MRP", "Single|MRP|0.00|1|0.00|0.00|0.00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.row) + " " + c.unit + " " + c.type);
        grid()->setFocus();
        grid()->setRow(c.row);
        if (*c.unit) {
            grid()->setCol(W::kPacking);
            pick(child<BCombo>("bcpacking"), QString::fromLatin1(c.unit));
        }
        grid()->setCol(W::kMulti);
        BCombo* types = child<BCombo>("bcSalesRate");
        ASSERT_TRUE(types->isVisible());
        pick(types, QString::fromLatin1(c.type));
        EXPECT_EQ(row(c.row, {W::kPacking, W::kMulti, W::kRate, W::kCf, W::kPackRate, W::kMrp, W::kPtr}),
                  QString::fromLatin1(c.figures));
    }
    EXPECT_EQ(boxes, QStringList());
}

// Clear reads the sales account afresh: with none set any more it says so
// and the window closes; with none set the window does not open.
TEST_F(EstimationWindowTest, ClearWithoutASalesAccountClosesTheWindow) {
    const QString account = text("SELECT ParamValue FROM ParamList WHERE ParamName = 'Sales' AND ParamType = 4");
    ASSERT_FALSE(account.isEmpty());
    OnExit restore([account] {
        conn().execute(QStringLiteral("UPDATE ParamList SET ParamValue = ? WHERE ParamName = 'Sales' AND ParamType = 4"),
                       {account});
    });
    for (bool opened : {true, false}) {
        SCOPED_TRACE(opened ? "cleared" : "opened");
        Boxes boxes;
        if (opened) open();
        exec("UPDATE ParamList SET ParamValue = NULL WHERE ParamName = 'Sales' AND ParamType = 4");
        if (opened) click("CmdClear");
        else open();
        EXPECT_EQ(boxes, QStringList{QStringLiteral("Select a Sales Account from Settings")});
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(w.isNull()) << "the window closed";
    }
}

// A cash party disables the due days (an estimation stores none) and takes a
// patient's name; no working company stores 0.
TEST_F(EstimationWindowTest, CashPartyStoresNoDueDaysAndThePatient) {
    Restore<bool> patient{gBlnPatient};
    gBlnPatient = true;
    Boxes boxes;
    open();
    pick(child<BCombo>("bcPartyAcc"), QStringLiteral("Counter Cash"));
    EXPECT_FALSE(child("txtDueDays")->isEnabled());
    ASSERT_TRUE(child("txtPatName")->isEnabled());
    typeInto(child("txtPatName"), QStringLiteral("Asha"));
    typeLine("P2", "Z1", "1", "0", "0");
    click("CmdSave");
    EXPECT_EQ(boxes.filter(QStringLiteral("can't be saved")), boxes) << "nothing told but the rows left out";
    EXPECT_EQ(text("SELECT CONCAT_WS('|', LedCodeDr, COALESCE(DueDays, '-'), PName, CompanyLed) FROM "
                   "TransactionMaster WHERE TransType = 'PS' AND VNo = 1"),
              QStringLiteral("CS1|-|Asha|0"));
    EXPECT_EQ(ledger(1), QStringLiteral("1/CS1/100/-/0 1/SA/-/100/0"));
}

// No estimation on a future date: after the day's closing time one dated
// today is saved under tomorrow, and tomorrow is the latest date taken;
// before it, or with day closing off, tomorrow is refused.
TEST_F(EstimationWindowTest, FutureDateByTheDaysClosing) {
    const QTime now = QTime::currentTime();
    if (now < QTime(0, 1) || now >= QTime(23, 58)) GTEST_SKIP() << "too near midnight";
    const QDate today = QDate::currentDate();
    const struct {
        bool closing;
        QTime closes;
        int typed;  // days after today
        int saved;  // days after today; -1 for refused
    } cases[] = {{false, QTime(0, 0), 1, -1},
                 {true, QTime(0, 0), 0, 1},
                 {true, QTime(0, 0), 1, 1},
                 {true, QTime(0, 0), 2, -1},
                 {true, QTime(23, 59), 1, -1},
                 {true, QTime(23, 59), 0, 0}};
    int saved = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.closing << " " << c.closes.toString().toStdString() << " +" << c.typed);
        gBlnDayClosing = c.closing;
        gDayClosing = c.closes;
        Boxes boxes;
        open();
        pick(child<BCombo>("bcPartyAcc"), QStringLiteral("Ravi Stores"));
        typeLine("P2", "Z1", "1", "0", "0");
        child<DatePicker>("dtpDate")->setValue(today.addDays(c.typed));
        click("CmdSave");
        const QStringList told = boxes.filter(QStringLiteral("future date"));
        if (c.saved < 0) {
            EXPECT_EQ(told, QStringList{QStringLiteral(" Transaction cannot be on a future date")});
            EXPECT_EQ(text("SELECT COUNT(*) FROM TransactionMaster WHERE TransType = 'PS'"), QString::number(saved));
        } else {
            EXPECT_EQ(told, QStringList());
            ++saved;
            EXPECT_EQ(text(QStringLiteral("SELECT TransDate FROM TransactionMaster WHERE TransType = 'PS' AND VNo = ?"),
                           {saved}),
                      today.addDays(c.saved).toString(Qt::ISODate));
        }
    }
}
