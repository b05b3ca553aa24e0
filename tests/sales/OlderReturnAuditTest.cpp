#include "OlderSalesFixture.h"

#include "sales/OlderReturnRules.h"

#include "core/ui/ListFilling.h"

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
    // amount, invoice, salesman or remarks, and a damage voucher no live
    // return names.
    static QString unmatchedDamage() {
        return text(
            "SELECT GROUP_CONCAT(x) FROM ("
            "SELECT CONCAT('SR ', r.VNo) AS x FROM TransactionMaster r LEFT JOIN TransactionMaster g "
            "ON g.TransType = 'DG' AND g.VNo = r.DmgVNo WHERE r.TransType = 'SR' AND COALESCE(r.Cancelled, 0) = 0 "
            "AND r.DmgVNo > 0 AND (g.Code IS NULL OR g.TransDate <> r.TransDate OR g.dcode <> r.dcode "
            "OR g.Amt <> r.Amt OR COALESCE(g.RefNo, 0) <> COALESCE(r.RefNo, 0) "
            "OR COALESCE(g.Repcode, '') <> COALESCE(r.Repcode, '') "
            "OR g.Remarks <> CONCAT('[Damage Entry Through SR - ', r.VNo, ']')) "
            "UNION ALL SELECT CONCAT('DG ', g.VNo) FROM TransactionMaster g WHERE g.TransType = 'DG' AND NOT EXISTS "
            "(SELECT 1 FROM TransactionMaster r WHERE r.TransType = 'SR' AND COALESCE(r.Cancelled, 0) = 0 "
            "AND r.DmgVNo = g.VNo)) t");
    }
    void expectBooksAgree() {
        EXPECT_EQ(BooksCheck::violations(conn(), BooksCheck::OpeningStock), QStringList());
        EXPECT_EQ(unmatchedDamage(), QString());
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
    EXPECT_EQ(stockNow(), QStringLiteral("P1:510/510,P2:500/500"));
    expectBooksAgree();
}

// A line discount shuts the cash discount out only for its own return: the
// next return takes a typed cash discount.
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
    EXPECT_EQ(boxes, QStringList{QStringLiteral("Restored column width will be applied to \nthe grid when you reopen the form")});
    for (const char* key : {"Code", "TAX", "MultiRate"})
        EXPECT_EQ(GiveColWidth(section, QString::fromLatin1(key)), 0) << key;
    grid()->setColWidth(kCode, 1500);
    w->close();
    EXPECT_EQ(GiveColWidth(section, QStringLiteral("Code")), 0) << "the closing after a reset stores nothing";
}
