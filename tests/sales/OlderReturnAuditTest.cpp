#include "OlderSalesFixture.h"

#include "sales/OlderReturnRules.h"
#include "sales/SalesSave.h"

#include "core/hooks/PrintHook.h"
#include "core/ui/ListFilling.h"
#include "printing/FrmDesigner.h"
#include "printing/PrintingWindows.h"

#include "platform/DatePicker.h"

#include <QComboBox>
#include <QFile>
#include <QPdfWriter>
#include <QProcess>
#include <QScopeGuard>
#include <QSet>
#include <QTemporaryDir>

using namespace oldersales;

// The older sales return driven by keys over the shared older sales company:
// its save, re-save and cancel against the books and stock, with expired
// lines, the damage switch and the fine question.
class OlderReturnAuditTest : public OlderSalesTest {
protected:
    // Back to the company as the fixture stood it: no documents, 500 units of
    // each batch as opening movements, every counter at 0.
    static void restart() {
        for (const char* t : {"TransactionMaster", "TransactionDetail", "Inventory", "GeneralLedger"})
            exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
        exec("DELETE FROM ParamList WHERE ParamName = 'DG'");
        exec("UPDATE ParamList SET ParamValue = '0' WHERE ParamName = 'SR'");
        exec("UPDATE AccountLedger SET Balance = 0");
        exec("UPDATE Product SET stock = 500");
        exec("UPDATE ProductBatch SET Stock = 500");
        exec("INSERT INTO Inventory (InvDate, PCode, BatchCode, dcode, OS) VALUES ('2020-04-01', 'P1', 'B1', 1, 500), "
             "('2020-04-01', 'P2', 'Z1', 1, 500)");
        // The batches' opening units with them, as the opening stock's save writes them.
        BooksCheck::standRunningStock(conn());
    }
    // Each product's running stock and its batch's.
    static QString stockNow() {
        return text("SELECT GROUP_CONCAT(CONCAT(p.pCode, ':', p.stock + 0e0, '/', b.Stock + 0e0) ORDER BY p.pCode) "
                    "FROM Product p JOIN ProductBatch b ON b.pcode = p.pCode");
    }
    // The damage vouchers, each as number:product x base units per line.
    static QString damageVouchers() {
        return text("SELECT GROUP_CONCAT(CONCAT(m.VNo, ':', (SELECT GROUP_CONCAT(CONCAT(d.PCode, 'x', d.Qty + 0e0) "
                    "ORDER BY d.SlNo) FROM TransactionDetail d WHERE d.Code = m.Code)) ORDER BY m.VNo) "
                    "FROM TransactionMaster m WHERE m.TransType = 'DG'");
    }
    // Damage vouchers that do not match their returns: a live return naming a
    // damage voucher that is missing or differs from it in date, depot,
    // invoice, salesman or remarks, a damage voucher no live return
    // names, and a cancelled return still naming one.
    static QString unmatchedDamage() {
        return text(
            "SELECT GROUP_CONCAT(x) FROM ("
            "SELECT CONCAT('SR ', r.VNo) AS x FROM TransactionMaster r LEFT JOIN TransactionMaster g "
            "ON g.TransType = 'DG' AND g.VNo = r.DmgVNo WHERE r.TransType = 'SR' AND COALESCE(r.Cancelled, 0) = 0 "
            "AND r.DmgVNo > 0 AND (g.Code IS NULL OR g.TransDate <> r.TransDate OR g.dcode <> r.dcode "
            "OR COALESCE(g.RefNo, 0) <> COALESCE(r.RefNo, 0) "
            "OR COALESCE(g.Repcode, '') <> COALESCE(r.Repcode, '') "
            "OR g.Remarks <> CONCAT('[Damage Entry Through SR - ', r.VNo, ']')) "
            "UNION ALL SELECT CONCAT('DG ', g.VNo) FROM TransactionMaster g WHERE g.TransType = 'DG' AND NOT EXISTS "
            "(SELECT 1 FROM TransactionMaster r WHERE r.TransType = 'SR' AND COALESCE(r.Cancelled, 0) = 0 "
            "AND r.DmgVNo = g.VNo) "
            "UNION ALL SELECT CONCAT('cancelled SR ', VNo) FROM TransactionMaster WHERE TransType = 'SR' "
            "AND Cancelled = 1 AND DmgVNo <> 0) t");
    }
    void expectBooksAgree() {
        EXPECT_EQ(BooksCheck::violations(conn()), QStringList());
        EXPECT_EQ(unmatchedDamage(), QString());
    }
    // An invoice line of `units` singles of P2 (batch Z1) at 100, untaxed.
    static SalesDocument::Line zincSyrupSingles(int units) {
        SalesDocument::Line l = storedLine("P2", "Z1", "Single", units, 100);
        l.amount = l.rate * units;
        return l;
    }
    static QString fineQuestion() { return OlderReturnRules::fineQuestion({QStringLiteral("Paracetamol")}); }
};

// New or saved again, with an expired line (P1, whose batch ran out in June
// 2020) or none, the damage switch on or off, the fine question answered Yes
// or No; each return then cancelled. A Yes stores nothing of that save; a No
// (or no question) saves, the expired line's charged units (2 packs of 10)
// leaving stock again on a damage voucher while the switch is on, its free
// pack staying. The books, the stock and the damage vouchers agree with the
// returns after every step.
TEST_F(OlderReturnAuditTest, SaveResaveAndCancelOfEachCase) {
    const struct {
        bool resave;
        bool expired;
        bool damage;
        int fine;
        const char* stock;   // after the save
        const char* vouchers;  // the damage vouchers after it
        bool saved;          // the save (or the re-save) went through
    } cases[] = {
        {false, false, false, MsgBox::No, "P1:530/530,P2:503/503", "", true},
        {false, false, true, MsgBox::No, "P1:530/530,P2:503/503", "", true},
        {false, true, false, MsgBox::No, "P1:530/530,P2:503/503", "", true},
        {false, true, false, MsgBox::Yes, "P1:500/500,P2:500/500", "", false},
        {false, true, true, MsgBox::No, "P1:510/510,P2:503/503", "1:P1x20", true},
        {false, true, true, MsgBox::Yes, "P1:500/500,P2:500/500", "", false},
        {true, false, false, MsgBox::No, "P1:530/530,P2:504/504", "", true},
        {true, false, true, MsgBox::No, "P1:530/530,P2:504/504", "", true},
        {true, true, false, MsgBox::No, "P1:530/530,P2:504/504", "", true},
        {true, true, false, MsgBox::Yes, "P1:530/530,P2:503/503", "", false},
        {true, true, true, MsgBox::No, "P1:510/510,P2:504/504", "1:P1x20", true},
        {true, true, true, MsgBox::Yes, "P1:510/510,P2:503/503", "1:P1x20", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.resave ? "re-save" : "new") + (c.expired ? ", expired" : ", fresh") +
                     (c.damage ? ", damage on" : ", damage off") + (c.fine == MsgBox::Yes ? ", Yes" : ", No"));
        restart();
        conn().execute(QStringLiteral("UPDATE ProductBatch SET expirydate = ? WHERE batchcode = 'B1'"),
                       {c.expired ? QDate(2020, 6, 30) : QDate(2099, 6, 30)});
        gBlnRaiseDm4Sr = c.damage;
        Boxes boxes;
        boxes.answer = MsgBox::No;
        open("frmSalesReturn");
        pick("bcPartyAcc", "Ravi Stores");
        typeLine("P1", "B1", "2", "1", "", "10's");
        typeLine("P2", "Z1", "3", "0");
        if (c.resave) {
            click("CmdSave");
            ASSERT_EQ(text("SELECT COUNT(*) FROM TransactionMaster WHERE TransType = 'SR'"), QStringLiteral("1"));
            typeNumber("1");
            click("cmdedit");
            ASSERT_TRUE(child<QPushButton>("CmdSave")->isEnabled());
            grid()->setFocus();
            grid()->setRow(2);
            grid()->setCol(kQty);
            typeInto("TxtQty", "4");
        }
        boxes.clear();
        boxes.answer = c.fine;
        click("CmdSave");
        EXPECT_EQ(boxes.contains(fineQuestion()), c.expired);
        EXPECT_EQ(stockNow(), QString::fromLatin1(c.stock));
        EXPECT_EQ(damageVouchers(), QString::fromLatin1(c.vouchers));
        if (c.saved) {
            EXPECT_EQ(child<NumericText>("txtBillNo")->Text(), QStringLiteral("2")) << "cleared for the next return";
        } else {
            // The entries stay, the first expired row's discount current.
            EXPECT_EQ(cell(2, kQty), QString::fromLatin1(c.resave ? "4.00" : "3.00"));
            EXPECT_EQ(grid()->Row(), 1);
            EXPECT_EQ(grid()->Col(), int(kDiscPer));
        }
        expectBooksAgree();

        // Cancelled, the return takes its goods and its damage voucher back.
        const bool stored = c.saved || c.resave;
        if (!stored) continue;
        open("frmSalesReturn");
        typeNumber("1");
        boxes.clear();
        boxes.answer = MsgBox::Yes;
        click("CmdDelete");
        EXPECT_EQ(boxes, QStringList{QStringLiteral("Do you want to cancel the current bill?")});
        EXPECT_EQ(text("SELECT Cancelled FROM TransactionMaster WHERE TransType = 'SR'"), QStringLiteral("1"));
        EXPECT_EQ(stockNow(), QStringLiteral("P1:500/500,P2:500/500"));
        EXPECT_EQ(damageVouchers(), QString());
        expectBooksAgree();
        // Recalled, the cancelled return is only shown.
        typeNumber("1");
        EXPECT_TRUE(child("lblCancel")->isVisible());
        EXPECT_FALSE(child<QPushButton>("cmdedit")->isEnabled());
        EXPECT_FALSE(child<QPushButton>("CmdDelete")->isEnabled());
    }
}

// A save that fails inside its transaction (here the damage voucher refused
// by the server) stores nothing, the return's rows included, and keeps the
// return in the window under its number, to be saved again.
TEST_F(OlderReturnAuditTest, FailedSaveKeepsTheReturn) {
    exec("UPDATE ProductBatch SET expirydate = '2020-06-30' WHERE batchcode = 'B1'");
    gBlnRaiseDm4Sr = true;
    Boxes boxes;
    boxes.answer = MsgBox::No;
    open("frmSalesReturn");
    pick("bcPartyAcc", "Ravi Stores");
    typeLine("P1", "B1", "2", "1", "", "10's");
    exec("CREATE TRIGGER damage_fail BEFORE INSERT ON TransactionMaster FOR EACH ROW "
         "IF NEW.TransType = 'DG' THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'refused'; END IF");
    click("CmdSave");
    exec("DROP TRIGGER damage_fail");
    ASSERT_FALSE(boxes.isEmpty());
    EXPECT_TRUE(boxes.last().contains(QLatin1String("Data saving failed"))) << boxes.last().toStdString();
    EXPECT_EQ(text("SELECT COUNT(*) FROM TransactionMaster"), QStringLiteral("0"));
    EXPECT_EQ(stockNow(), QStringLiteral("P1:500/500,P2:500/500"));
    EXPECT_EQ(text("SELECT GROUP_CONCAT(ParamValue) FROM ParamList WHERE ParamName IN ('SR', 'DG')"),
              QStringLiteral("0"));
    EXPECT_EQ(child<NumericText>("txtBillNo")->Text(), QStringLiteral("1"));
    EXPECT_EQ(cell(1, kCode), QStringLiteral("P1"));
    EXPECT_EQ(cell(1, kQty), QStringLiteral("2.00"));
    EXPECT_TRUE(child<QPushButton>("CmdSave")->isEnabled());

    boxes.clear();
    click("CmdSave");
    EXPECT_EQ(damageVouchers(), QStringLiteral("1:P1x20"));
    EXPECT_EQ(text("SELECT ParamValue FROM ParamList WHERE ParamName = 'DG'"), QStringLiteral("1"))
        << "the missing damage counter is made by the save that commits";
    EXPECT_EQ(stockNow(), QStringLiteral("P1:510/510,P2:500/500"));
    expectBooksAgree();
}

// A line discount shuts the cash discount out only for its own return: the
// next return takes a typed cash discount, up to its net total.
TEST_F(OlderReturnAuditTest, NewReturnTakesACashDiscount) {
    Boxes boxes;
    boxes.answer = MsgBox::No;
    open("frmSalesReturn");
    pick("bcPartyAcc", "Ravi Stores");
    typeLine("P2", "Z1", "3", "0", "10");
    EXPECT_EQ(cell(1, kDiscAmt), QStringLiteral("30.00"));
    typeInto("txtCashDisc", "5");
    EXPECT_EQ(label("lblGrandTotAmt"), QStringLiteral("270.00")) << "refused while a line is discounted";
    click("CmdSave");
    ASSERT_EQ(text("SELECT Amt + 0e0 FROM TransactionMaster WHERE TransType = 'SR'"), QStringLiteral("270"));

    pick("bcPartyAcc", "Ravi Stores");
    typeLine("P2", "Z1", "3", "0");
    typeInto("txtCashDisc", "5");
    EXPECT_EQ(label("lblGrandTotAmt"), QStringLiteral("295.00"));
    click("CmdSave");
    EXPECT_EQ(text("SELECT CashDisc + 0e0 FROM TransactionMaster WHERE TransType = 'SR' AND VNo = 2"),
              QStringLiteral("5"));

    // An amount past the net total it is taken off is refused by its box, an
    // Add row notwithstanding (the return account takes the net less the
    // discount): told, the cursor kept there. Net 100 and an Add row of 50:
    // 100.01 is refused; 60.37 gives a grand total of 89.63, the party credited
    // 89.63 and the return account 39.63.
    pick("bcPartyAcc", "Ravi Stores");
    typeLine("P2", "Z1", "1", "0");
    typeAdjustment("Add", "Freight", "50");
    QTest::qWait(20);  // the items tab shown again gives its grid the focus
    boxes.clear();
    typeInto("txtCashDisc", "100.01");
    QTest::qWait(20);
    EXPECT_EQ(boxes, QStringList{QStringLiteral("Cash Disc 100.01 is more than the amount it is taken off (100.00).")});
    auto* cashDisc = child<NumericText>("txtCashDisc");
    EXPECT_TRUE(focused() == cashDisc || cashDisc->isAncestorOf(focused()));
    boxes.clear();
    typeInto("txtCashDisc", "60.37");
    QTest::qWait(20);  // Enter's Tab moves the focus on, the window active again
    EXPECT_EQ(label("lblGrandTotAmt"), QStringLiteral("89.63"));
    click("CmdSave");
    EXPECT_EQ(boxes, QStringList());
    EXPECT_EQ(text("SELECT CONCAT_WS('|', Amt + 0e0, CashDisc + 0e0) FROM TransactionMaster WHERE TransType = 'SR' "
                   "AND VNo = 3"),
              QStringLiteral("100|60.37"));
    EXPECT_EQ(text("SELECT GROUP_CONCAT(CONCAT(LedCode, '/', COALESCE(DbAmt + 0e0, '-'), '/', "
                   "COALESCE(CrAmt + 0e0, '-')) ORDER BY LedCode) FROM GeneralLedger WHERE VType = 'SR' AND VNo = 3"),
              QStringLiteral("D1/-/89.63,FR/50/-,SR/39.63/-"));

    // ... and a Less row past the net leaves a grand total below nothing,
    // which the save refuses with the adjustments in front.
    pick("bcPartyAcc", "Ravi Stores");
    typeLine("P2", "Z1", "1", "0");
    typeAdjustment("Less", "Freight", "100.01");
    QTest::qWait(20);
    EXPECT_EQ(label("lblGrandTotAmt"), QStringLiteral("-0.01"));
    click("CmdSave");
    EXPECT_EQ(boxes, QStringList{QStringLiteral("Grand total can not be less than zero")});
    EXPECT_EQ(child<QTabWidget>("stSales")->currentIndex(), 1);
    EXPECT_EQ(text("SELECT COUNT(*) FROM TransactionMaster WHERE TransType = 'SR'"), QStringLiteral("3"));
    expectBooksAgree();
}

// A return copied from the sales window's invoice keeps its bill discount as
// the cash discount beside its discounted line; while the line carries its
// discount the cash-discount boxes take no typing, and passing through the
// percent box (which shows the percent rounded) leaves the amount as it was.
TEST_F(OlderReturnAuditTest, CopiedCashDiscountStaysBesideALineDiscount) {
    SalesDocument inv = invoiceToRavi();
    inv.form = SalesDocument::Form::SalesWindow;
    inv.salesAccount.clear();
    SalesDocument::Line l = zincSyrupSingles(3);
    l.discPer = Money::fromUnits(10);
    l.discount = Money::fromUnits(30);
    l.amount = Money::fromUnits(270);
    inv.lines = {l};
    inv.grossTotal = Money::fromUnits(300);
    inv.totalDiscount = l.discount;
    inv.netTotal = l.amount;
    inv.addDiscount = Money::fromUnits(20);
    inv.grandTotal = Money::fromUnits(250);
    ASSERT_TRUE(SalesSave(conn()).save(inv, true).ok());

    Boxes boxes;
    boxes.answer = MsgBox::No;
    open("frmSalesReturn");
    typeInto("txtRefNo", "1");
    ASSERT_EQ(cell(1, kDiscAmt) + "|" + cell(1, kAmount), QStringLiteral("30.00|270.00"));
    EXPECT_EQ(child<NumericText>("txtCashDisc")->Text(), QStringLiteral("20.00"));
    EXPECT_EQ(label("lblGrandTotAmt"), QStringLiteral("250.00"));
    for (const char* box : {"txtCashDisc", "txtCDiscPer"}) {
        SCOPED_TRACE(box);
        auto* edit = child<NumericText>(box)->findChild<QLineEdit*>();
        edit->setFocus();
        edit->setCursorPosition(edit->text().size());
        QTest::keyClicks(edit, QStringLiteral("5"));
        EXPECT_EQ(child<NumericText>("txtCashDisc")->Text(), QStringLiteral("20.00"));
    }
    click("CmdSave");
    EXPECT_EQ(text("SELECT CONCAT_WS('|', Amt + 0e0, CashDisc + 0e0) FROM TransactionMaster WHERE TransType = 'SR'"),
              QStringLiteral("270|20"));
    expectBooksAgree();
}

// The product grid's widths are kept per column under "Sales Return"; a column
// whose setting is off shows at width 0 whatever is stored, the tax amounts
// with the tax percents. Ctrl+Alt+R forgets them (the rate type's and the
// taxes' whatever the settings), and the closing that follows stores nothing.
TEST_F(OlderReturnAuditTest, GridWidthsKeptAndReset) {
    const QString section = QStringLiteral("Sales Return");
    gTaxApplicable = false;
    gBlnMultiSaleRate = false;
    sbSaveColWidths(section, QStringLiteral("Code"), 1200);
    sbSaveColWidths(section, QStringLiteral("TAX"), 900);
    sbSaveColWidths(section, QStringLiteral("MultiRate"), 800);
    Boxes boxes;
    open("frmSalesReturn");
    EXPECT_EQ(grid()->ColWidth(kCode), 1200);
    for (int c : {int(kMulti), int(kTax), int(kAst), int(kVat), 21, 22, 23}) EXPECT_EQ(grid()->ColWidth(c), 0) << c;
    grid()->setFocus();
    QTest::keyClick(focused(), Qt::Key_R, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_EQ(boxes, QStringList{QStringLiteral("Restored column width will be applied to \r\nthe grid when you reopen the form")});
    for (const char* key : {"Code", "TAX", "MultiRate"})
        EXPECT_EQ(GiveColWidth(section, QString::fromLatin1(key)), 0) << key;
    grid()->setColWidth(kCode, 1500);
    w->close();
    EXPECT_EQ(GiveColWidth(section, QStringLiteral("Code")), 0) << "the closing after a reset stores nothing";
}

// An "Add" row raises the return's total and a "Less" row lowers it, both
// labels showing their total, and the party's own ledger is never an
// adjustment account; the save debits an "Add" row's ledger and credits a
// "Less" row's, the return account taking the total less them; the recall
// shows them again.
TEST_F(OlderReturnAuditTest, AdjustmentsTotalledPostedAndRecalled) {
    Boxes boxes;
    boxes.answer = MsgBox::No;
    open("frmSalesReturn");
    pick("bcPartyAcc", "Ravi Stores");
    typeLine("P2", "Z1", "3", "0");
    // The party's own ledger is no adjustment account: the row stays incomplete.
    typeAdjustment("Add", "Ravi Stores", "40");
    EXPECT_EQ(grid("flxadjust")->TextMatrix(1, 3), QString());
    EXPECT_EQ(grid("flxadjust")->TextMatrix(1, 0), QStringLiteral("x"));
    EXPECT_EQ(label("lblAdjustTot"), QStringLiteral("0.00"));
    typeAdjustment("Add", "Freight", "100");
    typeAdjustment("Less", "City Bank", "30");
    EXPECT_EQ(label("lblAdjustTot"), QStringLiteral("70.00"));
    EXPECT_EQ(label("lblAdjTotal"), QStringLiteral("70.00"));
    EXPECT_EQ(label("lblGrandTotAmt"), QStringLiteral("370.00"));
    click("CmdSave");
    EXPECT_EQ(boxes, QStringList());
    EXPECT_EQ(text("SELECT GROUP_CONCAT(CONCAT_WS('/', LedCode, COALESCE(DbAmt + 0e0, '-'), COALESCE(CrAmt + 0e0, '-'), "
                   "COALESCE(blnAdjust, 0)) ORDER BY SlNo, LedCode SEPARATOR ' ') FROM GeneralLedger WHERE VType = 'SR'"),
              QStringLiteral("D1/-/370/0 FR/100/-/1 SR/300/-/0 BK1/-/30/1"));
    typeNumber("1");
    FlexGrid* adj = grid("flxadjust");
    ASSERT_EQ(adj->Rows(), 3);
    EXPECT_EQ(adj->TextMatrix(1, 2) + adj->TextMatrix(1, 3) + adj->TextMatrix(1, 4), QStringLiteral("AddFreight100.00"));
    EXPECT_EQ(adj->TextMatrix(2, 2) + adj->TextMatrix(2, 3) + adj->TextMatrix(2, 4), QStringLiteral("LessCity Bank30.00"));
    EXPECT_EQ(label("lblAdjTotal"), QStringLiteral("70.00"));
    EXPECT_EQ(label("lblGrandTotAmt"), QStringLiteral("370.00"));
    expectBooksAgree();
}

// A save refused stores nothing and keeps the return on screen, each with its
// message: no party, no complete line, a date after today, a grand total
// below zero (the adjustments then in front). A number another desk took
// meanwhile gives way to the counter's next, and the window says so. The
// empty row after the last line is asked about and left out.
TEST_F(OlderReturnAuditTest, SaveRefusedOrRenumbered) {
    QStringList shown;
    QSet<QString> rowQuestions;
    const MsgBox::Handler previous = MsgBox::setHandler([&](const MsgBox::Request& r) {
        if (r.text.startsWith(QLatin1String("The row[s] "))) rowQuestions << r.text;
        else shown << r.text;
        return int(MsgBox::Yes);
    });
    const auto restoreBoxes = qScopeGuard([previous] { MsgBox::setHandler(previous); });
    open("frmSalesReturn");
    // The default cash party typed away.
    BCombo* party = child<BCombo>("bcPartyAcc");
    party->setFocus();
    QTest::keyClick(party->lineEdit(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(party->lineEdit(), Qt::Key_Backspace);
    QTest::keyClick(party->lineEdit(), Qt::Key_Tab);
    ASSERT_EQ(party->ListIndex(), -1);
    click("CmdSave");
    EXPECT_EQ(shown, QStringList{QStringLiteral("Select a Party Account")});

    pick("bcPartyAcc", "Ravi Stores");
    shown.clear();
    click("CmdSave");
    EXPECT_EQ(shown, QStringList{QStringLiteral("No valid entries.The Invoice can't be saved.")});

    typeLine("P2", "Z1", "3", "0");
    child<DatePicker>("dtpDate")->setValue(QDate::currentDate().addDays(1));
    shown.clear();
    click("CmdSave");
    EXPECT_EQ(shown, QStringList{QStringLiteral(" Transaction cannot be on a future date")});
    child<DatePicker>("dtpDate")->setValue(QDate::currentDate());

    typeAdjustment("Less", "City Bank", "300.01");
    EXPECT_EQ(label("lblGrandTotAmt"), QStringLiteral("-0.01"));
    shown.clear();
    click("CmdSave");
    EXPECT_EQ(shown, QStringList{QStringLiteral("Grand total can not be less than zero")});
    EXPECT_EQ(child<QTabWidget>("stSales")->currentIndex(), 1);
    EXPECT_EQ(text("SELECT COUNT(*) FROM TransactionMaster"), QStringLiteral("0"));
    EXPECT_EQ(cell(1, kCode), QStringLiteral("P2"));

    open("frmSalesReturn");
    ASSERT_EQ(child<NumericText>("txtBillNo")->Text(), QStringLiteral("1"));
    exec("UPDATE ParamList SET ParamValue = '5' WHERE ParamName = 'SR'");
    pick("bcPartyAcc", "Ravi Stores");
    typeLine("P2", "Z1", "3", "0");
    shown.clear();
    click("CmdSave");
    EXPECT_EQ(shown, QStringList{QStringLiteral("The invoice is saves as 6")});
    EXPECT_EQ(text("SELECT GROUP_CONCAT(VNo) FROM TransactionMaster WHERE TransType = 'SR'"), QStringLiteral("6"));
    EXPECT_EQ(rowQuestions, QSet<QString>{QStringLiteral("The row[s] 2 can't be saved\n Do you want to continue?")});
    expectBooksAgree();
}

// Print on a recalled return prints it through the sales return's layout (the
// "SR" slot 2, no other slot holding one), its stored lines and totals read
// back from the PDF.
TEST_F(OlderReturnAuditTest, RecalledReturnPrintsThroughTheReturnLayout) {
    QTemporaryDir dir;
    const QString layoutFile = dir.filePath(QStringLiteral("return.lay"));
    {
        QFile f(layoutFile);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("##^400^400^200^0^200^0^WINDOWS^A4^21^29^0^2^2^0^1^0^0^0^0^Voucher^Windows^##\r\n"
                "#HLb^True^Name^0^0^11^Courier New^False^False^Company Name^#\r\n"
                "#DLb^True^Code^0^0^10^Courier New^False^False^Code^#\r\n"
                "#DLb^True^Product^1000^0^10^Courier New^False^False^Product^#\r\n"
                "#DLb^True^Amount^6500^0^10^Courier New^False^False^Amount^#\r\n"
                "#FLb^True^Net^0^0^11^Courier New^False^False^Net Amount^#\r\n"
                "#GLb^True^Grand^4500^0^11^Courier New^False^False^Grand Total^#\r\n");
    }
    const Restore<QString, QString> keepNames{gCompName, gPrinterPort};
    gCompName = QStringLiteral("ACME PHARMA");
    gPrinterPort = QStringLiteral("LaserJet");  // a printer set: no preview
    exec("UPDATE layout SET filedest = NULL WHERE slno BETWEEN 1 AND 22");
    conn().execute(QStringLiteral("UPDATE layout SET filedest = ? WHERE slno = 2"), {QLatin1Char(' ') + layoutFile});
    // The print hook and the designer's device are put back on leaving, for the suites after this one.
    const auto previousPrint = PrintHook::installed;
    registerPrintingWindows();
    const QString pdf = dir.filePath(QStringLiteral("SR.pdf"));
    const FrmDesigner::GraphicsDevice previousDevice = FrmDesigner::setGraphicsDevice(
        [pdf] { return std::unique_ptr<QPagedPaintDevice>(new QPdfWriter(pdf)); });
    const auto putBack = qScopeGuard([&] {
        FrmDesigner::setGraphicsDevice(previousDevice);
        PrintHook::installed = previousPrint;
    });

    Boxes boxes;
    boxes.answer = MsgBox::No;
    open("frmSalesReturn");
    pick("bcPartyAcc", "Ravi Stores");
    typeLine("P1", "B1", "2", "1", "", "10's");
    typeLine("P2", "Z1", "3", "0");
    click("CmdSave");
    ASSERT_FALSE(QFile::exists(pdf)) << "printed only when asked";
    typeNumber("1");
    click("CmdPrint");
    EXPECT_EQ(boxes, QStringList());
    ASSERT_TRUE(QFile::exists(pdf)) << "nothing printed";
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    p.waitForFinished(30000);
    const QString printed = QString::fromUtf8(p.readAllStandardOutput());
    for (const char* t : {"ACME PHARMA", "P1", "Paracetamol", "Zinc Syrup", "873.60", "300.00", "1173.60"})
        EXPECT_TRUE(printed.contains(QString::fromLatin1(t))) << t << " in\n" << printed.toStdString();
}

// Ctrl+Alt+C copies the complete lines, numbered from 1, and the add/less rows
// ("Add" as a credit, "Less" as a debit) with the header; Ctrl+Alt+V does
// nothing on a return only viewed, keeps a return under edit the stored one,
// changes nothing when its question is answered No, and with Yes fills a new
// return back to the same totals.
TEST_F(OlderReturnAuditTest, ClipboardCarriesLinesAdjustmentsAndHeader) {
    Boxes boxes;
    boxes.answer = MsgBox::No;
    open("frmSalesReturn");
    pick("bcPartyAcc", "Ravi Stores");
    child<QLineEdit>("txtRmk")->setText(QStringLiteral("came back"));
    typeLine("P1", "B1", "2", "1", "", "10's");
    typeLine("P2", "Z1", "3", "0");
    typeAdjustment("Add", "Freight", "100");
    typeAdjustment("Less", "City Bank", "30");
    typeInto("txtCashDisc", "20");
    ASSERT_EQ(label("lblGrandTotAmt"), QStringLiteral("1223.60"));
    grid()->setFocus();
    QTest::keyClick(focused(), Qt::Key_C, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_EQ(boxes, QStringList());
    EXPECT_EQ(text("SELECT GROUP_CONCAT(CONCAT_WS('|', SlNo, PCode, Qty + 0e0, FreeQty + 0e0, Packing) ORDER BY SlNo) "
                   "FROM bufferdetails"),
              QStringLiteral("1|P1|2|1|10's,2|P2|3|0|Single"));
    EXPECT_EQ(text("SELECT GROUP_CONCAT(CONCAT_WS('|', SlNo, LedCode, COALESCE(DbAmt + 0e0, '-'), "
                   "COALESCE(CrAmt + 0e0, '-'), VType) ORDER BY SlNo) FROM bufferledger"),
              QStringLiteral("1|FR|-|100|SR,2|BK1|30|-|SR"));
    EXPECT_EQ(text("SELECT CONCAT_WS('|', TransType, LedCodeDr, LedCodeCr, CashDisc + 0e0, Remarks) FROM bufferheader"),
              QStringLiteral("SR|D1|SR|20|came back"));
    click("CmdSave");

    // A return only viewed takes no paste.
    typeNumber("1");
    ASSERT_FALSE(child<QPushButton>("CmdSave")->isEnabled());
    boxes.clear();
    grid()->setFocus();
    QTest::keyClick(focused(), Qt::Key_V, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_EQ(boxes, QStringList());
    // Under edit it takes one and stays the stored return: its save saves it again.
    click("cmdedit");
    child<QLineEdit>("txtRmk")->setText(QStringLiteral("changed"));
    boxes.answer = MsgBox::Yes;
    grid()->setFocus();
    QTest::keyClick(focused(), Qt::Key_V, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_EQ(child<QLineEdit>("txtRmk")->text(), QStringLiteral("came back"));
    EXPECT_EQ(child<NumericText>("txtBillNo")->Text(), QStringLiteral("1"));
    EXPECT_TRUE(child<QPushButton>("CmdSave")->isEnabled());
    EXPECT_FALSE(child<QPushButton>("cmdedit")->isEnabled());
    click("CmdSave");
    EXPECT_EQ(text("SELECT GROUP_CONCAT(CONCAT_WS('|', VNo, Amt + 0e0, CashDisc + 0e0)) FROM TransactionMaster "
                   "WHERE TransType = 'SR'"),
              QStringLiteral("1|1173.6|20"));
    EXPECT_EQ(stockNow(), QStringLiteral("P1:530/530,P2:503/503"));

    open("frmSalesReturn");
    boxes.clear();
    boxes.answer = MsgBox::No;
    grid()->setFocus();
    QTest::keyClick(focused(), Qt::Key_V, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_EQ(boxes, QStringList{QStringLiteral("This action will replace entries with data from clipboard. Are you sure?")});
    EXPECT_EQ(cell(1, kCode), QString()) << "No leaves the return as it was";
    boxes.answer = MsgBox::Yes;
    grid()->setFocus();
    QTest::keyClick(focused(), Qt::Key_V, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_EQ(cell(1, kCode) + cell(2, kCode), QStringLiteral("P1P2"));
    EXPECT_EQ(cell(1, kAmount) + "|" + cell(2, kAmount), QStringLiteral("873.60|300.00"));
    FlexGrid* adj = grid("flxadjust");
    EXPECT_EQ(adj->TextMatrix(1, 2) + adj->TextMatrix(1, 3) + adj->TextMatrix(2, 2) + adj->TextMatrix(2, 3),
              QStringLiteral("AddFreightLessCity Bank"));
    EXPECT_EQ(child<QLineEdit>("txtRmk")->text(), QStringLiteral("came back"));
    EXPECT_EQ(label("lblGrandTotAmt"), QStringLiteral("1223.60"));
}

// Opened as a caller opens it, the return acts under Transactions > Sales >
// Return (menu 23): Save, Edit, Cancel Bill and Print each check that menu's
// right when they run and refuse without it, changing nothing.
TEST_F(OlderReturnAuditTest, ButtonsCheckTheReturnMenusRights) {
    QString held = QStringLiteral("SEDCP");
    RightsHook::menuRight = [](int menu) { return menu == 23; };
    RightsHook::buttonRight = [&held](int menu, QChar letter) { return menu == 23 && held.contains(letter); };
    Boxes boxes;
    boxes.answer = MsgBox::Yes;
    const auto openAsCaller = [this] {
        delete w;
        w = WindowRegistry::window(QStringLiteral("frmSalesReturn"));
        ASSERT_TRUE(w);
        w->show();
        QApplication::setActiveWindow(w);
        child<QCheckBox>("chkPrint")->setChecked(false);
    };
    openAsCaller();
    EXPECT_EQ(RightsHook::menuIdOfWindow(w), 23);
    pick("bcPartyAcc", "Ravi Stores");
    typeLine("P2", "Z1", "3", "0");
    held = QStringLiteral("EDCP");
    click("CmdSave");
    EXPECT_EQ(boxes, QStringList{RightsHook::kNoRightMessage});
    EXPECT_EQ(text("SELECT COUNT(*) FROM TransactionMaster"), QStringLiteral("0"));
    held = QStringLiteral("SEDCP");
    click("CmdSave");
    ASSERT_EQ(text("SELECT COUNT(*) FROM TransactionMaster WHERE TransType = 'SR'"), QStringLiteral("1"));

    for (const char* button : {"cmdedit", "CmdDelete", "CmdPrint"}) {
        SCOPED_TRACE(button);
        openAsCaller();
        typeNumber("1");
        ASSERT_TRUE(child<QPushButton>(button)->isEnabled());
        held = QStringLiteral("SEDCP").remove(QString(button) == QLatin1String("cmdedit")     ? QLatin1Char('E')
                                              : QString(button) == QLatin1String("CmdDelete") ? QLatin1Char('D')
                                                                                              : QLatin1Char('P'));
        boxes.clear();
        click(button);
        EXPECT_EQ(boxes, QStringList{RightsHook::kNoRightMessage});
        EXPECT_FALSE(child<QPushButton>("CmdSave")->isEnabled()) << "still only shown";
        EXPECT_EQ(text("SELECT COALESCE(Cancelled, 0) FROM TransactionMaster WHERE TransType = 'SR'"),
                  QStringLiteral("0"));
        held = QStringLiteral("SEDCP");
    }
}

// A return copied from a sales invoice takes its party, lines and add/less
// rows as the invoice has them ("Add" stays "Add", "Less" stays "Less"), and
// the focus goes to the first line's quantity; saved, the return posts the
// rows the other way round from the invoice.
TEST_F(OlderReturnAuditTest, InvoiceCopiedWithItsAdjustments) {
    SalesDocument inv = invoiceToRavi();
    inv.lines = {zincSyrupSingles(3)};
    inv.adjustments = {{true, QStringLiteral("Freight"), Money::fromUnits(50)},
                       {false, QStringLiteral("City Bank"), Money::fromUnits(20)}};
    inv.grossTotal = inv.netTotal = Money::fromUnits(300);
    inv.grandTotal = Money::fromUnits(330);
    ASSERT_TRUE(SalesSave(conn()).save(inv, true).ok());
    ASSERT_EQ(text("SELECT GROUP_CONCAT(CONCAT(LedCode, '/', COALESCE(DbAmt + 0e0, '-'), '/', "
                   "COALESCE(CrAmt + 0e0, '-')) ORDER BY LedCode) FROM GeneralLedger WHERE VType = 'SI' "
                   "AND blnAdjust = 1"),
              QStringLiteral("BK1/20/-,FR/-/50"));

    Boxes boxes;
    boxes.answer = MsgBox::No;
    open("frmSalesReturn");
    typeInto("txtRefNo", "1");
    EXPECT_EQ(boxes, QStringList());
    EXPECT_EQ(child<BCombo>("bcPartyAcc")->Text(), QStringLiteral("Ravi Stores"));
    EXPECT_EQ(cell(1, kCode) + "|" + cell(1, kQty), QStringLiteral("P2|3.00"));
    FlexGrid* adj = grid("flxadjust");
    EXPECT_EQ(adj->TextMatrix(1, 2) + adj->TextMatrix(1, 3) + adj->TextMatrix(1, 4) + "|" + adj->TextMatrix(2, 2) +
                  adj->TextMatrix(2, 3) + adj->TextMatrix(2, 4),
              QStringLiteral("AddFreight50.00|LessCity Bank20.00"));
    EXPECT_EQ(label("lblGrandTotAmt"), QStringLiteral("330.00"));
    EXPECT_EQ(grid()->Row(), 1);
    EXPECT_EQ(grid()->Col(), int(kQty));
    click("CmdSave");
    EXPECT_EQ(text("SELECT GROUP_CONCAT(CONCAT(LedCode, '/', COALESCE(DbAmt + 0e0, '-'), '/', "
                   "COALESCE(CrAmt + 0e0, '-')) ORDER BY LedCode) FROM GeneralLedger WHERE VType = 'SR'"),
              QStringLiteral("BK1/-/20,D1/-/330,FR/50/-,SR/300/-"));
    EXPECT_EQ(text("SELECT RefNo FROM TransactionMaster WHERE TransType = 'SR'"), QStringLiteral("1"));
    expectBooksAgree();
}

// The add/less account is chosen in the ledger look-up list, the amount coming
// next; the list dismissed (Esc) leaves the account as it was and sends the
// focus to Save. An amount past 9999999999.99 is refused by Enter and every
// arrow key, with or without Shift, and by leaving the box: the message, the
// focus kept in the box, the cell keeping its amount; 9999999999.99 is taken.
TEST_F(OlderReturnAuditTest, AdjustmentAccountListAndAmountLimit) {
    Boxes boxes;
    boxes.answer = MsgBox::No;
    open("frmSalesReturn");
    pick("bcPartyAcc", "Ravi Stores");
    typeLine("P2", "Z1", "3", "0");
    PickedLedgers::shown = 0;
    typeAdjustment("Add", "Freight", "100");
    EXPECT_EQ(PickedLedgers::shown, 1);
    FlexGrid* adj = grid("flxadjust");
    EXPECT_EQ(row(1, {aMark, aKind, aAccount, aAmount}, "flxadjust"), QStringLiteral("|Add|Freight|100.00"));

    child<QTabWidget>("stSales")->setCurrentIndex(1);
    adj->setFocus();
    PickedLedgers::pick.clear();
    for (int r : {1, 2}) {
        SCOPED_TRACE(r);
        adj->setRow(r);
        adj->setCol(aAmount);
        adj->setCol(aAccount);
        EXPECT_EQ(focused(), child("CmdSave"));
        EXPECT_EQ(adj->TextMatrix(r, aAccount), QLatin1String(r == 1 ? "Freight" : ""));
        EXPECT_EQ(adj->Col(), int(aAccount));
    }
    EXPECT_EQ(adj->TextMatrix(2, aMark), QStringLiteral("x"));

    adj->setFocus();
    adj->setRow(1);
    adj->setCol(aAmount);
    auto* amount = child<NumericText>("txtAmt");
    QLineEdit* box = amount->findChild<QLineEdit*>();
    ASSERT_TRUE(amount->isVisible());
    box->selectAll();
    QTest::keyClicks(box, QStringLiteral("10000000000"));
    const QString limit = QStringLiteral("Value entered is outside the permited limit");
    for (Qt::KeyboardModifiers shift : {Qt::KeyboardModifiers(), Qt::KeyboardModifiers(Qt::ShiftModifier)})
        for (Qt::Key key : {Qt::Key_Return, Qt::Key_Up, Qt::Key_Down, Qt::Key_Left, Qt::Key_Right}) {
            SCOPED_TRACE(testing::Message() << "key " << int(key) << (shift ? " with Shift" : ""));
            boxes.clear();
            box->setCursorPosition(key == Qt::Key_Left ? 0 : int(box->text().size()));
            QTest::keyClick(box, key, shift);
            EXPECT_EQ(boxes, QStringList{limit});
            EXPECT_EQ(focused(), box);
            EXPECT_EQ(adj->Row() * 10 + adj->Col(), 10 + int(aAmount));
            EXPECT_EQ(adj->TextMatrix(1, aAmount), QStringLiteral("100.00"));
        }
    boxes.clear();
    QTest::mouseClick(child<QLineEdit>("txtRmk"), Qt::LeftButton);
    EXPECT_EQ(boxes, QStringList{limit}) << "nor is the box left";
    EXPECT_EQ(focused(), box);
    EXPECT_EQ(adj->TextMatrix(1, aAmount), QStringLiteral("100.00"));
    EXPECT_EQ(label("lblAdjustTot"), QStringLiteral("100.00"));

    boxes.clear();
    box->selectAll();
    QTest::keyClicks(box, QStringLiteral("9999999999.99"));
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(boxes, QStringList());
    EXPECT_EQ(adj->TextMatrix(1, aAmount), QStringLiteral("9999999999.99"));
}
