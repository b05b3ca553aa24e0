#include "OlderSalesFixture.h"

#include "purchase/PurchaseReturnRows.h"
#include "purchase/PurchaseWindows.h"
#include "sales/DeliveryNoteStore.h"

using namespace oldersales;

class OlderInvoiceLoadTest : public OlderSalesTest {
protected:
    static QString ledger(int vno) {
        return text(QStringLiteral("SELECT GROUP_CONCAT(CONCAT_WS('/', SlNo, LedCode, COALESCE(DbAmt + 0e0, '-'), "
                                   "COALESCE(CrAmt + 0e0, '-')) ORDER BY SlNo, LedCode SEPARATOR ' ') FROM "
                                   "GeneralLedger WHERE VType = 'SI' AND VNo = ?"),
                    {vno});
    }
    static QString balance(const char* led) {
        return text(QStringLiteral("SELECT Balance + 0e0 FROM AccountLedger WHERE LedCode = ?"),
                    {QString::fromLatin1(led)});
    }
    void typeChallan(const char* n) {
        QLineEdit* box = child<QLineEdit>("txtDCNo");
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, QString::fromLatin1(n));
        QTest::keyClick(box, Qt::Key_Return);
        QApplication::processEvents();
    }
};

// A delivery challan took 4 of Z1 out of stock. Its number typed into the
// invoice copies party and lines in, and the invoice's grid takes no entries
// (its save moves no stock: the lines are the challan's); the invoice saved
// from it posts its books and moves no stock again; recalled, edited and
// saved again it stays one invoice with the challan's lines. A second invoice
// from the same challan is warned about, and No leaves the challan out; the
// invoice cancelled moves no stock either.
TEST_F(OlderInvoiceLoadTest, ChallanMovesStockOnceThroughSaveAndResave) {
    DeliveryNote note;
    note.date = QDate::currentDate();
    note.depot = 1;
    note.partyCode = QStringLiteral("D1");
    note.remarks = QStringLiteral("sent on the van");
    DeliveryNoteLine l;
    l.productCode = QStringLiteral("P2");
    l.batchCode = QStringLiteral("Z1");
    l.qty = Quantity::fromUnits(4);
    l.rate = Money::fromUnits(100);
    note.lines = {l};
    int number = 0;
    ASSERT_TRUE(DeliveryNoteStore(conn()).save(note, true, &number).ok());
    ASSERT_EQ(number, 1);
    const QString afterChallan = stock();
    EXPECT_EQ(afterChallan, QStringLiteral("P1:500/500/500,P2:496/496/496"));

    Boxes boxes;
    open("frmSalesInvoice");
    typeChallan("1");
    EXPECT_EQ(child<BCombo>("bcPartyAcc")->Text(), QStringLiteral("Ravi Stores"));
    EXPECT_EQ(child<QLineEdit>("txtRmk")->text(), QStringLiteral("sent on the van"));
    EXPECT_EQ(cell(1, kCode) + QLatin1Char('|') + cell(1, kBatch) + QLatin1Char('|') + cell(1, kQty) +
                  QLatin1Char('|') + cell(1, kAmount),
              QStringLiteral("P2|Z1|4.00|400.00"));
    const auto quantityTakesNoEntry = [this] {
        grid()->setFocus();
        grid()->setRow(1);
        grid()->setCol(kQty);
        EXPECT_FALSE(child("TxtQty")->isVisible());
    };
    quantityTakesNoEntry();
    click("CmdSave");
    EXPECT_EQ(boxes, QStringList());
    EXPECT_EQ(text("SELECT CONCAT_WS('|', VNo, RefNo, LedCodeDr, Amt + 0e0) FROM TransactionMaster "
                   "WHERE TransType = 'SI'"),
              QStringLiteral("1|1|D1|400"));
    EXPECT_EQ(ledger(1), QStringLiteral("1/D1/400/- 1/SA/-/400"));
    EXPECT_EQ(stock(), afterChallan) << "the challan moved the goods already";

    typeNumber("1");
    EXPECT_EQ(child<QLineEdit>("txtDCNo")->text(), QStringLiteral("1"));
    click("cmdedit");
    quantityTakesNoEntry();
    click("CmdSave");
    EXPECT_EQ(boxes, QStringList());
    EXPECT_EQ(text("SELECT CONCAT_WS('|', COUNT(*), MIN(RefNo), SUM(Amt) + 0e0) FROM TransactionMaster "
                   "WHERE TransType = 'SI'"),
              QStringLiteral("1|1|400"));
    EXPECT_EQ(text("SELECT CONCAT_WS('|', COUNT(*), SUM(Qty) + 0e0) FROM TransactionDetail d JOIN "
                   "TransactionMaster m ON m.Code = d.Code WHERE m.TransType = 'SI'"),
              QStringLiteral("1|4"));
    EXPECT_EQ(ledger(1), QStringLiteral("1/D1/400/- 1/SA/-/400"));
    EXPECT_EQ(balance("D1"), QStringLiteral("400"));
    EXPECT_EQ(stock(), afterChallan);

    boxes.answer = MsgBox::No;
    typeChallan("1");
    EXPECT_EQ(boxes, QStringList{QStringLiteral("Invoice already exist for this Delivery chalan\nDo you want to continue?")});
    EXPECT_EQ(child<QLineEdit>("txtDCNo")->text(), QString());
    EXPECT_EQ(cell(1, kCode), QString());

    // Cancelled, the invoice gives back its books and leaves the stock where
    // the challan put it.
    boxes.answer = MsgBox::Yes;
    boxes.clear();
    typeNumber("1");
    click("CmdDelete");
    EXPECT_EQ(boxes, QStringList{QStringLiteral("Do you want to Cancel the current Bill?")});
    EXPECT_EQ(text("SELECT CONCAT_WS('|', Cancelled, RefNo) FROM TransactionMaster WHERE TransType = 'SI'"),
              QStringLiteral("1|1"));
    EXPECT_EQ(ledger(1), QString());
    EXPECT_EQ(balance("D1"), QStringLiteral("0"));
    EXPECT_EQ(stock(), afterChallan) << "the challan's goods stay out";
}

// What the older purchase return copies (its depot by name, its expiry as
// the month's first day, an add/less row flagged -1) pastes into a new older
// invoice: the depot found by its name, the line priced again from its batch
// and the copied rate, the add/less row taken as one.
TEST_F(OlderInvoiceLoadTest, PastesWhatThePurchaseReturnCopied) {
    exec("DELETE FROM AccountLedger WHERE LedCode IN ('S1', 'PRA')");
    exec("INSERT INTO AccountLedger (LedCode, LedName, HeadCode, Balance) VALUES ('S1', 'Ravi Pharma', 24, 0), "
         "('PRA', 'Purchase Returns', 30, 0)");
    exec("REPLACE INTO ParamList (ParamName, ParamType, ParamValue) VALUES ('PurchaseReturn', 4, 'PRA')");
    exec("UPDATE ProductBatch SET purrate = 300 WHERE batchcode = 'B1'");
    exec("DELETE FROM depot WHERE DCode = 2");
    exec("INSERT INTO depot (DCode, DName, LedCode) VALUES (2, 'Annex', 'DP2')");
    registerPurchaseWindows();

    Boxes boxes;
    open("frmPurchaseReturn");
    pick("bcPartyAcc", "Ravi Pharma");
    pick("bcDepot", "Annex");
    grid()->setFocus();
    grid()->setRow(1);
    grid()->setCol(PurchaseReturnRows::Code);
    ASSERT_TRUE(child("TxtCode")->isVisible());
    // A batch on file goes on to Disc.%, left empty.
    for (const char* typed : {"P1", "B1", "", "2", "0"}) {
        QWidget* f = focused();
        ASSERT_TRUE(f);
        QTest::keyClick(f, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(f, QString::fromLatin1(typed));
        QWidget* popup = QApplication::activePopupWidget();
        QTest::keyClick(popup ? popup : focused(), Qt::Key_Return);
    }
    ASSERT_EQ(grid()->TextMatrix(1, PurchaseReturnRows::Code), QStringLiteral("P1"));
    QTest::keyClick(focused(), Qt::Key_C, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_EQ(text("SELECT CONCAT_WS('|', TransType, depot) FROM bufferheader"), QStringLiteral("PR|Annex"));
    EXPECT_EQ(text("SELECT CONCAT_WS('|', PCode, BatchCode, Qty + 0e0, Rate + 0e0, expirydate) FROM bufferdetails"),
              QStringLiteral("P1|B1|2|300|2099-06-01"));
    // An add/less row as the purchase return writes one: Add on the credit side, flagged -1.
    exec("INSERT INTO bufferledger (SlNo, VType, LedCode, DbAmt, CrAmt, blnAdjust) VALUES (1, 'PR', 'FR', NULL, 10, -1)");

    open("frmSalesInvoice");
    boxes.clear();
    QTest::keyClick(focused(), Qt::Key_V, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_EQ(boxes, QStringList{QStringLiteral("This action will replace entries with data from clipboard. Are you sure?")});
    EXPECT_EQ(child<BCombo>("bcDepot")->Text(), QStringLiteral("Annex"));
    // 2 packs at the copied 300 = 600; tax 4% = 24; VAT (600 + 24) x 5% = 31.20
    QStringList line;
    for (int c : {int(kMark), int(kCode), int(kBatch), int(kExpiry), int(kPacking), int(kQty), int(kRate), int(kAmount)})
        line << cell(1, c);
    EXPECT_EQ(line.join(QLatin1Char('|')), QStringLiteral("|P1|B1|Jun/2099|10's|2.00|300.00|655.20"));
    FlexGrid* adjust = grid("flxadjust");
    EXPECT_EQ(adjust->TextMatrix(1, 2) + QLatin1Char('|') + adjust->TextMatrix(1, 3) + QLatin1Char('|') +
                  adjust->TextMatrix(1, 4),
              QStringLiteral("Add|Freight|10.00"));
    EXPECT_EQ(label("lblGrandTotAmt"), QStringLiteral("665.20"));

    pick("bcPartyAcc", "Ravi Stores");
    click("CmdSave");
    EXPECT_EQ(text("SELECT CONCAT_WS('|', dcode, Amt + 0e0) FROM TransactionMaster WHERE TransType = 'SI'"),
              QStringLiteral("2|655.2"));
    EXPECT_EQ(text("SELECT CONCAT_WS('|', LedCode, CrAmt + 0e0, blnAdjust) FROM GeneralLedger WHERE VType = 'SI' "
                   "AND blnAdjust <> 0"),
              QStringLiteral("FR|10|1"));
}
