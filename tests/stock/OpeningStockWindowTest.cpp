#include "StockFixture.h"
#include "support/VoucherWindowTest.h"
#include "support/NotedBoxes.h"
#include "support/ProductLists.h"
#include "support/BooksCheck.h"
#include "support/DayClosing.h"

#include "core/controls/NumericText.h"
#include "core/controls/SuperTextbox.h"
#include "core/hooks/LookupList.h"
#include "core/hooks/PrintHook.h"
#include "core/hooks/RightsHook.h"
#include "core/hooks/WindowRegistry.h"
#include "core/state/CompanySettings.h"
#include "core/state/ProgramState.h"
#include "platform/BCombo.h"
#include "platform/DatePicker.h"
#include "platform/FlexGrid.h"
#include "platform/MsgBox.h"
#include "stock/OpeningStockStore.h"
#include "stock/StockWindows.h"
#include "stock/frmOS.h"
#include "support/PrintedVoucher.h"
#include "support/RecalledVoucherCases.h"
#include "support/SettledWindows.h"
#include "support/LabelSheetPdf.h"
#include "support/Restore.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPointer>
#include <QPushButton>
#include <QTest>

namespace {

using Boxes = NotedBoxes;

// Stands in for the bar-code label printer: notes the rows it would label.
class LabelPrinter : public QWidget {
    Q_OBJECT
public:
    static inline QStringList printed;
    Q_INVOKABLE void PrintOut(QWidget* form) {
        auto* g = form->findChild<FlexGrid*>(QStringLiteral("flxProduct"));
        for (int r = 1; r < g->Rows(); ++r)
            if (g->TextMatrix(r, 0).compare(QStringLiteral("x"), Qt::CaseInsensitive) != 0)
                printed << g->TextMatrix(r, 2) + QLatin1Char('/') + g->TextMatrix(r, 5) + QLatin1Char('*') +
                               g->TextMatrix(r, 9);
    }
};

using FakeProductList = PickingProductList;

}  // namespace

class OpeningStockWindowTest : public VoucherWindowTest<StockDbTest, frmOS> {
protected:
    void SetUp() override {
        StockDbTest::SetUp();
        standVoucherWindowSettings(conn());
        gTaxApplicable = false;
        gExceedBudget = 0;
        conn().execute(QStringLiteral("UPDATE ProductBatch SET Packing = 'Strip', MRP = 250 WHERE batchcode = 'Z1'"));
        // The batches start without stock: the window refuses a batch already in
        // opening stock at the depot.
        conn().execute(QStringLiteral("DELETE FROM Inventory"));
        BooksCheck::standRunningStock(conn());
        registerStockWindows();
    }
    void TearDown() override {
        delete w;
        settleWindows();
        MsgBox::setHandler({});
        StockDbTest::TearDown();
    }

    void open(bool withRights = true) {
        ASSERT_NO_FATAL_FAILURE(showWindow(QStringLiteral("frmOS"), withRights));
        child<QCheckBox>("chkPrint")->setChecked(false);
        child<QCheckBox>("chkBarCode")->setChecked(false);
    }
    QString total() const { return child<QLabel>("lblNetAmt")->text(); }
    QString number() const { return child<NumericText>("txtBillNo")->Text(); }
    static QLineEdit* inner(QWidget* box) { return box->findChild<QLineEdit*>(); }
    // Types into the editor that lies over the current cell, then Enter.
    void typeInto(const char* name, const QString& text) {
        QWidget* box = child(name);
        ASSERT_TRUE(box && box->isVisible()) << name << " lies over column " << grid()->Col();
        QLineEdit* edit = qobject_cast<QLineEdit*>(box) ? qobject_cast<QLineEdit*>(box) : inner(box);
        edit->selectAll();
        QTest::keyClicks(edit, text);
        QTest::keyClick(edit, Qt::Key_Return);
    }
    void startRow() {
        grid()->setFocus();
        grid()->setCol(2);
    }
    // A line of an existing batch: code, batch, Enter on its packing, quantity.
    void typeExisting(const char* code, const char* batch, const char* qty) {
        typeInto("TxtCode", QString::fromLatin1(code));
        typeInto("bcBatch", QString::fromLatin1(batch));
        ASSERT_TRUE(child("bcpacking")->isVisible()) << "an existing batch goes on to its packing list";
        QTest::keyClick(inner(child("bcpacking")), Qt::Key_Return);
        typeInto("TxtQty", QString::fromLatin1(qty));
    }
    // A line of a new batch, every cell typed; Enter on the MRP opens the next row.
    void typeNew(const char* code, const char* batch, QDate expiry, const char* packing, const char* cf,
                 const char* qty, const char* rate, const char* salesRate, const char* mrp) {
        typeInto("TxtCode", QString::fromLatin1(code));
        typeInto("bcBatch", QString::fromLatin1(batch));
        auto* picker = child<DatePicker>("dpExpiry");
        ASSERT_TRUE(picker->isVisible()) << "a new batch asks for its expiry";
        picker->setValue(expiry);
        QTest::keyClick(picker, Qt::Key_Return);
        typeInto("txtPacking", QString::fromLatin1(packing));
        typeInto("txtCf", QString::fromLatin1(cf));
        typeInto("TxtQty", QString::fromLatin1(qty));
        typeInto("TxtRate", QString::fromLatin1(rate));
        typeInto("txtSRate", QString::fromLatin1(salesRate));
        typeInto("txtMRP", QString::fromLatin1(mrp));
    }
    void typeNumber(const QString& n) {
        QLineEdit* edit = inner(child("txtBillNo"));
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, n);
        QTest::keyClick(edit, Qt::Key_Return);
    }
    // Voucher 1 of that date: two units of P1's batch B1 in depot 1.
    void standOpeningStockOfB1(const QDate& date) {
        OpeningStockLine l;
        l.productCode = QStringLiteral("P1");
        l.batchCode = QStringLiteral("B1");
        l.expiry = QDate(2028, 6, 1);
        l.packing = QStringLiteral("Single");
        l.qty = Quantity::fromUnits(2);
        l.purRate = Money::fromText(QStringLiteral("10"));
        ASSERT_TRUE(OpeningStockStore(conn()).save({1, date, 1, QString(), {l}}, true).ok());
    }
    static QString opstk() { return text("SELECT Balance + 0 FROM AccountLedger WHERE LedCode = 'OPSTK'"); }

    Restore<bool, bool, bool, bool, quint8, QDate, QDate, qint16, qint16> keep{
        gBlnManufacturer, gBlnDayClosing, gBlnEditLock, gTaxApplicable, gExceedBudget,
        gPeriodFrom,      gPeriodTo,      gDefaultDepot, gDecimalPlaces};
};

// A voucher of an existing and a new batch typed by keys, saved, recalled,
// edited, saved again and deleted: the new batch is made with the next bar
// code, stock and the opening-stock ledger rise and come back.
TEST_F(OpeningStockWindowTest, VoucherTypedSavedRecalledEditedAndDeleted) {
    Boxes boxes;
    open();
    EXPECT_EQ(number(), QStringLiteral("1"));
    EXPECT_EQ(cellText(1, 0), QStringLiteral("x"));
    startRow();
    typeExisting("P1", "B1", "4");
    EXPECT_EQ(cellText(1, 6), QStringLiteral("Jun/2028"));
    EXPECT_EQ(cellText(1, 7), QStringLiteral("Single"));
    EXPECT_EQ(cellText(1, 10), QStringLiteral("10.000")) << "the batch's rate";
    EXPECT_EQ(cellText(1, 0), QString()) << "a complete row has no mark";
    ASSERT_EQ(grid()->Rows(), 3) << "Enter on an existing batch's quantity opens the next row";
    typeNew("P2", "N1", QDate(2029, 5, 10), "Box", "10", "3", "50", "60", "70");
    EXPECT_EQ(cellText(2, 6), QStringLiteral("May/2029"));
    EXPECT_EQ(cellText(2, 16), QStringLiteral("150.000")) << "quantity times rate, the factor left out";
    EXPECT_EQ(cellText(2, 0), QString());
    EXPECT_EQ(total(), QStringLiteral("190.000"));

    click("CmdSave");
    EXPECT_EQ(boxes, QStringList{QStringLiteral("The row[s] 3 can't be saved.\n Do you want to continue?")});
    EXPECT_EQ(text("SELECT CONCAT(barcode, '|', OPS + 0, '|', cf, '|', Packing, '|', expirydate, '|', purrate + 0) "
                   "FROM ProductBatch WHERE batchcode = 'N1'"),
              QStringLiteral("778|30.000|10|Box|2029-05-31|50.0000"));
    EXPECT_EQ(stockOf("P1", "B1"), QStringLiteral("4.000|4.000"));
    EXPECT_EQ(stockOf("P2", "N1"), QStringLiteral("30.000|30.000"));
    EXPECT_EQ(movedIn("OS", "P2", "N1"), QStringLiteral("30.000"));
    EXPECT_EQ(opstk(), QStringLiteral("190.0000"));
    EXPECT_EQ(number(), QStringLiteral("2")) << "cleared, the next number shown";

    typeNumber(QStringLiteral("1"));
    ASSERT_FALSE(w->isNewVoucher());
    EXPECT_EQ(cellText(2, 5), QStringLiteral("N1"));
    EXPECT_EQ(cellText(2, 8), QStringLiteral("10"));
    EXPECT_EQ(total(), QStringLiteral("190.000"));
    EXPECT_FALSE(child<QPushButton>("CmdSave")->isEnabled());
    EXPECT_TRUE(child<QPushButton>("cmdBarCode")->isEnabled());
    QTest::keyClicks(inner(child("txtBillNo")), QStringLiteral("9"));
    EXPECT_EQ(number(), QStringLiteral("1")) << "a shown voucher's number is read-only";

    click("cmdedit");
    ASSERT_TRUE(child<QPushButton>("CmdSave")->isEnabled());
    grid()->setFocus();
    grid()->setRow(1);
    grid()->setCol(9);
    typeInto("TxtQty", QStringLiteral("6"));
    EXPECT_EQ(cellText(1, 0), QString()) << "a batch whose opening stock is this voucher's own is not refused";
    EXPECT_EQ(total(), QStringLiteral("210.000"));
    boxes.clear();
    click("CmdSave");
    EXPECT_EQ(boxes, QStringList{});
    EXPECT_EQ(stockOf("P1", "B1"), QStringLiteral("6.000|6.000"));
    EXPECT_EQ(opstk(), QStringLiteral("210.0000"));
    EXPECT_EQ(text("SELECT CONCAT(COUNT(*), '/', MAX(VNo), '/', MAX(Amt)) FROM TransactionMaster"),
              QStringLiteral("1/1/210.0000"));

    typeNumber(QStringLiteral("1"));
    click("CmdDelete");
    EXPECT_EQ(boxes.last(), QStringLiteral("Do you want to delete the current voucher No.?"));
    EXPECT_EQ(stockOf("P1", "B1"), QStringLiteral("0.000|0.000"));
    EXPECT_EQ(stockOf("P2", "N1"), QStringLiteral("0.000|0.000")) << "the batch made by the voucher stays";
    EXPECT_EQ(opstk(), QStringLiteral("0.0000"));
    EXPECT_EQ(text("SELECT COUNT(*) FROM TransactionMaster"), "0");
    EXPECT_EQ(number(), QStringLiteral("1")) << "the number is given back";
}

// Two batches of one product stand in one voucher. An edit that passes through
// the second row's code (Enter on the first row's quantity goes down to it) and
// leaves for Save tells no repeat and marks nothing: both rows are saved.
TEST_F(OpeningStockWindowTest, AnEditPassingARepeatedProductKeepsBothRows) {
    OpeningStockLine b1;
    b1.productCode = QStringLiteral("P1");
    b1.batchCode = QStringLiteral("B1");
    b1.expiry = QDate(2028, 6, 1);
    b1.packing = QStringLiteral("Single");
    b1.qty = Quantity::fromUnits(3);
    b1.purRate = Money::fromText(QStringLiteral("10.37"));
    OpeningStockLine b2 = b1;
    b2.batchCode = QStringLiteral("B2");
    b2.qty = Quantity::fromUnits(7);
    b2.purRate = Money::fromText(QStringLiteral("12.49"));
    ASSERT_TRUE(OpeningStockStore(conn()).save({1, QDate::currentDate(), 1, QString(), {b1, b2}}, true).ok());

    Boxes boxes;
    open();
    typeNumber(QStringLiteral("1"));
    ASSERT_FALSE(w->isNewVoucher());
    click("cmdedit");
    grid()->setFocus();
    grid()->setRow(1);
    grid()->setCol(9);
    typeInto("TxtQty", QStringLiteral("4"));
    ASSERT_EQ(grid()->Row(), 2);
    grid()->setCol(2);
    ASSERT_TRUE(child("TxtCode")->isVisible());
    EXPECT_EQ(total(), QStringLiteral("128.910"));
    click("CmdSave");
    EXPECT_EQ(boxes, QStringList{});
    EXPECT_EQ(text("SELECT GROUP_CONCAT(CONCAT(BatchCode, ':', Qty + 0) ORDER BY SlNo) FROM TransactionDetail"),
              QStringLiteral("B1:4.000,B2:7.000"));
    EXPECT_EQ(opstk(), QStringLiteral("128.9100"));
}

// The rate boxes divide: "120", "/", "12", Enter gives 10. An existing batch
// switched from its pack to "Single" takes its rates per unit. What was typed
// for a new batch stays when its batch cell is entered again.
// Leaving the remarks by any way makes the grid's Code column current; the
// focus goes where the key or the mouse sent it.
TEST_F(OpeningStockWindowTest, LeavingTheRemarksMakesTheCodeColumnCurrent) {
    Boxes boxes;
    open();
    startRow();
    typeExisting("P1", "B1", "4");
    auto* remarks = child<QLineEdit>("txtRmk");
    auto* print = child<QCheckBox>("chkPrint");
    for (const bool byMouse : {false, true}) {
        SCOPED_TRACE(byMouse ? "mouse" : "Tab");
        grid()->setRow(1);
        grid()->setCol(10);
        QTest::qWait(0);
        ASSERT_EQ(grid()->Col(), 10);
        remarks->setFocus();
        QTest::qWait(0);
        ASSERT_TRUE(remarks->hasFocus());
        if (byMouse) QTest::mouseClick(print, Qt::LeftButton);
        else QTest::keyClick(remarks, Qt::Key_Tab);
        QTest::qWait(10);
        EXPECT_EQ(grid()->Col(), 2);
        if (byMouse) {
            EXPECT_TRUE(print->hasFocus());
        }
    }
    EXPECT_EQ(cellText(1, 10), QStringLiteral("10.000")) << "the rate left as it was";
}

TEST_F(OpeningStockWindowTest, DivideKeyPackingSwitchAndANewBatchKeepsItsValues) {
    Boxes boxes;
    registerLookupLists([] { return new FakeProductList; }, {});
    OnExit lists([] { registerLookupLists({}, {}); });
    FakeProductList::calls.clear();
    FakeProductList::pick = QStringLiteral("P2");
    open();
    startRow();
    QTest::keyClick(inner(child("TxtCode")), Qt::Key_Return);
    EXPECT_EQ(FakeProductList::calls, QStringList{QStringLiteral("show")}) << "an empty code box offers the list";
    EXPECT_EQ(cellText(1, 3), QStringLiteral("Zinc Syrup"));
    typeInto("bcBatch", QStringLiteral("N2"));
    QTest::keyClick(child("dpExpiry"), Qt::Key_Return);
    typeInto("txtPacking", QStringLiteral("Box"));
    typeInto("txtCf", QStringLiteral("12"));
    typeInto("TxtQty", QStringLiteral("2"));
    QLineEdit* rate = inner(child("TxtRate"));
    ASSERT_TRUE(rate->isVisible());
    rate->selectAll();
    QTest::keyClicks(rate, QStringLiteral("120"));
    QTest::keyClick(rate, Qt::Key_Slash);
    EXPECT_EQ(rate->text(), QStringLiteral("120")) << "the box refuses the character";
    QTest::keyClicks(rate, QStringLiteral("12"));
    QTest::keyClick(rate, Qt::Key_Return);
    EXPECT_EQ(cellText(1, 10), QStringLiteral("10.000"));
    ASSERT_TRUE(child("txtSRate")->isVisible()) << "on to the sales rate";
    boxes.clear();
    typeInto("txtSRate", QStringLiteral("10000000000"));
    EXPECT_EQ(boxes, QStringList{QStringLiteral("Value entered is outside the permited limit")});
    EXPECT_TRUE(child("txtSRate")->isVisible()) << "the box keeps the cell";
    typeInto("txtSRate", QStringLiteral("9999999999.99"));
    EXPECT_EQ(cellText(1, 11), QStringLiteral("9999999999.990"));

    grid()->setCol(5);
    ASSERT_TRUE(child("bcBatch")->isVisible());
    QTest::keyClick(inner(child("bcBatch")), Qt::Key_Return);
    EXPECT_EQ(cellText(1, 8), QStringLiteral("12"));
    EXPECT_EQ(cellText(1, 9), QStringLiteral("2.000"));
    EXPECT_EQ(cellText(1, 10), QStringLiteral("10.000")) << "the new batch keeps what was typed";

    grid()->setRow(1);
    grid()->setCol(2);
    QTest::keyClick(inner(child("TxtCode")), Qt::Key_Delete, Qt::ShiftModifier);
    startRow();
    typeInto("TxtCode", QStringLiteral("P2"));
    typeInto("bcBatch", QStringLiteral("Z1"));
    EXPECT_EQ(cellText(1, 7), QStringLiteral("Strip"));
    EXPECT_EQ(cellText(1, 10), QStringLiteral("150.000"));
    auto* packing = child<BCombo>("bcpacking");
    ASSERT_TRUE(packing->isVisible());
    EXPECT_EQ(packing->ListCount(), 2);
    QTest::keyClick(packing->lineEdit(), Qt::Key_Down);
    EXPECT_EQ(cellText(1, 7), QStringLiteral("Single"));
    EXPECT_EQ(cellText(1, 8), QStringLiteral("1"));
    EXPECT_EQ((QStringList{cellText(1, 10), cellText(1, 11), cellText(1, 15)}),
              (QStringList{QStringLiteral("15.000"), QStringLiteral("20.000"), QStringLiteral("25.000")}));
    QTest::keyClick(packing->lineEdit(), Qt::Key_Return);
    typeInto("TxtQty", QStringLiteral("2"));
    EXPECT_EQ(cellText(1, 16), QStringLiteral("30.000"));
    EXPECT_EQ(total(), QStringLiteral("30.000")) << "the deleted row left the total";
}

// The checks that stop a save, each leaving the database and the entries as
// they were; a failed save keeps the entries; a recall of a free number
// clears a shown voucher.
TEST_F(OpeningStockWindowTest, SavesRefusedOrFailedKeepTheEntries) {
    Boxes boxes;
    open();
    click("CmdSave");
    EXPECT_EQ(boxes, QStringList{QStringLiteral(
                         "This invoice cannot be saved as this batch already exists in the opening stcok.")});

    startRow();
    typeNew("P2", "N3", QDate(2030, 1, 1), "single", "10", "1", "5", "6", "7");
    boxes.clear();
    click("CmdSave");
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].startsWith(QStringLiteral("The row[s] 1 can't be saved.'Single' is a reserved keyword.")));

    grid()->setRow(1);
    grid()->setCol(7);
    typeInto("txtPacking", QStringLiteral("Box"));
    child<DatePicker>("dtpDate")->setValue(QDate::currentDate().addDays(1));
    boxes.clear();
    click("CmdSave");
    EXPECT_EQ(boxes.last(), QStringLiteral(" Transaction cannot be on a future date"));
    EXPECT_EQ(text("SELECT COUNT(*) FROM TransactionMaster"), "0");

    child<DatePicker>("dtpDate")->setValue(QDate::currentDate());
    registerLookupLists([] { return new FakeProductList; }, {});
    OnExit lists([] { registerLookupLists({}, {}); });
    FakeProductList::calls.clear();
    conn().execute(QStringLiteral("CREATE TRIGGER os_test_no_insert BEFORE INSERT ON TransactionDetail FOR EACH ROW "
                                  "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'refused'"));
    boxes.clear();
    click("CmdSave");
    conn().execute(QStringLiteral("DROP TRIGGER os_test_no_insert"));
    ASSERT_FALSE(boxes.isEmpty());
    EXPECT_TRUE(boxes.last().startsWith(QStringLiteral("Data saving failed"))) << boxes.last().toStdString();
    EXPECT_EQ(cellText(1, 5), QStringLiteral("N3")) << "the entries stay";
    EXPECT_EQ(text("SELECT COUNT(*) FROM ProductBatch WHERE batchcode = 'N3'"), "0");
    EXPECT_EQ(opstk(), QStringLiteral("0.0000"));

    EXPECT_EQ(FakeProductList::calls, QStringList{}) << "the look-up list hears nothing of a save rolled back";
    click("CmdSave");
    EXPECT_EQ(text("SELECT COUNT(*) FROM ProductBatch WHERE batchcode = 'N3'"), "1");
    EXPECT_EQ(FakeProductList::calls, QStringList{QStringLiteral("update P2 10")});
    typeNumber(QStringLiteral("1"));
    ASSERT_FALSE(w->isNewVoucher());
    child<NumericText>("txtBillNo")->setLocked(false);
    child<NumericText>("txtBillNo")->setText(QStringLiteral("5"));
    QTest::keyClick(inner(child("txtBillNo")), Qt::Key_Return);
    EXPECT_TRUE(w->isNewVoucher());
    EXPECT_EQ(cellText(1, 2), QString()) << "a saved voucher's lines never stay under a free number";
    EXPECT_EQ(number(), QStringLiteral("2")) << "past the highest: the highest plus 1";
}

// Each number editor refuses on Enter, and again on Save, what its number path
// refuses: a value past its limit, or one typed with a character the box
// dropped ("1e5" is no 15). Save stores nothing while one stands; the value
// typed afterwards is the one kept.
TEST_F(OpeningStockWindowTest, NumberEditorsRefuseWhatTheirKeysRefuseAndSaveNeverStoresIt) {
    Boxes boxes;
    open();
    startRow();
    typeInto("TxtCode", QStringLiteral("P2"));
    typeInto("bcBatch", QStringLiteral("N5"));
    auto* picker = child<DatePicker>("dpExpiry");
    ASSERT_TRUE(picker->isVisible());
    picker->setValue(QDate(2030, 1, 1));
    QTest::keyClick(picker, Qt::Key_Return);
    typeInto("txtPacking", QStringLiteral("Box"));
    const QString limit = QStringLiteral("Value entered is outside the permited limit");
    const struct {
        const char* editor;
        int col;
        const char* refused[2];
        const char* kept;
        const char* cell;
    } editors[] = {
        {"txtCf", 8, {"1e5", "2147483648"}, "10", "10"},
        {"TxtQty", 9, {"1e5", "2147483648"}, "3", "3.000"},
        {"TxtRate", 10, {"1e5", "10000000000"}, "50", "50.000"},
        {"txtSRate", 11, {"1e5", "10000000000"}, "60", "60.000"},
    };
    for (const auto& e : editors) {
        for (const char* typed : e.refused) {
            SCOPED_TRACE(std::string(e.editor) + " " + typed);
            ASSERT_EQ(grid()->Col(), e.col);
            const QString before = cellText(1, e.col);
            boxes.clear();
            typeInto(e.editor, QString::fromLatin1(typed));
            EXPECT_EQ(boxes, QStringList{limit});
            EXPECT_TRUE(child(e.editor)->isVisible()) << "the box keeps the cell";
            EXPECT_EQ(cellText(1, e.col), before);

            QLineEdit* edit = inner(child(e.editor));
            edit->selectAll();
            QTest::keyClicks(edit, QString::fromLatin1(typed));
            boxes.clear();
            click("CmdSave");
            EXPECT_TRUE(boxes.contains(limit)) << boxes.join(" / ").toStdString();
            EXPECT_EQ(text("SELECT COUNT(*) FROM TransactionMaster"), "0");
            EXPECT_EQ(cellText(1, e.col), before);
            EXPECT_TRUE(child(e.editor)->isVisible() && child(e.editor)->isAncestorOf(QApplication::focusWidget()))
                << "the editor keeps the value for another try";
        }
        typeInto(e.editor, QString::fromLatin1(e.kept));
        EXPECT_EQ(cellText(1, e.col), QString::fromLatin1(e.cell));
    }
    typeInto("txtMRP", QStringLiteral("70"));
    boxes.clear();
    click("CmdSave");
    EXPECT_EQ(text("SELECT CONCAT(cf, '|', OPS + 0, '|', purrate + 0) FROM ProductBatch WHERE batchcode = 'N5'"),
              QStringLiteral("10|30.000|50.0000"));
}

// Every button checks its right when it runs; Print Barcode takes the Print
// right, New Product the product master's.
TEST_F(OpeningStockWindowTest, ButtonsNeedTheirRights) {
    Boxes boxes;
    open(false);
    startRow();
    typeExisting("P1", "B1", "2");
    boxes.clear();
    for (const char* b : {"CmdSave", "CmdClear", "CmdPrint", "cmdBarCode", "cmdedit", "CmdDelete"}) {
        child<QPushButton>(b)->setEnabled(true);
        click(b);
    }
    w->setLayoutFile(QStringLiteral("/tmp/x.oz"));
    EXPECT_EQ(boxes.count(RightsHook::kNoRightMessage), 7);
    EXPECT_EQ(boxes.size(), 7);
    EXPECT_EQ(text("SELECT COUNT(*) FROM TransactionMaster"), "0");
    EXPECT_EQ(cellText(1, 2), QStringLiteral("P1")) << "Clear refused";

    const auto before = RightsHook::menuRight;
    OnExit restore([before] { RightsHook::menuRight = before; });
    RightsHook::menuRight = [](int id) { return id != 75; };
    boxes.clear();
    child<QPushButton>("cmdNewProd")->setEnabled(true);
    click("cmdNewProd");
    EXPECT_EQ(boxes, QStringList{RightsHook::kNoRightMessage});
}

namespace {

// A product window that counts its loads.
class LoadCountingWindow : public QWidget {
    Q_OBJECT
public:
    LoadCountingWindow() { (new QPushButton(this))->setObjectName(QStringLiteral("CmdDelete")); }
    int loads = 0;
    Q_INVOKABLE void Form_Load() { ++loads; }
};

}  // namespace

// New Product opens the product window loaded, as the menu does, though the
// menu never opened it first; a second opening loads nothing again. Only the
// menu command hides the buttons the user's rights do not grant.
TEST_F(OpeningStockWindowTest, NewProductOpensTheProductWindowLoaded) {
    LoadCountingWindow* opened = nullptr;
    WindowRegistry::registerWindow(QStringLiteral("frmProductBatch"), [&opened] { return opened = new LoadCountingWindow; });
    OnExit restore([] {
        delete WindowRegistry::existingWindow(QStringLiteral("frmProductBatch"));
        WindowRegistry::unregisterWindow(QStringLiteral("frmProductBatch"));
    });
    const auto before = RightsHook::menuRight;
    const auto buttonsBefore = RightsHook::applyWindowButtons;
    OnExit rights([before, buttonsBefore] {
        RightsHook::menuRight = before;
        RightsHook::applyWindowButtons = buttonsBefore;
    });
    RightsHook::menuRight = [](int) { return true; };
    // The user holds no Delete right: the menu command would hide the button.
    RightsHook::applyWindowButtons = [](QWidget* window, int) {
        if (auto* del = window->findChild<QPushButton*>(QStringLiteral("CmdDelete"))) del->hide();
    };
    Boxes boxes;
    open(false);
    for (int i = 0; i < 2; ++i) {
        child<QPushButton>("cmdNewProd")->setEnabled(true);
        click("cmdNewProd");
        ASSERT_NE(opened, nullptr);
        EXPECT_EQ(opened->loads, 1);
        EXPECT_TRUE(opened->isVisible());
        // Its buttons as they stood; it acts under the product master's menu.
        EXPECT_FALSE(opened->findChild<QPushButton*>(QStringLiteral("CmdDelete"))->isHidden());
        EXPECT_EQ(RightsHook::menuIdOfWindow(opened), 75);
    }
    EXPECT_EQ(boxes.size(), 0) << boxes.join(QStringLiteral("; ")).toStdString();
}

// Printing after the commit, labels for the complete rows, and F7's layout
// stored for the opening-stock slot.
TEST_F(OpeningStockWindowTest, PrintLabelsAndLayout) {
    Boxes boxes;
    QStringList printed;
    const auto before = PrintHook::installed;
    OnExit restore([before] {
        PrintHook::installed = before;
        delete WindowRegistry::existingWindow(QStringLiteral("frmBarcodeDesigner"));
        WindowRegistry::unregisterWindow(QStringLiteral("frmBarcodeDesigner"));
    });
    PrintHook::installed = [&printed](QWidget* form, QWidget*, const QString&) {
        printed << form->objectName() + QLatin1Char(' ') +
                       form->findChild<NumericText*>(QStringLiteral("txtBillNo"))->Text() + QLatin1Char(' ') +
                       form->findChild<FlexGrid*>(QStringLiteral("flxProduct"))->TextMatrix(1, 5);
    };
    LabelPrinter::printed.clear();
    WindowRegistry::registerWindow(QStringLiteral("frmBarcodeDesigner"), [] { return new LabelPrinter; });
    open();
    child<QCheckBox>("chkPrint")->setChecked(true);
    child<QCheckBox>("chkBarCode")->setChecked(true);
    startRow();
    typeExisting("P1", "B1", "3");
    click("CmdSave");
    EXPECT_EQ(printed, QStringList{QStringLiteral("frmOS 1 B1")});
    EXPECT_EQ(LabelPrinter::printed, QStringList{QStringLiteral("P1/B1*3.000")}) << "the marked row gets none";

    typeNumber(QStringLiteral("1"));
    click("cmdBarCode");
    click("CmdPrint");
    EXPECT_EQ(LabelPrinter::printed.size(), 2);
    EXPECT_EQ(printed.size(), 2);

    conn().execute(QStringLiteral("UPDATE layout SET filedest = NULL WHERE slno = 18"));
    boxes.clear();
    frmOS::chooseLayoutFile = [](QWidget*) { return QStringLiteral("/srv/os.oz"); };
    OnExit dialog([] { frmOS::chooseLayoutFile = nullptr; });
    QWidget* keys = QApplication::focusWidget() ? QApplication::focusWidget() : w.data();
    QTest::keyPress(keys, Qt::Key_F7);
    EXPECT_EQ(boxes, QStringList{}) << "F7 acts on its release";
    QTest::keyRelease(keys, Qt::Key_F7);
    EXPECT_EQ(boxes, QStringList{QStringLiteral("Do You Like To Set This Format As Default? ")});
    EXPECT_EQ(text("SELECT TRIM(filedest) FROM layout WHERE slno = 18"), QStringLiteral("/srv/os.oz"));
}

// Labels go through the label designer to the printer, one per unit, with the
// opening stock's own label format, the marked row left out: "Print Barcode
// while saving" after the commit, and Print Barcode for a voucher shown again.
TEST_F(OpeningStockWindowTest, LabelsWhileSavingAndFromTheButton) {
    ASSERT_FALSE(WindowRegistry::isRegistered(QStringLiteral("frmBarcodeDesigner")));
    standOpeningStockOfB1(QDate::currentDate());
    LabelSheetPdf labels(27);
    Boxes boxes;
    open();
    child<QCheckBox>("chkBarCode")->setChecked(true);
    startRow();
    typeExisting("P2", "Z1", "3");
    typeExisting("P1", "B1", "4");
    ASSERT_EQ(cellText(2, 0), QStringLiteral("x")) << "the batch holds opening stock already";
    click("CmdSave");
    EXPECT_EQ(labels.take(), (QStringList{"1 P2 Z1", "2 P2 Z1", "3 P2 Z1"}));
    EXPECT_EQ(text("SELECT COUNT(*) FROM transactionmaster WHERE TransType = 'OS'"), QStringLiteral("2"));

    typeNumber(QStringLiteral("2"));
    click("cmdBarCode");
    EXPECT_EQ(labels.take(), (QStringList{"1 P2 Z1", "2 P2 Z1", "3 P2 Z1"}));
}

// A batch that already holds opening stock in the depot, and a product typed
// into a second row, are marked and left out; after the closing time Edit and
// Delete are refused to all but the built-in administrator; a voucher within
// the edit lock is shown with Edit and Delete disabled.
TEST_F(OpeningStockWindowTest, MarkedRowsDayClosingAndEditLock) {
    if (QTime::currentTime().hour() == 0 && QTime::currentTime().minute() == 0) GTEST_SKIP() << "at the closing minute";
    Boxes boxes;
    Restore keepUser(gEmpId, gUserId, gDayClosing, gBlockDate, gEditLockType);
    standOpeningStockOfB1(QDate::currentDate().addDays(-3));
    open();
    // Browsing: Down stays on 1, Up stops at the highest plus 1 with a new voucher.
    QLineEdit* numberBox = inner(child("txtBillNo"));
    numberBox->setFocus();
    QTest::keyClick(numberBox, Qt::Key_Down);
    EXPECT_FALSE(w->isNewVoucher());
    QTest::keyClick(numberBox, Qt::Key_Down);
    EXPECT_EQ(number(), QStringLiteral("1"));
    QTest::keyClick(numberBox, Qt::Key_Up);
    QTest::keyClick(numberBox, Qt::Key_Up);
    EXPECT_TRUE(w->isNewVoucher());
    EXPECT_EQ(number(), QStringLiteral("2"));
    EXPECT_EQ(cellText(1, 2), QString()) << "the shown voucher was cleared";
    startRow();
    typeExisting("P1", "B1", "4");
    EXPECT_EQ(cellText(1, 0), QStringLiteral("x")) << "the batch holds opening stock in the depot already";
    EXPECT_EQ(total(), QStringLiteral("0.000"));
    // The message takes the focus from the code box, as a real box does: it
    // is told once, and the cell is left once.
    QWidget messageBox;
    auto* answer = new QPushButton(QStringLiteral("OK"), &messageBox);
    const MsgBox::Handler quiet = MsgBox::setHandler([&](const MsgBox::Request& r) {
        boxes << r.text;
        messageBox.show();
        QApplication::setActiveWindow(&messageBox);
        answer->setFocus();
        QApplication::processEvents();
        messageBox.hide();
        QApplication::setActiveWindow(w);
        return int(MsgBox::Yes);
    });
    typeInto("TxtCode", QStringLiteral("p1"));
    MsgBox::setHandler(quiet);
    EXPECT_EQ(cellText(2, 2), QStringLiteral("P1")) << "the stored code replaces what was typed";
    EXPECT_EQ(cellText(2, 3), QStringLiteral("Paracetamol"));
    EXPECT_EQ(boxes, QStringList{QStringLiteral("Duplicate batchcode P1 found")});
    EXPECT_EQ(cellText(2, 0), QStringLiteral("x"));

    gBlnDayClosing = true;
    gDayClosing = QTime(0, 0);
    gEmpId = QStringLiteral("E7");
    gUserId = QStringLiteral("clerk");
    // The new voucher's rows are given up: its batch holds opening stock, so
    // saving them would be refused and keep the window on them.
    boxes.answer = MsgBox::No;
    typeNumber(QStringLiteral("1"));
    boxes.answer = MsgBox::Yes;
    ASSERT_FALSE(w->isNewVoucher());
    EXPECT_EQ(cellText(1, 0), QString()) << "a shown voucher's own rows are complete";
    boxes.clear();
    if (midnightClosingLocksNow()) {
        click("cmdedit");
        click("CmdDelete");
        EXPECT_EQ(boxes, (QStringList{QStringLiteral("User has no right to edit this voucher"),
                                      QStringLiteral("User has no right to delete this voucher")}));
        EXPECT_FALSE(child<QPushButton>("CmdSave")->isEnabled());
    }
    gEmpId = QStringLiteral("E0");
    gUserId = QStringLiteral("admin");
    click("cmdedit");
    EXPECT_TRUE(child<QPushButton>("CmdSave")->isEnabled()) << "the administrator may edit";
    gBlnDayClosing = false;

    gBlnEditLock = true;
    gEditLockType = 0;
    gBlockDate = QLocale::c().toString(QDate::currentDate().addDays(-1), QStringLiteral("dd/MMM/yyyy"));
    typeNumber(QStringLiteral("1"));
    EXPECT_FALSE(child<QPushButton>("cmdedit")->isEnabled());
    EXPECT_FALSE(child<QPushButton>("CmdDelete")->isEnabled());
    EXPECT_TRUE(child<QPushButton>("CmdPrint")->isEnabled());
}

// With depots in use the chosen depot carries the voucher's stock; an edit
// that moves the voucher to another depot moves its stock there.
TEST_F(OpeningStockWindowTest, TheChosenDepotCarriesTheStock) {
    Boxes boxes;
    Restore keepDepot(gBlnDepot);
    gBlnDepot = true;
    conn().execute(QStringLiteral("INSERT INTO Depot (DCode, DName, LedCode) VALUES (2, 'Branch', 'Depot')"));
    const auto osAt = [](int depot) {
        return text("SELECT COALESCE(SUM(OS), 0) + 0 FROM Inventory WHERE PCode = 'P1' AND dcode = ?", {depot});
    };
    open();
    auto* depot = child<BCombo>("bcDepot");
    ASSERT_TRUE(depot->isVisible());
    depot->setFocus();
    QTest::keyClick(depot->lineEdit(), Qt::Key_Down);
    ASSERT_EQ(depot->Text(), QStringLiteral("Branch"));
    startRow();
    typeExisting("P1", "B1", "5");
    click("CmdSave");
    EXPECT_EQ(text("SELECT dcode FROM TransactionMaster WHERE TransType = 'OS'"), QStringLiteral("2"));
    EXPECT_EQ(osAt(2), QStringLiteral("5.000"));

    typeNumber(QStringLiteral("1"));
    EXPECT_EQ(depot->Text(), QStringLiteral("Branch"));
    EXPECT_FALSE(depot->isEnabled());
    click("cmdedit");
    ASSERT_TRUE(depot->isEnabled());
    depot->setFocus();
    QTest::keyClick(depot->lineEdit(), Qt::Key_Up);
    ASSERT_EQ(depot->Text(), QStringLiteral("Main Depot"));
    click("CmdSave");
    EXPECT_EQ((QStringList{osAt(1), osAt(2)}), (QStringList{QStringLiteral("5.000"), QStringLiteral("0.000")}));
    EXPECT_EQ(stockOf("P1", "B1"), QStringLiteral("5.000|5.000"));
}

// A voucher whose lines carry their batches' tax and AST, and VAT, percents (as
// the product master writes them: the window keeps those columns hidden) and
// a typed line shows and prints what it was saved with once every batch has
// changed, and saved again unchanged leaves every table as it was.
TEST_F(OpeningStockWindowTest, ARecalledVoucherShowsPrintsAndSavesWhatWasSaved) {
    gTaxApplicable = true;
    Boxes boxes;
    checkRecalledAsSaved(conn(), recalledStockVoucher(
                                     "opening stock",
                                     [&] {
                                         delete w;
                                         open();
                                         return w.data();
                                     },
                                  [&] {
                                      OpeningStockLine taxed;
                                      taxed.productCode = QStringLiteral("P1");
                                      taxed.batchCode = QStringLiteral("B1");
                                      taxed.expiry = QDate(2028, 6, 1);
                                      taxed.packing = QStringLiteral("Single");
                                      taxed.qty = Quantity::fromUnits(4);
                                      taxed.purRate = Money(10);
                                      taxed.salesRate = Money::fromText(QStringLiteral("12.5"));
                                      taxed.tax = Money(5);
                                      taxed.ast = Money(10);
                                      OpeningStockLine vat = taxed;
                                      vat.productCode = QStringLiteral("P2");
                                      vat.batchCode = QStringLiteral("Z1");
                                      vat.packing = QStringLiteral("Strip");
                                      vat.cf = Quantity::fromUnits(10);
                                      vat.qty = Quantity::fromUnits(3);
                                      vat.purRate = Money(150);
                                      vat.salesRate = Money(200);
                                      vat.mrp = Money(250);
                                      vat.tax = vat.ast = Money();
                                      vat.vat = Money(12);
                                      ASSERT_TRUE(OpeningStockStore(conn())
                                                      .save({1, QDate::currentDate(), 1, QStringLiteral("start"),
                                                             {taxed, vat}},
                                                            true)
                                                      .ok());
                                  },
                                     [&] {
                                         return gridShown(*grid()) + QStringList{"total=" + total()} +
                                                printedVoucher(conn(), w, nullptr, 18);
                                     },
                                     boxes));
    EXPECT_EQ(text("SELECT GROUP_CONCAT(CONCAT_WS('/', tax + 0, ast + 0, tax1per + 0, tax3per + 0, vat + 0) "
                   "ORDER BY SlNo) FROM TransactionDetail"),
              QStringLiteral("0.0000/0.0000/5.000/10.000/0.000,0.0000/0.0000/0.000/0.000/12.000"));
}

#include "OpeningStockWindowTest.moc"

// A quantity with decimals, typed by its keys, is taken and saved as typed:
// 1.5 singles of an existing batch and half a box of 10 of a new one.
TEST_F(OpeningStockWindowTest, AQuantityWithDecimalsIsTakenAndSaved) {
    Boxes boxes;
    open();
    startRow();
    typeExisting("P1", "B1", "1.5");
    EXPECT_EQ(cellText(1, 9), QStringLiteral("1.500"));
    EXPECT_EQ(cellText(1, 16), QStringLiteral("15.000"));
    typeNew("P2", "N9", QDate(2029, 5, 10), "Box", "10", ".5", "50.37", "60", "70");
    EXPECT_EQ(cellText(2, 16), QStringLiteral("25.185"));
    EXPECT_EQ(boxes, QStringList{}) << "no limit message";
    click("CmdSave");
    EXPECT_EQ(text("SELECT GROUP_CONCAT(CONCAT_WS(':', PCode, Qty + 0, cf) ORDER BY SlNo) FROM TransactionDetail"),
              QStringLiteral("P1:1.500:1,P2:0.500:10"));
    EXPECT_EQ(movedIn("OS", "P1", "B1"), QStringLiteral("1.500"));
    EXPECT_EQ(movedIn("OS", "P2", "N9"), QStringLiteral("5.000"));
    EXPECT_EQ(opstk(), QStringLiteral("40.1850"));
}

// Enter and Tab in the number box go on to the date, past the number's arrows,
// which come last in the tab order; once a recalled voucher is cleared the date
// is no tab stop until the next Edit, and they go on to the depot.
TEST_F(OpeningStockWindowTest, EnterAndTabInTheNumberBoxGoOnToTheDate) {
    Boxes boxes;
    Restore keepDepot(gBlnDepot);
    gBlnDepot = true;
    standOpeningStockOfB1(QDate::currentDate());
    open();
    const auto focusedName = [] {
        QWidget* f = QApplication::focusWidget();
        while (f && f->objectName().isEmpty()) f = f->parentWidget();
        return f ? f->objectName() : QString();
    };
    for (const bool afterRecall : {false, true}) {
        if (afterRecall) {
            typeNumber(QStringLiteral("1"));
            ASSERT_FALSE(w->isNewVoucher());
            click("CmdClear");
        }
        for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Tab}) {
            SCOPED_TRACE(std::string(afterRecall ? "after a recall, " : "") + (key == Qt::Key_Tab ? "Tab" : "Enter"));
            inner(child("txtBillNo"))->setFocus();
            QTest::keyClick(inner(child("txtBillNo")), key);
            QTest::qWait(10);
            EXPECT_EQ(focusedName(), afterRecall ? QStringLiteral("bcDepot") : QStringLiteral("dtpDate"));
        }
    }
    child<QPushButton>("cmdclose")->setFocus();
    QTest::keyClick(child<QPushButton>("cmdclose"), Qt::Key_Tab);
    EXPECT_EQ(focusedName(), child<QPushButton>("cmdNewProd")->isEnabled() ? QStringLiteral("cmdNewProd")
                                                                          : QStringLiteral("udVoucherUp"));
}

// Tab in the code editor of every stock window leaves the grid for the control
// after it (the opening stock's print box), never back into the grid.
TEST_F(OpeningStockWindowTest, TabFromTheCodeEditorLeavesTheGridInEveryStockWindow) {
    Boxes boxes;
    for (const char* name : {"frmOS", "frmDamage", "frmExcess", "frmShortage", "frmOutwardFlow", "frmInwardFlow",
                             "frmStockTransfer", "frmMR"}) {
        SCOPED_TRACE(name);
        QPointer<QWidget> x = WindowRegistry::window(QString::fromLatin1(name));
        ASSERT_TRUE(x);
        RightsHook::actUnder(x, 500);
        x->show();
        QApplication::setActiveWindow(x);
        auto* g = x->findChild<FlexGrid*>(QStringLiteral("flxProduct"));
        ASSERT_TRUE(g && x->isVisible()) << boxes.join(" / ").toStdString();
        g->setFocus();
        g->setCol(2);
        auto* code = x->findChild<QLineEdit*>(QStringLiteral("TxtCode"));
        ASSERT_TRUE(code && code->hasFocus());
        QTest::keyClick(code, Qt::Key_Tab);
        QTest::qWait(10);
        QWidget* now = QApplication::focusWidget();
        ASSERT_TRUE(now);
        EXPECT_FALSE(now == g || g->isAncestorOf(now) || now == code) << now->objectName().toStdString();
        for (const char* editor : {"TxtQty", "bcBatch"}) {
            QWidget* e = x->findChild<QWidget*>(QString::fromLatin1(editor));
            EXPECT_FALSE(e && (e == now || e->isAncestorOf(now))) << editor;
        }
        if (QLatin1String(name) == QLatin1String("frmOS")) {
            EXPECT_EQ(now, x->findChild<QWidget*>("chkPrint"));
        }
        delete x;
    }
}
