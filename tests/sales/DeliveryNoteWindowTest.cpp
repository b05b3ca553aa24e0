#include "core/controls/CurrencyCvtr.h"
#include "support/VoucherWindowTest.h"
#include "support/NotedBoxes.h"
#include "support/ProductLists.h"
#include "support/DayClosing.h"
#include "support/TestDollar.h"
#include "support/BooksCheck.h"
#include "core/controls/NumericText.h"
#include "core/controls/SuperTextbox.h"
#include "core/db/Connection.h"
#include "core/hooks/LookupList.h"
#include "core/hooks/PrintHook.h"
#include "core/hooks/RightsHook.h"
#include "core/hooks/WindowRegistry.h"
#include "core/state/CompanySettings.h"
#include "core/state/ProgramState.h"
#include "platform/Clock.h"
#include "platform/BCombo.h"
#include "platform/DatePicker.h"
#include "platform/FlexGrid.h"
#include "platform/MsgBox.h"
#include "platform/Settings.h"
#include "printing/LayoutSlots.h"
#include "sales/SalesWindows.h"
#include "sales/frmDeliveryNote.h"
#include "support/Restore.h"
#include "support/PrintedVoucher.h"
#include "support/RecallAnswerCases.h"
#include "support/RecalledVoucherCases.h"
#include "support/SettledWindows.h"
#include "support/TestDatabase.h"

#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using Boxes = NotedBoxes;

using NamingProductList = NotedProductList;

}  // namespace

// A company with two products, stock 100 in the running figures and in
// Inventory's opening column: P1 "Paracetamol" batch B1 (packs of 1, sales rate
// 12.5, MRP 15), P2 "Zinc Syrup" batch Z1 (packs of 10, sales rate 200, MRP
// 220); the debtor "Beta Chemists" (T3); the counter "DN" at 0.
class DeliveryNoteWindowTest : public VoucherWindowTest<ProgramCompanyDbTest, frmDeliveryNote> {
protected:
    void SetUp() override {
        ProgramCompanyDbTest::SetUp();
        for (const char* t : {"TransactionMaster", "TransactionDetail", "Inventory", "GeneralLedger", "ProductBatch",
                              "Product"})
            conn().execute(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
        conn().execute(QStringLiteral("INSERT INTO ParamList (ParamName, ParamType, ParamValue) VALUES "
                                      "('DN', 3, '0'), ('DepotIssue', 4, 'TTD') "
                                      "ON DUPLICATE KEY UPDATE ParamValue = VALUES(ParamValue)"));
        conn().execute(QStringLiteral("DELETE FROM AccountLedger WHERE LedCode = 'T3'"));
        conn().execute(QStringLiteral("INSERT INTO AccountLedger (LedCode, LedName, HeadCode) VALUES "
                                      "('T3', 'Beta Chemists', 9)"));
        conn().execute(QStringLiteral("INSERT INTO Product (pCode, pName, GpCode, stock) VALUES "
                                      "('P1', 'Paracetamol', 'G1', 100), ('P2', 'Zinc Syrup', 'G1', 100)"));
        conn().execute(QStringLiteral(
            "INSERT INTO ProductBatch (pcode, batchcode, expirydate, salesrate, MRP, cf, Stock, status) VALUES "
            "('P1', 'B1', '2099-06-30', 12.5, 15, 1, 100, 1), ('P2', 'Z1', '2099-03-31', 200, 220, 10, 100, 1)"));
        conn().execute(QStringLiteral("INSERT INTO Inventory (InvDate, PCode, BatchCode, dcode, OS) VALUES "
                                      "('2020-04-01', 'P1', 'B1', 1, 100), ('2020-04-01', 'P2', 'Z1', 1, 100)"));
        BooksCheck::standRunningStock(conn());
        standVoucherWindowSettings(conn());
        gBlnMultiSaleRate = true;
        gBlnMultiCurrency = false;
        gBlnHideNoStock = false;
        gBlnDepot = true;
        gNStock = 0;
        registerSalesWindows();
        registerLookupLists([this] { return products = new NamingProductList(conn()); }, {});
        ASSERT_NE(gProductCache(), nullptr);
    }
    void TearDown() override {
        delete w;
        registerLookupLists({}, {});
        settleWindows();
        ProgramCompanyDbTest::TearDown();
    }

    void open(bool withRights = true) {
        ASSERT_NO_FATAL_FAILURE(showWindow(QStringLiteral("frmDeliveryNote"), withRights));
        if (w) w->findChild<QCheckBox*>("chkPrint")->setChecked(false);
    }
    QString label(const char* name) const { return child<QLabel>(name)->text(); }
    QString row(int r, std::initializer_list<int> cols) const {
        QStringList cells;
        for (int c : cols) cells << grid()->TextMatrix(r, c);
        return cells.join(QLatin1Char('|'));
    }

    // Picks an entry of a pick list the way a user does: F4 opens the list,
    // Down moves to the entry, Enter takes it.
    void pick(BCombo* list, const QString& text) {
        const int i = list->ListTextIndex(text);
        ASSERT_GE(i, 0) << text.toStdString() << " is offered";
        list->setFocus();
        emptyBox(list->lineEdit());
        QTest::keyClick(list->lineEdit(), Qt::Key_F4);
        for (int k = 0; k <= i; ++k) QTest::keyClick(focused(), Qt::Key_Down);
        QTest::keyClick(focused(), Qt::Key_Return);
    }
    static void emptyBox(QWidget* box) {
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(box, Qt::Key_Backspace);
    }
    void chooseParty(const char* name) { pick(child<BCombo>("bcPartyAcc"), QString::fromLatin1(name)); }
    // A line typed the way a user does: code and Enter; the batch picked from
    // its list (F4, Down, Enter); the quantity and Enter; with several sale
    // rates, the rate type (Down `rateSteps` times from the shown one) and Enter.
    void typeLine(const char* code, const char* batch, const char* qty, int rateSteps = 0) {
        ASSERT_NO_FATAL_FAILURE(typeCode(code));
        BCombo* batches = child<BCombo>("bcBatch");
        ASSERT_TRUE(batches->isVisible()) << "Enter moves on to the batch";
        pick(batches, QString::fromLatin1(batch));
        if (!child<SuperTextbox>("TxtQty")->isVisible()) QTest::keyClick(batches->lineEdit(), Qt::Key_Return);
        ASSERT_NO_FATAL_FAILURE(typeQuantity(qty));
        if (!gBlnMultiSaleRate) return;
        BCombo* rates = child<BCombo>("bcSalesRate");
        ASSERT_TRUE(rates->isVisible()) << "Enter moves on to the rate type";
        if (rateSteps > 0) {
            rates->setListIndex(rates->ListIndex() + rateSteps);  // as the list's pick would
        }
        QTest::keyClick(rates->lineEdit(), Qt::Key_Return);
    }
    void typeNumber(const QString& n) {
        QLineEdit* edit = child<NumericText>("txtBillNo")->findChild<QLineEdit*>();
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, n);
        QTest::keyClick(edit, Qt::Key_Tab);
    }
    void typeDiscount(const char* amount) {
        QLineEdit* disc = child<NumericText>("txtCashDisc")->findChild<QLineEdit*>();
        disc->setFocus();
        disc->selectAll();
        QTest::keyClicks(disc, QString::fromLatin1(amount));
    }

    static QString text(const QString& sql, const QVariantList& params = {}) {
        return conn().scalar(sql, params).toString();
    }
    // "product stock|batch stock|Inventory sales" of a batch.
    static QString stockOf(const char* p, const char* b) {
        return text(QStringLiteral("SELECT CONCAT(p.stock + 0, '|', pb.Stock + 0, '|', (SELECT COALESCE(SUM(Sales), 0) "
                                   "+ 0 FROM Inventory i WHERE i.PCode = p.pCode AND i.BatchCode = pb.batchcode)) "
                                   "FROM Product p JOIN ProductBatch pb ON pb.pcode = p.pCode WHERE p.pCode = ? AND "
                                   "pb.batchcode = ?"),
                    {QString::fromLatin1(p), QString::fromLatin1(b)});
    }

    NamingProductList* products = nullptr;
    Restore<QString, bool> keepCompany_{gLocalCurrency, gCompDistributor};
    Restore<bool, bool, bool, bool, bool, bool, bool, QTime, quint8, QDate, QDate, qint16, qint16, QString, QString>
        keep_{gBlnManufacturer, gBlnDayClosing, gBlnEditLock, gBlnMultiSaleRate, gBlnMultiCurrency,
              gBlnHideNoStock,  gBlnDepot,      gDayClosing,  gNStock,           gPeriodFrom,
              gPeriodTo,        gDefaultDepot,  gDecimalPlaces, gEmpId,          gUserId};
};

// A note typed by keys with a pack line at the MRP rate type and a single line,
// a cash discount and a reference: saved (stock falls by packs x cf, nothing
// posted), recalled read-only, edited (a line deleted, the total follows),
// re-saved under its number and deleted (stock and counter back).
TEST_F(DeliveryNoteWindowTest, NoteTypedSavedRecalledEditedAndDeleted) {
    Boxes boxes;
    open();
    EXPECT_EQ(child<NumericText>("txtBillNo")->Text(), QStringLiteral("1"));
    EXPECT_EQ(child<QLineEdit>("ncRefNo")->text(), QStringLiteral("0"));
    child<BCombo>("bcPartyAcc")->setFocus();
    EXPECT_TRUE(child<QLabel>("LblBalance")->isVisible()) << "the balance shows while the party has the focus";
    EXPECT_TRUE(label("LblBalance").startsWith(QStringLiteral("Balance = ")));
    EXPECT_EQ(child<BCombo>("bcDepot")->ListIndex() >= 0, true) << "the default depot is chosen";
    chooseParty("Beta Chemists");
    QLineEdit* ref = child<QLineEdit>("ncRefNo");
    ref->setFocus();
    ref->selectAll();
    QTest::keyClicks(ref, QStringLiteral("PO-44"));
    typeLine("P2", "Z1", "3", 2);
    EXPECT_EQ(row(1, {0, 5, 6, 7, 8, 9, 10, 11}), QStringLiteral("|Z1|Mar/2099|10.000|3.000|MRP|220.000|660.000"))
        << "the amount is packs x rate, without the factor";
    typeLine("P1", "B1", "2");
    EXPECT_EQ(row(2, {0, 9, 10, 11}), QStringLiteral("|SalesRate 1|12.500|25.000"));
    EXPECT_EQ(label("lblNetAmt"), QStringLiteral("685.000"));
    typeDiscount("-5");
    EXPECT_EQ(label("lblGrandTotAmt"), QStringLiteral("680.000")) << "the minus is not taken";

    click("CmdSave");
    EXPECT_EQ(boxes, QStringList{QStringLiteral("The row[s] 3 can't be saved.\r\n Do you want to continue?")});
    EXPECT_EQ(stockOf("P2", "Z1"), QStringLiteral("70.000|70.000|30.000"));
    EXPECT_EQ(stockOf("P1", "B1"), QStringLiteral("98.000|98.000|2.000"));
    EXPECT_EQ(text("SELECT CONCAT_WS('|', VNo, LedCodeDr, LedCodeCr, Amt + 0, CashDisc + 0, FVNo, dcode) FROM "
                   "TransactionMaster WHERE TransType = 'DN'"),
              QStringLiteral("1|T3||685.0000|5.0000|PO-44|1"));
    EXPECT_EQ(text("SELECT GROUP_CONCAT(CONCAT_WS(':', SlNo, PCode, Qty + 0, cf, RateID, Rate + 0) ORDER BY SlNo) "
                   "FROM TransactionDetail"),
              QStringLiteral("1:P2:3.000:10:2:220.0000,2:P1:2.000:1:0:12.5000"));
    EXPECT_EQ(text("SELECT COUNT(*) FROM GeneralLedger"), "0");
    EXPECT_EQ(child<NumericText>("txtBillNo")->Text(), QStringLiteral("2")) << "cleared, the next number shown";
    EXPECT_EQ(grid()->TextMatrix(1, 2), QString());
    EXPECT_EQ(products->updated, (QStringList{"P2", "P1"})) << "the look-up list shows the lowered stock";

    typeNumber(QStringLiteral("1"));
    EXPECT_FALSE(w->isNewVoucher());
    EXPECT_EQ(row(1, {2, 3, 5, 8, 9, 11}), QStringLiteral("P2|Zinc Syrup|Z1|3.000|MRP|660.000"));
    EXPECT_EQ(grid()->Rows(), 3) << "no empty row after the lines";
    EXPECT_EQ(child<BCombo>("bcPartyAcc")->Text(), QStringLiteral("Beta Chemists"));
    EXPECT_EQ(ref->text(), QStringLiteral("PO-44"));
    EXPECT_EQ(label("lblGrandTotAmt"), QStringLiteral("680.000"));
    EXPECT_FALSE(child<QPushButton>("CmdSave")->isEnabled());
    EXPECT_FALSE(ref->isEnabled());
    EXPECT_EQ(focused(), child<QPushButton>("cmdedit"));

    // The text print of the note shown: figures right-aligned under their headings.
    QBuffer file;
    file.open(QIODevice::WriteOnly);
    w->PrintHeader(file);
    w->PrintBody(file);
    w->PrintFooter(file);
    const QList<QByteArray> lines = file.data().split('\n');
    const auto lineWith = [&lines](const char* text) {
        for (const QByteArray& l : lines)
            if (l.contains(text)) return l;
        return QByteArray();
    };
    EXPECT_EQ(lineWith("Bill No:"), QByteArray("Bill No:    1\r"));
    const QByteArray zinc = lineWith("Zinc Syrup");
    EXPECT_EQ(zinc.indexOf("220.000") + 7, 70) << zinc.toStdString();
    EXPECT_EQ(zinc.indexOf("660.000") + 7, 87);
    EXPECT_EQ(zinc.left(4), QByteArray(" 1  "));
    EXPECT_EQ(lineWith("Total  Rs").trimmed().right(7), QByteArray("685.000"));

    click("cmdedit");
    EXPECT_TRUE(w->isEditMode());
    EXPECT_FALSE(child<QPushButton>("CmdPrint")->isEnabled());
    grid()->setFocus();
    grid()->setRow(2);
    grid()->setCol(2);
    QTest::keyClick(child<QLineEdit>("TxtCode"), Qt::Key_Delete, Qt::ShiftModifier);
    EXPECT_EQ(grid()->Rows(), 2);
    EXPECT_EQ(label("lblNetAmt"), QStringLiteral("660.000")) << "deleting a row recomputes the total";
    boxes.clear();
    click("CmdSave");
    EXPECT_EQ(boxes, QStringList{});
    EXPECT_EQ(stockOf("P1", "B1"), QStringLiteral("100.000|100.000|0.000"));
    EXPECT_EQ(stockOf("P2", "Z1"), QStringLiteral("70.000|70.000|30.000"));
    EXPECT_EQ(text("SELECT CONCAT_WS('|', COUNT(*), MAX(Amt) + 0) FROM TransactionMaster WHERE TransType = 'DN'"),
              QStringLiteral("1|660.0000"));
    EXPECT_EQ(text("SELECT ParamValue FROM ParamList WHERE ParamName = 'DN'"), "1") << "a re-save keeps the counter";

    // Drill-down recalls through the meta-object.
    child<NumericText>("txtBillNo")->setText(QStringLiteral("1"));
    ASSERT_TRUE(QMetaObject::invokeMethod(w, "ShowRecord"));
    EXPECT_FALSE(w->isNewVoucher());
    boxes.clear();
    click("CmdDelete");
    EXPECT_EQ(boxes, QStringList{QStringLiteral("Do you want to Delete the current Bill?")});
    EXPECT_EQ(stockOf("P2", "Z1"), QStringLiteral("100.000|100.000|0.000"));
    EXPECT_EQ(text("SELECT COUNT(*) FROM TransactionMaster"), "0");
    EXPECT_EQ(text("SELECT ParamValue FROM ParamList WHERE ParamName = 'DN'"), "0");
    EXPECT_EQ(child<NumericText>("txtBillNo")->Text(), QStringLiteral("1")) << "the number is given back";
}

// The checks before the save, each leaving the window as typed and writing
// nothing, and the quantity limit.
TEST_F(DeliveryNoteWindowTest, SaveChecksRefuseAndKeepTheEntries) {
    Boxes boxes;
    open();
    EXPECT_EQ(child<BCombo>("bcPartyAcc")->Text(), QStringLiteral("Cash")) << "the default cash ledger";
    QLineEdit* remarks = child<QLineEdit>("txtRmk");
    remarks->setFocus();
    QTest::keyClicks(remarks, QStringLiteral("it's \\shelf|4"));
    EXPECT_EQ(remarks->text(), QStringLiteral("its shelf4")) << "no quote, backslash or bar";
    child<BCombo>("bcPartyAcc")->setFocus();
    emptyBox(child<BCombo>("bcPartyAcc")->lineEdit());
    click("CmdSave");
    EXPECT_EQ(boxes, QStringList{QStringLiteral("Select a Party Account")});
    chooseParty("Beta Chemists");
    boxes.clear();
    click("CmdSave");
    EXPECT_EQ(boxes, QStringList{QStringLiteral("No valid entries.The Invoice can't be saved.")});

    typeLine("P1", "B1", "2");
    typeDiscount("30");
    EXPECT_EQ(label("lblGrandTotAmt"), QStringLiteral("-5.000"));
    boxes.clear();
    // A discount past the items' total is refused by its box: the click on Save
    // does not reach the button, and the focus stays in the box.
    click("CmdSave");
    EXPECT_EQ(boxes, QStringList{QStringLiteral("Cash Disc 30.00 is more than the amount it is taken off (25.00).")});
    auto* cashDisc = child<NumericText>("txtCashDisc");
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
    EXPECT_TRUE(focused() == cashDisc || cashDisc->isAncestorOf(focused()));
    typeDiscount("0");
    QTest::keyClick(focused(), Qt::Key_U, Qt::AltModifier);
    EXPECT_EQ(child<QTabWidget>("stSales")->currentIndex(), 0) << "Alt+U shows the items again";

    boxes.clear();
    boxes.answer = MsgBox::No;
    click("CmdSave");
    EXPECT_EQ(boxes, QStringList{QStringLiteral("The row[s] 2 can't be saved.\r\n Do you want to continue?")});
    EXPECT_EQ(text("SELECT COUNT(*) FROM TransactionMaster"), "0");
    EXPECT_EQ(grid()->TextMatrix(1, 2), QStringLiteral("P1")) << "a refused save keeps the entries";

    // A quantity above the largest whole number is refused in its box.
    grid()->setFocus();
    grid()->setRow(1);
    grid()->setCol(2);
    QTest::keyClick(child<QLineEdit>("TxtCode"), Qt::Key_Return);
    QTest::keyClick(child<BCombo>("bcBatch")->lineEdit(), Qt::Key_Return);
    SuperTextbox* q = child<SuperTextbox>("TxtQty");
    ASSERT_TRUE(q->isVisible());
    q->setText(QString());
    boxes.clear();
    QTest::keyClicks(q->findChild<QLineEdit*>(), QStringLiteral("2147483648"));
    QTest::keyClick(q->findChild<QLineEdit*>(), Qt::Key_Return);
    EXPECT_EQ(boxes, QStringList{QStringLiteral("Value entered is outside the permited limit")});
    EXPECT_EQ(grid()->TextMatrix(1, 8), QStringLiteral("2.000"));

    // A save the server refuses keeps what was typed, to be saved again.
    q->setText(QStringLiteral("2"));
    boxes.answer = MsgBox::Yes;
    conn().execute(QStringLiteral("CREATE TRIGGER dn_test_no_insert BEFORE INSERT ON TransactionDetail FOR "
                                  "EACH ROW SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'refused'"));
    boxes.clear();
    click("CmdSave");
    conn().execute(QStringLiteral("DROP TRIGGER dn_test_no_insert"));
    ASSERT_FALSE(boxes.isEmpty());
    EXPECT_TRUE(boxes.last().startsWith(QStringLiteral("Data saving failed"))) << boxes.last().toStdString();
    EXPECT_EQ(grid()->TextMatrix(1, 2), QStringLiteral("P1"));
    EXPECT_EQ(stockOf("P1", "B1"), QStringLiteral("100.000|100.000|0.000"));
    EXPECT_EQ(products->updated, QStringList{}) << "the look-up list changes only after a commit";
    click("CmdSave");
    EXPECT_EQ(stockOf("P1", "B1"), QStringLiteral("98.000|98.000|2.000"));
    EXPECT_EQ(child<NumericText>("txtBillNo")->Text(), QStringLiteral("2"));
}

// The number box and the arrows: a number past the counter becomes the next
// number; Down at 1 stays at 1; Up past the newest note offers a blank new
// note; a typed number of no note keeps the window as it was.
TEST_F(DeliveryNoteWindowTest, NumberBoxAndArrowsBrowseTheNotes) {
    Boxes boxes;
    gBlnMultiSaleRate = false;
    open();
    chooseParty("Beta Chemists");
    typeLine("P1", "B1", "1");
    EXPECT_EQ(grid()->ColWidth(9), 0) << "one sale rate: no rate-type column";
    EXPECT_EQ(grid()->TextMatrix(1, 9), QStringLiteral("SalesRate 1")) << "the default rate type is noted";
    EXPECT_EQ(grid()->Row(), 2) << "Enter in the quantity opens the next row";
    click("CmdSave");
    NumericText* number = child<NumericText>("txtBillNo");
    typeNumber(QStringLiteral("9"));
    EXPECT_EQ(number->Text(), QStringLiteral("2")) << "past the counter: the next number";
    EXPECT_TRUE(w->isNewVoucher());
    expectDownStepsToVoucherOne();
    expectUpStepsToANewVoucher();
    EXPECT_TRUE(child<QPushButton>("CmdSave")->isEnabled());
    QTest::mouseClick(child<QWidget>("udVoucherUp"), Qt::LeftButton);
    EXPECT_EQ(number->Text(), QStringLiteral("2")) << "past the counter stays at the next number";
}

// A note stored without lines, stepped to from one with lines, shows an
// empty grid (one marked row), not the lines shown before it.
TEST_F(DeliveryNoteWindowTest, ANoteWithoutLinesShowsNoneOfTheLinesBeforeIt) {
    Boxes boxes;
    open();
    chooseParty("Beta Chemists");
    typeLine("P1", "B1", "3");
    click("CmdSave");  // asked about the empty row after the line
    boxes.clear();
    conn().execute(QStringLiteral("INSERT INTO TransactionMaster (Code, TransType, VNo, TransDate, Amt, Cancelled) "
                                  "VALUES (901, 'DN', 2, CURDATE(), 0, 0)"));
    conn().execute(QStringLiteral("UPDATE ParamList SET ParamValue = '2' WHERE ParamName = 'DN'"));
    BooksCheck::standDocumentsByHand(conn());
    // The lineless note no save wrote: gone before the books are checked.
    const auto gone = qScopeGuard([this] {
        delete w;
        conn().execute(QStringLiteral("DELETE FROM TransactionMaster WHERE Code = 901"));
        BooksCheck::forgetDocumentsByHand(conn());
    });
    typeNumber(QStringLiteral("1"));
    ASSERT_EQ(grid()->TextMatrix(1, 2), QStringLiteral("P1"));
    QTest::mouseClick(child<QWidget>("udVoucherUp"), Qt::LeftButton);
    ASSERT_EQ(child<NumericText>("txtBillNo")->Text(), QStringLiteral("2"));
    EXPECT_FALSE(w->isNewVoucher());
    EXPECT_EQ(grid()->Rows(), 2);
    QStringList first;
    for (int c = 0; c < 12; ++c) first << grid()->TextMatrix(1, c);
    EXPECT_EQ(first.join(QLatin1Char('|')), QStringLiteral("x|1||||||||||"));
    EXPECT_EQ(boxes, QStringList());
}

// Column widths are kept per user under the window's caption; Ctrl+Alt+R stores
// zeros, which closing does not overwrite; Esc clears, a second Esc closes.
TEST_F(DeliveryNoteWindowTest, WidthsAreKeptResetAndEscapeClearsThenCloses) {
    Boxes boxes;
    DeleteSetting(QStringLiteral("Delivery Note\\ColWidths"));
    open();
    grid()->setColWidth(7, 1111);
    w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(GetSetting(QStringLiteral("Delivery Note\\ColWidths"), QStringLiteral("Packing")),
              QStringLiteral("1111"));
    gBlnManufacturer = true;
    gCompDistributor = true;
    open();
    EXPECT_EQ(grid()->ColWidth(7), 1111) << "the stored width comes back";
    EXPECT_EQ(grid()->ColWidth(4), 750) << "the manufacturer column with its setting";
    EXPECT_EQ(grid()->ColWidth(12) + grid()->ColWidth(13), 0);
    EXPECT_EQ(child<BCombo>("bcSalesRate")->List(3), QStringLiteral("PTS")) << "a distributor's fourth rate type";
    typeLine("P1", "B1", "1");
    EXPECT_EQ(grid()->TextMatrix(1, 0), QStringLiteral("x")) << "a product without a manufacturer stays incomplete";
    Clock::HeldMoment clock;  // the second Esc comes within the second, however slow the machine
    boxes.answer = MsgBox::No;  // the line typed is given up
    QTest::keyClick(focused(), Qt::Key_Escape);
    EXPECT_EQ(grid()->TextMatrix(1, 2), QString()) << "the first Esc clears";
    boxes.answer = MsgBox::Yes;
    QTest::keyClick(focused(), Qt::Key_R, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_EQ(boxes.last(),
              QStringLiteral("Restored column width will be applied to \r\nthe grid when you reopen the form."));
    QTest::keyClick(focused(), Qt::Key_Escape);
    EXPECT_FALSE(w && w->isVisible()) << "a second Esc within a second closes";
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(GetSetting(QStringLiteral("Delivery Note\\ColWidths"), QStringLiteral("Packing")), QStringLiteral("0"));
}

// The negative-stock setting with a note larger than its batch: 8 packs of 10
// from a batch of 100 (P2 holds 100 units) is 80 units and passes; 12 packs
// are 120 units and are short, whatever the stock before the note.
TEST_F(DeliveryNoteWindowTest, NegativeStockModesCompareTheNotesOwnQuantity) {
    const struct {
        quint8 mode;
        const char* packs;
        int answer;
        const char* message;
        const char* saved;
    } cases[] = {
        {2, "8", MsgBox::Yes, nullptr, "1"},
        {2, "12", MsgBox::Yes, "The Invoice will not be saved due to Negative Stock of Zinc Syrup", "0"},
        {1, "12", MsgBox::No, "There are Negative Stock for products Zinc Syrup . Continue?", "0"},
        {1, "12", MsgBox::Yes, "There are Negative Stock for products Zinc Syrup . Continue?", "1"},
        {0, "12", MsgBox::Yes, nullptr, "1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.packs) + " mode " + std::to_string(c.mode));
        conn().execute(QStringLiteral("DELETE FROM TransactionMaster"));
        conn().execute(QStringLiteral("DELETE FROM TransactionDetail"));
        conn().execute(QStringLiteral("UPDATE ParamList SET ParamValue = '0' WHERE ParamName = 'DN'"));
        gNStock = c.mode;
        Boxes boxes;
        boxes.answer = c.answer;
        open();
        chooseParty("Beta Chemists");
        typeLine("P2", "Z1", c.packs);
        // The empty row that Enter opened goes again.
        QTest::keyClick(child<QLineEdit>("TxtCode"), Qt::Key_Delete, Qt::ShiftModifier);
        ASSERT_EQ(grid()->Rows(), 2);
        boxes.clear();
        click("CmdSave");
        if (c.message) {
            EXPECT_EQ(boxes, QStringList{QString::fromLatin1(c.message)});
        } else {
            EXPECT_EQ(boxes, QStringList{});
        }
        EXPECT_EQ(text("SELECT COUNT(*) FROM TransactionMaster WHERE TransType = 'DN'"), QString::fromLatin1(c.saved));
        delete w;
        conn().execute(QStringLiteral("UPDATE Product SET stock = 100"));
        conn().execute(QStringLiteral("UPDATE ProductBatch SET Stock = 100"));
        conn().execute(QStringLiteral("DELETE FROM Inventory WHERE OS IS NULL OR OS = 0"));
        conn().execute(QStringLiteral("UPDATE Inventory SET Sales = 0"));
        // The note goes with the stock it moved.
        conn().execute(QStringLiteral("DELETE FROM TransactionMaster"));
        conn().execute(QStringLiteral("DELETE FROM TransactionDetail"));
    }
}

// A note an invoice refers to is not deleted; a cancelled invoice does not
// hold it. After the day-closing time Edit and Delete refuse everybody but the
// built-in administrator.
TEST_F(DeliveryNoteWindowTest, ReferencedNoteStaysAndDayClosingRefuses) {
    if (QTime::currentTime().hour() == 0 && QTime::currentTime().minute() == 0) GTEST_SKIP() << "at the closing minute";
    Boxes boxes;
    open();
    chooseParty("Beta Chemists");
    typeLine("P1", "B1", "2");
    click("CmdSave");
    conn().execute(QStringLiteral("INSERT INTO TransactionMaster (Code, TransType, VNo, TransDate, RefNo, Cancelled) "
                                  "VALUES (900, 'SI', 4, CURDATE(), 1, 0)"));
    conn().execute(QStringLiteral("INSERT INTO TransactionDetail (Code, SlNo, PCode, BatchCode, Qty) VALUES "
                                  "(900, 1, 'P1', 'B1', 2)"));
    BooksCheck::standDocumentsByHand(conn());
    BooksCheck::standPostingsAlone(conn());
    typeNumber(QStringLiteral("1"));
    boxes.clear();
    click("CmdDelete");
    EXPECT_EQ(boxes, QStringList{QStringLiteral("Transaction already made against the DN:1")});
    EXPECT_EQ(stockOf("P1", "B1"), QStringLiteral("98.000|98.000|2.000"));

    gBlnDayClosing = true;
    gDayClosing = QTime(0, 0);
    gEmpId = QStringLiteral("E7");
    gUserId = QStringLiteral("clerk");
    boxes.clear();
    if (midnightClosingLocksNow()) {
        click("cmdedit");
        click("CmdDelete");
        EXPECT_EQ(boxes, (QStringList{QStringLiteral("User has no right to edit this voucher"),
                                      QStringLiteral("User has no right to delete this voucher")}));
    }
    gEmpId = QStringLiteral("E0");
    gUserId = QStringLiteral(" ADMIN ");
    conn().execute(QStringLiteral("UPDATE TransactionMaster SET Cancelled = 1 WHERE Code = 900"));
    BooksCheck::removeVoucherLines(conn(), QStringLiteral("SI"), 4);
    boxes.answer = MsgBox::No;
    click("CmdDelete");
    EXPECT_EQ(text("SELECT COUNT(*) FROM TransactionMaster WHERE TransType = 'DN'"), "1") << "No keeps the note";
    EXPECT_FALSE(w->isNewVoucher());
    boxes.answer = MsgBox::Yes;
    boxes.clear();
    click("CmdDelete");
    EXPECT_EQ(boxes, QStringList{QStringLiteral("Do you want to Delete the current Bill?")});
    EXPECT_EQ(stockOf("P1", "B1"), QStringLiteral("100.000|100.000|0.000"));
}

// Without the depot-issue account the window does not open; the buttons and
// the layout choice check the user's rights when they run; printing while
// saving prints the saved note after the commit; F7 stores the layout of slot 8.
TEST_F(DeliveryNoteWindowTest, OpeningRightsLayoutAndPrintOnSave) {
    {
        Boxes boxes;
        conn().execute(QStringLiteral("UPDATE ParamList SET ParamValue = NULL WHERE ParamName = 'DepotIssue'"));
        open();
        EXPECT_EQ(boxes, QStringList{QStringLiteral("Select a Sales Account from Settings")});
        EXPECT_FALSE(w->isVisible());
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(w.isNull()) << "the window closed at once";
        conn().execute(QStringLiteral("UPDATE ParamList SET ParamValue = 'TTD' WHERE ParamName = 'DepotIssue'"));
    }
    Boxes boxes;
    open(false);
    ASSERT_TRUE(w);
    chooseParty("Beta Chemists");
    typeLine("P1", "B1", "1");
    boxes.clear();
    click("CmdSave");
    click("CmdClear");
    QTest::keyClick(focused(), Qt::Key_F7);
    w->cmdedit_Click();
    w->CmdDelete_Click();
    w->CmdPrint_Click();
    EXPECT_EQ(boxes, QStringList(6, RightsHook::kNoRightMessage));
    EXPECT_EQ(text("SELECT COUNT(*) FROM TransactionMaster"), "0");
    delete w;

    open();
    conn().execute(QStringLiteral("UPDATE layout SET filedest = NULL WHERE slno = 8"));
    w->setLayoutFile(LayoutSlots::layoutsFolder() + QStringLiteral("/note.dnz"));
    EXPECT_EQ(text("SELECT TRIM(filedest) FROM layout WHERE slno = 8"), QStringLiteral("Layouts/note.dnz"));

    QStringList printed;
    const auto before = PrintHook::installed;
    OnExit restore([before] { PrintHook::installed = before; });
    PrintHook::installed = [this, &printed](QWidget* form, QWidget*, const QString&) {
        printed << form->objectName() + QLatin1Char(' ') +
                       form->findChild<NumericText*>(QStringLiteral("txtBillNo"))->Text() + QLatin1Char(' ') +
                       text(QStringLiteral("SELECT COUNT(*) FROM TransactionMaster"));
    };
    child<QCheckBox>("chkPrint")->setChecked(true);
    chooseParty("Beta Chemists");
    typeLine("P1", "B1", "1");
    click("CmdSave");
    EXPECT_EQ(printed, QStringList{QStringLiteral("frmDeliveryNote 1 1")}) << "printed after the commit";
    typeNumber(QStringLiteral("1"));
    printed.clear();
    click("CmdPrint");
    EXPECT_EQ(printed, QStringList{QStringLiteral("frmDeliveryNote 1 1")}) << "the Print button prints the same";
}

// Enter on the note's date moves the focus on to the depot at the first press,
// the date staying as it was.
TEST_F(DeliveryNoteWindowTest, EnterOnTheDateMovesOnToTheDepot) {
    open();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    auto* date = child<DatePicker>("dtpDate");
    ASSERT_TRUE(date->isEnabled());
    const QDate shown = date->Value();
    date->setFocus();
    ASSERT_TRUE(date->hasFocus());
    QTest::keyClick(date, Qt::Key_Return);
    QTest::qWait(10);
    EXPECT_FALSE(date->hasFocus());
    QWidget* depot = child<BCombo>("bcDepot");
    EXPECT_TRUE(focused() == depot || depot->isAncestorOf(focused()))
        << (focused() ? focused()->objectName().toStdString() : std::string("no focus"));
    EXPECT_EQ(date->Value(), shown);
}

// With several currencies the note is saved with the currency picked and its
// rate, and a recall shows them again.
TEST_F(DeliveryNoteWindowTest, ForeignCurrencyIsSavedAndRecalled) {
    useTestDollar(conn());
    Boxes boxes;
    open();
    auto* currency = child<CurrencyCvtr>("CurrencyCvtr");
    ASSERT_TRUE(currency->isVisible());
    // Another desk saved notes 1 to 4 meanwhile: this one becomes 5 and says so.
    conn().execute(QStringLiteral("UPDATE ParamList SET ParamValue = '4' WHERE ParamName = 'DN'"));
    chooseParty("Beta Chemists");
    pick(currency->bcCurrency, currency->bcCurrency->List(currency->ItemTextIndex(QStringLiteral("USX"))));
    typeLine("P1", "B1", "2");
    EXPECT_EQ(currency->conversionRate(), Money(4));
    EXPECT_EQ(currency->conversionAmount(), Money::fromText(QStringLiteral("6.25"))) << "25 at 4 a dollar";
    click("CmdSave");
    EXPECT_EQ(boxes.last(), QStringLiteral("The invoice is saves as 5"));
    EXPECT_EQ(text("SELECT CONCAT_WS('|', VNo, ExRate + 0, CurrencyCode) FROM TransactionMaster WHERE TransType = "
                   "'DN'"),
              QStringLiteral("5|4.0000|USX"));
    typeNumber(QStringLiteral("5"));
    EXPECT_EQ(currency->ItemText(currency->ListIndex()), QStringLiteral("USX"));
    EXPECT_FALSE(currency->isEnabled());

    // A note in the local currency typed after it keeps no trace of its rate.
    click("CmdClear");
    chooseParty("Beta Chemists");
    typeLine("P1", "B1", "1");
    click("CmdSave");
    EXPECT_EQ(text("SELECT CONCAT_WS('|', VNo, ExRate + 0, CurrencyCode) FROM TransactionMaster WHERE TransType = "
                   "'DN' AND VNo = 6"),
              QStringLiteral("6|0.0000|"));
}

// A recalled foreign-currency note keeps the rate it was saved with while its
// total changes and when it is saved again, though the stored rate has changed
// since; picking the currency again takes today's rate.
TEST_F(DeliveryNoteWindowTest, RecalledNoteKeepsItsOwnExchangeRate) {
    useTestDollar(conn());
    Boxes boxes;
    open();
    auto* currency = child<CurrencyCvtr>("CurrencyCvtr");
    const QString dollar = currency->bcCurrency->List(currency->ItemTextIndex(QStringLiteral("USX")));
    const auto shown = [currency] {
        return QStringList({currency->conversionRate().toString(3), currency->lblExRate->text(),
                            currency->lblExNetAmt->text()});
    };
    chooseParty("Beta Chemists");
    pick(currency->bcCurrency, dollar);
    typeLine("P1", "B1", "2");
    typeDiscount("5");
    EXPECT_EQ(label("lblGrandTotAmt"), QStringLiteral("20.000"));
    EXPECT_EQ(shown(), QStringList({"4.000", "4", "5.000"}));
    click("CmdSave");
    conn().execute(QStringLiteral("UPDATE ExRates SET Rate = 5 WHERE Scode = 'USX'"));

    typeNumber(QStringLiteral("1"));
    EXPECT_EQ(shown(), QStringList({"4.000", "4", "5.000"})) << "recalled with its own rate";
    click("cmdedit");
    typeDiscount("1");
    EXPECT_EQ(label("lblGrandTotAmt"), QStringLiteral("24.000"));
    EXPECT_EQ(shown(), QStringList({"4.000", "4", "6.000"})) << "the edited total converts at it";
    click("CmdSave");
    EXPECT_EQ(text("SELECT CONCAT_WS('|', CashDisc + 0, ExRate + 0, CurrencyCode) FROM TransactionMaster WHERE "
                   "TransType = 'DN'"),
              QStringLiteral("1.0000|4.0000|USX"))
        << "saved again with its own rate";

    typeNumber(QStringLiteral("1"));
    click("cmdedit");
    pick(currency->bcCurrency, dollar);
    EXPECT_EQ(shown(), QStringList({"5.000", "5", "4.800"})) << "a currency picked anew takes today's rate";
    typeDiscount("5");
    EXPECT_EQ(shown(), QStringList({"5.000", "5", "4.000"}));
}

// A note in a foreign currency with a pack line at the MRP rate type, a single
// line at the sales rate and a cash discount shows and prints (as a layout and
// as text) what it was saved with once every batch and exchange rate has
// changed, and saved again unchanged leaves every table as it was.
TEST_F(DeliveryNoteWindowTest, ARecalledNoteShowsPrintsAndSavesWhatWasSaved) {
    useTestDollar(conn());
    Boxes boxes;
    const auto shown = [&] {
        QStringList out = gridShown(*grid());
        for (const char* l : {"lblNetAmt", "lblGrandTotAmt"}) out << QString::fromLatin1(l) + '=' + label(l);
        auto* currency = child<CurrencyCvtr>("CurrencyCvtr");
        out << "currency=" + currency->ItemText(currency->ListIndex()) << "rate=" + currency->conversionRate().toString()
            << "converted=" + currency->lblExNetAmt->text();
        QBuffer file;
        file.open(QIODevice::WriteOnly);
        w->PrintHeader(file);
        w->PrintBody(file);
        w->PrintFooter(file);
        for (const QByteArray& line : file.data().split('\n')) out << "text print: " + QString::fromLatin1(line);
        return out + printedVoucher(conn(), w, nullptr, 8);
    };
    const auto recall = [&] {
        delete w.data();
        open();
        typeNumber(QStringLiteral("1"));
    };
    checkRecalledAsSaved(conn(), {"delivery note",
                                  [&] {
                                      open();
                                      chooseParty("Beta Chemists");
                                      auto* currency = child<CurrencyCvtr>("CurrencyCvtr");
                                      pick(currency->bcCurrency,
                                           currency->bcCurrency->List(currency->ItemTextIndex(QStringLiteral("USX"))));
                                      typeLine("P2", "Z1", "3", 2);
                                      typeLine("P1", "B1", "2");
                                      typeDiscount("5");
                                      click("CmdSave");
                                      boxes.clear();
                                  },
                                  [&] {
                                      recall();
                                      return w->isNewVoucher() ? QStringList() : shown();
                                  },
                                  [&] {
                                      recall();
                                      click("cmdedit");
                                      click("CmdSave");
                                  }});
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(QLatin1Char('/')).toStdString();
}

// A saved note edited, then another asked for by the number box's arrows
// (checkRecallAnswers). A shown note's number box takes no typing.
TEST_F(DeliveryNoteWindowTest, AnEditIsSavedUnderItsOwnNumber) {
    RecallAnswerWindow win;
    win.name = "frmDeliveryNote";
    win.open = [this]() -> QWidget* {
        open();
        return w.data();
    };
    // Notes 1 to 3 to Beta Chemists of n + 1 units of Paracetamol, from the opening stock.
    win.reset = [this] {
        for (const char* t : {"TransactionMaster", "TransactionDetail", "GeneralLedger"})
            conn().execute(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
        conn().execute(QStringLiteral("DELETE FROM Inventory WHERE InvDate <> '2020-04-01'"));
        BooksCheck::standRunningStock(conn());
        conn().execute(QStringLiteral("UPDATE ParamList SET ParamValue = '0' WHERE ParamName = 'DN'"));
        restartRunningCodes(conn());
        open();
        for (int n = 1; n <= 3; ++n) {
            chooseParty("Beta Chemists");
            typeLine("P1", "B1", QByteArray::number(n + 1).constData());
            click("CmdSave");
        }
        delete w;
        ASSERT_EQ(text(QStringLiteral("SELECT GROUP_CONCAT(VNo ORDER BY VNo) FROM TransactionMaster")), "1,2,3");
    };
    win.recall = [this](QWidget*, int n) {
        click("CmdClear");
        typeNumber(QString::number(n));
    };
    win.edit = [this](QWidget*) {
        click("cmdedit");
        grid()->setFocus();
        grid()->setRow(1);
        grid()->setCol(8);
        SuperTextbox* q = child<SuperTextbox>("TxtQty");
        ASSERT_TRUE(q->isVisible());
        q->setText(QString());
        QTest::keyClicks(q->findChild<QLineEdit*>(), QStringLiteral("9"));
        QTest::keyClick(q->findChild<QLineEdit*>(), Qt::Key_Return);
    };
    win.save = [this](QWidget*) { click("CmdSave"); };
    win.step = [this](QWidget*, int delta) {
        QLineEdit* edit = child<NumericText>("txtBillNo")->findChild<QLineEdit*>();
        edit->setFocus();
        QTest::keyClick(edit, delta > 0 ? Qt::Key_Up : Qt::Key_Down);
    };
    win.number = [this](QWidget*) { return child<NumericText>("txtBillNo")->Text(); };
    win.shown = [this](QWidget*) { return row(1, {2, 5, 8, 11}) + QLatin1Char('|') + label("lblNetAmt"); };
    win.books = [] { return storedBooks(conn()); };
    checkRecallAnswers(win);
}

// A quantity with decimals, typed by its keys, is taken by the quantity cell
// and saved as typed: 2.5 singles at 12.5 and half a pack of 10 at the MRP.
TEST_F(DeliveryNoteWindowTest, AQuantityWithDecimalsIsTakenAndSaved) {
    Boxes boxes;
    open();
    chooseParty("Beta Chemists");
    typeLine("P1", "B1", "2.5");
    EXPECT_EQ(row(1, {0, 8, 11}), QStringLiteral("|2.500|31.250"));
    typeLine("P2", "Z1", ".5", 2);
    EXPECT_EQ(row(2, {0, 8, 9, 11}), QStringLiteral("|0.500|MRP|110.000"));
    EXPECT_EQ(boxes, QStringList{}) << "no limit message";
    click("CmdSave");
    EXPECT_EQ(text("SELECT GROUP_CONCAT(CONCAT_WS(':', PCode, Qty + 0, cf) ORDER BY SlNo) FROM TransactionDetail"),
              QStringLiteral("P1:2.500:1,P2:0.500:10"));
    EXPECT_EQ(stockOf("P1", "B1"), QStringLiteral("97.500|97.500|2.500"));
    EXPECT_EQ(stockOf("P2", "Z1"), QStringLiteral("95.000|95.000|5.000"));
    EXPECT_EQ(text("SELECT Amt + 0 FROM TransactionMaster WHERE TransType = 'DN'"), QStringLiteral("141.2500"));
}

// Tab walks the tab order through the grid's shown editor and on to the cash
// discount: a code typed and left by Tab is taken, and the focus does not go
// back into the grid.
TEST_F(DeliveryNoteWindowTest, TabFromTheGridsEditorGoesOnToTheCashDiscount) {
    Boxes boxes;
    open();
    grid()->setFocus();
    grid()->setCol(2);
    QLineEdit* code = child<QLineEdit>("TxtCode");
    ASSERT_TRUE(code->isVisible());
    QTest::keyClicks(code, QStringLiteral("P1"));
    QTest::keyClick(code, Qt::Key_Tab);
    QTest::qWait(10);
    EXPECT_EQ(focused(), child<NumericText>("txtCashDisc")->findChild<QLineEdit*>());
    EXPECT_EQ(row(1, {2, 3}), QStringLiteral("P1|Paracetamol"));

    BCombo* batch = child<BCombo>("bcBatch");
    grid()->setFocus();
    grid()->setRow(1);
    grid()->setCol(5);
    ASSERT_TRUE(batch->isVisible());
    QTest::keyClick(batch->lineEdit(), Qt::Key_Tab);
    QTest::qWait(10);
    EXPECT_EQ(focused(), child<NumericText>("txtCashDisc")->findChild<QLineEdit*>());
    EXPECT_EQ(boxes, QStringList{});
}

// The same for every sales window whose grid lies on its product tab: Tab
// from the code editor leaves the grid for the control after it.
TEST_F(DeliveryNoteWindowTest, TabFromTheCodeEditorLeavesTheGridInEverySalesWindow) {
    Boxes boxes;
    const struct {
        const char* window;
        const char* next;  // the control after the grid
    } windows[] = {{"frmDeliveryNote", "txtCashDisc"},
                   {"frmSalesInvoice", "txtRtnNo"},
                   {"frmSalesReturn", "txtCDiscPer"},
                   {"frmSalesEstimation", "txtCDiscPer"}};
    for (const auto& c : windows) {
        SCOPED_TRACE(c.window);
        QPointer<QWidget> x = WindowRegistry::window(QString::fromLatin1(c.window));
        ASSERT_TRUE(x);
        RightsHook::actUnder(x, 500);
        x->show();
        QApplication::setActiveWindow(x);
        auto* g = x->findChild<FlexGrid*>(QStringLiteral("flxProduct"));
        ASSERT_TRUE(g && x->isVisible()) << boxes.join(" / ").toStdString();
        g->setFocus();
        g->setCol(2);
        QLineEdit* code = x->findChild<QLineEdit*>(QStringLiteral("TxtCode"));
        ASSERT_TRUE(code && code->hasFocus());
        QTest::keyClick(code, Qt::Key_Tab);
        QTest::qWait(10);
        QWidget* now = focused();
        QWidget* next = x->findChild<QWidget*>(QString::fromLatin1(c.next));
        ASSERT_TRUE(next);
        EXPECT_TRUE(now && (now == next || next->isAncestorOf(now))) << (now ? now->objectName().toStdString() : "");
        delete x;
    }
}
