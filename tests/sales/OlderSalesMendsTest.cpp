#include "OlderSalesFixture.h"

#include "core/ui/WindowSetup.h"

#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>

using namespace oldersales;

namespace {

const char* const kOlderWindows[] = {"frmSalesInvoice", "frmSalesEstimation", "frmSalesReturn"};

}  // namespace

class OlderSalesMendsTest : public OlderSalesTest {};

// A batch whose packing has no conversion factor (cf 0) is refused with a
// message when chosen: the line stays incomplete, nothing is divided by 0 and
// the save finds no line to save.
TEST_F(OlderSalesMendsTest, BatchWithoutConversionFactorIsRefused) {
    exec("INSERT INTO ProductBatch (pcode, batchcode, expirydate, salesrate, MRP, cf, Packing, Stock, status) "
         "VALUES ('P1', 'B0', '2099-01-31', 400, 450, 0, 'Box', 20, 1)");
    exec("INSERT INTO Inventory (InvDate, PCode, BatchCode, dcode, OS) VALUES ('2020-04-01', 'P1', 'B0', 1, 20)");
    exec("UPDATE Product SET stock = 520 WHERE pCode = 'P1'");
    for (const char* window : {"frmSalesInvoice", "frmSalesEstimation"}) {
        SCOPED_TRACE(window);
        Boxes boxes;
        open(window);
        pick("bcPartyAcc", "Ravi Stores");
        typeCodeAndBatch("P1", "B0");
        EXPECT_EQ(boxes, QStringList{QStringLiteral(
                             "The batch B0 has no conversion factor. Set its packing in the product master.")});
        EXPECT_EQ(cell(1, kMark), QStringLiteral("x"));
        EXPECT_EQ(cell(1, kCf), QStringLiteral("0"));
        EXPECT_TRUE(cell(1, kAmount).isEmpty() || cell(1, kAmount) == QLatin1String("0.00")) << cell(1, kAmount).toStdString();
        boxes.clear();
        click("CmdSave");
        EXPECT_EQ(text("SELECT COUNT(*) FROM TransactionMaster"), QStringLiteral("0"));
    }
}

// The line discount amount is capped at the line's amount less 1, and never
// below 0 (a line worth less than 1 takes no discount amount); the cash
// discount percent is capped as the amount box is, at the whole total.
TEST_F(OlderSalesMendsTest, InvoiceDiscountCaps) {
    exec("INSERT INTO Product (pCode, pName, GpCode, stock) VALUES ('P3', 'Cotton Roll', 'G1', 50)");
    exec("INSERT INTO ProductBatch (pcode, batchcode, expirydate, salesrate, MRP, cf, Stock, status, tax, ast, vat) "
         "VALUES ('P3', 'C1', '2099-01-31', 0.5, 0.6, 1, 50, 1, 0, 0, 0)");
    exec("INSERT INTO Inventory (InvDate, PCode, BatchCode, dcode, OS) VALUES ('2020-04-01', 'P3', 'C1', 1, 50)");
    const struct {
        const char *code, *batch, *qty, *typed, *discount, *amount;
    } cases[] = {
        {"P2", "Z1", "3", "40", "40.00", "260.00"},  // within the cap
        {"P2", "Z1", "3", "400", "299.00", "1.00"},  // the amount less 1
        {"P3", "C1", "1", "5", "0.00", "0.50"},      // the amount less 1 is below 0
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        Boxes boxes;
        open("frmSalesInvoice");
        pick("bcPartyAcc", "Ravi Stores");
        typeCodeAndBatch(c.code, c.batch);
        if (BCombo* packing = packingEditor()) QTest::keyClick(packing->lineEdit(), Qt::Key_Return);
        typeInto(child("TxtQty"), QString::fromLatin1(c.qty));
        typeInto(child("TxtFree"), QStringLiteral("0"));
        typeInto(child("ncDisc"), QString());  // no percent
        ASSERT_EQ(grid()->Col(), kDiscAmt);
        typeInto(child("ncDisc"), QString::fromLatin1(c.typed));
        EXPECT_EQ(cell(1, kDiscAmt) + QLatin1Char('|') + cell(1, kAmount),
                  QString::fromLatin1(c.discount) + QLatin1Char('|') + QString::fromLatin1(c.amount));
        EXPECT_EQ(boxes, QStringList());
    }

    // The cash discount on a bill of 300 without line discounts.
    open("frmSalesInvoice");
    pick("bcPartyAcc", "Ravi Stores");
    typeLine("P2", "Z1", "3", "0");
    ASSERT_EQ(label("lblNetAmt"), QStringLiteral("300.00"));
    const struct {
        const char *percent, *amount, *shownPercent, *grand;
    } cash[] = {{"10", "30.00", "10.00", "270.00"}, {"150", "300.00", "100.00", "0.00"}};
    for (const auto& c : cash) {
        SCOPED_TRACE(c.percent);
        QLineEdit* box = child<NumericText>("txtCDiscPer")->findChild<QLineEdit*>();
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, QString::fromLatin1(c.percent));
        QTest::keyClick(box, Qt::Key_Tab);
        EXPECT_EQ(child<NumericText>("txtCashDisc")->Text(), QString::fromLatin1(c.amount));
        EXPECT_EQ(child<NumericText>("txtCDiscPer")->Text(), QString::fromLatin1(c.shownPercent));
        EXPECT_EQ(label("lblGrandTotAmt"), QString::fromLatin1(c.grand));
    }
}

// A paste that fails half-way (here the clipboard's ledger table cannot be
// read) is told, and leaves each window's grids free: a line typed next by
// keys is taken and priced.
TEST_F(OlderSalesMendsTest, FailedPasteLeavesTheGridsFree) {
    exec("INSERT INTO bufferheader (Code, TransType, VNo, Remarks) VALUES (1, 'SI', 1, 'on the clipboard')");
    exec("INSERT INTO bufferdetails (Code, SlNo, PCode, BatchCode, Qty) VALUES (1, 1, 'P2', 'Z1', 2)");
    exec("RENAME TABLE bufferledger TO bufferledger_away");
    OnExit back([] { exec("RENAME TABLE bufferledger_away TO bufferledger"); });
    for (const char* window : kOlderWindows) {
        SCOPED_TRACE(window);
        Boxes boxes;
        open(window);
        grid()->setFocus();
        QTest::keyClick(focused(), Qt::Key_V, Qt::ControlModifier | Qt::AltModifier);
        ASSERT_EQ(boxes.size(), 2) << boxes.join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(boxes.at(0), QStringLiteral("This action will replace entries with data from clipboard. Are you sure?"));
        EXPECT_TRUE(boxes.at(1).contains(QLatin1String("bufferledger"))) << boxes.at(1).toStdString();
        pick("bcPartyAcc", "Ravi Stores");
        typeLine("P2", "Z1", "3", "0");
        EXPECT_EQ(cell(1, kCode) + QLatin1Char('|') + cell(1, kAmount), QStringLiteral("P2|300.00"));
        EXPECT_EQ(cell(1, kMark), QString());
    }
}

// Every older window keeps the document's whole tax in the master's
// `tottax`, as the sales window does: the registers take the value before
// tax as Amt less tottax.
TEST_F(OlderSalesMendsTest, MasterKeepsTheDocumentsTotalTax) {
    const struct {
        const char *window, *type;
    } cases[] = {{"frmSalesInvoice", "SI"}, {"frmSalesEstimation", "PS"}, {"frmSalesReturn", "SR"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.window);
        Boxes boxes;
        open(c.window);
        pick("bcPartyAcc", "Ravi Stores");
        typeLine("P1", "B1", "2", "1", "", "10's");
        typeLine("P2", "Z1", "3", "0");
        click("CmdSave");
        EXPECT_EQ(boxes, QStringList());
        // P1: 800, tax 4% 32, VAT (800 + 32) x 5% = 41.60; P2 untaxed
        EXPECT_EQ(text(QStringLiteral("SELECT CONCAT_WS('|', Amt + 0e0, tottax + 0e0, (SELECT SUM(taxamt) + 0e0 FROM "
                                      "TransactionDetail d WHERE d.Code = m.Code)) FROM TransactionMaster m WHERE "
                                      "TransType = ?"),
                       {QString::fromLatin1(c.type)}),
                  QStringLiteral("1173.6|73.6|73.6"));
    }
}

// Each older window is maximised whenever it becomes the active one: a
// window of its own as it is activated, one of the main window's area as its
// frame is, again after it was put back to its size and another window was
// active.
TEST_F(OlderSalesMendsTest, ActivationMaximisesTheWindow) {
    for (const char* window : kOlderWindows) {
        SCOPED_TRACE(window);
        Boxes boxes;
        open(window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
        EXPECT_TRUE(w->isMaximized());

        QMainWindow main;
        auto* area = new QMdiArea;
        main.setCentralWidget(area);
        main.show();
        QApplication::setActiveWindow(&main);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
        w->showNormal();
        QMdiSubWindow* frame = sbAddMdiChild(area, w);
        frame->show();
        area->setActiveSubWindow(frame);
        EXPECT_TRUE(frame->isMaximized());
        frame->showNormal();
        QMdiSubWindow* other = area->addSubWindow(new QWidget);
        other->show();
        area->setActiveSubWindow(other);
        ASSERT_FALSE(frame->isMaximized());
        area->setActiveSubWindow(frame);
        EXPECT_TRUE(frame->isMaximized());
        w->setParent(nullptr);
        delete w;
        w = nullptr;
    }
}
