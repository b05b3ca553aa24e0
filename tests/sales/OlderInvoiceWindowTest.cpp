#include "OlderSalesFixture.h"

#include "sales/frmSalesInvoice.h"
#include "sales/DeliveryNoteStore.h"
#include "core/controls/CurrencyCvtr.h"
#include "core/controls/SuperTextbox.h"
#include "core/hooks/PrintHook.h"
#include "core/ui/EntryWindowParts.h"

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

// Save takes the payment amount typed into the open amount box: the bill of
// 1000 paid by the 1000 shown there, not the 600 the row held before.
TEST_F(OlderInvoiceWindowTest, SaveTakesThePaymentAmountBeingTyped) {
    Boxes boxes;
    open();
    pick(child<BCombo>("bcPartyAcc"), QStringLiteral("Counter Cash"));
    typeLine("P2", "Z1", "10", "0", "0");
    typePayment("Cash", "", "", "Counter Cash", "", "", "600");
    FlexGrid* pay = grid("flxPay");
    pay->setFocus();
    pay->setRow(1);
    pay->setCol(frmSalesInvoice::pAmount);
    auto* amount = child<NumericText>("ncPayAmt")->findChild<QLineEdit*>();
    ASSERT_TRUE(amount && amount->isVisible());
    amount->selectAll();
    QTest::keyClicks(amount, QStringLiteral("1000"));
    click("CmdSave");
    EXPECT_EQ(boxes.filter(QStringLiteral("can't be saved")), boxes) << boxes.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(text("SELECT GROUP_CONCAT(CONCAT_WS('/', Mode, Amount + 0e0)) FROM Payments"), QStringLiteral("CA/1000"));
}

// Print hands the window to the printer after the commit. Opened by name,
// the window acts under the sales invoice's menu: a role holding its Save and
// Print prints a recalled invoice and is refused Edit and Cancel Bill; the
// built-in administrator holds them all.
TEST_F(OlderInvoiceWindowTest, PrintAfterTheCommitAndRights) {
    Boxes boxes;
    QStringList printed;
    const auto before = PrintHook::installed;
    OnExit restore([before] { PrintHook::installed = before; });
    PrintHook::installed = [&printed](QWidget* form, QWidget*, const QString&) {
        printed << form->objectName() + QLatin1Char(' ') +
                       text(QStringLiteral("SELECT COUNT(*) FROM TransactionMaster"));
    };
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
    SalesDocument::Line l;
    l.productCode = QStringLiteral("P2");
    l.batchCode = QStringLiteral("Z1");
    l.packing = QStringLiteral("Single");
    l.qty = Quantity::fromUnits(1);
    l.rate = l.amount = Money::fromUnits(100);
    doc.lines = {l};
    doc.grossTotal = doc.netTotal = doc.grandTotal = Money::fromUnits(100);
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
    SalesDocument::Line l;
    l.productCode = QStringLiteral("P2");
    l.batchCode = QStringLiteral("Z1");
    l.packing = QStringLiteral("Single");
    l.qty = Quantity::fromUnits(4);
    l.rate = Money::fromUnits(100);
    l.amount = Money::fromUnits(400);
    est.lines = {l};
    est.grossTotal = est.netTotal = est.grandTotal = Money::fromUnits(400);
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
        auto* head = w->findChild<QGridLayout*>(QStringLiteral("header"));
        ASSERT_TRUE(head);
        const auto rowOf = [head](QWidget* widget) {
            int r = -1, col = -1, rows = 0, cols = 0;
            head->getItemPosition(head->indexOf(widget), &r, &col, &rows, &cols);
            return r;
        };
        const std::string when = "registration " + std::to_string(c.regNo) + ", patient " + std::to_string(c.patient);
        EXPECT_EQ(rowOf(child("txtDueDays")), c.dueRow) << when;
        EXPECT_EQ(rowOf(child("Label11")), c.dueRow) << when;
        EXPECT_EQ(rowOf(child("sourceBox")), c.dcRow) << when;
        EXPECT_EQ(rowOf(child("lblDCNo")), c.dcRow) << when;
        EXPECT_EQ(rowOf(child("txtRmk")), c.remarksRow) << when;
        EXPECT_EQ(rowOf(child("Label5")), c.remarksRow) << when;
        EXPECT_EQ(rowOf(child("bcCompany")), c.companyRow) << when;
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
    gBlnMultiCurrency = true;
    gLocalCurrency = QStringLiteral("INR");
    exec("DELETE FROM ExRates");
    exec("INSERT INTO ExRates (Scode, Dcode, Rate) VALUES ('USD', 'INR', 80)");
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

// The payment rows by keys: a card row's type starts at "Visa Card"; the
// amount taken with Enter is written with three decimals; in the
// authentication box Left moves only from the start of the text (to the
// account on a card row, to the date on a cheque row); Up and Down move
// between the rows; Delete in the mode list and Shift+Delete in the other
// boxes take the row out, the rows numbered again; the only row leaves one
// empty row.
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
    EXPECT_EQ(pay->TextMatrix(1, 0), QStringLiteral("x"));
    EXPECT_EQ(boxes, QStringList());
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
