#include "OlderSalesFixture.h"

#include "sales/SalesSave.h"

using namespace oldersales;

// What the older sales windows are given is what they keep: whole numbers in
// their number boxes, a return set off once, the free goods a document was
// saved with, the depot the screen shows, the code typed, and a saved
// document's whole batch list. Every case ends with the books check.
class OlderFormsKeepTest : public OlderSalesTest {
protected:
    void SetUp() override {
        OlderSalesTest::SetUp();
        gBlnRegNo = true;
        gBlnSalesDue = true;
        exec("DELETE FROM depot WHERE DCode = 2");
        exec("INSERT INTO depot (DCode, DName, LedCode) VALUES (2, 'Annexe', 'DP2')");
    }
    // A ledger's running balance (debits less credits).
    static QString balance(const QString& led) {
        return text(QStringLiteral("SELECT COALESCE(Balance, 0) + 0e0 FROM AccountLedger WHERE LedCode = ?"), {led});
    }
    static QString balance(const char* led) { return balance(QString::fromLatin1(led)); }
    // The sales account the older invoice posts to.
    static QString salesAccount() {
        return text("SELECT LedCode FROM GeneralLedger WHERE VType = 'SI' AND LedCode <> 'D1' AND CrAmt IS NOT NULL "
                    "LIMIT 1");
    }
    // A sales return to Ravi Stores of `units` of P2 at 100, saved as the older return saves it.
    static void storeReturnOfSyrup(int units) {
        SalesDocument d = invoiceToRavi();
        d.form = SalesDocument::Form::OlderReturn;
        d.type = QStringLiteral("SR");
        d.salesAccount = QStringLiteral("SR");
        SalesDocument::Line l = storedLine("P2", "Z1", "Single", units, 100);
        l.slNo = 1;
        l.mrp = Money::fromUnits(120);
        l.amount = Money::fromUnits(100 * units);
        d.lines = {l};
        d.grossTotal = d.netTotal = d.grandTotal = l.amount;
        ASSERT_TRUE(SalesSave(conn()).save(d, true).ok());
    }
    // The box's text as it shows once left.
    QString shown(const char* box) const { return child<NumericText>(box)->Text(); }
    // Document 1 of the window recalled, opened for editing and saved again unchanged.
    void savedAgain() {
        typeNumber("1");
        click("cmdedit");
        click("CmdSave");
    }
    // The batches the batch editor offers over row `r`'s batch cell.
    QStringList offeredBatches(int r) {
        grid()->setFocus();
        grid()->setRow(r);
        grid()->setCol(kBatch);
        auto* batches = child<BCombo>("bcBatch");
        QStringList offered;
        for (int i = 0; i < batches->ListCount(); ++i) offered << batches->List(i);
        return offered;
    }

    Restore<bool, bool> keepSwitches_{gBlnRegNo, gBlnSalesDue};
};

// The due days, registration number and year are whole numbers: typed 30,
// 42 and 2026 show and are stored so (never "30.00" read back as 0).
TEST_F(OlderFormsKeepTest, NumberBoxesKeepWholeNumbers) {
    const struct {
        const char *window, *type;
        bool dueDays;
    } cases[] = {{"frmSalesInvoice", "SI", true}, {"frmSalesEstimation", "PS", true}, {"frmSalesReturn", "SR", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.window);
        emptyDocuments();
        Boxes boxes;
        open(c.window);
        pick("bcPartyAcc", "Ravi Stores");
        typeInto("txtRegNo", "42");
        typeInto("txtRegYear", "2026");
        if (c.dueDays) typeInto("txtDueDays", "30");
        EXPECT_EQ(shown("txtRegNo") + QLatin1Char('|') + shown("txtRegYear"), QStringLiteral("42|2026"));
        if (c.dueDays) {
            EXPECT_EQ(shown("txtDueDays"), QStringLiteral("30"));
        }
        typeLine("P2", "Z1", "2", "0");
        click("CmdSave");
        EXPECT_EQ(boxes, QStringList());
        EXPECT_EQ(text(QStringLiteral("SELECT CONCAT_WS('|', RegNo, RegYear, COALESCE(DueDays, '-')) FROM "
                                      "TransactionMaster WHERE TransType = ?"),
                       {QString::fromLatin1(c.type)}),
                  c.dueDays ? QStringLiteral("42|2026|30") : QStringLiteral("42|2026|-"));
        // Recalled, they show as stored.
        typeNumber("1");
        EXPECT_EQ(shown("txtRegNo") + QLatin1Char('|') + shown("txtRegYear"), QStringLiteral("42|2026"));
        if (c.dueDays) {
            EXPECT_EQ(shown("txtDueDays"), QStringLiteral("30"));
        }
    }
}

// A return set off against an invoice counts once. The return of 100 credits
// Ravi Stores 100 and debits the sales return; the invoice of 300 with it set
// off shows 200 to pay now and posts its whole 300, so the party owes 200,
// sales holds 300 and the return 100: after the save, after an unchanged
// re-save, and the invoice cancelled, the return alone.
TEST_F(OlderFormsKeepTest, ReturnSetOffCountsOnce) {
    storeReturnOfSyrup(1);
    ASSERT_EQ(balance("D1") + QLatin1Char('|') + balance("SR"), QStringLiteral("-100|100"));
    Boxes boxes;
    open("frmSalesInvoice");
    pick("bcPartyAcc", "Ravi Stores");
    typeLine("P2", "Z1", "3", "0");
    typeInto("txtRtnNo", "1");
    QApplication::processEvents();  // Enter moves on as a Tab would
    EXPECT_EQ(shown("txtRtnNo"), QStringLiteral("1"));
    EXPECT_EQ(label("lblRtnAmt"), QStringLiteral("100.00"));
    EXPECT_EQ(label("lblGrandTotAmt") + QLatin1Char('|') + label("LblNetTotal"), QStringLiteral("300.00|200.00"));
    click("CmdSave");
    EXPECT_EQ(boxes, QStringList());
    EXPECT_EQ(text("SELECT CONCAT_WS('|', RetVno, RetAmt + 0e0) FROM TransactionMaster WHERE TransType = 'SI'"),
              QStringLiteral("1|100"));
    const QString sales = salesAccount();
    ASSERT_FALSE(sales.isEmpty());
    const QString books = QStringLiteral("200|-300|100");
    EXPECT_EQ(balance("D1") + QLatin1Char('|') + balance(sales) + QLatin1Char('|') + balance("SR"), books);

    // Recalled, it shows the set-off; saved again unchanged, the books stay.
    typeNumber("1");
    EXPECT_EQ(shown("txtRtnNo") + QLatin1Char('|') + label("lblRtnAmt") + QLatin1Char('|') + label("LblNetTotal"),
              QStringLiteral("1|100.00|200.00"));
    click("cmdedit");
    click("CmdSave");
    EXPECT_EQ(boxes, QStringList());
    EXPECT_EQ(balance("D1") + QLatin1Char('|') + balance(sales) + QLatin1Char('|') + balance("SR"), books);

    // Cancelled, the return stands alone.
    typeNumber("1");
    boxes.answer = MsgBox::Yes;
    click("CmdDelete");
    EXPECT_EQ(balance("D1") + QLatin1Char('|') + balance(sales) + QLatin1Char('|') + balance("SR"),
              QStringLiteral("-100|0|100"));
}

// A return set off against the whole bill leaves a net total of 0, which the
// invoice saves; a cent more taken off (a Less row) leaves -0.01, refused on
// the add/less page with nothing written.
TEST_F(OlderFormsKeepTest, NetTotalOfNothingSavedBelowNothingRefused) {
    const struct {
        const char *returnNo, *less, *net, *message;
        const char* invoices;  // standing after the save
    } cases[] = {
        {"1", "", "0.00", "", "1"},
        {"2", "0.01", "-0.01", "Net Total can not be less than zero", "1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.net);
        storeReturnOfSyrup(1);
        Boxes boxes;
        open("frmSalesInvoice");
        pick("bcPartyAcc", "Ravi Stores");
        typeLine("P2", "Z1", "1", "0");
        if (*c.less) typeAdjustment("Less", "Freight", c.less);
        typeInto("txtRtnNo", c.returnNo);
        QApplication::processEvents();
        EXPECT_EQ(label("LblNetTotal"), QString::fromLatin1(c.net));
        click("CmdSave");
        EXPECT_EQ(boxes, *c.message ? QStringList{QString::fromLatin1(c.message)} : QStringList());
        EXPECT_EQ(text("SELECT COUNT(*) FROM TransactionMaster WHERE TransType = 'SI'"), QString::fromLatin1(c.invoices));
        if (*c.message) {
            EXPECT_EQ(child<QTabWidget>("stSales")->currentIndex(), 1);
        }
    }
}

// A document saved with free goods keeps them when saved again unchanged
// after the sales free-goods switch went off: its line stays 2 + 10 and its
// stock as it moved; a return copied from an invoice saved with free goods
// takes them back as well.
TEST_F(OlderFormsKeepTest, FreeGoodsKeptAfterTheSwitchWentOff) {
    const struct {
        const char *window, *type, *stock;
    } cases[] = {{"frmSalesInvoice", "SI", "488"}, {"frmSalesEstimation", "PS", "500"}, {"frmSalesReturn", "SR", "512"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.window);
        emptyDocuments();
        gSalesFree = true;
        Boxes boxes;
        open(c.window);
        pick("bcPartyAcc", "Ravi Stores");
        typeLine("P2", "Z1", "2", "10");
        click("CmdSave");
        ASSERT_EQ(boxes, QStringList());
        const QString line = QStringLiteral("SELECT CONCAT(d.Qty + 0e0, '+', d.FreeQty + 0e0) FROM TransactionDetail d "
                                            "JOIN TransactionMaster m ON m.Code = d.Code WHERE m.TransType = ?");
        const QString syrup = QStringLiteral("SELECT Stock + 0e0 FROM ProductBatch WHERE batchcode = 'Z1'");
        ASSERT_EQ(text(line, {QString::fromLatin1(c.type)}), QStringLiteral("2+10"));
        ASSERT_EQ(text(syrup), QString::fromLatin1(c.stock));

        gSalesFree = false;
        open(c.window);
        savedAgain();
        EXPECT_EQ(boxes, QStringList());
        EXPECT_EQ(text(line, {QString::fromLatin1(c.type)}), QStringLiteral("2+10"));
        EXPECT_EQ(text(syrup), QString::fromLatin1(c.stock));
    }

    // The invoice saved with free goods, copied into a new return with the switch off.
    emptyDocuments();
    gSalesFree = true;
    Boxes boxes;
    open("frmSalesInvoice");
    pick("bcPartyAcc", "Ravi Stores");
    typeLine("P2", "Z1", "2", "10");
    click("CmdSave");
    ASSERT_EQ(boxes, QStringList());
    gSalesFree = false;
    open("frmSalesReturn");
    typeInto("txtRefNo", "1");
    click("CmdSave");
    EXPECT_EQ(boxes, QStringList());
    EXPECT_EQ(text("SELECT CONCAT(d.Qty + 0e0, '+', d.FreeQty + 0e0) FROM TransactionDetail d JOIN TransactionMaster m "
                   "ON m.Code = d.Code WHERE m.TransType = 'SR'"),
              QStringLiteral("2+10"));
    EXPECT_EQ(text("SELECT Stock + 0e0 FROM ProductBatch WHERE batchcode = 'Z1'"), QStringLiteral("500"));
}

// A depot picked and then emptied from the box books into the default depot,
// the one an empty box stands for.
TEST_F(OlderFormsKeepTest, EmptiedDepotBoxIsTheDefaultDepot) {
    const struct {
        const char *window, *type;
    } cases[] = {{"frmSalesInvoice", "SI"}, {"frmSalesEstimation", "PS"}, {"frmSalesReturn", "SR"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.window);
        emptyDocuments();
        Boxes boxes;
        open(c.window);
        pick("bcDepot", "Annexe");
        auto* depot = child<BCombo>("bcDepot");
        ASSERT_EQ(depot->ItemData(depot->ListIndex()), 2);
        depot->setFocus();
        QTest::keyClick(depot->lineEdit(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(depot->lineEdit(), Qt::Key_Backspace);
        QTest::keyClick(depot->lineEdit(), Qt::Key_Tab);
        EXPECT_EQ(depot->Text(), QString());
        pick("bcPartyAcc", "Ravi Stores");
        typeLine("P2", "Z1", "2", "0");
        click("CmdSave");
        EXPECT_EQ(boxes, QStringList());
        EXPECT_EQ(text(QStringLiteral("SELECT dcode FROM TransactionMaster WHERE TransType = ?"),
                       {QString::fromLatin1(c.type)}),
                  QStringLiteral("1"));
        EXPECT_EQ(text("SELECT COUNT(*) FROM Inventory WHERE dcode = 2"), QStringLiteral("0"));
    }
}

// A text that names no depot, typed over a picked one, keeps the depot picked.
TEST_F(OlderFormsKeepTest, DepotTextOfNoDepotKeepsThePickedDepot) {
    const struct {
        const char *window, *type;
    } cases[] = {{"frmSalesInvoice", "SI"}, {"frmSalesEstimation", "PS"}, {"frmSalesReturn", "SR"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.window);
        emptyDocuments();
        Boxes boxes;
        open(c.window);
        pick("bcDepot", "Annexe");
        auto* depot = child<BCombo>("bcDepot");
        depot->setFocus();
        QTest::keyClick(depot->lineEdit(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(depot->lineEdit(), QStringLiteral("Zzz"));
        QTest::keyClick(depot->lineEdit(), Qt::Key_Tab);
        EXPECT_EQ(depot->Text(), QStringLiteral("Zzz")) << "the text is neither tested nor cleared";
        pick("bcPartyAcc", "Ravi Stores");
        typeLine("P2", "Z1", "2", "0");
        const QString defaultDepotRows = text("SELECT COUNT(*) FROM Inventory WHERE dcode = 1");
        click("CmdSave");
        EXPECT_EQ(boxes, QStringList());
        EXPECT_EQ(text(QStringLiteral("SELECT dcode FROM TransactionMaster WHERE TransType = ?"),
                       {QString::fromLatin1(c.type)}),
                  QStringLiteral("2"));
        EXPECT_EQ(text("SELECT COUNT(*) FROM Inventory WHERE dcode = 1"), defaultDepotRows);
    }
}

// A code no product has, typed over a line's known code, stays in the code
// cell and marks the row: the line of the old product is not saved.
TEST_F(OlderFormsKeepTest, UnknownCodeOverAKnownOneIsNoLine) {
    for (const char* window : {"frmSalesInvoice", "frmSalesEstimation"}) {
        SCOPED_TRACE(window);
        emptyDocuments();
        Boxes boxes;
        open(window);
        pick("bcPartyAcc", "Ravi Stores");
        typeLine("P1", "B1", "1", "0", "", "10's");
        typeLine("P2", "Z1", "2", "0");
        QLineEdit* code = codeBox(2);
        ASSERT_TRUE(code);
        code->selectAll();
        QTest::keyClicks(code, QStringLiteral("ZZ9"));
        QTest::keyClick(code, Qt::Key_Return);
        EXPECT_EQ(row(2, {kMark, kCode, kName, kBatch, kQty}), QStringLiteral("x|ZZ9|||"));
        EXPECT_EQ(row(1, {kMark, kCode}), QStringLiteral("|P1"));
        click("CmdSave");
        EXPECT_EQ(text("SELECT GROUP_CONCAT(CONCAT(PCode, '/', Qty + 0e0)) FROM TransactionDetail"),
                  QStringLiteral("P1/1"));
    }
}

// Under the switch that hides batches without stock, only a new voucher's
// batch list leaves them out: a saved voucher shown and edited lists every
// batch of the product.
TEST_F(OlderFormsKeepTest, SavedVoucherListsEveryBatch) {
    exec("INSERT INTO ProductBatch (pcode, batchcode, expirydate, salesrate, MRP, cf, Stock, status, tax, ast, vat) "
         "VALUES ('P2', 'Z2', '2099-05-31', 100, 120, 1, 0, 1, 0, 0, 0)");
    Restore<bool> keep{gBlnHideNoStock};
    gBlnHideNoStock = true;
    for (const char* window : {"frmSalesInvoice", "frmSalesEstimation"}) {
        SCOPED_TRACE(window);
        emptyDocuments();
        Boxes boxes;
        open(window);
        pick("bcPartyAcc", "Ravi Stores");
        typeLine("P2", "Z1", "2", "0");
        EXPECT_EQ(offeredBatches(1), QStringList{QStringLiteral("Z1")});
        click("CmdSave");
        ASSERT_EQ(boxes, QStringList());
        typeNumber("1");
        click("cmdedit");
        EXPECT_EQ(offeredBatches(1), (QStringList{QStringLiteral("Z1"), QStringLiteral("Z2")}));
        // The code box's look-up lists them too.
        QLineEdit* code = codeBox(1);
        ASSERT_TRUE(code);
        code->selectAll();
        QTest::keyClicks(code, QStringLiteral("P2"));
        auto* batches = child<BCombo>("bcBatch");
        EXPECT_EQ(batches->ListCount(), 2);
    }
}
