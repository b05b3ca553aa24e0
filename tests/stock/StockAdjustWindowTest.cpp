#include "StockFixture.h"
#include "support/VoucherWindowTest.h"
#include "support/NotedBoxes.h"
#include "support/ProductLists.h"

#include "core/controls/NumericText.h"
#include "core/books/VoucherChecks.h"
#include "core/controls/SuperTextbox.h"
#include "core/hooks/LookupList.h"
#include "core/hooks/PrintHook.h"
#include "core/hooks/RightsHook.h"
#include "core/hooks/WindowRegistry.h"
#include "core/state/CompanySettings.h"
#include "core/state/ProgramState.h"
#include "core/ui/UnsavedEntries.h"
#include "platform/Clock.h"
#include "platform/BCombo.h"
#include "platform/DatePicker.h"
#include "platform/FlexGrid.h"
#include "platform/MsgBox.h"
#include "platform/Settings.h"
#include "printing/LayoutSlots.h"
#include "stock/StockAdjustStore.h"
#include "stock/StockWindows.h"
#include "stock/frmStockAdjust.h"
#include "support/BooksCheck.h"
#include "support/DayClosing.h"
#include "support/PrintedVoucher.h"
#include "support/RecalledVoucherCases.h"
#include "support/SettledWindows.h"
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

}  // namespace

class StockAdjustWindowTest : public VoucherWindowTest<StockDbTest, frmStockAdjust> {
protected:
    void SetUp() override {
        StockDbTest::SetUp();
        standVoucherWindowSettings(conn());
        registerStockWindows();
    }
    void TearDown() override {
        delete w;
        settleWindows();
        StockDbTest::TearDown();
    }

    void open(StockAdjustKind kind, bool withRights = true) {
        ASSERT_NO_FATAL_FAILURE(showWindow(stockAdjustType(kind).windowName, withRights));
        w->findChild<QCheckBox*>("chkPrint")->setChecked(false);
    }
    QString total() const { return child<QLabel>("lblNetAmt")->text(); }

    // Types a line the way a user does: code, Enter, batch, Enter, quantity, Enter.
    void typeLine(const char* code, const char* batch, const char* qty) {
        ASSERT_NO_FATAL_FAILURE(typeCode(code));
        ASSERT_NO_FATAL_FAILURE(typeBatch(batch));
        ASSERT_NO_FATAL_FAILURE(typeQuantity(qty));
    }
    void typeNumber(const QString& n) {
        auto* box = child<NumericText>("txtBillNo");
        QLineEdit* edit = box->findChild<QLineEdit*>();
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, n);
        QTest::keyClick(edit, Qt::Key_Return);
    }

};

// A damage voucher typed, saved, recalled, edited, saved again and deleted
// through the window: the stock comes back to where it started.
TEST_F(StockAdjustWindowTest, DamageEnteredByKeysSavedRecalledEditedAndDeleted) {
    Boxes boxes;
    open(StockAdjustKind::Damage);
    EXPECT_EQ(child<NumericText>("txtBillNo")->Text(), QStringLiteral("1"));
    typeLine("P1", "B1", "4");
    EXPECT_EQ(cellText(1, 3), QStringLiteral("Paracetamol"));
    EXPECT_EQ(cellText(1, 6), QStringLiteral("Jun/2028"));
    EXPECT_EQ(cellText(1, 0), QString()) << "a complete row has no mark";
    EXPECT_EQ(grid()->Rows(), 3) << "Enter on the last quantity opens a new row";
    typeLine("P1", "B2", "1");
    EXPECT_EQ(total(), QStringLiteral("56.000"));
    click("CmdSave");
    EXPECT_EQ(boxes, QStringList{QStringLiteral("The row[s] 3 can't be saved\n Do you want to continue?")});
    EXPECT_EQ(stockOf("P1", "B1"), QStringLiteral("195.000|96.000"));
    EXPECT_EQ(stockOf("P1", "B2"), QStringLiteral("195.000|99.000"));
    EXPECT_EQ(text("SELECT Amt FROM TransactionMaster WHERE VNo = 1 AND TransType = 'DG'"), QStringLiteral("56.0000"));
    EXPECT_EQ(child<NumericText>("txtBillNo")->Text(), QStringLiteral("2")) << "cleared, the next number shown";
    EXPECT_EQ(grid()->Rows(), 2);

    typeNumber(QStringLiteral("1"));
    EXPECT_FALSE(w->isNewVoucher());
    EXPECT_EQ(cellText(2, 5), QStringLiteral("B2"));
    EXPECT_FALSE(child<QPushButton>("CmdSave")->isEnabled());
    EXPECT_TRUE(child<QPushButton>("cmdedit")->isEnabled());

    click("cmdedit");
    EXPECT_TRUE(child<QPushButton>("CmdSave")->isEnabled());
    grid()->setFocus();
    grid()->setRow(2);
    grid()->setCol(2);
    QTest::keyClick(child<QLineEdit>("TxtCode"), Qt::Key_Delete, Qt::ShiftModifier);
    EXPECT_EQ(grid()->Rows(), 2);
    EXPECT_EQ(total(), QStringLiteral("50.000")) << "a deleted row leaves the total at once";
    boxes.clear();
    click("CmdSave");
    EXPECT_EQ(boxes, QStringList{});
    EXPECT_EQ(stockOf("P1", "B2"), QStringLiteral("196.000|100.000"));
    EXPECT_EQ(text("SELECT CONCAT(Amt, '/', VNo) FROM TransactionMaster WHERE TransType = 'DG'"),
              QStringLiteral("50.0000/1"));

    typeNumber(QStringLiteral("1"));
    click("CmdDelete");
    EXPECT_EQ(boxes.last(), QStringLiteral("Do you want to Delete the current Bill?"));
    EXPECT_EQ(stockOf("P1", "B1"), QStringLiteral("200.000|100.000"));
    EXPECT_EQ(text("SELECT COUNT(*) FROM TransactionMaster"), "0");
    EXPECT_EQ(child<NumericText>("txtBillNo")->Text(), QStringLiteral("1")) << "the number is given back";
}

// A bar code typed into the code box fills product, batch and expiry; the row
// stays incomplete until it has a quantity.
TEST_F(StockAdjustWindowTest, BarCodeTakesProductAndBatch) {
    Boxes boxes;
    open(StockAdjustKind::Excess);
    grid()->setFocus();
    grid()->setCol(2);
    QTest::keyClicks(child<QLineEdit>("TxtCode"), QStringLiteral("777"));
    EXPECT_EQ(cellText(1, 2), QStringLiteral("P2"));
    EXPECT_EQ(cellText(1, 5), QStringLiteral("Z1"));
    EXPECT_EQ(cellText(1, 6), QStringLiteral("Mar/2028"));
    EXPECT_EQ(cellText(1, 0), QStringLiteral("x"));
    QTest::keyClick(child<QLineEdit>("TxtCode"), Qt::Key_Return);
    QTest::keyClick(child<BCombo>("bcBatch")->lineEdit(), Qt::Key_Return);
    QLineEdit* qty = child<SuperTextbox>("TxtQty")->findChild<QLineEdit*>();
    QTest::keyClicks(qty, QStringLiteral("3"));
    QTest::keyClick(qty, Qt::Key_Return);
    EXPECT_EQ(cellText(1, 8), QStringLiteral("15.000")) << "the excess rate is the purchase rate per unit";
    EXPECT_EQ(cellText(1, 0), QString());
    EXPECT_EQ(total(), QStringLiteral("45.000"));
}

// A save that fails keeps what was typed; a recall that finds no voucher
// clears the window, so its lines are never saved again as a new voucher.
TEST_F(StockAdjustWindowTest, FailedSaveKeepsEntriesAndARecallOfNothingClears) {
    Boxes boxes;
    open(StockAdjustKind::Shortage);
    typeLine("P1", "B1", "2");
    conn().execute(QStringLiteral("CREATE TRIGGER stock_test_no_insert BEFORE INSERT ON TransactionDetail FOR EACH ROW "
                                  "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'refused'"));
    click("CmdSave");
    conn().execute(QStringLiteral("DROP TRIGGER stock_test_no_insert"));
    ASSERT_FALSE(boxes.isEmpty());
    EXPECT_TRUE(boxes.last().startsWith(QStringLiteral("Data saving failed"))) << boxes.last().toStdString();
    EXPECT_EQ(cellText(1, 2), QStringLiteral("P1")) << "the entries stay";
    EXPECT_EQ(stockOf("P1", "B1"), QStringLiteral("200.000|100.000"));

    boxes.clear();
    typeNumber(QStringLiteral("7"));
    EXPECT_EQ(child<NumericText>("txtBillNo")->Text(), QStringLiteral("1")) << "past the counter: counter plus 1";
    EXPECT_TRUE(boxes.isEmpty()) << "the lines stay under a free number: nothing to ask";
    boxes.answer = MsgBox::No;  // browsing on gives the lines up
    QTest::keyClick(child<NumericText>("txtBillNo")->findChild<QLineEdit*>(), Qt::Key_Up);
    EXPECT_EQ(boxes, QStringList{UnsavedEntries::questionText(w->windowTitle())});
    EXPECT_TRUE(w->isNewVoucher());
    EXPECT_EQ(cellText(1, 2), QString()) << "browsing onto a free number clears the lines";
    EXPECT_EQ(child<NumericText>("txtBillNo")->Text(), QStringLiteral("1"));
}

// Every button checks its right when it runs.
TEST_F(StockAdjustWindowTest, ButtonsNeedTheirRights) {
    Boxes boxes;
    open(StockAdjustKind::Damage, false);
    typeLine("P1", "B1", "2");
    boxes.clear();
    for (const char* b : {"CmdSave", "CmdClear", "CmdPrint"}) {
        child<QPushButton>(b)->setEnabled(true);
        click(b);
    }
    w->setLayoutFile(QStringLiteral("/tmp/x.dz"));  // the layout choice stores without asking only with the right
    QWidget* keys = QApplication::focusWidget() ? QApplication::focusWidget() : w.data();
    QTest::keyPress(keys, Qt::Key_F7);
    EXPECT_EQ(boxes.count(RightsHook::kNoRightMessage), 3) << "F7 acts on its release";
    QTest::keyRelease(keys, Qt::Key_F7);
    EXPECT_EQ(boxes.count(RightsHook::kNoRightMessage), 4);
    EXPECT_EQ(text("SELECT COUNT(*) FROM TransactionMaster"), "0");
    EXPECT_EQ(cellText(1, 2), QStringLiteral("P1")) << "Clear refused";
    for (const char* b : {"cmdedit", "CmdDelete"}) {
        child<QPushButton>(b)->setEnabled(true);
        click(b);
    }
    EXPECT_EQ(boxes.count(RightsHook::kNoRightMessage), 6);
}

// F7's choice: stored relative to the layouts folder, the second question only
// when another file is stored already.
TEST_F(StockAdjustWindowTest, LayoutChoiceStoresThePathOfTheSlot) {
    Boxes boxes;
    open(StockAdjustKind::Excess);
    conn().execute(QStringLiteral("UPDATE layout SET filedest = NULL WHERE slno = 20"));
    const QString inFolder = LayoutSlots::layoutsFolder() + QStringLiteral("/excess.ez");
    w->setLayoutFile(inFolder);
    EXPECT_EQ(boxes, QStringList{QStringLiteral("Do You Like To Set This Format As Default? ")});
    EXPECT_EQ(text("SELECT filedest FROM layout WHERE slno = 20"), QStringLiteral(" Layouts/excess.ez"));
    boxes.clear();
    w->setLayoutFile(QStringLiteral("/srv/other.ez"));
    EXPECT_EQ(boxes.size(), 2);
    EXPECT_EQ(text("SELECT filedest FROM layout WHERE slno = 20"), QStringLiteral(" /srv/other.ez"));
    boxes.clear();
    w->setLayoutFile(QString());
    EXPECT_EQ(boxes, QStringList{QStringLiteral("Selected file format is empty")});
}

// Print hands the window to the layout printer; print-on-save prints after the
// commit, while the window still shows the saved voucher, and never after a
// save that failed.
TEST_F(StockAdjustWindowTest, PrintAndPrintOnSave) {
    Boxes boxes;
    QStringList printed;
    const auto before = PrintHook::installed;
    OnExit restore([before] { PrintHook::installed = before; });
    PrintHook::installed = [&printed](QWidget* form, QWidget*, const QString& type) {
        const auto* number = form->findChild<NumericText*>(QStringLiteral("txtBillNo"));
        const auto* g = form->findChild<FlexGrid*>(QStringLiteral("flxProduct"));
        printed << QStringLiteral("%1 %2 %3 [%4]")
                       .arg(form->objectName(), number->Text(), g->TextMatrix(1, 2), type)
                       .trimmed();
    };
    open(StockAdjustKind::Damage);
    child<QCheckBox>("chkPrint")->setChecked(true);
    typeLine("P1", "B1", "2");
    conn().execute(QStringLiteral("CREATE TRIGGER stock_test_no_insert BEFORE INSERT ON TransactionDetail FOR EACH ROW "
                                  "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'refused'"));
    click("CmdSave");
    conn().execute(QStringLiteral("DROP TRIGGER stock_test_no_insert"));
    EXPECT_EQ(printed, QStringList{}) << "nothing printed for a save rolled back";
    click("CmdSave");
    EXPECT_EQ(printed, QStringList{QStringLiteral("frmDamage 1 P1 []")});
    typeNumber(QStringLiteral("1"));
    click("CmdPrint");
    EXPECT_EQ(printed.size(), 2);
}

// After the day-closing time Edit and Delete are refused to everybody but the
// built-in administrator.
TEST_F(StockAdjustWindowTest, DayClosingRefusesEditAndDeleteButNotTheAdministrator) {
    if (QTime::currentTime().hour() == 0 && QTime::currentTime().minute() == 0) GTEST_SKIP() << "at the closing minute";
    Boxes boxes;
    Restore keep(gEmpId, gUserId);
    StockAdjustStore(conn(), stockAdjustType(StockAdjustKind::Damage))
        .save({1, QDate::currentDate(), 1, QString(), {{"P1", "B1", Quantity(1), Money(5), Money()}}}, true)
        .show();
    open(StockAdjustKind::Damage);
    gBlnDayClosing = true;
    gDayClosing = QTime(0, 0);
    gEmpId = QStringLiteral("E7");
    gUserId = QStringLiteral("clerk");
    typeNumber(QStringLiteral("1"));
    if (midnightClosingLocksNow()) {
        click("cmdedit");
        click("CmdDelete");
        EXPECT_EQ(boxes, (QStringList{QStringLiteral("User has no right to edit this voucher"),
                                      QStringLiteral("User has no right to delete this voucher")}));
        EXPECT_FALSE(child<QPushButton>("CmdSave")->isEnabled());
    }
    boxes.clear();
    gEmpId = QStringLiteral("E0");
    gUserId = QStringLiteral("Admin");
    click("CmdDelete");
    EXPECT_EQ(boxes, QStringList{QStringLiteral("Do you want to Delete the current Bill?")});
    EXPECT_EQ(text("SELECT COUNT(*) FROM TransactionMaster"), "0");
    gBlnDayClosing = false;
}

// Deleting the only row leaves an empty row that is never saved, and the
// total drops with it.
TEST_F(StockAdjustWindowTest, DeletingTheOnlyRowLeavesNothingToSave) {
    Boxes boxes;
    open(StockAdjustKind::Damage);
    typeLine("P1", "B1", "2");
    grid()->setFocus();
    grid()->setRow(2);
    QTest::keyClick(child<QLineEdit>("TxtCode"), Qt::Key_Delete, Qt::ShiftModifier);
    ASSERT_EQ(grid()->Rows(), 2);
    grid()->setRow(1);
    grid()->setCol(2);
    QTest::keyClick(child<QLineEdit>("TxtCode"), Qt::Key_Delete, Qt::ShiftModifier);
    EXPECT_EQ(grid()->Rows(), 2);
    EXPECT_EQ(cellText(1, 2), QString());
    EXPECT_EQ(total(), QStringLiteral("0.000"));
    click("CmdSave");
    EXPECT_EQ(boxes, QStringList{QStringLiteral("No valid entries.The Invoice can't be saved.")});
    EXPECT_EQ(text("SELECT COUNT(*) FROM TransactionMaster"), "0");
}

// Rows deleted from the middle of a voucher: the row that moves up under the
// code box, and a finished row whose box gets a key that types nothing, keep
// what was entered, and the save stores every row left (each adjustment kind;
// the shortage looks its code up at every key that types).
TEST_F(StockAdjustWindowTest, RowsMovedUpByADeleteAreSavedAsEntered) {
    for (const StockAdjustKind kind : {StockAdjustKind::Shortage, StockAdjustKind::Excess, StockAdjustKind::Damage}) {
        SCOPED_TRACE(stockAdjustType(kind).caption.toStdString());
        conn().execute(QStringLiteral("DELETE FROM TransactionDetail"));
        conn().execute(QStringLiteral("DELETE FROM TransactionMaster"));
        conn().execute(QStringLiteral("DELETE FROM GeneralLedger"));
        conn().execute(QStringLiteral("DELETE FROM Inventory WHERE OS = 0"));
        BooksCheck::standRunningStock(conn());
        Boxes boxes;
        delete w;
        open(kind);
        typeLine("P1", "B1", "1");
        typeLine("P1", "B2", "2");
        typeLine("P1", "B1", "4");
        typeLine("P2", "Z1", "3");
        const auto row = [&](int r) {
            return QStringList{cellText(r, 0), cellText(r, 2), cellText(r, 5), cellText(r, 6), cellText(r, 7),
                               cellText(r, 8)}
                .join(QLatin1Char('|'));
        };
        const QString third = row(3), fourth = row(4);
        grid()->setFocus();
        grid()->setRow(2);
        grid()->setCol(2);
        QTest::keyClick(child<QLineEdit>("TxtCode"), Qt::Key_Delete, Qt::ShiftModifier);
        EXPECT_EQ(row(2), third) << "the row moved up";
        for (const Qt::Key key : {Qt::Key_Home, Qt::Key_End, Qt::Key_Insert, Qt::Key_Delete}) {
            grid()->setFocus();
            grid()->setRow(3);
            grid()->setCol(2);
            QLineEdit* box = child<QLineEdit>("TxtCode");
            box->end(false);
            QTest::keyClick(box, key);
            EXPECT_EQ(row(3), fourth) << "a finished row, key " << key;
        }
        grid()->setRow(2);
        grid()->setCol(2);
        QTest::keyClick(child<QLineEdit>("TxtCode"), Qt::Key_Delete, Qt::ShiftModifier);
        EXPECT_EQ(row(2), fourth) << "the last row moved up";
        boxes.clear();
        click("CmdSave");
        EXPECT_EQ(text("SELECT GROUP_CONCAT(CONCAT_WS('/', PCode, BatchCode, Qty + 0) ORDER BY SlNo) "
                       "FROM TransactionDetail"),
                  QStringLiteral("P1/B1/1.000,P2/Z1/3.000"))
            << boxes.join(QLatin1Char('/')).toStdString();
    }
}

// Browsing by Up and Down, and a number another desk took meanwhile.
TEST_F(StockAdjustWindowTest, BrowsingAndANumberTakenMeanwhile) {
    Boxes boxes;
    StockAdjustStore other(conn(), stockAdjustType(StockAdjustKind::Excess));
    const StockAdjustVoucher v{1, QDate::currentDate(), 1, QString(), {{"P1", "B1", Quantity(1), Money(5), Money()}}};
    ASSERT_TRUE(other.save(v, true).ok());
    open(StockAdjustKind::Excess);
    QLineEdit* number = child<NumericText>("txtBillNo")->findChild<QLineEdit*>();
    EXPECT_EQ(number->text(), QStringLiteral("2"));
    number->setFocus();
    QTest::keyClick(number, Qt::Key_Down);
    EXPECT_FALSE(w->isNewVoucher()) << "voucher 1 shown";
    QTest::keyClick(number, Qt::Key_Down);
    EXPECT_EQ(child<NumericText>("txtBillNo")->Text(), QStringLiteral("1")) << "Down stays on 1";
    QTest::keyClick(number, Qt::Key_Up);
    QTest::keyClick(number, Qt::Key_Up);
    EXPECT_TRUE(w->isNewVoucher());
    EXPECT_EQ(child<NumericText>("txtBillNo")->Text(), QStringLiteral("2")) << "Up stops at counter plus 1";

    typeLine("P1", "B2", "3");
    ASSERT_TRUE(other.save(v, true).ok());  // another desk takes number 2
    boxes.clear();
    click("CmdSave");
    EXPECT_EQ(boxes, (QStringList{QStringLiteral("The row[s] 2 can't be saved.\n Do you want to continue?"),
                                  QStringLiteral("The invoice is saves as 3")}));
    EXPECT_EQ(text("SELECT GROUP_CONCAT(VNo ORDER BY VNo) FROM TransactionMaster WHERE TransType = 'EX'"),
              QStringLiteral("1,2,3"));
    EXPECT_EQ(child<NumericText>("txtBillNo")->Text(), QStringLiteral("4"));
}

// The window's Save and Delete act on the voucher it recalled: once another
// desk deleted it and a new voucher took its number (and Code), both are
// refused and the other desk's voucher stays; recalled anew, it is saved again.
// A number typed over a shown voucher's number, with Enter, recalls that
// voucher; while the shown voucher is edited its number takes no typing.
TEST_F(StockAdjustWindowTest, ANumberTypedOverAShownVoucherRecallsIt) {
    Boxes boxes;
    StockAdjustStore store(conn(), stockAdjustType(StockAdjustKind::Excess));
    const QDate today = QDate::currentDate();
    ASSERT_TRUE(store.save({1, today, 1, QString(), {{"P1", "B1", Quantity(1), Money(5), Money()}}}, true).ok());
    ASSERT_TRUE(store.save({2, today, 1, QString(), {{"P1", "B2", Quantity(2), Money(5), Money()}}}, true).ok());
    open(StockAdjustKind::Excess);
    auto* number = child<NumericText>("txtBillNo");
    typeNumber(QStringLiteral("1"));
    ASSERT_FALSE(w->isNewVoucher());
    EXPECT_EQ(cellText(1, 5), QStringLiteral("B1"));
    typeNumber(QStringLiteral("2"));
    EXPECT_EQ(number->Text(), QStringLiteral("2"));
    EXPECT_FALSE(w->isNewVoucher());
    EXPECT_EQ(cellText(1, 5), QStringLiteral("B2"));

    click("cmdedit");
    QLineEdit* edit = number->findChild<QLineEdit*>();
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, QStringLiteral("1"));
    EXPECT_EQ(number->Text(), QStringLiteral("2")) << "an edited voucher keeps its number";
}

TEST_F(StockAdjustWindowTest, SaveAndDeleteActOnTheRecalledVoucherOnly) {
    Boxes boxes;
    StockAdjustStore other(conn(), stockAdjustType(StockAdjustKind::Excess));
    const QDate today = QDate::currentDate();
    ASSERT_TRUE(other.save({1, today, 1, QString(), {{"P1", "B1", Quantity(1), Money(5), Money()}}}, true).ok());
    // The other desk deletes voucher 1 and saves a new one, which takes number 1.
    const auto replace = [&](const char* batch, int qty) {
        ASSERT_TRUE(other.remove(1).ok());
        int taken = 0;
        ASSERT_TRUE(
            other.save({1, today, 1, QString(), {{"P1", batch, Quantity(qty), Money(4), Money()}}}, true, &taken).ok());
        ASSERT_EQ(taken, 1);
    };
    const auto theirs = [] {
        return text("SELECT CONCAT_WS('|', m.Code, d.PCode, d.BatchCode, d.Qty) FROM TransactionMaster m "
                    "JOIN TransactionDetail d ON d.Code = m.Code WHERE m.TransType = 'EX'") +
               stockOf("P1", "B1") + stockOf("P1", "B2");
    };
    open(StockAdjustKind::Excess);

    typeNumber(QStringLiteral("1"));
    ASSERT_FALSE(w->isNewVoucher());
    replace("B2", 7);
    const QString before = theirs();
    click("CmdDelete");
    EXPECT_EQ(boxes.last(), voucherChangedDeleteText(1));
    EXPECT_EQ(theirs(), before) << "nothing deleted";

    typeNumber(QStringLiteral("1"));
    ASSERT_FALSE(w->isNewVoucher());
    replace("B1", 3);
    const QString after = theirs();
    click("cmdedit");
    boxes.clear();
    click("CmdSave");
    EXPECT_EQ(boxes, QStringList{voucherChangedText(1)});
    EXPECT_EQ(theirs(), after) << "nothing written";

    click("CmdClear");
    typeNumber(QStringLiteral("1"));
    click("cmdedit");
    boxes.clear();
    click("CmdSave");
    EXPECT_EQ(boxes, QStringList{}) << "recalled anew, it is saved again";
    EXPECT_EQ(text("SELECT COUNT(*) FROM TransactionMaster WHERE TransType = 'EX' AND VNo = 1"), "1");
}

// Esc presses Clear, a second Esc within a second closes; Ctrl+Alt+R resets the
// stored column widths, and the closing after it stores none.
TEST_F(StockAdjustWindowTest, EscapeKeysAndColumnWidths) {
    Boxes boxes;
    DeleteSetting(QStringLiteral("Shortage\\ColWidths"));
    open(StockAdjustKind::Shortage);
    grid()->setColWidth(5, 2222);
    w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(GetSetting(QStringLiteral("Shortage\\ColWidths"), QStringLiteral("Batch")), QStringLiteral("2222"));

    open(StockAdjustKind::Shortage);
    EXPECT_EQ(grid()->ColWidth(5), 2222) << "the stored width comes back";
    Clock::HeldMoment clock;  // the second Esc comes within the second, however slow the machine
    typeLine("P1", "B1", "2");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_EQ(cellText(1, 2), QString()) << "the first Esc clears";
    ASSERT_TRUE(w);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_R, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_EQ(boxes.last(), QStringLiteral("Restored column width will be applied to \r\nthe grid when you reopen the form"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_FALSE(w && w->isVisible()) << "a second Esc within a second closes";
    EXPECT_EQ(GetSetting(QStringLiteral("Shortage\\ColWidths"), QStringLiteral("Batch")), QStringLiteral("0"));
}

// Each type opens on number 1 when its counter row is missing; with the depot
// switch off the depot picker and its label stay hidden; an apostrophe never
// reaches the remarks; and the shortage grid takes its own column captions.
TEST_F(StockAdjustWindowTest, EachTypeOpensOnItsOwnHeader) {
    Restore<bool> keep(gBlnDepot);
    gBlnDepot = false;
    const struct {
        StockAdjustKind kind;
        const char* counter;
        const char* mfrCaption;
        const char* bonusCaption;
    } cases[] = {
        {StockAdjustKind::Damage, "DG", "Manufacture", ""},
        {StockAdjustKind::Excess, "EX", "Manufacture", ""},
        {StockAdjustKind::Shortage, "SH", "Manufacture.", "Bonus%"},
    };
    Boxes boxes;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.counter);
        conn().execute(QStringLiteral("DELETE FROM ParamList WHERE ParamName = ?"), {QString::fromLatin1(c.counter)});
        open(c.kind);
        EXPECT_EQ(child<NumericText>("txtBillNo")->Text(), QStringLiteral("1"));
        EXPECT_FALSE(child("bcDepot")->isVisibleTo(w));
        EXPECT_FALSE(child("Label3")->isVisibleTo(w));
        auto* remarks = child<QLineEdit>("txtRmk");
        remarks->setFocus();
        QTest::keyClicks(remarks, QStringLiteral("box's seal"));
        EXPECT_EQ(remarks->text(), QStringLiteral("boxs seal"));
        remarks->clear();
        EXPECT_EQ(grid()->TextMatrix(0, 4).trimmed(), QString::fromLatin1(c.mfrCaption));
        EXPECT_EQ(grid()->TextMatrix(0, 9).trimmed(), QString::fromLatin1(c.bonusCaption));
        EXPECT_EQ(grid()->ColWidth(9), 0) << "the bonus column stays hidden";
        delete w;
    }
}

namespace {

// The picking product list, noting each product added as well.
struct FakeProductList : PickingProductList {
    void AddItem(const QString& c, const QString&, const QString&, const QString&, Quantity s) override {
        calls << QStringLiteral("add %1 %2").arg(c, s.toString());
    }
};

}  // namespace

// Enter on an empty code box opens the product list on the Product cell; the
// pick fills the row and goes on to the batch. The list hears the new stock
// only once the save committed.
TEST_F(StockAdjustWindowTest, ProductByListAndTheListRefreshedAfterTheCommit) {
    Boxes boxes;
    registerLookupLists([] { return new FakeProductList; }, {});
    OnExit restore([] { registerLookupLists({}, {}); });
    FakeProductList::calls.clear();
    FakeProductList::pick = QStringLiteral("P2");
    open(StockAdjustKind::Shortage);
    grid()->setFocus();
    grid()->setCol(2);
    QTest::keyClick(child<QLineEdit>("TxtCode"), Qt::Key_Return);
    EXPECT_EQ(FakeProductList::calls, QStringList{QStringLiteral("show")});
    EXPECT_EQ(cellText(1, 3), QStringLiteral("Zinc Syrup"));
    ASSERT_TRUE(child<BCombo>("bcBatch")->isVisible()) << "on to the batch";
    EXPECT_EQ(child<BCombo>("bcBatch")->ListCount(), 1);
    QTest::keyClicks(child<BCombo>("bcBatch")->lineEdit(), QStringLiteral("Z1"));
    QTest::keyClick(child<BCombo>("bcBatch")->lineEdit(), Qt::Key_Return);
    QLineEdit* qty = child<SuperTextbox>("TxtQty")->findChild<QLineEdit*>();
    QTest::keyClicks(qty, QStringLiteral("4"));
    QTest::keyClick(qty, Qt::Key_Return);
    EXPECT_EQ(cellText(1, 8), QStringLiteral("20.000")) << "shortage: sales rate per unit";

    FakeProductList::calls.clear();
    conn().execute(QStringLiteral("CREATE TRIGGER stock_test_no_insert BEFORE INSERT ON TransactionMaster FOR EACH ROW "
                                  "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'refused'"));
    click("CmdSave");
    conn().execute(QStringLiteral("DROP TRIGGER stock_test_no_insert"));
    EXPECT_EQ(FakeProductList::calls, QStringList{}) << "a rolled-back save tells the list nothing";
    click("CmdSave");
    EXPECT_EQ(FakeProductList::calls, QStringList{QStringLiteral("update P2 96")});
}

// A voucher dated inside the edit lock is shown with Edit and Delete disabled
// and the focus on Clear; its re-save is refused.
TEST_F(StockAdjustWindowTest, EditLockedVoucherIsShownButNotChanged) {
    Boxes boxes;
    Restore keep(gEditLockType, gBlockDate);
    const QDate day = QDate::currentDate().addDays(-3);
    ASSERT_TRUE(StockAdjustStore(conn(), stockAdjustType(StockAdjustKind::Damage))
                    .save({1, day, 1, QString(), {{"P1", "B1", Quantity(1), Money(5), Money()}}}, true)
                    .ok());
    open(StockAdjustKind::Damage);
    gBlnEditLock = true;
    gEditLockType = 0;
    gBlockDate = QLocale::c().toString(day, QStringLiteral("dd/MMM/yyyy"));
    typeNumber(QStringLiteral("1"));
    EXPECT_FALSE(child<QPushButton>("cmdedit")->isEnabled());
    EXPECT_FALSE(child<QPushButton>("CmdDelete")->isEnabled());
    EXPECT_TRUE(child<QPushButton>("CmdPrint")->isEnabled());
    EXPECT_EQ(focused(), child<QPushButton>("CmdClear"));
    // Were Save reached on it, the lock refuses it.
    child<QPushButton>("CmdSave")->setEnabled(true);
    click("CmdSave");
    EXPECT_EQ(boxes.last(), QStringLiteral("No transactions are allowed on this date."));
    EXPECT_EQ(stockOf("P1", "B1"), QStringLiteral("199.000|99.000"));
    gBlnEditLock = false;
}

// A shortage, an excess and a damage voucher of a single and a pack batch show
// and print what they were saved with once every batch has changed, and saved
// again unchanged leave every table as it was.
TEST_F(StockAdjustWindowTest, ARecalledVoucherShowsPrintsAndSavesWhatWasSaved) {
    for (const StockAdjustKind kind : {StockAdjustKind::Shortage, StockAdjustKind::Excess, StockAdjustKind::Damage}) {
        const StockAdjustType& type = stockAdjustType(kind);
        Boxes boxes;
        checkRecalledAsSaved(conn(), recalledStockVoucher(
                                         type.caption.toLatin1().constData(),
                                         [&] {
                                             delete w;
                                             open(kind);
                                             return w.data();
                                         },
                                         [&] {
                                             open(kind);
                                             child<QLineEdit>("txtRmk")->setText(QStringLiteral("counted"));
                                             typeLine("P1", "B1", "4");
                                             typeLine("P2", "Z1", "2");
                                             click("CmdSave");
                                         },
                                         [&] {
                                             return gridShown(*grid()) + QStringList{"total=" + total()} +
                                                    printedVoucher(conn(), w, nullptr, type.layoutSlot);
                                         },
                                         boxes));
        delete w;
    }
}

// A stored line with a Bonus (on a damage voucher a sales return raised, the
// return's free units) is shown with the amount its type saves it with, and a
// re-save stores as its total what the window showed.
TEST_F(StockAdjustWindowTest, AStoredBonusIsShownAsTheReSaveTotalsIt) {
    const struct {
        StockAdjustKind kind;
        const char* amount;  // 3 at 12.35 with a Bonus of 2
    } cases[] = {{StockAdjustKind::Damage, "37.050"},
                 {StockAdjustKind::Shortage, "36.309"},
                 {StockAdjustKind::Excess, "36.309"}};
    for (const auto& c : cases) {
        const StockAdjustType& type = stockAdjustType(c.kind);
        SCOPED_TRACE(type.caption.toStdString());
        StockVoucher<StockAdjustLine> v;
        v.number = 1;
        v.date = QDate::currentDate();
        v.depot = 1;
        v.lines = {{QStringLiteral("P1"), QStringLiteral("B1"), Quantity::fromText(QStringLiteral("3")),
                    Money::fromText(QStringLiteral("12.35")), Money::fromText(QStringLiteral("2"))}};
        const RaisingDocument raisedBy{7, QStringLiteral("S1")};
        int number = 0;
        ASSERT_TRUE(StockAdjustStore(conn(), type)
                        .save(v, true, &number, nullptr, Transaction::Own,
                              c.kind == StockAdjustKind::Damage ? &raisedBy : nullptr)
                        .ok());
        open(c.kind);
        typeNumber(QString::number(number));
        ASSERT_EQ(cellText(1, 2), QStringLiteral("P1"));
        EXPECT_EQ(cellText(1, 10), QString::fromLatin1(c.amount));
        click("cmdedit");
        Boxes boxes;
        click("CmdSave");
        EXPECT_EQ(boxes, QStringList{});
        EXPECT_EQ(text("SELECT Amt + 0e0 FROM TransactionMaster WHERE TransType = ? AND VNo = ?",
                       {type.transType, number}),
                  QString::number(QString::fromLatin1(c.amount).toDouble()));
        typeNumber(QString::number(number));
        EXPECT_EQ(cellText(1, 10), QString::fromLatin1(c.amount));
        EXPECT_EQ(total(), QString::fromLatin1(c.amount));
        ASSERT_TRUE(StockAdjustStore(conn(), type).remove(number).ok());
        delete w;
    }
}

// The header and code boxes of the shortage and excess windows, and of the
// stock transfer, take as many characters as their vouchers keep, typed by
// keys: the number 9, the remarks 80 (the transfer's 49), the product code 15.
// The remarks saved are the ones the box shows.
TEST_F(StockAdjustWindowTest, EntryBoxesTakeNoMoreThanTheirLimits) {
    resetInternalVouchers(conn());
    const QString longText = QString(100, QLatin1Char('r'));
    const struct {
        const char* window;
        int number, remarks, code;
    } cases[] = {{"frmShortage", 9, 80, 15}, {"frmExcess", 9, 80, 15}, {"frmStockTransfer", 9, 49, -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.window);
        Boxes boxes;
        QPointer<QWidget> v = WindowRegistry::window(QString::fromLatin1(c.window));
        ASSERT_TRUE(v);
        RightsHook::actUnder(v, 500);
        v->show();
        QApplication::setActiveWindow(v);
        QLineEdit* number = v->findChild<NumericText*>("txtBillNo")->findChild<QLineEdit*>();
        number->setFocus();
        number->selectAll();
        QTest::keyClicks(number, QStringLiteral("123456789012"));
        EXPECT_EQ(number->text(), QStringLiteral("123456789"));
        auto* remarks = v->findChild<QLineEdit*>("txtRmk");
        remarks->setFocus();
        QTest::keyClicks(remarks, longText);
        EXPECT_EQ(remarks->text(), longText.left(c.remarks));
        if (c.code > 0) {
            auto* g = v->findChild<FlexGrid*>("flxProduct");
            g->setFocus();
            g->setCol(2);
            auto* code = v->findChild<QLineEdit*>("TxtCode");
            ASSERT_TRUE(code->isVisible());
            QTest::keyClicks(code, QStringLiteral("ABCDEFGHIJKLMNOPQRST"));
            EXPECT_EQ(code->text(), QStringLiteral("ABCDEFGHIJKLMNO"));
        }
        delete v;
        settleWindows();
    }
    Boxes boxes;
    open(StockAdjustKind::Excess);
    QTest::keyClicks(child<QLineEdit>("txtRmk"), longText);
    typeLine("P1", "B1", "2");
    click("CmdSave");
    EXPECT_EQ(text("SELECT Remarks FROM TransactionMaster WHERE TransType = 'EX'"), longText.left(80));
}

// Ctrl+Alt+R, closing and opening again gives each kind its own design
// widths: the excess grid's are not the damage grid's; the shortage's are set
// by its headings at every Clear.
TEST_F(StockAdjustWindowTest, ResetWidthsGiveEachKindItsDesignWidths) {
    const struct {
        StockAdjustKind kind;
        const char* format;
    } cases[] = {
        {StockAdjustKind::Damage,
         "^   |>Sl No:|<Code     |<Product                                          |<Manufacture                "
         "|<Batch                      |<Expiry Date              |>Qty        |>Rate           ||>Amount            ;|x"},
        {StockAdjustKind::Excess,
         "^   |>Sl No:|<Code     |<Product                                           |<Manufacture            "
         "|<Batch                 |<Expiry Date         |>Qty         |>Rate              ||>Amount               ;|x"},
        {StockAdjustKind::Shortage,
         "^   |>Sl No:|<Code     |<Product                                   |<Manufacture.                   "
         "|<Batch              |<Expiry Date              |>Qty    |>Rate          | Bonus% |>Amount         ;|x"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(stockAdjustType(c.kind).caption.toStdString());
        Boxes boxes;
        delete w;
        open(c.kind);
        for (int col = 2; col <= 10; ++col) grid()->setColWidth(col, 3333);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_R, Qt::ControlModifier | Qt::AltModifier);
        ASSERT_EQ(boxes.size(), 1) << "the reset is told";
        w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        open(c.kind);
        FlexGrid design;
        design.setCols(11);
        design.setFormatString(QString::fromLatin1(c.format));
        for (const int col : {2, 3, 5, 6, 7, 8, 10}) EXPECT_EQ(grid()->ColWidth(col), design.ColWidth(col)) << col;
        EXPECT_EQ(grid()->ColWidth(4), 0) << "no manufacturer column";
        EXPECT_EQ(grid()->ColWidth(9), 0) << "the bonus column";
    }
}

// The voucher date at the save: no future date; after the day's closing time a
// voucher dated today is saved, and shown, as tomorrow's, and one dated
// tomorrow is taken; a new voucher inside the edit lock is saved.
TEST_F(StockAdjustWindowTest, SavedDateAfterTheDayClosingAndNoFutureDate) {
    if (QTime::currentTime().hour() == 0 && QTime::currentTime().minute() == 0) GTEST_SKIP() << "at the closing minute";
    Restore keep(gDayClosing, gBlnDayClosing, gBlnEditLock, gEditLockType, gBlockDate);
    const QDate today = QDate::currentDate();
    const QString refused = QStringLiteral(" Transaction cannot be on a future date");
    const struct {
        bool closing;
        int days;       // the date typed, from today
        int savedDays;  // the date saved, from today; -9: refused
        bool editLock = false;
    } cases[] = {{false, 0, 0},  {false, 1, -9}, {true, 0, 1}, {true, 1, 1},
                 {true, 2, -9},  {false, -3, -3, true}};
    int number = 0;
    for (const auto& c : cases) {
        for (const StockAdjustKind kind : {StockAdjustKind::Shortage, StockAdjustKind::Excess}) {
            SCOPED_TRACE(QStringLiteral("%1 closing %2 day %3")
                             .arg(stockAdjustType(kind).caption)
                             .arg(c.closing)
                             .arg(c.days)
                             .toStdString());
            Boxes boxes;
            gBlnDayClosing = c.closing;
            gDayClosing = QTime(0, 0);
            gBlnEditLock = c.editLock;
            gEditLockType = 0;
            gBlockDate = QLocale::c().toString(today.addDays(-1), QStringLiteral("dd/MMM/yyyy"));
            delete w;
            open(kind);
            child<DatePicker>("dtpDate")->setValue(today.addDays(c.days));
            typeLine("P1", "B1", "1");
            boxes.clear();
            click("CmdSave");
            const QString rowLeft = QStringLiteral("The row[s] 2 can't be saved.\n Do you want to continue?");
            if (c.savedDays == -9) {
                EXPECT_EQ(boxes, (QStringList{rowLeft, refused})) << "the rows are asked about first";
                EXPECT_EQ(cellText(1, 2), QStringLiteral("P1")) << "the entries stay";
                continue;
            }
            EXPECT_EQ(boxes, QStringList{rowLeft});
            ++number;
            EXPECT_EQ(value("SELECT TransDate FROM TransactionMaster ORDER BY Code DESC LIMIT 1").toDate(),
                      today.addDays(c.savedDays));
            EXPECT_EQ(value("SELECT MAX(InvDate) FROM Inventory WHERE (SH <> 0 OR EX <> 0) AND InvDate = ?",
                            {today.addDays(c.savedDays)})
                          .toDate(),
                      today.addDays(c.savedDays))
                << "the stock moves on the saved date";
        }
    }
    EXPECT_EQ(text("SELECT COUNT(*) FROM TransactionMaster"), QString::number(number));
}

// A voucher stored without a depot moved the default depot's stock: recalled,
// it shows that depot, and edited and saved again it stays there (each
// adjustment kind, with and without depots in use).
TEST_F(StockAdjustWindowTest, AVoucherStoredWithoutADepotStaysAtTheDefaultDepot) {
    Restore keepDepot(gBlnDepot);
    conn().execute(QStringLiteral("INSERT INTO Depot (DCode, DName, LedCode) VALUES (2, 'Branch', 'DepotB')"));
    for (const bool depots : {true, false}) {
        for (const StockAdjustKind kind : {StockAdjustKind::Shortage, StockAdjustKind::Excess, StockAdjustKind::Damage}) {
            const StockAdjustType& type = stockAdjustType(kind);
            SCOPED_TRACE(QStringLiteral("%1, depots %2").arg(type.caption).arg(depots).toStdString());
            gBlnDepot = depots;
            Boxes boxes;
            delete w;
            open(kind);
            const int number = child<NumericText>("txtBillNo")->Text().toInt();
            typeLine("P1", "B1", "3");
            click("CmdSave");
            conn().execute(QStringLiteral("UPDATE TransactionMaster SET dcode = NULL WHERE TransType = ? AND VNo = ?"),
                           {type.transType, number});
            typeNumber(QString::number(number));
            ASSERT_FALSE(w->isNewVoucher());
            EXPECT_EQ(child<BCombo>("bcDepot")->Text(), QStringLiteral("Main Depot"));
            click("cmdedit");
            boxes.clear();
            click("CmdSave");
            EXPECT_EQ(boxes, QStringList{});
            EXPECT_EQ(text("SELECT dcode FROM TransactionMaster WHERE TransType = ? AND VNo = ?",
                           {type.transType, number}),
                      QStringLiteral("1"));
            EXPECT_EQ(text("SELECT COUNT(*) FROM Inventory WHERE dcode <> 1"), QStringLiteral("0"));
        }
    }
}
