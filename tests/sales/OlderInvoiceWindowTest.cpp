#include "OlderSalesFixture.h"

#include "sales/frmSalesInvoice.h"
#include "sales/DeliveryNoteStore.h"
#include "core/controls/CurrencyCvtr.h"
#include "core/controls/SuperTextbox.h"
#include "core/hooks/PrintHook.h"
#include "core/ui/EntryWindowParts.h"
#include "platform/DatePicker.h"

#include <QComboBox>
#include <QGridLayout>

namespace {

// Answers every message box with `answer`, noting its text, the question
// about the rows left out too.
struct Boxes : oldersales::Boxes {
    Boxes() : oldersales::Boxes(true) {}
};

}  // namespace

// The older sales company (OlderSalesTest); the bank "BK1" takes cards. The
// login holds the rights the company gives it; the product list notes the
// products it is told to update.
class OlderInvoiceWindowTest : public OlderSalesTest {
protected:
    void SetUp() override {
        OlderSalesTest::SetUp();
        RightsHook::menuRight = nullptr;
        RightsHook::buttonRight = nullptr;
        registerLookupLists([this] { return products = new oldersales::ProductNames(conn()); }, {});
    }

    void open() { OlderSalesTest::open("frmSalesInvoice"); }
    frmSalesInvoice* win() const { return qobject_cast<frmSalesInvoice*>(w.data()); }
    // A line by keys in the current row, its unit in bcPacking.
    void typeLine(const char* code, const char* batch, const char* qty, const char* free, const char* discPct,
                  const char* pack = "") {
        ASSERT_TRUE(child("bcPacking"));
        typeLineInRow(code, batch, qty, free, discPct, pack);
    }
    // A payment row by keys on the payment page.
    void typePayment(const char* mode, const char* number, const char* type, const char* bank, const char* date,
                     const char* verification, const char* amount) {
        FlexGrid* pay = grid("flxPay");
        if (!pay->TextMatrix(pay->Rows() - 1, frmSalesInvoice::pMode).isEmpty()) {
            pay->setRows(pay->Rows() + 1);
            pay->setTextMatrix(pay->Rows() - 1, 0, QStringLiteral("x"));
        }
        enterPayMode(pay->Rows() - 1);
        pick(child<BCombo>("bcPayMode"), QString::fromLatin1(mode));
        if (*number) typeInto(child("txtCCNo"), QString::fromLatin1(number));
        if (*type) pick(child<BCombo>("bcCCType"), QString::fromLatin1(type));
        pick(child<BCombo>("bcBank"), QString::fromLatin1(bank));
        if (*date) typeInto(child("dtpExpDate"), QString::fromLatin1(date));
        if (child("txtVerfn")->isVisible()) typeInto(child("txtVerfn"), QString::fromLatin1(verification));
        typeInto(child("ncPayAmt"), QString::fromLatin1(amount));
    }
    // The mode cell of payment row `r` entered from its serial number, on the payment page.
    FlexGrid* enterPayMode(int r) {
        child<QTabWidget>("stSales")->setCurrentIndex(2);
        FlexGrid* pay = grid("flxPay");
        pay->setFocus();
        pay->setRow(r);
        pay->setCol(frmSalesInvoice::pSlNo);
        pay->setCol(frmSalesInvoice::pMode);
        return pay;
    }
    static QString voucher(const char* type, int vno) {
        return text(QStringLiteral("SELECT GROUP_CONCAT(CONCAT_WS('/', LedCode, COALESCE(DbAmt + 0e0, '-'), "
                                   "COALESCE(CrAmt + 0e0, '-')) ORDER BY SlNo, LedCode SEPARATOR ' ') FROM GeneralLedger "
                                   "WHERE VType = ? AND VNo = ?"),
                    {QString::fromLatin1(type), vno});
    }
    static QString balances() {
        return text(QStringLiteral("SELECT GROUP_CONCAT(CONCAT(LedCode, '=', Balance + 0e0) ORDER BY LedCode) FROM "
                                   "AccountLedger WHERE Balance <> 0"));
    }
    static QString stock() {
        return text(QStringLiteral("SELECT GROUP_CONCAT(CONCAT(p.pCode, ':', b.Stock + 0e0, '/', (SELECT "
                                   "COALESCE(SUM(OS - Sales), 0) + 0e0 FROM Inventory i WHERE i.PCode = b.pcode)) "
                                   "ORDER BY p.pCode) FROM Product p JOIN ProductBatch b ON b.pcode = p.pCode"));
    }

    // The pay mode typed into the mode list over the current payment row, and Enter.
    void typeMode(const char* mode) {
        auto* modes = child<BCombo>("bcPayMode");
        ASSERT_TRUE(modes->isVisible());
        modes->lineEdit()->selectAll();
        QTest::keyClicks(modes->lineEdit(), QString::fromLatin1(mode));
        QTest::keyClick(modes->lineEdit(), Qt::Key_Return);
    }

    oldersales::ProductNames* products = nullptr;
};

// A credit invoice typed by keys: a pack line with a free pack and a 10%
// discount (taxes on the value, mode B) and a single line; saved (stock falls
// by (quantity + free) x cf, the party owes the net), recalled read-only,
// edited and saved again by the difference, and cancelled (everything back).
TEST_F(OlderInvoiceWindowTest, CreditInvoiceTypedSavedRecalledEditedAndCancelled) {
    Boxes boxes;
    open();
    EXPECT_EQ(child<NumericText>("txtBillNo")->Text(), QStringLiteral("1"));
    pick(child<BCombo>("bcPartyAcc"), QStringLiteral("Ravi Stores"));
    typeLine("P1", "B1", "2", "1", "10", "10's");
    // 800 less 80; tax 720 x 4% = 28.80; VAT (720 + 28.80) x 5% = 37.44
    EXPECT_EQ(row(1, {0, 5, 6, 7, 8, 9, 11, 12, 13, 14, 16, 17}),
              QStringLiteral("|B1|Jun/2099|10's|2.00|1.00|400.00|10.00|80.00|4.00|5.00|786.24"));
    EXPECT_EQ(grid()->Rows(), 3) << "the discount amount's Enter adds a line";
    typeLine("P2", "Z1", "3", "0", "0");
    EXPECT_EQ(row(2, {0, 7, 8, 11, 17}), QStringLiteral("|Single|3.00|100.00|300.00"));
    EXPECT_EQ(label("lblNetAmt"), QStringLiteral("1086.24"));
    EXPECT_EQ(label("LblNetTotal"), QStringLiteral("1086.24"));
    EXPECT_EQ(label("lbltaxable"), QStringLiteral("720.00"));
    EXPECT_EQ(label("lblNonTaxable"), QStringLiteral("300.00"));

    click("CmdSave");
    EXPECT_EQ(boxes, QStringList{QStringLiteral("The row[s] 3 can't be saved.\r\n Do you want to continue?")});
    EXPECT_EQ(voucher("SI", 1), QStringLiteral("D1/1086.24/- SA/-/1086.24"));
    EXPECT_EQ(stock(), QStringLiteral("P1:470/470,P2:497/497"));
    EXPECT_EQ(text("SELECT GROUP_CONCAT(CONCAT_WS('/', Qty + 0e0, FreeQty + 0e0, cf, tax + 0e0, vat + 0e0, "
                   "taxamt + 0e0) ORDER BY SlNo) FROM TransactionDetail"),
              QStringLiteral("2/10/10/28.8/5/66.24,3/0/1/0/0/0"))
        << "the GST/CST amount, the VAT rate and the line's whole tax";
    EXPECT_EQ(child<NumericText>("txtBillNo")->Text(), QStringLiteral("2")) << "cleared for the next";

    boxes.clear();
    typeNumber(QStringLiteral("1"));
    EXPECT_FALSE(child<QPushButton>("CmdSave")->isEnabled()) << "shown read-only";
    EXPECT_EQ(row(1, {0, 8, 9, 12, 13, 14, 16, 17}), QStringLiteral("|2.00|1.00|10.00|80.00|4.00|5.00|786.24"))
        << "the percents again from the batch";
    EXPECT_EQ(child<BCombo>("bcPartyAcc")->Text(), QStringLiteral("Ravi Stores"));
    EXPECT_EQ(label("lblNetAmt"), QStringLiteral("1086.24"));

    click("cmdedit");
    grid()->setFocus();
    grid()->setRow(2);
    grid()->setCol(frmSalesInvoice::kQty);
    typeInto(child("TxtQty"), QStringLiteral("1"));
    click("CmdSave");
    EXPECT_EQ(voucher("SI", 1), QStringLiteral("D1/886.24/- SA/-/886.24"));
    EXPECT_EQ(balances(), QStringLiteral("D1=886.24,SA=-886.24"));
    EXPECT_EQ(stock(), QStringLiteral("P1:470/470,P2:499/499"));

    typeNumber(QStringLiteral("1"));
    click("CmdDelete");
    EXPECT_EQ(boxes.last(), QStringLiteral("Do you want to Cancel the current Bill?"));
    EXPECT_EQ(balances(), QString());
    EXPECT_EQ(stock(), QStringLiteral("P1:500/500,P2:500/500"));
    typeNumber(QStringLiteral("1"));
    EXPECT_TRUE(child<QLabel>("lblCancel")->isVisibleTo(w));
    EXPECT_FALSE(child<QPushButton>("cmdedit")->isEnabled()) << "a cancelled invoice is not edited";
    EXPECT_FALSE(child<QPushButton>("CmdDelete")->isEnabled());
}

// A cash customer paying by cash, card and cheque rows typed on the payment
// page: the cash in the invoice itself, card and cheque as bank receipts over
// "CRR" and "CHR" with their cheque records, the card by its last four digits.
TEST_F(OlderInvoiceWindowTest, CashCustomerPaysByCashCardAndCheque) {
    Boxes boxes;
    open();
    pick(child<BCombo>("bcPartyAcc"), QStringLiteral("Counter Cash"));
    typeLine("P2", "Z1", "10", "0", "0");
    EXPECT_EQ(label("LblNetTotal"), QStringLiteral("1000.00"));
    typePayment("Cash", "", "", "Counter Cash", "", "", "100");
    EXPECT_EQ(row(1, {0, 2, 5, 8, 9, 11}, "flxPay"), QStringLiteral("|Cash|Counter Cash|100.000|CA|CS1"));
    typePayment("Credit Card", "4111 1111 1111 1234", "Visa Card", "City Bank", "01/Jan/2030", "AUTH9", "200");
    EXPECT_EQ(row(2, {0, 3, 4, 10, 11}, "flxPay"), QStringLiteral("|1234|Visa Card|VC|BK1"));
    typePayment("Cheque", "778899", "", "City Bank", "15/Jun/2026", "", "300");
    EXPECT_EQ(grid("flxPay")->TextMatrix(3, 0), QString()) << "the cheque row is complete";

    click("CmdSave");
    EXPECT_EQ(boxes, QStringList{QStringLiteral("The row[s] 2 can't be saved.\r\n Do you want to continue?")});
    EXPECT_EQ(voucher("SI", 1), QStringLiteral("SA/-/1000 CS1/100/- CRR/200/- CHR/300/- CS1/400/-"));
    EXPECT_EQ(voucher("BR", 1), QStringLiteral("BK1/200/- CRR/-/200"));
    EXPECT_EQ(voucher("BR", 2), QStringLiteral("BK1/300/- CHR/-/300"));
    EXPECT_EQ(text("SELECT GROUP_CONCAT(CONCAT_WS('/', Mode, COALESCE(CCNo, ''), Bank, Amount + 0e0, BRNo) ORDER BY "
                   "Mode) FROM Payments"),
              QStringLiteral("CA//CS1/100/0,CC/1234/BK1/200/1,CQ/778899/BK1/300/2"));
    EXPECT_EQ(text("SELECT GROUP_CONCAT(CONCAT_WS('/', d.LedCode, d.ChqNo) ORDER BY c.VNo) FROM PDCheques c JOIN "
                   "PDChequeDetail d ON d.PDCCode = c.PDCCode"),
              QStringLiteral("CRR/1234,CHR/778899"));
    EXPECT_EQ(balances(), QStringLiteral("BK1=500,CS1=500,SA=-1000"));

    // More than the bill is refused, on the payment page.
    typeLine("P2", "Z1", "1", "0", "0");
    typePayment("Cash", "", "", "Counter Cash", "", "", "150");
    boxes.clear();
    click("CmdSave");
    EXPECT_EQ(boxes.last(), QStringLiteral("Total Payment amount does not match with the Bill Amount"));
    EXPECT_EQ(child<QTabWidget>("stSales")->currentIndex(), 2);
    EXPECT_EQ(text("SELECT COUNT(*) FROM TransactionMaster"), QStringLiteral("1")) << "the entries stay unsaved";
    EXPECT_EQ(grid()->TextMatrix(1, frmSalesInvoice::kCode), QStringLiteral("P2"));
}

// Print hands the window to the printer after the commit. Opened by name,
// the window acts under the sales invoice's menu: a role holding its Save and
// Print prints a recalled invoice and is refused Edit and Cancel Bill; the
// built-in administrator holds them all.
TEST_F(OlderInvoiceWindowTest, PrintAfterTheCommitAndRights) {
    Boxes boxes;
    QStringList printed;
    const OnExit unhook = notePrints(printed);
    open();
    child<QCheckBox>("chkPrint")->setChecked(true);
    pick(child<BCombo>("bcPartyAcc"), QStringLiteral("Ravi Stores"));
    typeLine("P2", "Z1", "1", "0", "0");
    click("CmdSave");
    EXPECT_EQ(printed, QStringList{QStringLiteral("frmSalesInvoice 1")});

    delete w;
    w = qobject_cast<frmSalesInvoice*>(WindowRegistry::window(QStringLiteral("frmSalesInvoice")));
    w->show();
    EXPECT_EQ(RightsHook::menuIdOfWindow(w), frmSalesInvoice::kMenuId);
    RightsHook::menuRight = [](int id) { return id == frmSalesInvoice::kMenuId; };
    RightsHook::buttonRight = [](int id, QChar b) {
        return id == frmSalesInvoice::kMenuId && QStringLiteral("SP").contains(b);
    };
    typeNumber("1");
    boxes.clear();
    printed.clear();
    click("CmdPrint");
    EXPECT_EQ(printed, QStringList{QStringLiteral("frmSalesInvoice 1")});
    win()->cmdedit_Click();
    win()->CmdDelete_Click();
    EXPECT_EQ(boxes, QStringList(2, RightsHook::kNoRightMessage));
    EXPECT_FALSE(child<QPushButton>("CmdSave")->isEnabled()) << "still only shown";

    Restore keepLogin(gEmpId, gUserId);
    RightsHook::menuRight = nullptr;
    RightsHook::buttonRight = nullptr;
    gEmpId = QStringLiteral("E0");
    gUserId = QStringLiteral("ADMIN");
    boxes.clear();
    click("cmdedit");
    ASSERT_TRUE(child<QPushButton>("CmdSave")->isEnabled());
    click("CmdSave");
    EXPECT_EQ(boxes, QStringList());
    EXPECT_EQ(text("SELECT COUNT(*) FROM TransactionMaster WHERE COALESCE(Cancelled, 0) = 0"), QStringLiteral("1"));
}

// Ctrl+Alt+C copies the complete lines and add/less rows to the company's
// clipboard; Ctrl+Alt+V in a new window pastes them as a new invoice, every
// line worked out again. A header another older window wrote (its depot by
// name) pastes too.
TEST_F(OlderInvoiceWindowTest, ClipboardCopiesAndPastesANewInvoice) {
    Boxes boxes;
    open();
    pick(child<BCombo>("bcPartyAcc"), QStringLiteral("Ravi Stores"));
    typeLine("P1", "B1", "2", "1", "10", "10's");
    typeLine("P2", "Z1", "3", "0", "0");
    QTest::keyClick(focused(), Qt::Key_C, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_EQ(text(QStringLiteral("SELECT GROUP_CONCAT(CONCAT_WS('/', PCode, BatchCode, Qty + 0e0, Packing, "
                                  "expirydate) ORDER BY SlNo) FROM bufferdetails")),
              QStringLiteral("P1/B1/2/10's/2099-06-30,P2/Z1/3/Single/2099-03-31"));
    EXPECT_EQ(text(QStringLiteral("SELECT CONCAT_WS('/', TransType, LedCodeDr, depot) FROM bufferheader")),
              QStringLiteral("SI/D1/1"));

    delete w;
    open();
    QTest::keyClick(focused(), Qt::Key_V, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_EQ(boxes.last(), QStringLiteral("This action will replace entries with data from clipboard. Are you sure?"));
    EXPECT_EQ(row(1, {0, 2, 5, 7, 8, 11, 12, 13, 17}), QStringLiteral("|P1|B1|10's|2.00|400.00|10.00|80.00|786.24"));
    EXPECT_EQ(row(2, {0, 2, 7, 8, 17}), QStringLiteral("|P2|Single|3.00|300.00"));
    EXPECT_EQ(label("lblNetAmt"), QStringLiteral("1086.24"));
    EXPECT_TRUE(win()->isNewVoucher());

    exec("UPDATE bufferheader SET depot = (SELECT dname FROM depot WHERE dcode = 1), Remarks = 'from the return'");
    delete w;
    open();
    QTest::keyClick(focused(), Qt::Key_V, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_EQ(child<QLineEdit>("txtRmk")->text(), QStringLiteral("from the return"));
    EXPECT_EQ(child<BCombo>("bcDepot")->ItemData(child<BCombo>("bcDepot")->ListIndex()), 1);
    exec("DELETE FROM bufferheader");
    exec("DELETE FROM bufferdetails");
    exec("DELETE FROM bufferledger");
}

// An estimation's number copies its party and lines into the new invoice; a
// number no estimation has clears the window with a message. A quantity its
// batch cannot cover goes, on Yes, to the product's other batches, earliest
// expiry first, and what none holds is told.
// A stored document's doctor is found by its code in any letter case: an
// invoice recalled, and an estimation copied into a new invoice.
TEST_F(OlderInvoiceWindowTest, TheDoctorOfAStoredDocumentIsFoundWhateverTheCodesCase) {
    exec("DELETE FROM Doctors");
    exec("INSERT INTO Doctors (DoctCode, DoctName) VALUES ('D1', 'Dr. Rao'), ('D2', 'Dr. Menon')");
    SalesDocument doc = invoiceToRavi();
    zincSyrupOnly(doc, 1);
    ASSERT_TRUE(SalesSave(conn()).save(doc, true).ok());
    doc.form = SalesDocument::Form::SalesWindow;
    doc.type = QStringLiteral("PS");
    ASSERT_TRUE(SalesSave(conn()).save(doc, true).ok());
    exec("UPDATE TransactionMaster SET DoctCode = IF(TransType = 'SI', 'd2', 'd1')");

    Boxes boxes;
    open();
    auto* doctor = child<QComboBox>("cboDoctor");
    typeNumber("1");
    EXPECT_EQ(doctor->currentText(), QStringLiteral("Dr. Menon")) << "recalled";
    click("CmdClear");
    ASSERT_EQ(doctor->currentText(), QString());
    QLineEdit* estNo = child<QLineEdit>("txtEstNo");
    estNo->setFocus();
    QTest::keyClicks(estNo, QStringLiteral("1"));
    QTest::keyClick(estNo, Qt::Key_Return);
    QApplication::processEvents();
    ASSERT_EQ(row(1, {2}), QStringLiteral("P2"));
    EXPECT_EQ(doctor->currentText(), QStringLiteral("Dr. Rao")) << "copied from the estimation";
}

TEST_F(OlderInvoiceWindowTest, EstimationCopiedAndQuantitySpreadOverBatches) {
    SalesDocument est;
    est.type = QStringLiteral("PS");
    est.date = QDate::currentDate();
    est.partyCode = QStringLiteral("D1");
    est.partyName = QStringLiteral("Ravi Stores");
    est.depotCode = 1;
    est.remarks = QStringLiteral("from the estimation");
    zincSyrupOnly(est, 4);
    ASSERT_TRUE(SalesSave(conn()).save(est, true).ok());

    Boxes boxes;
    open();
    QLineEdit* estNo = child<QLineEdit>("txtEstNo");
    estNo->setFocus();
    QTest::keyClicks(estNo, QStringLiteral("1"));
    QTest::keyClick(estNo, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_NE(focused(), estNo) << "Enter moves on";
    EXPECT_EQ(child<QLineEdit>("txtRmk")->text(), QStringLiteral("from the estimation"))
        << "and types nothing into the next box";
    EXPECT_EQ(child<BCombo>("bcPartyAcc")->Text(), QStringLiteral("Ravi Stores"));
    EXPECT_EQ(row(1, {0, 2, 5, 8, 11, 17}), QStringLiteral("|P2|Z1|4.00|100.00|400.00"));
    estNo->setFocus();
    estNo->selectAll();
    QTest::keyClicks(estNo, QStringLiteral("9"));
    QTest::keyClick(estNo, Qt::Key_Tab);
    EXPECT_EQ(boxes.last(), QStringLiteral("Estimation No. not found"));
    EXPECT_EQ(grid()->TextMatrix(1, frmSalesInvoice::kCode), QString());

    // P2 gets two more batches: Z2 (expiring first, 3 in stock) and Z3 (5).
    exec("INSERT INTO ProductBatch (pcode, batchcode, expirydate, salesrate, MRP, cf, Stock, status) VALUES "
         "('P2', 'Z2', '2098-01-31', 100, 120, 1, 3, 1), ('P2', 'Z3', '2098-05-31', 100, 120, 1, 5, 1)");
    exec("INSERT INTO Inventory (InvDate, PCode, BatchCode, dcode, OS) VALUES ('2020-04-01', 'P2', 'Z2', 1, 3), "
         "('2020-04-01', 'P2', 'Z3', 1, 5)");
    exec("UPDATE Product SET stock = 508 WHERE pCode = 'P2'");
    gNStock = 1;
    boxes.clear();
    pick(child<BCombo>("bcPartyAcc"), QStringLiteral("Ravi Stores"));
    typeLine("P2", "Z1", "510", "0", "0");
    EXPECT_EQ(boxes.value(0), QStringLiteral("Insufficient Quantity in this Batch,Allocate to Other batches (y/n)?"));
    EXPECT_EQ(boxes.value(1), QStringLiteral("The batches of Zinc Syrup lack 2 units of the quantity asked."));
    QStringList lines;
    for (int r = 1; r < grid()->Rows(); ++r)
        if (!grid()->TextMatrix(r, frmSalesInvoice::kCode).isEmpty())
            lines << row(r, {frmSalesInvoice::kBatch, frmSalesInvoice::kQty});
    EXPECT_EQ(lines, QStringList({"Z1|500", "Z2|3", "Z3|5"}));
    exec("DELETE FROM Inventory WHERE BatchCode IN ('Z2', 'Z3')");
    exec("DELETE FROM ProductBatch WHERE batchcode IN ('Z2', 'Z3')");
    exec("UPDATE Product SET stock = 500 WHERE pCode = 'P2'");
    exec("DELETE FROM TransactionMaster");
    exec("DELETE FROM TransactionDetail");
}

// The unit list left with no unit chosen (a text typed that names none)
// picks the single unit of a pack batch, the line priced per unit; a unit
// chosen is taken as chosen.
TEST_F(OlderInvoiceWindowTest, UnitListLeftWithNoUnitChosenPicksTheSingleUnit) {
    using oldersales::kPacking;
    const struct {
        const char* typed;
        const char *unit, *rate, *amount;
    } cases[] = {{"zz", "Single", "40.00", "131.04"}, {"10's", "10's", "400.00", "1310.40"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        Boxes boxes;
        open();
        pick(child<BCombo>("bcPartyAcc"), QStringLiteral("Ravi Stores"));
        // 3 x 40 + 4% tax + 5% VAT = 131.04; 3 x 400 gives 1310.40
        typeLine("P1", "B1", "3", "0", "0", "10's");
        ASSERT_NO_FATAL_FAILURE(typeUnit(kPacking, "bcPacking", c.typed));
        EXPECT_EQ(row(1, {frmSalesInvoice::kMark, kPacking, frmSalesInvoice::kRate, frmSalesInvoice::kAmount}),
                  QStringLiteral("|%1|%2|%3").arg(QLatin1String(c.unit), QLatin1String(c.rate), QLatin1String(c.amount)));
        EXPECT_EQ(boxes, QStringList());
    }
}

// A line discount shuts the cash discount out: a line taking a discount
// amount empties the cash discount and its percent, which then take no key,
// and the grand total is the lines' net; once no line carries one the boxes
// take keys again.
TEST_F(OlderInvoiceWindowTest, LineDiscountShutsTheCashDiscountOut) {
    Boxes boxes;
    open();
    pick(child<BCombo>("bcPartyAcc"), QStringLiteral("Ravi Stores"));
    typeLine("P2", "Z1", "3", "0", "0");
    QLineEdit* percent = child<NumericText>("txtCDiscPer")->findChild<QLineEdit*>();
    QLineEdit* amount = child<NumericText>("txtCashDisc")->findChild<QLineEdit*>();
    percent->setFocus();
    QTest::keyClicks(percent, QStringLiteral("10"));
    QTest::keyClick(percent, Qt::Key_Tab);
    ASSERT_EQ(child<NumericText>("txtCashDisc")->Text(), QStringLiteral("30.00"));
    ASSERT_EQ(label("lblGrandTotAmt"), QStringLiteral("270.00"));

    // 300 less 12.35 off the line
    grid()->setFocus();
    grid()->setRow(1);
    grid()->setCol(frmSalesInvoice::kDiscAmt);
    typeInto(child("ncDisc"), QStringLiteral("12.35"));
    EXPECT_EQ(cell(1, frmSalesInvoice::kAmount), QStringLiteral("287.65"));
    EXPECT_EQ(child<NumericText>("txtCashDisc")->Text(), QString());
    EXPECT_EQ(child<NumericText>("txtCDiscPer")->Text(), QString());
    EXPECT_EQ(label("lblGrandTotAmt"), QStringLiteral("287.65"));
    for (QLineEdit* box : {percent, amount}) {
        box->setFocus();
        QTest::keyClicks(box, QStringLiteral("5"));
        EXPECT_EQ(box->text(), QString()) << box->parentWidget()->objectName().toStdString();
    }

    grid()->setFocus();
    grid()->setRow(1);
    grid()->setCol(frmSalesInvoice::kDiscAmt);
    typeInto(child("ncDisc"), QStringLiteral("0"));
    amount->setFocus();
    QTest::keyClicks(amount, QStringLiteral("5"));
    QTest::keyClick(amount, Qt::Key_Tab);
    EXPECT_EQ(label("lblGrandTotAmt"), QStringLiteral("295.00"));
    EXPECT_EQ(boxes, QStringList());
}

// The line discount's box takes no sign, in either of its cells: "-5" types 5.
TEST_F(OlderInvoiceWindowTest, TheLineDiscountTakesNoMinus) {
    Boxes boxes;
    open();
    pick(child<BCombo>("bcPartyAcc"), QStringLiteral("Ravi Stores"));
    typeLine("P2", "Z1", "3", "0", "0");
    for (const int col : {frmSalesInvoice::kDiscPer, frmSalesInvoice::kDiscAmt}) {
        SCOPED_TRACE(col);
        grid()->setFocus();
        grid()->setRow(1);
        grid()->setCol(col);
        QLineEdit* box = child<NumericText>("ncDisc")->findChild<QLineEdit*>();
        ASSERT_TRUE(box->isVisible());
        box->selectAll();
        QTest::keyClicks(box, QStringLiteral("-5"));
        EXPECT_EQ(box->text(), QStringLiteral("5"));
    }
    EXPECT_EQ(boxes, QStringList());
}

// A line repeating an earlier one's product, batch and packing is merged into
// it as soon as a cell is left (here its packing: the found code's quantity
// of 1 added), the line amount worked again; the repeat is
// emptied. (Its free quantity adds too: the merge table of the figures' tests.)
TEST_F(OlderInvoiceWindowTest, RepeatedLineMergesIntoTheFirst) {
    Boxes boxes;
    open();
    pick(child<BCombo>("bcPartyAcc"), QStringLiteral("Ravi Stores"));
    typeLine("P1", "B1", "2", "1", "0", "10's");
    grid()->setFocus();
    grid()->setCol(frmSalesInvoice::kCode);
    typeInto(child("TxtCode"), QStringLiteral("P1"));
    pick(child<BCombo>("bcBatch"), QStringLiteral("B1"));
    EXPECT_EQ(row(2, {2, 7}), QStringLiteral("P1|Single")) << "another packing: apart";
    pick(child<BCombo>("bcPacking"), QStringLiteral("10's"));
    // 3 packs at 400 = 1200; tax 4% = 48; VAT (1200 + 48) x 5% = 62.40
    EXPECT_EQ(row(1, {0, 2, 8, 9, 17}), QStringLiteral("|P1|3.00|1.00|1310.40"));
    EXPECT_EQ(row(2, {0, 2, 5, 17}), QStringLiteral("x|||"));
    EXPECT_EQ(label("lblNetAmt"), QStringLiteral("1310.40"));
}

// The header stacks its shown captions and fields in their columns: without
// registration the due days and the challan number move up a row, without a
// patient field the remarks and the company do; the company's tax numbers
// show with tax and KGST-CST on.
TEST_F(OlderInvoiceWindowTest, HeaderStacksTheShownFieldsAndShowsTaxNumbers) {
    Restore keep(gBlnRegNo, gBlnPatient, gBlnInsurance, gBlnSalesDue, gBlnSalesman, gKgstCst, gCompKgstNo);
    gBlnSalesman = true;
    gBlnInsurance = true;
    gBlnSalesDue = true;
    gKgstCst = true;
    gCompKgstNo = QStringLiteral("K-7");
    struct Case {
        bool regNo, patient;
        int dueRow, dcRow, remarksRow, companyRow;
    };
    for (const Case c : {Case{true, true, 2, 3, 3, 4}, Case{false, true, 1, 2, 3, 4}, Case{true, false, 2, 3, 2, 3}}) {
        gBlnRegNo = c.regNo;
        gBlnPatient = c.patient;
        open();
        ASSERT_TRUE(w->findChild<QGridLayout*>(QStringLiteral("header")));
        const std::string when = "registration " + std::to_string(c.regNo) + ", patient " + std::to_string(c.patient);
        EXPECT_EQ(headerRow(child("txtDueDays")), c.dueRow) << when;
        EXPECT_EQ(headerRow(child("Label11")), c.dueRow) << when;
        EXPECT_EQ(headerRow(child("sourceBox")), c.dcRow) << when;
        EXPECT_EQ(headerRow(child("lblDCNo")), c.dcRow) << when;
        EXPECT_EQ(headerRow(child("txtRmk")), c.remarksRow) << when;
        EXPECT_EQ(headerRow(child("Label5")), c.remarksRow) << when;
        EXPECT_EQ(headerRow(child("bcCompany")), c.companyRow) << when;
        EXPECT_EQ(child("Label1")->isVisible(), c.patient) << when;
        EXPECT_TRUE(child("lblKgst")->isVisible()) << when;
        EXPECT_TRUE(label("lblKgst").endsWith(QStringLiteral(": K-7"))) << label("lblKgst").toStdString();
        delete w;
    }
}

// With the negative-stock setting, a save whose lines take more than the
// batches hold asks (Yes saves, No keeps the invoice in the window) or is
// refused; a re-saved invoice counts its own stored quantities back in; an
// invoice made from a challan (which moved the stock) is not asked about.
TEST_F(OlderInvoiceWindowTest, NegativeStockAskedOrRefusedAtSave) {
    const QString ask = QStringLiteral("There are Negative Stock for products ZINC SYRUP . Continue?");
    const QString refuse = QStringLiteral("The Invoice will not be saved due to Negative Stock of ZINC SYRUP");
    // No invoice yet, 500 units of each batch.
    const auto afresh = [] {
        for (const char* sql : {"DELETE FROM TransactionMaster", "DELETE FROM TransactionDetail",
                                "DELETE FROM GeneralLedger", "DELETE FROM Inventory WHERE OS = 0",
                                "UPDATE ProductBatch SET Stock = 500", "UPDATE Product SET stock = 500",
                                "UPDATE AccountLedger SET Balance = 0",
                                "UPDATE ParamList SET ParamValue = '0' WHERE ParamName = 'SI' AND ParamType = 3"})
            exec(sql);
    };
    struct Case {
        int setting;
        int answer;
        const char* qty;
        QString box;
        bool saved;
    };
    for (const Case& c : {Case{1, MsgBox::No, "600", ask, false}, Case{1, MsgBox::Yes, "600", ask, true},
                          Case{2, MsgBox::Yes, "600", refuse, false}, Case{2, MsgBox::Yes, "500", QString(), true},
                          Case{0, MsgBox::Yes, "600", QString(), true}}) {
        afresh();
        gNStock = quint8(c.setting);
        // Yes to the rows left out; the case's answer to the stock question.
        QStringList boxes;
        const MsgBox::Handler previous = MsgBox::setHandler([&boxes, &c](const MsgBox::Request& r) {
            boxes << r.text;
            return r.text.contains(QStringLiteral("Negative Stock")) ? c.answer : int(MsgBox::Yes);
        });
        const OnExit restore([previous] { MsgBox::setHandler(previous); });
        open();
        pick(child<BCombo>("bcPartyAcc"), QStringLiteral("Ravi Stores"));
        typeLine("P2", "Z1", c.qty, "0", "0");
        boxes.clear();
        click("CmdSave");
        const std::string when = std::to_string(c.setting) + " " + c.qty + " " + std::to_string(c.answer);
        const QStringList asked = boxes.filter(QStringLiteral("Negative Stock"));
        EXPECT_EQ(asked, c.box.isEmpty() ? QStringList() : QStringList{c.box}) << when;
        EXPECT_EQ(text("SELECT COUNT(*) FROM TransactionMaster WHERE TransType = 'SI'"), c.saved ? "1" : "0") << when;
        if (!c.saved) {
            EXPECT_EQ(grid()->TextMatrix(1, frmSalesInvoice::kQty), QString::fromLatin1(c.qty) + ".00")
                << "the invoice stays in the window";
        }
        delete w;
    }

    // 400 saved; edited to 450 it is not short: its own 400 come back first.
    afresh();
    gNStock = 2;
    Boxes boxes;
    open();
    pick(child<BCombo>("bcPartyAcc"), QStringLiteral("Ravi Stores"));
    typeLine("P2", "Z1", "400", "0", "0");
    click("CmdSave");
    typeNumber(QStringLiteral("1"));
    click("cmdedit");
    grid()->setFocus();
    grid()->setRow(1);
    grid()->setCol(frmSalesInvoice::kQty);
    typeInto(child("TxtQty"), QStringLiteral("450"));
    boxes.clear();
    click("CmdSave");
    EXPECT_TRUE(boxes.filter(QStringLiteral("Negative Stock")).isEmpty()) << boxes.join(" | ").toStdString();
    EXPECT_EQ(text("SELECT Qty + 0e0 FROM TransactionDetail"), QStringLiteral("450"));
    delete w;

    // A challan of 450 leaves 50 in the batch; the invoice made from it takes no stock again.
    exec("INSERT INTO ParamList (ParamName, ParamType, ParamValue) VALUES ('DN', 3, '0') "
         "ON DUPLICATE KEY UPDATE ParamValue = '0'");
    const int dn = storeSyrupChallan(450);
    ASSERT_GT(dn, 0);
    open();
    child("txtDCNo")->setFocus();
    typeInto(child("txtDCNo"), QString::number(dn));
    child("txtRmk")->setFocus();  // leaving the box copies the challan in
    ASSERT_EQ(grid()->TextMatrix(1, frmSalesInvoice::kQty), QStringLiteral("450.00")) << boxes.join(" | ").toStdString();
    boxes.clear();
    click("CmdSave");
    EXPECT_TRUE(boxes.filter(QStringLiteral("Negative Stock")).isEmpty()) << boxes.join(" | ").toStdString();
    EXPECT_EQ(text("SELECT COUNT(*) FROM TransactionMaster WHERE TransType = 'SI' AND RefNo = ?", {dn}), "1");
}

// In a multi-currency company the rounded net amount shows in the currency
// picked and follows every change of the invoice's total.
TEST_F(OlderInvoiceWindowTest, RoundedNetFollowedInAnotherCurrency) {
    Restore keep(gBlnMultiCurrency, gLocalCurrency);
    dollarAt80();
    Boxes boxes;
    open();
    auto* cvtr = child<CurrencyCvtr>("CurrencyCvtr");
    ASSERT_TRUE(cvtr->isVisible());
    pick(child<BCombo>("bcPartyAcc"), QStringLiteral("Ravi Stores"));
    typeLine("P2", "Z1", "8", "0", "0");
    const int usd = cvtr->ItemTextIndex(QStringLiteral("USD"));
    ASSERT_GT(usd, 0);
    cvtr->setListIndex(usd - 1);
    cvtr->bcCurrency->setFocus();
    QTest::keyClick(cvtr->bcCurrency, Qt::Key_Down);
    EXPECT_EQ(cvtr->lblExNetAmt->text(), QStringLiteral("10.000"));
    typeLine("P1", "B1", "1", "0", "0", "10's");  // 400 with 4% tax and 5% VAT: 436.80
    EXPECT_EQ(label("RlblNetTotal"), QStringLiteral("1237.00"));
    EXPECT_EQ(cvtr->lblExNetAmt->text(), QStringLiteral("15.463"));
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(" | ").toStdString();
}

// A pay mode chosen with Enter proposes the row's account and moves on: a
// card its only card bank (then to the number); a cheque the bank of the
// settings (none without one); cash the one cash account, on to the amount,
// or with several the account cell, its first account offered.
TEST_F(OlderInvoiceWindowTest, PayModeProposesTheAccount) {
    exec("DELETE FROM ParamList WHERE ParamName = 'Bank'");
    const struct {
        const char* what;
        const char* mode;
        const char* bankSetting;  // ParamList "Bank"; none when empty
        bool oneCashAccount;
        const char* row;  // the row's mode, account and their codes
        int col;          // where the cursor stands
    } cases[] = {
        {"a card", "Credit Card", "", false, "Credit Card|City Bank|CC|BK1", frmSalesInvoice::pNumber},
        {"a cheque, the bank of the settings", "Cheque", "BK1", false, "Cheque|City Bank|CQ|", frmSalesInvoice::pNumber},
        {"a cheque, no bank set", "Cheque", "", false, "Cheque||CQ|", frmSalesInvoice::pNumber},
        {"cash, one account", "Cash", "", true, "Cash|Counter Cash|CA|CS1", frmSalesInvoice::pAmount},
        {"cash, several", "Cash", "", false, "Cash||CA|", frmSalesInvoice::pBank},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (*c.bankSetting)
            conn().execute(QStringLiteral("INSERT INTO ParamList (ParamName, ParamType, ParamValue) VALUES ('Bank', 4, ?)"),
                           {QString::fromLatin1(c.bankSetting)});
        if (c.oneCashAccount) exec("UPDATE AccountLedger SET HeadCode = 40 WHERE LedCode = 'CA'");
        Boxes boxes;
        open();
        FlexGrid* pay = enterPayMode(1);
        typeMode(c.mode);
        EXPECT_EQ(row(1, {frmSalesInvoice::pMode, frmSalesInvoice::pBank, frmSalesInvoice::pModeCode,
                          frmSalesInvoice::pBankCode},
                      "flxPay"),
                  QString::fromLatin1(c.row));
        EXPECT_EQ(pay->Col(), c.col);
        if (c.col == frmSalesInvoice::pBank) {
            EXPECT_EQ(child<BCombo>("bcBank")->Text(), QStringLiteral("Cash"));
        }
        EXPECT_EQ(boxes, QStringList());
        exec("DELETE FROM ParamList WHERE ParamName = 'Bank'");
        exec("UPDATE AccountLedger SET HeadCode = 11 WHERE LedCode = 'CA'");
    }
}

// A payment amount past 9999999999.99 is refused as every amount box refuses
// it, whichever way the box is left (Enter, an arrow, a click elsewhere,
// Save): the limit message once, the focus stays in the box, the row keeps
// its amount and nothing is saved.
TEST_F(OlderInvoiceWindowTest, PaymentAmountPastTheLimitKeepsTheAmount) {
    Boxes boxes;
    open();
    pick(child<BCombo>("bcPartyAcc"), QStringLiteral("Counter Cash"));
    typeLine("P2", "Z1", "3", "0", "0");
    FlexGrid* pay = enterPayMode(1);
    typeMode("Cash");
    pick(child<BCombo>("bcBank"), QStringLiteral("Counter Cash"));
    typeInto("ncPayAmt", "100");
    ASSERT_EQ(row(1, {frmSalesInvoice::pBank, frmSalesInvoice::pAmount}, "flxPay"),
              QStringLiteral("Counter Cash|100.000"));
    ASSERT_EQ(pay->Rows(), 3);
    for (const char* way : {"Enter", "Down", "the remarks", "Save"}) {
        SCOPED_TRACE(way);
        pay->setFocus();
        pay->setRow(1);
        pay->setCol(frmSalesInvoice::pAmount);
        auto* amount = child<NumericText>("ncPayAmt")->findChild<QLineEdit*>();
        ASSERT_TRUE(amount && amount->isVisible());
        amount->setFocus();
        amount->selectAll();
        QTest::keyClicks(amount, QStringLiteral("99999999999"));
        boxes.clear();
        if (way == std::string("Enter")) QTest::keyClick(amount, Qt::Key_Return);
        else if (way == std::string("Down")) QTest::keyClick(amount, Qt::Key_Down);
        else if (way == std::string("the remarks")) QTest::mouseClick(child<QLineEdit>("txtRmk"), Qt::LeftButton);
        else click("CmdSave");
        EXPECT_EQ(boxes, QStringList{kLimitText});
        EXPECT_EQ(focused(), amount);
        EXPECT_EQ(pay->Row(), 1);
        EXPECT_EQ(pay->TextMatrix(1, frmSalesInvoice::pAmount), QStringLiteral("100.000"));
        EXPECT_EQ(text("SELECT COUNT(*) FROM TransactionMaster"), QStringLiteral("0"));
        amount->selectAll();
        QTest::keyClicks(amount, QStringLiteral("100"));
        QTest::keyClick(amount, Qt::Key_Return);
    }
}

// An amount typed into the payment amount box and Save clicked straight
// away is taken as leaving its cell takes it: a new row's first amount (the
// row is stored with it) and one typed over the amount a row held (a counter
// bill of 1000 paid by the 1000 typed, not refused for the 600 held). (The
// add/less amount: OlderSalesMendsTest.)
TEST_F(OlderInvoiceWindowTest, PaymentAmountTypedThenSaveIsTaken) {
    const struct {
        const char *what, *party, *qty;
        const char* held;  // the amount the row held, none when empty
        const char *typed, *stored;
    } cases[] = {{"a new row", "Ravi Stores", "3", "", "120.5", "CA/CS1/120.5"},
                 {"typed over", "Counter Cash", "10", "600", "1000", "CA/CS1/1000"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Boxes boxes;
        exec("DELETE FROM Payments");
        open();
        pick(child<BCombo>("bcPartyAcc"), QString::fromLatin1(c.party));
        typeLine("P2", "Z1", c.qty, "0", "0");
        if (*c.held) {
            typePayment("Cash", "", "", "Counter Cash", "", "", c.held);
            FlexGrid* pay = grid("flxPay");
            pay->setFocus();
            pay->setRow(1);
            pay->setCol(frmSalesInvoice::pAmount);
        } else {
            enterPayMode(1);
            typeMode("Cash");
            pick(child<BCombo>("bcBank"), QStringLiteral("Counter Cash"));
        }
        QLineEdit* amount = child<NumericText>("ncPayAmt")->findChild<QLineEdit*>();
        ASSERT_TRUE(amount && amount->isVisible());
        amount->setFocus();
        amount->selectAll();
        QTest::keyClicks(amount, QString::fromLatin1(c.typed));
        click("CmdSave");
        // Only the empty product row after the line is left out.
        EXPECT_EQ(boxes.size(), 1) << boxes.join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(boxes.value(0).startsWith(QLatin1String("The row[s] 2 can't be saved.")));
        EXPECT_EQ(text("SELECT GROUP_CONCAT(CONCAT(Mode, '/', Bank, '/', Amount + 0e0)) FROM Payments"),
                  QLatin1String(c.stored));
    }
}

// The mode list of a complete cash row left with a text that names no mode
// leaves the row without a mode: it is marked and nothing of it is stored;
// left emptied, the row keeps its mode and is stored as it stands.
TEST_F(OlderInvoiceWindowTest, PayModeLeftWithoutAModeMarksTheRow) {
    const struct {
        const char *what, *typed, *row, *stored;  // the row's mark, mode, account, amount and codes; Payments
    } cases[] = {{"a text naming no mode", "Chq", "x|||100.000||", ""},
                 {"the list emptied", "", "|Cash|Counter Cash|100.000|CA|CS1", "CA/CS1/100"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Boxes boxes;
        exec("DELETE FROM Payments");
        open();
        pick(child<BCombo>("bcPartyAcc"), QStringLiteral("Ravi Stores"));
        typeLine("P2", "Z1", "3", "0", "0");
        FlexGrid* pay = enterPayMode(1);
        typeMode("Cash");
        pick(child<BCombo>("bcBank"), QStringLiteral("Counter Cash"));
        typeInto("ncPayAmt", "100");
        pay->setRow(1);
        pay->setCol(frmSalesInvoice::pMode);
        auto* modes = child<BCombo>("bcPayMode");
        ASSERT_TRUE(modes->isVisible());
        modes->lineEdit()->setFocus();
        modes->lineEdit()->selectAll();
        if (*c.typed) QTest::keyClicks(modes->lineEdit(), QString::fromLatin1(c.typed));
        else QTest::keyClick(modes->lineEdit(), Qt::Key_Backspace);
        pay->setCol(frmSalesInvoice::pAmount);
        using W = frmSalesInvoice;
        EXPECT_EQ(row(1, {W::pMark, W::pMode, W::pBank, W::pAmount, W::pModeCode, W::pBankCode}, "flxPay"),
                  QLatin1String(c.row));
        pay->setCol(W::pSlNo);
        click("CmdSave");
        EXPECT_EQ(text("SELECT COALESCE(GROUP_CONCAT(CONCAT(Mode, '/', Bank, '/', Amount + 0e0)), '') FROM Payments"),
                  QLatin1String(c.stored));
    }
}

// The date cell of a cheque or card row opens on the row's date, or on
// today's while it holds none; a day typed in another form is written as the
// grid shows dates.
TEST_F(OlderInvoiceWindowTest, PaymentDateStartsAtTodayAndIsWrittenAsTheGridShowsDates) {
    using W = frmSalesInvoice;
    const QString today = QLocale::c().toString(QDate::currentDate(), QStringLiteral("dd/MMM/yyyy"));
    const struct {
        const char *mode, *held, *typed;  // the cell's date before; typed over it, none when empty
        const char* written;              // empty: today's
    } cases[] = {{"Cheque", "", "", ""},
                 {"Credit Card", "someday", "", ""},
                 {"Cheque", "15/Jun/2030", "", "15/Jun/2030"},
                 {"Credit Card", "", "05/06/2030", "05/Jun/2030"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.mode) + " holding '" + c.held + "', typed '" + c.typed + "'");
        Boxes boxes;
        open();
        FlexGrid* pay = enterPayMode(1);
        typeMode(c.mode);
        pay->setTextMatrix(1, W::pDate, QString::fromLatin1(c.held));
        pay->setCol(W::pDate);
        auto* date = child<QLineEdit>("dtpExpDate");
        ASSERT_TRUE(date->isVisible());
        EXPECT_EQ(date->text(), *c.held && std::string(c.held) != "someday" ? QString::fromLatin1(c.held) : today);
        if (*c.typed) {
            date->setFocus();
            date->selectAll();
            QTest::keyClicks(date, QString::fromLatin1(c.typed));
        }
        pay->setCol(W::pVerify);
        EXPECT_EQ(pay->TextMatrix(1, W::pDate), *c.written ? QString::fromLatin1(c.written) : today);
        EXPECT_EQ(boxes, QStringList());
    }
}

// The date box of a cheque row by keys, the caret inside the date: Home and
// End move nothing, not even the caret; Right moves the caret as in any text;
// Shift+Right goes on to the comment, Left back to the account.
TEST_F(OlderInvoiceWindowTest, PaymentDateKeysMoveTheCaretOrTheCell) {
    using W = frmSalesInvoice;
    const struct {
        const char* what;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int caret;  // the caret after the key, -1 where the box is left
        int col;
    } cases[] = {{"Home", Qt::Key_Home, Qt::NoModifier, 3, W::pDate},
                 {"End", Qt::Key_End, Qt::NoModifier, 3, W::pDate},
                 {"Right", Qt::Key_Right, Qt::NoModifier, 4, W::pDate},
                 {"Shift+Right", Qt::Key_Right, Qt::ShiftModifier, -1, W::pVerify},
                 {"Left", Qt::Key_Left, Qt::NoModifier, -1, W::pBank}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Boxes boxes;
        open();
        FlexGrid* pay = enterPayMode(1);
        typeMode("Cheque");
        pay->setTextMatrix(1, W::pDate, QStringLiteral("15/Jun/2030"));
        pay->setCol(W::pDate);
        auto* date = child<QLineEdit>("dtpExpDate");
        ASSERT_TRUE(date->isVisible());
        date->setFocus();
        date->setCursorPosition(3);
        QTest::keyClick(date, c.key, c.modifiers);
        EXPECT_EQ(pay->Col(), c.col);
        if (c.caret >= 0) {
            EXPECT_EQ(date->cursorPosition(), c.caret);
            EXPECT_EQ(date->text(), QStringLiteral("15/Jun/2030"));
        } else {
            EXPECT_EQ(pay->TextMatrix(1, W::pDate), QStringLiteral("15/Jun/2030"));
        }
        EXPECT_EQ(boxes, QStringList());
    }
}

// A payment amount emptied reads 0: the row is marked and pays nothing, the
// bill left on the party's account.
TEST_F(OlderInvoiceWindowTest, PaymentAmountEmptiedPaysNothing) {
    Boxes boxes;
    open();
    pick(child<BCombo>("bcPartyAcc"), QStringLiteral("Ravi Stores"));
    typeLine("P2", "Z1", "3", "0", "0");
    FlexGrid* pay = enterPayMode(1);
    typeMode("Cash");
    pick(child<BCombo>("bcBank"), QStringLiteral("Counter Cash"));
    typeInto("ncPayAmt", "120.5");
    ASSERT_EQ(row(1, {0, frmSalesInvoice::pAmount}, "flxPay"), QStringLiteral("|120.500"));
    pay->setRow(1);
    pay->setCol(frmSalesInvoice::pAmount);
    QLineEdit* amount = child<NumericText>("ncPayAmt")->findChild<QLineEdit*>();
    ASSERT_TRUE(amount && amount->isVisible());
    amount->setFocus();
    amount->selectAll();
    QTest::keyClick(amount, Qt::Key_Backspace);
    QTest::keyClick(amount, Qt::Key_Return);
    EXPECT_EQ(row(1, {0, frmSalesInvoice::pAmount}, "flxPay"), QStringLiteral("x|0.000"));
    boxes.clear();
    click("CmdSave");
    EXPECT_EQ(text("SELECT COUNT(*) FROM Payments"), QStringLiteral("0"));
    EXPECT_EQ(balances(), QStringLiteral("D1=300,SA=-300"));
}

// A payment cell the row's mode does not take is emptied as it is entered
// and passed over, no editor opened on it: a cash row's number, type, date
// and comment; a cheque row's type; the date of a row without a mode.
TEST_F(OlderInvoiceWindowTest, PaymentCellsTheModeDoesNotTakeAreEmptied) {
    using W = frmSalesInvoice;
    const struct {
        const char *what, *mode, *code;
        int entered;
        int col;             // where the cursor stands then
        const char* editor;  // the editor shown there
    } cases[] = {{"a cash row's number", "Cash", "CA", W::pNumber, W::pBank, "bcBank"},
                 {"a cash row's type", "Cash", "CA", W::pType, W::pBank, "bcBank"},
                 {"a cash row's date", "Cash", "CA", W::pDate, W::pAmount, "ncPayAmt"},
                 {"a cash row's comment", "Cash", "CA", W::pVerify, W::pAmount, "ncPayAmt"},
                 {"a cheque row's type", "Cheque", "CQ", W::pType, W::pBank, "bcBank"},
                 {"the date of a row without a mode", "", "", W::pDate, W::pVerify, "txtVerfn"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Boxes boxes;
        open();
        FlexGrid* pay = enterPayMode(1);
        pay->setCol(W::pSlNo);
        const std::pair<int, const char*> cells[] = {{W::pMode, c.mode},         {W::pModeCode, c.code},
                                                     {W::pNumber, "778899"},     {W::pType, "Visa Card"},
                                                     {W::pTypeCode, "VC"},       {W::pDate, "01/Jan/2030"},
                                                     {W::pVerify, "AB"}};
        for (const auto& [col, value] : cells) pay->setTextMatrix(1, col, QString::fromLatin1(value));
        pay->setCol(c.entered);
        EXPECT_EQ(pay->TextMatrix(1, c.entered), QString());
        if (c.entered == W::pType) {
            EXPECT_EQ(pay->TextMatrix(1, W::pTypeCode), QString());
        }
        EXPECT_EQ(pay->Col(), c.col);
        for (const char* name : {"txtCCNo", "bcCCType", "bcBank", "dtpExpDate", "txtVerfn", "ncPayAmt"})
            EXPECT_EQ(child(name)->isVisible(), std::string(name) == c.editor) << name;
        EXPECT_EQ(boxes, QStringList());
    }
}

// The payment rows by keys: a card row's type starts at "Visa Card"; the
// amount taken with Enter is written with three decimals; in the
// authentication box Left moves only from the start of the text (to the
// account on a card row, to the date on a cheque row); Up and Down move
// between the rows; Delete in the mode list and Shift+Delete in the other
// boxes take the row out, the rows numbered again; the only row leaves one
// empty row marked "x", as every new payment row is, which Save passes over.
TEST_F(OlderInvoiceWindowTest, PaymentRowsTakenOutAndMovedByKeys) {
    Boxes boxes;
    open();
    pick(child<BCombo>("bcPartyAcc"), QStringLiteral("Counter Cash"));
    typeLine("P2", "Z1", "30", "0", "0");
    FlexGrid* pay = enterPayMode(1);
    typeMode("Credit Card");
    typeInto("txtCCNo", "4111111111111234");
    ASSERT_TRUE(child("bcCCType")->isVisible());
    EXPECT_EQ(child<BCombo>("bcCCType")->Text(), QStringLiteral("Visa Card"));
    QTest::keyClick(child<BCombo>("bcCCType")->lineEdit(), Qt::Key_Return);
    QTest::keyClick(child<BCombo>("bcBank")->lineEdit(), Qt::Key_Return);
    typeInto("dtpExpDate", "01/Jan/2030");
    auto* verify = child<QLineEdit>("txtVerfn");
    ASSERT_TRUE(verify->isVisible());
    QTest::keyClicks(verify, QStringLiteral("AB"));
    QTest::keyClick(verify, Qt::Key_Left);
    EXPECT_EQ(pay->Col(), int(frmSalesInvoice::pVerify));
    EXPECT_EQ(verify->cursorPosition(), 2) << "Left inside the text moves nothing";
    QTest::keyClick(verify, Qt::Key_Home);
    QTest::keyClick(verify, Qt::Key_Left);
    EXPECT_EQ(pay->Col(), int(frmSalesInvoice::pBank)) << "a card row's date is passed over";
    EXPECT_EQ(row(1, {4, 7, 10}, "flxPay"), QStringLiteral("Visa Card|AB|VC"));
    // A box entered again opens with its text selected and stands at its
    // start: one Left leaves it.
    const struct {
        int col;
        const char* box;
        int to;
    } again[] = {{frmSalesInvoice::pNumber, "txtCCNo", frmSalesInvoice::pMode},
                 {frmSalesInvoice::pVerify, "txtVerfn", frmSalesInvoice::pBank}};
    for (const auto& a : again) {
        SCOPED_TRACE(a.box);
        pay->setCol(a.col);
        auto* box = child<QLineEdit>(a.box);
        ASSERT_TRUE(box->isVisible() && box->hasSelectedText());
        QTest::keyClick(box, Qt::Key_Left);
        EXPECT_EQ(pay->Col(), a.to);
    }
    pay->setCol(frmSalesInvoice::pAmount);
    typeInto("ncPayAmt", "1234.5");
    EXPECT_EQ(row(1, {0, 1, 3, 8}, "flxPay"), QStringLiteral("|1|1234|1234.500"));

    // A cheque row and a cash row after it.
    ASSERT_EQ(pay->Row(), 2);
    typeMode("Cheque");
    typeInto("txtCCNo", "778899");
    QTest::keyClick(child<BCombo>("bcBank")->lineEdit(), Qt::Key_Return);
    typeInto("dtpExpDate", "15/Jun/2026");
    verify = child<QLineEdit>("txtVerfn");
    QTest::keyClick(verify, Qt::Key_Left);
    EXPECT_EQ(pay->Col(), int(frmSalesInvoice::pDate));
    pay->setCol(frmSalesInvoice::pAmount);
    typeInto("ncPayAmt", "300");
    typeMode("Cash");
    EXPECT_EQ(pay->Row(), 3);
    const auto rows = [pay] {
        QStringList out;
        for (int r = 1; r < pay->Rows(); ++r) out << pay->TextMatrix(r, 1) + QLatin1Char(':') + pay->TextMatrix(r, 2);
        return out.join(QLatin1Char(' '));
    };
    EXPECT_EQ(rows(), QStringLiteral("1:Credit Card 2:Cheque 3:Cash"));

    pay->setCol(frmSalesInvoice::pAmount);
    auto* amount = child<NumericText>("ncPayAmt")->findChild<QLineEdit*>();
    QTest::keyClick(amount, Qt::Key_Up);
    EXPECT_EQ(pay->Row(), 2);
    QTest::keyClick(child<NumericText>("ncPayAmt")->findChild<QLineEdit*>(), Qt::Key_Delete, Qt::ShiftModifier);
    EXPECT_EQ(rows(), QStringLiteral("1:Credit Card 2:Cash"));
    EXPECT_EQ(pay->Row(), 2);
    pay->setCol(frmSalesInvoice::pMode);
    QTest::keyClick(child<BCombo>("bcPayMode")->lineEdit(), Qt::Key_Delete);
    EXPECT_EQ(rows(), QStringLiteral("1:Credit Card"));
    pay->setCol(frmSalesInvoice::pVerify);
    QTest::keyClick(child<QLineEdit>("txtVerfn"), Qt::Key_Delete, Qt::ShiftModifier);
    EXPECT_EQ(rows(), QStringLiteral("1:"));
    EXPECT_EQ(pay->TextMatrix(1, 0), QStringLiteral("x")) << "a fresh row's marker";
    EXPECT_EQ(boxes, QStringList());
    // The blank row pays nothing: the invoice is saved without a payment.
    click("CmdSave");
    EXPECT_EQ(boxes, QStringList{QStringLiteral("The row[s] 2 can't be saved.\r\n Do you want to continue?")})
        << "the product grid's empty last line only";
    EXPECT_EQ(text("SELECT COUNT(*) FROM transactionmaster WHERE TransType = 'SI'"), QStringLiteral("1"));
    EXPECT_EQ(text("SELECT COUNT(*) FROM payments"), QStringLiteral("0"));
}

// A quantity spread over the product's batches leaves the cursor on the last
// line's quantity (here the free column is off, where it would have gone on to
// the discount).
TEST_F(OlderInvoiceWindowTest, SpreadQuantityLeavesTheCursorOnTheLastLinesQuantity) {
    exec("INSERT INTO ProductBatch (pcode, batchcode, expirydate, salesrate, MRP, cf, Stock, status) VALUES "
         "('P2', 'Z2', '2098-01-31', 100, 120, 1, 3, 1)");
    exec("INSERT INTO Inventory (InvDate, PCode, BatchCode, dcode, OS) VALUES ('2020-04-01', 'P2', 'Z2', 1, 3)");
    exec("UPDATE Product SET stock = 503 WHERE pCode = 'P2'");
    gNStock = 1;
    gSalesFree = false;
    Boxes boxes;
    open();
    pick(child<BCombo>("bcPartyAcc"), QStringLiteral("Ravi Stores"));
    typeCodeAndBatch("P2", "Z1");
    QTest::keyClick(child<BCombo>("bcPacking")->lineEdit(), Qt::Key_Return);
    typeInto("TxtQty", "502");
    EXPECT_EQ(boxes, QStringList{QStringLiteral("Insufficient Quantity in this Batch,Allocate to Other batches (y/n)?")});
    EXPECT_EQ(row(1, {frmSalesInvoice::kBatch, frmSalesInvoice::kQty}), QStringLiteral("Z1|500"));
    EXPECT_EQ(row(2, {frmSalesInvoice::kBatch, frmSalesInvoice::kQty}), QStringLiteral("Z2|2"));
    EXPECT_EQ(grid()->Row(), 2);
    EXPECT_EQ(grid()->Col(), int(frmSalesInvoice::kQty));
    EXPECT_TRUE(child("TxtQty")->isVisible());
    exec("DELETE FROM Inventory WHERE BatchCode = 'Z2'");
    exec("DELETE FROM ProductBatch WHERE batchcode = 'Z2'");
    exec("UPDATE Product SET stock = 500 WHERE pCode = 'P2'");
}

// The party's credit limit is asked about before the lines: a save over the
// limit is refused before the rows left out are asked about.
TEST_F(OlderInvoiceWindowTest, CreditLimitAskedBeforeTheLines) {
    Restore keep(gBlnCrLimit);
    gBlnCrLimit = 2;
    exec("UPDATE AccountLedger SET crlimit = 100 WHERE LedCode = 'D1'");
    Boxes boxes;
    open();
    pick(child<BCombo>("bcPartyAcc"), QStringLiteral("Ravi Stores"));
    typeLine("P2", "Z1", "10", "0", "0");
    QLineEdit* code = codeBox();
    ASSERT_TRUE(code);
    QTest::keyClicks(code, QStringLiteral("P2"));  // a second line left incomplete
    boxes.clear();
    click("CmdSave");
    ASSERT_EQ(boxes.size(), 1) << boxes.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(boxes.first().startsWith(QLatin1String("The total Credit Amount exceeds the credit limit(100")))
        << boxes.first().toStdString();
    EXPECT_EQ(text("SELECT COUNT(*) FROM TransactionMaster"), QStringLiteral("0"));
    exec("UPDATE AccountLedger SET crlimit = 0 WHERE LedCode = 'D1'");
}

// The window's own words: the tips and captions its users read.
TEST_F(OlderInvoiceWindowTest, TipsAndCaptionsAsTheWindowWordsThem) {
    open();
    const struct {
        const char* control;
        bool caption;  // the label's text, else the control's tip
        const char* words;
    } cases[] = {
        {"txtBillNo", false, "Enter Voucher No"},
        {"chkPrint", false, "Tick if you want to Print Voucher while saving(ALT+V)"},
        {"cboDoctor", false, "Select doctor name"},
        {"txtRmk", false, "Add remarks"},
        {"TxtCode", false, "Enter product code"},
        {"TxtRate", false, "Enter Rate"},
        {"txtVerfn", false, "Enter authentication/comment"},
        {"ncPayAmt", false, "Enter amount"},
        {"lblRtnNo", true, "Sales Ret Bill No"},
        {"lblStock", true, "Stock  :"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.control);
        QWidget* control = child(c.control);
        ASSERT_TRUE(control);
        EXPECT_EQ(c.caption ? child<QLabel>(c.control)->text() : control->toolTip(), QString::fromLatin1(c.words));
    }
}

// Enter on a number no invoice has goes on to the estimation number to load
// one, and with that box shut to the date.
TEST_F(OlderInvoiceWindowTest, NewNumberGoesOnToTheEstimationThenTheDate) {
    open();
    QWidget* estimation = child("txtEstNo");
    QWidget* date = child("dtpDate");
    const auto holds = [](QWidget* w) { return focused() == w || w->isAncestorOf(focused()); };
    typeNumber("5");
    EXPECT_TRUE(holds(estimation)) << "the estimation number, not the date next in tab order";
    estimation->setEnabled(false);
    typeNumber("5");
    EXPECT_TRUE(holds(date));
    EXPECT_FALSE(holds(estimation));
}

// What the clipboard's header holds is pasted into the new invoice's header:
// its date, registration, patient, cash discount and its percent, due days
// and remarks; the party stays the one a new invoice starts with.
TEST_F(OlderInvoiceWindowTest, ClipboardHeaderPastedIntoTheNewInvoice) {
    Restore keep(gBlnRegNo, gBlnPatient, gBlnSalesDue);
    gBlnRegNo = gBlnPatient = gBlnSalesDue = true;
    Boxes boxes;
    open();
    pick(child<BCombo>("bcPartyAcc"), QStringLiteral("Ravi Stores"));
    typeLine("P2", "Z1", "3", "0", "0");
    QTest::keyClick(focused(), Qt::Key_C, Qt::ControlModifier | Qt::AltModifier);
    const QDate day = QDate::currentDate().addDays(-2);
    exec(QStringLiteral("UPDATE bufferheader SET TransDate = '%1', RegNo = '31', RegYear = 2025, patient = 'Anu', "
                        "CashDiscPer = 2.5, CashDisc = 7.5, DueDays = 20, Remarks = 'pasted'")
             .arg(day.toString(Qt::ISODate)));
    delete w;
    open();
    const QString party = child<BCombo>("bcPartyAcc")->Text();
    QTest::keyClick(focused(), Qt::Key_V, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_EQ(child<DatePicker>("dtpDate")->Value(), day);
    QStringList shown;
    for (const char* box : {"txtRegNo", "txtRegYear", "txtCDiscPer", "txtCashDisc", "txtDueDays"})
        shown << child<NumericText>(box)->Text();
    shown << child<QLineEdit>("txtPatName")->text() << child<QLineEdit>("txtRmk")->text()
          << child<BCombo>("bcPartyAcc")->Text();
    EXPECT_EQ(shown, (QStringList{"31", "2025", "2.50", "7.50", "20", "Anu", "pasted", party}));
    EXPECT_EQ(row(1, {0, 2, 8, 17}), QStringLiteral("|P2|3.00|300.00"));
    EXPECT_EQ(label("lblGrandTotAmt"), QStringLiteral("292.50"));
    exec("DELETE FROM bufferheader");
    exec("DELETE FROM bufferdetails");
    exec("DELETE FROM bufferledger");
}

// An estimation or a challan copied into a new invoice brings its header as
// saved: its date, its cash discount with its percent, and an estimation its
// registration, due days, insurance company and add/less rows too (a challan
// has none: rows typed before go); the lines' page comes to the front.
// Saved, the invoice keeps what the window showed.
TEST_F(OlderInvoiceWindowTest, CopiedEstimationOrChallanBringsItsHeader) {
    Restore keep(gBlnRegNo, gBlnInsurance, gBlnSalesDue);
    gBlnRegNo = gBlnInsurance = gBlnSalesDue = true;
    registerLookupLists([this] { return products = new oldersales::ProductNames(conn()); },
                        [] { return new oldersales::PickedLedgers(conn()); });
    exec("DELETE FROM Insurance");
    exec("DELETE FROM discount");
    exec("INSERT INTO Insurance (CompanyID, CompanyName, CompanyType, companyaddress, InsuranceID, AccountCode) "
         "VALUES (2, 'Acme Works', 'Working', '', 0, 'IC1')");
    exec("INSERT IGNORE INTO AccountLedger (LedCode, LedName, HeadCode, Balance, FLAG) "
         "VALUES ('IC1', 'Acme Works', 9, 0, 0)");
    const QDate estDate = QDate::currentDate().addDays(-3), dnDate = QDate::currentDate().addDays(-2);

    SalesDocument est;
    est.form = SalesDocument::Form::OlderEstimation;
    est.type = QStringLiteral("PS");
    est.date = estDate;
    est.partyCode = QStringLiteral("D1");
    est.partyName = QStringLiteral("Ravi Stores");
    est.depotCode = 1;
    est.regNo = QStringLiteral("77");
    est.regYear = 2026;
    est.dueDays = 15;
    est.companyLedger = QStringLiteral("IC1");
    SalesDocument::Line l = storedLine("P2", "Z1", "Single", 4, 100);
    l.amount = Money::fromUnits(400);
    est.lines = {l};
    est.adjustments = {{true, QStringLiteral("Freight"), Money::fromText(QStringLiteral("50.25"))}};
    est.totalDiscount = Money::fromText(QStringLiteral("13.37"));  // the cash discount
    est.grossTotal = Money::fromUnits(400);
    est.netTotal = est.grandTotal = Money::fromText(QStringLiteral("436.88"));
    ASSERT_TRUE(SalesSave(conn()).save(est, true).ok());

    DeliveryNote note;
    note.date = dnDate;
    note.depot = 1;
    note.partyCode = QStringLiteral("D1");
    note.cashDisc = Money::fromUnits(7);
    note.lines << DeliveryNoteLine{QStringLiteral("P2"), QStringLiteral("Zinc Syrup"), QStringLiteral("Z1"),
                                   Quantity::fromUnits(3), 1, 0, Money::fromUnits(100)};
    int dn = 0;
    ASSERT_TRUE(DeliveryNoteStore(conn()).save(note, true, &dn).ok());

    const struct {
        const char* what;
        const char* box;
        int number;
        QDate date;
        const char *regNo, *regYear, *dueDays, *company, *adjustment, *cashDisc, *cashDiscPct;  // as shown
        const char* stored;  // RegNo|RegYear|DueDays|CompanyLed|RefNo, and the add/less lines
    } cases[] = {
        {"estimation", "txtEstNo", 1, estDate, "77", "2026", "15", "Acme Works", "|Add|Freight|50.25", "13.37", "3.34",
         "77|2026|15|IC1|0 FR/50.25"},
        {"challan", "txtDCNo", dn, dnDate, "", "0", "0", "", "x|||", "7.00", "2.33", "|0|0|0|1 "},
    };
    int saved = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Boxes boxes;
        open();
        pick(child<BCombo>("bcPartyAcc"), QStringLiteral("Counter Cash"));
        typeAdjustment("Add", "Freight", "9");  // typed before the copy
        child<QTabWidget>("stSales")->setCurrentIndex(2);
        child(c.box)->setFocus();
        typeInto(child(c.box), QString::number(c.number));
        child("txtRmk")->setFocus();
        ASSERT_EQ(cell(1, frmSalesInvoice::kCode), QStringLiteral("P2")) << boxes.join(" | ").toStdString();
        EXPECT_EQ(child<BCombo>("bcPartyAcc")->Text(), QStringLiteral("Ravi Stores"));
        EXPECT_EQ(child<QTabWidget>("stSales")->currentIndex(), 0) << "the lines' page";
        // An estimation's invoice is made from no challan: the challan box and its caption are off.
        EXPECT_EQ(child("txtDCNo")->isEnabled(), c.box != std::string("txtEstNo"));
        EXPECT_EQ(child("lblDCNo")->isEnabled(), c.box != std::string("txtEstNo"));
        EXPECT_EQ(child<DatePicker>("dtpDate")->Value(), c.date);
        EXPECT_EQ(child<NumericText>("txtRegNo")->Text(), QString::fromLatin1(c.regNo));
        EXPECT_EQ(child<NumericText>("txtRegYear")->Text(), QString::fromLatin1(c.regYear));
        EXPECT_EQ(child<NumericText>("txtDueDays")->Text(), QString::fromLatin1(c.dueDays));
        EXPECT_EQ(child<BCombo>("bcCompany")->Text(), QString::fromLatin1(c.company));
        EXPECT_EQ(child<NumericText>("txtCashDisc")->Text() + QLatin1Char('|') + child<NumericText>("txtCDiscPer")->Text(),
                  QString::fromLatin1(c.cashDisc) + QLatin1Char('|') + QString::fromLatin1(c.cashDiscPct));
        EXPECT_EQ(grid("flxadjust")->Rows(), 2);
        EXPECT_EQ(row(1, {oldersales::aMark, oldersales::aKind, oldersales::aAccount, oldersales::aAmount},
                      "flxadjust"),
                  QString::fromLatin1(c.adjustment));
        click("CmdSave");
        ++saved;
        EXPECT_EQ(text(QStringLiteral("SELECT CONCAT_WS('|', RegNo, RegYear, COALESCE(DueDays, 0), CompanyLed, "
                                      "IF(RefNo > 0, 1, 0)) FROM TransactionMaster WHERE TransType = 'SI' AND VNo = ?"),
                       {saved}) +
                      QLatin1Char(' ') +
                      text(QStringLiteral("SELECT GROUP_CONCAT(CONCAT(LedCode, '/', CrAmt + 0e0)) FROM GeneralLedger "
                                          "WHERE VType = 'SI' AND VNo = ? AND blnAdjust <> 0"),
                           {saved}),
                  QString::fromLatin1(c.stored))
            << boxes.join(" | ").toStdString();
        EXPECT_EQ(text(QStringLiteral("SELECT DATE(TransDate) FROM TransactionMaster WHERE TransType = 'SI' AND VNo = ?"),
                       {saved}),
                  c.date.toString(Qt::ISODate));
    }
}

// The edit lock over today: an invoice saved before the lock came on and
// opened for editing is refused at Save with nothing changed; shown again it
// takes no Edit nor Cancel Bill, the focus on Clear; a new invoice on the
// locked date is saved.
TEST_F(OlderInvoiceWindowTest, EditLockRefusesAnEditedInvoiceNotANewOne) {
    Restore<bool, quint8, QString> lock{gBlnEditLock, gEditLockType, gBlockDate};
    Boxes boxes;
    open();
    pick(child<BCombo>("bcPartyAcc"), QStringLiteral("Ravi Stores"));
    typeLine("P2", "Z1", "3", "0", "0");
    click("CmdSave");
    const char* stored = "SELECT GROUP_CONCAT(CONCAT_WS('|', m.VNo, m.Amt + 0e0, d.Qty + 0e0) ORDER BY m.VNo) FROM "
                         "TransactionMaster m JOIN TransactionDetail d ON d.Code = m.Code WHERE m.TransType = 'SI'";
    ASSERT_EQ(text(stored), QStringLiteral("1|300|3"));

    typeNumber("1");
    ASSERT_TRUE(child<QPushButton>("cmdedit")->isEnabled()) << "the lock is off yet";
    click("cmdedit");
    grid()->setFocus();
    grid()->setRow(1);
    grid()->setCol(frmSalesInvoice::kQty);
    typeInto(child("TxtQty"), QStringLiteral("4"));
    gBlnEditLock = true;
    gEditLockType = 0;
    gBlockDate = QLocale::c().toString(QDate::currentDate(), QStringLiteral("dd/MMM/yyyy"));
    boxes.clear();
    click("CmdSave");
    EXPECT_EQ(boxes, QStringList{QStringLiteral("No transactions are allowed on this date.")});
    EXPECT_EQ(focused(), child("dtpDate"));
    EXPECT_EQ(text(stored), QStringLiteral("1|300|3"));

    boxes.answer = MsgBox::No;  // the entries left unsaved are let go
    click("CmdClear");
    boxes.answer = MsgBox::Yes;
    boxes.clear();
    typeNumber("1");
    EXPECT_FALSE(child<QPushButton>("cmdedit")->isEnabled());
    EXPECT_FALSE(child<QPushButton>("CmdDelete")->isEnabled());
    EXPECT_TRUE(child<QPushButton>("CmdPrint")->isEnabled());
    EXPECT_EQ(focused(), child("CmdClear"));

    click("CmdClear");
    pick(child<BCombo>("bcPartyAcc"), QStringLiteral("Ravi Stores"));
    typeLine("P2", "Z1", "2", "0", "0");
    click("CmdSave");
    EXPECT_FALSE(boxes.contains(QStringLiteral("No transactions are allowed on this date."))) << boxes.join(" | ").toStdString();
    EXPECT_EQ(text(stored), QStringLiteral("1|300|3,2|200|2")) << "a new invoice on the locked date";
}

// The batch, unit and rate-type pickers' keys: Left at the start of the text
// back to the last entry column as the sales grid counts them (from the batch
// the code: the name filled in takes no entry; from the unit the batch), Right at
// its end on (the batch two columns, past the expiry; the unit to the
// quantity; the rate type as its Enter
// goes, to the rate or the discount, staying put while both discount cells are
// skipped); with Shift wherever the caret stands (Shift+Right from the rate
// type as its Right goes). Enter in the rate type goes to the rate while rates are
// edited, else to the discount cell taken, else to the next line's code.
TEST_F(OlderInvoiceWindowTest, ThePickersKeysMoveAlongTheLine) {
    using namespace oldersales;
    gBlnMultiSaleRate = true;
    const Qt::KeyboardModifiers none = Qt::NoModifier, sh = Qt::ShiftModifier;
    const struct {
        int col;
        Qt::Key caret;  // Home or End before the key
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        bool rateEdit;
        int toCol;
        bool skipPer = false, skipAmt = false;
        int toRow = 1;
    } cases[] = {
        {kBatch, Qt::Key_Home, Qt::Key_Left, none, false, kCode},
        {kBatch, Qt::Key_End, Qt::Key_Right, none, false, kPacking},
        {kBatch, Qt::Key_End, Qt::Key_Left, sh, false, kCode},
        {kBatch, Qt::Key_Home, Qt::Key_Right, sh, false, kPacking},
        {kPacking, Qt::Key_Home, Qt::Key_Left, none, false, kBatch},
        {kPacking, Qt::Key_End, Qt::Key_Right, none, false, kQty},
        {kPacking, Qt::Key_Home, Qt::Key_Right, sh, false, kQty},
        {kMulti, Qt::Key_Home, Qt::Key_Left, none, false, kFree},
        {kMulti, Qt::Key_End, Qt::Key_Right, none, false, kDiscPer},
        {kMulti, Qt::Key_End, Qt::Key_Right, none, true, kRate},
        {kMulti, Qt::Key_End, Qt::Key_Right, none, false, kMulti, true, true},
        {kMulti, Qt::Key_Home, Qt::Key_Right, sh, false, kDiscPer},  // no rate typed: the rate takes no entry
        {kMulti, Qt::Key_Home, Qt::Key_Right, sh, true, kRate},
        {kMulti, Qt::Key_End, Qt::Key_Left, sh, false, kFree},
        {kMulti, Qt::Key_End, Qt::Key_Return, none, false, kDiscPer},
        {kMulti, Qt::Key_End, Qt::Key_Return, none, true, kRate},
        {kMulti, Qt::Key_End, Qt::Key_Return, none, false, kDiscAmt, true},
        {kMulti, Qt::Key_End, Qt::Key_Return, none, false, kCode, true, true, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "col " << c.col << " key " << c.key << " mods " << int(c.mods)
                                        << " skips " << c.skipPer << c.skipAmt);
        gRateEdit = c.rateEdit;
        gBlnSkipDiscPer = gBlnSkipDiscAmt = false;
        open();
        pick(child<BCombo>("bcPartyAcc"), QStringLiteral("Ravi Stores"));
        typeLine("P1", "B1", "2", "1", "0", "10's");
        gBlnSkipDiscPer = c.skipPer;
        gBlnSkipDiscAmt = c.skipAmt;
        grid()->setFocus();
        grid()->setRow(1);
        grid()->setCol(c.col);
        auto* picker = child<BCombo>(c.col == kBatch ? "bcBatch" : c.col == kPacking ? "bcPacking" : "bcSalesRate");
        ASSERT_TRUE(picker->isVisible());
        picker->setFocus();
        QTest::keyClick(picker->lineEdit(), c.caret);
        QTest::keyClick(picker->lineEdit(), c.key, c.mods);
        EXPECT_EQ(grid()->Row(), c.toRow);
        EXPECT_EQ(grid()->Col(), c.toCol);
    }
}

// An edit saved tells the product look-up list of every product whose stock
// it moved: the lines it saves and the line it took out, whose stock came back.
TEST_F(OlderInvoiceWindowTest, AnEditSavedRefreshesTheProductsOfTheLinesItTookOut) {
    Boxes boxes;
    open();
    pick(child<BCombo>("bcPartyAcc"), QStringLiteral("Ravi Stores"));
    typeLine("P1", "B1", "2", "1", "10", "10's");
    typeLine("P2", "Z1", "3", "0", "0");
    click("CmdSave");
    ASSERT_EQ(stock(), QStringLiteral("P1:470/470,P2:497/497"));
    typeNumber(QStringLiteral("1"));
    click("cmdedit");
    grid()->setFocus();
    grid()->setRow(2);
    grid()->setCol(frmSalesInvoice::kQty);
    ASSERT_TRUE(child("TxtQty")->isVisible());
    QTest::keyClick(focused(), Qt::Key_Delete, Qt::ShiftModifier);
    ASSERT_EQ(grid()->Rows(), 2) << "the P2 line taken out";
    ASSERT_EQ(row(1, {2}), QStringLiteral("P1"));
    products->updated.clear();
    click("CmdSave");
    EXPECT_EQ(stock(), QStringLiteral("P1:470/470,P2:500/500"));
    products->updated.sort();
    EXPECT_EQ(products->updated, (QStringList{QStringLiteral("P1"), QStringLiteral("P2")}));
}

// A rate type picked from its list prices the line at once, the list still
// open over the cell: the MRP of 450 a pack.
TEST_F(OlderInvoiceWindowTest, ARateTypePickedPricesTheLineAtOnce) {
    using namespace oldersales;
    Restore<decltype(gBlnMultiSaleRate)> keep(gBlnMultiSaleRate);
    gBlnMultiSaleRate = true;
    open();
    pick(child<BCombo>("bcPartyAcc"), QStringLiteral("Ravi Stores"));
    typeLine("P1", "B1", "2", "1", "10", "10's");
    ASSERT_EQ(row(1, {kMulti, kRate}), QStringLiteral("SalesRate 1|400.00"));
    grid()->setFocus();
    grid()->setRow(1);
    grid()->setCol(kMulti);
    auto* types = child<BCombo>("bcSalesRate");
    ASSERT_TRUE(types->isVisible());
    types->setFocus();
    for (int k = 0; k < 2; ++k) QTest::keyClick(types->lineEdit(), Qt::Key_Down);  // SalesRate 2, then MRP
    ASSERT_EQ(types->Text(), QStringLiteral("MRP"));
    EXPECT_TRUE(types->isVisible());
    EXPECT_EQ(grid()->Col(), kMulti);
    EXPECT_EQ(row(1, {kMulti, kRate}), QStringLiteral("MRP|450.00"));
}

// A batch picked from its list fills the row from it at once, its stock
// shown, the list still over the cell: Z2 of P2 after Z1.
TEST_F(OlderInvoiceWindowTest, ABatchPickedFillsTheRowAtOnce) {
    using namespace oldersales;
    exec("INSERT INTO ProductBatch (pcode, batchcode, expirydate, salesrate, displayrate, MRP, PTR, cf, Packing, "
         "Stock, OPS, status, tax, ast, vat) VALUES ('P2', 'Z2', '2099-09-30', 110.35, 95, 120, 90, 1, NULL, 40, 40, 1, 0, "
         "0, 0)");
    exec("INSERT INTO Inventory (InvDate, PCode, BatchCode, dcode, OS) VALUES ('2020-04-01', 'P2', 'Z2', 1, 40)");
    exec("UPDATE Product SET stock = 540 WHERE pCode = 'P2'");
    open();
    pick(child<BCombo>("bcPartyAcc"), QStringLiteral("Ravi Stores"));
    typeLine("P2", "Z1", "3", "0", "0");
    ASSERT_EQ(row(1, {kBatch, kExpiry, kRate, kAmount}), QStringLiteral("Z1|Mar/2099|100.00|300.00"));
    grid()->setFocus();
    grid()->setRow(1);
    grid()->setCol(kBatch);
    auto* batches = child<BCombo>("bcBatch");
    ASSERT_TRUE(batches->isVisible());
    ASSERT_EQ(batches->Text(), QStringLiteral("Z1"));
    batches->setFocus();
    QTest::keyClick(batches->lineEdit(), Qt::Key_Down);
    ASSERT_EQ(batches->Text(), QStringLiteral("Z2"));
    EXPECT_TRUE(batches->isVisible());
    EXPECT_EQ(row(1, {kBatch, kExpiry, kRate, kAmount}), QStringLiteral("Z2|Sep/2099|110.35|331.05"));
    EXPECT_EQ(label("lblStockQty"), QStringLiteral("40.00"));
}

// A unit picked from its list prices the row at once, the list still over
// the cell: single units of the 10-unit pack at 400 go at 40, the pack again
// at 400.
TEST_F(OlderInvoiceWindowTest, AUnitPickedPricesTheRowAtOnce) {
    using namespace oldersales;
    open();
    pick(child<BCombo>("bcPartyAcc"), QStringLiteral("Ravi Stores"));
    typeLine("P1", "B1", "2", "0", "0", "10's");
    grid()->setFocus();
    grid()->setRow(1);
    grid()->setCol(kPacking);
    auto* units = child<BCombo>("bcPacking");
    ASSERT_TRUE(units->isVisible());
    ASSERT_EQ(units->Text(), QStringLiteral("10's"));
    units->setFocus();
    const auto shown = [&] { return row(1, {kPacking, kRate, kCf}); };
    QTest::keyClick(units->lineEdit(), Qt::Key_Down);
    ASSERT_EQ(units->Text(), QStringLiteral("Single"));
    EXPECT_TRUE(units->isVisible());
    EXPECT_EQ(shown(), QStringLiteral("Single|40.00|1"));
    QTest::keyClick(units->lineEdit(), Qt::Key_Up);
    EXPECT_EQ(shown(), QStringLiteral("10's|400.00|10"));
}
