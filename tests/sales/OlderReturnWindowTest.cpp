#include "OlderSalesFixture.h"

#include "sales/frmSalesReturn.h"

#include "platform/DatePicker.h"
#include "platform/Twips.h"
#include "sales/OlderReturnRules.h"
#include "sales/SalesSave.h"
#include "stock/StockWindows.h"

#include <QGridLayout>

namespace {

// Answers every message box with `answer` (No unless a test says), noting
// its text; the question about the rows left out (the empty row after the
// last line) is answered Yes and not noted.
struct Boxes : oldersales::Boxes {
    Boxes() { answer = MsgBox::No; }
};

using W = frmSalesReturn;

Money moneyOf(const QString& t) { return Money::fromLeadingNumber(t.trimmed()); }

// The ledger look-up list, noting the codes it is told to update.
struct NotedLedgers : AccountLookup {
    static inline QStringList updated;
    void setConnection(Connection*) override {}
    void Loaditems(const QString&, const QString&, const QString&) override {}
    void Show() override {}
    void showBalance() override {}
    void Hide() override {}
    void AddItem(const QString&, const QString&) override {}
    void DeleteItem(const QString&) override {}
    void UpdateItem(const QString& code, const QString&) override { updated << code; }
    QVariant GetSelectedCode() override { return {}; }
    QVariant GetSelectedName() override { return {}; }
    QVariant GetCode(const QString&) override { return {}; }
    QVariant GetName(const QString&) override { return {}; }
    void MoveMe(int, int, int) override {}
    QString AccBalance(const QString&) override { return {}; }
};

// The product list: its pick is always P1.
struct PickedProduct : ProductLookup {
    static inline int shown = 0;
    void setConnection(Connection*) override {}
    void Loaditems(const QString&, const QString&, const QString&) override {}
    void Show() override { ++shown; }
    void Hide() override {}
    void AddItem(const QString&, const QString&, const QString&, const QString&, Quantity) override {}
    void DeleteItem(const QString&) override {}
    void UpdateItem(const QString&, const QString&, const QString&, const QString&, Quantity) override {}
    QVariant GetSelectedCode() override { return QStringLiteral("P1"); }
    QVariant GetSelectedName() override { return QStringLiteral("Paracetamol"); }
    QVariant GetCode(const QString&) override { return {}; }
    QVariant GetName(const QString&) override { return {}; }
    void MoveMe(int, int, int) override {}
};

}  // namespace

// The older sales company (OlderSalesTest) with goods of its own: P1
// "Paracetamol" (batch B1, packs of 10 at 400, tax 4%, expiring at the end of
// June 2099) and P2 "Zinc Syrup" (batch Z1, singles at 100, expired since
// March 2020), no stock; the debtor "D1" (Ravi Stores) the only ledger it
// stands; the sales-return account of the settings "SR". The login holds the
// rights the company gives it, and no look-up list is registered.
class OlderReturnWindowTest : public OlderSalesTest {
protected:
    void SetUp() override {
        OlderSalesTest::SetUp();
        gBlnCrLimit = 0;
        RightsHook::menuRight = nullptr;
        RightsHook::buttonRight = nullptr;
        registerLookupLists({}, {});
    }
    void standCompanyData() override {
        exec("DELETE FROM AccountLedger WHERE LedCode IN ('D1')");
        exec("INSERT INTO AccountLedger (LedCode, LedName, HeadCode, Balance) VALUES ('D1', 'Ravi Stores', 9, 0)");
        exec("INSERT INTO Product (pCode, pName, GpCode, stock) VALUES ('P1', 'Paracetamol', 'G1', 0), "
             "('P2', 'Zinc Syrup', 'G1', 0)");
        exec("INSERT INTO ProductBatch (pcode, batchcode, expirydate, salesrate, displayrate, MRP, PTR, cf, Packing, "
             "Stock, status, tax, ast, vat) VALUES "
             "('P1', 'B1', '2099-06-30', 400, 380, 450, 350, 10, '10''s', 0, 1, 4, 0, 0), "
             "('P2', 'Z1', '2020-03-31', 100, 95, 120, 90, 1, NULL, 0, 1, 0, 0, 0)");
    }

    void open() { OlderSalesTest::open("frmSalesReturn"); }
    // A line by keys: code, batch, unit (the one offered when none is named),
    // quantity, free, discount % and amount.
    void typeLine(const char* code, const char* batch, const char* unit, const char* qty, const char* free) {
        grid()->setFocus();
        grid()->setRow(grid()->Rows() - 1);
        grid()->setCol(W::kCode);
        typeInto(child("TxtCode"), QString::fromLatin1(code));
        BCombo* batches = child<BCombo>("bcBatch");
        ASSERT_TRUE(batches->isVisible()) << "Enter moves on to the batch";
        pick(batches, QString::fromLatin1(batch));
        BCombo* units = child<BCombo>("bcpacking");
        ASSERT_TRUE(units->isVisible()) << "Enter moves on to the unit";
        if (unit) pick(units, QString::fromLatin1(unit));
        else QTest::keyClick(units->lineEdit(), Qt::Key_Return);
        typeInto(child("TxtQty"), QString::fromLatin1(qty));
        typeInto(child("TxtFree"), QString::fromLatin1(free));
        typeInto(child("ncDisc"), QString());
        typeInto(child("ncDisc"), QString());
    }
    // Sales invoice 7 to Ravi Stores: 3 packs of P1 at 400 with 4% tax, 1248.
    static void storeInvoice7() {
        SalesDocument inv = invoiceToRavi();
        SalesDocument::Line l = paracetamolPacks(3);
        l.taxPercent[0] = Money::fromUnits(4);
        l.taxPercent[1] = l.taxPercent[2] = Money();
        l.tax1 = l.tax = Money::fromUnits(48);  // 4% of 1200
        l.amount = Money::fromUnits(1248);
        inv.lines = {l};
        inv.grossTotal = inv.netTotal = inv.grandTotal = Money::fromUnits(1248);
        ASSERT_TRUE(SalesSave(conn()).save(inv, true).ok());
        exec("UPDATE TransactionMaster SET VNo = 7 WHERE TransType = 'SI'");
        exec("UPDATE GeneralLedger SET VNo = 7 WHERE VType = 'SI'");
    }
    // Return `number` recalled and opened for editing, its first line's quantity typed over.
    void editFirstQuantity(const char* number, const char* qty) {
        typeNumber(number);
        click("cmdedit");
        grid()->setFocus();
        grid()->setRow(1);
        grid()->setCol(W::kQty);
        typeInto(child("TxtQty"), QString::fromLatin1(qty));
    }
    static QString stock() {
        return text("SELECT GROUP_CONCAT(CONCAT(p.pCode, ':', p.stock + 0e0, '/', b.Stock + 0e0) ORDER BY p.pCode) "
                    "FROM Product p JOIN ProductBatch b ON b.pcode = p.pCode");
    }

    // The header switches and the credit-limit action its tests set go back
    // as they were, so no later suite finds a doctor asked for.
    Restore<bool, bool, bool, bool, bool, bool, quint8> keepHeader_{gBlnDoctor,  gBlnArea, gBlnRegNo,  gBlnSalesman,
                                                                   gBlnPatient, gKgstCst, gBlnCrLimit};
};

// A return typed by keys is saved, recalled by its number, edited, saved
// again and cancelled; stock and the books follow each step.
TEST_F(OlderReturnWindowTest, TypedReturnSavedRecalledEditedAndCancelled) {
    Boxes boxes;
    open();
    pick(child<BCombo>("bcPartyAcc"), QStringLiteral("Ravi Stores"));
    typeLine("P1", "B1", "10's", "2", "1");
    EXPECT_EQ(grid()->TextMatrix(1, W::kAmount), QStringLiteral("832.00"));
    EXPECT_EQ(grid()->TextMatrix(1, W::kMark), QString());
    EXPECT_EQ(child<QLabel>("lblGrandTotAmt")->text(), QStringLiteral("832.00"));
    click("CmdSave");
    EXPECT_EQ(text("SELECT CONCAT_WS('|', VNo, LedCodeDr, LedCodeCr, Amt + 0e0) FROM TransactionMaster "
                   "WHERE TransType = 'SR'"),
              QStringLiteral("1|SR|D1|832"));
    EXPECT_EQ(stock(), QStringLiteral("P1:30/30,P2:0/0"));
    EXPECT_TRUE(child<QPushButton>("CmdSave")->isEnabled()) << "cleared for the next return";
    EXPECT_EQ(child<NumericText>("txtBillNo")->Text(), QStringLiteral("2"));

    typeNumber("1");
    EXPECT_EQ(grid()->TextMatrix(1, W::kCode), QStringLiteral("P1"));
    EXPECT_EQ(grid()->TextMatrix(1, W::kFree), QStringLiteral("1.00"));
    EXPECT_FALSE(child<QPushButton>("CmdSave")->isEnabled());
    // Walking over a viewed return's code cell takes nothing and unlocks nothing.
    grid()->setFocus();
    grid()->setRow(1);
    grid()->setCol(W::kCode);
    grid()->setCol(W::kBatch);
    EXPECT_EQ(grid()->TextMatrix(1, W::kCode), QStringLiteral("P1"));
    EXPECT_FALSE(child("TxtCode")->isVisible());
    EXPECT_FALSE(child("TxtCode")->isEnabled());
    click("cmdedit");
    ASSERT_TRUE(child<QPushButton>("CmdSave")->isEnabled());
    grid()->setFocus();
    grid()->setRow(1);
    grid()->setCol(W::kQty);
    typeInto(child("TxtQty"), QStringLiteral("1"));
    click("CmdSave");
    EXPECT_EQ(stock(), QStringLiteral("P1:20/20,P2:0/0")) << "the re-save moved the difference";
    EXPECT_EQ(text("SELECT Balance + 0e0 FROM AccountLedger WHERE LedCode = 'D1'"), QStringLiteral("-416"));

    typeNumber("1");
    boxes.answer = MsgBox::Yes;
    click("CmdDelete");
    EXPECT_EQ(stock(), QStringLiteral("P1:0/0,P2:0/0"));
    EXPECT_EQ(text("SELECT Cancelled FROM TransactionMaster WHERE TransType = 'SR'"), QStringLiteral("1"));
}

// A return copied from the sales invoice typed in txtRefNo: its party and
// lines come over, afresh each time the number is entered again; a second
// return of it is warned about, and the save keeps the invoice as RefNo.
TEST_F(OlderReturnWindowTest, ReturnCopiedFromAnInvoice) {
    storeInvoice7();

    Boxes boxes;
    open();
    typeInto(child("txtRefNo"), QStringLiteral("7"));
    EXPECT_EQ(child<BCombo>("bcPartyAcc")->Text(), QStringLiteral("Ravi Stores"));
    EXPECT_EQ(grid()->TextMatrix(1, W::kQty), QStringLiteral("3.00"));
    EXPECT_EQ(grid()->TextMatrix(1, W::kAmount), QStringLiteral("1248.00"));
    EXPECT_EQ(boxes, QStringList());
    // The invoice's lines keep all but their quantities.
    grid()->setCol(W::kRate);
    EXPECT_FALSE(child("TxtRate")->isVisible());
    grid()->setCol(W::kCode);
    EXPECT_FALSE(child("TxtCode")->isVisible());
    grid()->setCol(W::kQty);
    EXPECT_TRUE(child("TxtQty")->isVisible());
    EXPECT_EQ(child<NumericText>("txtRefNo")->Text(), QStringLiteral("7")) << "left, a number shown whole";
    typeInto(child("TxtQty"), QStringLiteral("1"));
    ASSERT_EQ(grid()->TextMatrix(1, W::kAmount), QStringLiteral("416.00"));
    typeInto(child("txtRefNo"), QStringLiteral("7"));
    EXPECT_EQ(grid()->TextMatrix(1, W::kQty), QStringLiteral("3.00"));
    EXPECT_EQ(grid()->TextMatrix(1, W::kAmount), QStringLiteral("1248.00"));
    // Enter on the number as it stands copies the invoice again too.
    grid()->setFocus();
    grid()->setCol(W::kQty);
    typeInto(child("TxtQty"), QStringLiteral("1"));
    ASSERT_EQ(grid()->TextMatrix(1, W::kQty), QStringLiteral("1.00"));
    QLineEdit* ref = child<NumericText>("txtRefNo")->findChild<QLineEdit*>();
    ref->setFocus();
    QTest::keyClick(ref, Qt::Key_Return);
    EXPECT_EQ(grid()->TextMatrix(1, W::kQty), QStringLiteral("3.00"));
    EXPECT_EQ(boxes, QStringList());
    click("CmdSave");
    EXPECT_EQ(text("SELECT CONCAT_WS('|', RefNo, Amt + 0e0) FROM TransactionMaster WHERE TransType = 'SR'"),
              QStringLiteral("7|1248"));
    typeInto(child("txtRefNo"), QStringLiteral("7"));
    EXPECT_EQ(boxes, QStringList{QStringLiteral("This Sales Invoice No already used")});
    typeInto(child("txtRefNo"), QStringLiteral("8"));
    EXPECT_EQ(boxes.last(), QStringLiteral("This Sales Invoice No Does not exist"));
    EXPECT_EQ(grid()->TextMatrix(1, W::kCode), QString());
}

// An expired line (P2, expired in 2020) with the damage switch on or off and
// the fine question answered Yes or No: Yes saves nothing and leaves the
// row's discount current; No saves, and with the switch the line's goods
// leave stock again on a damage voucher named by the return.
TEST_F(OlderReturnWindowTest, ExpiredLineOfEachCase) {
    const struct {
        bool raise;
        int answer;
        const char* stored;  // the return's DmgVNo, empty when none saved
        const char* stock;
        const char* damage;  // the damage vouchers' numbers and remarks
    } cases[] = {
        {false, MsgBox::Yes, "", "P1:0/0,P2:0/0", ""},
        {false, MsgBox::No, "0", "P1:0/0,P2:4/4", ""},
        {true, MsgBox::Yes, "", "P1:0/0,P2:0/0", ""},
        {true, MsgBox::No, "1", "P1:0/0,P2:1/1", "1:[Damage Entry Through SR - 1]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.raise ? "damage on, " : "damage off, ") + (c.answer == MsgBox::Yes ? "Yes" : "No"));
        for (const char* t : {"TransactionMaster", "TransactionDetail", "Inventory", "GeneralLedger"})
            exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
        exec("UPDATE ParamList SET ParamValue = '0' WHERE ParamName IN ('SR', 'DG')");
        exec("UPDATE Product SET stock = 0");
        exec("UPDATE ProductBatch SET Stock = 0");
        exec("UPDATE AccountLedger SET Balance = 0");
        gBlnRaiseDm4Sr = c.raise;
        Boxes boxes;
        boxes.answer = c.answer;
        open();
        pick(child<BCombo>("bcPartyAcc"), QStringLiteral("Ravi Stores"));
        typeLine("P2", "Z1", nullptr, "3", "1");
        click("CmdSave");
        ASSERT_FALSE(boxes.isEmpty());
        EXPECT_EQ(boxes.first(), QStringLiteral("Product(s) 'Zinc Syrup' Expired,\nDo you want charge fine for it?"));
        EXPECT_EQ(text("SELECT DmgVNo FROM TransactionMaster WHERE TransType = 'SR'"), QString::fromLatin1(c.stored));
        EXPECT_EQ(stock(), QString::fromLatin1(c.stock));
        EXPECT_EQ(text("SELECT GROUP_CONCAT(CONCAT(VNo, ':', Remarks)) FROM TransactionMaster WHERE TransType = 'DG'"),
                  QString::fromLatin1(c.damage));
        if (c.answer == MsgBox::Yes) {
            EXPECT_EQ(grid()->Row(), 1);
            EXPECT_EQ(grid()->Col(), int(W::kDiscPer));
            // The next save does not ask again.
            boxes.clear();
            click("CmdSave");
            EXPECT_EQ(boxes, QStringList());
            EXPECT_EQ(text("SELECT COUNT(*) FROM TransactionMaster WHERE TransType = 'SR'"), QStringLiteral("1"));
        }
        delete w;
        w = nullptr;
    }
}

// An expired line saved with the damage switch on leaves stock again on a
// damage voucher worth what the damaged goods come to at the line's rate: the
// line's base units at the rate per base unit (its free units, in base units
// as well, shown as its Bonus and taking nothing off; its discount the
// return's own). The damage
// window recalls it with that amount and total, and an Edit and Save there
// stores the same figures again.
TEST_F(OlderReturnWindowTest, RaisedDamageVoucherIsWorthItsGoodsInTheDamageWindow) {
    exec("INSERT INTO ProductBatch (pcode, batchcode, expirydate, salesrate, displayrate, MRP, PTR, cf, Packing, "
         "Stock, status, tax, ast, vat) VALUES "
         "('P1', 'E1', '2020-01-31', 33.35, 33.35, 40, 30, 10, '10''s', 0, 1, 0, 0, 0), "
         "('P1', 'E3', '2020-01-31', 33.35, 33.35, 40, 30, 3, '3''s', 0, 1, 0, 0, 0)");
    registerStockWindows();
    const struct {
        const char* what;
        const char* code;
        const char* batch;
        const char* unit;  // none: the single the batch offers
        const char* qty;
        const char* free;
        const char* discPct;
        const char* shown;   // the damage window's Qty (as stored)|Rate|Bonus|Amount
        const char* total;   // and its total
        const char* stored;  // Amt|Qty|Rate|Bonus
    } cases[] = {
        {"3 packs of 10 at 33.35, 1 free, 5% off", "P1", "E1", "10's", "3", "1", "5", "30|3.335|10.00|100.05",
         "100.05", "100.05|30|3.335|10"},
        {"2 packs of 3 at 33.35, 2.5% off", "P1", "E3", "3's", "2", "0", "2.5", "6|11.1167|0.00|66.70", "66.70",
         "66.7|6|11.1167|0"},
        {"3 singles at 100, 1 free", "P2", "Z1", nullptr, "3", "1", "", "3|100.00|1.00|300.00", "300.00",
         "300|3|100|1"},
    };
    const char* storedSql =
        "SELECT CONCAT_WS('|', m.Amt + 0e0, d.Qty + 0e0, d.Rate + 0e0, d.Bonus + 0e0) FROM TransactionMaster m "
        "JOIN TransactionDetail d ON d.Code = m.Code WHERE m.TransType = 'DG' AND m.VNo = 1";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (const char* t : {"TransactionMaster", "TransactionDetail", "Inventory", "GeneralLedger"})
            exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
        exec("UPDATE ParamList SET ParamValue = '0' WHERE ParamName IN ('SR', 'DG')");
        exec("UPDATE Product SET stock = 0");
        exec("UPDATE ProductBatch SET Stock = 0");
        exec("UPDATE AccountLedger SET Balance = 0");
        gBlnRaiseDm4Sr = true;
        Boxes boxes;  // the fine question answered No
        open();
        pick(child<BCombo>("bcPartyAcc"), QStringLiteral("Ravi Stores"));
        OlderSalesTest::typeLine(c.code, c.batch, c.qty, c.free, c.discPct, c.unit ? c.unit : "");
        click("CmdSave");
        ASSERT_EQ(text("SELECT DmgVNo FROM TransactionMaster WHERE TransType = 'SR'"), QStringLiteral("1"));
        EXPECT_EQ(text(storedSql), QString::fromLatin1(c.stored));
        delete w;

        OlderSalesTest::open("frmDamage");
        const auto recall = [&] {
            QLineEdit* number = child<NumericText>("txtBillNo")->findChild<QLineEdit*>();
            number->setFocus();
            number->selectAll();
            QTest::keyClicks(number, QStringLiteral("1"));
            QTest::keyClick(number, Qt::Key_Return);
        };
        recall();
        EXPECT_EQ(row(1, {7, 8, 9, 10}), QString::fromLatin1(c.shown));
        EXPECT_EQ(label("lblNetAmt"), QString::fromLatin1(c.total));
        click("cmdedit");
        boxes.clear();
        click("CmdSave");
        EXPECT_EQ(boxes, QStringList());
        EXPECT_EQ(text(storedSql), QString::fromLatin1(c.stored)) << "saved again as shown";
        recall();
        EXPECT_EQ(row(1, {7, 8, 9, 10}), QString::fromLatin1(c.shown));
        EXPECT_EQ(label("lblNetAmt"), QString::fromLatin1(c.total));
        delete w;
        w = nullptr;
    }
}

// Each button refuses without its right.
TEST_F(OlderReturnWindowTest, ButtonsRefusedWithoutRight) {
    Boxes boxes;
    open();
    RightsHook::actUnder(w, -1);
    for (const char* b : {"CmdSave", "CmdClear"}) click(b);
    EXPECT_EQ(boxes, QStringList(2, RightsHook::kNoRightMessage));
    EXPECT_EQ(text("SELECT COUNT(*) FROM TransactionMaster"), QStringLiteral("0"));
}

// Ctrl+Alt+C copies the return on screen to the clipboard tables; Ctrl+Alt+V
// on a new return asks, then clears it and fills it back, the batch
// completing each line.
TEST_F(OlderReturnWindowTest, CopyAndPaste) {
    Boxes boxes;
    boxes.answer = MsgBox::Yes;
    open();
    child<QLineEdit>("txtRmk")->setText(QStringLiteral("came back"));
    typeLine("P1", "B1", "10's", "2", "1");
    grid()->setFocus();
    QTest::keyClick(focused(), Qt::Key_C, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_EQ(text("SELECT CONCAT_WS('|', PCode, Qty + 0e0, FreeQty + 0e0, BatchCode) FROM bufferdetails"),
              QStringLiteral("P1|2|1|B1"));
    child<QLineEdit>("txtRmk")->setText(QStringLiteral("changed"));
    grid()->setFocus();
    QTest::keyClick(focused(), Qt::Key_V, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_EQ(boxes, QStringList{QStringLiteral("This action will replace entries with data from clipboard. Are you sure?")});
    EXPECT_EQ(grid()->TextMatrix(1, W::kCode), QStringLiteral("P1"));
    EXPECT_EQ(grid()->TextMatrix(1, W::kExpiry), QStringLiteral("Jun/2099"));
    EXPECT_EQ(grid()->TextMatrix(1, W::kAmount), QStringLiteral("832.00"));
    EXPECT_EQ(child<QLineEdit>("txtRmk")->text(), QStringLiteral("came back"));
    EXPECT_EQ(grid()->TextMatrix(1, W::kMark), QString());
}

// The header's doctor, area, working company and registration are saved,
// recalled and copied to the clipboard; the apostrophe never reaches a box;
// the cash-discount percent works the amount and the amount the percent.
TEST_F(OlderReturnWindowTest, HeaderFieldsAndCashDiscountPercent) {
    exec("INSERT INTO Doctors (DoctCode, DoctName) VALUES ('DR1', 'Dr Rao')");
    exec("INSERT INTO Area (AreaCode, AreaName) VALUES ('A1', 'North')");
    exec("DELETE FROM AccountLedger WHERE LedCode = 'IC1'");
    exec("INSERT INTO AccountLedger (LedCode, LedName, HeadCode, Balance) VALUES ('IC1', 'Star Health', 9, 0)");
    exec("INSERT INTO Insurance (CompanyID, CompanyName, CompanyType, companyaddress, AccountCode) "
         "VALUES (1, 'Star Health', 'Working', '', 'IC1')");
    gBlnDoctor = gBlnArea = gBlnRegNo = gBlnInsurance = true;
    Boxes boxes;
    open();
    pick(child<BCombo>("bcPartyAcc"), QStringLiteral("Ravi Stores"));
    pick(child<BCombo>("bcArea"), QStringLiteral("North"));
    pick(child<BCombo>("bcDoctor"), QStringLiteral("Dr Rao"));
    pick(child<BCombo>("bcCompany"), QStringLiteral("Star Health"));
    typeInto(child("txtRegNo"), QStringLiteral("4'2"));
    EXPECT_EQ(child<NumericText>("txtRegNo")->Text(), QStringLiteral("42"));
    typeInto(child("txtRegYear"), QStringLiteral("2026"));
    typeInto(child("txtRmk"), QStringLiteral("came'back"));
    EXPECT_EQ(child<QLineEdit>("txtRmk")->text(), QStringLiteral("cameback"));
    typeLine("P1", "B1", "10's", "2", "1");
    ASSERT_EQ(child<QLabel>("lblNetAmt")->text(), QStringLiteral("832.00"));

    // 5% of 832 is 41.60 off; 83.20 typed as the amount is 10%.
    typeInto(child("txtCDiscPer"), QStringLiteral("5"));
    EXPECT_EQ(moneyOf(child<NumericText>("txtCashDisc")->Text()), Money::fromText(QStringLiteral("41.6")));
    EXPECT_EQ(child<QLabel>("lblGrandTotAmt")->text(), QStringLiteral("790.40"));
    typeInto(child("txtCashDisc"), QStringLiteral("83.2"));
    EXPECT_EQ(moneyOf(child<NumericText>("txtCDiscPer")->Text()), Money::fromUnits(10));
    EXPECT_EQ(child<QLabel>("lblGrandTotAmt")->text(), QStringLiteral("748.80"));
    typeInto(child("txtCDiscPer"), QStringLiteral("101"));
    EXPECT_EQ(boxes, QStringList{QStringLiteral("Should not go more than 100.")});
    EXPECT_EQ(child<QLabel>("lblGrandTotAmt")->text(), QStringLiteral("748.80")) << "the refused percent changes nothing";
    typeInto(child("txtCDiscPer"), QStringLiteral("10"));

    grid()->setFocus();
    QTest::keyClick(focused(), Qt::Key_C, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_EQ(text("SELECT CONCAT_WS('|', RegNo, RegYear, DoctCode, CashDiscPer + 0e0) FROM bufferheader"),
              QStringLiteral("42|2026|DR1|10"));
    click("CmdSave");
    EXPECT_EQ(text("SELECT CONCAT_WS('|', RegNo, RegYear, DoctCode, AreaCode, CompanyLed, Remarks, CashDisc + 0e0) "
                   "FROM TransactionMaster WHERE TransType = 'SR'"),
              QStringLiteral("42|2026|DR1|A1|IC1|cameback|83.2"));

    // Codes stored in another letter case (written elsewhere) are found as the server finds them.
    exec("UPDATE TransactionMaster SET DoctCode = 'dr1', AreaCode = 'a1 ' WHERE TransType = 'SR'");
    typeNumber("1");
    EXPECT_EQ(child<BCombo>("bcDoctor")->Text(), QStringLiteral("Dr Rao"));
    EXPECT_EQ(child<BCombo>("bcArea")->Text(), QStringLiteral("North"));
    EXPECT_EQ(child<BCombo>("bcCompany")->Text(), QStringLiteral("Star Health"));
    EXPECT_EQ(child<NumericText>("txtRegNo")->Text(), QStringLiteral("42"));
    EXPECT_EQ(child<NumericText>("txtRegYear")->Text(), QStringLiteral("2026"));
    EXPECT_EQ(moneyOf(child<NumericText>("txtCDiscPer")->Text()), Money::fromUnits(10));
    EXPECT_FALSE(child("txtRegNo")->isEnabled()) << "a return only viewed";
    EXPECT_FALSE(child("txtCDiscPer")->isEnabled());
}

// The line discounts' total shows under "Prod. Disc"; a new return starts at nothing.
TEST_F(OlderReturnWindowTest, LineDiscountsTotalShown) {
    Boxes boxes;
    open();
    pick(child<BCombo>("bcPartyAcc"), QStringLiteral("Ravi Stores"));
    typeLine("P1", "B1", "10's", "2", "0");
    auto* prodDisc = child<QLabel>("lblProdDisc");
    ASSERT_TRUE(prodDisc);
    EXPECT_EQ(prodDisc->text(), QStringLiteral("0.00"));
    grid()->setFocus();
    grid()->setRow(1);
    grid()->setCol(W::kDiscPer);
    typeInto(child("ncDisc"), QStringLiteral("10"));
    EXPECT_EQ(prodDisc->text(), QStringLiteral("80.00")) << "10% of 2 packs at 400";
    click("CmdClear");
    EXPECT_EQ(prodDisc->text(), QStringLiteral("0.00"));
}

// The header's groups stand in their columns a row each, every row at least
// 375 twips high, a hidden field leaving no gap; the two numbers' captions.
TEST_F(OlderReturnWindowTest, HeaderStacksItsShownFields) {
    gBlnDoctor = gBlnRegNo = gBlnInsurance = gBlnSalesman = true;
    gBlnArea = gBlnPatient = false;
    open();
    auto* head = w->findChild<QGridLayout*>(QStringLiteral("header"));
    ASSERT_TRUE(head);
    const auto rowOf = [this, head](const char* name) {
        int r = -1, col = -1, rows = 0, cols = 0;
        head->getItemPosition(head->indexOf(child(name)), &r, &col, &rows, &cols);
        return r;
    };
    const auto top = [this](const char* name) { return Twips::Top(child(name)); };
    EXPECT_FALSE(child("bcArea")->isVisibleTo(w));
    EXPECT_EQ(rowOf("bcDepot"), 1);
    EXPECT_EQ(rowOf("bcPartyAcc"), 2);
    EXPECT_EQ(rowOf("bcDoctor"), 3) << "the doctor takes the hidden area's place";
    EXPECT_EQ(rowOf("lblDoctor"), 3);
    EXPECT_EQ(rowOf("regBox"), 1);
    EXPECT_EQ(rowOf("txtRefNo"), 2);
    EXPECT_EQ(rowOf("bcSalesMan"), 1);
    EXPECT_EQ(rowOf("bcCompany"), 3) << "the remarks and the company close up on the salesman";
    for (int r = 1; r <= 3; ++r) EXPECT_EQ(head->rowMinimumHeight(r), Twips::toPixels(375)) << r;
    EXPECT_GE(top("bcPartyAcc") - top("bcDepot"), 375);
    EXPECT_GE(top("bcDoctor") - top("bcPartyAcc"), 375);
    EXPECT_EQ(child<QLabel>("lblBillNo")->text(), QStringLiteral("Voucher No."));
    EXPECT_EQ(child<QLabel>("lblRefNo")->text(), QStringLiteral("Sales Invoice No"));
}

// A new return is never refused for the party's credit limit (it lowers what
// the party owes), a re-save raising what it owes past the limit is; each
// save and cancel brings the party's and the return account's ledgers up to
// date in the look-up list.
TEST_F(OlderReturnWindowTest, CreditLimitAndLedgerRefresh) {
    registerLookupLists({}, [] { return new NotedLedgers; });
    struct Unregister {
        ~Unregister() { registerLookupLists({}, {}); }
    } unregister;
    NotedLedgers::updated.clear();
    // An invoice of 1248 leaves Ravi Stores owing past its limit of 700.
    storeInvoice7();
    exec("UPDATE AccountLedger SET crlimit = 700 WHERE LedCode = 'D1'");
    gBlnCrLimit = 2;

    Boxes boxes;
    open();
    pick(child<BCombo>("bcPartyAcc"), QStringLiteral("Ravi Stores"));
    typeLine("P1", "B1", "10's", "2", "0");
    click("CmdSave");
    EXPECT_EQ(boxes, QStringList());
    EXPECT_EQ(text("SELECT Balance + 0e0 FROM AccountLedger WHERE LedCode = 'D1'"), QStringLiteral("416"));
    NotedLedgers::updated.sort();
    EXPECT_EQ(NotedLedgers::updated, (QStringList{QStringLiteral("D1"), QStringLiteral("SR")}));

    editFirstQuantity("1", "1");
    click("CmdSave");
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes.first().startsWith(QLatin1String("The total Credit Amount exceeds the credit limit(700")));
    EXPECT_EQ(text("SELECT Amt + 0e0 FROM TransactionMaster WHERE TransType = 'SR'"), QStringLiteral("832"));
    EXPECT_TRUE(child<QPushButton>("CmdSave")->isEnabled()) << "the refused return stays in the window";

    NotedLedgers::updated.clear();
    click("CmdClear");  // the refused entries discarded
    typeNumber("1");
    boxes.answer = MsgBox::Yes;
    click("CmdDelete");
    EXPECT_EQ(text("SELECT Cancelled FROM TransactionMaster WHERE TransType = 'SR'"), QStringLiteral("1"))
        << boxes.join(QLatin1Char('|')).toStdString();
    NotedLedgers::updated.sort();
    EXPECT_EQ(NotedLedgers::updated, (QStringList{QStringLiteral("D1"), QStringLiteral("SR")}));
}

// The company's tax numbers show beside the licences. Choosing a party shows
// its drug licences; leaving the picker on a cash
// ledger opens the patient box, on a party empties and shuts it, on a name
// of no ledger empties the picker; the balance shows while the picker has
// the focus. Tabbing on through the empty invoice box (which then shows 0)
// looks for no invoice.
TEST_F(OlderReturnWindowTest, PartyPickerLicencesPatientAndBalance) {
    exec("UPDATE AccountLedger SET DLNO = ' DL-7 ', DLNO2 = '' WHERE LedCode = 'D1'");
    exec("DELETE FROM AccountLedger WHERE LedCode = 'C1'");
    exec("INSERT INTO AccountLedger (LedCode, LedName, HeadCode, Balance) VALUES ('C1', 'Counter Cash', 11, 0)");
    exec("UPDATE AccountLedger SET Balance = 150 WHERE LedCode = 'D1'");
    struct Restore {
        ~Restore() { exec("UPDATE AccountLedger SET Balance = 0 WHERE LedCode = 'D1'"); }
    } restore;
    gKgstCst = gBlnPatient = true;
    const QString taxName = gTaxName1, taxNo = gCompKgstNo;
    struct Names {
        const QString &name, &number;
        ~Names() { gTaxName1 = name, gCompKgstNo = number; }
    } names{taxName, taxNo};
    gTaxName1 = QStringLiteral("KGST");
    gCompKgstNo = QStringLiteral("K-12");
    Boxes boxes;
    open();
    EXPECT_TRUE(child("lblKgst")->isVisible());
    EXPECT_EQ(child<QLabel>("lblKgst")->text(), QStringLiteral("KGST: K-12"));
    BCombo* party = child<BCombo>("bcPartyAcc");
    QLineEdit* patient = child<QLineEdit>("txtPatName");
    party->setFocus();
    QTest::keyClicks(party->lineEdit(), QStringLiteral("Nobody"));
    QTest::keyClick(party->lineEdit(), Qt::Key_Tab);
    EXPECT_EQ(party->Text(), QString()) << "a name of no ledger is not kept";
    EXPECT_EQ(party->ListIndex(), -1);
    pick(party, QStringLiteral("Ravi Stores"));
    EXPECT_EQ(child<QLabel>("lblNLicense")->text(), QStringLiteral("DL-7"));
    EXPECT_EQ(child<QLabel>("lblNLicense1")->text(), QString());
    party->setFocus();
    QTest::keyClick(party->lineEdit(), Qt::Key_End);
    EXPECT_TRUE(child("LblBalance")->isVisible());
    EXPECT_EQ(child<QLabel>("LblBalance")->text(), QStringLiteral("Balance = 150.00 Db"));
    QTest::keyClick(party->lineEdit(), Qt::Key_Tab);
    EXPECT_FALSE(child("LblBalance")->isVisible());
    EXPECT_FALSE(patient->isEnabled());

    pick(party, QStringLiteral("Counter Cash"));
    QApplication::processEvents();  // the Tab that Enter sends
    EXPECT_TRUE(patient->isEnabled());
    typeInto(patient, QStringLiteral("Asha"));
    EXPECT_EQ(patient->text(), QStringLiteral("Asha"));
    EXPECT_EQ(boxes, QStringList());
}

// A pack batch's line starts in single units at the pack's rate over its
// size; the unit list prices it by the pack again, the rate-type list by
// the batch's MRP; the stock shows in the line's unit, and not at all for a
// batch without movements.
TEST_F(OlderReturnWindowTest, UnitRateTypeAndStockOfALine) {
    exec("INSERT INTO Inventory (PCode, BatchCode, InvDate, dcode, OS) VALUES ('P1', 'B1', CURDATE(), 1, 50)");
    exec("UPDATE Product SET stock = 50 WHERE pCode = 'P1'");
    exec("UPDATE ProductBatch SET Stock = 50 WHERE pcode = 'P1'");
    exec("UPDATE ProductBatch SET OPS = IFNULL(OPS, 0) + 50 WHERE pcode = 'P1' AND batchcode = 'B1'");
    gBlnMultiSaleRate = true;
    Boxes boxes;
    open();
    pick(child<BCombo>("bcPartyAcc"), QStringLiteral("Ravi Stores"));
    grid()->setFocus();
    grid()->setCol(W::kCode);
    typeInto(child("TxtCode"), QStringLiteral("P1"));
    pick(child<BCombo>("bcBatch"), QStringLiteral("B1"));
    BCombo* units = child<BCombo>("bcpacking");
    ASSERT_TRUE(units->isVisible());
    EXPECT_EQ(units->ListCount(), 2);
    EXPECT_EQ(units->Text(), QStringLiteral("Single"));
    EXPECT_EQ(grid()->TextMatrix(1, W::kRate), QStringLiteral("40.00"));
    EXPECT_EQ(grid()->TextMatrix(1, W::kCf), QStringLiteral("1"));
    EXPECT_EQ(grid()->TextMatrix(1, W::kPackRate), QStringLiteral("400.00"));
    pick(units, QStringLiteral("10's"));
    EXPECT_EQ(grid()->TextMatrix(1, W::kRate), QStringLiteral("400.00"));
    EXPECT_EQ(grid()->TextMatrix(1, W::kCf), QStringLiteral("10"));
    // A unit the list lacks is taken as "Single" among the batch's two.
    grid()->setCol(W::kPacking);
    typeInto(units, QStringLiteral("zz"));
    EXPECT_EQ(grid()->TextMatrix(1, W::kPacking), QStringLiteral("Single"));
    EXPECT_EQ(grid()->TextMatrix(1, W::kRate), QStringLiteral("40.00"));
    grid()->setCol(W::kPacking);
    pick(units, QStringLiteral("10's"));
    EXPECT_EQ(grid()->TextMatrix(1, W::kRate), QStringLiteral("400.00"));
    ASSERT_TRUE(child("TxtQty")->isVisible());
    EXPECT_TRUE(child("lblStockQty")->isVisible());
    EXPECT_EQ(child<QLabel>("lblStockQty")->text(), QStringLiteral("5.00")) << "50 units are 5 packs";
    typeInto(child("TxtQty"), QStringLiteral("2"));
    typeInto(child("TxtFree"), QStringLiteral("0"));
    BCombo* rates = child<BCombo>("bcSalesRate");
    ASSERT_TRUE(rates->isVisible()) << "with several sales rates the rate type comes next";
    pick(rates, QStringLiteral("MRP"));
    EXPECT_EQ(grid()->TextMatrix(1, W::kMulti), QStringLiteral("MRP"));
    EXPECT_EQ(grid()->TextMatrix(1, W::kRate), QStringLiteral("450.00"));
    EXPECT_EQ(grid()->TextMatrix(1, W::kAmount), QStringLiteral("936.00"));
    typeInto(child("ncDisc"), QString());
    typeInto(child("ncDisc"), QString());

    grid()->setCol(W::kCode);
    typeInto(child("TxtCode"), QStringLiteral("P2"));
    pick(child<BCombo>("bcBatch"), QStringLiteral("Z1"));
    QTest::keyClick(units->lineEdit(), Qt::Key_Return);
    ASSERT_TRUE(child("TxtQty")->isVisible());
    EXPECT_FALSE(child("lblStockQty")->isVisible()) << "Z1 has no movements";
    grid()->setRow(1);
    EXPECT_TRUE(child("lblStockQty")->isVisible());
    EXPECT_EQ(boxes, QStringList());
}

// The stock beside the grid is in the line's unit to the company's decimals;
// a line whose batch has no conversion factor shows the base units as they stand.
TEST_F(OlderReturnWindowTest, StockShownInTheLinesUnit) {
    exec("INSERT INTO ProductBatch (pcode, batchcode, expirydate, salesrate, MRP, cf, Packing, Stock, status) "
         "VALUES ('P2', 'Z0', '2099-01-31', 100, 120, 0, 'Box', 0, 1)");
    exec("INSERT INTO Inventory (PCode, BatchCode, InvDate, dcode, OS) VALUES ('P1', 'B1', CURDATE(), 1, 55), "
         "('P2', 'Z0', CURDATE(), 1, 7.5)");
    // The batches' and products' running and opening stock as an opening-stock entry keeps them.
    exec("UPDATE ProductBatch SET Stock = Stock + 55, OPS = IFNULL(OPS, 0) + 55 WHERE pcode = 'P1' AND batchcode = 'B1'");
    exec("UPDATE ProductBatch SET Stock = 7.5, OPS = 7.5 WHERE pcode = 'P2' AND batchcode = 'Z0'");
    exec("UPDATE Product p SET stock = (SELECT SUM(b.Stock) FROM ProductBatch b WHERE b.pcode = p.PCode) "
         "WHERE p.PCode IN ('P1', 'P2')");
    gDecimalPlaces = 3;
    Boxes boxes;
    open();
    QLabel* stockQty = child<QLabel>("lblStockQty");
    BCombo* units = child<BCombo>("bcpacking");
    grid()->setFocus();
    grid()->setCol(W::kCode);
    typeInto(child("TxtCode"), QStringLiteral("P1"));
    pick(child<BCombo>("bcBatch"), QStringLiteral("B1"));
    EXPECT_TRUE(stockQty->isVisible()) << "shown as the batch is chosen";
    EXPECT_EQ(stockQty->text(), QStringLiteral("55.000"));
    QTest::keyClick(units->lineEdit(), Qt::Key_Return);
    ASSERT_TRUE(child("TxtQty")->isVisible());
    EXPECT_EQ(stockQty->text(), QStringLiteral("55.000")) << "single units";
    grid()->setCol(W::kPacking);
    pick(units, QStringLiteral("10's"));
    ASSERT_TRUE(child("TxtQty")->isVisible());
    EXPECT_EQ(stockQty->text(), QStringLiteral("5.500")) << "packs of 10";


    delete w;
    open();
    stockQty = child<QLabel>("lblStockQty");
    units = child<BCombo>("bcpacking");
    grid()->setFocus();
    grid()->setCol(W::kCode);
    typeInto(child("TxtCode"), QStringLiteral("P2"));
    pick(child<BCombo>("bcBatch"), QStringLiteral("Z0"));
    ASSERT_TRUE(units->isVisible());
    QTest::keyClick(units->lineEdit(), Qt::Key_Return);
    ASSERT_TRUE(child("TxtQty")->isVisible());
    EXPECT_EQ(stockQty->text(), QStringLiteral("7.5")) << "no unit: the base units unformatted";
}

// The row follows the code editor's text key by key: a product's code fills
// the name, anything else empties the row; the apostrophe and backslash are
// never typed. A scanned bar code (a text starting with "0") goes on to the
// next row with its batch, unit, rate and a quantity of 1. An arrow key
// leaves the row without taking the text; Right goes on to the batch.
TEST_F(OlderReturnWindowTest, CodeEditorFollowsTheTypedText) {
    exec("UPDATE ProductBatch SET barcode = 12345 WHERE batchcode = 'B1'");
    Boxes boxes;
    open();
    QLineEdit* code = codeBox();
    ASSERT_TRUE(code);
    const auto cellOf = [this](int row, int col) { return grid()->TextMatrix(row, col); };
    // Up in the first row moves nothing, and the code typed next is still taken.
    QTest::keyClick(code, Qt::Key_Up);
    EXPECT_EQ(grid()->Row(), 1);
    // Each key typed ("\b" Backspace), the editor's text and the row's name after it.
    const struct {
        const char* typed;
        const char* text;
        const char* name;
    } keys[] = {{"p", "p", ""},           {"1", "P1", "Paracetamol"}, {"'", "P1", "Paracetamol"},
                {"\\", "P1", "Paracetamol"}, {"z", "P1z", ""},          {"\b", "P1", "Paracetamol"}};
    for (const auto& k : keys) {
        if (*k.typed == '\b') QTest::keyClick(code, Qt::Key_Backspace);
        else QTest::keyClicks(code, QString::fromLatin1(k.typed));
        EXPECT_EQ(code->text(), QLatin1String(k.text)) << "after " << k.typed;
        EXPECT_EQ(cellOf(1, W::kName), QLatin1String(k.name)) << "after " << k.typed;
    }
    EXPECT_EQ(child<BCombo>("bcBatch")->ListCount(), 1) << "the found product's batches";
    QTest::keyClick(code, Qt::Key_Return);
    EXPECT_EQ(grid()->Col(), int(W::kBatch));
    EXPECT_EQ(cellOf(1, W::kCode), QStringLiteral("P1"));
    EXPECT_EQ(cellOf(1, W::kQty), QStringLiteral("1"));
    pick(child<BCombo>("bcBatch"), QStringLiteral("B1"));
    pick(child<BCombo>("bcpacking"), QStringLiteral("10's"));
    typeInto(child("TxtQty"), QStringLiteral("2"));
    typeInto(child("TxtFree"), QStringLiteral("0"));
    typeInto(child("ncDisc"), QString());
    typeInto(child("ncDisc"), QString());
    ASSERT_EQ(grid()->Row(), 2);
    ASSERT_TRUE(code->isVisible());

    // Scanned on the last row: a new row follows.
    typeInto(code, QStringLiteral("012345"));
    EXPECT_EQ(grid()->Rows(), 4);
    EXPECT_EQ(grid()->Row(), 3);
    const auto scannedLine = [&] {
        EXPECT_EQ(cellOf(2, W::kCode), QStringLiteral("P1"));
        EXPECT_EQ(cellOf(2, W::kBatch), QStringLiteral("B1"));
        EXPECT_EQ(cellOf(2, W::kExpiry), QStringLiteral("Jun/2099"));
        EXPECT_EQ(cellOf(2, W::kPacking), QStringLiteral("Single"));
        EXPECT_EQ(cellOf(2, W::kQty), QStringLiteral("1"));
        EXPECT_EQ(cellOf(2, W::kAmount), QStringLiteral("41.60"));
        EXPECT_EQ(cellOf(2, W::kMark), QString());
    };
    scannedLine();

    // The arrow leaves the typed code behind, the row marked.
    ASSERT_TRUE(code->isVisible());
    code->setFocus();
    QTest::keyClicks(code, QStringLiteral("P2"));
    EXPECT_EQ(cellOf(3, W::kName), QStringLiteral("Zinc Syrup"));
    QTest::keyClick(code, Qt::Key_Up);
    EXPECT_EQ(grid()->Row(), 2);
    EXPECT_EQ(cellOf(3, W::kCode), QString());
    EXPECT_EQ(cellOf(3, W::kMark), QStringLiteral("x"));
    ASSERT_TRUE(code->isVisible());
    EXPECT_EQ(code->text(), QStringLiteral("P1"));

    // Scanned again on an earlier row: only down to the next row.
    code->selectAll();
    QTest::keyClicks(code, QStringLiteral("012345"));
    QTest::keyClick(code, Qt::Key_Return);
    EXPECT_EQ(grid()->Rows(), 4);
    EXPECT_EQ(grid()->Row(), 3);
    scannedLine();

    // Right at the end of the text goes on to the batch.
    code->setFocus();
    QTest::keyClicks(code, QStringLiteral("P2"));
    QTest::keyClick(code, Qt::Key_Right);
    EXPECT_EQ(grid()->Col(), int(W::kBatch));
    EXPECT_EQ(cellOf(3, W::kCode), QStringLiteral("P2"));
    EXPECT_EQ(cellOf(3, W::kName), QStringLiteral("Zinc Syrup"));

    click("CmdSave");
    EXPECT_EQ(stock(), QStringLiteral("P1:21/21,P2:0/0")) << "2 packs and the scanned unit came back";
    EXPECT_EQ(boxes, QStringList());
}

// A line of the product, batch and packing of an earlier one merges into it
// as soon as a cell is left (here its unit: the found code's quantity of 1
// added); a line of the batch in another packing stays apart.
TEST_F(OlderReturnWindowTest, LinesOfOnePackingMerge) {
    Boxes boxes;
    open();
    pick(child<BCombo>("bcPartyAcc"), QStringLiteral("Ravi Stores"));
    typeLine("P1", "B1", "10's", "2", "1");
    grid()->setFocus();
    grid()->setRow(2);
    grid()->setCol(W::kCode);
    typeInto(child("TxtCode"), QStringLiteral("P1"));
    pick(child<BCombo>("bcBatch"), QStringLiteral("B1"));
    EXPECT_EQ(grid()->TextMatrix(2, W::kPacking), QStringLiteral("Single"));
    EXPECT_EQ(grid()->TextMatrix(1, W::kQty), QStringLiteral("2.00")) << "another packing: apart";
    pick(child<BCombo>("bcpacking"), QStringLiteral("10's"));
    EXPECT_EQ(grid()->TextMatrix(1, W::kQty), QStringLiteral("3.00"));
    EXPECT_EQ(grid()->TextMatrix(1, W::kFree), QStringLiteral("1.00"));
    EXPECT_EQ(grid()->TextMatrix(1, W::kAmount), QStringLiteral("1248.00"));
    EXPECT_EQ(grid()->TextMatrix(2, W::kCode), QString());
    EXPECT_EQ(grid()->TextMatrix(2, W::kMark), QStringLiteral("x"));
    typeLine("P1", "B1", "Single", "5", "0");
    EXPECT_EQ(grid()->TextMatrix(1, W::kQty), QStringLiteral("3.00"));
    click("CmdSave");
    EXPECT_EQ(stock(), QStringLiteral("P1:45/45,P2:0/0")) << "4 packs and 5 units came back";
    EXPECT_EQ(text("SELECT GROUP_CONCAT(CONCAT(Qty + 0e0, '/', FreeQty + 0e0) ORDER BY SlNo) FROM TransactionDetail"),
              QStringLiteral("3/10,5/0"));
}

// A line is complete only with every cell filled but its unit, free quantity
// and discounts: a batch kept without an expiry date gives its line no
// expiry, and the line stays marked and is not saved; the same line of a
// batch with one is.
TEST_F(OlderReturnWindowTest, LineWithoutAnExpiryStaysIncomplete) {
    exec("INSERT INTO ProductBatch (pcode, batchcode, expirydate, salesrate, MRP, cf, Packing, Stock, status, tax, "
         "ast, vat) VALUES ('P2', 'Z2', NULL, 100, 120, 1, NULL, 0, 1, 0, 0, 0)");
    for (const char* batch : {"Z2", "Z1"}) {
        SCOPED_TRACE(batch);
        Boxes boxes;
        open();
        pick(child<BCombo>("bcPartyAcc"), QStringLiteral("Ravi Stores"));
        typeLine("P2", batch, nullptr, "3", "0");
        const bool expires = std::string(batch) == "Z1";
        EXPECT_EQ(grid()->TextMatrix(1, W::kExpiry), QLatin1String(expires ? "Mar/2020" : ""));
        EXPECT_EQ(grid()->TextMatrix(1, W::kAmount), QStringLiteral("300.00"));
        EXPECT_EQ(grid()->TextMatrix(1, W::kMark), QLatin1String(expires ? "" : "x"));
        EXPECT_EQ(child<QLabel>("lblNetAmt")->text(), QLatin1String(expires ? "300.00" : "0.00"));
        click("CmdSave");
        // (The refusal, "No valid entries.The Invoice can't be saved.", goes unnoted.)
        EXPECT_EQ(boxes, expires ? QStringList{OlderReturnRules::fineQuestion({QStringLiteral("Zinc Syrup")})}
                                 : QStringList());
        EXPECT_EQ(text("SELECT COUNT(*) FROM TransactionMaster WHERE TransType = 'SR'"), QLatin1String(expires ? "1" : "0"));
    }
}

// A paste that fails (here the clipboard's detail table is away) leaves the
// grids taking entries and the paste over: the next line typed is taken.
TEST_F(OlderReturnWindowTest, FailedPasteLeavesTheGridsFree) {
    Boxes boxes;
    boxes.answer = MsgBox::Yes;
    open();
    exec("RENAME TABLE bufferdetails TO bufferdetails_away");
    struct Restore {
        ~Restore() { exec("RENAME TABLE bufferdetails_away TO bufferdetails"); }
    } restore;
    grid()->setFocus();
    QTest::keyClick(focused(), Qt::Key_V, Qt::ControlModifier | Qt::AltModifier);
    ASSERT_EQ(boxes.size(), 2) << "the question, then the failure";
    typeLine("P1", "B1", "10's", "2", "1");
    EXPECT_EQ(grid()->TextMatrix(1, W::kAmount), QStringLiteral("832.00"));
    EXPECT_EQ(grid()->TextMatrix(1, W::kMark), QString());
}

// Enter on an empty code goes to the product name, where the product list
// opens; its pick fills the code and name, and the batch comes next.
TEST_F(OlderReturnWindowTest, EnterOnAnEmptyCodeOpensTheProductList) {
    registerLookupLists([] { return new PickedProduct; }, {});
    struct Unregister {
        ~Unregister() { registerLookupLists({}, {}); }
    } unregister;
    PickedProduct::shown = 0;
    Boxes boxes;
    open();
    grid()->setFocus();
    grid()->setCol(W::kCode);
    typeInto(child("TxtCode"), QString());
    EXPECT_EQ(PickedProduct::shown, 1);
    EXPECT_EQ(grid()->TextMatrix(1, W::kCode), QStringLiteral("P1"));
    EXPECT_EQ(grid()->TextMatrix(1, W::kName), QStringLiteral("Paracetamol"));
    EXPECT_EQ(grid()->Col(), int(W::kBatch));
    pick(child<BCombo>("bcBatch"), QStringLiteral("B1"));
    EXPECT_TRUE(child("bcpacking")->isVisible()) << "the line goes on as typed";
    EXPECT_EQ(boxes, QStringList());
}

// Down in the number box steps only from a number above 1: from an empty
// number or 0 to a new return under the next number, from 1 to return 1.
// Stepping away from a new return holding a line asks "This will lose the
// current entries?" (No stays); one with only an unfinished row, or a stored
// return shown, is left unasked.
TEST_F(OlderReturnWindowTest, BrowsingByNumberAndItsQuestion) {
    Boxes boxes;
    open();
    pick(child<BCombo>("bcPartyAcc"), QStringLiteral("Ravi Stores"));
    typeLine("P1", "B1", "10's", "2", "0");
    click("CmdSave");
    ASSERT_EQ(child<NumericText>("txtBillNo")->Text(), QStringLiteral("2"));
    QLineEdit* number = child<NumericText>("txtBillNo")->findChild<QLineEdit*>();
    const auto step = [&](const char* typed, Qt::Key key) {
        number->setFocus();
        if (typed) {
            number->selectAll();
            QTest::keyClick(number, Qt::Key_Backspace);
            QTest::keyClicks(number, QString::fromLatin1(typed));
        }
        QTest::keyClick(number, key);
    };
    const struct {
        const char* typed;
        const char* number;  // the number shown after Down
        const char* code;    // the first line's code: return 1's, or none on a new return
    } downs[] = {{"", "2", ""}, {"0", "2", ""}, {"1", "1", "P1"}, {"3", "2", ""}};
    for (const auto& d : downs) {
        SCOPED_TRACE(std::string("Down from \"") + d.typed + "\"");
        click("CmdClear");
        step(d.typed, Qt::Key_Down);
        EXPECT_EQ(child<NumericText>("txtBillNo")->Text(), QString::fromLatin1(d.number));
        EXPECT_EQ(grid()->TextMatrix(1, W::kCode), QString::fromLatin1(d.code));
        EXPECT_EQ(child<QPushButton>("CmdSave")->isEnabled(), !*d.code) << "a new return, or return 1 shown";
    }
    EXPECT_EQ(boxes, QStringList());

    click("CmdClear");
    typeLine("P2", "Z1", nullptr, "3", "0");
    ASSERT_EQ(grid()->TextMatrix(1, W::kMark), QString());
    step(nullptr, Qt::Key_Up);
    EXPECT_EQ(boxes, QStringList{QStringLiteral("This will lose the current entries?")});
    EXPECT_EQ(grid()->TextMatrix(1, W::kCode), QStringLiteral("P2")) << "No keeps the return";
    EXPECT_EQ(child<NumericText>("txtBillNo")->Text(), QStringLiteral("2"));
    boxes.clear();
    boxes.answer = MsgBox::Yes;
    step(nullptr, Qt::Key_Up);
    EXPECT_EQ(boxes, QStringList{QStringLiteral("This will lose the current entries?")}) << "asked once";
    EXPECT_EQ(grid()->TextMatrix(1, W::kCode), QString());
    EXPECT_EQ(child<NumericText>("txtBillNo")->Text(), QStringLiteral("2"));

    // A code typed, its row unfinished.
    boxes.clear();
    typeInto(codeBox(1), QStringLiteral("P1"));
    ASSERT_EQ(grid()->TextMatrix(1, W::kMark), QStringLiteral("x"));
    step(nullptr, Qt::Key_Up);
    EXPECT_EQ(grid()->TextMatrix(1, W::kCode), QString());
    typeNumber("1");
    step(nullptr, Qt::Key_Up);
    EXPECT_EQ(child<NumericText>("txtBillNo")->Text(), QStringLiteral("2"));
    EXPECT_EQ(boxes, QStringList());
}

// The fine for an expired line is asked about last: a save the future date or
// the party's credit limit refuses asks nothing about it. (An invoice of 1248
// has Ravi Stores owing; a return of 300 lowers what it owes to 948, a re-save
// of 1 unit in place of 3 raises it past a limit of 700.)
TEST_F(OlderReturnWindowTest, FineAskedAfterTheDateAndCreditLimit) {
    storeInvoice7();
    exec("UPDATE AccountLedger SET crlimit = 5000 WHERE LedCode = 'D1'");
    gBlnCrLimit = 2;
    const struct {
        const char* what;
        bool resave;
        const char* refusal;  // how the message refusing the save begins
    } cases[] = {{"a date after today", false, " Transaction cannot be on a future date"},
                 {"a re-save past the credit limit", true, "The total Credit Amount exceeds the credit limit(700"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Boxes boxes;
        open();
        pick(child<BCombo>("bcPartyAcc"), QStringLiteral("Ravi Stores"));
        typeLine("P2", "Z1", nullptr, "3", "0");
        if (c.resave) {
            click("CmdSave");
            ASSERT_EQ(boxes, QStringList{OlderReturnRules::fineQuestion({QStringLiteral("Zinc Syrup")})});
            exec("UPDATE AccountLedger SET crlimit = 700 WHERE LedCode = 'D1'");
            editFirstQuantity("1", "1");
        } else {
            child<DatePicker>("dtpDate")->setValue(QDate::currentDate().addDays(1));
        }
        boxes.clear();
        click("CmdSave");
        ASSERT_EQ(boxes.size(), 1) << boxes.join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(boxes.first().startsWith(QLatin1String(c.refusal))) << boxes.first().toStdString();
        EXPECT_EQ(text("SELECT COALESCE(SUM(Amt), 0) + 0e0 FROM TransactionMaster WHERE TransType = 'SR'"),
                  QLatin1String(c.resave ? "300" : "0"));
        delete w;
        w = nullptr;
    }
}
