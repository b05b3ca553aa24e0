#include "OlderSalesFixture.h"

#include "support/RecalledVoucherCases.h"

#include "core/ui/WindowSetup.h"
#include "sales/SalesSave.h"

#include <QMainWindow>
#include <QScopeGuard>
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
    BooksCheck::standRunningStock(conn());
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

// An add/less amount typed and Save clicked straight away is taken as
// leaving its cell takes it, in all three windows: a new row's first amount
// (the row then counts in the bill and is posted) and one typed over the
// amount a row held (posted at the figure typed, not the one held).
TEST_F(OlderSalesMendsTest, AdjustmentAmountTypedThenSaveIsTaken) {
    const struct {
        const char* window;
        const char *newRow, *typedOver;  // the ledger lines then
    } cases[] = {{"frmSalesInvoice", "D1/420.5/-,FR/-/120.5,SA/-/300", "D1/370.25/-,FR/-/70.25,SA/-/300"},
                 {"frmSalesEstimation", "D1/420.5/-,FR/-/120.5,SA/-/300", "D1/370.25/-,FR/-/70.25,SA/-/300"},
                 {"frmSalesReturn", "D1/-/420.5,FR/120.5/-,SR/300/-", "D1/-/370.25,FR/70.25/-,SR/300/-"}};
    for (const auto& c : cases)
        for (const bool held : {false, true}) {
            SCOPED_TRACE(std::string(c.window) + (held ? ", typed over 50" : ", a new row"));
            Boxes boxes;
            emptyDocuments();
            open(c.window);
            pick("bcPartyAcc", "Ravi Stores");
            typeLine("P2", "Z1", "3", "0");
            if (held) typeAdjustment("Add", "Freight", "50");
            child<QTabWidget>("stSales")->setCurrentIndex(1);
            FlexGrid* adj = grid("flxadjust");
            adj->setFocus();
            adj->setRow(1);
            adj->setCol(aSlNo);
            if (held) {
                adj->setCol(aAmount);
            } else {
                adj->setCol(aKind);
                PickedLedgers::pick = QStringLiteral("Freight");
                QTest::keyClick(child<QComboBox>("cboaddless"), Qt::Key_Down);  // "Add": an empty cell names no kind
                QTest::keyClick(child<QComboBox>("cboaddless"), Qt::Key_Return);
            }
            QLineEdit* amount = child<NumericText>("txtAmt")->findChild<QLineEdit*>();
            ASSERT_TRUE(amount && amount->isVisible());
            amount->setFocus();
            amount->selectAll();
            QTest::keyClicks(amount, QLatin1String(held ? "70.25" : "120.5"));
            click("CmdSave");
            EXPECT_EQ(text("SELECT GROUP_CONCAT(CONCAT(LedCode, '/', COALESCE(DbAmt + 0e0, '-'), '/', "
                           "COALESCE(CrAmt + 0e0, '-')) ORDER BY LedCode) FROM GeneralLedger"),
                      QLatin1String(held ? c.typedOver : c.newRow));
            EXPECT_EQ(boxes, QStringList());
        }
}

// A batch typed into the batch list is taken as the list spells it; one the
// list does not offer (here expired) is not taken, the line keeping the
// batch it held, whether it had none yet or one priced already. In the
// invoice and the estimation.
TEST_F(OlderSalesMendsTest, BatchTypedIsTakenOnlyAsTheListOffersIt) {
    exec("INSERT INTO ProductBatch (pcode, batchcode, expirydate, salesrate, MRP, cf, Packing, Stock, status, tax, ast, "
         "vat) VALUES ('P1', 'BX', '2020-01-31', 300, 350, 10, '10''s', 0, 1, 4, 0, 5)");
    const struct {
        const char* what;
        const char* first;  // the batch chosen before, none when empty
        const char* typed;
        const char* line;   // mark, batch, expiry, rate
    } cases[] = {{"an expired batch on a new line", "", "BX", "x|||"},
                 {"an expired batch over a priced one", "B1", "BX", "|B1|Jun/2099|40.00"},
                 {"a batch typed in small letters", "", "b1", "|B1|Jun/2099|40.00"}};
    for (const char* window : {"frmSalesInvoice", "frmSalesEstimation"})
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(window) + ", " + c.what);
            Boxes boxes;
            open(window);
            pick("bcPartyAcc", "Ravi Stores");
            if (*c.first) {
                typeCodeAndBatch("P1", c.first);
                grid()->setCol(kBatch);
            } else {
                grid()->setFocus();
                grid()->setCol(kCode);
                typeInto(child("TxtCode"), QStringLiteral("P1"));
            }
            auto* batches = child<BCombo>("bcBatch");
            ASSERT_TRUE(batches->isVisible());
            ASSERT_LT(batches->ListTextIndex(QStringLiteral("BX")), 0) << "the list offers no expired batch";
            typeInto(batches, QString::fromLatin1(c.typed));
            // On through the unit to the quantity, as a user goes.
            if (BCombo* packing = packingEditor()) QTest::keyClick(packing->lineEdit(), Qt::Key_Return);
            EXPECT_EQ(row(1, {kMark, kBatch, kExpiry, kRate}), QLatin1String(c.line));
            EXPECT_EQ(boxes, QStringList());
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
    BooksCheck::standRunningStock(conn());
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

    // The cash discount on bills of 300 and of 7.50 without line discounts:
    // a percent gives the amount at the company's decimals, and the percent
    // box then shows what that amount is of the total; a percent emptied
    // leaves the amount, and the percent it is of the total shows again; the
    // amount emptied leaves the percent as it was and takes nothing off.
    const struct {
        const char *qty, *box, *typed, *amount, *shownPercent, *grand;
    } cash[] = {{"3", "txtCDiscPer", "10", "30.00", "10.00", "270.00"},  // P2 at 100; P3 at 0.50
                {"3", "txtCDiscPer", "", "30.00", "10.00", "270.00"},
                {"3", "txtCashDisc", "", "0.00", "10.00", "300.00"},
                {"3", "txtCDiscPer", "150", "300.00", "100.00", "0.00"},
                {"15", "txtCDiscPer", "3", "0.23", "3.07", "7.27"}};
    std::string bill;  // the quantity of the bill open
    for (const auto& c : cash) {
        SCOPED_TRACE(std::string(c.qty) + " units, " + c.box + " " + c.typed);
        if (bill != c.qty) {
            bill = c.qty;
            open("frmSalesInvoice");
            pick("bcPartyAcc", "Ravi Stores");
            if (*c.qty == '3') typeLine("P2", "Z1", "3", "0");
            else typeLine("P3", "C1", "15", "0");
        }
        QLineEdit* box = w->findChild<NumericText*>(QString::fromLatin1(c.box))->findChild<QLineEdit*>();
        box->setFocus();
        box->selectAll();
        if (*c.typed) QTest::keyClicks(box, QString::fromLatin1(c.typed));
        else QTest::keyClick(box, Qt::Key_Backspace);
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

// Free units are kept in base units. A line saved with 1 free unit on a pack
// of 3 (by the sales window; the return's by its own form) shows a third of
// a pack at the company's decimals, and saved again unchanged keeps its 1
// unit. Its quantity edited, the free cell left as it stood keeps the 1 unit;
// a free figure typed is stored x 3.
TEST_F(OlderSalesMendsTest, FreeUnitsOfAFractionOfAPackStayExact) {
    exec("INSERT INTO Product (pCode, pName, GpCode, stock) VALUES ('P5', 'Vitamin Strip', 'G1', 300)");
    exec("INSERT INTO ProductBatch (pcode, batchcode, expirydate, salesrate, displayrate, MRP, PTR, cf, Packing, "
         "Stock, status, tax, ast, vat) VALUES ('P5', 'V1', '2099-05-31', 30, 28, 36, 25, 3, '3''s', 300, 1, 0, 0, 0)");
    exec("INSERT INTO Inventory (InvDate, PCode, BatchCode, dcode, OS) VALUES ('2020-04-01', 'P5', 'V1', 1, 300)");
    BooksCheck::standRunningStock(conn());
    using Form = SalesDocument::Form;
    const struct {
        const char *window, *type;
        Form form;
        const char* account;
    } cases[] = {{"frmSalesInvoice", "SI", Form::SalesWindow, ""},
                 {"frmSalesEstimation", "PS", Form::SalesWindow, ""},
                 {"frmSalesReturn", "SR", Form::OlderReturn, "SR"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.window);
        SalesDocument d = invoiceToRavi();
        d.form = c.form;
        d.type = QString::fromLatin1(c.type);
        d.salesAccount = QString::fromLatin1(c.account);
        SalesDocument::Line l = storedLine("P5", "V1", "3's", 2, 30);
        l.mrp = Money::fromUnits(36);
        l.freeQty = Quantity::fromUnits(1);
        l.amount = Money::fromUnits(60);
        d.lines = {l};
        d.grossTotal = d.netTotal = d.grandTotal = l.amount;
        ASSERT_TRUE(SalesSave(conn()).save(d, true).ok());
        const auto stored = [&] {
            return text(QStringLiteral("SELECT GROUP_CONCAT(CONCAT(d.Qty + 0e0, '+', d.FreeQty + 0e0) ORDER BY d.SlNo) "
                                       "FROM TransactionDetail d JOIN TransactionMaster m ON m.Code = d.Code "
                                       "WHERE m.TransType = ?"),
                        {QString::fromLatin1(c.type)});
        };
        ASSERT_EQ(stored(), QStringLiteral("2+1"));
        const auto edit = [this](int col, const char* editor, const char* figure) {
            typeNumber("1");
            click("cmdedit");
            grid()->setFocus();
            grid()->setRow(1);
            grid()->setCol(col);
            typeInto(editor, figure);
        };

        Boxes boxes;
        open(c.window);
        typeNumber("1");
        EXPECT_EQ(cell(1, kFree), QStringLiteral("0.33"));
        click("cmdedit");
        click("CmdSave");
        EXPECT_EQ(stored(), QStringLiteral("2+1")) << "saved again unchanged";

        edit(kQty, "TxtQty", "4");
        // On along the line, the free figure left as it stood.
        typeInto("TxtFree", "0.33");
        EXPECT_EQ(row(1, {kQty, kFree}), QStringLiteral("4.00|0.33"));
        click("CmdSave");
        EXPECT_EQ(stored(), QStringLiteral("4+1"));

        edit(kFree, "TxtFree", "2");
        click("CmdSave");
        EXPECT_EQ(stored(), QStringLiteral("4+6"));
        EXPECT_EQ(boxes, QStringList());
    }
}

// An add/less account made while the window is open, chosen in the ledger
// look-up list, is copied to the voucher clipboard under its code.
TEST_F(OlderSalesMendsTest, AdjustmentAccountMadeSinceTheWindowOpened) {
    for (const char* window : kOlderWindows) {
        SCOPED_TRACE(window);
        exec("DELETE FROM bufferledger");
        exec("DELETE FROM AccountLedger WHERE LedCode = 'PK'");
        Boxes boxes;
        open(window);
        exec("INSERT INTO AccountLedger (LedCode, LedName, HeadCode, Balance, FLAG) VALUES ('PK', 'Packing', 40, 0, 0)");
        pick("bcPartyAcc", "Ravi Stores");
        typeLine("P2", "Z1", "3", "0");
        typeAdjustment("Add", "Packing", "15");
        grid()->setFocus();
        QTest::keyClick(focused(), Qt::Key_C, Qt::ControlModifier | Qt::AltModifier);
        EXPECT_EQ(text("SELECT GROUP_CONCAT(CONCAT_WS('/', LedCode, COALESCE(DbAmt, CrAmt) + 0e0) ORDER BY SlNo) "
                       "FROM bufferledger WHERE LedCode <> 'D1'"),
                  QStringLiteral("PK/15"));
        EXPECT_EQ(boxes, QStringList());
    }
}

// A document the sales window saved with lines charging tax 2 and cess,
// opened in an older form and saved again unchanged, keeps its figures: the
// lines their tax 2 and cess (which the older grids have no cells for) and
// their whole tax, the master its totals, an invoice's party its due.
TEST_F(OlderSalesMendsTest, UnchangedLineKeepsItsTaxTwoAndCess) {
    Restore<QString, QString> keepLabels{gTaxLabel1, gTaxLabel2};
    gTaxLabel1 = QStringLiteral("GST");
    gTaxLabel2 = QStringLiteral("Edu Cess");
    const auto rows = [](const QString& type) {
        QStringList out;
        const QString code = text(QStringLiteral("SELECT Code FROM TransactionMaster WHERE TransType = ?"), {type});
        const std::pair<const char*, QVariantList> tables[] = {
            {"SELECT Amt, CashDisc, tottax FROM TransactionMaster WHERE Code = ?", {code}},
            {"SELECT SlNo, Qty, FreeQty, Rate, Discper, Discamt, grsamt, taxamt, tax, tax2, ast, vat, vatamt, CESS, "
             "CESSAMT, tax1per, tax2per, tax3per, mrp, cf, SalesRate2, PTR FROM TransactionDetail WHERE Code = ? "
             "ORDER BY SlNo",
             {code}},
            {"SELECT SUM(DbAmt) AS party FROM GeneralLedger WHERE VType = ? AND VType <> 'PS' AND LedCode = 'D1'", {type}}};
        for (const auto& [sql, params] : tables)
            for (Recordset rs = conn().openRecordset(QString::fromLatin1(sql), params); !rs.eof(); rs.moveNext())
                for (int i = 0; i < rs.fieldCount(); ++i)
                    out << rs.fieldName(i) + QLatin1Char('=') +
                               (rs.value(i).isNull() ? QStringLiteral("NULL") : rs.value(i).toString());
        return out;
    };
    for (const char* window : {"frmSalesInvoice", "frmSalesEstimation"}) {
        SCOPED_TRACE(window);
        const QString type = QString::fromLatin1(window == std::string("frmSalesInvoice") ? "SI" : "PS");
        // 2 packs at 400: tax 1 at 4% (32), tax 2 at 2% (16), cess 1% (8).
        SalesDocument d = invoiceToRavi();
        d.form = SalesDocument::Form::SalesWindow;
        d.type = type;
        d.salesAccount.clear();
        SalesDocument::Line l = paracetamolPacks(2);
        l.taxPercent[0] = Money::fromUnits(4);
        l.taxPercent[1] = Money::fromUnits(2);
        l.taxPercent[2] = Money();
        l.tax1 = Money::fromUnits(32);
        l.tax2 = Money::fromUnits(16);
        l.cessRate = Money::fromUnits(1);
        l.cessAmount = Money::fromUnits(8);
        l.tax = l.tax1 + l.tax2 + l.cessAmount;
        l.amount = Money::fromUnits(800) + l.tax;
        d.lines = {l};
        d.grossTotal = Money::fromUnits(800);
        d.totalTax = l.tax;
        d.netTotal = d.grandTotal = l.amount;
        ASSERT_TRUE(SalesSave(conn()).save(d, true).ok());
        const QStringList saved = rows(type);
        ASSERT_TRUE(saved.contains(QStringLiteral("CESSAMT=8.0000"))) << saved.join(QLatin1Char('\n')).toStdString();

        Boxes boxes;
        open(window);
        typeNumber("1");
        click("cmdedit");
        click("CmdSave");
        EXPECT_EQ(boxes, QStringList());
        const QStringList again = rows(type);
        QStringList changed;
        for (int i = 0; i < qMax(saved.size(), again.size()); ++i)
            if (saved.value(i) != again.value(i)) changed << saved.value(i) + QStringLiteral(" -> ") + again.value(i);
        EXPECT_TRUE(changed.isEmpty()) << changed.join(QLatin1Char('\n')).toStdString();
        delete w;
    }
}

// A recalled document with free goods, copied to the voucher clipboard while
// the settings take no free goods, copies its free goods as its save keeps
// them; a document without any copies none.
TEST_F(OlderSalesMendsTest, RecalledFreeGoodsAreCopiedWhileTheSettingIsOff) {
    using Form = SalesDocument::Form;
    const struct {
        const char *window, *type;
        Form form;
        const char* account;
    } windows[] = {{"frmSalesInvoice", "SI", Form::SalesWindow, ""},
                   {"frmSalesEstimation", "PS", Form::SalesWindow, ""},
                   {"frmSalesReturn", "SR", Form::OlderReturn, "SR"}};
    for (const auto& c : windows) {
        for (const int free : {3, 0}) {
            SCOPED_TRACE(std::string(c.window) + (free ? " with free goods" : " without"));
            emptyDocuments();
            exec("DELETE FROM bufferdetails");
            SalesDocument d = invoiceToRavi();
            d.form = c.form;
            d.type = QString::fromLatin1(c.type);
            d.salesAccount = QString::fromLatin1(c.account);
            SalesDocument::Line l = storedLine("P2", "Z1", "Single", 7, 100);
            l.mrp = Money::fromUnits(120);
            l.freeQty = Quantity::fromUnits(free);
            l.amount = Money::fromUnits(700);
            d.lines = {l};
            d.grossTotal = d.netTotal = d.grandTotal = l.amount;
            // Saved while the settings took free goods, copied once they no longer do.
            gSalesFree = true;
            ASSERT_TRUE(SalesSave(conn()).save(d, true).ok());
            gSalesFree = false;
            Boxes boxes;
            open(c.window);
            typeNumber("1");
            ASSERT_EQ(cell(1, kCode), QStringLiteral("P2"));
            grid()->setFocus();
            QTest::keyClick(focused(), Qt::Key_C, Qt::ControlModifier | Qt::AltModifier);
            EXPECT_EQ(text("SELECT GROUP_CONCAT(CONCAT(PCode, ':', Qty + 0e0, '+', FreeQty + 0e0)) FROM bufferdetails"),
                      QStringLiteral("P2:7+%1").arg(free));
            EXPECT_EQ(boxes, QStringList());
        }
    }
}

// A document stored without lines, stepped to from one with lines, shows an
// empty grid (one marked row) and no total quantity, not the lines shown
// before it; the invoice, the estimation and the return alike.
TEST_F(OlderSalesMendsTest, ADocumentWithoutLinesShowsNoneOfTheLinesBeforeIt) {
    using Form = SalesDocument::Form;
    const struct {
        const char *window, *type;
        Form form;
    } cases[] = {{"frmSalesInvoice", "SI", Form::OlderInvoice},
                 {"frmSalesEstimation", "PS", Form::OlderEstimation},
                 {"frmSalesReturn", "SR", Form::OlderReturn}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.window);
        emptyDocuments();
        storeSyrupDocument(c.form, QString::fromLatin1(c.type));
        exec(QStringLiteral("INSERT INTO TransactionMaster (Code, TransType, VNo, TransDate, LedCodeDr, LedCodeCr, "
                            "Amt, Cancelled) VALUES (901, '%1', 2, CURDATE(), 'D1', 'D1', 0, 0)")
                 .arg(QLatin1String(c.type)));
        exec(QStringLiteral("UPDATE ParamList SET ParamValue = '2' WHERE ParamName = '%1'").arg(QLatin1String(c.type)));
        BooksCheck::standDocumentsByHand(conn());
        // The lineless document no save wrote: gone before the books are checked.
        const auto gone = qScopeGuard([this] {
            delete w;
            exec("DELETE FROM TransactionMaster WHERE Code = 901");
            BooksCheck::forgetDocumentsByHand(conn());
        });
        Boxes boxes;
        open(c.window);
        typeNumber("1");
        ASSERT_EQ(row(1, {kMark, kCode}), QStringLiteral("|P2"));
        QTest::mouseClick(child("udVoucherUp"), Qt::LeftButton);
        ASSERT_EQ(child<NumericText>("txtBillNo")->Text(), QStringLiteral("2"));
        EXPECT_EQ(grid()->Rows(), 2);
        EXPECT_EQ(row(1, {kMark, kSlNo, kCode, kName, kBatch, kQty, kAmount}), QStringLiteral("x|1|||||"));
        EXPECT_EQ(label("LblTotalQty"), QStringLiteral("0"));
        EXPECT_EQ(boxes, QStringList());
    }
}
